#pragma once

#include <memory>
#include <string>
#include <vector>

#include "grid_model.h"
#include "model/CL_Vecteur.h"

// The model element a dictionary grid keeps in column 0 of each row, from its
// first edit to the store that hands it to its vector.
namespace tarvel::ui {

// The element of a row, marked changed ('M'; a new one stays 'N'). A row
// without one gets a new 'N' element and its row number; the row owns that
// element until the grid is stored.
template <class T>
T* editedRowElement(tarvel::platform::GridModel& g, int row) {
    if (T* e = g.Objects<T>(0, row)) {
        if (e->Flag != 'N') e->Flag = 'M';
        return e;
    }
    auto fresh = std::make_unique<T>();
    fresh->Flag = 'N';
    T* e = fresh.get();
    g.setPayload(0, row, tarvel::platform::Payload::adopt(std::move(fresh)));
    g.setCell(0, row, std::to_string(row));
    return e;
}

// Hands a row's new element to the vector, which owns it from now on; the row
// keeps pointing at it.
template <class T>
void handRowElementTo(tarvel::platform::GridModel& g, int row, T* e, CL_Vecteur<T>& v) {
    g.payload(0, row).release();
    g.setObject(0, row, e);
    v.insNouveau(e);
}

// The elements of the rows below the titles, top down.
template <class T>
std::vector<T*> rowElements(const tarvel::platform::GridModel& g) {
    std::vector<T*> elements;
    for (int r = 1; r < g.RowCount(); ++r)
        if (T* e = g.Objects<T>(0, r)) elements.push_back(e);
    return elements;
}

// Settles the rows' elements once a grid is read back: read(row, element) takes
// the values of each row that is not blank; a new element ('N') goes to the
// vector, every element read is 'O' again, and the vector's elements marked
// deleted ('S') leave it.
template <class T, class Read>
void storeRowElements(tarvel::platform::GridModel& g, CL_Vecteur<T>& v, Read read) {
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        T* e = g.Objects<T>(0, r);
        if (!e || (e->Flag != 'N' && e->Flag != 'M' && e->Flag != 'O')) continue;
        read(r, *e);
        if (e->Flag == 'N') handRowElementTo(g, r, e, v);
        e->Flag = 'O';
    }
    std::vector<T*> gone;
    for (T* e : v)
        if (e->Flag == 'S') gone.push_back(e);
    for (T* e : gone) v.sup(e);
}

}  // namespace tarvel::ui
