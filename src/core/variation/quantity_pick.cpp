/*
 * Builds and orders the quantity lines of a trend or scenario. A grid tag is reduced to a family,
 * the family selects an item vector and an activity's lines, and the pick walks the activity
 * vectors to append what the set lacks. The pick ends by sorting the whole set, and both steps
 * recognise a line through the same lineIsFor test, so they agree on which activity it belongs to.
 */
#include "variation/quantity_pick.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::variation {

namespace {

constexpr int kNaturePerennial = 16;

// The place of an entry matters twice: the pick searches in this order, and the index is the
// second part of the sorting rank. The nature is stored in new lines and compared for lines
// without an activity link, so changing a code here would leave such lines unmatched.
constexpr ActivityKind kActivityKinds[] = {
    {&DataSet::V_Culture, 15},
    {&DataSet::V_Animaux, 14},
    {&DataSet::V_Vivrier, 17},
    {&DataSet::V_Perenne, kNaturePerennial},
};

constexpr PickerCaption kPickerCaptions[] = {
    {"L_LesProduits", "Les Produits"},
    {"L_LesCharges", "Les Charges"},
    {"L_LesExternalites", "Les Externalit\xE9s"},
};

constexpr std::string_view kPickTextKeys[] = {kNothingToAddKey, kPickerCaptions[0].key, kPickerCaptions[1].key,
                                              kPickerCaptions[2].key};

// The link decides when it is set, even if the numbers differ; the number serves only a line with
// no link.
bool sameItem(const CL_Delta& line, const CL_Item& item) {
    return line.Item ? line.Item == &item : line.NoItem == item.No;
}

}  // namespace

int quantityFamilyOfTag(int tag) {
    switch (tag) {
        case 0:
        case 2: return kFamilyProducts;
        case 1:
        case 3: return kFamilyCharges;
        case 4:
        case 5: return kFamilyExternalities;
        default: return -1;
    }
}

CL_Vecteur<CL_Item>* familyItems(DataSet& data, int family) {
    switch (family) {
        case kFamilyProducts: return &data.V_Produit;
        case kFamilyCharges: return &data.V_Charge;
        case kFamilyExternalities: return &data.V_Externalite;
        default: return nullptr;
    }
}

// Accepts the same three codes as familyItems: pickQuantityItem tests the family there, then
// dereferences this result unchecked, so a new family must be added to both.
const CL_Vecteur<CL_ItemParAtelier>* activityLines(const CL_Atelier& activity, int family) {
    switch (family) {
        case kFamilyProducts: return &activity.V_Produit;
        case kFamilyCharges: return &activity.V_Charge;
        case kFamilyExternalities: return &activity.V_Externalite;
        default: return nullptr;
    }
}

std::optional<PickerCaption> quantityPickerCaption(int tag) {
    switch (quantityFamilyOfTag(tag)) {
        case kFamilyProducts: return kPickerCaptions[0];
        case kFamilyCharges: return kPickerCaptions[1];
        case kFamilyExternalities: return kPickerCaptions[2];
        default: return std::nullopt;
    }
}

std::span<const std::string_view> quantityPickTextKeys() { return kPickTextKeys; }

std::span<const ActivityKind> activityKinds() { return kActivityKinds; }

float quantityBase(const CL_Atelier& activity, const CL_Item* item, int family) {
    const CL_Vecteur<CL_ItemParAtelier>* lines = activityLines(activity, family);
    if (!lines || !item) return 0.0f;
    for (const CL_ItemParAtelier* line : *lines) {
        if (!line || line->Item != item) continue;
        float base = 0.0f;
        // Starting from 0, phase values 3, 8 and 5 give 8 for a perennial and 16 for any other
        // nature.
        for (float v : line->Valeurs) base = activity.Nature == kNaturePerennial ? std::max(base, v) : base + v;
        return base;
    }
    return 0.0f;
}

// A linked line is matched by the activity's address and its nature is not looked at. Without the
// link the nature must match too, so an activity with the same number in another vector is not
// mistaken for this one.
bool lineIsFor(const CL_Delta& line, const CL_Item& item, const CL_Atelier& activity, int nature) {
    if (!sameItem(line, item)) return false;
    if (line.Atelier) return line.Atelier == &activity;
    return line.Nature == nature && line.NoAtelier == activity.No;
}

QuantityPick pickQuantityItem(DataSet& data, CL_Tendance& set, CL_Item& item, int family) {
    QuantityPick pick;
    if (!familyItems(data, family)) {
        for (const ActivityKind& kind : kActivityKinds)
            if ((data.*kind.vector).Nbelt > 0) ++pick.unknownFamilyNotes;
        return pick;
    }
    for (const ActivityKind& kind : kActivityKinds) {
        for (CL_Atelier* activity : data.*kind.vector) {
            if (!activity) continue;
            for (const CL_ItemParAtelier* used : *activityLines(*activity, family)) {
                if (!used || used->Item != &item) continue;
                // The search covers lines added a moment ago, so an activity that lists the item
                // twice still gets one line.
                const bool present = std::any_of(set.Lines->begin(), set.Lines->end(), [&](const CL_Delta* l) {
                    return l && lineIsFor(*l, item, *activity, kind.nature);
                });
                if (present) continue;
                auto* line = new CL_Delta;
                line->NoItem = item.No;
                line->Item = &item;
                line->NoAtelier = activity->No;
                line->Atelier = activity;
                line->Nature = kind.nature;
                set.Lines->insNouveau(line);
                ++pick.added;
            }
        }
    }
    // Runs even when nothing was added, so a pick can also reorder existing lines.
    orderQuantityLines(data, set, family);
    return pick;
}

void orderQuantityLines(DataSet& data, CL_Tendance& set, int family) {
    CL_Vecteur<CL_Item>* items = familyItems(data, family);
    if (!items) return;
    // Rank of each line: its item's place, its vector's place, its activity's place;
    // a line found nowhere ranks after every placed line.
    constexpr int kUnplaced = 1 << 30;
    using Rank = std::tuple<int, int, int>;
    auto rankOf = [&](const CL_Delta* line) -> Rank {
        if (!line) return {kUnplaced, 0, 0};
        int itemIndex = -1;
        for (int i = 0; i < items->Nbelt && itemIndex < 0; ++i)
            if ((*items)[i] && sameItem(*line, *(*items)[i])) itemIndex = i;
        if (itemIndex < 0) return {kUnplaced, 0, 0};
        // An item at index 2 used by the second animal activity ranks {2, 1, 1}, before {2, 3, 0}
        // for the first perennial.
        for (int k = 0; k < static_cast<int>(std::size(kActivityKinds)); ++k) {
            const ActivityKind& kind = kActivityKinds[k];
            const CL_Vecteur<CL_Atelier>& activities = data.*kind.vector;
            for (int a = 0; a < activities.Nbelt; ++a)
                if (activities[a] && lineIsFor(*line, *(*items)[itemIndex], *activities[a], kind.nature))
                    return {itemIndex, k, a};
        }
        return {kUnplaced, 0, 0};
    };
    std::vector<std::pair<Rank, CL_Delta*>> ranked;
    ranked.reserve(static_cast<size_t>(set.Lines->Nbelt));
    for (CL_Delta* line : *set.Lines) ranked.emplace_back(rankOf(line), line);
    // Only ranks are compared, not the pointers beside them, and stability keeps lines of equal
    // rank in their present order.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Pointers go back into the same slots, so no line is inserted, freed or renumbered.
    for (size_t i = 0; i < ranked.size(); ++i) set.Lines->Elements[i] = ranked[i].second;
}

}  // namespace tarvel::variation
