#pragma once

#include <string>

#include "grid_entry_form.h"

struct CL_Espece;
namespace tarvel::dict {
struct SpeciesRow;
}

namespace tarvel::ui {

// The perennial species without any window: one row per species with its start
// and duration of depreciation and the years of age at which its phases begin
// (fourteen shown, forty kept); the checks of the store, each told at once and
// logged, and the write-back into V_Espece.
class SpeciesEditor : public virtual tarvel::platform::GridEntryForm {
public:
    static constexpr int kFirstPhaseCol = 5;
    static constexpr int kShownPhases = 14;

    explicit SpeciesEditor(tarvel::platform::GridModel& grid) : grid_(grid) {}

    // A message text of section "EspeceFrm" (its key until the tables are read).
    static std::string texteEspece(const char* key);

    void Personnaliser() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;
    void CellDebut() override;
    bool Stocker() override;
    void titleGrid();

    void BtSupClick();
    void BtBn123Click();
    void BtBnMazClick();

protected:
    // The species were stored (the species manager shows them again).
    virtual void speciesStored() {}

private:
    tarvel::dict::SpeciesRow rowCells(int row) const;
    CL_Espece* speciesOfRow(int row) const;
    tarvel::platform::GridModel& grid_;
};

}  // namespace tarvel::ui
