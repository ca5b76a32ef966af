/*
 * Builds a table that sets the results of a farm's successive decades side by side. buildLongTable
 * has the series computed farm by farm; after each one decadeRows turns the fresh results into
 * keyed rows, and mergeDecade fits them into the table by key. The layout of each statement is
 * fixed in code here, through label numbers that serve both as text lookups and as parts of the
 * keys. The finished table then answers for the text and colour of single grid cells.
 */
#include "sets/long_table.h"

#include <algorithm>
#include <span>
#include <utility>

#include "calc/farm_calculation.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/result_lines.h"
#include "output/quantity_printout.h"
#include "output/statement.h"
#include "sets/series_calculation.h"

namespace tarvel::sets {

// Its own namespace: the names below meet those of other files in a unity batch.
namespace long_table {
namespace {

using Ten = std::array<float, 10>;
using Lines = CL_Vecteur<CL_QuanVal>;
using Role = LongRowKey::Role;

constexpr const char* kCategoryIndent = "   ";
constexpr const char* kLineIndent = "       ";

// A null pointer stands for results that do not exist and gives ten zeros, which the grid shows as
// blanks. Any other pointer must lead to at least ten floats.
Ten tenOf(const float* v) {
    Ten t{};
    if (v) std::copy_n(v, 10, t.begin());
    return t;
}

Ten minus(const Ten& a, const Ten& b) {
    Ten t{};
    for (size_t i = 0; i < 10; ++i) t[i] = a[i] - b[i];
    return t;
}

// The rows of one decade, appended in order; each key counted so that a key met
// twice stays two rows.
class DecadeRows {
public:
    DecadeRows(const LongTableTexts& texts, model::ResultMode mode) : texts_(texts), mode_(mode) {}

    std::vector<LongRow> rows;

    // The number becomes a text key: L(75) looks up "L_75".
    const std::string& L(int n) const { return texts_.statement["L_" + std::to_string(n)]; }

    // The one way rows are appended, so each leaves here with exactly one entry in decades, empty
    // for a heading or separator. mergeDecade takes that front entry.
    void add(LongRowKey key, std::string label, std::uint32_t colour = 0, std::optional<Ten> values = {},
             std::string unit = {}) {
        // Counts the rows already there whose key matches in all but the occurrence, which is made
        // equal before comparing. The first of two identical keys gets 0 and the second 1, so in a
        // later decade the first meets the first and the second the second.
        key.occurrence = static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](const LongRow& r) {
            LongRowKey k = r.key;
            k.occurrence = key.occurrence;
            return k == key;
        }));
        LongRow row;
        row.key = key;
        row.label = std::move(label);
        row.unit = std::move(unit);
        row.colour = colour;
        row.hasValues = values.has_value();
        if (values) row.decades.push_back(values);
        else row.decades.emplace_back();
        rows.push_back(std::move(row));
    }

    // An item block: heading, then each used category with its lines and, when it
    // has more than one, its total; last the kind's total when it has one.
    void itemBlock(int section, const std::string& heading, const CL_Vecteur<CL_Categorie>& cats,
                   const Lines* lines, const Lines* catLines, const std::string* totalLabel, const float* total,
                   bool quantities) {
        // Without lines the whole block is left out, its heading and its total too.
        if (!lines || lines->Nbelt == 0) return;
        add({section, Role::Heading}, heading, kLongHeadingColour);
        for (const CL_Categorie* cat : cats) {
            // The mark is read from the shared data set, so it must still be the one left by this
            // farm's calculation.
            if (!cat || cat->Flag == 'N') continue;
            add({section, Role::Category, cat->No}, kCategoryIndent + cat->Nom);
            int count = 0;
            // The whole list is scanned again for each category, so lines come out grouped by
            // category and keep the list's order within it.
            for (const CL_QuanVal* line : *lines) {
                if (!line || !inCategory(*line, *cat)) continue;
                add({section, Role::Line, cat->No, line->Item->No}, kLineIndent + line->Item->Nom, 0,
                    tenOf(quantities ? line->Qte : line->Val), quantities ? unitOf(*line->Item) : std::string());
                ++count;
            }
            // A single line would only be repeated by its total. Quantities get none, as their
            // lines each carry their own unit.
            if (count > 1 && !quantities) {
                const CL_QuanVal* t = categoryLine(catLines, *cat);
                // When no total line is found for the category the row is still added, with zeros.
                add({section, Role::CategoryTotal, cat->No}, kCategoryIndent + L(75), 0, tenOf(t ? t->Val : nullptr));
            }
        }
        // A block that is given no label for its total ends without one; the total pointer is then
        // unused.
        if (totalLabel) add({section, Role::BlockTotal}, kCategoryIndent + *totalLabel, 0, tenOf(total));
    }

private:
    // Results at farm level use UTrans, the others UGlobal. An item without a unit system has an
    // empty unit.
    std::string unitOf(const CL_Item& item) const {
        if (!item.Systeme) return {};
        return model::isFarmLevel(mode_) ? item.Systeme->UTrans : item.Systeme->UGlobal;
    }

