#pragma once

#include "model/result_mode.h"

struct CL_Agriculteur;
struct CL_Elt;
struct DataSet;
class CL_Compil;

namespace tarvel {
class Dialogs;
class ErrorLog;
class Random;
}  // namespace tarvel

namespace tarvel::calc {

// The simulated years of a farm.
inline constexpr int kYears = 10;

struct FarmCalculationHooks;
class CalculationRun;

using model::ResultMode;
using model::resultModeCode;
using model::resultModeOf;

// Everything one farm calculation reads and writes beside the farm: the data set
// (dictionaries, element dictionary, data-file object, the zero values unbound
// elements read), the compiler that evaluates the formulas, the window hooks, the
// trace, the message log, the message boxes and the random source of the drawn
// scenarios. Nothing on the calculation path reaches for the program's current farm,
// result mode, log, dialogs or generator, so farms can be computed one after the
// other (sets, Monte Carlo, batch changes) with a context each, and two data sets on
// two threads at once.
struct CalculationContext {
    DataSet& data;
    CL_Agriculteur& farm;
    ResultMode mode;
    CL_Compil& compiler;
    const FarmCalculationHooks& hooks;
    ErrorLog& trace;  // emptied by each calculation: the trends, scenarios and prices applied
    ErrorLog& log;    // messages the user must read (refused schedules, herds to review, formula errors)
    Random& random;
    Dialogs& dialogs;  // what a fault in the data or in the dictionary tells at once
    // The trace is written only when the caller will read it (a test, a window showing
    // it): runs of calculations (sets, Monte Carlo draws, batch changes) would spend
    // most of their time formatting lines nobody reads.
    bool traced = false;
    // True for the farm form, which shows the formulas: the calculation prints every
    // program of the farm back to text (a typed text takes its printed form, a renamed
    // item its new name). No other calculation pays for texts it does not show.
    bool formulaTexts = false;
    // The run the calculation belongs to (calculation_run.h), whose caller made it;
    // none for a calculation on its own.
    CalculationRun* run = nullptr;

    // Binds the element to this context's farm (or through the compiler's
    // replacement binding, when it has one).
    void bind(CL_Elt& e) const;
};

// While a calculation (or a formula typed for one farm) runs, the compiler reads the
// context's farm and binds, logs and tells through the context; afterwards it goes
// back to what it had (a window's formula reads the current farm again).
class CompilerContext {
public:
    explicit CompilerContext(const CalculationContext& c);
    ~CompilerContext();
    CompilerContext(const CompilerContext&) = delete;
    CompilerContext& operator=(const CompilerContext&) = delete;

private:
    CL_Compil& compiler_;
    CL_Agriculteur* previousFarm_;
    const CalculationContext* previousContext_;
};

// A context over the program's data set, compiler, result mode, window hooks, trace,
// shared log, generator and dialogs; the trace is written when traced is true.
CalculationContext programContext(CL_Agriculteur& farm, bool traced = false);

}  // namespace tarvel::calc
