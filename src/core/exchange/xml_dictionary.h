#pragma once

class CL_Xml;

namespace tarvel::exchange {

// The dictionary blocks that come before the activities: unit systems, VAT rates,
// default rates, items by category, animal kinds, calendars, species.
void writeDictionaryBlocks(CL_Xml& xml);
// The classification values by category, after the variation sets.
void writeClassificationBlock(CL_Xml& xml);

}  // namespace tarvel::exchange
