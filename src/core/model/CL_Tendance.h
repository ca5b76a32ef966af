#pragma once

#include <string>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"

struct CL_Item;
struct CL_Atelier;

// One line of a trend or scenario: the percentages that vary one item's price or
// quantity, optionally for one activity only.
struct CL_Delta {
    static constexpr int NbPcent = 100;
    static constexpr int NbLettres = 10;  // outcome letters "A" to "J"

    int No = 0;
    int NbValeur = NbPcent;
    int NoItem = 0;
    CL_Item* Item = nullptr;
    int NoAtelier = 0;                 // used only when Nature is not 0
    CL_Atelier* Atelier = nullptr;
    int Nature = 0;                    // 14, 15, 16 or 17: the activity's vector; 0 none
    float Pcent[NbPcent];              // 100.0 means no change: per year (trend) or per letter (scenario)
    float Proba[NbLettres] = {};       // percent chance of each letter when letters are drawn

    CL_Delta();
};

// A named trend or scenario owning its lines.
struct CL_Tendance : CL_0 {
    std::string Notes;
    CL_Vecteur<CL_Delta>* Lines = nullptr;  // owned, with its lines

    CL_Tendance();
    // Keeps the number, name and notes; every line is copied whole.
    CL_Tendance(const CL_Tendance& other);
    CL_Tendance& operator=(const CL_Tendance&) = delete;
    ~CL_Tendance();
};
