#include "qt/drawing_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "qt/drawing_painter.h"

namespace tarvel::qt {

DrawingWidget::DrawingWidget(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void DrawingWidget::setDrawing(platform::Drawing drawing) {
    drawing_ = std::move(drawing);
    update();
}

QPointF DrawingWidget::toDrawing(const QPointF& p) const {
    double s = drawingScale(drawing_, QRectF(rect()));
    return s > 0 ? p / s : p;
}

void DrawingWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paintDrawing(painter, drawing_, QRectF(rect()));
}

void DrawingWidget::mousePressEvent(QMouseEvent* event) {
    if (OnMouseDown) {
        QPointF p = toDrawing(event->position());
        OnMouseDown(p.x(), p.y(), event->button() == Qt::RightButton);
    }
    QWidget::mousePressEvent(event);
}

}  // namespace tarvel::qt
