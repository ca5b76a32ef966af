#pragma once

#include <algorithm>
#include <vector>

#include "model/CL_Vecteur.h"
#include "model/DataSet.h"

namespace tarvel::dict {

// The members in the order `order` gives them, then those it leaves out in their
// former order. Pointers that are not members are ignored and each member comes
// once, so none is lost or held twice whatever `order` held.
template <class T>
std::vector<T*> orderedLike(const std::vector<T*>& members, const std::vector<T*>& order) {
    std::vector<T*> ordered;
    ordered.reserve(members.size());
    for (T* e : order)
        if (std::find(members.begin(), members.end(), e) != members.end() &&
            std::find(ordered.begin(), ordered.end(), e) == ordered.end())
            ordered.push_back(e);
    for (T* e : members)
        if (std::find(ordered.begin(), ordered.end(), e) == ordered.end()) ordered.push_back(e);
    return ordered;
}

// Puts the elements of `order` (the objects of a grid's rows, top down) in the
// vector's first slots in that order; elements the grid does not show follow in
// their former order.
template <class T>
void reorderLike(CL_Vecteur<T>& v, const std::vector<T*>& order) {
    const std::vector<T*> after = orderedLike(std::vector<T*>(v.begin(), v.end()), order);
    for (size_t i = 0; i < after.size(); ++i) v.Elements[i] = after[i];
}

// The order of records of the data set that a calculation reads (categories,
// activities, species, calendars...) stored as reorderLike puts it: the element
// dictionary follows their order, so it is a store of their kind.
template <class T>
void storeOrderLike(DataSet& data, model::StoreKind kind, CL_Vecteur<T>& v, const std::vector<T*>& order) {
    reorderLike(v, order);
    data.announceStore(kind);
}

}  // namespace tarvel::dict
