#include "forms/forms_windows.h"

#include "data_window_services.h"
#include "datafile/CL_ES.h"
#include "forms/outil_editor.h"
#include "forms/TForme00Frm.h"
#include "forms/TForme0Frm.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/TTVChoixFrm.h"
#include "shell/program_participants.h"
#include "shell/window_registry.h"
#include "shell/window_services.h"

namespace tarvel::ui {

void registerFormsWindows(WindowRegistry& windows) {
    // The base instances, made at once: the services the data windows share, and
    // the texts of their grids' checks, which every language change loads.
    tarvel::platform::DataWindowServices::Global = windows.make<TForme0Frm>("Forme0Frm", WindowRegistry::Texts::Own);
    windows.onClear([] { tarvel::platform::DataWindowServices::Global = nullptr; });
    windows.make<TForme00Frm>("Forme00Frm");
    // The tree picker of the farm data-entry window, which binds its choice to it.
    windows.add<TTVChoixFrm>("TVChoixFrm", WindowRegistry::Texts::Own, [](TTVChoixFrm& picker) {
        picker.OuvrirGestion = [](int nature) { tarvel::ui::services().openManagerOfNature(nature); };
    });
    tarvel::shell::programParticipants().add("QuelExcelCSVFrm", &TQuelExcelCSVFrm::instance());
    windows.onClear([] { tarvel::shell::programParticipants().remove(&TQuelExcelCSVFrm::instance()); });
    // Workbooks go beside the data file open at each sending.
    OutilFrm().dataFilePath = [] { return ES ? ES->dataFilePath : std::string(); };
    windows.onClear([] { OutilFrm().dataFilePath = nullptr; });
}

tarvel::platform::DataWindowServices* dataWindowServices(const WindowRegistry& windows) {
    return windows.find<TForme0Frm>();
}

}  // namespace tarvel::ui
