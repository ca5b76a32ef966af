/*
 * Checks the treasury chart, from the period and scale it works out to the drawing commands and
 * the table it produces. applyPeriod turns the year and month boxes into a range of months,
 * Echelle then gathers the marked lines and sets the left scale over that range, and the drawing
 * methods append ChartCommand values that the tests sort by type. Positions are compared in pixels
 * on surfaces with a known ratio to the logical page, where the plot runs from 40 to 340 across
 * and from 30 to 230 upwards.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "common/CL_Trad.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "output/output_table.h"
#include "support/temp_folder.h"
#include "treasury/treasury_chart.h"

using namespace tarvel::treasury;
using namespace tarvel::output;

namespace {

// Marked lines as the table holds them, with the rows the chart reads.
struct Lines {
    // Each line sits in its own allocation, so the raw pointers in rows and the references add()
    // returns stay valid when this vector grows.
    std::vector<std::unique_ptr<CL_TresoMens>> owned;
    std::vector<CL_TresoMens*> rows;

    // Months not listed hold 0. The default mark and type make a line the chart draws; the tests
    // pass others to get rows it must skip. The returned reference lets a caller attach a QuanVal
    // in the same statement.
    CL_TresoMens& add(const std::string& title, std::vector<std::pair<int, float>> months, char mark = 'G',
                      int type = CL_TresoMens::ItemRow) {
        MonthArray values = {};
        for (auto [m, v] : months) values[m] = v;
        owned.push_back(std::make_unique<CL_TresoMens>(title, values, 0, type, true));
        owned.back()->Marque = mark;
        rows.push_back(owned.back().get());
        return *owned.back();
    }
    // n marked lines, line i holding i + 1 in month i (months past the ten years hold nothing).
    void many(int n) {
        for (int i = 0; i < n; ++i) add("L" + std::to_string(i), {{i % kMonths, static_cast<float>(i + 1)}});
    }
};

// A surface twice the logical page: a logical x is 2x pixels, a logical y 552 - 2y.
const ChartGeometry kTwice(800, 552);

// Copies out the commands of one type in the order they were drawn, so an index in the result is a
// position among that type only, not in the whole command list.
template <class T>
std::vector<T> only(const std::vector<ChartCommand>& out) {
    std::vector<T> r;
    for (const ChartCommand& c : out)
        if (auto* p = std::get_if<T>(&c)) r.push_back(*p);
    return r;
}

// The positions must be set before applyPeriod, which derives firstMonth from them; changing them
// afterwards has no effect on the range until it is called again.
TreasuryChart oneYear(int yearPosition, int monthPosition) {
    TreasuryChart c;
    c.An0 = 2020;
    c.periodMode = kOneYear;
    c.yearPosition = yearPosition;
    c.monthPosition = monthPosition;
    c.applyPeriod();
    return c;
}

}  // namespace

TEST(TreasuryChartPeriod, TenYearsAndOneYearSteps) {
    TreasuryChart all;
    all.applyPeriod();  // mode 0 counts as all years
    EXPECT_EQ(all.firstMonth, 0);
    EXPECT_EQ(all.endMonth, 120);
    // 300 logical units over 120 months give 2.5 a month. The bar group takes 90 % of a slot, and
    // slots are counted with one month more than the period: 121 here, 13 for a single year.
    EXPECT_FLOAT_EQ(all.monthStep(), 2.5f);
    EXPECT_FLOAT_EQ(all.groupWidth(), 0.9f * 300 / 121);

    TreasuryChart april = oneYear(2, 3);
    // Year position 2 and month position 3 give 2 * 12 + 3 = 27; the end month is exclusive, 27 +
    // 12 = 39.
    EXPECT_EQ(april.firstMonth, 27);
    EXPECT_EQ(april.endMonth, 39);
    EXPECT_FLOAT_EQ(april.monthStep(), 25.0f);
    EXPECT_FLOAT_EQ(april.groupWidth(), 0.9f * 300 / 13);
}

TEST(TreasuryChartPeriod, OpenedOnTheLeftmostVisibleMonth) {
    struct Case {
        int month, year, position;
    };
    // The month splits into year and month by 12, so 27 gives 2 and 3. Values outside the ten
    // years are held to the nearest end: -5 opens on month 0 and 140 on month 119.
    for (Case k : {Case{0, 0, 0}, Case{27, 2, 3}, Case{119, 9, 11}, Case{-5, 0, 0}, Case{140, 9, 11}}) {
        TreasuryChart c;
        c.open(k.month);
        EXPECT_EQ(c.yearPosition, k.year) << k.month;
        EXPECT_EQ(c.monthPosition, k.position) << k.month;
    }
}

TEST(TreasuryChartAxis, YearLabelsCentredUnderEachYear) {
    TreasuryChart c;
    c.An0 = 2020;
    c.applyPeriod();
    std::vector<ChartCommand> out;
    c.AxeAnnees(out, kTwice);
    auto texts = only<ChartText>(out);
    auto ticks = only<ChartLine>(out);
    ASSERT_EQ(texts.size(), 10u);
    ASSERT_EQ(ticks.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // A year is 12 * 2.5 = 30 logical units wide and its label sits 15 in from its start, so
        // the first one is at 2 * 55 = 110 pixels.
        const int x = 2 * (40 + 15 + 30 * i);
        EXPECT_EQ(texts[i].x, x);
        EXPECT_EQ(texts[i].y, 552 - 2 * 29);
        EXPECT_EQ(texts[i].text, std::to_string(2020 + i));
        EXPECT_EQ(texts[i].align, ChartAlign::Center);
        EXPECT_EQ(ticks[i].x1, x);
        // The tick runs from 27 up to the axis at 30. Pixel y grows downwards, hence the
        // subtraction from 552.
        EXPECT_EQ(ticks[i].y1, 552 - 2 * 27);
        EXPECT_EQ(ticks[i].y2, 552 - 2 * 30);
        EXPECT_EQ(ticks[i].width, 2);
    }
}

TEST(TreasuryChartAxis, MonthLabelsFromAprilOfTheThirdYear) {
    TreasuryChart c = oneYear(2, 3);
    std::vector<ChartCommand> out;
    c.AxeMois(out, kTwice);
    auto texts = only<ChartText>(out);
    ASSERT_EQ(texts.size(), 13u);
    EXPECT_EQ(texts[0].text, "2022");
    // The year stands half a month step left of the axis start: 40 - 12.5 = 27.5, which is pixel
    // 55. The month labels are centred in their own steps, the first at 52.5 or pixel 105.
    EXPECT_EQ(texts[0].x, 2 * (40 - 12.5));
    // The month numbers start again at 1 after December, while the year is written once, for the
    // first month only.
    const char* months[] = {"4", "5", "6", "7", "8", "9", "10", "11", "12", "1", "2", "3"};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(texts[k + 1].text, months[k]);
        EXPECT_EQ(texts[k + 1].x, static_cast<int>(2 * (40 + 12.5 + 25 * k)));
    }
}

// The labels name the period drawn: a year or month chosen without OK changes
// neither the curves nor the labels under them.
TEST(TreasuryChartAxis, LabelsFollowThePeriodDrawnUntilOk) {
    TreasuryChart c = oneYear(2, 3);
    c.yearPosition = 5;
    c.monthPosition = 0;
    std::vector<ChartCommand> out;
    c.AxeMois(out, kTwice);
    auto texts = only<ChartText>(out);
    // The labels must come from firstMonth, not from the boxes: 27 / 12 = 2 gives 2022 and the
    // remainder 3 gives month 4, although the boxes already say year 5, month 0.
    EXPECT_EQ(c.firstMonth, 27);
    EXPECT_EQ(texts[0].text, "2022");
    EXPECT_EQ(texts[1].text, "4");

    c.applyPeriod();
    out.clear();
    c.AxeMois(out, kTwice);
    texts = only<ChartText>(out);
    // 5 * 12 + 0 = 60, the January of 2025.
    EXPECT_EQ(c.firstMonth, 60);
    EXPECT_EQ(texts[0].text, "2025");
    EXPECT_EQ(texts[1].text, "1");
}

TEST(TreasuryChartMarks, MarkedLinesInRowOrderWithTheFirstItemUnit) {
    CL_SystemeUnite kg("kg", "t", "", 1000, 1), hl("l", "hl", "", 100, 1);
    CL_Item wheat, wine;
    wheat.Systeme = &kg;
    wine.Systeme = &hl;
    CL_QuanVal wheatLine, wineLine;
    wheatLine.Item = &wheat;
    wineLine.Item = &wine;

    Lines l;
    l.add("Section", {}, 'G', CL_TresoMens::SectionTitle);
    l.add("Group", {}, 'G', CL_TresoMens::GroupTitle);
    // Its million would become the maximum if unmarked lines were read.
    l.add("Unmarked", {{0, 1e6f}}, ' ');
    // A total has no item, so it is drawn but gives no unit; the search for one goes on to the
    // next marked line.
    l.add("Total", {{5, 300}}, 'G', CL_TresoMens::GrandTotal);
    // Wine comes before wheat in row order, so its hl is the unit kept even though wheat has one
    // of its own.
    l.add("Wine", {{6, -40}}).QuanVal = &wineLine;
    l.add("Wheat", {{10, 9}}).QuanVal = &wheatLine;
    l.rows.insert(l.rows.begin() + 2, nullptr);  // the grid's header and last rows have no line

    TreasuryChart c;
    c.applyPeriod();
    float minimum = 0, maximum = 0;
    c.LignesCochees(l.rows, minimum, maximum);
    // Section and group titles are left out although they carry the mark, and the null row is
    // passed over.
    ASSERT_EQ(c.leftLines.size(), 3u);
    EXPECT_EQ(c.leftLines[0]->TitreLigne, "Total");
    EXPECT_EQ(c.leftLines[1]->TitreLigne, "Wine");
    EXPECT_EQ(c.leftLines[2]->TitreLigne, "Wheat");
    EXPECT_EQ(c.unitText, "hl");
    EXPECT_EQ(minimum, -40);
    EXPECT_EQ(maximum, 300);
}

TEST(TreasuryChartScale, ScalesWorkedOut) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, float>> months;
        float step, min, max;
        const char *minText, *maxText;
    };
    // The step is a twentieth of the span cut down to its leading digit: 520 / 20 = 26 gives 20.
    // The span includes 0 even when no value reaches it. The top is one step above the last
    // multiple not exceeding the largest value, so 500 with step 20 gives 520, not 500.
    const Case cases[] = {
        // 1 389 / 20 = 69 -> step 60; 1 234 -> 21 steps; -155 goes down to -180.
        {"both signs", {{0, 1234}, {50, -155}, {119, 10}}, 60, -180, 1260, "-180.00", "1 260.00"},
        // A positive minimum is taken down to 0.
        {"positive", {{3, 50}, {4, 500}}, 20, 0, 520, "0.00", "520.00"},
        // Flat: every month the same.
        {"flat", {{0, 250}, {1, 250}, {2, 250}}, 10, 0, 260, "0.00", "260.00"},
        // All negative: the maximum stays just above 0.
        {"negative", {{10, -300}, {11, -300}}, 10, -300, 10, "-300.00", "10.00"},
        // A multiple of the step is the bottom itself.
        {"exact bottom", {{0, -120}, {1, 400}}, 20, -120, 420, "-120.00", "420.00"},
        // Nothing over the period: 0 to one step.
        {"empty", {}, 10, 0, 10, "0.00", "10.00"},
    };
    for (const Case& k : cases) {
        Lines l;
        l.add(k.what, k.months);
        TreasuryChart c;
        c.applyPeriod();
        // Needs applyPeriod first, since only the months of the period are searched for the
        // extremes.
        c.Echelle(l.rows);
        EXPECT_EQ(c.left.step, k.step) << k.what;
        EXPECT_EQ(c.left.min, k.min) << k.what;
        EXPECT_EQ(c.left.max, k.max) << k.what;
        EXPECT_EQ(c.left.minText, k.minText) << k.what;
        EXPECT_EQ(c.left.maxText, k.maxText) << k.what;
    }
}

// No curve or bar falls under the axis: the bottom is the step at or below the lowest value.
TEST(TreasuryChartScale, LowestValueStaysInsideTheAxis) {
    // The small values matter as much as the large ones: rounding towards zero would turn -0.5
    // into a bottom of 0 and leave the value under the axis.
    for (float lowest : {-155.0f, -61.0f, -1.0f, -7777.0f, -0.5f}) {
        Lines l;
        l.add("n", {{0, lowest}, {1, 900}});
        TreasuryChart c;
        c.applyPeriod();
        c.Echelle(l.rows);
        EXPECT_LE(c.left.min, lowest) << lowest;
        // 30 and 230 are the logical heights of the bottom and top of the plot.
        EXPECT_GE(c.yOf(lowest), 30.0f) << lowest;
        EXPECT_LE(c.yOf(900), 230.0f) << lowest;
    }
}

TEST(TreasuryChartScale, OnlyThePeriodCounts) {
    Lines l;
    l.add("a", {{0, 5000}, {30, 200}, {40, -2000}});
    TreasuryChart c = oneYear(2, 3);  // months 27 to 38
    c.Echelle(l.rows);
    // Only the 200 of month 30 lies in the period. Its twentieth is 10, so the top is one step
    // above it at 210; reading month 0 or month 40 would change both ends.
    EXPECT_EQ(c.left.min, 0);
    EXPECT_EQ(c.left.max, 210);
}

TEST(TreasuryChartScale, ScrollBarsMoveByTheStepAndKeepTheMaximumAboveTheMinimum) {
    Lines l;
    l.add("a", {{0, 250}});
    TreasuryChart c;
    c.applyPeriod();
    c.Echelle(l.rows);  // 0 to 260, step 10
    ASSERT_EQ(c.left.max, 260);
    ASSERT_EQ(c.left.step, 10);
    c.ScrollBarMaxG(true);
    EXPECT_EQ(c.left.max, 270);
    // The scroll bars write the limit without decimals, unlike Echelle, which writes 260.00.
    EXPECT_EQ(c.left.maxText, "270");
    // 26 steps of 10 bring 270 down to 10, one step above the minimum.
    for (int i = 0; i < 26; ++i) c.ScrollBarMaxG(false);
    EXPECT_EQ(c.left.max, 10);
    c.ScrollBarMaxG(false);  // would reach the minimum
    EXPECT_EQ(c.left.max, 10);
    // Raising the minimum from 0 to 10 would make it equal to the maximum, so the call leaves it
    // alone.
    c.ScrollBarMinG(true);  // likewise from below
    EXPECT_EQ(c.left.min, 0);
    c.ScrollBarMinG(false);
    EXPECT_EQ(c.left.min, -10);
    EXPECT_EQ(c.left.minText, "-10");
    // 0 is now halfway between -10 and 10, which is halfway up the plot: 30 + 100.
    EXPECT_FLOAT_EQ(c.yOf(0), 130);
}

TEST(TreasuryChartScale, EmptyOrFlatScalesNeverDivideByZero) {
    TreasuryChart c;
    c.applyPeriod();
    // The scale is set by hand because Echelle gives at least one step between its ends. With no
    // height to divide by, values must fall on the bottom of the plot, however far away they are.
    c.left = AxisScale{50, 50, 0, "50", "50"};
    EXPECT_EQ(c.yOf(50), 30.0f);
    EXPECT_EQ(c.yOf(-1e9f), 30.0f);
    // No line has been collected yet, so the width would otherwise be divided by a count of 0.
    EXPECT_EQ(c.barWidth(), 0.0f);

    Lines l;
    l.add("flat zero", {{0, 0}, {1, 0}});
    l.add("empty", {});
    // Both lines hold only zeros, so this works on the scale of an empty period, in both drawing
    // modes.
    c.Echelle(l.rows);
    for (ChartKind kind : {ChartKind::Curves, ChartKind::Histograms}) {
        c.leftMode = kind;
        for (const ChartCommand& cmd : c.Dessiner(kTwice)) {
            if (auto* line = std::get_if<ChartLine>(&cmd)) {
                // A division by zero would show up here as coordinates off the 552 pixel page.
                EXPECT_GE(line->y1, 0);
                EXPECT_LE(line->y1, 552);
                EXPECT_GE(line->y2, 0);
                EXPECT_LE(line->y2, 552);
            }
        }
    }
    EXPECT_TRUE(std::isfinite(c.yOf(0)));
}

TEST(TreasuryChartBars, WidthsAndPositions) {
    Lines l;
    l.add("a", {{0, 100}, {1, 0}, {119, 50}});
    l.add("b", {{0, -40}});
    l.add("c", {{2, 30}});
    // A wide surface so that pixels show the logical positions to the hundredth.
    const ChartGeometry wide(40000, 27600);
    TreasuryChart c;
    c.applyPeriod();
    c.Echelle(l.rows);  // 140 / 20 = 7: step 7 from -42 to 105
    ASSERT_EQ(c.left.step, 7);
    ASSERT_EQ(c.left.min, -42);
    ASSERT_EQ(c.left.max, 105);
    // The 90 % of a slot is shared equally by the three lines: 300 / 121 * 0.9 / 3 is about 0.74
    // logical units a bar.
    const float w = 300.0f / 121 * 0.9f / 3;
    EXPECT_FLOAT_EQ(c.barWidth(), w);

    std::vector<ChartCommand> out;
    c.Histogrammes(out, wide);
    auto bars = only<ChartRect>(out);
    ASSERT_EQ(bars.size(), 4u);  // months that hold 0 draw nothing
    // The remaining tenth of the slot is left free before the first bar, about 0.25 units.
    const float x0 = 40 + 300.0f / 121 * 0.1f;
    struct Bar {
        float left, low, high;
    };
    // The scale covers 105 + 42 = 147 over 200 units, so 0 lies at 30 + 42 * 200 / 147, about
    // 87.1. Bars start from that height, not from the bottom of the plot.
    auto y = [](float v) { return 30 + (v + 42) * 200.0f / 147; };
    // Bars come line by line, and by month within a line. Line i is shifted by i bar widths and
    // month m by m * 2.5, whether or not the lines before it hold anything in that month.
    const Bar expected[] = {
        {x0, y(0), y(100)},                    // a, January of the first year
        {x0 + 119 * 2.5f, y(0), y(50)},        // a, the last month
        {x0 + w, y(-40), y(0)},                // b goes down from 0
        {x0 + 2 * w + 2 * 2.5f, y(0), y(30)},  // c, March
    };
    for (size_t i = 0; i < 4; ++i) {
        // One pixel is 0.01 here, so the left edge may be off by one pixel and the width, a
        // difference of two edges, by two.
        EXPECT_NEAR(bars[i].left / 100.0, expected[i].left, 0.011) << i;
        EXPECT_NEAR((bars[i].right - bars[i].left) / 100.0, w, 0.021) << i;
        EXPECT_NEAR(bars[i].top, wide.EchelleY(expected[i].high), 1) << i;
        EXPECT_NEAR(bars[i].bottom, wide.EchelleY(expected[i].low), 1) << i;
        EXPECT_EQ(bars[i].penWidth, 2);
    }
}

TEST(TreasuryChartBars, MonthsPastTheTenYearsShowNothing) {
    Lines l;
    l.add("a", {{115, 10}, {119, 20}});
    // The period still counts twelve months, 9 * 12 + 6 = 114 up to 125, but the values end at
    // month 119.
    TreasuryChart c = oneYear(9, 6);  // July of the last year: months 114 to 125
    c.Echelle(l.rows);
    std::vector<ChartCommand> bars, curves;
    c.Histogrammes(bars, kTwice);
    EXPECT_EQ(only<ChartRect>(bars).size(), 2u);
    c.Courbes(curves, kTwice);
    auto segments = only<ChartLine>(curves);
    // Six months have values, which makes five segments between them; the curve also passes
    // through the months that hold 0, where the bars draw nothing.
    ASSERT_EQ(segments.size(), 5u);  // months 114 to 119
    EXPECT_EQ(segments.back().x2, static_cast<int>(2 * (40 + 12.5f + 5 * 25)));
}

TEST(TreasuryChartColours, CurvesAndLegendCycleTheTenColours) {
    Lines l;
    // One line more than there are colours, so the eleventh has to take the first colour again.
    l.many(11);
    l.owned[3]->TitreLigne = "   Blé tendre  ";
    TreasuryChart c;
    c.applyPeriod();
    c.Echelle(l.rows);
    std::vector<ChartCommand> curves, legend;
    c.Courbes(curves, kTwice);
    auto segments = only<ChartLine>(curves);
    // 120 monthly points make 119 segments a line, so the segments of line i start at index i *
    // 119.
    ASSERT_EQ(segments.size(), 11u * 119);
    c.Legende(legend, kTwice, 40);
    auto strokes = only<ChartLine>(legend);
    auto titles = only<ChartText>(legend);
    ASSERT_EQ(strokes.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        const std::uint32_t colour = kChartColors[i % 10];
        EXPECT_EQ(segments[i * 119].color, colour) << i;
        EXPECT_EQ(segments[i * 119 + 118].color, colour) << i;
        EXPECT_EQ(strokes[i].color, colour) << i;
        EXPECT_EQ(strokes[i].x1, 2 * 130);
        EXPECT_EQ(strokes[i].x2, 2 * 170);
        EXPECT_EQ(titles[i].x, 80);
    }
    EXPECT_EQ(segments[10 * 119].color, kChartColors[0]);
    // The legend drops the blanks around a title.
    EXPECT_EQ(titles[3].text, "Blé tendre");
    // Rows 12 pixels apart on the usual window height, in proportion on another.
    std::vector<ChartCommand> usual;
    c.Legende(usual, ChartGeometry(800, 619), 40);
    auto usualTitles = only<ChartText>(usual);
    auto usualStrokes = only<ChartLine>(usual);
    // At this height the titles start at 1, 13 and 25, and the stroke of a row lies 6 pixels below
    // the top of its title: 25 + 6 = 31.
    EXPECT_EQ(usualTitles[0].y, 1);
    EXPECT_EQ(usualTitles[2].y, 25);
    EXPECT_EQ(usualStrokes[2].y1, 31);
}

TEST(TreasuryChartColours, BarsCycleColoursThenFillStyles) {
    Lines l;
    l.many(70);
    TreasuryChart c;
    c.applyPeriod();
    c.Echelle(l.rows);
    c.leftMode = ChartKind::Histograms;
    std::vector<ChartCommand> out;
    c.Histogrammes(out, kTwice);
    auto bars = only<ChartRect>(out);
    // Each line holds a single value other than 0, so the index of a bar is also the index of its
    // line.
    ASSERT_EQ(bars.size(), 70u);  // one month each
    struct Case {
        size_t line;
        std::uint32_t colour;
        ChartPattern pattern;
    };
    const Case cases[] = {
        {0, kChartColors[0], ChartPattern::Solid},      {8, kChartColors[8], ChartPattern::Solid},
        {9, kChartColors[9], ChartPattern::Horizontal}, {10, kChartColors[0], ChartPattern::Horizontal},
        {18, kChartColors[8], ChartPattern::Horizontal}, {19, kChartColors[9], ChartPattern::Vertical},
        {59, kChartColors[9], ChartPattern::FDiagonal}, {68, kChartColors[8], ChartPattern::FDiagonal},
        {69, kChartColors[9], ChartPattern::Solid},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(bars[k.line].brushColor, k.colour) << k.line;
        EXPECT_EQ(bars[k.line].penColor, k.colour) << k.line;
        EXPECT_EQ(bars[k.line].pattern, k.pattern) << k.line;
        EXPECT_EQ(TreasuryChart::patternOf(k.line), k.pattern) << k.line;
    }
}

TEST(TreasuryChartDrawing, FrameTitleAndOrder) {
    Lines l;
    l.add("a", {{0, 100}});
    TreasuryChart c;
    c.currencyUnit = "EUR";
    c.applyPeriod();
    c.Echelle(l.rows);
    // Set by hand after Echelle, as the line has no item to take a unit from.
    c.unitText = "t";
    auto out = c.Dessiner(kTwice);
    ASSERT_FALSE(out.empty());
    // The background has to be the first command, since whatever came before it would be painted
    // over.
    auto* background = std::get_if<ChartRect>(&out[0]);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->brushColor, kChartBackground);
    EXPECT_EQ(background->penWidth, 0);
    auto lines = only<ChartLine>(out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].width, 2);  // bottom
    EXPECT_EQ(lines[1].width, 1);  // top
    EXPECT_EQ(lines[2].width, 2);  // left, it has lines
    EXPECT_EQ(lines[3].width, 1);  // right, never any
    // The title is recognised as the text of size 10. If there is none, an empty ChartText comes
    // back and the comparisons below fail.
    auto titleOf = [&](const TreasuryChart& chart) {
        for (const ChartText& t : only<ChartText>(chart.Dessiner(kTwice)))
            if (t.pointSize == 10) return t;
        return ChartText{};
    };
    ChartText title = titleOf(c);
    EXPECT_EQ(title.text, "EUR");
    EXPECT_EQ(title.x, 80);
    // Logical height 240, ten above the top of the plot.
    EXPECT_EQ(title.y, 552 - 2 * 240);
    c.ValQuant = kQuantities;
    EXPECT_EQ(titleOf(c).text, "t");

    // Without a marked line: the frame, thin left axis, labels, and nothing else.
    TreasuryChart none;
    none.applyPeriod();
    none.Echelle({});
    auto bare = none.Dessiner(kTwice);
    EXPECT_EQ(only<ChartLine>(bare)[2].width, 1);
    // These are the ten year labels: without a line there is no title, limit text or legend.
    EXPECT_EQ(only<ChartText>(bare).size(), 10u);
    EXPECT_TRUE(only<ChartRect>(bare).size() == 1u);
}

TEST(TreasuryChartTable, TwelveMonthsFromTheMonthBoxWithTotal) {
    CL_SystemeUnite kg("kg", "t", "", 1000, 1);
    CL_Item wheat;
    wheat.Systeme = &kg;
    CL_QuanVal wheatLine;
    wheatLine.Item = &wheat;

    Lines l;
    // Months 27 to 38 are the twelve columns; the 99 in month 39 here and the 77 in month 26 below
    // lie just outside and must not appear.
    l.add("Blé", {{27, 10}, {30, 2.5f}, {38, 4}, {39, 99}}).QuanVal = &wheatLine;
    l.add("Solde", {{27, 5}, {26, 77}}, 'G', CL_TresoMens::GrandTotal);
    TreasuryChart c = oneYear(0, 3);  // the box: April; the table asks for the third year
    c.Echelle(l.rows);
    TreasuryChartTexts texts;
    OutputTable t;
    // The year comes from the argument and the starting month from the box: (2022 - 2020) * 12 + 3
    // = 27. The year position 0 of the chart is not used.
    c.Tableau(2022, t, texts);
    EXPECT_EQ(c.yearShown, 2022);
    EXPECT_EQ(t.colCount(), 13);
    EXPECT_EQ(t.cell(1, 0), "Avr  22");
    EXPECT_EQ(t.cell(12, 0), "Mars  23");
    EXPECT_EQ(t.cell(0, 1), "Blé");
    EXPECT_EQ(t.cell(1, 1), "10");
    EXPECT_EQ(t.cell(4, 1), "3");  // 0 decimals, half away from zero
    EXPECT_EQ(t.cell(12, 1), "4");
    EXPECT_EQ(t.cell(0, 2), "Solde");
    EXPECT_EQ(t.cell(1, 2), "5");
    EXPECT_EQ(t.cell(0, 3), "Total");
    // The total adds up the marked lines as they are, grand totals included: 10 + 5.
    EXPECT_EQ(t.cell(1, 3), "15");
    EXPECT_EQ(t.cell(12, 3), "4");

    c.ValQuant = kQuantities;
    OutputTable q;
    c.Tableau(2022, q, texts);
    // Quantities add a unit column after the titles, which moves each month one column to the
    // right.
    EXPECT_EQ(q.colCount(), 14);
    EXPECT_EQ(q.cell(1, 1), "t");
    // The unit of an item line; a line without an item shows two blanks instead, and the total row
    // an empty text.
    EXPECT_EQ(q.cell(1, 2), "  ");
    EXPECT_EQ(q.cell(2, 1), "10");
    EXPECT_EQ(q.cell(0, 3), "Total");
    EXPECT_EQ(q.cell(1, 3), "");
}

TEST(TreasuryChartTable, YearButtonsStayWithinTheTenYears) {
    Lines l;
    l.add("a", {{108, 1}, {119, 12}});
    TreasuryChart c = oneYear(0, 11);  // December
    c.An0 = 2020;
    c.Echelle(l.rows);
    TreasuryChartTexts texts;
    OutputTable t;
    c.Tableau(2028, t, texts);
    // The first column is December 2028, month 8 * 12 + 11 = 107, so January 2029 comes second.
    EXPECT_EQ(t.cell(2, 1), "1");  // January 2029 is month 108
    c.AnneeSuivante(t, texts);
    EXPECT_EQ(c.yearShown, 2029);
    // From December of the last year only the first column is inside the 120 months.
    EXPECT_EQ(t.cell(1, 1), "12");
    // Months past the end are left empty rather than shown as 0, though their headings are still
    // written.
    for (int col = 2; col <= 12; ++col) EXPECT_EQ(t.cell(col, 1), "") << col;
    EXPECT_EQ(t.cell(12, 0), "Nov  30");
    c.AnneeSuivante(t, texts);
    // A further step would start beyond the ten years, so the year stays at An0 + 9.
    EXPECT_EQ(c.yearShown, 2029);
    // Nine presses reach 2020; the other three must leave it there.
    for (int i = 0; i < 12; ++i) c.AnneePrecedente(t, texts);
    EXPECT_EQ(c.yearShown, 2020);
}

// Every caption and message found in each language, the French ones as the
// program says them without a table.
TEST(TreasuryChartTexts, EveryLanguageHasEveryText) {
    // Sets count the distinct texts over the five languages, so a language that was given another
    // one's window title would make the count fall short. Totals and months have lower bounds
    // because languages may share such words.
    std::set<std::string> windows, totals, months;
    for (char letter : {'F', 'E', 'S', 'N', 'P'}) {
        TempFolder cwd;
        CL_Trad trad(TARVEL_TABLES_DIR, cwd.path() / "TarvelTxtErreur.txt");
        TreasuryChartTexts texts;
        ASSERT_TRUE(trad.LireFichier("Texte", letter));
        // Each group of texts is taken right after its own table has been read.
        texts.TexteChaine(trad);
        ASSERT_TRUE(trad.LireFichier("Caption", letter));
        texts.TexteCaption(trad);
        const TreasuryChartTexts defaults;
        // Pointers to members let one loop check the same field in the loaded texts and in the
        // defaults. A new text is only checked once it is added to this list.
        const std::string TreasuryChartTexts::*fields[] = {
            &TreasuryChartTexts::display, &TreasuryChartTexts::firstMonth, &TreasuryChartTexts::numberOfYears,
            &TreasuryChartTexts::window,  &TreasuryChartTexts::oneYear,    &TreasuryChartTexts::allYears,
            &TreasuryChartTexts::year,    &TreasuryChartTexts::total};
        for (auto field : fields) {
            EXPECT_NE(texts.*field, tarvel::shell::kUnknownLookup) << letter;
            EXPECT_NE(texts.*field, "") << letter;
            if (letter == 'F') {
                // The built-in defaults must match the French tables, so that the program reads
                // the same with or without them.
                EXPECT_EQ(texts.*field, defaults.*field);
            }
        }
        for (const std::string& m : texts.monthNames) EXPECT_NE(m, tarvel::shell::kUnknownLookup) << letter;
        if (letter == 'F') {
            EXPECT_EQ(texts.monthNames, defaults.monthNames);
        }
        windows.insert(texts.window);
        totals.insert(texts.total);
        months.insert(texts.monthNames[0] + texts.monthNames[11]);
    }
    EXPECT_EQ(windows.size(), 5u);
    EXPECT_GE(totals.size(), 2u);
    EXPECT_GE(months.size(), 4u);
}
