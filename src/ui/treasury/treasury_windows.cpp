#include "treasury/treasury_windows.h"

#include "farm/TAgriSaisieFrm.h"
#include "shell/window_registry.h"
#include "treasury/TTresoFrm.h"

namespace tarvel::ui {

void registerTreasuryWindows(WindowRegistry& windows) {
    windows.add<TTresoFrm>("TresoFrm");
    windows.whenMade<TAgriSaisieFrm>([&windows](TAgriSaisieFrm& entry) {
        entry.companions.treasury = [&windows](CL_Agriculteur& farm) { openTreasury(windows, farm); };
        // The farm window lets its farm go: the treasury shown on it goes with it.
        entry.companions.hideCompanions = [&windows, previous = entry.companions.hideCompanions] {
            if (previous) previous();
            if (auto* menu = windows.existing<TTresoFrm>(); menu && menu->isVisible()) menu->close();
            if (auto* menu = windows.existing<TTresoFrm>()) menu->session().forget();
        };
        entry.refreshControls();
    });
}

void openTreasury(const WindowRegistry& windows, CL_Agriculteur& farm) {
    if (auto* menu = windows.find<TTresoFrm>()) menu->openOn(farm);
}

}  // namespace tarvel::ui
