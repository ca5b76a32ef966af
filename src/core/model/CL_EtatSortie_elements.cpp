#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"

// The lines of an output state are dictionary elements; kept apart so that the
// output-state record needs only a declaration of them.
CL_Vecteur<CL_Elt>* copyEltVector(const CL_Vecteur<CL_Elt>& source) {
    return new CL_Vecteur<CL_Elt>(source);
}

void deleteEltVector(CL_Vecteur<CL_Elt>* elements) {
    if (!elements) return;
    elements->purge();
    delete elements;
}
