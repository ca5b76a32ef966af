#pragma once

#include <string>
#include <string_view>

// Amounts of the treasury boxes and grids as they show. Typed ones are read as every
// numeric cell is (forms::readCellNumber).
namespace tarvel::treasury {

// The largest float: a maximum of "Sans" (no maximum).
inline constexpr float kSans = 3.4028235e38f;

// An amount as the treasury shows it: 0 is " ", "Sans" is "  Sans", any other value
// the number format with 7 significant digits and the decimals given.
std::string TexteVal(float value, int decimals);

}  // namespace tarvel::treasury
