#pragma once

#include <string>
#include <vector>

#include "farm/farm_grid.h"
#include "farm/farm_sections.h"
#include "model/row_links.h"

struct CL_Agriculteur;
struct CL_Atelier;
struct CL_Categorie;
struct CL_Espece;
struct CL_Item;
struct CL_PolStock;
struct CL_Tva;
struct DataSet;

// The farm's records and the farm grid: filling a section from the farm, reading
// it back, storing a changed row order, and the row objects the edits make.
namespace tarvel::farm {

// What the section rules read besides the farm, and the data set that hears of what
// the read-back stores.
struct FarmEntryContext {
    int An0 = 0;              // first simulated year of the farm
    DataSet* data = nullptr;  // category vectors, species, the fixed-asset VAT rate
    TextLookup texts;
};

// Key of the warning (its title) shown when no element has past values.
inline constexpr const char* kNoPastValues = "L_PasDon";
// Whether some element of the data set's dictionary holds past values.
bool anyPastValues(const DataSet& data);

// Fills a laid-out grid (IniGrille) from the farm: one row per record, its object
// in the row, status 'O'. The first display of sections 15, 16, 18 and 19 for a
// farm without those lines adds them to the farm. A section without a filling
// leaves the grid as it is and gives `message`.
void VersGrille(FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx, std::string* message = nullptr);

// The category name shown beside a row's element; "" without a category.
std::string categoryName(const CL_Categorie* c);

// The formula text of the first year of row 1 in a formula section, which the memo
// shows once the section is filled; "" when there is none.
std::string firstFormulaText(const FarmGrid& grid);

// The object of a row being edited: an existing one is marked 'M' (a new one stays
// 'N'); a row without one, in a section whose cell edits make objects (financial
// rows, overdraft lines, assets, small equipment, debts and receivables, initial
// stocks), gets a new object with the section's defaults, status 'N', owned by the
// row, and its row number in column 0. In section 29 a cost-price row belongs to
// the item row above it. Null where edits make no object (the pickers do).
CL_0* rowObjectForEdit(FarmGrid& grid, int row);

// Gives a row an object the picker made (crop, planting, formula, stock...):
// status 'N', owned by the row until the read-back.
template <class T>
T* pickIntoRow(FarmGrid& grid, int row, T* fresh) {
    grid.cell(0, row) = std::to_string(row);
    return adoptNew(grid.rows[row], fresh);
}

// The records of the dictionary (activity, species, item, VAT rate) the new objects
// of a grid's rows name, keyed by the object (it moves with its row), each kind
// compared against the removals of its own kind.
// A holder of the farm window's follower, as its row links are.
struct NamedLinks {
    model::RowLinks<CL_Atelier, const CL_0*> activities{model::RecordKind::Activity};
    model::RowLinks<CL_Espece, const CL_0*> species{model::RecordKind::Species};
    model::RowLinks<CL_Item, const CL_0*> items{model::RecordKind::Item};
    model::RowLinks<CL_Tva, const CL_0*> rates{model::RecordKind::VatRate};

    void addHeld(std::vector<model::RecordId>& out) const {
        activities.addHeld(out);
        species.addHeld(out);
        items.addHeld(out);
        rates.addHeld(out);
    }
    void letGo() {
        activities.letGo();
        species.letGo();
        items.letGo();
        rates.letGo();
    }
};
// The rows of new objects (not in the farm yet) that name a record of the
// dictionary gone since the links were noted, by their rows' names (their number
// when nameless), in order; each leaves the grid as the delete button takes it away.
std::vector<std::string> dropRowsNamingGone(FarmGrid& grid, const NamedLinks& links, const DataSet& data);
// The links noted again from the rows of new objects, all there.
void noteNamedRecords(const FarmGrid& grid, NamedLinks& links, const DataSet& data);

// Whether the delete button may take a row away.
enum class RowDeletion {
    Allowed,
    NoObject,      // nothing stands behind the row
    NotHere,       // the section has fixed rows (15, 16, 19) or rows of the dictionary (31)
    ComputedLine,  // a formula line the calculation made (sections 5 to 10, 25, 26): kComputedLine
};
inline constexpr const char* kComputedLine = "L_LiNonSup";
RowDeletion rowDeletion(const FarmGrid& grid, int row);
// The row that holds the record a row shows: in section 29 a cost-price row belongs
// to the stock above it; elsewhere the row itself.
int recordRow(const FarmGrid& grid, int row);

// The delete button: the row's object, when it is in the farm, is marked 'S' for
// the read-back (a stock policy is not: its list is rebuilt from the rows); the row
// leaves the grid (in section 29 with its cost-price row).
// A new object of the row goes with it.
void deleteRow(FarmGrid& grid, int row);

// Reads one financial row (sections 11, 12, 13, 14, 17) into its record: the
// "Voir" button reads the row it shows. False when the row has no record.
bool LireLigne(FarmGrid& grid, int row);
// Reads the item rows of section 29 and their cost-price rows into the farm's
// initial stocks: new ones inserted, those marked 'S' removed. A store of the farm's
// stocks, said to the context's data set.
void LireStockIni(FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx);

// Reads the grid back into the farm: 'N' objects inserted, every row read, status
// 'O'; objects marked 'S' removed and deleted. Messages of the choice cells that
// were corrected go to `messages`. A section without a read-back gives kNoReadBack.
// A store of the farm's formulas or stocks (storeKindOfSection) is said to the
// context's data set.
void DeGrille(FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx,
              std::vector<std::string>* messages = nullptr);

// Stores the rows' order into the farm's list of the section: the objects of the
// rows first, in grid order, then the list's elements that have no row, in their
// old order; each element exactly once. False (kNoOrder) for a section without a
// stored order: the list keeps its old order. Said to the context's data set as
// DeGrille says its store.
bool StockerOrdre(const FarmGrid& grid, CL_Agriculteur& farm, const FarmEntryContext& ctx);

// Moves the item at grid row `row` one place up or down (-1, +1): one row, or in
// section 29 the item row with its cost-price row. False when it cannot move.
bool moveRow(FarmGrid& grid, int row, int direction);

// ----- the stock-policy row of section 30

// Writes the policy's row: number, product name, price, farm unit, the four values.
void stockPolicyToGrid(CL_PolStock& policy, FarmGrid& grid, int row);
// Reads the four values of the row into the policy.
void stockPolicyFromGrid(CL_PolStock& policy, const FarmGrid& grid, int row);
// The stored percentage of the row above 100 fails with the line of the product's
// name followed by " % Stocké > 100" (into `line`).
bool checkStockPolicy(const CL_PolStock& policy, const FarmGrid& grid, int row, std::string* line);

}  // namespace tarvel::farm
