#include "calc/calculation_run.h"

#include "calc/calculation_context.h"
#include "calc/late_reference_answers.h"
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

void CalculationRun::reportLateReferences(const CalculationContext& c) {
    LateReferenceAnswers& answers = lateReferenceAnswers(c.data);
    const unsigned long checks = answers.checks();
    answers.report(c);
    lateReferenceChecks_ += static_cast<int>(answers.checks() - checks);
}

}  // namespace tarvel::calc
