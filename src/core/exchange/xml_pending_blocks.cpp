// Placeholders until the activity and farm blocks join the export.
#include "exchange/CL_Xml.h"

void CL_Xml::EcrireAgriculteur(const CL_Agriculteur&) {}

namespace tarvel::exchange {

void writeActivityBlocks(CL_Xml&) {}
void writeFarmBlocks(CL_Xml&) {}

}  // namespace tarvel::exchange
