/*
 * Builds the quit question by asking the top-level windows that implement UnsavedEdits what they
 * would lose. One loss puts the warning before the question; without the translation object the
 * text is empty.
 */
#include "shell/unsaved_edits.h"

#include <QApplication>
#include <QWidget>

#include "common/CL_Trad.h"

namespace tarvel::ui {

std::string quitQuestion(QuitKind kind) {
    const std::string question = Trad ? Trad->L_QuitQ : std::string();
    bool lost = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* edits = dynamic_cast<UnsavedEdits*>(w))
            lost = lost || edits->hasUnsavedChanges() ||
                   (kind == QuitKind::WithoutStoring && edits->hasUnwrittenChanges());
    if (!lost || !Trad) return question;
    return Trad->L_QuitPerte + "\n\n" + question;
}

}  // namespace tarvel::ui
