#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "farm/farm_checks.h"

class CL_Trad;

namespace tarvel::platform {
class GridModel;
}

namespace tarvel::ui {

// How a summary check window shows the outcome of its check.
struct SummaryCheckLook {
    unsigned rgb = 0;          // colour of the group box
    std::string caption;       // caption of the group box
    bool formulaShown = false;  // the identity that does not hold
    bool operator==(const SummaryCheckLook&) const = default;
};
// Magenta "ERREUR" with the formula after a failure, aqua "PAS D'ERREUR" without it.
SummaryCheckLook summaryCheckLook(bool failed);

// The summary fixed-asset check without its window: the rows the check copied
// in, the section grid the recompute writes into, the choice and the texts.
class AssetSummaryCheck {
public:
    AssetSummaryCheck();
    virtual ~AssetSummaryCheck() = default;
    AssetSummaryCheck(const AssetSummaryCheck&) = delete;
    AssetSummaryCheck& operator=(const AssetSummaryCheck&) = delete;

    // The grid of the section (not owned; may be null), the rows of the check
    // and whether it failed.
    void open(tarvel::platform::GridModel* grid, const tarvel::farm::AssetFigures& rows, bool failed);

    tarvel::platform::GridModel* grid() const { return grid_; }
    const tarvel::farm::AssetFigures& assets() const { return assets_; }
    bool failed() const { return failed_; }
    SummaryCheckLook look() const { return summaryCheckLook(failed_); }

    // The radio group: 0 recomputes the balances, 1 the yearly flows, 2 nothing.
    int choice = 0;
    // Shows the data-entry window's "Modifié !".
    std::function<void()> showModified;

    // Applies the choice; true when the window closes (every choice but the last).
    virtual bool BtBnCalculerClick();

    // The formula, one line each, and the three choices; the defaults until translated.
    const std::vector<std::string>& lines() const { return lines_; }
    const std::array<std::string, 3>& choices() const { return choices_; }
    virtual void TexteChaine(CL_Trad& trad);

protected:
    AssetSummaryCheck(std::vector<std::string> lines, std::array<std::string, 3> choices);
    // Runs a recompute of the core on a copy of the grid and writes the cells it
    // changed into the grid; its answer is whether the window closes.
    bool recomputeIntoGrid(const std::function<bool(tarvel::farm::FarmGrid&)>& recompute);
    // The recompute of the choice on the section's cells; true when the window closes.
    virtual bool recompute(tarvel::farm::FarmGrid& cells);
    // The formula's lines and the choices from the window's section of the tables.
    void translate(CL_Trad& trad, const char* section, std::initializer_list<const char*> lineKeys,
                   std::initializer_list<const char*> choiceKeys);

    std::vector<std::string> lines_;
    std::array<std::string, 3> choices_;

private:
    tarvel::platform::GridModel* grid_ = nullptr;
    tarvel::farm::AssetFigures assets_;
    bool failed_ = false;
};

// The summary finance check: the long-term debt, its repayments and its new
// loans are recomputed; the short-term rows are kept as the check gave them.
class FinanceSummaryCheck : public AssetSummaryCheck {
public:
    FinanceSummaryCheck();

    void open(tarvel::platform::GridModel* grid, const tarvel::farm::FinanceFigures& rows, bool failed);
    const tarvel::farm::FinanceFigures& finance() const { return finance_; }

    void TexteChaine(CL_Trad& trad) override;

protected:
    bool recompute(tarvel::farm::FarmGrid& cells) override;

private:
    tarvel::farm::FinanceFigures finance_;
};

}  // namespace tarvel::ui
