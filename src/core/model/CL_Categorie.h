#pragma once

#include <string>

#include "model/CL_0.h"

// Category of items, activities, animal kinds, indicators, output states,
// comparison series, distribution keys or procedures.
struct CL_Categorie : CL_0 {
    std::string Notes;

    CL_Categorie() { initBase(); }

    // The fixed categories ("Négative" 4, "Positive" 3, the default key category):
    // not deletable until the deletable flags are next computed.
    CL_Categorie(std::string nom, int no) {
        Nom = std::move(nom);
        No = no;
        Supprimable = 0;
        Flag = ' ';
    }
};
