#include "dict/activity_copy.h"

#include <memory>

#include "common/text.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"

namespace tarvel::dict {

std::string ActivityCopyCheck::caption() const {
    switch (fault) {
    case Empty: return "Le nom est vide";
    case NotAlpha: return "Doit commencer par caractère alpha";
    case BadChar: return std::string("  ") + badChar + " Est un Caractère Invalide";
    case Exists: return "ERREUR";
    case None: break;
    }
    return "";
}

std::string ActivityCopyCheck::text() const {
    if (fault == Exists) return "Il existe déjà  dans catégorie  " + clashCategoryName;
    if (fault == None) return name;
    // The reason, then the name refused.
    const std::string reason = tarvel::text::trimmed(caption());
    return name.empty() ? reason : reason + "\n\n\"" + name + "\"";
}

ActivityCopyCheck checkActivityCopyName(const CL_Vecteur<CL_Atelier>& activities, const std::string& typed,
                                        const std::vector<CL_Categorie*>& targets) {
    ActivityCopyCheck check;
    check.name = tarvel::text::trimmed(typed);
    const std::string& name = check.name;
    if (name.empty()) {
        check.fault = ActivityCopyCheck::Empty;
        return check;
    }
    if (!tarvel::text::isAsciiLetter(name[0])) {
        check.fault = ActivityCopyCheck::NotAlpha;
        return check;
    }
    for (char c : name) {
        if (c != ' ' && !CL_ES::CarValide(c)) {
            check.fault = ActivityCopyCheck::BadChar;
            check.badChar = c;
            return check;
        }
    }
    for (const CL_Categorie* category : targets) {
        if (!category) continue;
        for (const CL_Atelier* a : activities) {
            if (a->NoCategorie == category->No && a->Nom == name) {
                check.fault = ActivityCopyCheck::Exists;
                check.clashCategory = category;
                check.clashCategoryName = category->Nom;
                return check;
            }
        }
    }
    return check;
}

int copyActivityInto(DataSet& data, CL_Vecteur<CL_Atelier>& activities, const CL_Atelier& source,
                     const std::string& name, const std::vector<CL_Categorie*>& targets) {
    int made = 0;
    for (CL_Categorie* category : targets) {
        if (!category) continue;
        auto copy = std::make_unique<CL_Atelier>(source);
        copy->Nom = name;
        copy->Categorie = category;
        copy->NoCategorie = category->No;
        copy->Supprimable = 1;
        activities.insNouveau(copy.release());
        ++made;
    }
    if (made > 0) data.announceStore(model::StoreKind::DictionaryRecord);
    return made;
}

}  // namespace tarvel::dict
