#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>

#include "drawing.h"

namespace tarvel::qt {

QColor toQColor(platform::Color c);

// Paints a drawing into target, scaled evenly to fit it (top-left aligned); a
// drawing without a size is painted at one logical unit per device pixel.
void paintDrawing(QPainter& painter, const platform::Drawing& drawing, const QRectF& target);

// The scale paintDrawing uses for that target.
double drawingScale(const platform::Drawing& drawing, const QRectF& target);

}  // namespace tarvel::qt
