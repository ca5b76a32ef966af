#pragma once

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"
#include "model/record_pool.h"

// A summary line of a farm's finance or fixed assets: the opening value, then years 1 to 10.
// What a line means is its position in its vector (see EmpGlobal and ImmoGlobale).
struct CL_FN_Xp1 : CL_0, tarvel::model::PooledRecord {
    float Val[11] = {};
};

// Positions of the summary finance lines (LesEmpGlobaux).
namespace EmpGlobal {
enum : int {
    DetteLT = 0,    // long-term debt
    RembCapLT = 1,  // long-term capital repaid
    InteretLT = 2,  // long-term interest
    NouveauLT = 3,  // new long-term loans
    DetteCT = 4,    // short-term debt
    RembCapCT = 5,  // short-term capital repaid
    InteretCT = 6,  // short-term interest
    NouveauCT = 7,  // new short-term loans
};
inline constexpr int lineCount = 8;
}  // namespace EmpGlobal

// Positions of the summary fixed-asset lines (LesImmoGlobales).
namespace ImmoGlobale {
enum : int {
    VResiduelle = 0,    // residual value
    Amortissement = 1,  // depreciation
    Achat = 2,          // purchases
    Revente = 3,        // sales
    PlusValue = 4,      // gains on sale
    MoinsValue = 5,     // losses on sale
    ProdImmo = 6,       // production of fixed assets
};
inline constexpr int lineCount = 7;
}  // namespace ImmoGlobale

// Gives an empty summary vector its lineCount zero lines, numbered from 0.
// A vector that already holds lines is left as it is.
inline void fillEmptySummaryLines(CL_Vecteur<CL_FN_Xp1>& lines, int lineCount) {
    if (lines.Nbelt != 0) return;
    for (int i = 0; i < lineCount; ++i) {
        auto* line = new CL_FN_Xp1;
        try {
            lines.insNouveau(line);
        } catch (...) {
            delete line;
            throw;
        }
    }
}
