#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct CL_AgriEff;
struct CL_Ensemble;
struct DataSet;

// The rules of the sets manager: the order and rows of its list, and the copies
// and variants of a set, kept in V_Ensemble with their links.
namespace tarvel::farm {

using SetNameCompare = std::function<int(std::string_view a, std::string_view b)>;

// Orders the sets that are not variants by name (`compare`, negative when a comes
// first; byte order when none); variants keep their positions.
void sortSetsByName(DataSet& data, const SetNameCompare& compare = {});

// The variants of a set counted at every depth.
int variantCountDeep(const CL_Ensemble& set);

// One row of the sets list.
struct SetListRow {
    CL_Ensemble* set = nullptr;
    int variants = 0;  // counted at every depth
    int number = 0;    // the variant number, 0 for a set that is not a variant
};

// The rows of the list in display order: the sets that are not variants, each
// followed (when variantsShown) by its variants depth first. Showing the variants
// numbers them again: the top set 0, its variants 1, 2, ..., the variants of
// variant n are n x 10 + 1, n x 10 + 2, ...; the numbers are written into the sets.
std::vector<SetListRow> setListRows(DataSet& data, bool variantsShown);

// The set whose variant list holds `set`, null for a set that is not a variant.
CL_Ensemble* parentSetOf(const DataSet& data, const CL_Ensemble& set);
// The set at the top of the variant tree holding `set` (the set itself when it is not a variant).
CL_Ensemble* topSetOf(const DataSet& data, CL_Ensemble& set);
// Whether `set` is `root` or one of its variants at any depth.
bool inVariantTree(const CL_Ensemble& root, const CL_Ensemble& set);

// Whether a name is taken by a set other than `except`.
bool setNameTaken(const DataSet& data, std::string_view name, const CL_Ensemble* except = nullptr);

// A copy of the set under a new name, added at once to V_Ensemble under the next
// number: the same members and head-counts and notes, no variants.
CL_Ensemble* copySet(DataSet& data, const CL_Ensemble& source, const std::string& name);

// A new variant of `parent`: a copy under the same name, marked a variant, added
// to V_Ensemble under the next number and to the end of the parent's variant
// list; its number is the parent's number x 10 + the parent's variant count.
CL_Ensemble* makeSetVariant(DataSet& data, CL_Ensemble& parent);

// Takes a set out of the data set and deletes it, whether V_Ensemble held it or not
// (a new set never stored): it leaves every variant list, its own variants become
// sets of their own, it is no longer current, nor is its total farm. The data set
// counts the removal.
void removeSet(DataSet& data, CL_Ensemble& set);

// The set's lines become `lines`, in that order: the new ones are numbered and owned
// by the set from now on. Its population scenarios' types follow them (followMembers)
// and the lines left out are deleted; the data set counts that removal, or a change
// of the types' places, as a window showing a scenario must draw it again.
void storeSetLines(DataSet& data, CL_Ensemble& set, const std::vector<CL_AgriEff*>& lines);

}  // namespace tarvel::farm
