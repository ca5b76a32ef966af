#include "farmlist/farmlist_windows.h"

#include "dico/TTVDicoFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "forms/TListManagerFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerFarmListWindows(WindowRegistry& windows) {
    auto* list = windows.makeManager<TGereAgriFrm>("GereAgriFrm", Manager::GereAgri);
    // The managers of the dictionary and of the activities give way to the list.
    list->hooks.closeCompanions = [&windows] {
        for (const std::string& name : windows.names())
            if (auto* manager = dynamic_cast<TListManagerFrm*>(windows.find(name)); manager && manager->isVisible())
                manager->close();
    };
    // The element dictionary filled for a farm that goes must not keep its elements.
    list->hooks.farmGoing = [&windows](CL_Agriculteur& farm) {
        if (auto* entry = windows.find<TAgriSaisieFrm>()) entry->farmGoing(farm);
        auto* dico = windows.find<TTVDicoFrm>();
        if (!dico || dico->Agri != &farm) return;
        dico->hide();
        dico->TV.Clear();
        dico->Agri = nullptr;
    };
    if (auto* entry = windows.find<TAgriSaisieFrm>()) {
        list->hooks.openFarm = [entry](CL_Agriculteur& farm) { entry->openOn(farm); };
        list->hooks.resetFarmWindow = [entry] {
            // Edits the farm window still holds are stored first, as leaving their
            // section does; rows its checks refuse stay there to be mended.
            if (entry->hasUnsavedChanges() && !entry->CestBon()) return;
            entry->showModified(false);
            entry->recomputeAtActivation();
        };
    }
    // The farm dialog, the classification window and the
    // notes editor set their hooks when they are registered.
    windows.onClear([list] { list->hooks = {}; });
}

}  // namespace tarvel::ui
