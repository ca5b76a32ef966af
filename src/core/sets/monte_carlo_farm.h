#pragma once

#include <functional>

#include "variation/monte_carlo.h"

struct CL_Elt;

namespace tarvel::calc {
struct CalculationContext;
}

// The Monte Carlo run on a farm computed by the farm calculation: what the
// frequency window and the benchmarks call.
namespace tarvel::sets {

// The run's steps over the context: compute is the farm calculation of the context's
// farm; bind binds `element` (the window's copy of the chosen element) to the fresh
// results and copies its ten values, and finds the element changed when binding
// renamed it. progress and cancel are the caller's (either may be empty).
variation::MonteCarloCallbacks farmRunSteps(const calc::CalculationContext& context, CL_Elt& element,
                                            std::function<void(int done, int total)> progress = {},
                                            std::function<bool()> cancel = {});

// The run on the context's farm with the context's generator.
variation::MonteCarloRun runMonteCarlo(const calc::CalculationContext& context, CL_Elt& element,
                                       const variation::MonteCarloRequest& request,
                                       std::function<void(int done, int total)> progress = {},
                                       std::function<bool()> cancel = {});

}  // namespace tarvel::sets
