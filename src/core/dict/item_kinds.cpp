#include "dict/item_kinds.h"

#include <algorithm>

#include "common/text.h"
#include "model/DataSet.h"
#include "shell/safe_format.h"

namespace tarvel::dict {

std::optional<ItemKind> itemKindForNature(int nature) {
    switch (nature) {
        case 0: return ItemKind{&V_CatProduit, &V_Produit, 380};
        case 1: return ItemKind{&V_CatCharge, &V_Charge, 390};
        case 3:
        case 4: return ItemKind{&V_CatExternalite, &V_Externalite, 470};
        case 5: return ItemKind{&V_CatRecDiv, &V_Recdiv, 460};
        case 6: return ItemKind{&V_CatDepDiv, &V_DepDiv, 450};
        case 8: return ItemKind{&V_CatTypeZone, &V_TypeZone, 880};
        case 9: return ItemKind{&V_CatChStruct, &V_Chstruct, 440};
        case 10: return ItemKind{&V_CatRecFam, &V_RecFam, 480};
        case 11: return ItemKind{&V_CatDepFam, &V_DepFam, 470};
        case 119: return ItemKind{&V_CatVar, &V_Variable, 510};
        default: return std::nullopt;
    }
}

void orderCategorySlots(CL_Vecteur<CL_Item>& items, const CL_Categorie* category,
                        const std::vector<CL_Item*>& order) {
    std::vector<int> slots;
    std::vector<CL_Item*> members;
    for (int i = 0; i < items.Nbelt; ++i)
        if (items[i]->Categorie == category) {
            slots.push_back(i);
            members.push_back(items[i]);
        }
    // Only members, each once: the slots are rewritten with exactly the same set.
    std::vector<CL_Item*> placed;
    for (CL_Item* it : order)
        if (std::find(members.begin(), members.end(), it) != members.end() &&
            std::find(placed.begin(), placed.end(), it) == placed.end())
            placed.push_back(it);
    for (CL_Item* it : members)
        if (std::find(placed.begin(), placed.end(), it) == placed.end()) placed.push_back(it);
    for (size_t k = 0; k < slots.size(); ++k) items.Elements[slots[k]] = placed[k];
}

ItemRowProblems checkItemRows(const std::vector<ItemRow>& rows, const ItemRowRules& rules,
                              const std::string& noUnit, const std::string& priceNotOne) {
    using shell::formatTableText;
    using shell::integerArg;
    ItemRowProblems p;
    for (const ItemRow& r : rows)
        if (text::trimmed(r.name).empty())
            p.lines.push_back(formatTableText("Pas de Nom ligne %d ", {integerArg(r.row)}));
    for (const ItemRow& r : rows) {
        if (rules.needsUnit && !r.hasUnit) p.lines.push_back(formatTableText(noUnit, {integerArg(r.row)}));
        if (rules.currencyPrice && r.inCurrency && r.price != 1.0f) {
            p.lines.push_back(formatTableText(priceNotOne, {integerArg(r.row)}));
            p.priceReset.push_back(r.row);
        }
    }
    return p;
}

}  // namespace tarvel::dict
