#pragma once

#include <algorithm>
#include <vector>

#include "model/CL_Vecteur.h"

namespace tarvel::dict {

// Puts the elements of `order` (the objects of a grid's rows, top down) in the
// vector's first slots in that order; elements the grid does not show follow in
// their former order. Pointers the vector does not hold are ignored, so no
// element is lost or held twice whatever the grid held.
template <class T>
void reorderLike(CL_Vecteur<T>& v, const std::vector<T*>& order) {
    std::vector<T*> before(v.begin(), v.end());
    std::vector<T*> after;
    after.reserve(before.size());
    for (T* e : order)
        if (std::find(before.begin(), before.end(), e) != before.end() &&
            std::find(after.begin(), after.end(), e) == after.end())
            after.push_back(e);
    for (T* e : before)
        if (std::find(after.begin(), after.end(), e) == after.end()) after.push_back(e);
    for (size_t i = 0; i < after.size(); ++i) v.Elements[i] = after[i];
}

}  // namespace tarvel::dict
