#pragma once

#include <string>

#include "model/CL_Tendance.h"
#include "shell/window_registry.h"
#include "variation/variation_manager_editor.h"

namespace tarvel::ui {

// The price trend and scenario editor and its item picker.
void registerPriceWindows(WindowRegistry& windows);

// A manager of price or quantity sets opens, stores, closes and drops its sets in
// the editor window `Editor` (the price editor or one derived from it).
template <class Editor>
void hookSetEditor(WindowRegistry& windows, VariationManagerHooks& hooks) {
    hooks.openEditor = [&windows](CL_Tendance& set, int family, int kind, const std::string& familyText) {
        if (auto* editor = windows.find<Editor>()) editor->openOn(set, family, kind, familyText);
    };
    hooks.storeShownEditor = [&windows] {
        auto* editor = windows.existing<Editor>();
        if (editor && editor->isVisible() && editor->LabelModifieVisible()) editor->BtBnStockerClick();
    };
    hooks.closeEditor = [&windows] {
        auto* editor = windows.existing<Editor>();
        return !editor || !editor->isVisible() || editor->close();
    };
}

}  // namespace tarvel::ui
