#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "drawing.h"
#include "output/ChartDrawing.h"

namespace tarvel::ui {

// The brush of an activity's pattern on the labour graph and in its legend.
platform::BrushStyle brushOfMotif(int motif);


// A shape of the labour window's legend: a rectangle drawn with a pen and a
// brush; a mouse press runs OnMouseDown.
class ShapeWidget : public QWidget {
    Q_OBJECT
public:
    explicit ShapeWidget(QWidget* parent = nullptr);

    platform::Pen pen{platform::colors::Black, 1, platform::PenStyle::None};
    platform::Brush brush;
    std::function<void()> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tarvel::ui
