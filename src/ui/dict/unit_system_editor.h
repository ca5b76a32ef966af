#pragma once

#include <map>
#include <string>

#include "grid_entry_form.h"

class CL_Trad;
struct CL_SystemeUnite;

namespace tarvel::ui {

// The unit systems without any window: one row per system with its three unit
// names, the two ratios and the currency mark; the checks of the store and the
// write-back into V_SystemeUnite. The currency system is never removed.
class UnitSystemEditor : public virtual tarvel::platform::GridEntryForm {
public:
    explicit UnitSystemEditor(tarvel::platform::GridModel& grid) : grid_(grid) {}

    // The message texts of section "SysUniteFrm" and the shared ones.
    void loadMessages(CL_Trad& trad);
    // A message text (its key until the tables are read).
    std::string texte(const std::string& key) const;
    // The farm unit of the currency shown beside the grid (Windows-1252).
    std::string monnaieAffichee() const { return monnaie_; }

    void Personnaliser() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;
    bool Stocker() override;
    void OrdreDepuisGrille();
    void titleGrid();

    void BtSupClick();
    void BtBnVideToutClick();
    void BtReportDroitClick();

protected:
    // The currency shown beside the grid changed.
    virtual void currencyShown(const std::string&) {}

private:
    CL_SystemeUnite* systemOfRow(int row) const;
    void showCurrency(const CL_SystemeUnite* s);
    void markCurrencyRow(int row);
    tarvel::platform::GridModel& grid_;
    std::map<std::string, std::string> texts_;
    std::string monnaie_;
};

}  // namespace tarvel::ui
