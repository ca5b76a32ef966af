#include "sets/sets_windows.h"

#include "farm/TAgriSaisieFrm.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerSetsWindows(WindowRegistry& windows) {
    // The selection windows and the notes editor set the editor's hooks
    // (unticking, selection, notes, workbook) when they come.
    windows.add<TEnsembleFrm>("EnsembleFrm");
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
        // The results, synthetic farm, notes and population windows set their
        // hooks when they are registered.
        manager.refreshControls();
    });
    // The editor refreshes the manager's list after a store, and a set it frees
    // leaves the manager's variant tree.
    windows.whenMade<TEnsembleFrm>([&windows](TEnsembleFrm& editor) {
        editor.AfficheListe = [&windows] {
            if (auto* manager = windows.existing<TGereEnsembleFrm>()) manager->AfficheListe();
        };
        editor.setGoing = [&windows](CL_Ensemble& set) {
            if (auto* manager = windows.existing<TGereEnsembleFrm>()) manager->setGoing(set);
        };
    });
    windows.onClear([&windows] {
        if (auto* manager = windows.existing<TGereEnsembleFrm>()) {
            // The name entry and the file writing are the manager's own.
            SetManagerHooks own;
            own.askName = std::move(manager->hooks.askName);
            own.writeDataFile = std::move(manager->hooks.writeDataFile);
            manager->hooks = std::move(own);
        }
        if (auto* editor = windows.existing<TEnsembleFrm>()) {
            editor->AfficheListe = nullptr;
            editor->setGoing = nullptr;
        }
    });
}

}  // namespace tarvel::ui
