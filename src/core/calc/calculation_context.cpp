#include "calc/calculation_context.h"

#include "calc/CL_Compil.h"
#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "model/DataSet.h"

namespace tarvel::calc {

ResultMode resultModeOf(int code) {
    switch (code) {
        case 1: return ResultMode::Total;
        case 2: return ResultMode::Average;
        case 3: return ResultMode::SetMember;
        default: return ResultMode::SingleFarm;
    }
}

void CalculationContext::bind(CL_Elt& e) const {
    if (compiler.CompleteElt)
        compiler.CompleteElt(e);
    else
        CompleteElt(data, e, &farm);
}

CalculationContext programContext(CL_Agriculteur& farm) {
    DataSet& data = Donnees();
    return CalculationContext{data, farm, resultModeOf(data.ModeResultat), *data.Compilateur, farmCalculationHooks()};
}

}  // namespace tarvel::calc
