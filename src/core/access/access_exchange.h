#pragma once

#include <functional>
#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/access_schema.h"

struct DataSet;

namespace tarvel::access {

struct ExchangeOptions {
    // Where the step logs and traces go; empty: the current folder.
    std::string logFolder;
    RunProgress progress;
    // After an import that succeeded, once every classification kind has been
    // ticked in the farm sorting keys: the windows showing that list refill it.
    std::function<void(DataSet&)> classificationListRefilled;
};

// One step of the export's fill order: its id (the text it logs, or the name of
// its routine when it logs none), the text logged ("" for none) and how far the
// first progress bar advances after it.
struct ExportStep {
    std::string id;
    std::string logText;
    int advance = 1;
};
// One step of the import's reading order: its id and the text it logs.
struct ImportStep {
    std::string id;
    std::string logText;
};
const std::vector<ExportStep>& exportSteps();  // the 148 steps
const std::vector<ImportStep>& importSteps();  // the 93 steps
inline constexpr int kFirstBarEnd = 96;

// What the drivers work with: the tables to create and check, and the steps the
// groups give. The program's is made of the five groups; tests make small ones.
struct ExchangeCatalogue {
    std::vector<TableDef> tables;
    std::vector<NamedWriter> writers;
    std::vector<NamedReader> readers;
    std::vector<std::function<void(DataSet&)>> raiseNextNumbers;
    // False: the Alea_Item year columns are not added (a catalogue without it).
    bool widenAleaItem = true;
};
const ExchangeCatalogue& programCatalogue();

struct ExportOutcome {
    bool written = false;   // the database is complete at the chosen path
    bool cancelled = false;
    std::string message;    // why not, for the user (empty when written)
    int refusedRows = 0;    // rows a key refused, each in the step log
    std::vector<std::string> faults;
};

// The whole data set into a new SQLite database at path, built in a temporary file
// of the same folder and renamed over path only when complete: a failure or a
// cancel leaves any older file at path whole. A file at path that another program
// holds open, or beside which lies what the engine would put into the new file
// (an unfinished write's journal, a -wal file holding changes), is not replaced,
// the message saying which and what to do. Written only once the file at path,
// opened as a user opens it, reads back as the bytes written. Through a symbolic
// link at path, the file it leads to is replaced (exportTarget). projectName goes
// to Projet.NomFichier.
ExportOutcome exportDatabase(DataSet& data, const std::string& path,
                             const std::string& projectName, const ExchangeOptions& options = {});
ExportOutcome exportDatabase(const ExchangeCatalogue& catalogue, DataSet& data, const std::string& path,
                             const std::string& projectName, const ExchangeOptions& options = {});

// The file an export to path replaces: path, or the file the symbolic link at path
// leads to (through every link of a chain).
std::string exportTarget(const std::string& path);

struct ImportOutcome {
    bool imported = false;
    bool cancelled = false;
    std::string message;    // why not, for the user (empty when imported)
    int skippedRows = 0;
    std::vector<std::string> problems;
};

// Reads the database at path into data. The database is checked first (an SQLite
// file of the size its header gives, whose structure is whole and whose indexes are
// the export's; every table there, a plain table with its declared columns, types
// and key; its keys and links read from the tables: checkIndexes, checkTables); a
// refused database, a reader's failure or a cancel leaves data as it was. After the
// readers: farm numbers checked, links rebuilt, the element dictionary made again,
// next numbers raised. The data file is not written here.
ImportOutcome importDatabase(DataSet& data, const std::string& path,
                             const ExchangeOptions& options = {});
ImportOutcome importDatabase(const ExchangeCatalogue& catalogue, DataSet& data, const std::string& path,
                             const ExchangeOptions& options = {});

// The checks the import makes before it reads anything, every index compared with
// its table besides: "" when the file at path is an SQLite database passing the
// engine's integrity check whose indexes and tables of the catalogue pass
// checkIndexes and checkTables; else why not.
std::string checkDatabase(const ExchangeCatalogue& catalogue, const std::string& path);

}  // namespace tarvel::access
