#include "herd/herd_windows.h"

#include "farm/TAgriSaisieFrm.h"
#include "herd/TLBChoixBestiauxFrm.h"
#include "herd/TMvtAnneeFrm.h"
#include "herd/TTVChoixAniProChaFrm.h"
#include "herd/TTroupeauFrm.h"
#include "output/TForme01Frm.h"
#include "qt/beside_keeper.h"
#include "shell/window_registry.h"
#include "shell/window_services.h"

namespace tarvel::ui {

namespace {

// The herd window with its floating pickers and its movement editor, made with it.
void wireHerdWindow(WindowRegistry& windows, TTroupeauFrm& herd) {
    auto* categories = windows.find<TLBChoixBestiauxFrm>();
    auto* activities = windows.find<TTVChoixAniProChaFrm>();
    auto* movements = windows.find<TMvtAnneeFrm>();
    herd.outputTable = windows.link<TForme01Frm>();
    if (!categories || !activities || !movements) return;

    categories->editor = &herd.editor();
    // Both pickers kept beside the herd window from their showing: left to the window
    // manager the kinds' list came at the corner, over the herd list and grids.
    herd.showCategoryPicker = [categories, &herd] {
        tarvel::qt::keepBeside(categories, &herd);
        categories->show();
        categories->raise();
    };
    // The herd window closing takes its floating pickers and the movement editor with it:
    // each of them points into the herd shown.
    herd.closeCategoryPicker = [categories, activities, movements] {
        categories->hide();
        activities->hide();
        movements->hide();
    };
    herd.showMovementEditor = [movements, &herd](HerdSimulation& sim, int row, int yearIndex) {
        movements->showCell(sim, row, yearIndex, herd.editor().farm());
    };
    herd.editor().hideMovementEditor = [movements] { movements->hide(); };
    movements->firstYear = [&herd] { return herd.editor().An_0; };
    movements->confirmed = [&herd] { herd.movementConfirmed(); };
    movements->negativeRefused = [&herd] { herd.negativeRefused(); };

    activities->editor = &herd.editor();
    activities->OuvrirGestion = [](int nature) { services().openManagerOfNature(nature); };
    herd.showActivityPicker = [activities, &herd] {
        tarvel::qt::keepBeside(activities, &herd);
        activities->Remplir();
        activities->show();
        activities->raise();
    };
}

}  // namespace

void registerHerdWindows(WindowRegistry& windows) {
    windows.add<TTroupeauFrm>("TroupeauFrm", [&windows](TTroupeauFrm& herd) { wireHerdWindow(windows, herd); });
    windows.add<TLBChoixBestiauxFrm>("LBChoixBestiauxFrm");
    windows.add<TTVChoixAniProChaFrm>("TVChoixAniProChaFrm");
    registerMovementEditor(windows);

    windows.whenMade<TAgriSaisieFrm>([&windows](TAgriSaisieFrm& entry) {
        entry.companions.herd = [&windows](CL_Agriculteur& farm) {
            if (auto* herd = windows.find<TTroupeauFrm>()) herd->openOn(farm);
        };
        entry.refreshControls();
    });
    windows.whenCleared<TAgriSaisieFrm>([](TAgriSaisieFrm& entry) { entry.companions.herd = nullptr; });
    windows.whenCleared<TTroupeauFrm>([](TTroupeauFrm& herd) {
        herd.showCategoryPicker = nullptr;
        herd.closeCategoryPicker = nullptr;
        herd.showActivityPicker = nullptr;
        herd.showMovementEditor = nullptr;
        herd.editor().hideMovementEditor = nullptr;
    });
}

}  // namespace tarvel::ui
