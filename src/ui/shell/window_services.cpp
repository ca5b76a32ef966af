#include "shell/window_services.h"

#include "qt/help_viewer.h"

namespace tarvel::ui {

namespace {

WindowServices*& installed() {
    static WindowServices* current = nullptr;
    return current;
}

}  // namespace

void WindowServices::setHelpContext(QWidget* widget, int context) { tarvel::qt::setHelpContext(widget, context); }

WindowServices& services() {
    static WindowServices defaults;
    WindowServices* s = installed();
    return s ? *s : defaults;
}

void installServices(WindowServices* s) { installed() = s; }

}  // namespace tarvel::ui
