#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>
#include <utility>

#include "model/record_pool.h"

// Owned growable array of element pointers, in insertion order.
// The vector gives new elements their numbers (insNouveau) and deletes what it
// holds through sup, supNo, purge and nettoyer. Its destructor frees the pointer
// array only: an owner calls purge first, a holder of borrowed pointers calls vide.
template <class T>
class CL_Vecteur {
public:
    int Nalloc = 20;
    int Nbelt = 0;
    int Increment = 20;
    int NoX = 0;
    T** Elements = nullptr;

    // The array comes with the first element: most vectors of a farm stay empty, and
    // a large file is read the faster for not making theirs.
    CL_Vecteur() = default;

    // Deep copy: each element is copied with T's copy constructor into the same position.
    CL_Vecteur(const CL_Vecteur& other)
        : Nalloc(other.Nalloc), Nbelt(0), Increment(other.Increment), NoX(other.NoX),
          Elements(other.Nbelt > 0 ? makeArray(other.Nalloc) : nullptr), room_(other.Nbelt > 0 ? other.Nalloc : 0) {
        try {
            for (int i = 0; i < other.Nbelt; ++i) {
                Elements[i] = other.Elements[i] ? new T(*other.Elements[i]) : nullptr;
                Nbelt = i + 1;
            }
        } catch (...) {
            purge();
            dropArray(Elements, room_);
            throw;
        }
    }

    CL_Vecteur& operator=(const CL_Vecteur&) = delete;

    ~CL_Vecteur() { dropArray(Elements, room_); }

    T* operator[](int i) const { return Elements[i]; }
    T** begin() const { return Elements; }
    T** end() const { return Elements + Nbelt; }

    // Appends e; e keeps its number and NoX is left alone.
    void ins(T* e) {
        grow();
        Elements[Nbelt++] = e;
    }

    // Gives e the number NoX, advances NoX and appends e.
    void insNouveau(T* e) {
        grow();
        e->No = NoX++;
        Elements[Nbelt++] = e;
    }

    // Removes and deletes e when held; nothing happens when it is not.
    void sup(T* e) {
        for (int i = 0; i < Nbelt; ++i) {
            if (Elements[i] == e) {
                removeAt(i);
                return;
            }
        }
    }

    // Removes and deletes the first element numbered n, if any.
    void supNo(int n) {
        for (int i = 0; i < Nbelt; ++i) {
            if (Elements[i] && Elements[i]->No == n) {
                removeAt(i);
                return;
            }
        }
    }

    // Deletes every element; the capacity stays.
    void purge() {
        for (int i = 0; i < Nbelt; ++i) {
            delete Elements[i];
            Elements[i] = nullptr;
        }
        Nbelt = 0;
        NoX = 0;
    }

    // Exchanges the elements, numbering and capacity of two vectors; nothing is
    // copied or deleted, and each element stays where it was in memory.
    void swap(CL_Vecteur& other) noexcept {
        std::swap(Nalloc, other.Nalloc);
        std::swap(Nbelt, other.Nbelt);
        std::swap(Increment, other.Increment);
        std::swap(NoX, other.NoX);
        std::swap(Elements, other.Elements);
        std::swap(room_, other.room_);
    }

    // Forgets every element without deleting it.
    void vide() {
        Nbelt = 0;
        NoX = 0;
    }

    // Deletes the elements whose Supprimable is 1, keeping the others in order.
    void nettoyer() {
        int i = 0;
        while (i < Nbelt) {
            if (Elements[i] && Elements[i]->Supprimable == 1)
                removeAt(i);
            else
                ++i;
        }
    }

    void marquer(char c) {
        for (int i = 0; i < Nbelt; ++i)
            if (Elements[i]) Elements[i]->Flag = c;
    }

    T* trouve(int n) const {
        for (int i = 0; i < Nbelt; ++i)
            if (Elements[i] && Elements[i]->No == n) return Elements[i];
        return nullptr;
    }

    // Exact byte comparison: case counts, nothing is trimmed.
    T* trouveNom(std::string_view s) const {
        for (int i = 0; i < Nbelt; ++i)
            if (Elements[i] && std::string_view(Elements[i]->Nom) == s) return Elements[i];
        return nullptr;
    }

    // Position of e in the vector, or -1.
    int indexOf(const T* e) const {
        for (int i = 0; i < Nbelt; ++i)
            if (Elements[i] == e) return i;
        return -1;
    }

private:
    // Entries the array really has: none before the first element, then Nalloc or more.
    int room_ = 0;

    // The capacity grows by Increment; the array behind it at least doubles when it
    // moves, so that a long run of insertions costs linear time, not quadratic.
    void grow() {
        if (Nbelt >= Nalloc) Nalloc += Increment;
        if (Nbelt < room_) return;
        const int room = room_ < INT_MAX / 2 ? std::max(Nalloc, 2 * room_) : Nalloc;
        T** bigger = makeArray(room);
        for (int i = 0; i < Nbelt; ++i) bigger[i] = Elements[i];
        dropArray(Elements, room_);
        Elements = bigger;
        room_ = room;
    }

    // The arrays come in pieces shared by every vector (most of them are short).
    static T** makeArray(int room) {
        return static_cast<T**>(tarvel::model::allocatePointerArray(static_cast<size_t>(room) * sizeof(T*)));
    }
    static void dropArray(T** array, int room) {
        if (array) tarvel::model::releasePointerArray(array, static_cast<size_t>(room) * sizeof(T*));
    }

    void removeAt(int i) {
        delete Elements[i];
        for (int k = i + 1; k < Nbelt; ++k) Elements[k - 1] = Elements[k];
        --Nbelt;
        Elements[Nbelt] = nullptr;
    }
};
