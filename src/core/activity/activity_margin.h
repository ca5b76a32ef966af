#pragma once

#include <string>
#include <vector>

#include "common/cell_table.h"
#include "model/CL_Vecteur.h"

struct CL_Atelier;
struct CL_BesTrav;
struct CL_Espece;
struct CL_Item;
struct CL_ItemParAtelier;
struct CL_SystemeUnite;

// The gross margin of one activity as its margin windows show it: the detailed
// table (items, volume charges, margin, labour), the perennial's variant with
// weights over the plantation's life, and the one-screen summary. Everything is
// computed here into rows of cell texts; the windows only show, print and write them.
namespace tarvel::activity {

inline constexpr int kMaxMarginPeriods = 40;

// The texts of the margin tables, in the current language (loadMarginTexts) or
// set by a caller.
struct MarginTexts {
    std::vector<std::string> gridTitles;  // columns 0 to 5 of the detailed table
    std::string avtQuant, quant, valeur;  // period column titles
    std::string margeDet, margeUnit, sousTot, totProd, totCharge, totChvol;
    std::string travail, besoins, heure, margeDe;
    std::string produit, charge, chfProd, marge, margeHeure, total;
    std::string cumulatedMargin;  // the cumulated-margin row of the perennial table
    std::string moy, chVol, margeCum;  // the summary's own rows
    std::string avant;                 // title of period 0 in the summary
};
// From the translation tables; French texts where they have none.
MarginTexts loadMarginTexts();

// A table of rows appended one by one, each as wide as the table.
class MarginRows {
public:
    explicit MarginRows(int colCount) : cols_(colCount) {}
    // Appends an empty row; its index.
    int add();
    void set(int col, int row, std::string text);
    int colCount() const { return cols_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const std::string& cell(int col, int row) const;
    CellTable table() const;

private:
    int cols_;
    std::vector<std::vector<std::string>> rows_;
};

// What a margin window shows: its cells (row 0 the column titles) and layout.
struct MarginTable {
    CellTable cells;
    std::vector<int> colWidths;
    int fixedCols = 0;
    std::string caption;  // of the window
    std::string title;       // of the spreadsheet file
    std::string printTitle;  // of the printout
    std::string typeCol;  // 'T' text columns, 'N' numbers (printout alignment)
};

// The margin arrays the activity editor keeps for the summary, one value per
// period, and what the last detailed computation knew of its activity, so that
// the summary shows that activity whatever the editor holds since.
struct ActivityMargin {
    std::string name;
    int nature = 0;
    int nbPhase = 0;
    std::vector<std::string> periodTitles;  // nbPhase titles
    std::vector<double> ValProduit, ValCharge, ValChVol, ValMarge;
    double MoyProduit = 0, MoyCharge = 0, MoyChVol = 0;  // perennials only
    std::vector<double> PoidsPhase;   // weight of each period (perennials; 1 elsewhere)
    std::vector<double> HeuresPhase;  // hours per period of the labour need last examined
    double TotalHeures = 0;           // its total (a perennial's: over the plantation's life)
    bool computed() const { return nbPhase > 0; }
};

// ----- items of a table

// The quantities of one item per period, lines of the item added up.
struct ItemQuantities {
    const CL_Item* item = nullptr;
    std::vector<double> quantities;
};
using GroupedItems = std::vector<ItemQuantities>;

// Adds a line's quantities to its item's, appending the item in first-line order;
// quantities beyond `periods` are left out, missing ones count 0. A line
// without item is skipped. This is how any list of (item, quantities) lines
// becomes the rows of one item table (itemTable below).
void addItemLine(GroupedItems& items, int periods, const CL_Item* item, const std::vector<double>& quantities);
// The items of the per-hectare lines, then those of the per-plant lines whose
// quantities are multiplied by the plants per hectare of each period.
GroupedItems RegrouperItems(int periods, const CL_Vecteur<CL_ItemParAtelier>& lines, const float* piedHa,
                            const CL_Vecteur<CL_ItemParAtelier>& perPlant);
// The quantities of an item among grouped items, or null.
const std::vector<double>* quantitiesOf(const GroupedItems& items, const CL_Item* item);

// An item's price per activity unit and the text of its price: the price per
// farm unit divided by the unit system's Ratio21 (a ratio of 0 counts as 1);
// "%6.2f", followed by " /" and the farm unit when the ratio is not 1.
struct UnitPrice {
    double perUnit = 0;
    std::string text;
};
UnitPrice unitPrice(const CL_Item& item);

// How the periods count in the yearly figures of a table (columns 4 and 5):
// plain totals (every weight 1, divisor 1), or a perennial's yearly averages.
struct Weighting {
    std::vector<double> weights;  // one per period
    double divisor = 1;           // 0: no averages
    bool perennial = false;       // total rows only over several categories
    double weighted(const std::vector<double>& values) const;
    double average(double weightedValue) const { return divisor > 0 ? weightedValue / divisor : 0.0; }
    static Weighting plain(int periods);
};

// One item table, appended to rows laid out as the detailed table (0 name,
// 1 category, 2 activity unit, 3 price, 4 and 5 the yearly quantity and value,
// then quantity and value of each period): a title row, a row per item,
// subtotal rows of the categories with more than one item, a total row.
// The per-period value totals, and their weighted yearly figure.
struct TableTotals {
    std::vector<double> perPeriod;
    double yearly = 0;
};
TableTotals itemTable(MarginRows& rows, const std::string& title, const std::string& totalTitle,
                      const GroupedItems& items, const Weighting& weighting, const MarginTexts& texts);

// A row with a title and the value of each period (0 decimals); column 5 the
// sum of the values (`LigneTotal`) or left to the caller (`LigneValeurs`).
int LigneTotal(MarginRows& rows, const std::string& title, const std::vector<double>& values);
int LigneValeurs(MarginRows& rows, const std::string& title, const std::vector<double>& values);

// A perennial's value over the life of a plantation from its values per period
// (periods = phases of the species + 1): period 0 once, each phase as many
// years as it lasts, the last phase for the rest of the depreciation duration.
double CumulPhases(const CL_Espece& espece, const std::vector<double>& values);

// Hours per period of a labour need (its column totals, `periods` values) and their sum.
std::vector<double> needHours(const CL_BesTrav& need, int periods, double& total);

// The weights of the periods of a perennial: the planting year and the last,
// open phase once, every other phase its length in years.
std::vector<double> PoidsPhase(const CL_Espece* espece, int periods);

// ----- the tables

struct DetailedMargin {
    MarginTable table;
    ActivityMargin margin;
};

// The detailed margin of a crop, an animal activity or a pluriannual crop;
// `monnaie` is the currency's unit system (its farm unit names the money).
DetailedMargin detailedMargin(const CL_Atelier& atelier, const MarginTexts& texts, const CL_SystemeUnite* monnaie);
// The detailed margin of a perennial, over the phases of its species.
DetailedMargin perennialMargin(const CL_Atelier& atelier, const MarginTexts& texts, const CL_SystemeUnite* monnaie);
// The margin of the activity's nature: a perennial's or the plain one.
DetailedMargin marginOfNature(const CL_Atelier& atelier, const MarginTexts& texts, const CL_SystemeUnite* monnaie);

// The summary of the last detailed computation; ValMarge is written back into it.
MarginTable marginSummary(ActivityMargin& margin, const MarginTexts& texts);

}  // namespace tarvel::activity
