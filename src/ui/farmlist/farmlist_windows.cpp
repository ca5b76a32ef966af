#include "farmlist/farmlist_windows.h"

#include "dico/TTVDicoFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "forms/TListManagerFrm.h"
#include "results/TResultatFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerFarmListWindows(WindowRegistry& windows) {
    windows.addManager<TGereAgriFrm>("GereAgriFrm", Manager::GereAgri, [&windows](TGereAgriFrm& list) {
        // The managers of the dictionary and of the activities give way to the list:
        // those made, as no other can be showing.
        list.hooks.closeCompanions = [&windows] {
            for (const std::string& name : windows.names())
                if (auto* manager = dynamic_cast<TListManagerFrm*>(windows.existing(name));
                    manager && manager->isVisible())
                    manager->close();
        };
        // The element dictionary filled for a farm that goes must not keep its elements.
        list.hooks.farmGoing = [&windows](CL_Agriculteur& farm) {
            if (auto* entry = windows.existing<TAgriSaisieFrm>()) entry->farmGoing(farm);
            if (auto* results = windows.existing<TResultatFrm>()) results->farmGoing(farm);
            auto* dico = windows.existing<TTVDicoFrm>();
            if (!dico || dico->Agri != &farm) return;
            dico->hide();
            dico->TV.Clear();
            dico->Agri = nullptr;
        };
        if (windows.link<TAgriSaisieFrm>().available()) {
            list.hooks.openFarm = [&windows](CL_Agriculteur& farm) {
                if (auto* entry = windows.find<TAgriSaisieFrm>()) entry->openOn(farm);
            };
            list.hooks.resetFarmWindow = [&windows] {
                // A farm window not made yet holds nothing to store or to show again.
                auto* entry = windows.existing<TAgriSaisieFrm>();
                if (!entry) return;
                // Edits the farm window still holds are stored first, as leaving their
                // section does; rows its checks refuse stay there to be mended.
                if (entry->hasUnsavedChanges() && !entry->CestBon()) return;
                entry->showModified(false);
                entry->recomputeAtActivation();
            };
        }
        // The farm dialog, the classification window and the
        // notes editor set their hooks when they are registered.
    });
    windows.onClear([&windows] {
        if (auto* list = windows.existing<TGereAgriFrm>()) list->hooks = {};
    });
}

}  // namespace tarvel::ui
