#include "model/CL_EtatSortie.h"

CL_EtatSortie::CL_EtatSortie() : LesElts(new CL_Vecteur<CL_Elt>) { Supprimable = 1; }

CL_EtatSortie::CL_EtatSortie(const CL_EtatSortie& other)
    : CL_0(),
      NoCategorie(other.NoCategorie),
      Categorie(other.Categorie),
      LesElts(other.LesElts ? copyEltVector(*other.LesElts) : new CL_Vecteur<CL_Elt>) {
    No = other.No;
    Nom = other.Nom;
    Supprimable = 1;
    Flag = ' ';
}

CL_EtatSortie::~CL_EtatSortie() { deleteEltVector(LesElts); }
