#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// The chart of ten-year series on a left and a right axis, computed as a list
// of drawing commands in device pixels: the window paints them, the printer
// gets the same list computed for its page.
namespace tarvel::output {

// ----- what the chart draws
struct ChartSeries {
    std::string label;
    std::string unit;
    std::array<float, 10> values{};
};

enum class ChartKind { Curves = 0, Histograms = 1 };

struct AxisScale {
    float min = 0, max = 0, step = 0;
    std::string minText = " ", maxText = " ";  // what the scale edits show
};

struct ChartAxis {
    std::vector<ChartSeries> series;
    ChartKind kind = ChartKind::Curves;
    AxisScale scale;
};

// A bound line typed by the user, drawn with its own axis's scale while ticked.
struct ChartBound {
    bool ticked = false;
    std::string text;  // the edit's text; empty draws nothing
};

struct ChartInput {
    ChartAxis left, right;
    int firstYear = 0;
    ChartBound supLeft, infLeft, supRight, infRight;
};

// ----- drawing commands, colours 0xRRGGBB
enum class ChartPattern { Solid, Horizontal, Vertical, Cross, DiagCross, BDiagonal, FDiagonal };
enum class ChartAlign { Left, Right, Center };

struct ChartLine {
    int x1, y1, x2, y2;
    std::uint32_t color;
    int width;
};
struct ChartRect {  // width 0: no outline
    int left, top, right, bottom;
    std::uint32_t penColor;
    int penWidth;
    std::uint32_t brushColor;
    ChartPattern pattern;
};
struct ChartEllipse {
    int left, top, right, bottom;
    std::uint32_t color;
};
struct ChartText {
    int x, y;  // anchor: top edge, then left, right or centre by align
    std::string text;
    double pointSize;
    ChartAlign align;
    bool bold = false;
};
using ChartCommand = std::variant<ChartLine, ChartRect, ChartEllipse, ChartText>;

constexpr std::uint32_t kChartBackground = 0xFFFFE1;  // light-yellow information colour
extern const std::array<std::uint32_t, 10> kChartColors;
extern const std::array<ChartPattern, 7> kChartPatterns;

// ----- scale
// The graduation step of a range read from the scale edits: the leading digit of a
// twentieth of the range (1000 -> 50, 198 -> 9, 0 -> 10).
float Pas(float min, float max);
// The number a scale edit holds ("1 000", "50.05"); 0 when it holds none.
float editValue(const std::string& text);
// The scale of an axis from its series; an axis without series keeps " " edits.
AxisScale axisScaleOf(const std::vector<ChartSeries>& series);
// The scroll bars: one step up or down, the max staying above the min.
void raiseMax(AxisScale& s);
void lowerMax(AxisScale& s);
void raiseMin(AxisScale& s);
void lowerMin(AxisScale& s);

// ----- geometry
class ChartGeometry {
public:
    static constexpr float kLogicalWidth = 400, kLogicalHeight = 276;
    static constexpr float X0 = 40, X1 = 340, Y0 = 30, Y1 = 230;

    // width, height: the drawing surface in pixels (the window, or the printed page).
    ChartGeometry(float width, float height) : width_(width), height_(height) {}

    float EchelleX(float x) const { return x * width_ / kLogicalWidth; }
    float EchelleY(float y) const {
        float h = static_cast<float>(static_cast<int>(height_));
        return h - h * y / kLogicalHeight;
    }
    int px(float x) const { return static_cast<int>(EchelleX(x)); }
    int py(float y) const { return static_cast<int>(EchelleY(y)); }

    float width() const { return width_; }
    float height() const { return height_; }

private:
    float width_, height_;
};

// The drawing operations other charts (the monthly treasury chart) build on, in logical units.
void LigneH(std::vector<ChartCommand>& out, const ChartGeometry& g, float y, float xFrom, float xTo, int width,
            std::uint32_t color = 0);
void LigneV(std::vector<ChartCommand>& out, const ChartGeometry& g, float x, float yFrom, float yTo, int width,
            std::uint32_t color = 0);
// The graduations of the left axis ('G') or the right one (any other letter): ticks and values.
void GraduationsAxe(std::vector<ChartCommand>& out, const ChartGeometry& g, const AxisScale& s, char axis);

// Everything drawn, in order: background, frame, units and graduations, years,
// series, legends, bound lines.
std::vector<ChartCommand> Dessine(const ChartInput& in, const ChartGeometry& g);

// The graduations of one axis: the positions (logical y) and texts written.
struct Graduation {
    float y;
    std::string text;
};
std::vector<Graduation> Graduations(const AxisScale& s);

}  // namespace tarvel::output
