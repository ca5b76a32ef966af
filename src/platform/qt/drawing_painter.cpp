#include "qt/drawing_painter.h"

#include <QFont>
#include <QPen>
#include <algorithm>
#include <cmath>

#include "qt/qt_text.h"

namespace tarvel::qt {

using namespace platform;

namespace {

QPen toQPen(const Pen& p) {
    if (p.style == PenStyle::None) return QPen(Qt::NoPen);
    QPen pen(toQColor(p.color));
    pen.setWidthF(std::max(p.width, 1));
    switch (p.style) {
        case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
        case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
        case PenStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
        default: pen.setStyle(Qt::SolidLine); break;
    }
    return pen;
}

QBrush toQBrush(const Brush& b) {
    Qt::BrushStyle style = Qt::SolidPattern;
    switch (b.style) {
        case BrushStyle::Solid: style = Qt::SolidPattern; break;
        case BrushStyle::Clear: return QBrush(Qt::NoBrush);
        case BrushStyle::Horizontal: style = Qt::HorPattern; break;
        case BrushStyle::Vertical: style = Qt::VerPattern; break;
        case BrushStyle::Cross: style = Qt::CrossPattern; break;
        case BrushStyle::DiagCross: style = Qt::DiagCrossPattern; break;
        case BrushStyle::BDiagonal: style = Qt::BDiagPattern; break;
        case BrushStyle::FDiagonal: style = Qt::FDiagPattern; break;
    }
    return QBrush(toQColor(b.color), style);
}

QFont toQFont(const Font& f, double unitsPerInch) {
    QFont font(toQString(f.family));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.pointSize * unitsPerInch / 72.0))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

}  // namespace

QColor toQColor(Color c) { return QColor(c.r, c.g, c.b); }

double drawingScale(const Drawing& d, const QRectF& target) {
    if (d.width() <= 0 || d.height() <= 0) return 1.0;
    return std::min(target.width() / d.width(), target.height() / d.height());
}

void paintDrawing(QPainter& painter, const Drawing& d, const QRectF& target) {
    painter.save();
    painter.translate(target.topLeft());
    double s = drawingScale(d, target);
    painter.scale(s, s);
    for (const DrawCommand& command : d.commands()) {
        if (const auto* t = std::get_if<TextCommand>(&command)) {
            painter.setFont(toQFont(t->font, d.unitsPerInch()));
            painter.setPen(toQColor(t->font.color));
            int flags = Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine;
            flags |= t->align == TextAlign::TopRight    ? Qt::AlignRight
                     : t->align == TextAlign::TopCenter ? Qt::AlignHCenter
                                                        : Qt::AlignLeft;
            painter.drawText(QRectF(t->x, t->y, 0, 0), flags, toQString(t->text));
        } else if (const auto* l = std::get_if<LineCommand>(&command)) {
            painter.setPen(toQPen(l->pen));
            painter.drawLine(QPointF(l->x1, l->y1), QPointF(l->x2, l->y2));
        } else if (const auto* r = std::get_if<RectCommand>(&command)) {
            QRectF rect(QPointF(r->left, r->top), QPointF(r->right, r->bottom));
            painter.setPen(toQPen(r->pen));
            painter.setBrush(toQBrush(r->brush));
            if (r->brush.style != BrushStyle::Clear && r->brush.style != BrushStyle::Solid)
                painter.setBackgroundMode(Qt::TransparentMode);
            painter.drawRect(rect.normalized());
        } else if (const auto* e = std::get_if<EllipseCommand>(&command)) {
            painter.setPen(toQPen(e->pen));
            painter.setBrush(toQBrush(e->brush));
            painter.drawEllipse(QRectF(QPointF(e->left, e->top), QPointF(e->right, e->bottom)).normalized());
        }
    }
    painter.restore();
}

}  // namespace tarvel::qt
