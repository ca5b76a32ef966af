#pragma once

#include <QWidget>
#include <functional>

#include "drawing.h"

namespace tarvel::qt {

// A window area that shows a drawing (a chart), scaled to fit, and reports mouse
// presses in the drawing's own units.
class DrawingWidget : public QWidget {
    Q_OBJECT
public:
    explicit DrawingWidget(QWidget* parent = nullptr);

    void setDrawing(platform::Drawing drawing);
    const platform::Drawing& drawing() const { return drawing_; }
    // A widget point in drawing units.
    QPointF toDrawing(const QPointF& widgetPoint) const;

    std::function<void(double x, double y, bool rightButton)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    platform::Drawing drawing_;
};

}  // namespace tarvel::qt
