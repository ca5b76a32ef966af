#pragma once

#include <string>
#include <string_view>

// Amounts typed into the treasury boxes and grids, read the forgiving way users
// type them: "1 234,6" is 1234.6, a stray letter is dropped, nothing readable is 0.
namespace tarvel::treasury {

// The largest float: a maximum of "Sans" (no maximum).
inline constexpr float kSans = 3.4028235e38f;

// The text trimmed; empty, "." or "-" is 0. Otherwise the digits are kept in order,
// the first '.' or ',' becomes the decimal point (later ones are dropped), a '-' is
// kept only before anything else kept, every other character is dropped; what is kept
// is read as a decimal number, 0 when it is none or does not fit a float. Any length.
float LireNombre(std::string_view text);

// An amount as the treasury shows it: 0 is " ", "Sans" is "  Sans", any other value
// the number format with 7 significant digits and the decimals given.
std::string TexteVal(float value, int decimals);

}  // namespace tarvel::treasury
