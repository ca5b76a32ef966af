#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/record_identity.h"

struct DataSet;

namespace tarvel::calc {

struct CalculationContext;

// The answers of the late-reference check (formula_order.h), one per farm, kept for
// the data set they were made on: every calculation of a farm, alone or in a run,
// tells what the check told the last time while nothing the check reads was stored
// or removed since. Kept by the versions of the data (its generation, its removals,
// its stores of indicators and dictionary records, of every farm's formulas, sales
// plans and stocks at once, the dictionary's builds) and by the farm's identity,
// first year and own stores, never by an address: a store of one farm's records
// lets go of that farm's answer alone. A farm whose formulas read nothing too early
// costs its identity alone.
class LateReferenceAnswers {
public:
    explicit LateReferenceAnswers(DataSet& data) : data_(data) {}
    LateReferenceAnswers(const LateReferenceAnswers&) = delete;
    LateReferenceAnswers& operator=(const LateReferenceAnswers&) = delete;

    // Tells what reportLateReferences tells for the context's farm, into the context's
    // log.
    void report(const CalculationContext& c);

    // Forgets every answer (the data set emptied).
    void clear();

    // How many times a farm's formulas were walked, and how many answers are kept.
    unsigned long checks() const { return checks_; }
    size_t kept() const { return answers_.size(); }

private:
    using Versions = std::array<unsigned long, 6>;
    Versions versionsOf() const;

    struct Answer {
        int firstYear = 0;
        unsigned long farmStores = 0;  // the farm's own stores it was made with
        std::vector<std::string> lines;
    };

    DataSet& data_;
    // The versions every answer kept was made with; answers of older ones are let go.
    Versions versions_{};
    std::unordered_map<model::RecordId, Answer> answers_;
    unsigned long checks_ = 0;
};

// The data set's answers, made on first use and emptied with its data.
LateReferenceAnswers& lateReferenceAnswers(DataSet& data);

}  // namespace tarvel::calc
