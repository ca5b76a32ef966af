#include "montecarlo/frequency_windows.h"

#include <QPushButton>

#include "dico/TTVDicoFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "forms/show_activated.h"
#include "montecarlo/TFrequenceFrm.h"
#include "output/TResGraphFrm.h"
#include "qt/beside_keeper.h"
#include "results/TResultatFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

namespace {

// The farm the results window shows, before any conversion: a converted copy
// computed again would go back to the base currency.
CL_Agriculteur* resultsFarm(const WindowRegistry& windows) {
    auto* results = windows.existing<TResultatFrm>();
    if (!results) return nullptr;
    CL_Agriculteur* original = results->editor().originalFarm();
    return original ? original : results->farm();
}

}  // namespace

void registerFrequencyWindows(WindowRegistry& windows) {
    windows.add<TFrequenceFrm>("FrequenceFrm", [&windows](TFrequenceFrm& frequencies) {
        frequencies.resultsFarm = [&windows] { return resultsFarm(windows); };
        frequencies.openDictionary = [&windows, &frequencies] {
            auto* dico = windows.find<TTVDicoFrm>();
            if (!dico) return;
            dico->Mode = 4;
            dico->Remplir(frequencies.farm(), false);
            // Beside the frequencies: over them it hid their Simulation panel.
            tarvel::qt::keepBeside(dico, &frequencies);
            bringToFront(*dico);
        };
        // "DefSim": the definition of the data-entry window's farm, as its own menu opens it.
        frequencies.openDefinition = [&windows] {
            auto* entry = windows.existing<TAgriSaisieFrm>();
            if (entry && entry->farm() && entry->companions.definition) entry->companions.definition(*entry->farm());
        };
        windows.whenMade<TTVDicoFrm>([&frequencies](TTVDicoFrm& dico) {
            dico.openers.LBASimu = &frequencies.LBASimu;
            dico.openers.simulationModified = [&frequencies] { frequencies.showModified(true); };
        });
    });
    // The dictionary's mode 4 writes into the window's list: it goes with it.
    windows.whenCleared<TTVDicoFrm>([](TTVDicoFrm& dico) {
        dico.openers.LBASimu = nullptr;
        dico.openers.simulationModified = nullptr;
    });
    // The farm window lets its farm go: the run forgets it (its draws keep only values).
    windows.whenMade<TAgriSaisieFrm>([&windows](TAgriSaisieFrm& entry) {
        entry.companions.hideCompanions = [&windows, previous = entry.companions.hideCompanions] {
            if (previous) previous();
            if (auto* frequencies = windows.existing<TFrequenceFrm>()) frequencies->letGoOfFarm();
        };
    });
    windows.whenMade<TResultatFrm>([&windows](TResultatFrm& results) {
        results.BtBnMCarlo->setEnabled(true);
        QObject::connect(results.BtBnMCarlo, &QPushButton::clicked, &results, [&windows] {
            auto* frequencies = windows.find<TFrequenceFrm>();
            if (!frequencies) return;
            // The chart counts the draws above or below a value from now on.
            if (auto* graph = windows.existing<TResGraphFrm>()) {
                graph->BtBnSupA->setEnabled(true);
                graph->BtBnInfA->setEnabled(true);
            }
            // Shown, it activates; already shown, it takes the farm shown now.
            const bool shown = frequencies->isVisible();
            bringToFront(*frequencies);
            if (shown) frequencies->FormActivate();
        });
    });
}

}  // namespace tarvel::ui
