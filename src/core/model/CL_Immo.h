#pragma once

#include "model/CL_0.h"
#include "model/record_pool.h"

struct CL_Tva;

// A fixed asset of a farm.
struct CL_Immo : CL_0, tarvel::model::PooledRecord {
    float ValAchat = 0;       // value when new
    int AAchat = 0;           // purchase: year, month
    int MAchat = 0;
    int AVente = 0;           // sale: year, month
    int MVente = 0;
    char TypeAmor = ' ';      // 'D' declining balance, 'L' linear, 'N' none
    int Duree = 0;            // depreciation period, years
    float ValVente = 0;       // 0 when not sold
    float ValResiduelle = 0;  // set by the depreciation schedule: book value in the year of sale
    int NoTva = 0;
    CL_Tva* Tva = nullptr;    // not owned
};

// The small equipment bought in one simulated year: a farm holds ten, the one at
// position k standing for year k + 1.
struct CL_Petit : CL_0, tarvel::model::PooledRecord {
    float ValAchat = 0;
    int NoTva = 0;
    CL_Tva* Tva = nullptr;  // not owned
    int Annee = -1;         // kept as stored; nothing computes it
};
