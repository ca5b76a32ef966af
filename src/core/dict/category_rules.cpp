#include "dict/category_rules.h"

#include "common/text.h"
#include "model/DataSet.h"

namespace tarvel::dict {

CategoryNameCheck checkCategoryName(const CL_Vecteur<CL_Categorie>& cats, const std::string& name) {
    const std::string n = text::trimmed(name);
    if (n.empty()) return CategoryNameCheck::Empty;
    for (const CL_Categorie* c : cats)
        if (c && c->Nom == n) return CategoryNameCheck::AlreadyGiven;
    return CategoryNameCheck::Ok;
}

CL_Categorie* createCategory(DataSet& data, CL_Vecteur<CL_Categorie>& cats, const std::string& name) {
    if (checkCategoryName(cats, name) != CategoryNameCheck::Ok) return nullptr;
    auto* c = new CL_Categorie;
    c->Nom = text::trimmed(name);
    cats.insNouveau(c);
    data.announceStore(model::StoreKind::DictionaryRecord);
    return c;
}

CategoryNameCheck renameCategory(DataSet& data, const CL_Vecteur<CL_Categorie>& cats, CL_Categorie& category,
                                 const std::string& name) {
    const CategoryNameCheck check = checkCategoryName(cats, name);
    if (check != CategoryNameCheck::Ok) return check;
    category.Nom = text::trimmed(name);
    data.announceStore(model::StoreKind::DictionaryRecord);
    return check;
}

int copyCategoryItems(DataSet& data, CL_Vecteur<CL_Item>& items, const CL_Categorie* source, CL_Categorie* target) {
    if (!source || !target || source == target) return 0;
    // Only the items present before the copy: the copies belong to the target.
    const int count = items.Nbelt;
    int copied = 0;
    for (int i = 0; i < count; ++i) {
        const CL_Item* it = items[i];
        if (!it || it->Categorie != source) continue;
        auto* copy = new CL_Item(*it);
        copy->Supprimable = 1;
        copy->Categorie = target;
        copy->NoCategorie = target->No;
        items.insNouveau(copy);
        ++copied;
    }
    if (copied > 0) data.announceStore(model::StoreKind::DictionaryRecord);
    return copied;
}

bool categoryHoldsItems(const CL_Vecteur<CL_Item>& items, const CL_Categorie* cat) {
    for (const CL_Item* it : items)
        if (it && it->Categorie == cat) return true;
    return false;
}

bool categoryDeletable(const CL_Vecteur<CL_Item>& items, const CL_Categorie* cat) {
    return cat && cat->Supprimable && !categoryHoldsItems(items, cat);
}

int moveUpIndex(int index, int entryCount) {
    // The creation entry (last) never moves.
    if (index <= 0 || index >= entryCount - 1) return -1;
    return index - 1;
}

int moveDownIndex(int index, int entryCount) {
    if (index < 0 || index >= entryCount - 2) return -1;
    return index + 1;
}

}  // namespace tarvel::dict
