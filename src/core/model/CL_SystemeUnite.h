#pragma once

#include <string>

#include "model/CL_0.h"

// Unit system: the names of one unit at activity, enterprise and regional level
// and the ratios between them.
struct CL_SystemeUnite : CL_0 {
    float Ratio21 = 0.0f;    // enterprise unit / activity unit
    float Ratio32 = 0.0f;    // regional unit / enterprise unit
    std::string UUt;         // unit at activity level
    std::string UTrans;      // unit at enterprise (transaction) level
    std::string UGlobal;     // unit at regional level
    char Monnaie = 'N';      // 'O' on the currency system, set when the data file is read

    CL_SystemeUnite() { initBase(); }

    CL_SystemeUnite(std::string uUt, std::string uTrans, std::string uGlobal, float ratio21,
                    float ratio32)
        : Ratio21(ratio21), Ratio32(ratio32), UUt(std::move(uUt)), UTrans(std::move(uTrans)),
          UGlobal(std::move(uGlobal)) {
        initBase();
    }
};
