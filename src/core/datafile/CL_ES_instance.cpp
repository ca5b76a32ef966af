#include <memory>

#include "datafile/CL_ES.h"
#include "model/DataSet.h"

CL_ES& attachDataFileObject(DataSet& data) {
    auto es = std::make_shared<CL_ES>(data);
    data.Es = es.get();
    data.attach(es, [object = es.get()] { object->clearState(); });
    return *es;
}

namespace {

// The records do not know the data file: the data-file object attaches itself to
// the program's data set here, in the file that defines ES, so any user of ES gets it.
CL_ES*& attachProgramDataFileObject() {
    attachDataFileObject(Donnees());
    return Donnees().Es;
}

}  // namespace

CL_ES*& ES = attachProgramDataFileObject();
