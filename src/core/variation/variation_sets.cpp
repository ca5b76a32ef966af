#include "variation/variation_sets.h"

#include <algorithm>

#include "common/entered_name.h"
#include "common/text.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::variation {

const std::vector<VariationVector>& variationVectors() {
    static const std::vector<VariationVector> table = {
        {kPrices, kProducts, kTrend, &DataSet::V_TendPrixProd, "L_PrixTendProd", "Tendance Prix Produits", "L_Prod",
         "Produit", 0},
        {kPrices, kProducts, kScenario, &DataSet::V_ScenPrixProd, "L_PrixScenProd", "Sc\xE9nario Prix Produits",
         "L_Prod", "Produit", 2},
        {kPrices, kCharges, kTrend, &DataSet::V_TendPrixCharge, "L_PrixTendCha", "Tendance Prix Charges", "L_Charge",
         "Charge", 1},
        {kPrices, kCharges, kScenario, &DataSet::V_ScenPrixCharge, "L_PrixScenCha", "Sc\xE9nario Prix Charges",
         "L_Charge", "Charge", 3},
        {kQuantities, kProducts, kTrend, &DataSet::V_TendQProd, "L_QuantTendProd", "Tendance Quantit\xE9s Produits",
         "L_Prod", "Produit", 0},
        {kQuantities, kProducts, kScenario, &DataSet::V_ScenQProd, "L_QuantScenProd",
         "Sc\xE9nario Quantit\xE9s Produits", "L_Prod", "Produit", 2},
        {kQuantities, kCharges, kTrend, &DataSet::V_TendQCharge, "L_QuantTendCha", "Tendance Quantit\xE9s Charges",
         "L_Charge", "Charge", 1},
        {kQuantities, kCharges, kScenario, &DataSet::V_ScenQCharge, "L_QuantScenCha",
         "Sc\xE9nario Quantit\xE9s Charges", "L_Charge", "Charge", 3},
        {kQuantities, kExternalities, kTrend, &DataSet::V_TendQExt, "L_QuantTendExt",
         "Tendance Quantit\xE9s Externalit\xE9s", "L_Exter", "Externalit\xE9", 4},
        {kQuantities, kExternalities, kScenario, &DataSet::V_ScenQExt, "L_QuantScenExt",
         "Sc\xE9nario Quantit\xE9s Externalit\xE9s", "L_Exter", "Externalit\xE9", 5},
        // The variables' editor decides its headings by its caption: these stay untranslated.
        {kVariables, kProducts, kTrend, &DataSet::V_TendVar, nullptr, "Tendance ", nullptr, "Variable", 9},
        {kVariables, kProducts, kScenario, &DataSet::V_ScenVar, nullptr, "Scenario", nullptr, "Variable", 8},
    };
    return table;
}

const VariationVector* findVariationVector(int grandeur, int famille, int genre) {
    for (const VariationVector& v : variationVectors())
        if (v.grandeur == grandeur && v.famille == famille && v.genre == genre) return &v;
    return nullptr;
}

NameStep TraiteNomTendance(CL_Vecteur<CL_Tendance>& vector, CL_Tendance* current, const std::string& name,
                           int mode) {
    const names::EnteredName checked = names::checkName(name);
    const std::string& nom = checked.name;
    if ((mode == kCopySet || mode == kRenameSet) && (!current || vector.indexOf(current) < 0))
        return {NameOutcome::NoSet, nullptr};
    if (checked.error == names::NameError::Control) return {NameOutcome::ControlInName, nullptr};
    if (mode == kRenameSet && nom == current->Nom) return {NameOutcome::Unchanged, current};
    if (nom.empty()) return {NameOutcome::EmptyName, nullptr};
    if (vector.trouveNom(nom)) return {NameOutcome::NameTaken, nullptr};
    if (mode == kRenameSet) {
        current->Nom = nom;
        return {NameOutcome::Done, current};
    }
    CL_Tendance* made = mode == kCopySet ? new CL_Tendance(*current) : new CL_Tendance;
    made->Nom = nom;
    made->Supprimable = 1;
    vector.insNouveau(made);
    return {NameOutcome::Done, made};
}

std::vector<CL_AgriDefSim*> simulationDefinitions(DataSet& data) {
    std::vector<CL_AgriDefSim*> found;
    auto add = [&found](CL_AgriDefSim* d) {
        if (d && std::find(found.begin(), found.end(), d) == found.end()) found.push_back(d);
    };
    auto addFarm = [&add](CL_Agriculteur* f) {
        if (!f) return;
        add(f->DefSim);
        if (f->LstSerie)
            for (EntreeVariante* e : *f->LstSerie)
                if (e && e->Agri) add(e->Agri->DefSim);
    };
    for (CL_Agriculteur* f : data.V_Agriculteur) addFarm(f);
    for (CL_Ensemble* s : data.V_Ensemble)
        if (s) addFarm(s->AgriTotal);
    for (CL_AgriDefSim* d : data.V_AgriDefSim) add(d);
    return found;
}

namespace {

bool links(const CL_AgriDefSim& d, const CL_Tendance& set) {
    for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k)
        if (d.*TrendLinkFields[k] == &set || d.*ScenarioLinkFields[k] == &set) return true;
    return false;
}

}  // namespace

bool variationSetUsed(DataSet& data, const CL_Tendance& set) {
    if (set.Supprimable == 0) return true;
    for (const CL_AgriDefSim* d : simulationDefinitions(data))
        if (links(*d, set)) return true;
    return false;
}

void positionsFromLinks(CL_AgriDefSim& d, const DataSet& data) {
    const CL_Vecteur<CL_Tendance>* const trends[CL_AgriDefSim::NbKinds] = {
        &data.V_TendPrixProd, &data.V_TendPrixCharge, &data.V_TendQProd, &data.V_TendQCharge, &data.V_TendQExt};
    const CL_Vecteur<CL_Tendance>* const scenarios[CL_AgriDefSim::NbKinds] = {
        &data.V_ScenPrixProd, &data.V_ScenPrixCharge, &data.V_ScenQProd, &data.V_ScenQCharge, &data.V_ScenQExt};
    for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k) {
        if (const CL_Tendance* t = d.*TrendLinkFields[k]; t && trends[k]->indexOf(t) >= 0)
            d.*TrendPositionFields[k] = trends[k]->indexOf(t) + 1;
        if (const CL_Tendance* s = d.*ScenarioLinkFields[k]; s && scenarios[k]->indexOf(s) >= 0)
            d.*ScenarioPositionFields[k] = scenarios[k]->indexOf(s) + 1;
    }
}

DeleteOutcome deleteVariationSet(DataSet& data, CL_Vecteur<CL_Tendance>& vector, CL_Tendance* set) {
    if (!set || vector.indexOf(set) < 0) return DeleteOutcome::NotFound;
    if (variationSetUsed(data, *set)) return DeleteOutcome::Used;
    vector.sup(set);
    for (CL_AgriDefSim* d : simulationDefinitions(data)) positionsFromLinks(*d, data);
    data.announceRemoval(tarvel::model::RecordKind::VariationSet);
    return DeleteOutcome::Deleted;
}

}  // namespace tarvel::variation
