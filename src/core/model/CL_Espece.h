#pragma once

#include "model/CL_0.h"

// Perennial species: the ages at which the phases of its plantations begin
// and the depreciation of their immobilised production. The species window
// checks the phases; the record itself checks nothing.
struct CL_Espece : CL_0 {
    static constexpr int kMaxPhases = 40;

    int Phase[kMaxPhases];  // year of age at which each phase begins; 0 after the last
    int DebAmor = 0;        // year of age at which depreciation begins
    int DurAmor = 0;        // depreciation duration, years
    int NbPhase = 0;

    CL_Espece() {
        initBase();
        for (int& p : Phase) p = 0;
    }

    // A copy to become a new species: the phases and depreciation, no name yet.
    CL_Espece(const CL_Espece& o) : CL_0(), DebAmor(o.DebAmor), DurAmor(o.DurAmor), NbPhase(o.NbPhase) {
        initBase();
        for (int i = 0; i < kMaxPhases; ++i) Phase[i] = o.Phase[i];
    }

    CL_Espece& operator=(const CL_Espece&) = default;
};
