#include "calc/calculation_run.h"

#include <algorithm>

#include "calc/calculation_context.h"
#include "calc/formula_order.h"
#include "common/error_log.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

namespace tarvel::calc {

// The run's first calculation has the records walked: the run owes nothing to what
// happened before it.
void CalculationRun::prepareDictionary(DataSet& data, Dialogs& dialogs) {
    const unsigned long walks = data.Dictionary.walks();
    if (dictionaryRequests_ == 0)
        data.Dictionary.make(data, dialogs);
    else
        data.Dictionary.prepare(data, dialogs);
    if (data.Dictionary.walks() != walks) ++dictionaryRequests_;
}

CalculationRun::LateKey CalculationRun::lateKeyOf(const CalculationContext& c) {
    using K = model::StoreKind;
    const DataSet& d = c.data;
    return {d.Generation,
            d.Removals,
            d.storesOf(K::Formula),
            d.storesOf(K::SalesPlan),
            d.storesOf(K::Stock),
            d.storesOf(K::Indicator),
            d.storesOf(K::DictionaryRecord),
            d.Dictionary.builds(),
            static_cast<unsigned long>(c.farm.firstYear())};
}

void CalculationRun::reportLateReferences(const CalculationContext& c) {
    LateAnswer& answer = lateAnswers_[c.farm.Id.value()];
    const LateKey key = lateKeyOf(c);
    if (!answer.kept || key != answer.key) {
        // The check tells into a log of its own: each line it tells, once.
        ErrorLog told;
        const CalculationContext own{c.data,   c.farm,  c.mode,   c.compiler, c.hooks,        c.trace,
                                     told,     c.random, c.dialogs, c.traced,  c.formulaTexts, c.run};
        calc::reportLateReferences(own);
        answer.lines = told.lines();
        ++lateReferenceChecks_;
        answer.kept = told.dropped() == 0;
        answer.key = key;
    }
    // A log near its limit counts each line it drops, as often as the check tells it:
    // the check itself tells them then.
    if (!answer.kept || c.log.lines().size() + answer.lines.size() >= ErrorLog::kMaxLines) {
        calc::reportLateReferences(c);
        return;
    }
    bool added = false;
    for (const std::string& line : answer.lines) {
        const auto& held = c.log.lines();
        if (std::find(held.begin(), held.end(), line) != held.end()) continue;
        c.log.add(line);
        added = true;
    }
    if (added) c.log.show();
}

}  // namespace tarvel::calc
