#include "sets/sets_windows.h"

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "farm/TAgriSaisieFrm.h"
#include "farm/set_commands.h"
#include "forms/outil_editor.h"
#include "model/CL_Ensemble.h"
#include "results/TResultatFrm.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "shell/window_registry.h"
#include "shell/work_progress.h"

namespace tarvel::ui {

namespace {

// A set's work followed in a progress dialog and on the manager's own bar; stopping
// it leaves the data as they were.
template <class Work>
SetCommandResult followed(TGereEnsembleFrm& manager, const char* key, const char* french, Work work) {
    WorkProgress progress(&manager, messageOr("WorkProgress", key, french));
    progress.onPercent = [&manager](int percent) { manager.showProgress(percent); };
    const sets::SetProgress steps{[&progress](int done, int total) { progress.step(done, total); },
                                  [&progress] { return progress.cancelled(); }};
    SetCommandResult result = work(steps);
    // The dialog goes before the work's last word, which it would otherwise cover.
    progress.close();
    manager.showProgress(0);
    if (result.showErrorLog) errorLog().show();
    if (!result.message.empty())
        dialogs().message(result.message, "", Dialogs::Buttons::Ok,
                          result.done() ? Dialogs::Icon::Information : Dialogs::Icon::Warning);
    return result;
}

void wireSetWork(WindowRegistry& windows, TGereEnsembleFrm& manager) {
    if (windows.link<TResultatFrm>().available())
        manager.hooks.showSetResults = [&windows, &manager](CL_Ensemble& set) {
            const SetCommandResult r =
                followed(manager, "L_ResultatsEnsemble", "R\xE9sultats de l'ensemble",
                         [&set](const sets::SetProgress& steps) { return runSetResults(set, steps); });
            if (!r.done()) return;
            if (auto* results = windows.find<TResultatFrm>()) results->openOnSet(set);
        };
    if (windows.link<TAgriSaisieFrm>().available())
        manager.hooks.buildSyntheticFarm = [&windows, &manager](CL_Ensemble& set, int mode) {
            const auto synthesis = mode == 2 ? sets::SyntheticMode::Mean : sets::SyntheticMode::Total;
            const SetCommandResult r = followed(
                manager, "L_SyntheseEnsemble", "Exploitation de synth\xE8se de l'ensemble",
                [&set, synthesis](const sets::SetProgress& steps) { return runSyntheticFarm(set, synthesis, steps); });
            if (!r.done() || !r.farm) return;
            if (auto* entry = windows.find<TAgriSaisieFrm>()) {
                entry->openOn(*r.farm);
                entry->recomputeAtActivation();
            }
        };
}

}  // namespace

void registerSetsWindows(WindowRegistry& windows) {
    // The selection windows and the notes editor set the editor's hooks
    // (unticking, selection, notes) when they come.
    windows.add<TEnsembleFrm>("EnsembleFrm", [](TEnsembleFrm& editor) {
        editor.VersExcel = [&editor] { sendCurrentGrid(editor); };
        editor.DeExcel = [&editor] { return readCurrentGridBack(editor); };
    });
    windows.addManager<TGereEnsembleFrm>("GereEnsembleFrm", Manager::GereEnsemble, [&windows](TGereEnsembleFrm& manager) {
        if (windows.link<TEnsembleFrm>().available()) {
            manager.hooks.openEditor = [&windows](CL_Ensemble* set, int mode) {
                if (auto* editor = windows.find<TEnsembleFrm>()) editor->openOn(set, mode);
            };
            manager.hooks.confirmDelete = [&windows] {
                auto* editor = windows.existing<TEnsembleFrm>();
                return editor && editor->ConfirmeSuppression();
            };
        }
        if (windows.link<TAgriSaisieFrm>().available())
            manager.hooks.resetFarmWindow = [&windows] {
                auto* entry = windows.existing<TAgriSaisieFrm>();
                if (!entry) return;
                entry->showModified(false);
                entry->recomputeAtActivation();
            };
        wireSetWork(windows, manager);
        // The notes and population windows set their hooks when they are registered.
        manager.refreshControls();
    });
    // The editor refreshes the manager's list after a store.
    windows.whenMade<TEnsembleFrm>([&windows](TEnsembleFrm& editor) {
        editor.AfficheListe = [&windows] {
            if (auto* manager = windows.existing<TGereEnsembleFrm>()) manager->AfficheListe();
        };
    });
    windows.whenCleared<TGereEnsembleFrm>([](TGereEnsembleFrm& manager) {
        // The name entry and the file writing are the manager's own.
        SetManagerHooks own;
        own.askName = std::move(manager.hooks.askName);
        own.writeDataFile = std::move(manager.hooks.writeDataFile);
        manager.hooks = std::move(own);
    });
    windows.whenCleared<TEnsembleFrm>([](TEnsembleFrm& editor) {
        editor.AfficheListe = nullptr;
        editor.membersChanged = nullptr;
    });
}

}  // namespace tarvel::ui
