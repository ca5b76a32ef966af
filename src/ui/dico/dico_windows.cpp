#include "dico/dico_windows.h"

#include "calc/farm_calculation.h"
#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerDicoWindows(WindowRegistry& windows) {
    windows.make<TLBChoixFrm>("LBChoixFrm");
    windows.make<TLBChoixMCFrm>("LBChoixMCFrm");
    windows.make<TLBChoixMCIndFrm>("LBChoixMCIndFrm");
    windows.make<TTVDicoFrm>("TVDicoFrm");
    // The farm calculation fills the dictionary's tree when it has computed a farm.
    tarvel::calc::farmCalculationHooks().fillDictionaryTree = [&windows](CL_Agriculteur& farm) {
        if (auto* dico = windows.find<TTVDicoFrm>()) dico->Remplir(&farm, dico->ToutElt);
    };
    windows.onClear([] { tarvel::calc::farmCalculationHooks().fillDictionaryTree = nullptr; });
}

}  // namespace tarvel::ui
