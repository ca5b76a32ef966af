#include "dico/EditorTargets.h"

#include "forms/dictionary_picks.h"

namespace tarvel::ui {

void FormulaText::insert(const std::string& what) const {
    if (!bound()) return;
    replace(forms::insertAtCaret(text(), caret ? caret() : 0, what));
}

void FormulaText::append(const std::string& what) const {
    if (!bound()) return;
    replace(text() + what);
}

}  // namespace tarvel::ui
