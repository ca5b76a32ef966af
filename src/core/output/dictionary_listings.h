#pragma once

#include "model/CL_Vecteur.h"

class CL_Excel;
struct CL_Atelier;
struct CL_Categorie;
struct CL_Espece;

// The listings of the activity dictionary written to the spreadsheet file. The
// caller opens the file (after asking where) and closes it, except for the
// activity definition, which closes it itself.
namespace tarvel::output {

// One activity: the date heading, its name, the column heading, then its products,
// charges, volume charges and externalities with one value per phase. Closes the
// file; false when a write failed.
bool EcrireAtelier(CL_Excel& excel, const CL_Atelier& activity);

// The categories in order, each followed by its activities in vector order.
void EcrireCategoriesAtelier(CL_Excel& excel, const CL_Vecteur<CL_Categorie>& categories,
                             const CL_Vecteur<CL_Atelier>& activities);

// The perennial species in order, each followed by its activities.
void EcrireCategoriesEspece(CL_Excel& excel, const CL_Vecteur<CL_Espece>& species,
                            const CL_Vecteur<CL_Atelier>& activities);

}  // namespace tarvel::output
