#include "output/chart.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "common/numbers.h"

namespace tarvel::output {

const std::array<std::uint32_t, 10> kChartColors = {0xFF0000, 0x0000FF, 0x008000, 0x800080, 0x800000,
                                                    0x000080, 0x808000, 0x00FF00, 0xFF00FF, 0x008080};
const std::array<ChartPattern, 7> kChartPatterns = {ChartPattern::Solid,     ChartPattern::Horizontal,
                                                    ChartPattern::Vertical,  ChartPattern::Cross,
                                                    ChartPattern::DiagCross, ChartPattern::BDiagonal,
                                                    ChartPattern::FDiagonal};

namespace {
constexpr std::uint32_t kBlack = 0x000000;

std::uint32_t colorAt(int index) { return index >= 0 && index < 10 ? kChartColors[static_cast<size_t>(index)] : kBlack; }
}  // namespace

float Pas(float min, float max) {
    long s = static_cast<long>((max - min) * 0.05f);
    if (s == 0) s = 10;
    int count = 0;
    while (s > 10) {
        s /= 10;
        ++count;
    }
    while (count-- > 0) s *= 10;
    return static_cast<float>(s);
}

float editValue(const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != ' ') plain += c == ',' ? '.' : c;
    if (plain.empty()) return 0;
    char* end = nullptr;
    double v = std::strtod(plain.c_str(), &end);
    return end == plain.c_str() ? 0.0f : static_cast<float>(v);
}

AxisScale axisScaleOf(const std::vector<ChartSeries>& series) {
    AxisScale s;
    if (series.empty()) return s;
    float min = FLT_MAX, max = FLT_MIN;
    for (const ChartSeries& c : series)
        for (float v : c.values) {
            if (v < min) min = v;
            if (v > max) max = v;
        }
    if (min >= max) {
        max = max + min * 0.001f;
        min = min - max * 0.001f;
    }
    const int minDecimals = min >= 100 ? 0 : 2;
    s.maxText = numbers::formatNumber(max, max >= 100 ? 0 : 2);
    s.minText = numbers::formatNumber(min, minDecimals);
    s.step = Pas(editValue(s.minText), editValue(s.maxText));
    s.max = (static_cast<float>(static_cast<long>(max / s.step)) + 1) * s.step;
    // Below zero the bottom goes down to the step under the lowest value, so nothing falls below the axis.
    s.min = std::floor(min / s.step) * s.step;
    s.maxText = numbers::formatNumber(s.max, minDecimals);
    s.minText = numbers::formatNumber(s.min, minDecimals);
    return s;
}

void raiseMax(AxisScale& s) {
    s.max += s.step;
    s.maxText = numbers::formatPlain(s.max, s.max == std::floor(s.max) ? 0 : 2);
}
void lowerMax(AxisScale& s) {
    if (s.max - s.step > s.min) {
        s.max -= s.step;
        s.maxText = numbers::formatPlain(s.max, s.max == std::floor(s.max) ? 0 : 2);
    }
}
void raiseMin(AxisScale& s) {
    if (s.min + s.step < s.max) {
        s.min += s.step;
        s.minText = numbers::formatPlain(s.min, s.min == std::floor(s.min) ? 0 : 2);
    }
}
void lowerMin(AxisScale& s) {
    s.min -= s.step;
    s.minText = numbers::formatPlain(s.min, s.min == std::floor(s.min) ? 0 : 2);
}

std::vector<Graduation> Graduations(const AxisScale& s) {
    using G = ChartGeometry;
    std::vector<Graduation> out;
    out.push_back({G::Y0 + 8, numbers::formatNumber(s.min, 0)});
    out.push_back({G::Y1, numbers::formatNumber(s.max, 0)});
    if (s.step <= 0 || s.max <= s.min) return out;
    long g = static_cast<long>((s.max - s.min) / s.step);
    long l = g / 5;
    if (l == 0) l = 1;
    float h = (G::Y1 - G::Y0) * s.step / (s.max - s.min);
    float value = s.min + static_cast<float>(l) * s.step;
    float y = G::Y0 + static_cast<float>(static_cast<long>(static_cast<float>(l) * h));
    do {
        // The top has its label already: a step landing on it, or nearer to it than half
        // the room between two steps' labels, would be written over it.
        if (value > s.max - static_cast<float>(l) * s.step / 2) break;
        out.push_back({y, numbers::formatNumber(value, 0)});
        y = y + static_cast<float>(static_cast<long>(static_cast<float>(l) * h));
        value += static_cast<float>(l) * s.step;
    } while (y <= G::Y1);
    return out;
}

