#pragma once

#include "model/CL_0.h"

// VAT rate.
struct CL_Tva : CL_0 {
    float Taux = 0.0f;  // percent
    int Defaut = 0;     // 1 marks the default rate in files of older versions only

    CL_Tva() { initBase(); }
};
