#pragma once

#include <QObject>

class QWidget;

namespace tarvel::qt {

// Keeps every window the program shows on the screen it opens on: when a window
// is shown it is widened to its title (widenForTitle), shrunk to the free area of
// that screen, title bar included, and moved inside it (fitToScreen); once more
// after its own placement has run, once the window manager has framed and placed
// it (at its first painting, and once the window manager has answered what the
// program asked of it: window_manager_answers.h; where it cannot be asked, once the
// window system's moves and resizes of it have stopped), and after each move, resize
// or new title the program gives a shown window (windows placed beside another one
// when they show or are activated). A window already on the screen and small enough
// is left as it is, and so is one the user moved.
class ScreenKeeper : public QObject {
public:
    explicit ScreenKeeper(QObject* parent = nullptr) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Whether a widget is a window the keeper looks after (not a menu, a tooltip
    // or a popup, which place themselves).
    static bool keeps(const QWidget* widget);
};

// The one keeper of the application, installed once on the application object.
void keepWindowsOnScreen();

}  // namespace tarvel::qt
