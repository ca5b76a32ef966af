#pragma once

#include <string>

// A nature code with its name in the current language.
struct CL_Poste {
    int No = 0;  // the nature code, also its number in V_Poste
    std::string Nom;
    char Supprimable = 0;
    char Flag = ' ';

    CL_Poste() = default;
    CL_Poste(int code, std::string nom) : No(code), Nom(std::move(nom)) {}
    CL_Poste(const CL_Poste&) = default;
};
