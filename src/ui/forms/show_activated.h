#pragma once

namespace tarvel::ui {

// Shows a window on top and active.
template <class Window>
void bringToFront(Window& w) {
    w.show();
    w.raise();
    w.activateWindow();
}

// Shows a window on top and active; a window that already showed is activated again
// (a showing activates it by itself).
template <class Window>
void showActivated(Window& w) {
    if (w.isVisible()) w.FormActivate();
    bringToFront(w);
}

}  // namespace tarvel::ui
