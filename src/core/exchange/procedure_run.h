#pragma once

#include <functional>
#include <string>
#include <vector>

struct CL_Agriculteur;
struct CL_Procedure;
struct DataSet;

namespace tarvel {
class Dialogs;
}

// One run of a procedure: bind, write the exchange file, start the program on
// it, wait for its end and read the file back into the farms.
namespace tarvel::exchange {

// How the external program ended. The platform's process runner gives it.
struct ProgramOutcome {
    enum class Kind {
        Exited,      // ended by itself: `status` is its exit status
        NotStarted,  // missing, not executable, or the system refused
        Signalled,   // ended by signal `status`
        TimedOut,    // still running after `limitSeconds`: it was ended
        Cancelled,   // the user stopped the wait: it was ended
    };
    Kind kind = Kind::NotStarted;
    int status = 0;
    int limitSeconds = 0;
};

// Starts `program` with the one argument `exchangeFile` (no shell, no search
// in PATH) and waits for its end.
using ProgramStarter = std::function<ProgramOutcome(const std::string& program, const std::string& exchangeFile)>;

struct ProcedureRunResult {
    enum class Stage {
        NoData,         // no element bound on any farm: nothing written or started
        NotWritten,     // the exchange file could not be written: nothing started
        NotStarted,     // the program could not be started: nothing read back
        ProgramFailed,  // exit status not 0, a signal, the time limit or a cancel: nothing read back
        Unreadable,     // the exchange file could not be read back: the farms keep their values
        Read,           // read back, possibly with problems (missing lines, bad fields)
    };
    Stage stage = Stage::NoData;
    int bound = 0;                      // elements bound, over all farms
    int linesRead = 0;
    std::vector<std::string> problems;  // what was shown, line by line
};

// Runs the procedure for the farms, in their order. Farms no longer in the data
// set are left aside. Every message goes through `dialogs`. The farm data change
// only by reading back a program that ended with status 0 (and by the zero
// summary rows a binding may add); nothing is recomputed or written to the data file.
ProcedureRunResult Executer(const CL_Procedure& procedure, DataSet& data, const std::vector<CL_Agriculteur*>& farms,
                            const ProgramStarter& start, Dialogs& dialogs);

}  // namespace tarvel::exchange
