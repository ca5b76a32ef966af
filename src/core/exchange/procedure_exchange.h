#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/CL_Procedure.h"

// The exchange file of a procedure run: semicolon-separated lines (CR LF), a
// header, then the bound data farm by farm. The external program rewrites the
// values in place; the same lines are then read back into the farms.
namespace tarvel::exchange {

// A real as "%g" with six digits, or with the fewest more digits (up to nine)
// that read back as the same float: a value the program leaves alone comes back
// unchanged.
std::string exchangeReal(float value);

// The whole file for the bound list (empty when the list is).
std::string exchangeText(const BoundElements& bound);

// What reading back found missing or wrong; every other value was stored.
struct ReadBackReport {
    int linesRead = 0;                  // data lines read, the header apart
    std::vector<std::string> problems;  // one per missing line, short line or bad field
    bool complete() const { return problems.empty(); }
};

// Reads the file's text back into the bound data. The header is skipped; each
// line is split at every ";" (fields by position, an empty field counting), a
// CR before the line end is dropped, and fields 6 to 15 are the ten years,
// trimmed and read with "." as the decimal point. A field that gives a number,
// "0" included, is stored; a year whose field is missing or not a number, and
// every value of a missing line, keep their value and are reported. A formula
// year read becomes a program of that one number; head counts are truncated
// toward zero.
ReadBackReport LireResultats(const BoundElements& bound, std::string_view text);

}  // namespace tarvel::exchange
