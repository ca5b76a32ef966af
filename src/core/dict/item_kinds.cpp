#include "dict/item_kinds.h"

#include "common/text.h"
#include "model/DataSet.h"
#include "common/safe_format.h"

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
