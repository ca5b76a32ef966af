#pragma once

#include <QRect>
#include <vector>

class QWidget;

namespace tarvel::qt {

// The enabled controls of a window the user must reach (buttons, boxes, lists,
// grids, tabs, its menu bar), on the screen, each as much of it as its window shows.
std::vector<QRect> enabledControls(const QWidget& window);

// Makes a picker or list on top of one window only: the window system keeps it above
// that window and no higher, so that another window brought forward comes over both,
// and it never stands over the other windows' controls (kept on top of every window,
// it did). It hides when the program hides that window. keepBeside does it for the
// window served.
void belongTo(QWidget* picker, QWidget* window);

// Keeps a picker or list kept on top beside the window it serves and, when another,
// the window that opened that one (platform::placeBeside): placed now, and again
// whenever it shows or one of them is shown, moved, resized, framed or laid out again
// (its controls changed in the same frame), so that its
// place never depends on the moment the window manager frames a window. Where it had
// to move or narrow the served window, that window gets its place back when the
// picker hides. A picker the user moved stays where it was put until it shows again
// or its windows move. Called again, it serves the windows of that call.
void keepBeside(QWidget* picker, QWidget* served, QWidget* opener = nullptr);

// The window a picker is kept beside and the one that opened that one (null when none).
struct KeptBeside {
    QWidget* served = nullptr;
    QWidget* opener = nullptr;
};
KeptBeside keptBeside(const QWidget& picker);

}  // namespace tarvel::qt
