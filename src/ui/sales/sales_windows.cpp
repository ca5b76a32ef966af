#include "sales/sales_windows.h"

#include "farm/TAgriSaisieFrm.h"
#include "output/TForme01Frm.h"
#include "sales/TCommercialisationFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerSalesWindows(WindowRegistry& windows) {
    windows.add<TTVChoixProduitFrm>("TVChoixProduitFrm", WindowRegistry::Texts::Own);
    windows.add<TCommercialisationFrm>("CommercialisationFrm", [&windows](TCommercialisationFrm& plan) {
        plan.picker = windows.link<TTVChoixProduitFrm>();
        plan.outputTable = windows.link<TForme01Frm>();
    });
    windows.whenCleared<TTVChoixProduitFrm>([](TTVChoixProduitFrm& picker) { picker.chosen = nullptr; });
    windows.whenMade<TAgriSaisieFrm>([&windows](TAgriSaisieFrm& entry) {
        entry.companions.sales = [&windows](CL_Agriculteur& farm) { openSalesPlan(windows, farm); };
        // The farm window lets its farm go: the plan shown on it goes with it.
        entry.companions.hideCompanions = [&windows, previous = entry.companions.hideCompanions] {
            if (previous) previous();
            if (auto* plan = windows.existing<TCommercialisationFrm>()) {
                plan->editor().forget();
                plan->hide();
            }
            if (auto* picker = windows.existing<TTVChoixProduitFrm>()) picker->hide();
        };
        entry.refreshControls();
    });
}

void openSalesPlan(const WindowRegistry& windows, CL_Agriculteur& farm) {
    if (auto* plan = windows.find<TCommercialisationFrm>()) plan->openOn(farm);
}

}  // namespace tarvel::ui
