#include "dict/activity_rules.h"

#include <memory>
#include <vector>

#include "common/text.h"
#include "model/DataSet.h"
#include "model/dictionary_removals.h"

namespace tarvel::dict {

std::optional<ActivityVectors> activityVectorsForNature(DataSet& data, int nature) {
    switch (nature) {
        case 14: return ActivityVectors{&data.V_CatAnimaux, &data.V_Animaux};
        case 15: return ActivityVectors{&data.V_CatCulture, &data.V_Culture};
        case 17: return ActivityVectors{&data.V_CatVivrier, &data.V_Vivrier};
        default: return std::nullopt;
    }
}

int phasesOfNewActivity(int nature) { return nature == 17 ? 5 : 3; }

CategoryNameCheck checkActivityName(const CL_Vecteur<CL_Atelier>& activities, const std::string& name) {
    const std::string n = tarvel::text::trimmed(name);
    if (n.empty()) return CategoryNameCheck::Empty;
    for (const CL_Atelier* a : activities)
        if (a->Nom == n) return CategoryNameCheck::AlreadyGiven;
    return CategoryNameCheck::Ok;
}

CL_Atelier* createActivity(DataSet& data, CL_Vecteur<CL_Atelier>& activities, const std::string& name,
                           CL_Categorie* category, int nature) {
    if (!category || checkActivityName(activities, name) != CategoryNameCheck::Ok) return nullptr;
    auto a = std::make_unique<CL_Atelier>();
    a->Nom = tarvel::text::trimmed(name);
    a->Categorie = category;
    a->NoCategorie = category->No;
    a->Nature = nature;
    a->NbPhase = phasesOfNewActivity(nature);
    a->Supprimable = 1;
    CL_Atelier* made = a.release();
    activities.insNouveau(made);
    data.announceStore(model::StoreKind::DictionaryRecord);
    return made;
}

CategoryNameCheck renameActivity(DataSet& data, const CL_Vecteur<CL_Atelier>& activities, CL_Atelier& activity,
                                 const std::string& name) {
    const CategoryNameCheck check = checkActivityName(activities, name);
    if (check != CategoryNameCheck::Ok) return check;
    activity.Nom = tarvel::text::trimmed(name);
    data.announceStore(model::StoreKind::DictionaryRecord);
    return check;
}

void setCatchCrop(DataSet& data, CL_Atelier& activity, bool catchCrop) {
    activity.Derobe = catchCrop ? 1 : 0;
    data.announceStore(model::StoreKind::DictionaryRecord);
}

int copyActivities(DataSet& data, CL_Vecteur<CL_Atelier>& activities,
                   const std::function<bool(const CL_Atelier&)>& selected,
                   const std::function<void(CL_Atelier&)>& regroup) {
    std::vector<CL_Atelier*> sources;
    for (CL_Atelier* a : activities)
        if (selected(*a)) sources.push_back(a);
    for (CL_Atelier* a : sources) {
        auto copy = std::make_unique<CL_Atelier>(*a);
        regroup(*copy);
        copy->Supprimable = 1;
        activities.insNouveau(copy.release());
    }
    if (!sources.empty()) data.announceStore(model::StoreKind::DictionaryRecord);
    return static_cast<int>(sources.size());
}

int copyCategoryActivities(DataSet& data, CL_Vecteur<CL_Atelier>& activities, const CL_Categorie* source,
                           CL_Categorie* target) {
    if (!source || !target) return 0;
    return copyActivities(
        data, activities, [source](const CL_Atelier& a) { return a.NoCategorie == source->No; },
        [target](CL_Atelier& copy) {
            copy.Categorie = target;
            copy.NoCategorie = target->No;
        });
}

int cleanCategory(DataSet& data, CL_Vecteur<CL_Atelier>& activities, const CL_Categorie* category) {
    if (!category) return 0;
    return model::removeDictionaryRecords(
        data, activities, [category](const CL_Atelier* a) { return a->NoCategorie == category->No && a->Supprimable; });
}

}  // namespace tarvel::dict
