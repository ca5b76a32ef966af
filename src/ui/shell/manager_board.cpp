/*
 * Opens the dashboard's managers through a table holding one finder function per Manager value.
 * List entries and nature codes become a ManagerRequest, which open() hands to the window it looks
 * up. The guarded paths first ask the commands for an open data file; the farm paths then also
 * need a current farm, and the set paths need a current set. A refusal ends the call before the
 * window is looked up.
 */
#include "shell/manager_board.h"

#include <QWidget>

#include "common/dialogs.h"
#include "model/DataSet.h"
#include "shell/program_commands.h"

namespace tarvel::ui {

void ManagerBoard::set(Manager which, DashboardWindow* window) {
    if (window)
        managers_[index(which)] = [window] { return window; };
    else
        managers_[index(which)] = nullptr;
}

// An empty function counts as no manager. has() tests the function without running it, so it can
// be true where find() then returns null.
void ManagerBoard::offer(Manager which, std::function<DashboardWindow*()> find) {
    managers_[index(which)] = std::move(find);
}

DashboardWindow* ManagerBoard::find(Manager which) const {
    const auto& make = managers_[index(which)];
    return make ? make() : nullptr;
}

// The window is looked up before the closing rule applies, so a missing manager closes nothing.
// With closes false, lastOpened keeps its value and its window stays open.
void ManagerBoard::open(Manager which, const ManagerRequest& request, bool closes) {
    DashboardWindow* w = find(which);
    if (!w) return;
    if (closes) {
        if (lastOpened && lastOpened->window()->isVisible()) lastOpened->window()->close();
        lastOpened = w;
    }
    w->openFrom(request);
}

void ManagerBoard::openGuarded(Manager which, const ManagerRequest& request, bool closes) {
    if (!commands_.requireOpenFile()) return;
    open(which, request, closes);
}

// An entry outside the routes does nothing: with the five of kItemAtelierEntries, entry 4 opens
// the calendars with no nature, while -1 and 5 are ignored.
void ManagerBoard::openEntry(std::span<const EntryRoute> routes, int entry, const QString& title) {
    if (entry < 0 || entry >= static_cast<int>(routes.size())) return;
    const EntryRoute& route = routes[static_cast<size_t>(entry)];
    ManagerRequest r;
    r.nature = route.nature;
    r.clearInitialised = true;
    r.title = title;
    openGuarded(route.which, r, route.closes);
}

void ManagerBoard::openNature(Manager which, int nature, const QString& title, bool closes) {
    const EntryRoute route{which, nature, closes};
    openEntry(std::span(&route, 1), 0, title);
}

void ManagerBoard::openOfNature(int nature) {
    ManagerRequest r;
    r.nature = nature;
    // Count means no manager found, as for nature 4, which falls to default. It must be tested
    // before has(), since index(Count) is one past the table's end.
    Manager which = Manager::Count;
    switch (nature) {
        case 0:
        case 1:
            which = Manager::GereCatProduit;
            r.customiseNow = true;
            break;
        case 3: case 5: case 6: case 9: case 10: case 11: which = Manager::GereCatChStruct; break;
        case 14: case 15: case 17: which = Manager::GereAtelier; break;
        case 16: which = Manager::GereEspece; break;
        case 119: which = Manager::GereCatVariable; break;
        default: break;
    }
    // A code without a manager, or whose manager is not part of this program yet.
    if (which == Manager::Count || !has(which)) {
        tell(texts_.L_NouvDef);
        return;
    }
    open(which, r);
}

bool ManagerBoard::currentFarmReady() {
    if (!commands_.requireOpenFile()) return false;
    if (data_.AgriEnCours) return true;
    tell(texts_.L_PasAgri);
    return false;
}

void ManagerBoard::openCurrentFarm() {
    if (currentFarmReady()) open(Manager::AgriSaisie);
}

// The farm is checked before output, so a refusal is told even when output is empty.
void ManagerBoard::forCurrentFarm(const std::function<void(CL_Agriculteur&)>& output) {
    if (currentFarmReady() && output) output(*data_.AgriEnCours);
}

void ManagerBoard::openCurrentSet() {
    if (!commands_.requireOpenFile()) return;
    if (!data_.EnsembleEnCours) {
        tell(texts_.L_PasEnsemble);
        return;
    }
    ManagerRequest r;
    r.callerTag = "Main";
    open(Manager::GereEnsemble, r);
}

void ManagerBoard::openPopulation() {
    if (!data_.EnsembleEnCours) {
        tell(texts_.L_PasEnsemble);
        return;
    }
    open(Manager::NPDef);
}

void ManagerBoard::tell(const std::string& text) {
    dialogs().message(text, "Tarvel", Dialogs::Buttons::Ok, Dialogs::Icon::None);
}

}  // namespace tarvel::ui
