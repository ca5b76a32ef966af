#pragma once

#include <map>
#include <string>
#include <vector>

struct CL_Agriculteur;
struct DataSet;

namespace tarvel::calc {

struct CalculationContext;

// What the calculations of one run share: a Monte Carlo run, a long-duration table,
// farms computed one after the other. The caller makes the run, computes its farms with
// contexts that name it (CalculationContext::run), and drops it after: between two
// calculations of a run nothing but the calculations themselves happens (the run's
// window takes no input meanwhile), so nothing changes the dictionary, the indicators
// or the formulas the user typed. What depends on them alone is made at the run's
// first calculation and served to the others:
// - the element dictionary, asked of the data-file object once; each calculation then
//   only starts its elements' values afresh, as asking again leaves them;
// - the answer of the late-reference check of each farm's formulas, made again when the
//   calculation itself changed the farm's formula lines (a line it made or deleted).
class CalculationRun {
public:
    CalculationRun() = default;
    CalculationRun(const CalculationRun&) = delete;
    CalculationRun& operator=(const CalculationRun&) = delete;

    // The dictionary of the data set as IniV_Elt leaves it.
    void prepareDictionary(DataSet& data);

    // Tells what reportLateReferences tells for the context's farm, into the context's
    // log.
    void reportLateReferences(const CalculationContext& c);

    // How many times the run asked the data-file object for the dictionary, and made
    // the late-reference answer of a farm.
    int dictionaryRequests() const { return dictionaryRequests_; }
    int lateReferenceChecks() const { return lateReferenceChecks_; }

private:
    // The dictionary the run asked for: where its elements stood, and the values each
    // element started with.
    bool dictionaryReady_ = false;
    const void* elementArray_ = nullptr;
    int elementCount_ = 0;
    unsigned long dictionaryBuilds_ = 0;
    unsigned long generation_ = 0;
    std::vector<float*> startingValues_;
    int dictionaryRequests_ = 0;

    // A farm's formula lines and programs as the check saw them, the first simulated
    // year its messages name, and the lines it told.
    struct LateAnswer {
        std::vector<const void*> formulas;
        int firstYear = 0;
        std::vector<std::string> lines;
    };
    std::map<const CL_Agriculteur*, LateAnswer> lateAnswers_;
    int lateReferenceChecks_ = 0;
};

}  // namespace tarvel::calc
