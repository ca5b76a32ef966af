#pragma once

#include <algorithm>

#include <QLayout>
#include <QPushButton>
#include <QPoint>
#include <QRect>
#include <QScreen>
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
    int x = owner->x() + at.x();
    int y = owner->y() + at.y() + button->height() + 30;
    // A button near the screen's edge must not push the picker out of sight.
    if (const QScreen* screen = owner->screen()) {
        const QRect free = screen->availableGeometry();
        x = std::max(free.left(), std::min(x, free.right() + 1 - picker->frameGeometry().width()));
        y = std::max(free.top(), std::min(y, free.bottom() + 1 - picker->frameGeometry().height()));
    }
    picker->move(x, y);
}

}  // namespace tarvel::qt
