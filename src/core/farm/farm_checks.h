#pragma once

#include <string>
#include <vector>

#include "farm/farm_grid.h"
#include "farm/farm_sections.h"

// The row checks of the farm grid: whether every row of a section can be stored.
// They read the grid, not the farm, and correct some cells in place (default
// letters, capitals, default years and durations).
namespace tarvel::farm {

// The earliest planting year of a perennial or pluriannual planting.
inline constexpr int kFirstPlantingYear = 1950;
// The longest depreciation of an asset, in years.
inline constexpr int kLongestDepreciation = 50;

// One problem of a row: the window text of `key` formatted with the row number,
// followed by the window text of `detail`, a key too, when there is one: the reason.
// A line without a key is `detail` alone.
struct CheckMessage {
    std::string key;
    int row = 0;
    std::string detail;
    bool operator==(const CheckMessage&) const = default;
};

// The line of the shared error log for a message.
std::string checkLine(const CheckMessage& m, const TextLookup& texts);

// Figures of the summary finance section handed to its check window.
struct FinanceFigures {
    float debtLT[11] = {};
    float repaidLT[10] = {};
    float interestLT[10] = {};
    float newLT[10] = {};
    float debtST[11] = {};
    float repaidST[10] = {};
    float interestST[10] = {};
    float newST[10] = {};
};

// Figures of the summary fixed-asset section handed to its check window.
struct AssetFigures {
    float residual[11] = {};
    float depreciation[10] = {};
    float purchases[10] = {};
    float resales[10] = {};
    float gains[10] = {};
    float losses[10] = {};
    float production[10] = {};
};

inline constexpr float kSummaryTolerance = 50;

struct SectionCheck {
    bool ok = true;
    bool clearsLog = false;       // the shared error log is emptied before the lines are added
    bool showsLog = false;        // the check shows the log itself when it fails
    bool summaryWindow = false;   // a failure goes to the summary check window, not the log
    std::vector<CheckMessage> messages;
    std::string notice;           // kNoCheck for a section without a check
    FinanceFigures finance;       // section 16
    AssetFigures assets;          // section 19
};

// The check of the grid's section (VerifGrille).
SectionCheck VerifGrille(FarmGrid& grid);

// Row checks of the financial sections: lines added to `out`, true when the row passes.
bool VerifLigneEmpLT(FarmGrid& grid, int row, std::vector<CheckMessage>& out);
bool VerifLigneEmpCT(FarmGrid& grid, int row, std::vector<CheckMessage>& out);
bool VerifLigneSub(FarmGrid& grid, int row, std::vector<CheckMessage>& out);
bool VerifLignePlact(FarmGrid& grid, int row, std::vector<CheckMessage>& out);
bool VerifLigneImmo(FarmGrid& grid, int row, std::vector<CheckMessage>& out);

// The summary figures read from the grid, and whether their identities hold
// within the tolerance, year by year.
FinanceFigures readFinanceFigures(const FarmGrid& grid);
AssetFigures readAssetFigures(const FarmGrid& grid);
bool financeIdentitiesHold(const FinanceFigures& f);
bool assetIdentityHolds(const AssetFigures& a);
bool VerifFinSom(const FarmGrid& grid, FinanceFigures* figures = nullptr);
bool VerifInvSom(const FarmGrid& grid, AssetFigures* figures = nullptr);

// The recomputes the summary check windows offer, written into the section grid.
enum class FinanceRecompute { Debt, Repayments, Nothing };
enum class AssetRecompute { ResidualValues, Depreciation, Nothing };
// True when the window closes afterwards (every choice but Nothing).
bool recomputeFinance(FinanceFigures& f, FinanceRecompute choice, FarmGrid& grid);
bool recomputeAssets(AssetFigures& a, AssetRecompute choice, FarmGrid& grid);
// A number in the general text form of the recomputes: no separators, no exponent,
// the shortest decimals that give the float back.
std::string generalNumberText(float x);

}  // namespace tarvel::farm
