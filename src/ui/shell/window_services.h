#pragma once

#include "shell/DashboardWindow.h"

class QWidget;

namespace tarvel::ui {

// What the program offers every window: the current language, the help, and the
// managers of the dashboard. The shell installs its own; until then (and in the
// tests of a single window) French, no help and no manager.
class WindowServices {
public:
    virtual ~WindowServices() = default;

    // The letter of the language the program shows ('F', 'E', ...).
    virtual char language() const { return 'F'; }
    // Opens the help at a context number, in the current language.
    virtual void showHelp(int /*context*/) {}
    // Opens the manager of a nature code, as the dashboard's lists do.
    virtual void openManagerOfNature(int /*nature*/) {}
    // Shows one manager of the dashboard with the settings given.
    virtual void openManager(Manager /*which*/, const ManagerRequest& /*request*/ = {}) {}

    // The help context of a window or control: F1 and "?" open the help there.
    static void setHelpContext(QWidget* widget, int context);
};

// The services in use; installServices(nullptr) restores the defaults.
WindowServices& services();
void installServices(WindowServices* services);

}  // namespace tarvel::ui
