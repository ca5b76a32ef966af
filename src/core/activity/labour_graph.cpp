#include "activity/labour_graph.h"

#include <cstdio>
#include <utility>

#include "activity/labour_calculation.h"
#include "model/CL_Atelier.h"

namespace tarvel::activity {

using output::ChartAlign;
using output::ChartCommand;
using output::ChartLine;
using output::ChartPattern;
using output::ChartRect;
using output::ChartText;

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kAqua = 0xFFFF00;  // platform value

// What was drawn, in device units, from logical coordinates.
class Painter {
public:
    Painter(std::vector<ChartCommand>& out, const LabourGraphGeometry& g) : out_(out), g_(g) {}

    void line(int x1, int y1, int x2, int y2, int width) {
        out_.push_back(ChartLine{g_.px(x1), g_.py(y1), g_.px(x2), g_.py(y2), kBlack, width});
    }
    // Corners in logical units; the rectangle is stored top-down in device units.
    void rect(int x1, int y1, int x2, int y2, int penWidth, std::uint32_t rgb, ChartPattern pattern) {
        deviceRect(g_.px(x1), g_.py(y2), g_.px(x2), g_.py(y1), penWidth, rgb, pattern);
    }
    void deviceRect(int left, int top, int right, int bottom, int penWidth, std::uint32_t rgb,
                    ChartPattern pattern) {
        out_.push_back(ChartRect{left, top, right, bottom, kBlack, penWidth, rgb, pattern});
    }
    void text(int x, int y, std::string s, double size, ChartAlign align = ChartAlign::Left, bool bold = false) {
        deviceText(g_.px(x), g_.py(y), std::move(s), size, align, bold);
    }
    void deviceText(int x, int y, std::string s, double size, ChartAlign align = ChartAlign::Left,
                    bool bold = false) {
        out_.push_back(ChartText{x, y, std::move(s), size, align, bold});
    }

private:
    std::vector<ChartCommand>& out_;
    const LabourGraphGeometry& g_;
};

bool hasSlots(const LabourCalculation& calc) {
    return !calc.LesSousPeriodes.empty() && calc.LesSousPeriodes.back() && calc.LesSousPeriodes.back()->Fin > 0;
}

float at(const std::vector<float>& v, std::size_t i) { return i < v.size() ? v[i] : 0.0f; }

void AxeX(Painter& p, const LabourCalculation& calc) {
    const auto& sp = calc.LesSousPeriodes;
    const int x0 = sp.front()->XDeb;
    p.line(x0, 20, x0, 17, 2);
    p.text(x0, 19, dateText(calc, sp.front()->Debut), 8);
    for (std::size_t k = 0; k < sp.size(); ++k) {
        const CL_SousPeriode& s = *sp[k];
        const int o = k % 2 == 0 ? 5 : 1;
        p.line(s.XFin, 20, s.XFin, 17, 2);
        p.text(s.XFin, 20 - o, dateText(calc, s.Fin), 8);
    }
}

void Barres(Painter& p, LabourCalculation& calc, LegendPalette& palette) {
    const auto& sp = calc.LesSousPeriodes;
    std::vector<float> base(sp.size(), 20.0f);
    for (const auto& line : calc.LesBesAtelier) {
        if (!line || !line->Atelier) continue;
        CL_Atelier& a = *line->Atelier;
        const std::uint32_t colour = rgbOfPlatformColour(barColour(a, palette));
        const ChartPattern pattern = chartPattern(a.Motif);
        for (std::size_t s = 0; s < sp.size(); ++s) {
            const float capacity = static_cast<float>(calc.MaxTravailleurs) * at(calc.HDispo, s);
            const float need = at(line->Besoin, s);
            if (capacity < 0.1f || need == 0.0f) continue;
            const float h = 200.0f * need / capacity;
            p.rect(sp[s]->XDeb, static_cast<int>(base[s]), sp[s]->XFin, static_cast<int>(base[s] + h), 1, colour,
                   pattern);
            base[s] += h;
        }
    }
}

void AxeY(Painter& p, const WorkerScale& scale, int nbTravailleurs) {
    for (int v : scale.values) {
        const int y = scale.y(v);
        p.line(20, y, 380, y, 1);
        p.text(10, y, std::to_string(v), 8, ChartAlign::Right);
    }
    const int y = scale.y(nbTravailleurs);
    if (nbTravailleurs >= 0 && y <= 220) {
        p.line(20, y, 380, y, 5);
        p.text(10, y, std::to_string(nbTravailleurs), 10, ChartAlign::Right);
    }
}

void Legende(Painter& p, const LabourCalculation& calc, LegendPalette& palette, const LabourGraphGeometry& g) {
    int top = g.py(LabourGraphGeometry::kTitleBottom);
    int x = 20;
    int i = 0;
    for (const auto& line : calc.LesBesAtelier) {
        if (!line || !line->Atelier) continue;
        CL_Atelier& a = *line->Atelier;
        if (i % 3 == 0) {
            if (i > 0) top += 12;
            x = 20;
        } else {
            x += 120;
        }
        p.deviceRect(g.px(x), top, g.px(x + 20), top + 12, 1, rgbOfPlatformColour(barColour(a, palette)),
                     chartPattern(a.Motif));
        p.deviceText(g.px(x + 20), top, a.Nom, 7);
        ++i;
    }
}

}  // namespace

