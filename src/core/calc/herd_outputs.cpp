#include "calc/herd_outputs.h"

#include "calc/calculation_context.h"
#include "calc/farm_values.h"
#include "calc/quantities.h"
#include "model/CL_Categorie.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace tarvel::calc {

std::unique_ptr<CL_AgriRes> herdProductsCharges(const CalculationContext& c,
                                                const std::vector<const CL_Troupeau*>& herds, bool values) {
    DataSet& d = c.data;
    auto results = std::make_unique<CL_AgriRes>(d.V_CatProduit, d.V_CatCharge, d.V_CatChStruct, d.V_CatRecDiv,
                                                d.V_CatDepDiv, d.V_CatRecFam, d.V_CatDepFam);
    for (const CL_Troupeau* herd : herds)
        if (herd) QuantiteTroupeauAteliers(c, *herd, *results->QVProduit, *results->QVCharge, nullptr, false);
    if (values) ValeursProduitsCharges(c.farm, *results, nullptr, nullptr, c.log);
    return results;
}

}  // namespace tarvel::calc
