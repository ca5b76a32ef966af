#include "dict/TTvaFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

using tarvel::qt::toQString;

TTvaFrm::TTvaFrm(QWidget* parent) : TForme00Frm(parent), VatRateEditor(Grille0, tarvel::ui::programEditorServices()) {
    setObjectName("TvaFrm");
    addCaptions("Tva");
    setWindowTitle(QString::fromUtf8("Tva"));
    tarvel::qt::setHelpContext(this, 270);
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    auto add = [&](const char* name, const char* text) {
        return tarvel::qt::addButton(PanHaut, top, name, QString::fromUtf8(text));
    };
    BtSup = add("BtSup", "Supprimer Ligne");
    BtBnVideTout = add("BtBnVideTout", "Supprime les éléments inutilisés");
    BtBnNotes = add("BtBnNotes", "Notes");
    // The notes editor is not part of this program yet.
    BtBnNotes->setEnabled(false);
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
    top->addWidget(GBDefaut);
    ChBRepTout->hide();
    connect(BtSup, &QPushButton::clicked, this, [this] { BtSupClick(); });
    connect(BtBnVideTout, &QPushButton::clicked, this, [this] { BtBnVideToutClick(); });
    connect(CBDefaut, &QComboBox::activated, this, [this](int i) { CBDefautClick(i); });
    connect(CBImmo, &QComboBox::activated, this, [this](int i) { CBImmoClick(i); });
}

void TTvaFrm::TexteChaine(CL_Trad& trad) {
    TForme00Frm::TexteChaine(trad);
    loadMessages(trad);
}

// The editor keeps the captions its grid titles and messages show.
void TTvaFrm::TexteCaption(CL_Trad& trad) {
    TForme00Frm::TexteCaption(trad);
    loadCaptionTexts(trad);
}

void TTvaFrm::openFrom(const tarvel::ui::ManagerRequest&) {
    show();
    raise();
    activateWindow();
    FormActivate();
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
