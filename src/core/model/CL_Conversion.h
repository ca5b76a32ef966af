#pragma once

#include "model/CL_0.h"
#include "model/CL_SystemeUnite.h"

// Conversion of results from one unit system to another, year by year.
// FVE and EVF hold the ten simulated years and an eleventh entry, which the
// conversion window sets to the tenth so that eleven-value results (opening
// value + ten years) convert too. Only the first ten are stored in the data file.
struct CL_Conversion : CL_0 {
    static constexpr int kFactors = 11;

    int NoBase = 0;
    int NoSortie = 0;                    // 0 none
    int APartirDe = 0;                   // 0: FVE typed, 1: EVF typed
    CL_SystemeUnite* SysBase = nullptr;
    CL_SystemeUnite* SysSortie = nullptr;
    float FVE[kFactors];                 // base -> output factor per year
    float EVF[kFactors];                 // output -> base factor per year

    // No system; a new conversion of the program starts from the currency
    // system on both sides: CL_Conversion(SysMonnaie, SysMonnaie).
    CL_Conversion() : CL_Conversion(nullptr, nullptr) {}

    CL_Conversion(CL_SystemeUnite* base, CL_SystemeUnite* sortie)
        : NoBase(base ? base->No : 0), NoSortie(sortie ? sortie->No : 0), SysBase(base),
          SysSortie(sortie) {
        initBase();
        for (int i = 0; i < kFactors; ++i) {
            FVE[i] = 1.0f;
            EVF[i] = 1.0f;
        }
    }
};
