#pragma once

#include <string>
#include <vector>

#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Vecteur.h"

struct DataSet;

// The rules of a category manager on the categories of one kind and the items of
// the same kind, without any window: names, creation, renaming, copy with items,
// deletion and the order written back from the list. What writes a record of the
// dictionary announces it to the data set as a store of dictionary records.
namespace tarvel::dict {

enum class CategoryNameCheck { Ok, Empty, AlreadyGiven };

// The trimmed name may be given: not empty and not exactly (case included) the
// name of a category of the vector.
CategoryNameCheck checkCategoryName(const CL_Vecteur<CL_Categorie>& cats, const std::string& name);

// A new deletable category named `name` (trimmed), appended to `cats` (one of the
// data set's) under the next free number; null when the name is refused.
CL_Categorie* createCategory(DataSet& data, CL_Vecteur<CL_Categorie>& cats, const std::string& name);

// Gives the category of `cats` the trimmed name when it may be given (its own name may
// not: renaming to the same name changes nothing and answers AlreadyGiven).
CategoryNameCheck renameCategory(DataSet& data, const CL_Vecteur<CL_Categorie>& cats, CL_Categorie& category,
                                 const std::string& name);

// Copies of the items of `source`, in order, appended to `items` (one of the data
// set's) under new numbers and linked to `target`. The number of items copied.
int copyCategoryItems(DataSet& data, CL_Vecteur<CL_Item>& items, const CL_Categorie* source, CL_Categorie* target);

// True when an item of the vector belongs to the category.
bool categoryHoldsItems(const CL_Vecteur<CL_Item>& items, const CL_Categorie* cat);

// A category may be deleted when nothing refers to it and it holds no item.
bool categoryDeletable(const CL_Vecteur<CL_Item>& items, const CL_Categorie* cat);

// Moves in a list whose last entry is the "[...]" creation entry: `index` moves
// up (or down) by one when it may; the new index, or -1 when nothing moves.
int moveUpIndex(int index, int entryCount);
int moveDownIndex(int index, int entryCount);

}  // namespace tarvel::dict
