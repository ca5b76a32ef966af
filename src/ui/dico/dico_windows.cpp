#include "dico/dico_windows.h"

#include "calc/farm_calculation.h"
#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerDicoWindows(WindowRegistry& windows) {
    windows.add<TLBChoixFrm>("LBChoixFrm");
    windows.add<TLBChoixMCFrm>("LBChoixMCFrm");
    windows.add<TLBChoixMCIndFrm>("LBChoixMCIndFrm");
    windows.add<TTVDicoFrm>("TVDicoFrm");
    // The farm calculation fills the dictionary's tree when it has computed a farm
    // (the windows that show the tree as it stands count on it).
    tarvel::calc::farmCalculationHooks().fillDictionaryTree = [&windows](CL_Agriculteur& farm) {
        if (auto* dico = windows.find<TTVDicoFrm>()) dico->Remplir(&farm, dico->ToutElt);
    };
    windows.onClear([] { tarvel::calc::farmCalculationHooks().fillDictionaryTree = nullptr; });
}

}  // namespace tarvel::ui
