#pragma once

struct DataSet;

namespace tarvel {
class Dialogs;
}

namespace tarvel::calc {

struct CalculationContext;

// What the calculations of one run share: a Monte Carlo run, a long-duration table,
// farms computed one after the other, the members of a set. The caller makes the run,
// computes its farms with contexts that name it (CalculationContext::run), and drops it
// after. The run's first calculation has the data set's element dictionary made (its
// records walked), the next ones only start its elements' values afresh while the
// versions of the data it read stand still. The late-reference answers are the data
// set's (late_reference_answers.h), which every calculation shares, in a run or not:
// the run only counts the checks made for it.
class CalculationRun {
public:
    CalculationRun() = default;
    CalculationRun(const CalculationRun&) = delete;
    CalculationRun& operator=(const CalculationRun&) = delete;

    // The dictionary of the data set as the data set's dictionary makes it.
    void prepareDictionary(DataSet& data, Dialogs& dialogs);

    // Tells what reportLateReferences tells for the context's farm, into the context's
    // log.
    void reportLateReferences(const CalculationContext& c);

    // How many times the run had the dictionary's records walked, and had a farm's
    // formulas checked for late references.
    int dictionaryRequests() const { return dictionaryRequests_; }
    int lateReferenceChecks() const { return lateReferenceChecks_; }

private:
    int dictionaryRequests_ = 0;
    int lateReferenceChecks_ = 0;
};

}  // namespace tarvel::calc
