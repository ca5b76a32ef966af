#include "sets/sets_windows.h"

#include "forms/outil_editor.h"
#include "sets/TEnsembleFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerSetsWindows(WindowRegistry& windows) {
    // The sets manager, the selection windows and the notes editor set the
    // editor's hooks (list, unticking, selection, notes, workbook) when they come.
    windows.add<TEnsembleFrm>("EnsembleFrm", [](TEnsembleFrm& editor) {
        editor.VersExcel = [&editor] { sendCurrentGrid(editor); };
        editor.DeExcel = [&editor] { return readCurrentGridBack(editor); };
    });
}

}  // namespace tarvel::ui
