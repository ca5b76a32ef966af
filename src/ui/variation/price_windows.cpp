#include "variation/price_windows.h"

#include "shell/window_registry.h"
#include "shell/window_services.h"
#include "variation/TAleaPrixFrm.h"
#include "variation/TGereAleaPrixFrm.h"
#include "variation/TTVPrixChoixFrm.h"

namespace tarvel::ui {

void registerPriceWindows(WindowRegistry& windows) {
    windows.add<TTVPrixChoixFrm>("TVPrixChoixFrm", WindowRegistry::Texts::Own, [](TTVPrixChoixFrm& picker) {
        picker.OuvrirGestion = [](int nature) { services().openManagerOfNature(nature); };
    });
    windows.add<TAleaPrixFrm>("AleaPrixFrm", [&windows](TAleaPrixFrm& editor) {
        editor.togglePicker = [&windows, &editor] {
            auto* picker = windows.find<TTVPrixChoixFrm>();
            if (!picker) return;
            picker->picker().editor = &editor;
            picker->Editeur = &editor;
            picker->toggle();
        };
        editor.hidePicker = [&windows] {
            if (auto* picker = windows.existing<TTVPrixChoixFrm>()) picker->Cacher();
        };
        // Its set went: the editor forgot it, the window closes without a question.
        editor.recordWent = [&editor] { editor.close(); };
    });
    // The price sets' manager opens its sets in this editor.
    windows.whenMade<TGereAleaPrixFrm>([&windows](TGereAleaPrixFrm& manager) {
        if (typeid(manager) != typeid(TGereAleaPrixFrm)) return;  // the quantity and variable managers
        hookSetEditor<TAleaPrixFrm>(windows, manager.editor().hooks);
    });
}

}  // namespace tarvel::ui
