#include "forms/forms_windows.h"

#include "data_window_services.h"
#include "forms/TForme00Frm.h"
#include "forms/TForme0Frm.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/TTVChoixFrm.h"
#include "shell/program_participants.h"
#include "shell/window_registry.h"
#include "shell/window_services.h"

namespace tarvel::ui {

void registerFormsWindows(WindowRegistry& windows) {
    auto* services = windows.make<TForme0Frm>("Forme0Frm", WindowRegistry::Texts::Own);
    tarvel::platform::DataWindowServices::Global = services;
    windows.onClear([] { tarvel::platform::DataWindowServices::Global = nullptr; });
    windows.make<TForme00Frm>("Forme00Frm");
    // The tree picker of the farm data-entry window, which binds its choice to it.
    windows.make<TTVChoixFrm>("TVChoixFrm", WindowRegistry::Texts::Own)->OuvrirGestion = [](int nature) {
        tarvel::ui::services().openManagerOfNature(nature);
    };
    tarvel::shell::programParticipants().add("QuelExcelCSVFrm", &TQuelExcelCSVFrm::instance());
    windows.onClear([] { tarvel::shell::programParticipants().remove(&TQuelExcelCSVFrm::instance()); });
}

}  // namespace tarvel::ui
