#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CL_Agriculteur;
struct CL_Categorie;
struct CL_Item;
struct DataSet;

// The making of farms: a new farm, a copy under a new name (with its long-duration
// series), a new name (carried to the series and, when asked, to the variants) and
// a variant; each farm made is numbered and appended to the data set's farms.
namespace tarvel::farm {

// The name a copy is offered: the farm's name less its last nine characters
// (a period such as "2001-2010") when it holds a '-'; a shorter name holding a
// '-' offers nothing rather than a piece of itself.
std::string copyNameProposal(std::string_view name);

// Numbers and appends a farm made, with its simulation definition listed.
void enterFarm(CL_Agriculteur& farm, DataSet& data);

// A farm of the data set has exactly that name (case and blanks count).
bool farmNameTaken(std::string_view name, const DataSet& data);

// A new empty farm named `name`, marked 1, numbered and appended, with what reading
// the file would give it: variant number 1 and ten small-equipment rows.
CL_Agriculteur& createFarm(const std::string& name, DataSet& data);

// A copy of `source` named `name`: every data section, the notes, the simulation
// definition and the classification values; no variant, no result, variant number
// 1 (a root's, as reading gives it) and count 0, marked 1. A copy of a variant is a farm of its own (no parent). A
// source with a long-duration series is copied with its series (CopieSerie).
CL_Agriculteur& copyFarm(CL_Agriculteur& source, const std::string& name, DataSet& data);

// Copies the source's series, in order, each element named `name`; the source's
// elements not made yet are made first (completeSeries), so the copies form a whole
// series of their own. The first copy is the result.
CL_Agriculteur& CopieSerie(CL_Agriculteur& source, const std::string& name, DataSet& data);

// The farm takes the name, and so do the later elements of its series that exist.
void renameFarm(CL_Agriculteur& farm, const std::string& name);
// Every variant below the farm, at every depth, takes the farm's name.
void renameVariants(CL_Agriculteur& farm);

// A new variant of `parent`: a copy listed last among the parent's variants, heading
// a series of its own when it has one; every farm is then numbered and counted as
// reading the file numbers them (numberVariants), so the k-th variant of a farm
// numbered v is v x 10 + k.
CL_Agriculteur& makeVariant(CL_Agriculteur& parent, DataSet& data);

// The farm at the top of the variants above `farm` (the farm itself when it is none).
CL_Agriculteur& topOfVariants(CL_Agriculteur& farm);

// The farm, then each of its variants followed by their own, depth first in the
// order in which they were made.
std::vector<CL_Agriculteur*> farmAndVariants(CL_Agriculteur& farm);

// The farm's value of a classification kind; null when it has none.
CL_Item* classificationValue(const CL_Agriculteur& farm, const CL_Categorie* kind);
// The value of the kind named exactly `name`; null when the kind has none.
CL_Item* classificationValueNamed(const DataSet& data, const CL_Categorie* kind, std::string_view name);

}  // namespace tarvel::farm
