#pragma once

#include <string>

#include "dict/dictionary_row_editor.h"
#include "model/CL_SystemeUnite.h"

class CL_Trad;

namespace tarvel::ui {

// The unit systems without any window: one row per system with its three unit
// names, the two ratios and the currency mark; the checks of the store and the
// write-back into V_SystemeUnite. The currency system is never removed.
class UnitSystemEditor : public DictionaryRowEditor<CL_SystemeUnite> {
public:
    UnitSystemEditor(tarvel::platform::GridModel& grid, EditorServices services);

    // The message texts of section "SysUniteFrm" and the shared ones.
    void loadMessages(CL_Trad& trad);
    // The farm unit of the currency shown beside the grid (Windows-1252).
    std::string shownCurrency() const { return currency_; }

    void Personnaliser() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel& grid) override;
    bool ControleCell(int col, int row) override;
    void titleGrid();

    void BtReportDroitClick();

protected:
    bool checkRows() override;
    // The currency is never removed, whatever its flag says.
    bool inUse(const CL_SystemeUnite* s) const override;
    // The currency shown beside the grid changed.
    virtual void currencyShown(const std::string&) {}

private:
    bool currencyHeldByProducts(const CL_SystemeUnite* s) const;
    void showCurrency(const CL_SystemeUnite* s);
    void markCurrencyRow(int row);
    std::string currency_;
};

}  // namespace tarvel::ui
