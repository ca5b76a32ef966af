#pragma once

#include "model/CL_0.h"
#include "model/record_pool.h"

// A subsidy received by a farm and written back over Duree years.
struct CL_Sub : CL_0, tarvel::model::PooledRecord {
    float Montant = 0;
    int AReal = 0;    // received: year, month
    int MReal = 0;
    int DecalAn = 0;  // set by the schedule: simulated year it is received
    int Duree = 0;    // years over which it is written back
};
