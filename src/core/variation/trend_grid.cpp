/*
 * Holds the arithmetic and storing rules of the trend and scenario grids. Line values are kept as
 * percentages; in value mode they are scaled by a base for display and divided by it again when
 * read, with base 0 handled apart. storeRows then applies finished rows to a set: it removes
 * deleted lines, settles membership and order, and only then writes values.
 */
#include "variation/trend_grid.h"

#include <algorithm>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Tendance.h"

namespace tarvel::variation {

int trendTag(int family, int kind, int previous) {
    if (kind != kKindTrend && kind != kKindScenario) return previous;
    const bool trend = kind == kKindTrend;
    switch (family) {
        case kFamilyProducts: return trend ? kTagProductTrend : kTagProductScenario;
        case kFamilyCharges: return trend ? kTagChargeTrend : kTagChargeScenario;
        case kFamilyExternalities: return trend ? kTagExternalityTrend : kTagExternalityScenario;
        default: return previous;
    }
}

bool tagShowsYears(int tag) {
    return tag == kTagProductTrend || tag == kTagChargeTrend || tag == kTagExternalityTrend || tag == kTagVariableTrend;
}

bool tagShowsLetters(int tag) {
    return tag == kTagProductScenario || tag == kTagChargeScenario || tag == kTagExternalityScenario ||
           tag == kTagVariableScenario;
}

std::string valueHeading(int tag, int firstYear, int i) {
    if (tagShowsYears(tag)) return "  " + std::to_string(firstYear + i);
    if (tagShowsLetters(tag)) return std::string("    ") + static_cast<char>('A' + i) + " ";
    return {};
}

int trendFirstYear(const CL_Agriculteur* farm, int calendarYear) {
    if (!farm || !farm->DefSim) return calendarYear;
    const int start = farm->DefSim->An_0;
    // With a start year of 2024, copy 2 of a series begins in 2004.
    return farm->EstSerie ? start - 10 * farm->NoSerie : start;
}

float shownValue(float percent, float base, bool valueMode) {
    return valueMode ? base * percent / 100.0f : percent;
}

float storedPercent(float number, float base, bool valueMode) {
    if (!valueMode) return number;
    return base == 0.0f ? 100.0f : number * 100.0f / base;
}

forms::NumberField trendCellField(float base, bool valueMode) {
    if (!valueMode) return forms::decimalField(0, kTrendPercentMax);
    if (base == 0.0f) return forms::decimalField();
    // A base of 50 allows values up to 50000. A negative base makes top negative, so the bounds
    // are swapped to keep the lower one first: base -2 gives -2000 to 0.
    const double top = std::clamp(static_cast<double>(base) * kTrendPercentMax / 100, -forms::kCellNumberLimit,
                                  forms::kCellNumberLimit);
    return top < 0 ? forms::decimalField(top, 0) : forms::decimalField(0, top);
}

// percent stays 0 after a refusal, so test number.ok() before using it.
TrendCell readTrendCell(std::string_view text, float base, bool valueMode) {
    TrendCell c;
    c.field = trendCellField(base, valueMode);
    c.number = forms::readCellNumber(text, c.field);
    if (!c.number.ok()) return c;
    // Computed wide: a value near the bound over a small base stays a finite percentage.
    const double percent = valueMode ? (base == 0.0f ? 100.0 : c.number.value * 100 / base) : c.number.value;
    c.percent = static_cast<float>(std::clamp(percent, 0.0, kTrendPercentMax));
    return c;
}

Extension extendGeometric(float left, float current, int count) {
    Extension e;
    float p = left, c = current;
    for (int i = 0; i < count; ++i) {
        if (p == 0.0f) {
            e.divisionByZero = true;
            break;
        }
        // 100 then 110 give 121, then 133.1. From 50 and 0 the first value is 0 and the following
        // step would divide by 0, so a longer extension returns that one value with the flag set.
        const float n = c * c / p;
        e.values.push_back(n);
        p = c;
        c = n;
    }
    return e;
}

void storeRows(CL_Tendance& set, const std::vector<TrendRow>& rows, const std::vector<CL_Delta*>& deleted,
               bool reordered, bool valueMode) {
    CL_Vecteur<CL_Delta>& lines = *set.Lines;
    // Removal comes first: a row that still names a removed line and is not marked new then fails
    // the held test, so its freed memory is not written.
    for (CL_Delta* gone : deleted) lines.sup(gone);  // a line the set never held is left alone

    // A row's line joins the set once: a line already held is never appended again.
    auto held = [&lines](const CL_Delta* line) { return lines.indexOf(line) >= 0; };
    if (reordered) {
        std::vector<CL_Delta*> order, added;
        for (const TrendRow& r : rows) {
            if (!r.line || std::find(order.begin(), order.end(), r.line) != order.end()) continue;
            if (held(r.line)) {
                order.push_back(r.line);
            } else if (r.isNew) {
                order.push_back(r.line);
                added.push_back(r.line);
            }
        }
        // Lines no row shows keep their data: they follow the rows' lines.
        for (int i = 0; i < lines.Nbelt; ++i)
            if (std::find(order.begin(), order.end(), lines.Elements[i]) == order.end())
                order.push_back(lines.Elements[i]);
        // The next number is carried across vide(), so that new lines continue the set's numbering
        // instead of restarting it.
        const int next = lines.NoX;
        lines.vide();
        lines.NoX = next;
        for (CL_Delta* line : order) {
            if (std::find(added.begin(), added.end(), line) != added.end())
                lines.insNouveau(line);
            else
                lines.ins(line);
        }
    } else {
        for (const TrendRow& r : rows)
            if (r.line && r.isNew && !held(r.line)) lines.insNouveau(r.line);
    }

    // Values are written last, once membership is settled. When two rows name one line, the later
    // row's numbers win wherever it does not keep the value.
    for (const TrendRow& r : rows) {
        if (!r.line || !held(r.line)) continue;
        for (int i = 0; i < kShownValues; ++i)
            if (!r.keep[i]) r.line->Pcent[i] = storedPercent(r.numbers[i], r.base, valueMode);
    }
}

}  // namespace tarvel::variation
