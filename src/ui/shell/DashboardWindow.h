#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tarvel::ui {

// The windows the main window's dashboard opens. Each is built by its own
// subsystem and registered with the main window (TMainForm::setManager); until
// then the control that opens it is disabled.
enum class Manager {
    SysUnite,           // unit systems
    Tva,                // VAT rates
    Espece,             // species and phases
    GereAtelier,        // crops, animal activities, pluriannual crops
    GereEspece,         // perennials
    GereCatProduit,     // products and charges
    GereCatVariable,    // externalities and variables
    GereCatBestiaux,    // herds
    GereCalendrier,     // work calendars
    GereCatChStruct,    // structure charges, miscellaneous and family items
    GereAleaPrix,       // price variation sets
    GereAleaRdt,        // quantity variation sets
    GereAleaVariable,   // variable variation sets
    GereCatZone,        // classifications
    GereIndic,          // indicators
    GereEtat,           // output states
    GereComparaison,    // comparison series
    AgriSaisie,         // the current farm's data entry
    GereAgri,           // the farm list
    GereEnsemble,       // sets of farms
    NPDef,              // population scenarios of the current set
    NoteAgri,           // notes editor
    AgriData,           // batch changes
    Count
};

// What the dashboard sets before a manager shows.
struct ManagerRequest {
    std::optional<int> nature;             // the nature code it is to manage
    bool clearInitialised = false;         // set itself up again at its next activation
    std::optional<QString> title;          // its window title
    std::optional<std::string> callerTag;  // "Main" when the main window opens it
    bool customiseNow = false;             // run its customisation step at once
};

class DashboardWindow {
public:
    virtual ~DashboardWindow() = default;
    virtual QWidget* window() = 0;
    // Takes the settings, then shows the window (or brings it forward). A window
    // that works on the current farm or set reads it from the data set.
    virtual void openFrom(const ManagerRequest& request) = 0;
};

// Where the managers are entered: the main window's dashboard.
class Dashboard {
public:
    virtual ~Dashboard() = default;
    // A null window takes the manager away (its control is disabled).
    virtual void setManager(Manager which, DashboardWindow* window) = 0;
    // A manager made when the dashboard first opens it: `find` makes it (or gives it).
    virtual void offerManager(Manager which, std::function<DashboardWindow*()> find) = 0;
};

}  // namespace tarvel::ui
