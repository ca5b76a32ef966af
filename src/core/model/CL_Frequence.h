#pragma once

#include <string>

// A named table of the frequencies of the outcome letters "A" to "J";
// a complete table totals 100.
struct CL_Frequence {
    static constexpr int NbLettres = 10;

    std::string Nom = "  ";
    float Pcent[NbLettres] = {};
};
