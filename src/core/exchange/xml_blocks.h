#pragma once

class CL_Xml;
struct CL_Agriculteur;

namespace tarvel::exchange {

// The activity, indicator and variation-set blocks, each with its guard, in
// the document's order; then, after the classifications, the farms and sets.
void writeActivityBlocks(CL_Xml& xml);
void writeFarmBlocks(CL_Xml& xml);
// One farm and its variants (the list joins farms on one line).
void writeFarm(CL_Xml& xml, const CL_Agriculteur& farm);

}  // namespace tarvel::exchange
