#include <memory>

#include "calc/CL_Compil.h"
#include "model/DataSet.h"

namespace {

// The records do not know the compiler: it attaches itself to the data set here,
// in the file that defines Compil, so any user of Compil gets it.
CL_Compil*& attachCompiler() {
    DataSet& data = Donnees();
    auto compiler = std::make_shared<CL_Compil>(data);
    data.Compilateur = compiler.get();
    data.attach(compiler, [object = compiler.get()] { object->reset(); });
    return data.Compilateur;
}

}  // namespace

CL_Compil*& Compil = attachCompiler();
