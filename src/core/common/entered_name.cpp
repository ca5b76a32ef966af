#include "common/entered_name.h"

#include "common/CL_Trad.h"
#include "common/text.h"

namespace tarvel::names {

EnteredName checkName(std::string_view typed) {
    EnteredName checked;
    if (const auto control = text::refusedControlIn(typed, text::TextShape::Line)) {
        checked.error = NameError::Control;
        checked.control = *control;
        return checked;
    }
    // The tab is no control a name may keep either: the file's reader drops it at the ends only.
    if (typed.find('\t') != std::string_view::npos) {
        checked.error = NameError::Control;
        checked.control = '\t';
        return checked;
    }
    checked.name = text::trimmed(typed);
    if (checked.name.empty()) checked.error = NameError::Empty;
    return checked;
}

std::string nameRefusal(const EnteredName& checked) {
    switch (checked.error) {
        case NameError::Control: return controlRefusalMessage(text::byteOf(checked.control));
        case NameError::Empty: return messageOr("CL_ES", "L_NomVide", "Nom vide");
        case NameError::None: break;
    }
    return {};
}

}  // namespace tarvel::names
