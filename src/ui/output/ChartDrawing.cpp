#include "output/ChartDrawing.h"

#include <cstdint>
#include <variant>

namespace tarvel::ui {

namespace plat = tarvel::platform;
using namespace tarvel::output;

namespace {

plat::Color rgb(std::uint32_t c) {
    return {static_cast<std::uint8_t>((c >> 16) & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>(c & 0xFF)};
}

}  // namespace

plat::BrushStyle brushOf(ChartPattern p) {
    switch (p) {
        case ChartPattern::Solid: return plat::BrushStyle::Solid;
        case ChartPattern::Horizontal: return plat::BrushStyle::Horizontal;
        case ChartPattern::Vertical: return plat::BrushStyle::Vertical;
        case ChartPattern::Cross: return plat::BrushStyle::Cross;
        case ChartPattern::DiagCross: return plat::BrushStyle::DiagCross;
        case ChartPattern::BDiagonal: return plat::BrushStyle::BDiagonal;
        case ChartPattern::FDiagonal: return plat::BrushStyle::FDiagonal;
    }
    return plat::BrushStyle::Solid;
}

plat::Drawing chartDrawing(const std::vector<ChartCommand>& commands, double width, double height,
                           double unitsPerInch) {
    plat::Drawing d(width, height, unitsPerInch);
    for (const ChartCommand& c : commands) {
        if (auto* l = std::get_if<ChartLine>(&c)) {
            d.pen = plat::Pen{rgb(l->color), l->width, plat::PenStyle::Solid};
            d.line(l->x1, l->y1, l->x2, l->y2);
        } else if (auto* r = std::get_if<ChartRect>(&c)) {
            d.pen = plat::Pen{rgb(r->penColor), r->penWidth,
                              r->penWidth > 0 ? plat::PenStyle::Solid : plat::PenStyle::None};
            d.brush = plat::Brush{rgb(r->brushColor), brushOf(r->pattern)};
            d.rectangle(r->left, r->top, r->right, r->bottom);
        } else if (auto* e = std::get_if<ChartEllipse>(&c)) {
            d.pen = plat::Pen{rgb(e->color), 1, plat::PenStyle::Solid};
            d.brush = plat::Brush{rgb(e->color), plat::BrushStyle::Solid};
            d.ellipse(e->left, e->top, e->right, e->bottom);
        } else if (auto* t = std::get_if<ChartText>(&c)) {
            d.font = plat::Font{"Arial", t->pointSize, t->bold, false, plat::colors::Black};
            d.text(t->x, t->y, t->text,
                   t->align == ChartAlign::Left    ? plat::TextAlign::TopLeft
                   : t->align == ChartAlign::Right ? plat::TextAlign::TopRight
                                                   : plat::TextAlign::TopCenter);
        }
    }
    return d;
}

}  // namespace tarvel::ui
