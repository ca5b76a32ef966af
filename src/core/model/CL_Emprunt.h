#pragma once

#include <string>

#include "model/CL_0.h"
#include "model/record_pool.h"

// A long-term loan of a farm. Its grid status letter lives in Statut, not in Flag.
struct CL_EmpLT : CL_0, tarvel::model::PooledRecord {
    char Statut = ' ';
    float Montant = 0;    // amount borrowed
    int Duree = 0;        // years
    int Duree2 = 0;       // years of the second period; 0 for a one-period loan
    float Taux = 0.0f;    // yearly rate, percent
    float Taux2 = 0.0f;   // rate of the second period
    std::string Type;     // first character: 'C' constant annuity, 'V' constant capital, 'D' deferred
    int AReal = 0;        // taken out: year, month
    int MReal = 0;
    int ARemb = 0;        // first repayment: year, month
    int MRemb = 0;
    int DecalAn = 0;      // set by the schedule: simulated year it is taken out (negative: before)
    float TotInteret = 0; // set by the schedule: interest over the loan's life
    char Pour = 'E';      // 'E' enterprise, 'P' private

    CL_EmpLT() { Supprimable = 1; }

    // Keeps every field, working values included; a copy is always deletable.
    CL_EmpLT(const CL_EmpLT& other) {
        *this = other;
        Supprimable = 1;
    }

    CL_EmpLT& operator=(const CL_EmpLT&) = default;

    // The loan type letter; "0", which older data holds, means constant annuity.
    // '\0' when no type is set.
    char typeLetter() const {
        if (Type.empty()) return '\0';
        return Type[0] == '0' ? 'C' : Type[0];
    }
};

// A short-term loan of a farm. Its grid status letter lives in Statut, not in Flag.
struct CL_EmpCT : CL_0, tarvel::model::PooledRecord {
    char Statut = ' ';
    float Montant = 0;
    float Taux = 0;          // percent
    std::string Type = "N";  // 'P': interest paid when taken out; any other: paid at term
    int AReal = 0;           // taken out: year, month
    int MReal = 0;
    int ARemb = 0;           // repaid: year, month
    int MRemb = 0;
    char Pour = 'E';         // 'E' enterprise, 'P' private
};
