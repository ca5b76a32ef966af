#include "model/dictionary_removals.h"

#include "model/CL_Conversion.h"

namespace tarvel::model {

bool removeConversion(DataSet& data, CL_Conversion* conversion) {
    // The current conversion is the data set's own holder of one.
    if (conversion && data.ConversionEnCours == conversion && data.V_Conversion.indexOf(conversion) >= 0)
        data.ConversionEnCours = nullptr;
    return removeDictionaryRecord(data, data.V_Conversion, conversion);
}

}  // namespace tarvel::model
