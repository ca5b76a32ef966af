#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "activity/labour_legend.h"
#include "output/chart.h"

namespace tarvel::activity {

class LabourCalculation;

// The page of the labour graph: 400 x 276 logical units, y growing upwards,
// mapped on a surface of width x height device units with integer arithmetic.
// The bottom `panelHeight` units of the mapped height are left under the chart
// (the window's button panel; the same margin on paper).
class LabourGraphGeometry {
public:
    static constexpr int kLogicalWidth = 400, kLogicalHeight = 276;
    static constexpr int X0 = 20, X1 = 380, Y0 = 20, Y1 = 220;
    static constexpr int kTitleBottom = 245;

    LabourGraphGeometry(int width, int height, int panelHeight = 25)
        : width_(width), height_(height), d_(height - panelHeight) {}

    int px(int x) const { return static_cast<int>(static_cast<long long>(x) * width_ / kLogicalWidth); }
    int py(int y) const { return d_ - static_cast<int>(static_cast<long long>(y) * d_ / kLogicalHeight); }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_, d_;
};

// The title texts, made by the caller: the platform's date and time, the farm's
// name with its classification values, and the year computed.
struct LabourGraphTexts {
    std::string dateTime;
    std::string farm;
    std::string year;
};

// The worker scale of a peak: the logical units per worker (200 divided by the
// peak, in integers), the graduation and the values whose lines fall inside the
// frame, in drawing order. A peak of 0 or less has no scale (step 0, no value).
struct WorkerScale {
    int step = 0;
    int graduation = 0;
    std::vector<int> values;
    // Logical y of a number of workers on this scale.
    int y(int workers) const { return static_cast<int>(static_cast<float>(workers) * static_cast<float>(step) + 20); }
};
WorkerScale workerScale(int maxTravailleurs);

// The slot of every sub-period on the horizontal axis (XDeb, XFin), in
// proportion to its length, touching one another from 20 to 380. Nothing when
// there is no sub-period or the last one ends at day 0.
void PositionsX(LabourCalculation& calc);

// The date of a day offset as the axis writes it: day, then month, "%3d %3d".
std::string dateText(const LabourCalculation& calc, int offset);

// Platform colour 0x00BBGGRR as the drawing commands take it (0xRRGGBB).
constexpr std::uint32_t rgbOfPlatformColour(std::uint32_t bgr) {
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
output::ChartPattern chartPattern(int motif);

// The whole graph, in device units, in drawing order: background, title band and
// texts, frame, date axis, bars, worker scale and workers line, legend. Writes
// the slots of the sub-periods and gives a colour to an activity still without
// one. Without a sub-period there is no date axis, and with a peak of 0 no bars,
// no scale and no workers line: nothing is divided by zero.
std::vector<output::ChartCommand> Dessiner(LabourCalculation& calc, int nbTravailleurs, LegendPalette& palette,
                                           const LabourGraphTexts& texts, const LabourGraphGeometry& g);

}  // namespace tarvel::activity
