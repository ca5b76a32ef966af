#pragma once

#include "model/CL_0.h"
#include "model/record_pool.h"

// An overdraft line: a farm holds at most ten, the one at position k standing for year k + 1.
struct CL_Occc : CL_0, tarvel::model::PooledRecord {
    int Ex = 0;         // simulated year 1 to 10
    float Montant = 0;  // overdraft amount
    float Taux = 0;     // percent
    float Pcent = 0;    // percent of the year it is drawn
    float Frais = 0;    // fees

    // What the line costs in its year: Montant x Taux / 100 x Pcent / 100.
    float cost() const { return Montant * Taux / 100 * Pcent / 100; }
};
