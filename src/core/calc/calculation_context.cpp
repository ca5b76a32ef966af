#include "calc/calculation_context.h"

#include "calc/CL_Compil.h"
#include "calc/calculation_trace.h"
#include "calc/element_binding.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "model/DataSet.h"

namespace tarvel::calc {

void CalculationContext::bind(CL_Elt& e) const {
    if (compiler.CompleteElt)
        compiler.CompleteElt(e);
    else
        CompleteElt(*this, e);
}

CompilerContext::CompilerContext(const CalculationContext& c)
    : compiler_(c.compiler), previousFarm_(c.compiler.Farm), previousContext_(c.compiler.Context) {
    compiler_.Farm = &c.farm;
    compiler_.Context = &c;
}

CompilerContext::~CompilerContext() {
    compiler_.Farm = previousFarm_;
    compiler_.Context = previousContext_;
}

CalculationContext programContext(CL_Agriculteur& farm, bool traced) {
    DataSet& data = programDataSet();
    return CalculationContext{data,
                              farm,
                              resultModeOf(data.ModeResultat),
                              *data.Compilateur,
                              farmCalculationHooks(),
                              calculationTrace(),
                              tarvel::errorLog(),
                              tarvel::programRandom(),
                              tarvel::dialogs(),
                              traced};
}

}  // namespace tarvel::calc
