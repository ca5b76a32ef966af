#include "dict/dictionary_row_editor.h"

#include "common/safe_format.h"
#include "common/text.h"

namespace tarvel::ui {

bool askRowDeletion(const SingleGridEditor& editor, const tarvel::platform::GridModel& grid, const std::string& name) {
    const std::string shown = name.empty() ? tarvel::text::trimmed(grid.Cells(2, grid.Row())) : name;
    const std::string q = tarvel::shell::formatTableText(editor.text("L_SupQ"), {tarvel::shell::textArg(shown)});
    // The row's record is marked after the answer: it must still be the one asked about.
    return editor.services().askYesNoOverData(q, editor.text("L_SupT"), Dialogs::Icon::Question);
}

}  // namespace tarvel::ui
