#pragma once

#include <string>

// Data sets holding every record kind of the data-file sections, and dumps of
// what those sections store, for round-trip tests of the section readers.
namespace datafile_fixture {

// Fills the program-wide data (after a reset) with every record kind of the
// global sections: notes, units, VAT rates, every category and item kind,
// animal kinds, species, the four activity kinds with every kind of line,
// classifications, output states, comparison series, indicators with a
// compiled formula, variables, shortcuts, trends, calendars, conversions and
// distribution keys.
void buildRichGlobalData();

// Adds farms numbered 3 and 7, two sets (the second with two population
// scenarios and a variant), the current set, the file's text, Monte Carlo
// elements and frequency tables, and trends and scenarios of variables.
void buildRichSetsData();

// Every stored field of the global sections, one per line. Numbers that a read
// renumbers on purpose (advances) and markers the writer or reader set (Flag,
// Supprimable) are left out; links show as the numbers they hold.
std::string dumpGlobalData();

// The same for the sets, the file's text and the tagged blocks (farm lines'
// own numbers left out).
std::string dumpSetsData();

}  // namespace datafile_fixture
