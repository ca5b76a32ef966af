#include "states/states_windows.h"

#include "dico/TTVDicoFrm.h"
#include "farm/set_commands.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "qt/beside_keeper.h"
#include "qt/help_viewer.h"
#include "shell/window_registry.h"
#include "states/TDefEtatSortieFrm.h"
#include "states/TGereEtatFrm.h"

namespace tarvel::ui {

namespace {

// The dictionary picker puts its elements into the definition window's rows.
void wireDefinition(WindowRegistry& windows, TDefEtatSortieFrm& definition) {
    definition.hideDictionary = [&windows] {
        if (auto* dico = windows.existing<TTVDicoFrm>()) dico->hide();
    };
    definition.showDictionary = [&windows, &definition](int mode) {
        auto* dico = windows.find<TTVDicoFrm>();
        if (!dico) return;
        dico->Mode = mode;
        dico->Remplir(AgriEnCours, dico->ToutElt);
        // Beside the definition, leaving the manager that opened it in reach too.
        tarvel::qt::keepBeside(dico, &definition, windows.existing<TGereEtatFrm>());
        dico->show();
        dico->raise();
    };
    definition.refreshHooks();
    windows.whenMade<TTVDicoFrm>([&windows, &definition](TTVDicoFrm& dico) {
        dico.openers.stateGrid = &definition.Grille0;
        dico.openers.stateNotModifiable = [&windows] {
            auto* d = windows.find<TDefEtatSortieFrm>();
            return !d || !d->Modifiable;
        };
        dico.openers.stateModified = [&windows](int row) {
            if (auto* d = windows.find<TDefEtatSortieFrm>()) d->elementPicked(row);
        };
    });
}

void wireManager(WindowRegistry& windows, TGereEtatFrm& manager) {
    manager.openDefinition = [&windows](CL_EtatSortie* s, CL_Categorie* c, int nature, bool modifiable) {
        if (auto* d = windows.find<TDefEtatSortieFrm>()) d->ouvrir(s, c, nature, modifiable);
    };
    manager.closeDefinition = [&windows] {
        auto* d = windows.existing<TDefEtatSortieFrm>();
        return !d || !d->isVisible() || d->close();
    };
    manager.prepareDefinition = [&windows](int nature) {
        if (auto* d = windows.find<TDefEtatSortieFrm>()) tarvel::qt::setHelpContext(d, nature == 28 ? 1830 : 1820);
        if (auto* dico = windows.find<TTVDicoFrm>()) dico->Mode = nature;
    };
    manager.hideDictionary = [&windows] {
        if (auto* dico = windows.existing<TTVDicoFrm>()) dico->hide();
    };
    manager.stateManager.fillDictionary = [&windows](CL_Agriculteur& farm) {
        if (auto* dico = windows.find<TTVDicoFrm>()) dico->Remplir(&farm, dico->ToutElt);
    };
    // While the results shown are a set's, the states show the current set's total farm;
    // its calculation refreshes them.
    manager.stateManager.prepareSetDictionary = [&windows] {
        if (!EnsembleEnCours || !runSetResults(*EnsembleEnCours).done()) return;
        if (auto* dico = windows.find<TTVDicoFrm>()) dico->Remplir(EnsembleEnCours->AgriTotal, dico->ToutElt);
    };
}

}  // namespace

void registerStatesWindows(WindowRegistry& windows) {
    windows.add<TDefEtatSortieFrm>("DefEtatSortieFrm",
                                   [&windows](TDefEtatSortieFrm& definition) { wireDefinition(windows, definition); });
    windows.whenCleared<TTVDicoFrm>([](TTVDicoFrm& dico) {
        dico.openers.stateGrid = nullptr;
        dico.openers.stateNotModifiable = nullptr;
        dico.openers.stateModified = nullptr;
    });
    auto wire = [&windows](TGereEtatFrm& manager) { wireManager(windows, manager); };
    windows.addManager<TGereEtatFrm>("GereEtatFrm", Manager::GereEtat, wire);
    windows.addManager<TGereComparaisonFrm>("GereComparaisonFrm", Manager::GereComparaison, wire);
    // The managers outlive this step, which comes before their deletion.
    windows.whenCleared<TGereEtatFrm, TGereComparaisonFrm>([](TGereEtatFrm& m) {
        m.openDefinition = nullptr;
        m.closeDefinition = nullptr;
        m.prepareDefinition = nullptr;
        m.hideDictionary = nullptr;
        m.stateManager.fillDictionary = nullptr;
        m.stateManager.prepareSetDictionary = nullptr;
    });
}

}  // namespace tarvel::ui
