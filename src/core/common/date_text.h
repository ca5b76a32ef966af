#pragma once

#include <string>

namespace tarvel {

// The local date and time as the printouts and spreadsheet files head them:
// "dd/mm/yyyy hh:mm", with ":ss" when asked.
std::string nowText(bool withSeconds);

}  // namespace tarvel
