#include "shell/TarvelLogo.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

QPixmap tarvelLogo(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    // A field under the sky, and a leaf growing from it.
    QLinearGradient sky(0, 0, 0, s);
    sky.setColorAt(0, QColor(0x9c, 0xd3, 0xf0));
    sky.setColorAt(1, QColor(0xe8, 0xf6, 0xfc));
    p.setPen(Qt::NoPen);
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(0, 0, s, s), s * 0.18, s * 0.18);
    p.setBrush(QColor(0x6b, 0x8e, 0x23));
    QPainterPath field;
    field.moveTo(0, s * 0.72);
    field.cubicTo(s * 0.3, s * 0.62, s * 0.7, s * 0.66, s, s * 0.6);
    field.lineTo(s, s * 0.82);
    field.arcTo(QRectF(s * 0.64, s * 0.64, s * 0.36, s * 0.36), 0, -90);
    field.lineTo(s * 0.18, s);
    field.arcTo(QRectF(0, s * 0.64, s * 0.36, s * 0.36), -90, -90);
    field.closeSubpath();
    p.drawPath(field);
    QPainterPath leaf;
    leaf.moveTo(s * 0.5, s * 0.68);
    leaf.cubicTo(s * 0.2, s * 0.5, s * 0.3, s * 0.18, s * 0.72, s * 0.12);
    leaf.cubicTo(s * 0.78, s * 0.42, s * 0.66, s * 0.6, s * 0.5, s * 0.68);
    p.setBrush(QColor(0x2e, 0x8b, 0x57));
    p.drawPath(leaf);
    p.setPen(QPen(QColor(0xe8, 0xf6, 0xfc), s * 0.03));
    p.drawLine(QPointF(s * 0.5, s * 0.66), QPointF(s * 0.68, s * 0.2));
    return pixmap;
}
