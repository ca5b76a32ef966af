#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "qt/grid_view.h"

// A user at a grid view: the keyboard in it, clicks on its cells, keys into its
// open cell editor, each through the events a real keyboard and mouse send.
namespace grid_input {

inline QLineEdit* editor(const tarvel::qt::GridView& view) {
    return qobject_cast<QLineEdit*>(view.cellEditor());
}

// Shows the window of the view and gives the view the keyboard.
inline void focus(tarvel::qt::GridView& view) {
    QWidget* window = view.window();
    window->show();
    QApplication::setActiveWindow(window);
    view.setFocus();
    QApplication::processEvents();
}

inline void click(tarvel::qt::GridView& view, int col, int row) {
    QRect r = view.visualRect(view.tableModel()->index(row, col));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.center());
}

// Types into the open editor, or into the view when none is open.
inline void keys(tarvel::qt::GridView& view, const char* text) {
    if (QLineEdit* e = editor(view)) QTest::keyClicks(e, text);
    else QTest::keyClicks(&view, text);
}

inline void key(tarvel::qt::GridView& view, Qt::Key k, Qt::KeyboardModifiers m = {}) {
    if (QLineEdit* e = editor(view)) QTest::keyClick(e, k, m);
    else QTest::keyClick(&view, k, m);
}

}  // namespace grid_input
