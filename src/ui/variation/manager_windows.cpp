#include "variation/manager_windows.h"

#include "shell/window_registry.h"
#include "variation/TGereAleaPrixFrm.h"

namespace tarvel::ui {

void registerManagerWindows(WindowRegistry& windows) {
    // The editors of the sets set the managers' hooks (openEditor, storeShownEditor,
    // closeEditor, dropEditorOf) when they are registered.
    windows.addManager<TGereAleaPrixFrm>("GereAleaPrixFrm", Manager::GereAleaPrix);
    windows.addManager<TGereAleaRdtFrm>("GereAleaRdtFrm", Manager::GereAleaRdt);
    windows.addManager<TGereAleaVariableFrm>("GereAleaVariableFrm", Manager::GereAleaVariable);
    windows.onClear([&windows] {
        for (TGereAleaPrixFrm* m : {static_cast<TGereAleaPrixFrm*>(windows.existing<TGereAleaPrixFrm>()),
                                    static_cast<TGereAleaPrixFrm*>(windows.existing<TGereAleaRdtFrm>()),
                                    static_cast<TGereAleaPrixFrm*>(windows.existing<TGereAleaVariableFrm>())})
            if (m) m->editor().hooks = {};
    });
}

}  // namespace tarvel::ui
