#pragma once

#include <string>

struct DataSet;

namespace tarvel::calc {

// Whether every formula of data names only elements its dictionary (V_Elt, as
// IniV_Elt leaves it) holds: the farms' formula lines and the indicators. A node
// naming an element no record gives (an animal or an indicator renumbered in a
// file, a node turned into an element) would read nothing each time it is computed.
// "" when they do, else why not for the first such node, naming the formula (the
// farm, the item and the first year its program serves, or the indicator), the node
// and the element.
std::string missingFormulaElement(DataSet& data);

}  // namespace tarvel::calc
