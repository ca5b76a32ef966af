#pragma once

#include <new>
#include <vector>

#include "model/CL_Vecteur.h"
#include "model/DataSet.h"

// What the allocator of a build without sanitizers does at once, made to happen in
// every build: a record removed, and the next record made at its address. The memory
// stays the caller's, so the sanitizers see no freed memory used: `record` leaves
// `from` (the removal announced as one of `kind`), and a new record of its type is
// made in its place, for the caller to enter wherever the next record would go.
template <class T>
T* remadeInPlace(DataSet& data, CL_Vecteur<T>& from, T* record, tarvel::model::RecordKind kind) {
    std::vector<T*> kept;
    for (T* r : from)
        if (r != record) kept.push_back(r);
    const int noX = from.NoX;
    from.vide();
    for (T* r : kept) from.ins(r);
    from.NoX = noX;
    data.announceRemoval(kind);
    record->~T();
    return ::new (static_cast<void*>(record)) T();
}
