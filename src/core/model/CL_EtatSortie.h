#pragma once

#include <string>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"

struct CL_Categorie;
struct CL_Elt;

// An output state or a comparison series: a named list of dictionary elements and
// layout lines, which it owns.
struct CL_EtatSortie : CL_0 {
    int NoCategorie = 0;
    CL_Categorie* Categorie = nullptr;
    CL_Vecteur<CL_Elt>* LesElts = nullptr;  // owned, with its lines
    std::string Notes;

    CL_EtatSortie();
    // Keeps the name, number and category; each line is copied; notes start empty.
    CL_EtatSortie(const CL_EtatSortie& other);
    CL_EtatSortie& operator=(const CL_EtatSortie&) = delete;
    ~CL_EtatSortie();
};

// Deep copy of a list of lines (each line copied) and its release (lines, then the
// vector). They need the complete line type, so they live in their own file.
CL_Vecteur<CL_Elt>* copyEltVector(const CL_Vecteur<CL_Elt>& source);
void deleteEltVector(CL_Vecteur<CL_Elt>* elements);
