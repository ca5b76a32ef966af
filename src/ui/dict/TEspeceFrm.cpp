#include "dict/TEspeceFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "common/CL_Trad.h"

TEspeceFrm::TEspeceFrm(QWidget* parent) : TSysUniteFrm(parent), SpeciesEditor(Grille0, tarvel::ui::programEditorServices()) {
    setObjectName("EspeceFrm");
    // Its own captions, not those of the unit systems.
    removeCaptions("SysUnite");
    addCaptions("Espece");
    tarvel::qt::setHelpContext(this, 530);
    GBMonnaie->hide();
    BtReportDroit->hide();
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    LabPhase = new QLabel(PanHaut);
    LabPhase->setObjectName("LabPhase");
    top->addWidget(LabPhase);
    BtBn123 = tarvel::qt::addButton(PanHaut, top, "BtBn123", QString::fromUtf8("1 2 3 ..."));
    BtBnMaz = tarvel::qt::addButton(PanHaut, top, "BtBnMaz", QString::fromUtf8("0 ->"));
    // The row deletion of species replaces that of unit systems.
    BtSup->disconnect();
    connect(BtSup, &QPushButton::clicked, this, [this] { BtSupClick(); });
    connect(BtBn123, &QPushButton::clicked, this, [this] { BtBn123Click(); });
    connect(BtBnMaz, &QPushButton::clicked, this, [this] { BtBnMazClick(); });
}

void TEspeceFrm::Personnaliser() {
    SpeciesEditor::Personnaliser();
    TitreGrille = tarvel::qt::fromQString(LabForme->text()).text;
}

void TEspeceFrm::stored() {
    if (TGereEspeceFrm* manager = speciesManager.get(); manager && refreshManager) refreshManager(*manager);
}
