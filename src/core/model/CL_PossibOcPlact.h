#pragma once

#include "model/binary_io.h"

// Overdraft and placement settings of a farm, year by year.
struct CL_PossibOcPlact {
    float MaxOc1[10] = {};     // maximum of overdraft line 1
    float MaxOc2[10] = {};     // maximum of overdraft line 2
    float TauxOc1[10] = {};    // rate of line 1
    float TauxOc2[10] = {};    // rate of line 2
    float Plact[10] = {};      // placement value: a switch or a maximum
    float TauxPlact[10] = {};  // placement rate

    CL_PossibOcPlact() = default;
    CL_PossibOcPlact(const CL_PossibOcPlact&) = default;
    CL_PossibOcPlact& operator=(const CL_PossibOcPlact&) = default;

    // Every maximum, switch and rate back to 0.
    void Vider() { *this = CL_PossibOcPlact(); }

    // File order interleaves maximum and rate year by year: line 1, line 2, then placements.
    void Ecrire(tarvel::io::BinaryWriter& w) const;
    void Lire(tarvel::io::BinaryReader& r);
};
