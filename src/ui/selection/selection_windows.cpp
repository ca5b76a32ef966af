#include "selection/selection_windows.h"

#include "classing/TAgriClasstFrm.h"
#include "qt/beside_keeper.h"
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

// The window the selection's lists serve: the set editor they fill once it shows, else
// the window the choice was asked from (the sets manager, a procedure's definition).
QWidget* servedBySelection(WindowRegistry& windows, TLBSelectionAgriFrm& choice) {
    QWidget* asker = tarvel::qt::keptBeside(choice).served;
    if (choice.editor().VientDe == kFromProcedure) return asker;
    auto* editor = windows.existing<TEnsembleFrm>();
    return editor && editor->isVisible() ? editor : asker;
}

// A list of the selection shown beside the window it serves: left to the window manager
// it came over that window's grid and commands.
template <class W>
void showBeside(W* list, QWidget* served) {
    if (!list) return;
    if (served) tarvel::qt::keepBeside(list, served);
    list->display();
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
    e.show.farmCheckList = [&windows, &choice] {
        showBeside(windows.find<TLBToutAgriFrm>(), servedBySelection(windows, choice));
    };
    e.show.setCheckList = [&windows, &choice] {
        showBeside(windows.find<TLBToutEnsembleFrm>(), servedBySelection(windows, choice));
    };
    e.show.classification = [&windows, &choice] {
        showBeside(windows.find<TTriAgriFrm>(), servedBySelection(windows, choice));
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
        manager.hooks.chooseNewSetFarms = [&windows, &manager](CL_Ensemble* set) {
            auto* choice = windows.find<TLBSelectionAgriFrm>();
            if (!choice) return;
            choice->editor().openForNewSet(set);
            tarvel::qt::keepBeside(choice, &manager);
            choice->display();
        };
        manager.refreshControls();
    });
    // "Autre Agri", a row deleted, the editor closed.
    windows.whenMade<TEnsembleFrm>([&windows](TEnsembleFrm& editor) {
        editor.openFarmSelection = [&windows, &editor] {
            auto* choice = windows.find<TLBSelectionAgriFrm>();
            if (!choice) return;
            choice->editor().VientDe = kFromSetEditor;
            tarvel::qt::keepBeside(choice, &editor);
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