namespace {

using G = ChartGeometry;

class Painter {
public:
    Painter(const ChartGeometry& g, std::vector<ChartCommand>& out) : g_(g), out_(out) {}

    void ligneH(float y, float xFrom, float xTo, int width, std::uint32_t color = kBlack) {
        out_.push_back(ChartLine{g_.px(xFrom), g_.py(y), g_.px(xTo), g_.py(y), color, width});
    }
    void ligneV(float x, float yFrom, float yTo, int width, std::uint32_t color = kBlack) {
        out_.push_back(ChartLine{g_.px(x), g_.py(yFrom), g_.px(x), g_.py(yTo), color, width});
    }
    void line(float x1, float y1, float x2, float y2, int width, std::uint32_t color) {
        out_.push_back(ChartLine{g_.px(x1), g_.py(y1), g_.px(x2), g_.py(y2), color, width});
    }
    // A text whose middle lies at logical height y.
    void textMid(float x, float y, std::string s, double size, ChartAlign a) {
        int half = static_cast<int>(size * fontScale() / 2);
        out_.push_back(ChartText{g_.px(x), g_.py(y) - half, std::move(s), size, a});
    }
    void textTop(float x, float y, std::string s, double size, ChartAlign a) {
        out_.push_back(ChartText{g_.px(x), g_.py(y), std::move(s), size, a});
    }
    // Logical units per point of font: the chart's fonts keep their size relative to the chart.
    double fontScale() const { return g_.height() / 619.0 * 96.0 / 72.0; }

    const ChartGeometry& g_;
    std::vector<ChartCommand>& out_;
};

float yOf(float v, const AxisScale& s) {
    float range = s.max - s.min;
    if (range == 0) return G::Y0;
    return G::Y0 + (v - s.min) * (G::Y1 - G::Y0) / range;
}

void graduate(Painter& p, const AxisScale& s, bool left) {
    const float x = left ? static_cast<float>(static_cast<int>(G::X0)) : G::X1;
    for (const Graduation& gr : Graduations(s)) {
        p.line(x, gr.y, left ? x - 3 : x + 3, gr.y, 1, kBlack);
        p.textMid(left ? x - 2 : x + 2, gr.y, gr.text, 8, left ? ChartAlign::Right : ChartAlign::Left);
    }
}

void courbes(Painter& p, const ChartAxis& axis, int& colorIndex) {
    for (const ChartSeries& c : axis.series) {
        std::uint32_t color = colorAt(colorIndex++);
        float xs[10], ys[10];
        for (int k = 0; k < 10; ++k) {
            xs[k] = G::X0 + 15 + 30 * static_cast<float>(k);
            ys[k] = yOf(c.values[static_cast<size_t>(k)], axis.scale);
            const ChartGeometry& g = p.g_;
            p.out_.push_back(ChartEllipse{g.px(xs[k] - 1.5f), g.py(ys[k] + 1.5f), g.px(xs[k] + 1.5f),
                                          g.py(ys[k] - 1.5f), color});
        }
        for (int k = 1; k < 10; ++k) p.line(xs[k - 1], ys[k - 1], xs[k], ys[k], 1, color);
    }
}

void histos(Painter& p, const ChartAxis& axis, int& colorIndex, int& patternIndex) {
    const float n = static_cast<float>(axis.series.size());
    const float groupWidth = (G::X1 - G::X0) / 11 * 0.9f;
    const float w = groupWidth / n;
    for (size_t i = 0; i < axis.series.size(); ++i) {
        std::uint32_t color = colorAt(colorIndex);
        if (++colorIndex == 10) {
            colorIndex = 0;
            ++patternIndex;
        }
        if (patternIndex >= 7) patternIndex = 0;
        ChartPattern pattern = kChartPatterns[static_cast<size_t>(patternIndex)];
        for (int k = 0; k < 10; ++k) {
            float left = G::X0 + (G::X1 - G::X0) / 11 * 0.1f + w * static_cast<float>(i) + 30 * static_cast<float>(k);
            float top = yOf(axis.series[i].values[static_cast<size_t>(k)], axis.scale);
            const ChartGeometry& g = p.g_;
            p.out_.push_back(ChartRect{g.px(left), g.py(top), g.px(left + w), g.py(G::Y0), kBlack, 2, color, pattern});
        }
    }
}

void legende(Painter& p, const ChartAxis& axis, float x, int& colorIndex) {
    if (axis.series.empty()) return;
    const bool more = axis.series.size() > 10;
    const size_t shown = more ? 9 : axis.series.size();
    // Rows 12 pixels apart on the window's usual height, kept in proportion elsewhere.
    const float rowHeight = 12.0f * G::kLogicalHeight / 619.0f;
    auto rowTop = [&](size_t j) { return G::kLogicalHeight - (1 + rowHeight * static_cast<float>(j)); };
    for (size_t j = 0; j < shown; ++j) {
        float top = rowTop(j);
        p.textTop(x, top, axis.series[j].label, 7, ChartAlign::Left);
        float lineY = top - 6.0f * G::kLogicalHeight / 619.0f;
        p.line(x + 90, lineY, x + 130, lineY, 2, colorAt(colorIndex++));
    }
    if (more) p.textTop(x, rowTop(9), "etc...", 7, ChartAlign::Left);
}

void bound(Painter& p, const ChartBound& b, const AxisScale& s) {
    if (!b.ticked) return;
    bool hasNumber = false;
    for (char c : b.text)
        if (c != ' ') hasNumber = true;
    if (!hasNumber) return;
    p.ligneH(yOf(editValue(b.text), s), G::X0, G::X1, 2);
}

}  // namespace

