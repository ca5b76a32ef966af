#pragma once

#include "model/CL_Vecteur.h"

namespace tarvel::access {

// Raises the next number of each vector past the highest number it holds: the
// records an import reads keep their numbers, and new ones must come after them.
template <class... T>
void raisePast(CL_Vecteur<T>&... vectors) {
    auto raise = [](auto& v) {
        for (const auto* e : v)
            if (e && e->No >= v.NoX) v.NoX = e->No + 1;
    };
    (raise(vectors), ...);
}

}  // namespace tarvel::access
