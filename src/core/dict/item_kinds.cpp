#include "dict/item_kinds.h"

#include "common/text.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "common/safe_format.h"

namespace tarvel::dict {

std::optional<ItemKind> itemKindForNature(DataSet& d, int nature) {
    switch (nature) {
        case 0: return ItemKind{&d.V_CatProduit, &d.V_Produit, 380};
        case 1: return ItemKind{&d.V_CatCharge, &d.V_Charge, 390};
        case 3:
        case 4: return ItemKind{&d.V_CatExternalite, &d.V_Externalite, 470};
        case 5: return ItemKind{&d.V_CatRecDiv, &d.V_Recdiv, 460};
        case 6: return ItemKind{&d.V_CatDepDiv, &d.V_DepDiv, 450};
        case 8: return ItemKind{&d.V_CatTypeZone, &d.V_TypeZone, 880};
        case 9: return ItemKind{&d.V_CatChStruct, &d.V_Chstruct, 440};
        case 10: return ItemKind{&d.V_CatRecFam, &d.V_RecFam, 480};
        case 11: return ItemKind{&d.V_CatDepFam, &d.V_DepFam, 470};
        case 119: return ItemKind{&d.V_CatVar, &d.V_Variable, 510};
        default: return std::nullopt;
    }
}

void storeItem(DataSet& data, CL_Item& item, const ItemFields& fields) {
    item.Nom = fields.name;
    item.Categorie = fields.category;
    item.NoCategorie = fields.category ? fields.category->No : -1;
    if (fields.unit) {
        item.Systeme = *fields.unit;
        item.NoSysteme = item.Systeme ? item.Systeme->No : -1;
    }
    if (fields.vat) {
        item.Tva = *fields.vat;
        item.NoTva = item.Tva ? item.Tva->No : -1;
    }
    if (fields.price) item.Prix = *fields.price;
    data.announceStore(model::StoreKind::DictionaryRecord);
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
