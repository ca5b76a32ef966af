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

// Ten zeros: what an element points at when the farm has nothing for it. Re-zeroed
// at every such binding, so a reader that wrote into it cannot leak values.
float* ValeursNulles();

// Binds the element to the farm's values; true when the farm has something for it.
// Whatever is not found binds to ValeursNulles, never to values of another farm or
// of an earlier calculation. No farm, or a layout element: false, nothing changes.
// Indicators, calendars and items are those of the data set.
bool CompleteElt(const DataSet& data, CL_Elt& e, CL_Agriculteur* farm);
// The same over the program's data set.
bool CompleteElt(CL_Elt& e, CL_Agriculteur* farm);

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

// Binds every element of V_Elt to the farm and groups those shown (all of them, or
// those the farm has something for) by nature, object and herd figure.
std::vector<DictionaryNode> dictionaryTree(CL_Agriculteur* farm, bool all);

}  // namespace tarvel::calc
