/*
 * Converts quantity lines to cell texts and back, with a single base per line serving all ten
 * values. The caller takes the base from quantityLineBase and passes the same one for showing and
 * for reading, or values would not survive the round trip.
 */
#include "variation/quantity_values.h"

#include "forms/cell_texts.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "variation/quantity_pick.h"
#include "variation/trend_grid.h"

namespace tarvel::variation {

// Codes below 0 are not reported like those above 5: they have no family and give 0, as does a
// line without an activity link.
std::optional<float> quantityLineBase(const CL_Delta& line, int tag) {
    if (tag > 5) return std::nullopt;
    const int family = quantityFamilyOfTag(tag);
    if (!line.Atelier || family < 0) return 0.0f;
    return quantityBase(*line.Atelier, line.Item, family);
}

std::string quantityValueText(float value, float base, int mode, int decimals) {
    return forms::Aff(mode == kValueMode ? base * value / 100.0f : value, decimals);
}

// With base 80 in value mode, a typed 100 gives 125, which quantityValueText turns back into 100.
std::optional<float> quantityValueOfText(std::string_view text, float base, int mode) {
    const TrendCell c = readTrendCell(text, base, mode == kValueMode);
    if (!c.number.ok()) return std::nullopt;
    return c.percent;
}

QuantityRowTexts quantityRowTexts(const CL_Delta& line, float base, int mode, int decimals) {
    QuantityRowTexts row;
    if (line.Item) row.item = line.Item->Nom;
    if (line.Atelier) row.activity = line.Atelier->Nom;
    row.base = forms::Aff(base, decimals);
    for (int i = 0; i < kShownValues; ++i)
        row.values[static_cast<size_t>(i)] = quantityValueText(line.Pcent[i], base, mode, decimals);
    return row;
}

void readQuantityRow(const RowValueTexts& cells, CL_Delta& line, float base, int mode) {
    for (int i = 0; i < kShownValues; ++i)
        if (const auto v = quantityValueOfText(cells[static_cast<size_t>(i)], base, mode)) line.Pcent[i] = *v;
}

}  // namespace tarvel::variation
