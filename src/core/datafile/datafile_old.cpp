#include "datafile/datafile_old.h"

#include <map>
#include <memory>
#include <string>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "datafile/datafile_records.h"

namespace tarvel::datafile {

namespace {

// Smallest simulation definition: ten numbers and the outcome chain.
constexpr size_t kDefSimBytes = 4 + 15 * 4 + 11;

}  // namespace

void createSingleCategories(DataSet& d) {
    struct Single {
        CL_Vecteur<CL_Categorie>* categories;
        const char* name;
    };
    const Single singles[] = {{&d.V_CatChStruct, "Structure"},
                              {&d.V_CatRecDiv, "Recettes Diverses"},
                              {&d.V_CatDepDiv, "D. Diverses"},
                              {&d.V_CatRecFam, "Recettes Familiales"},
                              {&d.V_CatDepFam, "Dépenses Familiales"}};
    for (const Single& s : singles) {
        s.categories->purge();
        auto* c = new CL_Categorie;
        c->Nom = s.name;
        s.categories->insNouveau(c);
    }
}

void razCategorieItems(CL_Vecteur<CL_Item>& items) {
    for (CL_Item* i : items) i->NoCategorie = 0;
}

// A map in place of a table of fixed size: any stored number is renumbered, none
// is out of range. A number held by two categories goes to the first of them, the
// one an item's link was made to.
void renumeroterCategories(CL_Vecteur<CL_Categorie>& categories, CL_Vecteur<CL_Item>& items) {
    categories.NoX += 1;
    std::map<int, int> newNumber;
    for (int k = 0; k < categories.Nbelt; ++k) {
        newNumber.emplace(categories[k]->No, k);
        categories[k]->No = k;
    }
    for (CL_Item* i : items) {
        auto found = newNumber.find(i->NoCategorie);
        i->NoCategorie = found == newNumber.end() ? 0 : found->second;
    }
}

// Each definition is read and linked as a farm's would be, then dropped: no farm
// or window uses them, and the rewritten file keeps only the farms' own. Their
// numbers are still taken, so the farms' definitions are numbered as they would
// have been beside them.
bool lireAgriDefSimAncien(io::BinaryReader& r, DataSet& d) {
    int32_t n = r.count(kDefSimBytes, "définitions de simulation");
    r.i32();  // the stored next number: the vector starts again from 0
    // Definitions entered before are forgotten, not deleted: their farms own them.
    d.V_AgriDefSim.vide();
    for (int32_t k = 0; k < n && r.ok(); ++k) {
        r.i32();  // its own number: it gets a new one
        CL_AgriDefSim def;
        readSimulationDefinition(r, def, d);
        if (r.ok()) d.V_AgriDefSim.NoX += 1;
    }
    return r.ok();
}

}  // namespace tarvel::datafile

// Files older than 123 had no animal kinds: herds counted the heads of animal
// activities. Each animal activity becomes a kind of the same number and name in
// one category, "divers"; the herds, which hold activity numbers as kind numbers
// and category 0, are joined to them here.
void CL_ES::creerBestiauxAncien() {
    DataSet& d = data_;
    if (d.V_Animaux.Nbelt == 0) return;
    auto* divers = new CL_Categorie;
    divers->Nom = "divers";
    d.V_CatBestiaux.insNouveau(divers);
    int highest = -1;
    for (CL_Atelier* a : d.V_Animaux) {
        auto* kind = new CL_Bestiaux;
        kind->No = a->No;
        kind->Nom = a->Nom;
        kind->NoCategorie = divers->No;
        kind->Categorie = divers;
        kind->Tva = d.TvaDefaut;
        kind->NoTva = d.TvaDefaut ? d.TvaDefaut->No : -1;
        d.V_Bestiaux.ins(kind);
        if (a->No > highest) highest = a->No;
    }
    d.V_Bestiaux.NoX = highest < 0 ? 1 : highest + 1;

    // The links step does not rebuild herd links: without this the converted
    // herds would show no category and no kinds until the file is read again.
    for (CL_Agriculteur* agri : d.V_Agriculteur)
        for (CL_Troupeau* herd : agri->LesTroupeaux) {
            herd->CatBestiaux = d.V_CatBestiaux.trouve(herd->NoCatBestiau);
            for (CL_InvAni* line : herd->LesInvAni)
                line->Animal = d.V_Bestiaux.trouve(line->NoAnimal);
        }
}
