#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dict/vector_order.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "model/CL_Vecteur.h"
#include "model/dictionary_removals.h"

// The model element a dictionary grid keeps in column 0 of each row, and its
// state from the load to the store: 'O' as read, 'M' modified, 'N' new (owned
// by its row until stored), 'S' to remove at the next store.
namespace tarvel::ui {

// Puts a vector's element on a row as read ('O'), with its row number.
template <class T>
void showRowElement(tarvel::platform::GridModel& g, int row, T* e) {
    e->Flag = 'O';
    g.setObject(0, row, e);
    g.setCell(0, row, std::to_string(row));
}

// Loads a vector into the grid, one row per element as read (with two blank
// rows below for new ones); an element that may not be deleted is starred in
// column 1, and `show(e, row)` fills its other cells.
template <class T, class Show>
void showVectorRows(tarvel::platform::GridModel& g, const CL_Vecteur<T>& v, Show show) {
    g.setRowCount(v.Nbelt + 3);
    for (int i = 0; i < v.Nbelt; ++i) {
        T* e = v[i];
        showRowElement(g, i + 1, e);
        g.setCell(1, i + 1, e->Supprimable ? "" : "*");
        show(*e, i + 1);
    }
}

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
// keeps pointing at it. Only an element the row owns is new: the mark 'N' alone does
// not tell, as other work marks elements of the vector so (a farm's calculation marks
// every product), and an element of the vector is never entered twice.
template <class T>
void handRowElementTo(tarvel::platform::GridModel& g, int row, T* e, CL_Vecteur<T>& v) {
    if (!g.payload(0, row).owns()) return;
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

// Marks the element of the form's current row for removal and takes the row
// out of the grid; the vector loses the element at the next store.
template <class T>
void removeCurrentRow(tarvel::platform::GridEntryForm& form, T* e) {
    e->Flag = 'S';
    form.showModified(true);
    form.SupprimeLignes(1);
}

// Stores the elements of the filled rows (`elementOf(row)`, null for none): a
// new one ('N') is handed over first by `handOver(row, e)`, then each still in
// the grid is read back by `read(e, row)` (seeing its state) and is as read
// ('O') again. An element marked for removal ('S') keeps its mark for the
// removal that follows.
template <class ElementOf, class HandOver, class Read>
void storeRowElements(tarvel::platform::GridModel& g, ElementOf elementOf, HandOver handOver, Read read) {
    for (int r = 1; r < g.RowCount(); ++r) {
        if (g.rowIsBlank(r, 1)) continue;
        auto* e = elementOf(r);
        if (!e || e->Flag == 'S') continue;
        if (e->Flag == 'N') handOver(r, e);
        read(*e, r);
        e->Flag = 'O';
    }
}

// The same into a vector of exactly the rows' type.
template <class T, class Read>
void storeRowElements(tarvel::platform::GridModel& g, CL_Vecteur<T>& v, Read read) {
    storeRowElements(
        g, [&g](int r) { return g.Objects<T>(0, r); }, [&](int r, T* e) { handRowElementTo(g, r, e, v); }, read);
}

// Deletes the elements of the vector marked 'S', except those `kept(e)`
// protects (the currency, the default rates...).
template <class T, class Kept>
void removeMarkedElements(CL_Vecteur<T>& v, Kept kept) {
    for (int i = v.Nbelt - 1; i >= 0; --i)
        if (v[i]->Flag == 'S' && !kept(v[i])) v.sup(v[i]);
}

template <class T>
void removeMarkedElements(CL_Vecteur<T>& v) {
    removeMarkedElements(v, [](const T*) { return false; });
}

// The same for records of the dictionary in a vector of the data set: their removal,
// made by the routine of their kind, is announced. The flags must be fresh: a record
// another window began to use since its row went stays, as read ('O'). Gives how
// many stayed so.
template <class T, class Kept>
int removeMarkedRecords(DataSet& data, CL_Vecteur<T>& v, Kept kept) {
    int stayed = 0;
    for (T* e : v)
        if (e && e->Flag == 'S' && !kept(e) && !e->Supprimable) {
            e->Flag = 'O';
            ++stayed;
        }
    model::removeDictionaryRecords(
        data, v, [&kept](const T* e) { return e->Flag == 'S' && !kept(e); });
    return stayed;
}

// Puts the vector's elements in the order of the grid's rows.
template <class T>
void reorderFromRows(const tarvel::platform::GridModel& g, CL_Vecteur<T>& v) {
    tarvel::dict::reorderLike(v, rowElements<T>(g));
}

// Empties the rows of the deletable elements (`deletable(e)`; `elementOf(row)`
// as for the store): a new one dies with its row, one of the vector goes by
// `remove(e)`. False when no row held an element (nothing to load again).
template <class ElementOf, class Deletable, class Remove>
bool dropDeletableRows(tarvel::platform::GridModel& g, ElementOf elementOf, Deletable deletable, Remove remove) {
    bool any = false;
    for (int r = 1; r < g.RowCount(); ++r) {
        auto* e = elementOf(r);
        if (!e) continue;
        any = true;
        if (!deletable(e)) continue;
        const bool inVector = e->Flag != 'N';
        g.clearObject(0, r);  // frees a row-owned new element
        if (inVector) remove(e);
    }
    return any;
}

}  // namespace tarvel::ui
