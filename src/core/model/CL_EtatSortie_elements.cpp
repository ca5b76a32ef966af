// INTEGRATION: the lines of an output state are CL_Elt records. Once CL_Elt (with its
// copy constructor and destructor) is defined, the first branch below is compiled and
// the stand-in is no longer used; if CL_Elt lives in another header, include that one
// instead and delete the stand-in.
#include "model/CL_EtatSortie.h"

#if __has_include("model/CL_Elt.h")

#include "model/CL_Elt.h"

CL_Vecteur<CL_Elt>* copyEltVector(const CL_Vecteur<CL_Elt>& source) {
    return new CL_Vecteur<CL_Elt>(source);
}

void deleteEltVector(CL_Vecteur<CL_Elt>* elements) {
    if (!elements) return;
    elements->purge();
    delete elements;
}

#else

#include <cstdlib>

// Stand-in while CL_Elt is only declared: no line can exist yet, so every list is
// empty and copying it means copying its step and next number.
CL_Vecteur<CL_Elt>* copyEltVector(const CL_Vecteur<CL_Elt>& source) {
    if (source.Nbelt != 0) std::abort();
    auto* copy = new CL_Vecteur<CL_Elt>;
    copy->Increment = source.Increment;
    copy->NoX = source.NoX;
    return copy;
}

void deleteEltVector(CL_Vecteur<CL_Elt>* elements) {
    if (!elements) return;
    if (elements->Nbelt != 0) std::abort();
    delete elements;
}

#endif
