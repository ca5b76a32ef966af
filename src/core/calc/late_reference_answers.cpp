#include "calc/late_reference_answers.h"

#include "calc/calculation_context.h"
#include "calc/formula_order.h"
#include "common/error_log.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"

namespace tarvel::calc {

LateReferenceAnswers::Versions LateReferenceAnswers::versionsOf() const {
    using K = model::StoreKind;
    const DataSet& d = data_;
    return {d.Generation,
            d.Removals,
            d.everyFarmStores(),
            d.storesOf(K::Indicator),
            d.storesOf(K::DictionaryRecord),
            d.Dictionary.builds()};
}

void LateReferenceAnswers::clear() {
    answers_.clear();
    versions_ = {};
}

void LateReferenceAnswers::report(const CalculationContext& c) {
    const Versions now = versionsOf();
    if (now != versions_) {
        // Let go of the answers of other versions: none serves again.
        answers_.clear();
        versions_ = now;
    }
    const int firstYear = c.farm.firstYear();
    const unsigned long farmStores = c.farm.Stores;
    auto found = answers_.find(c.farm.Id.value());
    if (found == answers_.end() || found->second.firstYear != firstYear || found->second.farmStores != farmStores) {
        // The check tells into a log of its own: each line it tells, once.
        ErrorLog told;
        const CalculationContext own{c.data,    c.farm,  c.mode,   c.compiler, c.hooks,        c.trace,
                                     told,      c.random, c.dialogs, c.traced, c.formulaTexts, c.run};
        calc::reportLateReferences(own);
        ++checks_;
        // A log that dropped lines holds not all the check would tell: not kept.
        if (told.dropped() != 0) {
            if (found != answers_.end()) answers_.erase(found);
            calc::reportLateReferences(c);
            return;
        }
        // Farms made for a while (a long table's decades, a population's farms) leave
        // answers nobody asks for again: past a bound over the data's farms, start afresh.
        if (found == answers_.end() && answers_.size() >= 2 * static_cast<size_t>(c.data.V_Agriculteur.Nbelt) + 256)
            answers_.clear();
        Answer answer{firstYear, farmStores, told.lines()};
        answer.lines.shrink_to_fit();
        found = answers_.insert_or_assign(c.farm.Id.value(), std::move(answer)).first;
    }
    const std::vector<std::string>& lines = found->second.lines;
    if (lines.empty()) return;
    // A log near its limit counts each line it drops, as often as the check tells it:
    // the check itself tells them then.
    if (c.log.lines().size() + lines.size() >= ErrorLog::kMaxLines) {
        calc::reportLateReferences(c);
        return;
    }
    tellLateReferences(c.log, lines);
}

LateReferenceAnswers& lateReferenceAnswers(DataSet& data) {
    if (!data.LateAnswers) data.attachPart(&DataSet::LateAnswers, &LateReferenceAnswers::clear);
    return *data.LateAnswers;
}

}  // namespace tarvel::calc
