#pragma once

struct CL_Agriculteur;
struct CL_Elt;
struct DataSet;
class CL_Compil;

namespace tarvel::calc {

struct FarmCalculationHooks;

// What the results of a calculation are for.
enum class ResultMode {
    Total,       // the total of a set of farms
    Average,     // the average farm of a set
    SetMember,   // one farm of a set: the caller provides the results record
    SingleFarm,  // one farm on its own
};

// The mode of a stored result code (1 total, 2 average, 3 set member, 18 or any
// other code a single farm).
ResultMode resultModeOf(int code);

// Everything one farm calculation reads and writes beside the farm: the data set
// (dictionaries, element dictionary, data-file object), the compiler that evaluates
// the formulas and the window hooks. Nothing on the calculation path reaches for
// the program's current farm or result mode, so farms can be computed one after
// the other (sets, Monte Carlo, batch changes) with a context each.
struct CalculationContext {
    DataSet& data;
    CL_Agriculteur& farm;
    ResultMode mode;
    CL_Compil& compiler;
    const FarmCalculationHooks& hooks;

    // Binds the element to this context's farm (or through the compiler's
    // replacement binding, when it has one).
    void bind(CL_Elt& e) const;
};

// A context over the program's data set, compiler, result mode and window hooks.
CalculationContext programContext(CL_Agriculteur& farm);

}  // namespace tarvel::calc
