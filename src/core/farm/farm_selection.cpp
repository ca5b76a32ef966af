#include "farm/farm_selection.h"

#include <algorithm>
#include <unordered_set>

#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"

namespace tarvel::farm {

namespace {

bool hasAnyValue(const CL_Agriculteur& farm) {
    return std::any_of(farm.LstCritere.begin(), farm.LstCritere.end(), [](const CL_Item* v) { return v != nullptr; });
}

bool acceptedBy(const CL_Agriculteur& farm, const SelectionPanel& panel) {
    const CL_Item* value = nullptr;
    for (const CL_Item* v : farm.LstCritere) {
        if (v && panel.kind && v->Categorie == panel.kind) {
            value = v;
            break;
        }
    }
    if (!value || value->Flag == 'N') return false;
    // Names, not values: a panel compares only with its own ticked items.
    return std::any_of(panel.items.begin(), panel.items.end(), [&](const SelectionItem& item) {
        return item.ticked && item.value && item.value->Nom == value->Nom;
    });
}

}  // namespace

SelectionPanels selectionPanels(const ClassificationKeys& keys, const CL_Vecteur<CL_Item>& values) {
    SelectionPanels out;
    for (const ClassificationKey& key : keys) {
        if (!key.ticked || !key.kind) continue;
        if (static_cast<int>(out.panels.size()) == kSelectionPanelCount) {
            ++out.keysLeftOut;
            continue;
        }
        SelectionPanel panel{key.kind, {}};
        for (CL_Item* v : values)
            if (v && v->Categorie == key.kind) panel.items.push_back({v, v->Flag == 'O'});
        out.panels.push_back(std::move(panel));
    }
    return out;
}

bool setTicked(SelectionPanel& panel, int index, bool ticked) {
    if (index < 0 || index >= static_cast<int>(panel.items.size())) return false;
    SelectionItem& item = panel.items[static_cast<std::size_t>(index)];
    item.ticked = ticked;
    if (item.value) item.value->Flag = ticked ? 'O' : 'N';
    return true;
}

void setAllTicked(SelectionPanel& panel, bool ticked) {
    for (int i = 0; i < static_cast<int>(panel.items.size()); ++i) setTicked(panel, i, ticked);
}

std::vector<CL_Agriculteur*> selectByClassification(CL_Vecteur<CL_Agriculteur>& farms,
                                                    const std::vector<SelectionPanel>& panels,
                                                    const std::vector<const CL_Agriculteur*>& alreadyInSet) {
    const std::unordered_set<const CL_Agriculteur*> inSet(alreadyInSet.begin(), alreadyInSet.end());
    std::vector<CL_Agriculteur*> kept;
    for (CL_Agriculteur* farm : farms) {
        if (!farm) continue;
        bool keep = hasAnyValue(*farm) && !inSet.count(farm);
        for (std::size_t p = 0; keep && p < panels.size() && p < static_cast<std::size_t>(kSelectionPanelCount); ++p)
            keep = acceptedBy(*farm, panels[p]);
        farm->Flag = keep ? 'O' : 'N';
        if (keep) kept.push_back(farm);
    }
    return kept;
}

}  // namespace tarvel::farm
