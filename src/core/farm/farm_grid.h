#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/CL_0.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Vecteur.h"
#include "model/record_identity.h"

struct DataSet;

struct CL_Elt;

// The farm grid as data: one section of a farm as rows of cell texts, each row
// with the model object it stands for. Row 0 holds the titles. A form over a
// string grid copies its cells and row objects in and out of this; the section
// rules (layout, filling, checks, read-back) work on it alone.
namespace tarvel::farm {

// Section numbers of the farm grid (the grid's Tag).
namespace section {
enum : int {
    Crops = 0,
    Perennials = 1,
    Animals = 2,
    Variables = 3,
    Products = 4,
    Charges = 5,
    StructureCharges = 6,
    FamilyReceipts = 7,
    FamilyExpenses = 8,
    NegativeExternalities = 9,
    PositiveExternalities = 10,
    LongLoans = 11,
    ShortLoans = 12,
    Subsidies = 13,
    Placements = 14,
    Overdrafts = 15,
    FinanceSummary = 16,
    Assets = 17,
    SmallEquipment = 18,
    AssetSummary = 19,
    Debts = 20,
    Receivables = 21,
    Notes = 22,
    Results = 23,
    None = 24,
    MiscReceipts = 25,
    MiscExpenses = 26,
    Pluriannuals = 27,
    Unused28 = 28,
    InitialStocks = 29,
    StockPolicies = 30,
    PastValues = 31,
};
}  // namespace section

// True for the item formula sections (4 to 10, 25, 26).
constexpr bool isFormulaSection(int s) { return (s >= 4 && s <= 10) || s == 25 || s == 26; }

struct FarmRow {
    std::vector<std::string> cells;
    // The texts the filling wrote: a cell that still shows its text keeps the
    // model's value on reading back (display rounding never alters a number).
    std::vector<std::string> shown;
    // The model object behind the row (not owned once it is in the farm).
    CL_0* object = nullptr;
    // Past values (section 31): the dictionary element of the row, not owned.
    CL_Elt* element = nullptr;
    // Owns a new object ('N') until the read-back hands it to the farm; an object
    // whose row is emptied or deleted first goes with the row.
    std::unique_ptr<void, void (*)(void*)> pending{nullptr, nullptr};

    FarmRow() = default;
    FarmRow(FarmRow&&) = default;
    FarmRow& operator=(FarmRow&&) = default;
};

struct FarmGrid {
    int section = section::None;
    int colCount = 0;
    std::vector<FarmRow> rows;  // row 0: the titles
    // The data set the rows' records belong to, when the form gives it: a choice that
    // asks before it acts on a row's record acts only if nothing went meanwhile.
    const DataSet* data = nullptr;

    int rowCount() const { return static_cast<int>(rows.size()); }
    // Keeps the rows that stay; new rows are empty.
    void setRowCount(int n);
    // The text of a cell; "" outside the grid.
    const std::string& text(int col, int row) const;
    // The cell, the row grown to reach it.
    std::string& cell(int col, int row);
    void set(int col, int row, std::string text) { cell(col, row) = std::move(text); }
    // The texts in the row's cells from firstCol on, one a column.
    void setFrom(int firstCol, int row, std::initializer_list<std::string> texts);
    CL_0* object(int row) const { return row >= 0 && row < rowCount() ? rows[row].object : nullptr; }
    template <class T>
    T* objectAs(int row) const {
        return static_cast<T*>(object(row));
    }
    // The cell still shows what the filling wrote.
    bool unchanged(int col, int row) const;
    // Every cell from firstCol on is empty or blank.
    bool rowEmpty(int row, int firstCol = 1) const;
    // Every cell from firstCol on has no character at all.
    bool rowWithoutCharacters(int row, int firstCol = 1) const;
    // Removes count rows from row on; their new objects go with them.
    void removeRows(int row, int count = 1);
};

// The grid status letter of a row object: loans keep theirs in Statut.
inline char& statusOf(CL_0& o) { return o.Flag; }
inline char& statusOf(CL_EmpLT& o) { return o.Statut; }
inline char& statusOf(CL_EmpCT& o) { return o.Statut; }
// The same through the section, for a row object seen as CL_0.
char& statusOf(int section, CL_0& o);

// Gives the row a new object of its section with status 'N', owned by the row.
template <class T>
T* adoptNew(FarmRow& row, T* fresh) {
    row.pending = {fresh, [](void* p) { delete static_cast<T*>(p); }};
    row.object = fresh;
    statusOf(*fresh) = 'N';
    return fresh;
}

// Hands a row's object to the farm's list when it is not there yet: numbered by
// the list (insNouveau) or keeping its number (ins). An object the filling already
// put into the list (first display of a section) is never inserted twice.
template <class T>
void handToList(FarmRow& row, CL_Vecteur<T>& list, bool numbered) {
    T* e = static_cast<T*>(row.object);
    if (!e) return;
    if (list.indexOf(e) < 0) {
        if (numbered)
            list.insNouveau(e);
        else
            list.ins(e);
    }
    if (row.pending) (void)row.pending.release();
}

// Removes from the list and deletes every element marked 'S'.
template <class T>
void removeDeleted(CL_Vecteur<T>& list) {
    int i = 0;
    while (i < list.Nbelt) {
        T* e = list[i];
        if (e && statusOf(*e) == 'S')
            list.sup(e);
        else
            ++i;
    }
}

}  // namespace tarvel::farm
