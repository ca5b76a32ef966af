#pragma once

#include <memory>
#include <vector>

#include "model/CL_AgriRes.h"

struct CL_Troupeau;

namespace tarvel::calc {

struct CalculationContext;

// The products and charges of some herds of the context's farm, in results of their
// own: the quantities of the animal activities the herds' lines feed, without trends,
// and, when `values`, their values at the items' prices without trends, with the
// farm's animals. The farm's results and its trend sets are left as they are.
std::unique_ptr<CL_AgriRes> herdProductsCharges(const CalculationContext& context,
                                                const std::vector<const CL_Troupeau*>& herds, bool values);

}  // namespace tarvel::calc
