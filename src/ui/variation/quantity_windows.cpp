#include "qt/beside_keeper.h"
#include "variation/quantity_windows.h"

#include "shell/window_registry.h"
#include "shell/window_services.h"
#include "variation/TAleaRdtFrm.h"
#include "variation/TGereAleaPrixFrm.h"
#include "variation/TTVRdtChoixFrm.h"
#include "variation/price_windows.h"

namespace tarvel::ui {

void registerQuantityWindows(WindowRegistry& windows) {
    // Its caption follows the calling grid's kind, looked up at each activation.
    windows.add<TTVRdtChoixFrm>("TVRdtChoixFrm", WindowRegistry::Texts::Own, [](TTVRdtChoixFrm& picker) {
        picker.OuvrirGestion = [](int nature) { tarvel::ui::services().openManagerOfNature(nature); };
    });
    // The editor it served goes with the windows: the picker forgets it.
    windows.whenCleared<TTVRdtChoixFrm>([](TTVRdtChoixFrm& picker) { picker.setTarget({}); });

    // The quantity editor: its item button shows the quantity picker aimed at it,
    // or hides it.
    windows.add<TAleaRdtFrm>("AleaRdtFrm", [&windows](TAleaRdtFrm& editor) {
        editor.togglePicker = [&windows, &editor] {
            auto* picker = windows.find<TTVRdtChoixFrm>();
            if (!picker) return;
            if (picker->isVisible()) {
                picker->hide();
                return;
            }
            if (!editor.fillPickerTree(picker->TV)) return;
            picker->setTarget(editor.pickTarget());
            // Beside the editor, never over its cells or its commands.
            tarvel::qt::keepBeside(picker, &editor);
            picker->show();
            picker->raise();
            picker->FormActivate();
        };
        editor.hidePicker = [&windows] {
            if (auto* picker = windows.existing<TTVRdtChoixFrm>()) picker->hide();
        };
        // Its set went: the editor forgot it, the window closes without a question.
        editor.recordWent = [&editor] { editor.close(); };
    });

    // The quantity sets' manager opens its sets in this editor.
    windows.whenMade<TGereAleaRdtFrm>([&windows](TGereAleaRdtFrm& manager) {
        hookSetEditor<TAleaRdtFrm>(windows, manager.editor().hooks);
    });
}

}  // namespace tarvel::ui
