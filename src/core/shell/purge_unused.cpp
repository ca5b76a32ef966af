#include "shell/purge_unused.h"

#include <initializer_list>
#include <vector>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "farm/farm_list.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::shell {

namespace {

// Removes the farms that no set, variant or series keeps. A farm with a parent,
// variants or series elements is never flagged, so no link is left to a removed farm.
// The flags are made afresh: a variant or a series copy made since they were last
// computed took its source's flag. A farm another removal took along is not removed twice.
void cleanFarms(CL_ES& es) {
    DataSet& data = es.data();
    es.marquerSupprimables();
    std::vector<CL_Agriculteur*> removed;
    for (CL_Agriculteur* f : data.V_Agriculteur)
        if (f->EstSupprimable == 1) removed.push_back(f);
    tarvel::farm::FarmRemoval done;
    for (CL_Agriculteur* f : removed)
        if (data.V_Agriculteur.indexOf(f) >= 0) tarvel::farm::removeFarm(*f, data, done);
}

// A member left in place keeps its category, whatever the flags say: a member
// the last recomputation flagged after its own family was cleaned still points at it.
template <class M>
void keepCategoriesOf(const CL_Vecteur<M>& members) {
    for (M* m : members)
        if (m->Categorie) m->Categorie->Supprimable = 0;
}

template <class T>
bool cleanIf(bool ticked, CL_Vecteur<T>& v) {
    if (ticked) v.nettoyer();
    return ticked;
}

}  // namespace

PurgeResult Nettoyer(const PurgeChoices& c, CL_ES& es) {
    PurgeResult result;
    DataSet& data = es.data();
    ++data.Generation;
    auto recompute = [&es] { es.marquerSupprimables(); };

    if (c.sets) {
        data.V_Ensemble.purge();
        recompute();
        data.EnsembleEnCours = nullptr;
        result.setsPurged = true;
    }
    if (c.farms) {
        cleanFarms(es);
        recompute();
        data.AgriEnCours = nullptr;
        result.farmsPurged = true;
    }
    if (c.typology) {
        // The values stay; only the farms' choices of them go. No recomputation:
        // values only these lists used are removed by a later run.
        for (CL_Agriculteur* f : data.V_Agriculteur) f->LstCritere.clear();
    }
    if (c.classification) {
        data.V_TypeZone.nettoyer();
        recompute();
        keepCategoriesOf(data.V_TypeZone);
        data.V_CatTypeZone.nettoyer();
        recompute();
        data.Document.setClassificationKeys({});
        result.classificationKindsCleared = true;
    }
    if (c.variations[0] || c.variations[1]) {
        if (c.variations[0])
            for (auto* v : {&data.V_TendPrixProd, &data.V_TendPrixCharge, &data.V_ScenPrixProd,
                            &data.V_ScenPrixCharge})
                v->nettoyer();
        if (c.variations[1])
            for (auto* v : {&data.V_TendQProd, &data.V_TendQCharge, &data.V_ScenQProd, &data.V_ScenQCharge,
                            &data.V_TendQExt, &data.V_ScenQExt})
                v->nettoyer();
        recompute();
    }

    const auto& a = c.activities;
    if (cleanIf(a[0], data.V_Culture) | cleanIf(a[1], data.V_Animaux) | cleanIf(a[3], data.V_Perenne) |
        cleanIf(a[4], data.V_Vivrier))
        recompute();
    for (auto* v : {&data.V_Culture, &data.V_Animaux, &data.V_Vivrier}) keepCategoriesOf(*v);
    if (cleanIf(a[0], data.V_CatCulture) | cleanIf(a[1], data.V_CatAnimaux) | cleanIf(a[4], data.V_CatVivrier))
        recompute();
    if (cleanIf(a[2], data.V_Espece)) recompute();

    const auto& ind = c.indicators;
    if (cleanIf(ind[1], data.V_EtatSortie)) recompute();
    keepCategoriesOf(data.V_SerieComp);
    if (cleanIf(ind[2], data.V_CatSerieComp)) recompute();
    if (ind[0]) {
        // Indicators use one another: what only a removed indicator used goes in a later pass.
        int before;
        do {
            before = data.V_Indicateur.Nbelt;
            data.V_Indicateur.nettoyer();
            recompute();
        } while (data.V_Indicateur.Nbelt != before);
    }
    keepCategoriesOf(data.V_Indicateur);
    keepCategoriesOf(data.V_EtatSortie);
    if (cleanIf(ind[0], data.V_CatIndic) | cleanIf(ind[1], data.V_CatEtatSortie)) recompute();

    const auto& d = c.definitions;
    if (cleanIf(d[0], data.V_Produit) | cleanIf(d[1], data.V_Charge) | cleanIf(d[2], data.V_Externalite) |
        cleanIf(d[3], data.V_Bestiaux) | cleanIf(d[4], data.V_Calendrier) | cleanIf(d[6], data.V_Chstruct) |
        cleanIf(d[7], data.V_DepDiv) | cleanIf(d[8], data.V_Recdiv) | cleanIf(d[10], data.V_RecFam) |
        cleanIf(d[11], data.V_DepFam) | cleanIf(d[13], data.V_Variable))
        recompute();
    for (auto* v : {&data.V_Produit, &data.V_Charge, &data.V_Chstruct, &data.V_DepDiv, &data.V_Recdiv, &data.V_RecFam,
                    &data.V_DepFam, &data.V_Variable})
        keepCategoriesOf(*v);
    keepCategoriesOf(data.V_Bestiaux);
    if (cleanIf(d[0], data.V_CatProduit) | cleanIf(d[1], data.V_CatCharge) | cleanIf(d[3], data.V_CatBestiaux) |
        cleanIf(d[6], data.V_CatChStruct) | cleanIf(d[7], data.V_CatDepDiv) | cleanIf(d[8], data.V_CatRecDiv) |
        cleanIf(d[10], data.V_CatRecFam) | cleanIf(d[11], data.V_CatDepFam) | cleanIf(d[13], data.V_CatVar))
        recompute();

    // Removing unit systems and rates that nothing uses changes no other flag.
    cleanIf(c.units[0], data.V_SystemeUnite);
    cleanIf(c.units[1], data.V_Tva);

    // The dictionary points into what may just have gone.
    es.IniV_Elt();
    return result;
}

}  // namespace tarvel::shell
