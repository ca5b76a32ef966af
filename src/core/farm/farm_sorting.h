#pragma once

#include <vector>

#include "model/CL_Vecteur.h"

struct CL_Agriculteur;
struct CL_Categorie;
struct CL_Item;
struct DataSet;

// Sorting the farms by their classification values: the keys list (kinds in order
// of significance, ticked or not), the order grid (the ranks of the ticked kinds'
// values) and the sort itself. Nothing here writes a Flag byte: those carry the
// ticked-key, selection and data-file marks.
namespace tarvel::farm {

// A classification kind of the keys list.
struct ClassificationKey {
    CL_Categorie* kind = nullptr;
    bool ticked = false;
};
using ClassificationKeys = std::vector<ClassificationKey>;

// The keys list as first filled: every kind, in vector order, unticked.
ClassificationKeys keysOfKinds(const CL_Vecteur<CL_Categorie>& kinds);

// The keys list after a data file is read: the stored ticked kinds (`chosen`, kind
// numbers in their stored order; unknown and repeated numbers skipped), then every
// other kind unticked, in vector order.
ClassificationKeys keysFromChosen(const CL_Vecteur<CL_Categorie>& kinds, const std::vector<int>& chosen);
// The numbers of the ticked kinds in list order, as the data file keeps them.
std::vector<int> chosenKinds(const ClassificationKeys& keys);

// The program's keys list (kept by number in the data set) as kinds: kinds that
// are gone are left out, kinds not listed yet (the list never filled, a kind made
// since) follow unticked, in vector order.
ClassificationKeys programKeys(const DataSet& data);
// Stores the keys list into the data set, its ticked kinds in list order becoming
// the chosen kinds the data file, the set editor and the selection read.
void setProgramKeys(DataSet& data, const ClassificationKeys& keys);

// One column of the order grid: a ticked kind and its values, rank 1 first.
struct OrderColumn {
    CL_Categorie* kind = nullptr;
    std::vector<CL_Item*> values;
};
using OrderGrid = std::vector<OrderColumn>;

// One column per ticked key, in list order, each with its kind's values in vector order.
OrderGrid orderGrid(const ClassificationKeys& keys, const CL_Vecteur<CL_Item>& values);

// Swaps the key at `index` with its neighbour (`step` -1 up, +1 down); false when
// there is none (first key up, last key down, index outside the list).
bool moveKey(ClassificationKeys& keys, int index, int step);
// The same for a value of a column (`row` 0 for rank 1).
bool moveValue(OrderColumn& column, int row, int step);

// The farm's rank on each key of the list, in list order: the row of its value in
// the order grid (1 for the first), or kMissingRank when it has no value of that
// kind, the kind is not ticked or the value is not in the grid. Of two values of
// the same kind, the later one in the farm's list counts.
inline constexpr int kMissingRank = 1 << 30;
std::vector<int> sortRanks(const CL_Agriculteur& farm, const ClassificationKeys& keys, const OrderGrid& grid);

// The classification sort. The farms are ordered by their ranks on the keys, a
// missing value after every rank, then by No, then by NoVariante; farms equal on all
// of these keep their order, and every farm stays exactly once. The values are
// reordered as the grid shows them, column by column, followed by the values not in
// the grid in their former order. Nbelt and NoX of both vectors do not change.
void Trier(CL_Vecteur<CL_Agriculteur>& farms, CL_Vecteur<CL_Item>& values, const ClassificationKeys& keys,
           const OrderGrid& grid);

}  // namespace tarvel::farm
