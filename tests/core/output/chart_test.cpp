/*
 * Pins down the chart arithmetic and the drawing commands made from it, without a screen. Pas and
 * axisScaleOf turn series into a step, bounds and their texts; the scroll functions shift those
 * bounds by a step; Graduations turns a scale into labelled heights; Dessine and the line
 * functions emit a list of commands in device units through ChartGeometry. Heights in the plot run
 * from 30 to 230 logical units, which explains the expected positions of bars and marks.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "output/chart.h"

using namespace tarvel::output;

namespace {
// Ten values, one per year; a shorter list leaves the rest at zero.
ChartSeries series(std::string label, std::array<float, 10> v) { return {std::move(label), "EUR", v}; }
}  // namespace

TEST(ChartScale, StepKeepsTheLeadingDigitOfATwentieth) {
    struct Case { float range, step; };
    // A twentieth of the range is cut to its leading digit: 1140 / 20 = 57 gives 50, 198 / 20 =
    // 9.9 gives 9. A zero range has no leading digit and takes 10.
    for (Case c : {Case{1000, 50}, Case{1140, 50}, Case{2000, 100}, Case{198, 9}, Case{240, 10}, Case{0, 10},
                   Case{860, 40}})
        EXPECT_EQ(Pas(0, c.range), c.step) << c.range;
}

TEST(ChartScale, ScalesOfTheUsualCases) {
    AxisScale s = axisScaleOf({series("a", {120, 450, 980, 300, 300, 300, 300, 300, 300, 300})});
    // 980 - 120 = 860, a twentieth is 43, so the step is 40; 980 then goes up to the next multiple
    // of 40, which is 1000, and 120 is one already.
    EXPECT_EQ(s.step, 40);
    EXPECT_EQ(s.max, 1000);
    EXPECT_EQ(s.min, 120);
    EXPECT_EQ(s.maxText, "1 000");
    EXPECT_EQ(s.minText, "120");

    AxisScale zero = axisScaleOf({series("z", {})});
    EXPECT_EQ(zero.step, 10);
    EXPECT_EQ(zero.min, 0);
    EXPECT_EQ(zero.max, 10);

    std::array<float, 10> fifty;
    fifty.fill(50);
    AxisScale equal = axisScaleOf({series("e", fifty)});
    // Equal values give no range, so the step falls back to 10 and the bounds open by one step on
    // both sides; all zeros open upwards only, as checked above.
    EXPECT_EQ(equal.step, 10);
    EXPECT_EQ(equal.min, 40);
    EXPECT_EQ(equal.max, 60);

    AxisScale none = axisScaleOf({});
    EXPECT_EQ(none.minText, " ");
    EXPECT_EQ(none.maxText, " ");
}

TEST(ChartScale, NegativeMinimumGoesBelowTheLowestValue) {
    AxisScale s = axisScaleOf({series("n", {-130, 200, 0, 0, 0, 0, 0, 0, 0, 0})});
    EXPECT_EQ(s.step, 10);
    EXPECT_LE(s.min, -130);
    EXPECT_EQ(s.min, -130);
    AxisScale t = axisScaleOf({series("n", {-135, 200, 0, 0, 0, 0, 0, 0, 0, 0})});
    // Range 335 gives step 10, and -135 must go down to -140: cutting towards zero would give
    // -130, above the lowest value.
    EXPECT_EQ(t.min, -140);
}

TEST(ChartScale, ScrollBarsKeepMaxAboveMin) {
    AxisScale s{0, 20, 10, "0", "20"};
    lowerMax(s);
    EXPECT_EQ(s.max, 10);
    // Another step down would bring the maximum to 0, equal to the minimum, so the call changes
    // nothing; raiseMin below is refused for the same reason.
    lowerMax(s);
    EXPECT_EQ(s.max, 10);
    raiseMin(s);
    EXPECT_EQ(s.min, 0);
    raiseMax(s);
    raiseMin(s);
    EXPECT_EQ(s.min, 10);
    EXPECT_EQ(s.minText, "10");
    lowerMin(s);
    EXPECT_EQ(s.min, 0);
}

TEST(ChartScale, GraduationPositions) {
    AxisScale s{120, 1000, 40, "120", "1 000"};
    std::vector<Graduation> g = Graduations(s);
    ASSERT_GE(g.size(), 3u);
    EXPECT_EQ(g[0].text, "120");
    // The axis base is at 30 and this label sits 8 above it; the marks that follow go up from 30
    // itself, 30 + 36 = 66 for 120 + 4 x 40 = 280.
    EXPECT_EQ(g[0].y, 38);
    EXPECT_EQ(g[1].text, "1 000");
    EXPECT_EQ(g[1].y, 230);
    // 22 steps: every 4th step, h = 200 x 40 / 880 = 9.09, 4h cut to 36
    EXPECT_EQ(g[2].text, "280");
    EXPECT_EQ(g[2].y, 66);
    EXPECT_EQ(g[3].y, 102);
    EXPECT_EQ(g.back().y, 210);
    EXPECT_EQ(g.back().text, "920");
    EXPECT_EQ(g.size(), 2u + 5u);

    // Steps that land on the top leave its label alone: drawn once.
    for (const AxisScale& exact : {AxisScale{0, 100, 10, "0", "100"}, AxisScale{0, 50000, 5000, "0", "50 000"}}) {
        const std::vector<Graduation> marks = Graduations(exact);
        const long tops = std::count_if(marks.begin(), marks.end(),
                                        [&](const Graduation& m) { return m.text == exact.maxText; });
        EXPECT_EQ(tops, 1) << exact.maxText;
        EXPECT_EQ(marks.back().text, exact.max == 100 ? "80" : "40 000");
    }
}

// No two labels of a scale come nearer than the room of their text (the 8-point
// values of the smallest chart): a last step just under the top was written over it
// ("348 000" under "352 000", "332 000" over "331 000").
TEST(ChartScale, NoTwoGraduationLabelsOverlap) {
    constexpr float kTextRoom = 12;  // logical units
    std::vector<AxisScale> scales = {{268000, 352000, 4000, "268 000", "352 000"},
                                     {251000, 332000, 3000, "251 000", "332 000"}};
    for (float low : {0.f, 120.f, 268000.f, 331000.f, -5000.f})
        for (float span : {90.f, 880.f, 4000.f, 21000.f, 84000.f, 99000.f, 250000.f}) {
            ChartSeries c;
            c.values.fill(low);
            c.values[1] = low + span;
            scales.push_back(axisScaleOf({c}));
        }
    for (const AxisScale& s : scales) {
        std::vector<Graduation> marks = Graduations(s);
        // Graduations returns the minimum and maximum first, then the marks between, so neighbours
        // can be compared only after sorting by height.
        std::sort(marks.begin(), marks.end(), [](const Graduation& a, const Graduation& b) { return a.y < b.y; });
        for (size_t i = 1; i < marks.size(); ++i)
            EXPECT_GE(marks[i].y - marks[i - 1].y, kTextRoom)
                << marks[i - 1].text << " and " << marks[i].text << " of " << s.minText << " to " << s.maxText;
    }
}

TEST(ChartDrawing, GeometryFrameColoursAndLegend) {
    ChartGeometry g(800, 552);
    EXPECT_EQ(g.px(400), 800);
    EXPECT_EQ(g.py(0), 552);
    EXPECT_EQ(g.py(276), 0);

    ChartInput in;
    in.firstYear = 2020;
    for (int i = 0; i < 11; ++i) in.left.series.push_back(series("s" + std::to_string(i), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    in.left.scale = axisScaleOf(in.left.series);
    std::vector<ChartCommand> cmds = Dessine(in, g);
    int ellipses = 0, black = 0, etc = 0, years = 0;
    for (const ChartCommand& c : cmds) {
        if (auto* e = std::get_if<ChartEllipse>(&c)) {
            ++ellipses;
            if (e->color == 0) ++black;
        }
        if (auto* t = std::get_if<ChartText>(&c)) {
            if (t->text == "etc...") ++etc;
            if (t->text == "2020" || t->text == "2029") ++years;
        }
    }
    EXPECT_EQ(ellipses, 110);
    EXPECT_EQ(black, 10);  // the eleventh curve is black
    EXPECT_EQ(etc, 1);
    EXPECT_EQ(years, 2);
    // The right side line is thin without series on that axis.
    auto* right = std::get_if<ChartLine>(&cmds[4]);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->x1, g.px(340));
    EXPECT_EQ(right->width, 1);
}

TEST(ChartDrawing, HistogramsAndBoundsUseTheirAxis) {
    ChartGeometry g(400, 276);
    ChartInput in;
    in.left.kind = ChartKind::Histograms;
    in.left.series.push_back(series("h", {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}));
    in.left.scale = AxisScale{0, 200, 10, "0", "200"};
    in.right.series.push_back(series("r", {}));
    in.right.scale = AxisScale{0, 20, 1, "0", "20"};
    in.supRight = {true, "10"};
    in.infLeft = {false, "50"};
    std::vector<ChartCommand> cmds = Dessine(in, g);
    int bars = 0;
    const ChartRect* first = nullptr;
    for (const ChartCommand& c : cmds)
        if (auto* r = std::get_if<ChartRect>(&c); r && r->penWidth == 2) {
            if (!first) first = r;
            ++bars;
        }
    EXPECT_EQ(bars, 10);
    ASSERT_NE(first, nullptr);
    // One series: the bar is the whole group, about 24.5 units.
    EXPECT_NEAR(first->right - first->left, 24.5, 1.0);
    // 100 is half of 0 to 200, so the bar reaches half of the 200-unit plot above its base at 30:
    // 130.
    EXPECT_EQ(first->top, g.py(130));
    // The last command is the right bound at half the right scale; the unticked left bound is not drawn.
    auto* last = std::get_if<ChartLine>(&cmds.back());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->y1, g.py(130));
    EXPECT_EQ(last->x1, g.px(40));
}

TEST(ChartDrawing, OperationsForOtherCharts) {
    ChartGeometry g(800, 552);
    std::vector<ChartCommand> out;
    LigneH(out, g, 30, 40, 340, 2);
    LigneV(out, g, 340, 30, 230, 1, 0xFF0000);
    GraduationsAxe(out, g, AxisScale{0, 100, 10, "0", "100"}, 'D');
    // Pointers into `out` are taken only once the three calls are done, since a later append could
    // move the vector's storage and leave them dangling.
    auto* h = std::get_if<ChartLine>(&out[0]);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->x1, 80);
    EXPECT_EQ(h->x2, 680);
    // Two device units per logical unit and a downward device axis: height 30 lands 60 above the
    // bottom edge at 552.
    EXPECT_EQ(h->y1, 552 - 60);
    auto* v = std::get_if<ChartLine>(&out[1]);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->color, 0xFF0000u);
    EXPECT_EQ(v->y2, 552 - 460);
    // Right axis: ticks go outwards, values left-aligned beyond them.
    auto* tick = std::get_if<ChartLine>(&out[2]);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->x2, g.px(343));
    auto* text = std::get_if<ChartText>(&out[3]);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->align, ChartAlign::Left);
    EXPECT_EQ(text->x, g.px(342));
}
