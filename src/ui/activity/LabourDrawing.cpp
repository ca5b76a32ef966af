#include "activity/LabourDrawing.h"

#include <QMouseEvent>
#include <QPainter>

#include "activity/labour_legend.h"
#include "qt/drawing_painter.h"

namespace tarvel::ui {

namespace plat = tarvel::platform;
using namespace tarvel::output;

namespace {

plat::Color rgb(std::uint32_t c) {
    return {static_cast<std::uint8_t>((c >> 16) & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
            static_cast<std::uint8_t>(c & 0xFF)};
}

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

}  // namespace

plat::BrushStyle brushOfMotif(int motif) {
    if (motif < 0 || motif >= tarvel::activity::LegendPalette::NbMotif) return plat::BrushStyle::Solid;
    return brushOf(static_cast<ChartPattern>(motif));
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

ShapeWidget::ShapeWidget(QWidget* parent) : QWidget(parent) {}

void ShapeWidget::paintEvent(QPaintEvent*) {
    plat::Drawing d;
    d.pen = pen;
    d.brush = brush;
    const double w = width(), h = height();
    d.rectangle(0, 0, w - 1, h - 1);
    QPainter painter(this);
    tarvel::qt::paintDrawing(painter, d, QRectF(0, 0, w, h));
}

void ShapeWidget::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (OnMouseDown) OnMouseDown();
}

}  // namespace tarvel::ui
