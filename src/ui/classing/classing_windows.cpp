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
    windows.whenCleared<TAgriClasstFrm>([](TAgriClasstFrm& sorting) {
        sorting.farmsSorted = nullptr;
        sorting.sortedForSelection = nullptr;
    });
    windows.whenCleared<TLBTypeZoneFrm>([](TLBTypeZoneFrm& picker) { picker.valueTakers.clear(); });
}

}  // namespace tarvel::ui
