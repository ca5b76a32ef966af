#include "datafile/CL_ES.h"
#include "model/DataSet.h"

CL_ES& attachDataFileObject(DataSet& data) { return *data.attachPart(&DataSet::Es, &CL_ES::clearState); }

// The records do not know the data file: the data-file object attaches itself to
// the program's data set here, in the file that defines ES, so any user of ES gets it.
CL_ES*& ES = programDataSet().attachPart(&DataSet::Es, &CL_ES::clearState);
