#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "calc/farm_comparison.h"
#include "forms/record_editors.h"
#include "list_model.h"
#include "tree_model.h"

struct CL_Agriculteur;
struct CL_Elt;
struct CL_EtatSortie;
struct DataSet;

namespace tarvel::ui {

// The farm check list of the comparisons: every farm with its series elements and
// variants, nothing ticked.
void fillFarmCheckList(platform::CheckListModel& list, const DataSet& data);
// The list made again (farms made since join it, unticked) keeping the farms ticked.
void refillFarmCheckList(platform::CheckListModel& list, const DataSet& data);
// The farms ticked, in the order of the list.
std::vector<CL_Agriculteur*> tickedFarms(const platform::CheckListModel& list);

// The tree of comparison series: each category, its series, then "[...]".
void fillComparisonSeriesTree(platform::TreeModel& tree, const DataSet& data);
// The series a double click on the node compares: none for no node, a category or "[...]".
CL_EtatSortie* comparisonSeriesOfNode(const platform::TreeNode* node);
// "[...]" under a category: the series manager opens instead.
bool isNewSeriesNode(const platform::TreeNode* node);

// The comparisons of the results window without a window: the farms' figures computed
// each through its own calculation context, the refusals told in a box titled
// "Problème", the values kept until the next comparison or the window's closing.
class ComparisonEditor {
public:
    explicit ComparisonEditor(EditorServices services) : services_(services) {}

    // The window's set-up: every farm is to be computed again by an element comparison.
    void setUp() { comparison_.setUp(); }
    void close() { comparison_.LibererComparaison(); }

    // One element over the farms: the chart's series, its title and first year; none
    // after the refusal's message.
    std::optional<calc::ElementComparison> compareElement(const std::vector<CL_Agriculteur*>& farms,
                                                          const CL_Elt& key,
                                                          const calc::ComparisonProgress& progress = {});
    // A series over the farms; none after the refusal's message. `shown` is computed
    // again afterwards.
    std::optional<calc::SeriesComparison> compareSeries(const std::vector<CL_Agriculteur*>& farms,
                                                        const CL_EtatSortie& series, CL_Agriculteur* shown,
                                                        const calc::ComparisonProgress& progress = {});

    const calc::FarmComparison& data() const { return comparison_; }

private:
    void refuse(calc::ComparisonRefusal refusal) const;
    calc::ContextOf contextOf() const;

    EditorServices services_;
    calc::FarmComparison comparison_;
};

}  // namespace tarvel::ui