    const LongTableTexts& texts_;
    model::ResultMode mode_;
};

// Row positions are fixed, so every decade yields the same keys and the rows line up when merged.
// The row number goes into the key's item.
void enterpriseAccount(DecadeRows& out, CL_AgriRes& r) {
    // Label numbers by row, 0 where the printed account draws a separator.
    constexpr int labels[27] = {22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 0, 35,
                                36, 37, 38, 0,  39, 20, 21, 40, 41, 42, 43, 0,  44};
    int line = 0;  // the income-statement line of the next labelled row
    for (int row = 1; row <= 27; ++row) {
        const int label = labels[row - 1];
        if (label == 0) {
            out.add({kLongAccount, Role::Separator, -1, row}, {});
            continue;
        }
        // Only the closing row gets the total colour.
        const std::uint32_t colour = row == 27 ? kLongTotalColour : 0;
        out.add({kLongAccount, Role::Row, -1, row}, out.L(label), colour, tenOf(incomeStatementLine(r, line++)));
    }
}

// Mixes blocks that disappear when they have no lines with rows that are always present, zeros
// included. The order of the calls is the order of the rows on screen.
void receiptsAndExpenses(DecadeRows& out, CL_AgriRes& r, const DataSet& d) {
    const auto L = [&](int n) -> const std::string& { return out.L(n); };
    // A total outside any block: its label number is both section and item, which keeps its key
    // apart from the rows of the blocks.
    const auto standing = [&](int label, const float* values) {
        out.add({label, Role::Row, -1, label}, L(label), kLongTotalColour, tenOf(values));
    };
    // No total label is passed, because the total follows as a standing row and so stays visible
    // even when the block is left out.
    out.itemBlock(22, L(22), d.V_CatProduit, r.QVProduit, r.CatProduit, nullptr, nullptr, false);
    standing(59, r.TotProduit);
    out.itemBlock(35, L(35), d.V_CatCharge, r.QVCharge, r.CatCharge, &L(60), r.TotCharge, false);
    standing(13, r.Marge);
    out.itemBlock(39, L(39), d.V_CatChStruct, r.QVChStruct, r.CatChStruct, &L(61), r.TotChStruct, false);
    out.itemBlock(24, L(24), d.V_CatRecDiv, r.QVRecDiv, r.CatRecDiv, &L(62), r.TotRecDiv, false);
    out.itemBlock(37, L(37), d.V_CatDepDiv, r.QVDepDiv, r.CatDepDiv, &L(63), r.TotDepDiv, false);
    out.itemBlock(64, L(64), d.V_CatRecFam, r.QVRecFam, r.CatRecFam, &L(65), r.TotRecFam, false);
    out.itemBlock(66, L(66), d.V_CatDepFam, r.QVDepFam, r.CatDepFam, &L(67), r.TotDepFam, false);

    // A row of a block whose rows do not depend on data: the heading's number is the section, the
    // row's own label number the item.
    const auto fixed = [&](int section, int label, const Ten& values, const char* indent = "") {
        out.add({section, Role::Row, -1, label}, indent + L(label), 0, values);
    };
    // A farm without these totals gets zeros, so the rows below exist in every decade.
    const Ten bought = r.ImmoTotal ? tenOf(r.ImmoTotal->Achat) : Ten{};
    const Ten sold = r.ImmoTotal ? tenOf(r.ImmoTotal->Vente) : Ten{};
    out.add({81, Role::Heading}, L(81), kLongHeadingColour);
    fixed(81, 82, bought);
    fixed(81, 83, sold);
    // Purchases less sales; negative when more was sold than bought.
    fixed(81, 84, minus(bought, sold));

    const Ten borrowed = r.EmpTotalE ? tenOf(r.EmpTotalE->Nouveau) : Ten{};
    const Ten repaid = r.EmpTotalE ? tenOf(r.EmpTotalE->RembCap) : Ten{};
    const Ten interest = r.EmpTotalE ? tenOf(r.EmpTotalE->Interet) : Ten{};
    out.add({85, Role::Heading}, L(85), kLongHeadingColour);
    fixed(85, 86, borrowed);
    fixed(85, 87, repaid);
    fixed(85, 88, interest);
    // What the loans leave in hand: 100 borrowed, 30 repaid and 5 of interest give 65.
    fixed(85, 89, minus(minus(borrowed, repaid), interest));

    out.add({72, Role::Heading}, L(72), kLongHeadingColour);
    fixed(72, 73, r.Tva ? tenOf(r.Tva->Solde) : Ten{}, kCategoryIndent);

    standing(16, r.Solde);
    standing(17, r.SoldeCumule);
}

