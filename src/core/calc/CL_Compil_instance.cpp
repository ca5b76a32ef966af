#include "calc/CL_Compil.h"
#include "model/DataSet.h"

CL_Compil& attachCompiler(DataSet& data) { return *data.attachPart(&DataSet::Compilateur, &CL_Compil::reset); }

// The records do not know the compiler: it attaches itself to the program's data set
// here, in the file that defines Compil, so any user of Compil gets it.
CL_Compil*& Compil = programDataSet().attachPart(&DataSet::Compilateur, &CL_Compil::reset);
