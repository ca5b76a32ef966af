#pragma once

#include <cstdint>
#include <string>

#include "datafile/datafile_sections.h"

// Data sets holding every record kind of the data-file sections, and dumps of
// what those sections store, for round-trip tests of the section readers.
struct DataSet;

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

// What reading a section's bytes gave.
struct SectionRead {
    bool ok = false;
    bool atEnd = false;    // every byte was read
    bool showLog = false;  // a record asked for the error log
    std::string error;
};

// The bytes a section writer gives for the program-wide data.
std::string writeSection(void (*write)(tarvel::io::BinaryWriter&, DataSet&));
// Reads a section's bytes at the current version into the program's data set,
// its lines going to `log` (the shared log when null).
SectionRead readSection(bool (*read)(tarvel::io::BinaryReader&, tarvel::datafile::ReadContext&),
                        const std::string& bytes, tarvel::ErrorLog* log = nullptr);

// The little-endian int32 at `at`, and its replacement.
int32_t getI32(const std::string& bytes, size_t at);
void putI32(std::string& bytes, size_t at, int32_t v);

// Empties the program-wide data, gives the data-file object the message texts
// the driver tests look for, and makes the nature codes.
void resetForDriver();

}  // namespace datafile_fixture
