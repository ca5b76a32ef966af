#pragma once

#include <string>

#include "model/CL_0.h"
#include "model/CL_Formule.h"

struct CL_Categorie;
struct CL_SystemeUnite;

// A named formula evaluated for each simulated year. During a farm calculation Flag is
// its mark of evaluation (0: its marks were cleared at the start of the year being
// computed, 1: evaluated since) and YearsComputed the years it was evaluated for since
// then: the products of every year are valued in the first, each reading the
// indicator of its own year. Marked without years (before and after the years of a
// calculation), it reads its values as they stand.
struct CL_Indicateur : CL_0 {
    static constexpr int NbAnnees = 10;

    int NoCategorie = 0;
    CL_Categorie* Categorie = nullptr;
    int NoSysteme = 0;
    CL_SystemeUnite* SystemeUnite = nullptr;
    int Type = 0;                    // stored with the indicator; nothing else reads it
    float Valeur[NbAnnees] = {};
    CL_Prog* Prog = nullptr;         // owned
    std::string Notes;
    char Compile = 0;                // 1 when Prog is the compilation of the current text
    unsigned short YearsComputed = 0;  // one bit a year; not stored

    CL_Indicateur();
    // Keeps the identity, category, unit system and type, copies the program;
    // notes, values and the compiled flag start afresh.
    CL_Indicateur(const CL_Indicateur& other);
    CL_Indicateur& operator=(const CL_Indicateur&) = delete;
    ~CL_Indicateur();
};
