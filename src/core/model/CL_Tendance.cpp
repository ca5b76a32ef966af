#include "model/CL_Tendance.h"

#include <algorithm>

CL_Delta::CL_Delta() { std::fill(Pcent, Pcent + NbPcent, 100.0f); }

CL_Tendance::CL_Tendance() : Lines(new CL_Vecteur<CL_Delta>) { Supprimable = 1; }

CL_Tendance::CL_Tendance(const CL_Tendance& other)
    : CL_0(),
      Notes(other.Notes),
      Lines(other.Lines ? new CL_Vecteur<CL_Delta>(*other.Lines) : new CL_Vecteur<CL_Delta>) {
    No = other.No;
    Nom = other.Nom;
    Supprimable = 1;
    Flag = ' ';
}

CL_Tendance::~CL_Tendance() {
    if (!Lines) return;
    Lines->purge();
    delete Lines;
}
