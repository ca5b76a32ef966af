#include "dict/TSysUniteFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

using tarvel::qt::toQString;

TSysUniteFrm::TSysUniteFrm(QWidget* parent)
    : DictionaryGridWindow(parent, "SysUniteFrm", "SysUnite", "Système d'unités", 260) {
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    LabForme = new QLabel(QString::fromUtf8("Systèmes d'unité"), PanHaut);
    LabForme->setObjectName("LabForme");
    top->insertWidget(0, LabForme);
    BtReportDroit = tarvel::qt::addButton(PanHaut, top, "BtReportDroit", QString::fromUtf8("Report à droite"));
    addDictionaryButtons();
    GBMonnaie = new QGroupBox(QString::fromUtf8("Monnaie Utilisée"), PanHaut);
    GBMonnaie->setObjectName("GBMonnaie");
    auto* gb = new QHBoxLayout(GBMonnaie);
    LabMonnaie = new QLabel(GBMonnaie);
    LabMonnaie->setObjectName("LabMonnaie");
    gb->addWidget(LabMonnaie);
    top->addWidget(GBMonnaie);
    connect(BtReportDroit, &QPushButton::clicked, this, [this] { BtReportDroitClick(); });
}

std::string& TSysUniteFrm::Notes() { return tarvel::ui::programEditorServices().data.Document.NotesSysUnite; }

void TSysUniteFrm::Personnaliser() {
    UnitSystemEditor::Personnaliser();
    TitreGrille = tarvel::qt::fromQString(LabForme->text()).text;
}

void TSysUniteFrm::currencyShown(const std::string& unit) { LabMonnaie->setText(toQString(unit)); }
