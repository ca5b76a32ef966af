// The farm form's grid click, the area check of "Dico" and the printout.
#include "farm/farm_entry_editor.h"

namespace tarvel::ui {

namespace section = farm::section;

void FarmEntryEditor::Grille0Click() {
    dataButtonOn_ = dataButtonEnabled();
    GridEntryForm::Grille0Click();
    if (gridClicked) gridClicked();
}

bool FarmEntryEditor::areaTableReady() {
    if (farmWent()) return false;
    const int s = grid_.Tag();
    if (!farm() || (s != section::Crops && s != section::Perennials && s != section::Pluriannuals)) return false;
    Grille0Click();
    takeGridTexts();
    const farm::SectionCheck check = farm::VerifGrille(farmGrid_);
    showFarmGrid();  // the checks' corrections in place
    if (!check.ok) {
        logCheck(check, true);
        return false;
    }
    DeGrille(grid_);
    return true;
}

void FarmEntryEditor::printSection(const std::string& farmLabel) {
    printGrid(grid_, screen_.title, TypeCol, &farmLabel);
}

}  // namespace tarvel::ui
