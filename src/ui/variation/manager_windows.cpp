#include "variation/manager_windows.h"

#include "shell/window_registry.h"
#include "variation/TGereAleaPrixFrm.h"

namespace tarvel::ui {

void registerManagerWindows(WindowRegistry& windows) {
    // The editors of the sets set the managers' hooks (openEditor, storeShownEditor,
    // closeEditor) when they are registered.
    windows.addManager<TGereAleaPrixFrm>("GereAleaPrixFrm", Manager::GereAleaPrix);
    windows.addManager<TGereAleaRdtFrm>("GereAleaRdtFrm", Manager::GereAleaRdt);
    windows.addManager<TGereAleaVariableFrm>("GereAleaVariableFrm", Manager::GereAleaVariable);
    windows.whenCleared<TGereAleaPrixFrm, TGereAleaRdtFrm, TGereAleaVariableFrm>(
        [](TGereAleaPrixFrm& m) { m.editor().hooks = {}; });
}

}  // namespace tarvel::ui
