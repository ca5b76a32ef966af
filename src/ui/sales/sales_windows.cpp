#include "sales/sales_windows.h"

#include "farm/TAgriSaisieFrm.h"
#include "output/TForme01Frm.h"
#include "sales/TCommercialisationFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerSalesWindows(WindowRegistry& windows) {
    auto* picker = windows.make<TTVChoixProduitFrm>("TVChoixProduitFrm", WindowRegistry::Texts::Own);
    auto* plan = windows.make<TCommercialisationFrm>("CommercialisationFrm");
    plan->picker = picker;
    plan->outputTable = windows.link<TForme01Frm>();
    windows.onClear([picker] { picker->chosen = nullptr; });
    if (auto* entry = windows.find<TAgriSaisieFrm>()) {
        entry->companions.sales = [&windows](CL_Agriculteur& farm) { openSalesPlan(windows, farm); };
        // The farm window lets its farm go: the plan shown on it goes with it.
        entry->companions.hideCompanions = [plan, picker, previous = entry->companions.hideCompanions] {
            if (previous) previous();
            plan->editor().forget();
            plan->hide();
            picker->hide();
        };
        entry->refreshControls();
    }
}

void openSalesPlan(const WindowRegistry& windows, CL_Agriculteur& farm) {
    if (auto* plan = windows.find<TCommercialisationFrm>()) plan->openOn(farm);
}

}  // namespace tarvel::ui
