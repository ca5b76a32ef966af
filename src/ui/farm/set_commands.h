#pragma once

#include <string>

#include "sets/set_results.h"
#include "sets/synthetic_farm.h"

struct CL_Agriculteur;
struct CL_Ensemble;

// What the program does on a set of farms when a window asks: its results, its
// synthetic farm. These run over the program's data and its calculation context and
// need no window; the windows show what they return.
namespace tarvel::ui {

struct SetCommandResult {
    sets::SetRun run = sets::SetRun::Done;
    // The set's total farm (results) or the synthetic farm, when done.
    CL_Agriculteur* farm = nullptr;
    // Why nothing was done (or what went wrong after), in the program's language;
    // empty when all went well.
    std::string message;
    // The synthetic farm was written to the data file.
    bool fileWritten = false;
    // The shared error log holds lines of this run the user should see.
    bool showErrorLog = false;

    bool done() const { return run == sets::SetRun::Done; }
};

// Computes the set's results into its total farm, which becomes the current farm; the
// result mode becomes that of a set and the set the current set.
SetCommandResult runSetResults(CL_Ensemble& set, const sets::SetProgress& progress = {});

// Builds the set's synthetic farm in the mode (total or mean) and rewrites the data file.
// The result mode becomes the farm's and the farm the current farm. The shared error log
// is emptied first.
SetCommandResult runSyntheticFarm(CL_Ensemble& set, sets::SyntheticMode mode, const sets::SetProgress& progress = {});

}  // namespace tarvel::ui