void LigneH(std::vector<ChartCommand>& out, const ChartGeometry& g, float y, float xFrom, float xTo, int width,
            std::uint32_t color) {
    Painter(g, out).ligneH(y, xFrom, xTo, width, color);
}

void LigneV(std::vector<ChartCommand>& out, const ChartGeometry& g, float x, float yFrom, float yTo, int width,
            std::uint32_t color) {
    Painter(g, out).ligneV(x, yFrom, yTo, width, color);
}

void GraduationsAxe(std::vector<ChartCommand>& out, const ChartGeometry& g, const AxisScale& s, char axis) {
    Painter p(g, out);
    graduate(p, s, axis == 'G');
}

std::vector<ChartCommand> Dessine(const ChartInput& in, const ChartGeometry& g) {
    std::vector<ChartCommand> out;
    Painter p(g, out);
    out.push_back(ChartRect{0, 0, static_cast<int>(g.width()), static_cast<int>(g.height()), kChartBackground, 0,
                            kChartBackground, ChartPattern::Solid});
    const bool hasLeft = !in.left.series.empty(), hasRight = !in.right.series.empty();
    p.ligneH(G::Y0, G::X0, G::X1, 2);
    p.ligneH(G::Y1, G::X0, G::X1, 1);
    p.ligneV(G::X0, G::Y0, G::Y1, hasLeft ? 2 : 1);
    p.ligneV(G::X1, G::Y0, G::Y1, hasRight ? 2 : 1);

    if (hasLeft) {
        p.textTop(G::X0, G::Y1 + 10, in.left.series.front().unit, 10, ChartAlign::Center);
        graduate(p, in.left.scale, true);
    }
    if (hasRight) {
        p.textTop(G::X1, G::Y1 + 10, in.right.series.front().unit, 10, ChartAlign::Center);
        graduate(p, in.right.scale, false);
    }
    for (int k = 0; k < 10; ++k) {
        float x = G::X0 + 15 + 30 * static_cast<float>(k);
        p.ligneV(x, G::Y0, G::Y0 - 3, 2);
        p.textTop(x, G::Y0 - 1, std::to_string(in.firstYear + k), 8, ChartAlign::Center);
    }

    int colorIndex = 0, patternIndex = 0;
    for (const ChartAxis* axis : {&in.left, &in.right}) {
        if (axis->kind == ChartKind::Curves)
            courbes(p, *axis, colorIndex);
        else
            histos(p, *axis, colorIndex, patternIndex);
    }
    colorIndex = 0;
    legende(p, in.left, G::X0, colorIndex);
    legende(p, in.right, G::X0 + 0.5f * G::kLogicalWidth, colorIndex);

    bound(p, in.supLeft, in.left.scale);
    bound(p, in.infLeft, in.left.scale);
    bound(p, in.supRight, in.right.scale);
    bound(p, in.infRight, in.right.scale);
    return out;
}

}  // namespace tarvel::output
