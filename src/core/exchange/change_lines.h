#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "forms/cell_texts.h"

// Reading the lines of the change files and of their keyword table.
namespace tarvel::exchange {

// The next line of a text whatever ends its lines: LF, CR LF or CR alone (a file
// of CR-only ends would otherwise be one line). False at the end of the text.
bool readTextLine(std::istream& in, std::string& line);

// The fields of a line, cut at every ";" and ",", taken as they stand (empty
// fields keep their place). One field at least.
std::vector<std::string_view> splitNames(std::string_view line);

// True when one field at least holds more than blanks: a line of separators
// and blanks holds none.
bool hasField(const std::vector<std::string_view>& fields);

// The text after the `names`-th ";" or "," of the line: the value list that
// follows that many names. Empty when the line holds fewer separators.
std::string_view textAfterNames(std::string_view line, int names);

// One value of a change file, read as every numeric cell is (forms::readCellNumber):
// blanks dropped, a leading '+' allowed, the chosen decimal separator as the point;
// the other mark ("1,5" when the point is chosen: a thousands mark or a typing slip),
// letters, exponents, control characters and what lies beyond the field are refused.
// An empty value is 0.
forms::CellNumber readChangeValue(std::string_view value, char decimalSeparator, const forms::NumberField& field);

// A value as an error line names it: blanks around dropped, a control character by
// its code, since it cannot be seen where it stands.
std::string shownValue(std::string_view value);

// A value of a list that was refused: its text and why.
struct RefusedValue {
    std::string text;
    forms::CellNumber number;
};

// Reads up to `count` values of a value list into values: a value ends at the
// CSV separator or at the end of the text and is read by readChangeValue within
// `field`. A value refused leaves its slot as it was and joins `refused`; values the
// text does not give keep what they held. Gives how many were given (refused ones too).
int readValueList(float* values, std::string_view text, int count, char csvSeparator, char decimalSeparator,
                  const forms::NumberField& field, std::vector<RefusedValue>& refused);

}  // namespace tarvel::exchange
