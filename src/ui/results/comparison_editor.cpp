#include "results/comparison_editor.h"

#include <algorithm>
#include <cstdint>

#include "common/dialogs.h"
#include "farm/farm_check_list.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"
#include "results/results_print_editor.h"

namespace tarvel::ui {

void fillFarmCheckList(platform::CheckListModel& list, const DataSet& data) {
    list.Clear();
    for (const farm::FarmCheckEntry& e : farm::RemplirChLBAgri(data)) list.Add(e.text, platform::Payload::of(e.farm));
}

void refillFarmCheckList(platform::CheckListModel& list, const DataSet& data) {
    // The ticks are kept by identity: a farm made since where a ticked one went is not ticked.
    std::vector<std::uint64_t> ticked;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Checked(i) && list.data(i).recordId()) ticked.push_back(list.data(i).recordId());
    fillFarmCheckList(list, data);
    for (int i = 0; i < list.Count(); ++i)
        if (std::find(ticked.begin(), ticked.end(), list.data(i).recordId()) != ticked.end())
            list.setChecked(i, true);
}

std::vector<CL_Agriculteur*> tickedFarms(const platform::CheckListModel& list) {
    std::vector<CL_Agriculteur*> out;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Checked(i))
            if (auto* f = list.Objects<CL_Agriculteur>(i)) out.push_back(f);
    return out;
}

void fillComparisonSeriesTree(platform::TreeModel& tree, const DataSet& data) {
    fillCategoryStateTree(tree, data.V_CatSerieComp, data.V_SerieComp);
}

bool isNewSeriesNode(const platform::TreeNode* node) {
    return node && node->Level() > 0 && node->Text() == kNewEntryNode;
}

CL_EtatSortie* comparisonSeriesOfNode(const platform::TreeNode* node) {
    if (!node || node->Level() == 0 || isNewSeriesNode(node)) return nullptr;
    return node->Objects<CL_EtatSortie>();
}

calc::ContextOf ComparisonEditor::contextOf() const {
    return [services = services_](CL_Agriculteur& farm) { return services.calculation(farm); };
}

void ComparisonEditor::refuse(calc::ComparisonRefusal refusal) const {
    const calc::ComparisonMessage m = calc::comparisonMessage(refusal);
    services_.tell(services_.textOr("ResultatFrm", m.key, m.french),
                   services_.textOr("ResultatFrm", "L_Probleme", "Probl\xE8me"), Dialogs::Icon::Warning);
}

std::optional<calc::ElementComparison> ComparisonEditor::compareElement(const std::vector<CL_Agriculteur*>& farms,
                                                                        const CL_Elt& key,
                                                                        const calc::ComparisonProgress& progress) {
    calc::ElementComparison c = comparison_.ComparaisonAgri(farms, key, contextOf(), progress);
    if (c.refusal != calc::ComparisonRefusal::None) {
        refuse(c.refusal);
        return std::nullopt;
    }
    return c;
}

std::optional<calc::SeriesComparison> ComparisonEditor::compareSeries(const std::vector<CL_Agriculteur*>& farms,
                                                                      const CL_EtatSortie& series,
                                                                      CL_Agriculteur* shown,
                                                                      const calc::ComparisonProgress& progress) {
    calc::SeriesComparison c = comparison_.ComparaisonSerie(farms, series, shown, contextOf(), progress);
    if (c.refusal != calc::ComparisonRefusal::None) {
        refuse(c.refusal);
        return std::nullopt;
    }
    return c;
}

}  // namespace tarvel::ui
