#include "shell/unsaved_edits.h"

#include <QApplication>
#include <QWidget>

#include "common/CL_Trad.h"

namespace tarvel::ui {

std::string quitQuestion() {
    const std::string question = Trad ? Trad->L_QuitQ : std::string();
    bool unsaved = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* edits = dynamic_cast<UnsavedEdits*>(w)) unsaved = unsaved || edits->hasUnsavedChanges();
    if (!unsaved || !Trad) return question;
    return Trad->L_QuitPerte + "\n\n" + question;
}

}  // namespace tarvel::ui
