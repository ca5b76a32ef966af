#pragma once

#include <string>
#include <vector>

#include "access/access_run.h"

struct DataSet;

namespace tarvel::access {

struct ExchangeOptions {
    // Where the step logs and traces go; empty: the current folder.
    std::string logFolder;
    RunProgress progress;
};

struct ExportOutcome {
    bool written = false;   // the database is complete at the chosen path
    bool cancelled = false;
    std::string message;    // why not, for the user (empty when written)
    int refusedRows = 0;    // rows a key refused, each in the step log
    std::vector<std::string> faults;
};

// The whole data set into a new SQLite database at path, built in a temporary file
// of the same folder and renamed over path only when complete: a failure or a
// cancel leaves any older file at path whole. projectName goes to Projet.NomFichier.
ExportOutcome exportDatabase(DataSet& data, const std::string& path,
                             const std::string& projectName, const ExchangeOptions& options = {});

struct ImportOutcome {
    bool imported = false;
    bool cancelled = false;
    std::string message;    // why not, for the user (empty when imported)
    int skippedRows = 0;
    std::vector<std::string> problems;
};

// Reads the database at path into data. The database is checked first (an SQLite
// file, the declared columns and types of each table present, integrity and keys);
// a refused database, a reader's failure or a cancel leaves data as it was. Absent
// tables read nothing, with one log line each. After the readers: farm numbers
// checked, links rebuilt, the element dictionary made again, next numbers raised.
// The data file is not written here.
ImportOutcome importDatabase(DataSet& data, const std::string& path,
                             const ExchangeOptions& options = {});

}  // namespace tarvel::access
