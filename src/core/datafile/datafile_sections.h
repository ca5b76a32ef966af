#pragma once

#include <string>

#include "model/binary_io.h"

struct DataSet;

namespace tarvel {
class Dialogs;
class ErrorLog;
}  // namespace tarvel

// The sections of the farm data file, in file order, each with its writer and
// its reader. Only the data-file object calls them, in the fixed order of the file.
namespace tarvel::datafile {

// The readers and writers of the sections and their records work on these throughout.
using io::BinaryReader;
using io::BinaryWriter;

// What a reader needs besides the bytes: the data set it reads into (a fresh one,
// or one whose vectors the readers replace), and where its messages go.
struct ReadContext {
    explicit ReadContext(DataSet& into) : data(into) {}

    DataSet& data;
    int version = 136;      // format version of the file being read
    bool complet = true;    // false: the global data only
    bool showLog = false;   // set by a record that wants the error log shown after the read
    ErrorLog* log = nullptr;       // null: the program's shared log
    Dialogs* dialogs = nullptr;    // null: the dialogs in force
};

// Sections 2 to 56: notes, dictionary, activities, definitions, variation sets,
// calendars, conversions, distribution keys. The format version (section 1)
// is the driver's.
void writeGlobal(io::BinaryWriter& w, DataSet& data);
bool readGlobal(io::BinaryReader& r, ReadContext& ctx);

// Sections 57 and 58: the notes of the farm list, the farms and the current farm.
void writeFarms(io::BinaryWriter& w, DataSet& data);
bool readFarms(io::BinaryReader& r, ReadContext& ctx);

// Sections 59 to 62: the sets and the current set, the file's text, the tagged
// blocks (500 population scenarios, 4 Monte Carlo elements and frequencies,
// 119 trends and scenarios of variables) and the closing 0.
void writeSetsAndClosing(io::BinaryWriter& w, DataSet& data);
bool readSetsAndClosing(io::BinaryReader& r, ReadContext& ctx);

}  // namespace tarvel::datafile
