#include "treasury/treasury_chart.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "common/CL_Trad.h"
#include "common/cell_table.h"
#include "common/numbers.h"
#include "common/text.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"

namespace tarvel::treasury {

using output::ChartCommand;
using output::ChartGeometry;
using G = output::ChartGeometry;

namespace {

constexpr std::string_view kChartCaptionKeys[] = {"LC_GBAff",         "LC_LabMois",  "LC_RGNbAnnee",
                                             "LC_TresoGraphFrm", "LC_UneAnnee", "LC_Toutes"};
constexpr std::string_view kChartMessageKeys[] = {"L_Total"};

constexpr std::uint32_t kChartBlack = 0x000000;
// The drawing height the legend's 12-pixel rows are laid out for; other surfaces
// (a printed page) keep them in proportion.
constexpr double kLegendLaidOutHeight = 619.0;

// The unit of an item line's item, if it has one.
const std::string* chartItemUnit(const CL_TresoMens& line) {
    if (line.TypeLigne != CL_TresoMens::ItemRow || !line.QuanVal || !line.QuanVal->Item ||
        !line.QuanVal->Item->Systeme)
        return nullptr;
    return &line.QuanVal->Item->Systeme->UTrans;
}

output::ChartText chartLabel(const ChartGeometry& g, float x, float y, std::string text, double size) {
    return output::ChartText{g.px(x), g.py(y), std::move(text), size, output::ChartAlign::Center};
}

void axisTick(std::vector<ChartCommand>& out, const ChartGeometry& g, float x) {
    output::LigneV(out, g, x, G::Y0 - 3, G::Y0, 2);
}

}  // namespace

// ----- texts

void TreasuryChartTexts::TexteCaption(CL_Trad& trad) {
    display = trad.TrouveCaption(kSection, "LC_GBAff");
    firstMonth = trad.TrouveCaption(kSection, "LC_LabMois");
    numberOfYears = trad.TrouveCaption(kSection, "LC_RGNbAnnee");
    window = trad.TrouveCaption(kSection, "LC_TresoGraphFrm");
    oneYear = trad.TrouveCaption(kSection, "LC_UneAnnee");
    allYears = trad.TrouveCaption(kSection, "LC_Toutes");
    year = trad.TrouveCaption("CL_Trad", "LC_GBAn");
    for (size_t m = 0; m < monthNames.size(); ++m)
        monthNames[m] = trad.TrouveCaption("CL_Trad", "LC_Val" + std::to_string(m));
}

void TreasuryChartTexts::TexteChaine(CL_Trad& trad) { total = trad.TrouveTexte(kSection, "L_Total"); }

std::span<const std::string_view> TreasuryChartTexts::captionKeys() { return kChartCaptionKeys; }
std::span<const std::string_view> TreasuryChartTexts::messageKeys() { return kChartMessageKeys; }

// ----- period and scale

void TreasuryChart::open(int leftmostMonth) {
    leftmostMonth = std::clamp(leftmostMonth, 0, kMonths - 1);
    yearPosition = leftmostMonth / 12;
    monthPosition = leftmostMonth % 12;
}

void TreasuryChart::applyPeriod() {
    shownYearPosition_ = yearPosition;
    shownMonthPosition_ = monthPosition;
    if (periodMode == kOneYear) {
        firstMonth = 12 * yearPosition + monthPosition;
        endMonth = firstMonth + 12;
    } else {
        firstMonth = 0;
        endMonth = kMonths;
    }
}

void TreasuryChart::LignesCochees(const std::vector<CL_TresoMens*>& rows, float& minimum, float& maximum) {
    leftLines.clear();
    unitText.clear();
    bool unitFound = false;
    minimum = FLT_MAX;
    maximum = FLT_MIN;
    for (const CL_TresoMens* line : rows) {
        if (!line || line->TypeLigne == CL_TresoMens::GroupTitle || line->TypeLigne == CL_TresoMens::SectionTitle ||
            line->Marque == ' ')
            continue;
        leftLines.push_back(line);
        if (!unitFound && line->TypeLigne == CL_TresoMens::ItemRow && line->QuanVal) {
            unitFound = true;
            if (const std::string* unit = chartItemUnit(*line)) unitText = *unit;
        }
        float lo = 0, hi = 0;
        line->MinMax(lo, hi, firstMonth, endMonth);
        minimum = std::min(minimum, lo);
        maximum = std::max(maximum, hi);
    }
}

void TreasuryChart::Echelle(const std::vector<CL_TresoMens*>& rows) {
    float minimum = 0, maximum = 0;
    LignesCochees(rows, minimum, maximum);
    // The scale always holds 0; with nothing to show, maximum stays the smallest
    // positive float, so the axis runs from 0 to one step.
    if (minimum > 0) minimum = 0;
    const int minDecimals = minimum >= 100 ? 0 : 2;
    left.maxText = numbers::formatNumber(maximum, maximum >= 100 ? 0 : 2);
    left.minText = numbers::formatNumber(minimum, minDecimals);
    left.step = output::Pas(output::editValue(left.minText), output::editValue(left.maxText));
    left.max = (static_cast<float>(static_cast<long>(maximum / left.step)) + 1) * left.step;
    // The bottom goes down to the step under the lowest value, so no curve or bar
    // falls below the axis.
    left.min = std::floor(minimum / left.step) * left.step;
    left.maxText = numbers::formatNumber(left.max, minDecimals);
    left.minText = numbers::formatNumber(left.min, minDecimals);
}

void TreasuryChart::ScrollBarMaxG(bool lineUp) {
    if (lineUp)
        output::raiseMax(left);
    else
        output::lowerMax(left);
}

void TreasuryChart::ScrollBarMinG(bool lineUp) {
    if (lineUp)
        output::raiseMin(left);
    else
        output::lowerMin(left);
}

// ----- geometry

float TreasuryChart::monthStep() const {
    const int n = std::max(endMonth - firstMonth, 1);
    return (G::X1 - G::X0) / static_cast<float>(n);
}

float TreasuryChart::groupWidth() const {
    const int n = std::max(endMonth - firstMonth, 1);
    return 0.9f * (G::X1 - G::X0) / static_cast<float>(n + 1);
}

float TreasuryChart::barWidth() const {
    return leftLines.empty() ? 0.0f : groupWidth() / static_cast<float>(leftLines.size());
}

float TreasuryChart::yOf(float value) const {
    const float range = left.max - left.min;
    if (!(range > 0) || !std::isfinite(range)) return G::Y0;
    return G::Y0 + (value - left.min) * (G::Y1 - G::Y0) / range;
}

std::uint32_t TreasuryChart::colorOf(size_t line) { return output::kChartColors[line % output::kChartColors.size()]; }

output::ChartPattern TreasuryChart::patternOf(size_t line) {
    // The style advances when the colours come back to the first, so the tenth line
    // already takes the second style.
    const size_t colours = output::kChartColors.size();
    return output::kChartPatterns[((line + 1) / colours) % output::kChartPatterns.size()];
}

// ----- drawing

void TreasuryChart::AxeAnnees(std::vector<ChartCommand>& out, const ChartGeometry& g) const {
    const float s = monthStep();
    float x = G::X0 + 6 * s;
    for (int i = 0; i < 10; ++i) {
        axisTick(out, g, x);
        out.push_back(chartLabel(g, x, G::Y0 - 1, std::to_string(An0 + i), 8));
        x += 12 * s;
    }
}

void TreasuryChart::AxeMois(std::vector<ChartCommand>& out, const ChartGeometry& g) const {
    const float s = monthStep();
    out.push_back(chartLabel(g, G::X0 - s / 2, G::Y0 - 1, std::to_string(An0 + shownYearPosition_), 8));
    float x = G::X0 + s / 2;
    int month = shownMonthPosition_ + 1;
    for (int k = 0; k < 12; ++k) {
        axisTick(out, g, x);
        out.push_back(chartLabel(g, x, G::Y0 - 1, std::to_string(month), 8));
        month = month == 12 ? 1 : month + 1;
        x += s;
    }
}

void TreasuryChart::Courbes(std::vector<ChartCommand>& out, const ChartGeometry& g) const {
    const float s = monthStep();
    const int end = std::min(endMonth, kMonths);
    MonthArray values;
    for (size_t i = 0; i < leftLines.size(); ++i) {
        const std::uint32_t color = colorOf(i);
        leftLines[i]->VersTableau(values);
        float x = G::X0 + s / 2, previousX = 0, previousY = 0;
        bool first = true;
        for (int m = std::max(firstMonth, 0); m < end; ++m, x += s) {
            const float y = yOf(values[m]);
            if (!first) out.push_back(output::ChartLine{g.px(previousX), g.py(previousY), g.px(x), g.py(y), color, 1});
            first = false;
            previousX = x;
            previousY = y;
        }
    }
}

void TreasuryChart::Histogrammes(std::vector<ChartCommand>& out, const ChartGeometry& g) const {
    if (leftLines.empty()) return;
    const float s = monthStep();
    const float w = barWidth();
    const float zero = yOf(0);
    MonthArray values;
    for (size_t i = 0; i < leftLines.size(); ++i) {
        const std::uint32_t color = colorOf(i);
        const output::ChartPattern pattern = patternOf(i);
        leftLines[i]->VersTableau(values);
        float x = G::X0 + (G::X1 - G::X0) * (1.0f / 121.0f) * 0.1f + static_cast<float>(i) * w;
        for (int m = firstMonth; m < endMonth; ++m, x += s) {
            if (m < 0 || m >= kMonths || values[m] == 0) continue;
            const float y = yOf(values[m]);
            out.push_back(output::ChartRect{g.px(x), g.py(std::max(y, zero)), g.px(x + w), g.py(std::min(y, zero)),
                                            color, 2, color, pattern});
        }
    }
}

void TreasuryChart::Legende(std::vector<ChartCommand>& out, const ChartGeometry& g, float x) const {
    const double scale = g.height() / kLegendLaidOutHeight;
    for (size_t j = 0; j < leftLines.size(); ++j) {
        const double row = 1.0 + 12.0 * static_cast<double>(j);
        const int y = static_cast<int>(row * scale);
        const int strokeY = static_cast<int>((row + 6.0) * scale);
        out.push_back(output::ChartLine{g.px(x + 90), strokeY, g.px(x + 130), strokeY, colorOf(j), 2});
        out.push_back(output::ChartText{g.px(x), y, text::trimmed(leftLines[j]->TitreLigne), 7, output::ChartAlign::Left});
    }
}

std::vector<ChartCommand> TreasuryChart::Dessiner(const ChartGeometry& g) const {
    std::vector<ChartCommand> out;
    out.push_back(output::ChartRect{0, 0, static_cast<int>(g.width()), static_cast<int>(g.height()),
                                    output::kChartBackground, 0, output::kChartBackground,
                                    output::ChartPattern::Solid});
    const bool hasLeft = !leftLines.empty();
    output::LigneH(out, g, G::Y0, G::X0, G::X1, 2, kChartBlack);
    output::LigneH(out, g, G::Y1, G::X0, G::X1, 1, kChartBlack);
    output::LigneV(out, g, G::X0, G::Y0, G::Y1, hasLeft ? 2 : 1, kChartBlack);
    output::LigneV(out, g, G::X1, G::Y0, G::Y1, 1, kChartBlack);

    if (hasLeft) {
        out.push_back(chartLabel(g, G::X0, G::Y1 + 10, ValQuant == kQuantities ? unitText : currencyUnit, 10));
        output::GraduationsAxe(out, g, left, 'G');
    }
    if (periodMode == kOneYear)
        AxeMois(out, g);
    else
        AxeAnnees(out, g);

    if (hasLeft) {
        if (leftMode == output::ChartKind::Curves)
            Courbes(out, g);
        else
            Histogrammes(out, g);
        Legende(out, g, G::X0);
    }
    return out;
}

// ----- the 12-month table

void TreasuryChart::Tableau(int year, output::OutputTable& table, const TreasuryChartTexts& texts) {
    year = std::clamp(year, An0, An0 + 9);
    yearShown = year;
    const int start = monthPosition + 12 * (year - An0);
    const bool quantities = ValQuant != kValues;
    table.cells = CellTable();  // a rebuilt year keeps nothing of the one before
    table.IniMois(ValQuant, static_cast<int>(leftLines.size()) + 1, year, monthPosition + 1, texts.monthNames);
    std::vector<float> total(kMonths, 0.0f);
    std::vector<float> months(kMonths, 0.0f);
    MonthArray values;
    for (const CL_TresoMens* line : leftLines) {
        line->VersTableau(values);
        for (int m = 0; m < kMonths; ++m) {
            months[static_cast<size_t>(m)] = values[m];
            total[static_cast<size_t>(m)] += values[m];
        }
        if (quantities) {
            const std::string* unit = chartItemUnit(*line);
            table.EcritLigneMois2Textes(line->TitreLigne, unit ? *unit : "  ", months, start);
        } else {
            table.EcritLigneMois(line->TitreLigne, months, start);
        }
    }
    if (quantities)
        table.EcritLigneMois2Textes(texts.total, "", total, start);
    else
        table.EcritLigneMois(texts.total, total, start);
}

void TreasuryChart::AnneeSuivante(output::OutputTable& table, const TreasuryChartTexts& texts) {
    Tableau(std::min(yearShown + 1, An0 + 9), table, texts);
}

void TreasuryChart::AnneePrecedente(output::OutputTable& table, const TreasuryChartTexts& texts) {
    Tableau(std::max(yearShown - 1, An0), table, texts);
}

void TreasuryChart::close() {
    leftLines.clear();
    unitText.clear();
}

}  // namespace tarvel::treasury
