#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "model/record_identity.h"

struct DataSet;

namespace tarvel {
class Dialogs;
}

namespace tarvel::calc {

struct CalculationContext;

// What the calculations of one run share: a Monte Carlo run, a long-duration table,
// farms computed one after the other, the members of a set. The caller makes the run,
// computes its farms with contexts that name it (CalculationContext::run), and drops it
// after. What depends on the data alone is made at the run's first calculation and
// served to the next ones while the versions of the data it read (the data set's
// generation, removals and stores, the dictionary's builds) stand still:
// - the element dictionary (the data set's), each calculation then only starting its
//   elements' values afresh;
// - the answer of the late-reference check of each farm's formulas, by the farm's
//   identity.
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

    // How many times the run had the dictionary's records walked, and made the
    // late-reference answer of a farm.
    int dictionaryRequests() const { return dictionaryRequests_; }
    int lateReferenceChecks() const { return lateReferenceChecks_; }

private:
    int dictionaryRequests_ = 0;

    // The versions of what the late-reference check reads: the generation, the removals,
    // the stores of formulas, sales plans, stocks, indicators and dictionary records,
    // the dictionary's builds and the farm's first simulated year.
    using LateKey = std::array<unsigned long, 9>;
    static LateKey lateKeyOf(const CalculationContext& c);
    // A farm's answer: the versions the check saw, and the lines it told.
    struct LateAnswer {
        LateKey key{};
        bool kept = false;
        std::vector<std::string> lines;
    };
    std::map<model::RecordId, LateAnswer> lateAnswers_;
    int lateReferenceChecks_ = 0;
};

}  // namespace tarvel::calc
