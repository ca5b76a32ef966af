#include "dict/TTvaFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

using tarvel::qt::toQString;

TTvaFrm::TTvaFrm(QWidget* parent) : DictionaryGridWindow(parent, "TvaFrm", "Tva", "Tva", 270) {
    addDictionaryButtons();
    GBDefaut = new QGroupBox(QString::fromUtf8("Par Défaut"), PanHaut);
    GBDefaut->setObjectName("GBDefaut");
    auto* gb = new QGridLayout(GBDefaut);
    LabTva = tarvel::qt::makeNamed<QLabel>("LabTva", QString::fromUtf8("Tva"), GBDefaut);
    LabImmo = tarvel::qt::makeNamed<QLabel>("LabImmo", QString::fromUtf8("Immo"), GBDefaut);
    CBDefaut = new QComboBox(GBDefaut);
    CBDefaut->setObjectName("CBDefaut");
    CBImmo = new QComboBox(GBDefaut);
    CBImmo->setObjectName("CBImmo");
    gb->addWidget(LabTva, 0, 0);
    gb->addWidget(CBDefaut, 0, 1);
    gb->addWidget(LabImmo, 1, 0);
    gb->addWidget(CBImmo, 1, 1);
    static_cast<QHBoxLayout*>(PanHaut->layout())->addWidget(GBDefaut);
    ChBRepTout->hide();
    connect(CBDefaut, &QComboBox::activated, this, [this](int i) { CBDefautClick(i); });
    connect(CBImmo, &QComboBox::activated, this, [this](int i) { CBImmoClick(i); });
}

// The editor keeps the captions its grid titles and messages show.
void TTvaFrm::TexteCaption(CL_Trad& trad) {
    TForme00Frm::TexteCaption(trad);
    loadCaptionTexts(trad);
}

void TTvaFrm::Personnaliser() {
    VatRateEditor::Personnaliser();
    TitreGrille = tarvel::qt::fromQString(windowTitle()).text;
}

void TTvaFrm::RemplirCombos() {
    filling_ = true;
    CBDefaut->clear();
    CBImmo->clear();
    for (CL_Tva* t : V_Tva) {
        const QVariant v = QVariant::fromValue(static_cast<void*>(t));
        CBDefaut->addItem(toQString(t->Nom), v);
        CBImmo->addItem(toQString(t->Nom), v);
        if (t == TvaDefaut) CBDefaut->setCurrentIndex(CBDefaut->count() - 1);
        if (t == TvaImmo) CBImmo->setCurrentIndex(CBImmo->count() - 1);
    }
    if (!TvaDefaut) CBDefaut->setCurrentIndex(-1);
    if (!TvaImmo) CBImmo->setCurrentIndex(-1);
    filling_ = false;
}

CL_Tva* TTvaFrm::rateOfCombo(QComboBox* cb, int index) const {
    if (index < 0 || index >= cb->count()) return nullptr;
    return static_cast<CL_Tva*>(cb->itemData(index).value<void*>());
}

void TTvaFrm::CBDefautClick(int index) {
    if (!filling_) chooseDefaultRate(rateOfCombo(CBDefaut, index));
}

void TTvaFrm::CBImmoClick(int index) {
    if (!filling_) chooseFixedAssetRate(rateOfCombo(CBImmo, index));
}
