#include "herd/herd_windows.h"

#include "farm/TAgriSaisieFrm.h"
#include "herd/TLBChoixBestiauxFrm.h"
#include "herd/TMvtAnneeFrm.h"
#include "herd/TTVChoixAniProChaFrm.h"
#include "herd/TTroupeauFrm.h"
#include "output/TForme01Frm.h"
#include "shell/window_registry.h"
#include "shell/window_services.h"

namespace tarvel::ui {

void registerHerdWindows(WindowRegistry& windows) {
    auto* herd = windows.make<TTroupeauFrm>("TroupeauFrm");
    auto* categories = windows.make<TLBChoixBestiauxFrm>("LBChoixBestiauxFrm");
    auto* activities = windows.make<TTVChoixAniProChaFrm>("TVChoixAniProChaFrm");
    herd->outputTable = windows.link<TForme01Frm>();

    categories->editor = &herd->editor();
    herd->showCategoryPicker = [categories] {
        categories->show();
        categories->raise();
    };
    auto* movements = registerMovementEditor(windows);
    // The herd window closing takes its floating pickers and the movement editor with it:
    // each of them points into the herd shown.
    herd->closeCategoryPicker = [categories, activities, movements] {
        categories->hide();
        activities->hide();
        movements->hide();
    };
    herd->showMovementEditor = [movements](HerdSimulation& sim, int row, int yearIndex) {
        movements->showCell(sim, row, yearIndex);
    };
    herd->editor().hideMovementEditor = [movements] { movements->hide(); };
    movements->firstYear = [herd] { return herd->editor().An_0; };
    movements->confirmed = [herd] { herd->movementConfirmed(); };
    movements->negativeRefused = [herd] { herd->negativeRefused(); };

    activities->editor = &herd->editor();
    activities->herdWindow = herd;
    activities->OuvrirGestion = [](int nature) { services().openManagerOfNature(nature); };
    herd->showActivityPicker = [activities] {
        activities->Remplir();
        activities->show();
        activities->raise();
    };

    if (auto* entry = windows.find<TAgriSaisieFrm>()) {
        entry->companions.herd = [herd](CL_Agriculteur& farm) { herd->openOn(farm); };
        entry->refreshControls();
        windows.onClear([entry] { entry->companions.herd = nullptr; });
    }
    windows.onClear([herd] {
        herd->showCategoryPicker = nullptr;
        herd->closeCategoryPicker = nullptr;
        herd->showActivityPicker = nullptr;
        herd->showMovementEditor = nullptr;
        herd->editor().hideMovementEditor = nullptr;
    });
}

}  // namespace tarvel::ui
