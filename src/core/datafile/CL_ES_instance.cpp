#include <memory>

#include "datafile/CL_ES.h"
#include "model/DataSet.h"

namespace {

// The records do not know the data file: the data-file object attaches itself to
// the data set here, in the file that defines ES, so any user of ES gets it.
CL_ES*& attachDataFileObject() {
    DataSet& data = Donnees();
    auto es = std::make_shared<CL_ES>();
    data.Es = es.get();
    data.attach(es, [object = es.get()] { object->clearState(); });
    return data.Es;
}

}  // namespace

CL_ES*& ES = attachDataFileObject();
