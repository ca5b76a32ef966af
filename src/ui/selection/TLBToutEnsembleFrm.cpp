#include "selection/TLBToutEnsembleFrm.h"

#include <QPushButton>

#include "forms/editor_services.h"

TLBToutEnsembleFrm::TLBToutEnsembleFrm(QWidget* parent)
    : TSelectionCheckListFrm(parent), editor_(tarvel::ui::programEditorServices()) {
    build(editor_.ChLB);
    setObjectName("LBToutEnsembleFrm");
    addCaptions("LBToutEnsemble");
    setWindowTitle(QStringLiteral("Les Ensembles"));
    editor_.close = [this] { close(); };
    connect(BtBnOK, &QPushButton::clicked, this, [this] { editor_.BtBnOKClick(); });
    connect(BtBnTous, &QPushButton::clicked, this, [this] { editor_.BtBnTousClick(); });
    connect(BtBnAucun, &QPushButton::clicked, this, [this] { editor_.BtBnAucunClick(); });
}

void TLBToutEnsembleFrm::display() {
    BtBnOK->setVisible(editor_.buttonsShown);
    BtBnPasOK->setVisible(editor_.buttonsShown);
    TSelectionCheckListFrm::display();
}
