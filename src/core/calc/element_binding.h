#pragma once

#include <memory>
#include <string>
#include <vector>

struct CL_Agriculteur;
struct CL_Elt;
struct CL_Item;
struct CL_Tendance;
struct DataSet;

// Binding the elements of the dictionary to a farm's ten-year values, the yearly
// prices of products and charges under the farm's variation sets, and the grouping
// of the dictionary into a tree.
namespace tarvel::calc {

struct CalculationContext;

// Ten zeros of the data set: what its elements point at when the farm has nothing for
// them. Re-zeroed at every such binding, so a reader that wrote into it cannot leak
// values.
float* ValeursNulles(DataSet& data);

// Binds the element to the context's farm; true when the farm has something for it.
// Whatever is not found binds to the data set's ValeursNulles, never to values of
// another farm or of an earlier calculation. A layout element: false, nothing changes.
// Indicators, calendars and items are those of the context's data set; the prices'
// trends and scenarios go to its trace when it is traced, its generator draws the
// random scenarios.
bool CompleteElt(const CalculationContext& context, CL_Elt& e);
// The same for a farm of the data set (no farm: false, nothing changes), with the
// program's generator and no trace.
bool CompleteElt(DataSet& data, CL_Elt& e, CL_Agriculteur* farm);

// Binds every element of the context's dictionary as CompleteElt does one by one, then
// clears its marker; the farm's result lines and the dictionary's products and charges
// are found through indexes made once for the pass, not searched element by element.
void bindEveryElement(const CalculationContext& context);

// The yearly percentages of the trend's line for the item (ten values of 100 when it
// has none); null without a trend.
const float* IndicesTendance(const CL_Item* item, const CL_Tendance* trend);

// One node of the dictionary tree, in display order. Group nodes (nature, object,
// herd figure) carry an element made for them, owned by the node.
struct DictionaryNode {
    int parent = -1;  // index of the parent node; -1 at the top level
    std::string text;
    CL_Elt* element = nullptr;
    std::unique_ptr<CL_Elt> ownElement;
};

// Binds every element of the data set's V_Elt to the farm and
// groups those shown (all of them, or those the farm has something for) by nature,
// object and herd figure.
std::vector<DictionaryNode> dictionaryTree(DataSet& data, CL_Agriculteur* farm, bool all);

}  // namespace tarvel::calc
