#pragma once

#include <string>

#include "forms/grid_editors.h"

struct CL_Espece;
namespace tarvel::dict {
struct SpeciesRow;
}

namespace tarvel::ui {

// The perennial species without any window: one row per species with its start
// and duration of depreciation and the years of age at which its phases begin
// (fourteen shown, forty kept); the checks of the store, each told at once and
// logged, and the write-back into V_Espece.
class SpeciesEditor : public SingleGridEditor {
public:
    static constexpr int kFirstPhaseCol = 5;
    static constexpr int kShownPhases = 14;

    using SingleGridEditor::SingleGridEditor;

    // A message text of section "EspeceFrm" (its key until the tables are read).
    static std::string speciesText(const char* key);

    void Personnaliser() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;
    void CellDebut() override;
    void titleGrid();

    void BtSupClick();
    void BtBn123Click();
    void BtBnMazClick();

protected:
    bool checkRows() override;

private:
    tarvel::dict::SpeciesRow rowCells(int row) const;
    CL_Espece* speciesOfRow(int row) const;
};

}  // namespace tarvel::ui
