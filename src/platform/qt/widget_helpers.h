#pragma once

#include <QLayout>
#include <QPushButton>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace tarvel::qt {

// A named push button added to a layout, as the windows build their button panels.
inline QPushButton* addButton(QWidget* parent, QLayout* layout, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

// Places a floating picker just under a button of another window: its top is
// that window's top plus the button's top and height plus 30, its left that
// window's left plus the button's left.
inline void placeUnder(QWidget* picker, const QWidget* button) {
    if (!picker || !button) return;
    const QWidget* owner = button->window();
    const QPoint at = button->mapTo(owner, QPoint(0, 0));
    picker->move(owner->x() + at.x(), owner->y() + at.y() + button->height() + 30);
}

}  // namespace tarvel::qt
