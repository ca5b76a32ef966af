#include "activity/LabourDrawing.h"

#include <QMouseEvent>
#include <QPainter>

#include "activity/labour_legend.h"
#include "output/ChartDrawing.h"
#include "qt/drawing_painter.h"

namespace tarvel::ui {

namespace plat = tarvel::platform;
using namespace tarvel::output;

plat::BrushStyle brushOfMotif(int motif) {
    if (motif < 0 || motif >= tarvel::activity::LegendPalette::NbMotif) return plat::BrushStyle::Solid;
    return brushOf(static_cast<ChartPattern>(motif));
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
