#include "sets/monte_carlo_farm.h"

#include <algorithm>
#include <string>

#include "calc/calculation_context.h"
#include "calc/calculation_run.h"
#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "common/error_log.h"
#include "model/CL_Elt.h"

namespace tarvel::sets {

variation::MonteCarloCallbacks farmRunSteps(const calc::CalculationContext& context, CL_Elt& element,
                                            std::function<void(int done, int total)> progress,
                                            std::function<bool()> cancel) {
    variation::MonteCarloCallbacks steps;
    steps.compute = [&context] { calc::calculateFarm(context); };
    steps.bind = [&context, &element](std::array<float, variation::kChainYears>& values) {
        const std::string name = element.Nom;
        // A price element keeps what it computed until told otherwise: each draw has
        // new results to read.
        element.Marque = 0;
        calc::CompleteElt(context, element);
        if (element.Nom != name) return false;
        // The values are copied: the next draw's calculation replaces the results.
        if (element.Valeur)
            std::copy_n(element.Valeur, values.size(), values.begin());
        else
            values.fill(0.0f);
        return true;
    };
    steps.progress = std::move(progress);
    steps.cancel = std::move(cancel);
    return steps;
}

variation::MonteCarloRun runMonteCarlo(const calc::CalculationContext& context, CL_Elt& element,
                                       const variation::MonteCarloRequest& request,
                                       std::function<void(int done, int total)> progress,
                                       std::function<bool()> cancel) {
    // The draws share what depends on the dictionary and the formulas alone, and tell
    // each line of the log once, with its count.
    calc::CalculationRun run;
    ErrorLog::Run logRun(context.log);
    calc::CalculationContext inRun = context;
    inRun.run = &run;
    return variation::runMonteCarlo(context.farm, request, context.random,
                                    farmRunSteps(inRun, element, std::move(progress), std::move(cancel)));
}

}  // namespace tarvel::sets
