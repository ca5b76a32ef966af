#include "variation/quantity_windows.h"

#include "shell/window_registry.h"
#include "shell/window_services.h"
#include "variation/TTVRdtChoixFrm.h"

namespace tarvel::ui {

void registerQuantityWindows(WindowRegistry& windows) {
    // Its caption follows the calling grid's kind, looked up at each activation.
    windows.add<TTVRdtChoixFrm>("TVRdtChoixFrm", WindowRegistry::Texts::Own, [](TTVRdtChoixFrm& picker) {
        picker.OuvrirGestion = [](int nature) { tarvel::ui::services().openManagerOfNature(nature); };
    });
    // The editor it served goes with the windows: the picker forgets it.
    windows.onClear([&windows] {
        if (auto* picker = windows.existing<TTVRdtChoixFrm>()) picker->setTarget({});
    });
}

}  // namespace tarvel::ui
