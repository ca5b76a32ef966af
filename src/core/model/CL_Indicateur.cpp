#include "model/CL_Indicateur.h"

CL_Indicateur::CL_Indicateur() : Prog(new CL_Prog) { Supprimable = 1; }

CL_Indicateur::CL_Indicateur(const CL_Indicateur& other)
    : CL_0(),
      NoCategorie(other.NoCategorie),
      Categorie(other.Categorie),
      NoSysteme(other.NoSysteme),
      SystemeUnite(other.SystemeUnite),
      Type(other.Type),
      Prog(other.Prog ? new CL_Prog(*other.Prog) : nullptr) {
    No = other.No;
    Nom = other.Nom;
    Supprimable = 1;
    Flag = ' ';
}

CL_Indicateur::~CL_Indicateur() { delete Prog; }
