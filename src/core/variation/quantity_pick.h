#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "model/CL_Vecteur.h"
#include "variation/trend_grid.h"

struct DataSet;
struct CL_Tendance;
struct CL_Delta;
struct CL_Item;
struct CL_Atelier;
struct CL_ItemParAtelier;

// The lines of a quantity trend or scenario: one per activity and item, each
// with the quantity of the item in its activity as base.
namespace tarvel::variation {

// Family codes of the quantity sets: kFamily* of the trend grids.

// The family of a quantity editor's grid kind code: 0 and 2 products, 1 and 3
// charges, 4 and 5 externalities; -1 for any other code.
int quantityFamilyOfTag(int tag);

// The item vector of the dictionary for a family (V_Produit, V_Charge,
// V_Externalite); null for any other code.
CL_Vecteur<CL_Item>* familyItems(DataSet& data, int family);

// The lines of an activity for a family (its products, charges or
// externalities); null for any other code.
const CL_Vecteur<CL_ItemParAtelier>* activityLines(const CL_Atelier& activity, int family);

// The activity vectors in the order the quantity pick searches them, with the
// nature code each gives its lines: crops 15, animals 14, pluriannual 17, perennials 16.
struct ActivityKind {
    CL_Vecteur<CL_Atelier> DataSet::*vector;
    int nature;
};
std::span<const ActivityKind> activityKinds();

// Quantity of `item` in `activity` for a family: the first line of the item,
// summed over the phases, or for a perennial (nature 16) its largest phase value
// and at least 0. 0 when the activity has no line of the item.
float quantityBase(const CL_Atelier& activity, const CL_Item* item, int family);

// What a pick did.
struct QuantityPick {
    int added = 0;             // lines made and appended to the set
    int unknownFamilyNotes = 0;  // "Oubli TVRdtChoix" to show, once per activity vector not empty
    bool nothingAdded() const { return added == 0; }
};

// The message of a pick that adds no line (section kQuantityPickSection).
inline constexpr std::string_view kQuantityPickSection = "TVRdtChoixFrm";
inline constexpr std::string_view kNothingToAddKey = "L_RienAjoute";
inline constexpr std::string_view kNothingToAddFrench = " N'est pas produit ou utilis\xE9  ou d\xE9j\xE0 d\xE9" "fini";
inline constexpr std::string_view kUnknownFamilyNote = "Oubli TVRdtChoix";

// The quantity picker's caption by the calling grid's kind code (section
// kQuantityPickSection): products, charges or externalities; none for another
// code, which the picker reports with kPickerUnknownTagNote.
struct PickerCaption {
    std::string_view key;
    std::string_view french;
};
std::optional<PickerCaption> quantityPickerCaption(int tag);
inline constexpr std::string_view kPickerUnknownTagNote = "TVTChoix ActivateOubli";
// Every key the quantity pick looks up in its section.
std::span<const std::string_view> quantityPickTextKeys();

// Adds to `set` one new line for every activity whose lines of `family` use
// `item` and that has no line of the set for this item yet (values all 100,
// base the activity's quantity), numbered by the set, then puts the set's lines
// in order (orderQuantityLines). Nothing is made for an unknown family.
QuantityPick pickQuantityItem(DataSet& data, CL_Tendance& set, CL_Item& item, int family);

// Puts the lines in the order of the family's dictionary, then of the activity
// vectors (crops, animals, pluriannual, perennials), then of each vector. No
// line is ever dropped: lines whose item or activity is not found keep their
// order among themselves after all the others.
void orderQuantityLines(DataSet& data, CL_Tendance& set, int family);

// Whether a quantity line is that of `item` in `activity` (of vector `nature`),
// by link or, for a line whose links are not set, by numbers.
bool lineIsFor(const CL_Delta& line, const CL_Item& item, const CL_Atelier& activity, int nature);

}  // namespace tarvel::variation
