/*
 * Checks the labour chart as a list of drawing commands, with no window needed: the fixture fills
 * a LabourCalculation by hand, Dessiner turns it into lines, rectangles and texts, and the tests
 * pick commands out by type, width and position. Expected positions come from a logical page 400
 * wide and 276 high, with the base line at 20 and y flipped, hence the many 276 - n. Drawing also
 * writes XDeb and XFin back into the sub-periods, which some tests read afterwards. Other tests
 * cover how activities get colours and patterns from a LegendPalette, and how a chosen display
 * order outlives the lines it was set on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activity/labour_calculation.h"
#include "activity/labour_graph.h"
#include "activity/labour_legend.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"

using namespace tarvel::activity;
using tarvel::output::ChartAlign;
using tarvel::output::ChartCommand;
using tarvel::output::ChartLine;
using tarvel::output::ChartPattern;
using tarvel::output::ChartRect;
using tarvel::output::ChartText;

namespace {

// A surface whose device units are the logical ones: x unchanged, y = 276 - y.
const LabourGraphGeometry kUnit(400, 276 + 25, 25);

// Keeps the commands of one type in the order they were emitted; tests that index the result, such
// as bars[0] or texts[1], depend on that order.
template <class T>
std::vector<T> all(const std::vector<ChartCommand>& cmds) {
    std::vector<T> r;
    for (const auto& c : cmds)
        if (auto* t = std::get_if<T>(&c)) r.push_back(*t);
    return r;
}

// Device y of the horizontal lines of a width across the whole frame.
std::vector<int> scaleLines(const std::vector<ChartCommand>& cmds, int width) {
    std::vector<int> ys;
    // The exact span 20 to 380 holds only for a surface one unit per logical unit, such as kUnit.
    // Width tells the two kinds apart: 1 for the graduations, 5 for the line of the typed workers.
    for (const ChartLine& l : all<ChartLine>(cmds))
        if (l.width == width && l.y1 == l.y2 && l.x1 == 20 && l.x2 == 380) ys.push_back(l.y1);
    return ys;
}

// A computation filled by hand: sub-periods between the bounds given, available
// hours per sub-period, and farm lines of the activities given.
class LabourGraph : public ::testing::Test {
protected:
    CL_Calendrier calendar;
    LabourCalculation calc;
    LegendPalette palette;
    std::vector<std::unique_ptr<CL_Atelier>> activities;

    // n bounds give n - 1 sub-periods sharing their edges: {0, 31, 59} gives 0-31 and 31-59.
    // Testing k + 1 against the size also keeps an empty list from wrapping the unsigned count.
    // HDispo grows in step, one entry per sub-period.
    void bounds(const std::vector<int>& b, float hours = 100) {
        for (std::size_t k = 0; k + 1 < b.size(); ++k) {
            calc.LesSousPeriodes.push_back(std::make_unique<CL_SousPeriode>(b[k], b[k + 1], calendar));
            calc.HDispo.push_back(hours);
        }
    }
    // The fixture owns the activity and the lines only point to it, so it survives
    // calc.LesBesAtelier.clear() and can be given to new lines.
    CL_Atelier* activity(const std::string& name) {
        activities.push_back(std::make_unique<CL_Atelier>());
        activities.back()->Nom = name;
        return activities.back().get();
    }
    // Call bounds() first: the line is sized by the number of sub-periods at this moment, and
    // needs beyond that size are dropped. The returned reference stays good when more lines are
    // added, because each line is its own heap object.
    CL_BesTravAtelier& line(CL_Atelier* a, std::vector<float> needs = {}) {
        calc.LesBesAtelier.push_back(
            std::make_unique<CL_BesTravAtelier>(a, static_cast<int>(calc.LesSousPeriodes.size())));
        auto& l = *calc.LesBesAtelier.back();
        for (std::size_t s = 0; s < needs.size() && s < l.Besoin.size(); ++s) l.Besoin[s] = needs[s];
        return l;
    }
    // MaxTravailleurs is not worked out from the needs here; a test sets it before drawing, since
    // it fixes the vertical scale.
    std::vector<ChartCommand> draw(int workers = 0, const LabourGraphGeometry& g = kUnit) {
        return Dessiner(calc, workers, palette, {"01/02/2024 10:00", "Ferme", "2024"}, g);
    }
};

// The step is 200 / peak in whole units, and value v stands at 20 + step x v: a peak of 12 gives
// 16, so 10 stands at 180 while 15 would stand at 260 and is left out. The value 1 is listed even
// when it is not a multiple of the graduation.
TEST(WorkerScaleOfAPeak, StepGraduationAndTheValuesInsideTheFrame) {
    struct Case {
        int peak, step, graduation;
        std::vector<int> values;
    };
    const Case cases[] = {
        {3, 66, 1, {1, 2, 3}},        // 4 would stand at 284
        {8, 25, 2, {1, 2, 4, 6, 8}},  // 10 falls above the frame
        {1, 200, 1, {1}},
        {12, 16, 5, {1, 5, 10}},
        {30, 6, 10, {1, 10, 20, 30}},
        {0, 0, 0, {}},
        {-2, 0, 0, {}},
    };
    // A peak of zero or below must give a zero step and no values, so nothing is divided by it.
    for (const Case& c : cases) {
        WorkerScale s = workerScale(c.peak);
        EXPECT_EQ(s.step, c.step) << c.peak;
        EXPECT_EQ(s.graduation, c.graduation) << c.peak;
        EXPECT_EQ(s.values, c.values) << c.peak;
    }
    EXPECT_EQ(workerScale(3).y(4), 284);
}

// The 25 units of the panel come off the height first, so logical 0 lands on 575 and 276 on 0.
// Multiplying before dividing matters: 245 x 575 / 276 is 510 in integers, which puts 245 at
// device y 65.
TEST(LabourGraphPage, MapsTheLogicalPageWithIntegersAboveThePanel) {
    LabourGraphGeometry g(800, 600, 25);
    EXPECT_EQ(g.px(380), 760);
    EXPECT_EQ(g.px(1), 2);
    EXPECT_EQ(g.py(0), 575);
    EXPECT_EQ(g.py(276), 0);
    EXPECT_EQ(g.py(245), 575 - 245 * 575 / 276);
}

// With a step of 66 the graduations stand at 86, 152 and 218, so the third is 2 below the full
// height of 220. The typed 2 workers share the height of graduation 2 and add a fourth label after
// the scale's own.
TEST_F(LabourGraph, PeakOfThreeDrawsLinesAtOneTwoThreeAndTheTypedWorkers) {
    bounds({0, 100});
    calc.MaxTravailleurs = 3;
    auto cmds = draw(2);
    EXPECT_EQ(scaleLines(cmds, 1), (std::vector<int>{276 - 86, 276 - 152, 276 - 218}));
    EXPECT_EQ(scaleLines(cmds, 5), std::vector<int>{276 - 152});
    std::vector<std::string> right;
    for (const ChartText& t : all<ChartText>(cmds)) {
        if (t.align != ChartAlign::Right) continue;
        EXPECT_EQ(t.x, 10);
        right.push_back(t.text);
    }
    EXPECT_EQ(right, (std::vector<std::string>{"1", "2", "3", "2"}));

    EXPECT_TRUE(scaleLines(draw(4), 5).empty());  // above the top of the scale
    // A peak of 8 gives a step of 25, hence 45, 70, 120, 170 and 220 for the values 1, 2, 4, 6 and
    // 8.
    calc.MaxTravailleurs = 8;
    EXPECT_EQ(scaleLines(draw(0), 1), (std::vector<int>{276 - 45, 276 - 70, 276 - 120, 276 - 170, 276 - 220}));
    EXPECT_EQ(scaleLines(draw(0), 5), std::vector<int>{276 - 20});  // no worker typed: on the base line
}

// 365 days share 360 units, so a month of 31 days is about 30.6 wide and February about 27.6;
// rounding leaves slots of 27 to 31. Neighbours must share an edge exactly, or the bars would show
// gaps or overlaps.
TEST_F(LabourGraph, TwelveMonthsGiveTouchingSlotsAndDatesAtAlternatingHeights) {
    bounds({0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365});
    calc.MaxTravailleurs = 1;
    auto cmds = draw();
    ASSERT_EQ(calc.LesSousPeriodes.size(), 12u);
    EXPECT_EQ(calc.LesSousPeriodes.front()->XDeb, 20);
    EXPECT_EQ(calc.LesSousPeriodes.back()->XFin, 380);
    for (std::size_t k = 0; k < 12; ++k) {
        const CL_SousPeriode& s = *calc.LesSousPeriodes[k];
        if (k > 0) {
            EXPECT_EQ(s.XDeb, calc.LesSousPeriodes[k - 1]->XFin);
        }
        EXPECT_GE(s.XFin - s.XDeb, 27) << k;
        EXPECT_LE(s.XFin - s.XDeb, 31) << k;
    }
    // Left-aligned texts at or below the base line are the dates. There are 13 for 12 slots,
    // because the closing bound is dated too.
    std::vector<ChartText> dates;
    for (const ChartText& t : all<ChartText>(cmds))
        if (t.y >= 276 - 20 && t.align == ChartAlign::Left) dates.push_back(t);
    ASSERT_EQ(dates.size(), 13u);
    EXPECT_EQ(dates[0].text, "  1   1");
    EXPECT_EQ(dates[0].x, 20);
    EXPECT_EQ(dates[0].y, 276 - 19);
    EXPECT_EQ(dates[1].text, "  1   2");
    EXPECT_EQ(dates[1].x, calc.LesSousPeriodes[0]->XFin);
    EXPECT_EQ(dates[1].y, 276 - 15);
    EXPECT_EQ(dates[2].text, "  1   3");
    EXPECT_EQ(dates[2].y, 276 - 19);
    EXPECT_EQ(dates[3].y, 276 - 15);
    EXPECT_EQ(dates[11].text, "  1  12");
    EXPECT_EQ(dates[12].text, "  1   1");  // the next year
    // One tick per bound, pen 2, from the axis down to 17.
    int ticks = 0;
    for (const ChartLine& l : all<ChartLine>(cmds))
        if (l.x1 == l.x2 && l.y1 == 276 - 20 && l.y2 == 276 - 17 && l.width == 2) ++ticks;
    EXPECT_EQ(ticks, 13);
}

TEST_F(LabourGraph, BarsStackEachLineToTheWorkersNeeded) {
    bounds({0, 100, 200});
    calc.MaxTravailleurs = 3;
    CL_Atelier* ble = activity("Ble");
    CL_Atelier* mais = activity("Mais");
    ble->Couleur = 0x0000FF;  // red
    ble->Motif = static_cast<int>(LabourPattern::Cross);
    mais->Couleur = 0xFF0000;  // blue
    mais->Motif = 0;
    line(ble, {100, 0});
    line(mais, {50, 30});
    auto rects = all<ChartRect>(draw());
    // Only rectangles inside the plotting area count as bars, which leaves out the title band and
    // the legend swatches.
    std::vector<ChartRect> bars;
    for (const ChartRect& r : rects)
        if (r.bottom <= 276 - 20 && r.top >= 276 - 220 && r.left >= 20 && r.right <= 380) bars.push_back(r);
    ASSERT_EQ(bars.size(), 3u);  // the zero need draws nothing
    // 200 x 100 / 300 = 66.7 on a base of 20; then 33.3 on top: 20 + 200 x 1.5 / 3.
    EXPECT_EQ(bars[0].bottom, 276 - 20);
    EXPECT_EQ(bars[0].top, 276 - 86);
    // Couleur keeps red in its low byte while brushColor keeps it in the high one, so 0x0000FF
    // comes out as 0xFF0000.
    EXPECT_EQ(bars[0].brushColor, 0xFF0000u);  // red, as drawn
    EXPECT_EQ(bars[0].pattern, ChartPattern::Cross);
    EXPECT_EQ(bars[0].penWidth, 1);
    EXPECT_EQ(bars[1].bottom, 276 - 86);
    EXPECT_EQ(bars[1].top, 276 - 120);
    EXPECT_EQ(bars[1].brushColor, 0x0000FFu);
    // The first line needs nothing in the second sub-period, so the other line's bar starts
    // straight from the base line there.
    EXPECT_EQ(bars[2].left, calc.LesSousPeriodes[1]->XDeb);
    EXPECT_EQ(bars[2].right, 380);
    EXPECT_EQ(bars[2].bottom, 276 - 20);
}

// Columns are 120 logical units apart and three fit in a row, so the fourth entry goes back to the
// first column. Widths scale with the surface (20 becomes 40), but the row height stays at 12
// device units.
TEST_F(LabourGraph, FourLinesGiveALegendOfTwoRows) {
    bounds({0, 365});
    calc.MaxTravailleurs = 1;
    for (const char* n : {"A", "B", "C", "D"}) line(activity(n));
    assignLegendColours(calc.LesBesAtelier, palette);
    LabourGraphGeometry g(800, 552 + 25, 25);  // device = 2 x logical
    auto cmds = draw(0, g);
    // No needs were given, so there are no bars, and a height of 12 is enough to recognise a
    // swatch.
    std::vector<ChartRect> swatches;
    for (const ChartRect& r : all<ChartRect>(cmds))
        if (r.bottom - r.top == 12) swatches.push_back(r);
    ASSERT_EQ(swatches.size(), 4u);
    const int top = g.py(245);
    const int xs[] = {40, 280, 520, 40};
    const int tops[] = {top, top, top, top + 12};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(swatches[i].left, xs[i]) << i;
        EXPECT_EQ(swatches[i].right, xs[i] + 40) << i;
        EXPECT_EQ(swatches[i].top, tops[i]) << i;
    }
    EXPECT_EQ(swatches[3].brushColor, rgbOfPlatformColour(0x800080));  // purple
    bool named = false;
    for (const ChartText& t : all<ChartText>(cmds))
        if (t.text == "D") named = t.x == 80 && t.y == top + 12 && t.pointSize == 7;
    EXPECT_TRUE(named);
}

TEST_F(LabourGraph, NoSubPeriodOrNoPeakDrawsNoScaleAndNoBars) {
    line(activity("Ble"));
    auto bare = draw(3);  // no sub-period at all
    EXPECT_TRUE(scaleLines(bare, 1).empty());
    EXPECT_TRUE(scaleLines(bare, 5).empty());
    EXPECT_EQ(all<ChartLine>(bare).size(), 3u);  // the frame
    // The title band and texts are still there.
    auto texts = all<ChartText>(bare);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[1].text, "Ferme");
    EXPECT_TRUE(texts[1].bold);
    EXPECT_EQ(texts[2].text, "2024");

    // The line has to be rebuilt after bounds(): the old one was sized for no sub-period and could
    // not hold the needs.
    calc.LesBesAtelier.clear();
    bounds({0, 50, 100}, 0);
    line(activities.front().get(), {10, 10});
    calc.MaxTravailleurs = 0;  // no available hours
    auto flat = draw(3);
    EXPECT_TRUE(scaleLines(flat, 1).empty());
    EXPECT_TRUE(scaleLines(flat, 5).empty());
    for (const ChartRect& r : all<ChartRect>(flat)) EXPECT_NE(r.bottom, 276 - 20) << "no bar";
    EXPECT_EQ(calc.LesSousPeriodes.back()->XFin, 380);  // the dates still have their slots
}

// There are ten default colours, so the eleventh activity gets the first one again. The extra line
// shares acts[0], which keeps the colour it already has.
TEST(LabourLegend, DefaultColoursGoRoundAndPatternsFollowAColourGivenByTheUser) {
    std::vector<std::unique_ptr<CL_Atelier>> acts;
    LabourLines lines;
    for (int i = 0; i < 11; ++i) {
        acts.push_back(std::make_unique<CL_Atelier>());
        lines.push_back(std::make_unique<CL_BesTravAtelier>(acts.back().get(), 0));
    }
    lines.push_back(std::make_unique<CL_BesTravAtelier>(acts[0].get(), 0));  // a second line of the first
    LegendPalette palette;
    assignLegendColours(lines, palette);
    EXPECT_EQ(acts[0]->Couleur, 0x0000FF);
    EXPECT_EQ(acts[1]->Couleur, 0xFF0000);
    EXPECT_EQ(acts[2]->Couleur, 0x008000);
    EXPECT_EQ(acts[9]->Couleur, 0x808000);
    EXPECT_EQ(acts[10]->Couleur, 0x0000FF);
    for (auto& a : acts) EXPECT_EQ(a->Motif, static_cast<int>(LabourPattern::Solid));

    // Colours chosen by the user, patterns not yet: the patterns go round instead.
    std::vector<std::unique_ptr<CL_Atelier>> chosen;
    LabourLines chosenLines;
    for (int i = 0; i < 8; ++i) {
        chosen.push_back(std::make_unique<CL_Atelier>());
        chosen.back()->Couleur = 0x123456;
        chosenLines.push_back(std::make_unique<CL_BesTravAtelier>(chosen.back().get(), 0));
    }
    // The palette has just served eleven activities, yet the patterns start at Solid. Seven
    // patterns go round, so the eighth activity is Solid again, and the user's colour is left
    // untouched.
    assignLegendColours(chosenLines, palette);
    EXPECT_EQ(chosen[0]->Motif, static_cast<int>(LabourPattern::Solid));
    EXPECT_EQ(chosen[3]->Motif, static_cast<int>(LabourPattern::Cross));
    EXPECT_EQ(chosen[6]->Motif, static_cast<int>(LabourPattern::FDiagonal));
    EXPECT_EQ(chosen[7]->Motif, static_cast<int>(LabourPattern::Solid));
    EXPECT_EQ(chosen[7]->Couleur, 0x123456);
}

TEST(LabourLegend, BarsGiveColoursFromACounterThatLastsTheRun) {
    LegendPalette palette;
    CL_Atelier a, b, c;
    EXPECT_EQ(barColour(a, palette), 0x0000FFu);
    EXPECT_EQ(barColour(a, palette), 0x0000FFu);  // kept
    EXPECT_EQ(barColour(b, palette), 0xFF0000u);
    // reset() does not rewind the counter behind barColour: c gets the third colour, not the
    // first.
    palette.reset();
    EXPECT_EQ(barColour(c, palette), 0x008000u);
}

TEST_F(LabourGraph, AnActivityMovedToTheTopIsDrawnFirstAfterSorting) {
    bounds({0, 100});
    calc.MaxTravailleurs = 2;
    CL_Atelier* a = activity("A");
    CL_Atelier* b = activity("B");
    CL_Atelier* c = activity("C");
    line(a, {10});
    line(b, {10});
    line(c, {10});
    std::vector<CL_BesTravAtelier*> order;
    for (auto& l : calc.LesBesAtelier) order.push_back(l.get());
    // Passed by reference and updated, so it follows the moved line from 2 to 1 to 0 and the same
    // call can be repeated.
    int selected = 2;
    EXPECT_TRUE(moveInDisplayOrder(calc.LesBesAtelier, order, selected, -1));
    EXPECT_TRUE(moveInDisplayOrder(calc.LesBesAtelier, order, selected, -1));
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(order[0]->Atelier, c);
    EXPECT_EQ(calc.LesBesAtelier[0]->Atelier, c);
    EXPECT_FALSE(moveInDisplayOrder(calc.LesBesAtelier, order, selected, -1));  // already at the top
    int none = -1;
    EXPECT_FALSE(moveInDisplayOrder(calc.LesBesAtelier, order, none, 1));
    // The rank is stored on the activity, not on the line, which is what lets TrierOrdre restore
    // the order once the lines are replaced.
    EXPECT_EQ(c->RangAffichage, 0);
    EXPECT_EQ(a->RangAffichage, 1);
    EXPECT_EQ(b->RangAffichage, 2);

    // A new computation lists the lines in farm order; the graph sorts them.
    calc.LesBesAtelier.clear();
    line(a, {10});
    line(b, {10});
    line(c, {10});
    TrierOrdre(calc.LesBesAtelier);
    EXPECT_EQ(calc.LesBesAtelier[0]->Atelier, c);
    EXPECT_EQ(calc.LesBesAtelier[1]->Atelier, a);
    EXPECT_EQ(calc.LesBesAtelier[2]->Atelier, b);
    assignLegendColours(calc.LesBesAtelier, palette);
    auto rects = all<ChartRect>(draw());
    std::vector<ChartRect> bars;
    // Each bar is 200 x 10 / (100 x 2) = 10 high, so it cannot be mistaken for a swatch of 12; a
    // need of 12 would be filtered out here.
    for (const ChartRect& r : rects)
        if (r.penWidth == 1 && r.bottom - r.top != 12) bars.push_back(r);
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_EQ(bars[0].bottom, 276 - 20);  // C at the bottom of the stack
    EXPECT_EQ(bars[0].brushColor, rgbOfPlatformColour(static_cast<std::uint32_t>(c->Couleur)));

    // The pointers in order went stale when the lines were cleared, so it is refilled before being
    // used again.
    order.clear();
    for (auto& l : calc.LesBesAtelier) order.push_back(l.get());
    int last = 2;
    EXPECT_FALSE(moveInDisplayOrder(calc.LesBesAtelier, order, last, 1));  // already the last
    EXPECT_EQ(order[2]->Atelier, b);
}

}  // namespace
