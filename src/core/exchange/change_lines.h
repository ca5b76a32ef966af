#pragma once

#include <string>
#include <string_view>
#include <vector>

// Reading the lines of the change files and of their keyword table.
namespace tarvel::exchange {

// Drops the CR that a file written with CR LF leaves at the end of a line.
void dropLineEnd(std::string& line);

// The fields of a line, cut at every ";" and ",", taken as they stand (empty
// fields keep their place). One field at least.
std::vector<std::string_view> splitNames(std::string_view line);

// True when one field at least holds more than blanks: a line of separators
// and blanks holds none.
bool hasField(const std::vector<std::string_view>& fields);

// The text after the `names`-th ";" or "," of the line: the value list that
// follows that many names. Empty when the line holds fewer separators.
std::string_view textAfterNames(std::string_view line, int names);

// The number a field begins with (blanks before it skipped, "." as decimal
// point); 0 when it begins with none.
double leadingNumber(std::string_view field);
// Its whole part.
int leadingInteger(std::string_view field);

// Reads up to `count` values of a value list into values: a value ends at the
// CSV separator or at the end of the text; only digits, "-", "+" and the decimal
// separator count in it, any other character is ignored; an empty value reads as
// 0. Values the text does not give keep what they held. Gives how many were read.
int readValueList(float* values, std::string_view text, int count, char csvSeparator, char decimalSeparator);

}  // namespace tarvel::exchange
