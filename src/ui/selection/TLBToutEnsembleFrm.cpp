#include "selection/TLBToutEnsembleFrm.h"

#include <QPushButton>

TLBToutEnsembleFrm::TLBToutEnsembleFrm(QWidget* parent) : TEditedCheckListFrm(parent) {
    build(editor_, "LBToutEnsembleFrm", "LBToutEnsemble", QStringLiteral("Les Ensembles"));
    editor_.close = [this] { close(); };
}

void TLBToutEnsembleFrm::display() {
    BtBnOK->setVisible(editor_.buttonsShown);
    BtBnPasOK->setVisible(editor_.buttonsShown);
    TSelectionCheckListFrm::display();
}
