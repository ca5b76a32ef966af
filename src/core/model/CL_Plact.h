#pragma once

#include "model/CL_0.h"
#include "model/record_pool.h"

// A placement of a farm's money.
struct CL_Plact : CL_0, tarvel::model::PooledRecord {
    float Montant = 0;
    float Taux = 0;    // percent
    char Type = 'F';   // 'F' or 'A': how the schedule treats the interest
    int AReal = 0;     // made: year, month
    int MReal = 0;
    int ATerme = 0;    // term: year, month
    int MTerme = 0;
    char Pour = 'E';   // 'E' enterprise, 'P' private
};
