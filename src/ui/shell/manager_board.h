#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>

#include "shell/DashboardWindow.h"

struct CL_Agriculteur;
struct DataSet;

namespace tarvel::shell {
class ProgramCommands;
struct MainFormTexts;
}  // namespace tarvel::shell

namespace tarvel::ui {

// What an entry of one of the dashboard's lists opens: its manager, the nature
// code it is to manage, and whether it closes the manager a closing control opened before.
struct EntryRoute {
    Manager which;
    std::optional<int> nature;
    bool closes = true;
};

// The entries of the dashboard's lists, in list order.
inline constexpr EntryRoute kItemAtelierEntries[] = {
    {Manager::GereCatProduit, 0},  {Manager::GereCatProduit, 1}, {Manager::GereCatVariable, 3},
    {Manager::GereCatBestiaux, 45},
    // The work calendars open beside the manager opened before.
    {Manager::GereCalendrier, std::nullopt, false},
};
inline constexpr EntryRoute kItemEntrepriseEntries[] = {
    {Manager::GereCatChStruct, 9}, {Manager::GereCatChStruct, 6}, {Manager::GereCatChStruct, 5}};
inline constexpr EntryRoute kItemFamilleEntries[] = {{Manager::GereCatChStruct, 10}, {Manager::GereCatChStruct, 11}};
inline constexpr EntryRoute kItemDiversEntries[] = {{Manager::GereCatVariable, 119}};
inline constexpr EntryRoute kProductionEntries[] = {
    {Manager::GereAtelier, 15}, {Manager::GereAtelier, 14}, {Manager::GereEspece, 16}, {Manager::GereAtelier, 17}};
inline constexpr EntryRoute kAleaEntries[] = {
    {Manager::GereAleaPrix, std::nullopt}, {Manager::GereAleaRdt, std::nullopt},
    {Manager::GereAleaVariable, std::nullopt}};

// The managers the dashboard opens, each made when it is first opened, and the
// rules of opening them: the file guard (no data file open: the refusal, nothing
// opens), the closing rule (a closing control first closes the manager such a
// control opened last, if it still shows), and the current farm or set a manager
// needs.
class ManagerBoard {
public:
    ManagerBoard(DataSet& data, const tarvel::shell::MainFormTexts& texts, tarvel::shell::ProgramCommands& commands)
        : data_(data), texts_(texts), commands_(commands) {}

    // A null window takes the manager away.
    void set(Manager which, DashboardWindow* window);
    void offer(Manager which, std::function<DashboardWindow*()> find);
    // The manager, made if it is offered and not made yet; null when there is none.
    DashboardWindow* find(Manager which) const;
    bool has(Manager which) const { return static_cast<bool>(managers_[index(which)]); }

    // Shows the manager with its settings, applying the closing rule when asked.
    void open(Manager which, const ManagerRequest& request = {}, bool closes = false);
    // The same behind the file guard.
    void openGuarded(Manager which, const ManagerRequest& request = {}, bool closes = false);
    // What an entry of a list opens, behind the file guard, set up again and titled with the entry.
    void openEntry(std::span<const EntryRoute> routes, int entry, const QString& title);
    // A manager set up again for a nature code, titled as its control, behind the file guard.
    void openNature(Manager which, int nature, const QString& title, bool closes);
    // The manager of a nature code, as the pickers' "[...]" entries ask for it:
    // no guard, no closing rule; a code without a manager is told so.
    void openOfNature(int nature);
    // The current farm's data entry, and an output of the current farm; without a
    // data file or a current farm, says so.
    void openCurrentFarm();
    void forCurrentFarm(const std::function<void(CL_Agriculteur&)>& output);
    // The sets of farms at the current set, and the current set's population scenarios.
    void openCurrentSet();
    void openPopulation();

    // The manager a closing control opened last.
    DashboardWindow* lastOpened = nullptr;

private:
    static size_t index(Manager which) { return static_cast<size_t>(which); }
    bool currentFarmReady();
    void tell(const std::string& text);

    DataSet& data_;
    const tarvel::shell::MainFormTexts& texts_;
    tarvel::shell::ProgramCommands& commands_;
    std::array<std::function<DashboardWindow*()>, static_cast<size_t>(Manager::Count)> managers_{};
};

}  // namespace tarvel::ui
