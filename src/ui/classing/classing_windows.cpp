#include "classing/classing_windows.h"

#include "classing/TAgriClasstFrm.h"
#include "classing/TLBTypeZoneFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

// The windows that open these, or take what they give, are above them and set
// their hooks (the farm list, the farm dialog, the selection by classification).
void registerClassingWindows(WindowRegistry& windows) {
    windows.add<TAgriClasstFrm>("AgriClasstFrm");
    windows.add<TLBTypeZoneFrm>("LBTypeZoneFrm");
    windows.onClear([&windows] {
        if (auto* sorting = windows.existing<TAgriClasstFrm>()) {
            sorting->farmsSorted = nullptr;
            sorting->sortedForSelection = nullptr;
        }
        if (auto* picker = windows.existing<TLBTypeZoneFrm>()) picker->valueTakers.clear();
    });
}

}  // namespace tarvel::ui