// The last argument makes itemBlock take the quantities and their units in place of the values.
// Totals are not passed, and the two section numbers keep the keys of products and charges apart.
void quantities(DecadeRows& out, CL_AgriRes& r, const DataSet& d, const output::QuantityPrintoutTexts& texts) {
    out.itemBlock(3, texts.products, d.V_CatProduit, r.QVProduit, nullptr, nullptr, nullptr, true);
    out.itemBlock(4, texts.charges, d.V_CatCharge, r.QVCharge, nullptr, nullptr, nullptr, true);
}

}  // namespace
}  // namespace long_table

bool isLongTableOutput(int output) {
    return output == kLongAccount || output == kLongReceipts || output == kLongQuantities;
}

std::vector<LongRow> decadeRows(int output, CL_Agriculteur& farm, const DataSet& data, const LongTableTexts& texts,
                                model::ResultMode mode) {
    if (!farm.Resultat || !isLongTableOutput(output)) return {};
    long_table::DecadeRows out(texts, mode);
    CL_AgriRes& r = *farm.Resultat;
    if (output == kLongAccount) long_table::enterpriseAccount(out, r);
    else if (output == kLongReceipts) long_table::receiptsAndExpenses(out, r, data);
    else long_table::quantities(out, r, data, texts.quantities);
    // rows is a member, which a return would copy; the move hands it over.
    return std::move(out.rows);
}

// Decades are expected in order from 0, and never negative, since the number is used as an index.
void mergeDecade(LongTable& table, int decade, const std::vector<LongRow>& rows) {
    const size_t slot = static_cast<size_t>(decade);
    // Every row is widened first, so a row this decade does not have keeps an empty entry and
    // shows nothing there.
    for (LongRow& row : table.rows)
        if (row.decades.size() <= slot) row.decades.resize(slot + 1);
    // Where the last row of this decade went: a new key goes just after it.
    std::ptrdiff_t placed = -1;
    for (const LongRow& row : rows) {
        const auto found = std::find_if(table.rows.begin(), table.rows.end(),
                                        [&](const LongRow& r) { return r.key == row.key; });
        const std::optional<std::array<float, 10>> values = row.decades.empty() ? std::nullopt : row.decades.front();
        if (found != table.rows.end()) {
            found->decades[slot] = values;
            // Once a decade has brought values the row keeps counting as one with values.
            found->hasValues = found->hasValues || row.hasValues;
            // Follows the table's order, not that of the incoming rows. With A, C in the table and
            // A, B, C arriving, A sets 0, B is inserted at 1, and C is then found at 2.
            placed = found - table.rows.begin();
            continue;
        }
        LongRow added = row;
        // A row that first appears now has empty entries for all earlier decades.
        added.decades.assign(slot + 1, std::nullopt);
        added.decades[slot] = values;
        // While nothing has been placed, placed is -1 and the new row goes to the top. The
        // insertion invalidates iterators, which is why found is looked up anew for each row.
        table.rows.insert(table.rows.begin() + (placed + 1), std::move(added));
        ++placed;
    }
}

