#pragma once

#include <string>
#include <string_view>

// The one check of a name the user gives a record (a set, a farm, a population
// scenario, a variation set...): what the data file would keep of it is what the
// record holds from the change on.
namespace tarvel::names {

enum class NameError { None, Empty, Control };

struct EnteredName {
    NameError error = NameError::None;
    std::string name;   // trimmed as the data-file reader trims names, when accepted
    char control = 0;   // the first control character, when refused for one
    bool ok() const { return error == NameError::None; }
};

// A name as typed or pasted: refused when it holds a control character (a NUL cuts
// it in the file, the others cannot be seen where they stand) or nothing but
// blanks; otherwise the blanks around it dropped.
EnteredName checkName(std::string_view typed);

// Why a name was refused, in the language loaded; empty when it was accepted.
std::string nameRefusal(const EnteredName& checked);

}  // namespace tarvel::names
