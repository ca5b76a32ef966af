#pragma once

struct CL_Agriculteur;
struct DataSet;

namespace tarvel {
class Dialogs;
class ErrorLog;
class Random;
namespace calc {
struct CalculationContext;
struct FarmCalculationHooks;
}  // namespace calc
}  // namespace tarvel

namespace tarvel::ui {

// What an editor reaches besides its grids: the data set it edits (with its data
// file and compiler), the message boxes, the shared error log, and what a farm
// calculation started from the editor needs. The program's own come from
// programEditorServices(); a test or a batch gives its own data set.
struct EditorServices {
    DataSet& data;
    Dialogs& dialogs;
    ErrorLog& log;
    const calc::FarmCalculationHooks& hooks;
    ErrorLog& trace;
    Random& random;
};

// The program's data set, log, calculation hooks, trace and generator, and the
// message boxes installed at the time of each message.
EditorServices programEditorServices();

// A calculation of `farm` over the editor's data set, compiler and result mode.
calc::CalculationContext calculationContext(const EditorServices& s, CL_Agriculteur& farm);

}  // namespace tarvel::ui
