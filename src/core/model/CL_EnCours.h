#pragma once

#include "model/CL_0.h"
#include "model/record_pool.h"

struct CL_Item;

// A receivable or a payable outstanding when the simulation starts.
struct CL_EnCours : CL_0, tarvel::model::PooledRecord {
    int NoFamille = 0;       // nature code of the item: 0, 1, 5, 6 or 9
    int NoItem = 0;          // number of the item in the item vector of that nature
    CL_Item* Item = nullptr; // not owned
    char enStock = 'N';      // 'O' when it concerns stored goods
    float Valeur = 0;
    int APaie = 0;           // paid: year, month
    int MPaie = 0;
};
