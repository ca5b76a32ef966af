#include <memory>

#include "calc/CL_Compil.h"
#include "model/DataSet.h"

CL_Compil& attachCompiler(DataSet& data) {
    auto compiler = std::make_shared<CL_Compil>(data);
    data.Compilateur = compiler.get();
    data.attach(compiler, [object = compiler.get()] { object->reset(); });
    return *compiler;
}

namespace {

// The records do not know the compiler: it attaches itself to the program's data set
// here, in the file that defines Compil, so any user of Compil gets it.
CL_Compil*& attachProgramCompiler() {
    attachCompiler(Donnees());
    return Donnees().Compilateur;
}

}  // namespace

CL_Compil*& Compil = attachProgramCompiler();
