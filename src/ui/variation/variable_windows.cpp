#include "variation/variable_windows.h"

#include "shell/window_registry.h"
#include "variation/TAlVariableFrm.h"
#include "variation/TGereAleaPrixFrm.h"
#include "variation/TTVPrixChoixFrm.h"

namespace tarvel::ui {

void registerVariableWindows(WindowRegistry& windows) {
    // The price editor's picker, told which editor it serves each time it shows.
    windows.add<TAlVariableFrm>("AlVariableFrm", [&windows](TAlVariableFrm& editor) {
        editor.togglePicker = [&windows, &editor] {
            auto* picker = windows.find<TTVPrixChoixFrm>();
            if (!picker) return;
            if (picker->isVisible() && picker->picker().editor != &editor) picker->Cacher();
            picker->picker().editor = &editor;
            picker->Editeur = &editor;
            picker->toggle();
        };
        editor.hidePicker = [&windows, &editor] {
            auto* picker = windows.existing<TTVPrixChoixFrm>();
            if (picker && picker->picker().editor == &editor) picker->Cacher();
        };
        // Its set went: the editor forgot it, the window closes without a question.
        editor.recordWent = [&editor] { editor.close(); };
    });
    windows.onClear([&windows] {
        auto* picker = windows.existing<TTVPrixChoixFrm>();
        auto* editor = windows.existing<TAlVariableFrm>();
        if (picker && editor && picker->picker().editor == editor) {
            picker->picker().editor = nullptr;
            picker->Editeur = nullptr;
        }
    });
    // The variables manager opens its sets here, under its caption of the kind.
    windows.whenMade<TGereAleaVariableFrm>([&windows](TGereAleaVariableFrm& manager) {
        VariationManagerEditor& sets = manager.editor();
        sets.hooks.openEditor = [&windows, &sets](CL_Tendance& set, int, int, const std::string&) {
            auto* editor = windows.find<TAlVariableFrm>();
            if (!editor) return;
            // A store refused (a variable without farm values) keeps its rows on screen.
            if (editor->isVisible() && editor->LabelModifieVisible()) {
                editor->raise();
                return;
            }
            editor->openOn(set, sets.editorCaption(), sets.editorGridTag());
        };
        sets.hooks.storeShownEditor = [&windows] {
            auto* editor = windows.existing<TAlVariableFrm>();
            if (editor && editor->isVisible() && editor->LabelModifieVisible()) {
                editor->VariableTrendEditor::BtBnStockerClick();
                editor->refresh();
            }
        };
        sets.hooks.closeEditor = [&windows] {
            auto* editor = windows.existing<TAlVariableFrm>();
            return !editor || !editor->isVisible() || editor->close();
        };
    });
}

}  // namespace tarvel::ui
