#include "dict/dictionary_row_editor.h"

#include "common/dialogs.h"
#include "common/safe_format.h"
#include "common/text.h"

namespace tarvel::ui {

bool DictionaryRowEditor::confirmDeletion(bool deletable, const std::string& name, const std::string& inUseKey) {
    if (!deletable) {
        dialogs().message(text(inUseKey), "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
        return false;
    }
    const std::string shown = name.empty() ? tarvel::text::trimmed(grid_->Cells(2, grid_->Row())) : name;
    const std::string q = tarvel::shell::formatTableText(text("L_SupQ"), {tarvel::shell::textArg(shown)});
    return dialogs().message(q, text("L_SupT"), Dialogs::Buttons::YesNo, Dialogs::Icon::Question) ==
           Dialogs::Answer::Yes;
}

}  // namespace tarvel::ui