WorkerScale workerScale(int maxTravailleurs) {
    WorkerScale s;
    if (maxTravailleurs <= 0) return s;
    s.step = 200 / maxTravailleurs;
    s.graduation = maxTravailleurs <= 5 ? 1 : maxTravailleurs <= 10 ? 2 : maxTravailleurs <= 25 ? 5 : 10;
    auto add = [&s](int v) {
        if (s.y(v) <= 220) s.values.push_back(v);
    };
    add(1);
    if (s.graduation != 1) add(s.graduation);
    for (int c = s.graduation; maxTravailleurs >= c;) {
        c += s.graduation;
        add(c);
    }
    return s;
}

void PositionsX(LabourCalculation& calc) {
    if (!hasSlots(calc)) return;
    const float scale = 360.0f / static_cast<float>(calc.LesSousPeriodes.back()->Fin);
    float x = 20;
    for (auto& s : calc.LesSousPeriodes) {
        s->XDeb = static_cast<int>(x);
        s->XFin = static_cast<int>(static_cast<float>(s->Fin) * scale + 20);
        x = static_cast<float>(s->XFin);
    }
}

std::string dateText(const LabourCalculation& calc, int offset) {
    int jour = 0, mois = 0;
    calc.JourMois(offset, jour, mois);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%3d %3d", jour, mois);
    return buf;
}

ChartPattern chartPattern(int motif) {
    if (motif < 0 || motif >= LegendPalette::NbMotif) return ChartPattern::Solid;
    return static_cast<ChartPattern>(motif);
}

std::vector<ChartCommand> Dessiner(LabourCalculation& calc, int nbTravailleurs, LegendPalette& palette,
                                   const LabourGraphTexts& texts, const LabourGraphGeometry& g) {
    std::vector<ChartCommand> out;
    Painter p(out, g);
    // Background and title band, without outline.
    p.deviceRect(0, 0, g.width(), g.height(), 0, output::kChartBackground, ChartPattern::Solid);
    p.deviceRect(0, 0, g.width(), g.py(LabourGraphGeometry::kTitleBottom), 0, rgbOfPlatformColour(kAqua),
                 ChartPattern::Solid);
    p.text(0, 276, texts.dateTime, 7);
    p.text(0, 268, texts.farm, 10, ChartAlign::Left, true);
    p.text(0, 258, texts.year, 10, ChartAlign::Left, true);
    // Frame.
    p.line(20, 20, 380, 20, 2);
    p.line(20, 20, 20, 220, 2);
    p.line(380, 20, 380, 220, 2);
    if (hasSlots(calc)) {
        PositionsX(calc);
        AxeX(p, calc);
        if (calc.MaxTravailleurs > 0) {
            Barres(p, calc, palette);
            AxeY(p, workerScale(calc.MaxTravailleurs), nbTravailleurs);
        }
    }
    Legende(p, calc, palette, g);
    return out;
}

}  // namespace tarvel::activity
