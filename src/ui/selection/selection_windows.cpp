#include "selection/selection_windows.h"

#include "classing/TAgriClasstFrm.h"
#include "selection/TLBSelectionAgriFrm.h"
#include "selection/TLBToutAgriFrm.h"
#include "selection/TLBToutEnsembleFrm.h"
#include "selection/TTriAgriFrm.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

namespace {

// The set editor the selections fill, and its window shown after them.
SelectionTarget setEditorTarget(WindowRegistry& windows) {
    SelectionTarget target;
    target.setEditor = [&windows]() -> SetEditor* { return windows.find<TEnsembleFrm>(); };
    target.setEditorChanged = [&windows] {
        if (auto* editor = windows.find<TEnsembleFrm>()) editor->display();
    };
    return target;
}

template <class W>
void closeIfShown(WindowRegistry& windows) {
    if (auto* w = windows.existing<W>(); w && w->isVisible()) w->close();
}

void wireChoice(WindowRegistry& windows, TLBSelectionAgriFrm& choice) {
    SelectionChoiceEditor& e = choice.editor();
    e.farmCheckList = [&windows]() -> FarmCheckListEditor* {
        auto* w = windows.find<TLBToutAgriFrm>();
        return w ? &w->editor() : nullptr;
    };
    e.setCheckList = [&windows]() -> SetCheckListEditor* {
        auto* w = windows.find<TLBToutEnsembleFrm>();
        return w ? &w->editor() : nullptr;
    };
    e.classification = [&windows]() -> ClassificationSelectionEditor* {
        auto* w = windows.find<TTriAgriFrm>();
        return w ? &w->editor() : nullptr;
    };
    e.setEditor = [&windows]() -> SetEditor* { return windows.find<TEnsembleFrm>(); };
    e.show.farmCheckList = [&windows] {
        if (auto* w = windows.find<TLBToutAgriFrm>()) w->display();
    };
    e.show.setCheckList = [&windows] {
        if (auto* w = windows.find<TLBToutEnsembleFrm>()) w->display();
    };
    e.show.classification = [&windows] {
        if (auto* w = windows.find<TTriAgriFrm>()) w->display();
    };
    e.show.setEditor = [&windows] {
        if (auto* w = windows.find<TEnsembleFrm>()) w->display();
    };
}

}  // namespace

void registerSelectionWindows(WindowRegistry& windows) {
    windows.add<TLBSelectionAgriFrm>("LBSelectionAgriFrm",
                                     [&windows](TLBSelectionAgriFrm& choice) { wireChoice(windows, choice); });
    windows.add<TLBToutAgriFrm>("LBToutAgriFrm", [&windows](TLBToutAgriFrm& farms) {
        farms.editor().target = setEditorTarget(windows);
    });
    windows.add<TLBToutEnsembleFrm>("LBToutEnsembleFrm", [&windows](TLBToutEnsembleFrm& sets) {
        sets.editor().target = setEditorTarget(windows);
    });
    windows.add<TTriAgriFrm>("TriAgriFrm", [&windows](TTriAgriFrm& sorting) {
        sorting.editor().target = setEditorTarget(windows);
        sorting.editor().setCheckList = [&windows]() -> SetCheckListEditor* {
            auto* w = windows.find<TLBToutEnsembleFrm>();
            return w ? &w->editor() : nullptr;
        };
        sorting.openSorting = [&windows](const std::string& vientDe) {
            if (auto* keys = windows.find<TAgriClasstFrm>()) keys->openFrom(vientDe);
        };
        sorting.closeSorting = [&windows] { closeIfShown<TAgriClasstFrm>(windows); };
    });
    // The sorting window's OK from the selection: the panels follow the new keys.
    windows.whenMade<TAgriClasstFrm>([&windows](TAgriClasstFrm& keys) {
        keys.sortedForSelection = [&windows] {
            if (auto* sorting = windows.existing<TTriAgriFrm>()) sorting->Initialise();
        };
    });

    // "Nouveau": the name accepted, the choice window takes the new set.
    windows.whenMade<TGereEnsembleFrm>([&windows](TGereEnsembleFrm& manager) {
        manager.hooks.chooseNewSetFarms = [&windows](CL_Ensemble* set) {
            auto* choice = windows.find<TLBSelectionAgriFrm>();
            if (!choice) return;
            choice->editor().openForNewSet(set);
            choice->display();
        };
        manager.refreshControls();
    });
    // "Autre Agri", a row deleted, the editor closed.
    windows.whenMade<TEnsembleFrm>([&windows](TEnsembleFrm& editor) {
        editor.openFarmSelection = [&windows] {
            auto* choice = windows.find<TLBSelectionAgriFrm>();
            if (!choice) return;
            choice->editor().VientDe = kFromSetEditor;
            choice->display();
        };
        editor.uncheckFarm = [&windows](CL_Agriculteur* farm) {
            if (auto* farms = windows.existing<TLBToutAgriFrm>()) farms->Decoche(farm);
        };
        editor.closeCompanions = [&windows, before = std::move(editor.closeCompanions)] {
            if (before) before();
            closeIfShown<TLBSelectionAgriFrm>(windows);
            closeIfShown<TLBToutAgriFrm>(windows);
            closeIfShown<TLBToutEnsembleFrm>(windows);
            closeIfShown<TTriAgriFrm>(windows);
        };
    });
    windows.whenCleared<TGereEnsembleFrm>([](TGereEnsembleFrm& manager) { manager.hooks.chooseNewSetFarms = nullptr; });
    windows.whenCleared<TAgriClasstFrm>([](TAgriClasstFrm& keys) { keys.sortedForSelection = nullptr; });
    windows.whenCleared<TEnsembleFrm>([](TEnsembleFrm& editor) {
        editor.openFarmSelection = nullptr;
        editor.uncheckFarm = nullptr;
        editor.closeCompanions = nullptr;
    });
}

}  // namespace tarvel::ui
