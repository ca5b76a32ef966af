#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "variation/trend_grid.h"

struct CL_Delta;

// The cells of a quantity trend or scenario: percentages shown as they are or
// as the quantities they give (base x value / 100), and read back.
namespace tarvel::variation {

// Display modes of the variation editors.
inline constexpr int kPercentMode = 0;
inline constexpr int kValueMode = 1;

// The values a row shows and stores (kShownValues): the first ten of a line's hundred.
using RowValueTexts = std::array<std::string, kShownValues>;

// Base of a quantity line for the editor's grid kind code: the quantity of its
// item in its activity for the kind's family. Nothing for a code above 5, which
// the editor reports with kBaseUnknownTagNote.
std::optional<float> quantityLineBase(const CL_Delta& line, int tag);
inline constexpr std::string_view kBaseUnknownTagNote = "AleaRdt1 a compl\xE9ter";

// Text of one value cell: the percentage, or in value mode base x value / 100,
// with `decimals` decimals, blank when 0.
std::string quantityValueText(float value, float base, int mode, int decimals);
// The percentage a typed cell gives: the number in percent mode; in value mode
// number x 100 / base, 100 when the base is 0. The base is the line's own, in
// full precision: a rounded base shown blank must not turn every value into 100.
// None when the text is no number of the cell's field (trendCellField).
std::optional<float> quantityValueOfText(std::string_view text, float base, int mode);

// The texts of a quantity row: item name, activity name, base and values.
struct QuantityRowTexts {
    std::string item;
    std::string activity;
    std::string base;
    RowValueTexts values;
};
QuantityRowTexts quantityRowTexts(const CL_Delta& line, float base, int mode, int decimals);

// Reads a row's ten value cells back into the line's first ten values; the
// others stay as they are, and so does a value whose cell holds no number of its field.
void readQuantityRow(const RowValueTexts& cells, CL_Delta& line, float base, int mode);

}  // namespace tarvel::variation
