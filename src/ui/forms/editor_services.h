#pragma once

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "model/DataSet.h"

namespace tarvel {
class Dialogs;
class ErrorLog;
class Random;
namespace calc {
struct FarmCalculationHooks;
}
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
inline calc::CalculationContext calculationContext(const EditorServices& s, CL_Agriculteur& farm) {
    CL_Compil& compiler = s.data.Compilateur ? *s.data.Compilateur : attachCompiler(s.data);
    return {s.data, farm, calc::resultModeOf(s.data.ModeResultat), compiler, s.hooks, s.trace, s.log,
            s.random, s.dialogs};
}

}  // namespace tarvel::ui
