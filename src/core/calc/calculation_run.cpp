#include "calc/calculation_run.h"

#include <algorithm>

#include "calc/calculation_context.h"
#include "calc/formula_order.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_Formule.h"
#include "model/DataSet.h"

namespace tarvel::calc {

namespace {

// Every formula line of the farm with its item and its programs, section by section.
std::vector<const void*> formulasOf(const CL_Agriculteur& farm) {
    std::vector<const void*> out;
    for (const CL_Vecteur<CL_Formule>* lines : farm.formulaVectors()) {
        out.push_back(lines);
        for (const CL_Formule* f : *lines) {
            out.push_back(f);
            if (!f) continue;
            out.push_back(f->Item);
            out.insert(out.end(), std::begin(f->Prog), std::end(f->Prog));
        }
    }
    return out;
}

}  // namespace

void CalculationRun::prepareDictionary(DataSet& data) {
    CL_Vecteur<CL_Elt>& elements = data.V_Elt;
    const unsigned long builds = data.Es->dictionaryBuilds();
    // The dictionary is the one the run asked for: nothing can have changed it since. It
    // is asked for again should it have moved all the same.
    if (dictionaryReady_ && elementArray_ == elements.Elements && elementCount_ == elements.Nbelt &&
        dictionaryBuilds_ == builds && generation_ == data.Generation) {
        for (int i = 0; i < elementCount_; ++i) {
            CL_Elt* e = elements[i];
            if (!e) continue;
            e->Passe = nullptr;
            e->Marque = 0;
            std::fill(std::begin(e->OwnPasse), std::end(e->OwnPasse), 0.0f);
            std::fill(std::begin(e->OwnValeur), std::end(e->OwnValeur), 0.0f);
            e->Valeur = startingValues_[static_cast<size_t>(i)];
        }
        return;
    }
    data.Es->IniV_Elt();
    ++dictionaryRequests_;
    dictionaryReady_ = true;
    elementArray_ = elements.Elements;
    elementCount_ = elements.Nbelt;
    dictionaryBuilds_ = data.Es->dictionaryBuilds();
    generation_ = data.Generation;
    startingValues_.assign(static_cast<size_t>(elementCount_), nullptr);
    for (int i = 0; i < elementCount_; ++i)
        if (const CL_Elt* e = elements[i]) startingValues_[static_cast<size_t>(i)] = e->Valeur;
}

void CalculationRun::reportLateReferences(const CalculationContext& c) {
    LateAnswer& answer = lateAnswers_[&c.farm];
    std::vector<const void*> formulas = formulasOf(c.farm);
    const int firstYear = c.farm.firstYear();
    if (formulas != answer.formulas || firstYear != answer.firstYear) {
        // The check tells into a log of its own: each line it tells, once.
        ErrorLog told;
        const CalculationContext own{c.data,   c.farm,  c.mode,   c.compiler, c.hooks,        c.trace,
                                     told,     c.random, c.dialogs, c.traced,  c.formulaTexts, c.run};
        calc::reportLateReferences(own);
        answer.lines = told.lines();
        ++lateReferenceChecks_;
        if (told.dropped() > 0) {
            answer.formulas.clear();
        } else {
            answer.formulas = std::move(formulas);
            answer.firstYear = firstYear;
        }
    }
    // A log near its limit counts each line it drops, as often as the check tells it:
    // the check itself tells them then.
    if (answer.formulas.empty() || c.log.lines().size() + answer.lines.size() >= ErrorLog::kMaxLines) {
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
