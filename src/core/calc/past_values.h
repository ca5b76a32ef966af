#pragma once

#include "model/CL_Formule.h"
#include "model/OwnedList.h"

struct CL_Agriculteur;
struct CL_Indicateur;
struct CL_Passe;
class CL_Compil;

// Past values of a farm, at the start of every calculation, once the element
// dictionary has been rebuilt: each record of the farm is linked to its element,
// and every element that a formula reads with a year code gets a record of zeros
// when it has none, so that the farm's past-values section can show it.

// Links and completes (the indicators' programs too); nothing happens for a farm
// without any record.
void LierPasse(CL_Compil& compiler, const CL_Vecteur<CL_Indicateur>& indicators, CL_Agriculteur& agri);
// CreerPasse on each distinct program of each formula line.
void CreerPasseFormules(CL_Compil& compiler, OwnedList<CL_Passe>& passe, const CL_Vecteur<CL_Formule>& formules);
// A record for each element a node reads with a year code and that has no past values.
void CreerPasse(CL_Compil& compiler, OwnedList<CL_Passe>& passe, const CL_Arbre* arbre);
