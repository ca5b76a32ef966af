#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/result_mode.h"

struct CL_Agriculteur;
struct DataSet;

namespace tarvel::output {
struct StatementTexts;
struct QuantityPrintoutTexts;
}  // namespace tarvel::output

// The long-duration table: one statement of a farm (the enterprise account, the
// receipts and expenses, or the quantities) over every decade of its series, ten
// columns per decade, each decade computed from the cash the one before ended with.
namespace tarvel::sets {

// The statements the table shows, by output number.
inline constexpr int kLongAccount = 50;
inline constexpr int kLongReceipts = 121;
inline constexpr int kLongQuantities = 122;
bool isLongTableOutput(int output);

// Row colours, as platform values 0x00BBGGRR; 0 keeps the grid's own.
inline constexpr std::uint32_t kLongHeadingColour = 15851708;  // light blue, red 188 green 224 blue 241
inline constexpr std::uint32_t kLongTotalColour = 0xFFFF00;    // aqua, a total standing alone

// What a row stands for, whatever decade it comes from: later decades are written
// into the row of the same key, so a line the first decade lacks gets its own row
// instead of landing under another's label.
struct LongRowKey {
    enum Role { Row, Heading, Category, Line, CategoryTotal, BlockTotal, Separator };
    int section = 0;    // the block (its heading's label number), or the row's own label number
    Role role = Row;
    int category = -1;  // the category's number
    int item = -1;      // the item's number, or the label number of a fixed row of the block
    int occurrence = 0; // the same key met again in one decade

    bool operator==(const LongRowKey&) const = default;
};

struct LongRow {
    LongRowKey key;
    std::string label;
    std::string unit;               // the quantities: the unit of the item's unit system
    std::uint32_t colour = 0;
    bool hasValues = false;         // headings, category names and separators show none
    // The ten values of each decade that has this row; none where a decade lacks it.
    std::vector<std::optional<std::array<float, 10>>> decades;

    bool operator==(const LongRow&) const = default;
};

// The texts the rows are labelled with: the printed statements' (their sections).
struct LongTableTexts {
    const output::StatementTexts& statement;
    const output::QuantityPrintoutTexts& quantities;
};

// The rows of one decade's statement, from the farm's results as its calculation
// left them (the categories' used marks included). Nothing without results.
std::vector<LongRow> decadeRows(int output, CL_Agriculteur& farm, const DataSet& data, const LongTableTexts& texts,
                                model::ResultMode mode);

struct LongTable {
    int output = 0;
    int startYear = 0;           // An_0 of the series' first farm
    int decades = 0;
    int firstValueColumn = 1;    // 2 with the unit column of the quantities
    std::vector<LongRow> rows;   // grid rows 1, 2, ...

    int columnCount() const { return firstValueColumn + 10 * decades; }
    // The text of a cell of the grid (row 0 the years, column 0 the labels, column 1
    // the units of the quantities): a value not 0 with thousands separators, 7
    // significant digits and no decimals; 0 one blank; nothing where the row has no
    // value for that decade.
    std::string cell(int column, int row) const;
    // The row's colour (0: none); row 0 and rows past the last have none.
    std::uint32_t colour(int row) const;
};

// Decade `decade` of rows into the table by key: a row of a key already there takes
// its values there; a new key gets a new row after the last row placed of that
// decade (its block, its category). Labels are those of the decade that brought
// the row first.
void mergeDecade(LongTable& table, int decade, const std::vector<LongRow>& rows);

// What computes one farm (the program's calculation when empty).
using LongCompute = std::function<void(CL_Agriculteur&)>;

// Remplir: makes the missing copies of the farm's series, computes every decade in
// order, each from the end-of-year cash of the decade before's tenth year, and
// tabulates the output. None for another output, or a farm without series list.
std::optional<LongTable> buildLongTable(int output, CL_Agriculteur& farm, DataSet& data,
                                        const LongTableTexts& texts, model::ResultMode mode,
                                        const LongCompute& compute = {});

// "+10" and "- 10": the current column moved ten columns right (at most the last
// column) or left (to column 2 when it would reach or pass column 0; never a fixed one).
int longColumnRight(int column, int columnCount);
int longColumnLeft(int column, int firstValueColumn);

}  // namespace tarvel::sets
