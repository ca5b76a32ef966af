#pragma once

#include "model/record_pool.h"

// Past values of one element of a farm: the five years before the simulation,
// oldest first. Made by the calculation, never stored in the data file.
struct CL_Passe : tarvel::model::PooledRecord {
    int Cle[3] = {0, 0, 0};  // the element as formulas name it: nature, category, item
    float ValPasse[5] = {0, 0, 0, 0, 0};

    CL_Passe() = default;
    CL_Passe(int nature, int categorie, int item) : Cle{nature, categorie, item} {}
    CL_Passe(const CL_Passe&) = default;
};
