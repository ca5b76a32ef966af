/*
 * Builds the entries of two check lists, one of farms and one of sets of farms, by walking the
 * top-level items and then their variants, depth first. Both walks share one set of already
 * reached items over the whole list, so an item reached twice is entered once and a loop among
 * variants ends. The farm list only reads the data, whereas the set list also writes each
 * variant's number into it.
 */
#include "farm/farm_check_list.h"

#include <unordered_set>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"

namespace tarvel::farm {

namespace {

void addFarm(CL_Agriculteur& farm, std::vector<FarmCheckEntry>& out, std::unordered_set<const CL_Agriculteur*>& reached) {
    // A variant list that loops back must not loop the filling.
    if (!reached.insert(&farm).second) return;
    // A farm with a series is represented by the series' elements alone, so the farm itself
    // appears only if it is one of them. Null elements are skipped.
    if (farm.LstSerie && farm.LstSerie->Count() > 0) {
        for (int k = 0; k < farm.LstSerie->Count(); ++k) {
            const EntreeVariante* element = (*farm.LstSerie)[k];
            if (!element || !element->Agri) continue;
            std::string text = farm.Nom;
            if (farm.NoVariante > 9) text += std::to_string(farm.NoVariante);
            text += ' ';
            text += std::to_string(element->Agri->firstYear());
            out.push_back({std::move(text), element->Agri});
        }
    } else {
        out.push_back({farm.Nom, &farm});
    }
    for (int k = 0; k < farm.LstVariante.Count(); ++k)
        if (const EntreeVariante* variant = farm.LstVariante[k]; variant && variant->Agri)
            addFarm(*variant->Agri, out, reached);
}

void addSetVariants(CL_Ensemble& set, const std::string& name, int parentNumber, std::vector<SetCheckEntry>& out,
                    std::unordered_set<const CL_Ensemble*>& reached) {
    for (int i = 0; i < set.LstVariante.Count(); ++i) {
        CL_Ensemble* variant = set.LstVariante[i] ? set.LstVariante[i]->Ensemble : nullptr;
        if (!variant || !reached.insert(variant).second) continue;
        // The number comes from the position in the list, so a skipped position leaves a gap. The
        // second variant of variant 1 gets 1 * 10 + 2 = 12, and its text has 6 * 2 = 12 blanks
        // before the number.
        const int number = parentNumber * 10 + (i + 1);
        variant->NoVariante = number;
        const std::string digits = std::to_string(number);
        out.push_back({name + std::string(6 * digits.size(), ' ') + digits, variant});
        addSetVariants(*variant, name, number, out, reached);
    }
}

}  // namespace

std::vector<SetCheckEntry> RemplirChLBEnsembles(DataSet& data) {
    std::vector<SetCheckEntry> out;
    std::unordered_set<const CL_Ensemble*> reached;
    for (CL_Ensemble* set : data.V_Ensemble) {
        if (!set || set->EstVariante || !reached.insert(set).second) continue;
        set->NoVariante = 0;
        out.push_back({set->Nom, set});
        addSetVariants(*set, set->Nom, 0, out, reached);
    }
    return out;
}

std::vector<FarmCheckEntry> RemplirChLBAgri(const DataSet& data) {
    std::vector<FarmCheckEntry> out;
    std::unordered_set<const CL_Agriculteur*> reached;
    for (CL_Agriculteur* farm : data.V_Agriculteur)
        if (farm && farm->EstVariante != 1 && farm->EstSerie != 1) addFarm(*farm, out, reached);
    return out;
}

}  // namespace tarvel::farm