std::string LongTable::cell(int column, int row) const {
    if (row == 0) {
        if (column < firstValueColumn || column >= columnCount()) return {};
        return std::to_string(farm::yearOfColumn(startYear, column, firstValueColumn));
    }
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    // Grid row 0 holds the years, so grid row n is rows[n - 1].
    const LongRow& r = rows[static_cast<size_t>(row - 1)];
    if (column == 0) return r.label;
    if (column < firstValueColumn) return r.unit;
    if (!r.hasValues || column >= columnCount()) return {};
    // Ten columns to a decade: with firstValueColumn 2, column 12 gives decade 1 and its first
    // value.
    const int k = (column - firstValueColumn) / 10;
    // The entry may be empty: the decade was computed but had no such row. That gives no text at
    // all, unlike a zero.
    if (k >= static_cast<int>(r.decades.size()) || !r.decades[static_cast<size_t>(k)]) return {};
    const float v = (*r.decades[static_cast<size_t>(k)])[static_cast<size_t>((column - firstValueColumn) % 10)];
    // A zero is one blank, as the statements' grids write it.
    return v == 0 ? std::string(" ") : output::printedCell(v, 0);
}

std::uint32_t LongTable::colour(int row) const {
    if (row < 1 || row > static_cast<int>(rows.size())) return 0;
    return rows[static_cast<size_t>(row - 1)].colour;
}

std::optional<LongTable> buildLongTable(int output, CL_Agriculteur& farm, DataSet& data,
                                        const LongTableTexts& texts, model::ResultMode mode,
                                        const LongCompute& compute) {
    if (!isLongTableOutput(output)) return std::nullopt;
    // Any farm of the series may be passed; the work starts from its head, so the table covers the
    // same decades.
    CL_Agriculteur& head = farm::seriesHead(farm);
    if (!head.LstSerie || head.LstSerie->empty()) return std::nullopt;
    LongTable table;
    table.output = output;
    table.startYear = head.firstYear();
    // Quantities have a unit column between the labels and the values.
    table.firstValueColumn = output == kLongQuantities ? 2 : 1;
    // Each decade's rows are read right after its calculation: the categories'
    // used marks are those of the farm computed last.
    const CL_Agriculteur* last = CalculSerie(head, data, -1, [&](CL_Agriculteur& f) {
        // Whichever calculation runs must leave its results in f. If there are none, decadeRows
        // returns no rows, but the decade is still counted and its columns stay empty.
        if (compute) compute(f);
        else calc::CalculAgri(f);
        // table.decades is the index of the decade being added, so it may only grow after the
        // merge.
        mergeDecade(table, table.decades, decadeRows(output, f, data, texts, mode));
        ++table.decades;
    });
    // Without a last farm no table is returned, whatever was merged before.
    if (!last) return std::nullopt;
    return table;
}

// With 21 columns, 5 moves to 15 and 15 stops at 20. The inner maximum keeps the result at 0 for a
// grid without columns.
int longColumnRight(int column, int columnCount) { return std::min(column + 10, std::max(0, columnCount - 1)); }

int longColumnLeft(int column, int firstValueColumn) {
    // A move that reaches or passes column 0 lands on column 2, the decade's second year.
    const int left = column - 10 <= 0 ? 2 : column - 10;
    // Without a unit column 11 moves to 1; with one, column 1 holds units and the move stops at 2.
    return std::max(left, firstValueColumn);
}

}  // namespace tarvel::sets
