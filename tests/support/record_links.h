#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_EnCours.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_PolStock.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_Poste.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

// The records a data set holds, by address: what a link may point at. Only
// addresses are compared, so a link to a freed record is found without reading it.
struct HeldRecords {
    std::unordered_set<const void*> farms, sets, lines, scenarios, types, trends, definitions;
    // Every record of the data set's own vectors: the dictionary among them.
    std::unordered_set<const void*> records;

    explicit HeldRecords(const DataSet& d) {
        auto farm = [this](const CL_Agriculteur* f) {
            if (!f) return;
            farms.insert(f);
            if (f->DefSim) definitions.insert(f->DefSim);
        };
        for (const CL_Agriculteur* f : d.V_Agriculteur) farm(f);
        for (const CL_Ensemble* s : d.V_Ensemble) {
            sets.insert(s);
            farm(s->AgriTotal);
            for (const CL_AgriEff* l : s->LesAgriEff) lines.insert(l);
            for (const CL_NewPop* p : s->LesNewPop) {
                scenarios.insert(p);
                for (const CL_Agri* t : p->LstAgri) types.insert(t);
            }
        }
        for (auto v : {&DataSet::V_TendPrixProd, &DataSet::V_TendPrixCharge, &DataSet::V_ScenPrixProd,
                       &DataSet::V_ScenPrixCharge, &DataSet::V_TendQProd, &DataSet::V_TendQCharge,
                       &DataSet::V_ScenQProd, &DataSet::V_ScenQCharge, &DataSet::V_TendQExt, &DataSet::V_ScenQExt,
                       &DataSet::V_TendVar, &DataSet::V_ScenVar})
            for (const CL_Tendance* t : d.*v) trends.insert(t);
#define TARVEL_HOLD_RECORDS(T, N) \
    for (const T* r : d.N) records.insert(r);
        TARVEL_OWNING_VECTORS(TARVEL_HOLD_RECORDS)
#undef TARVEL_HOLD_RECORDS
    }
};

// Every link between farms, sets, population types, simulation definitions,
// variation sets, the dictionary, output states and distribution keys that points
// at a record the data set no longer holds, said in words; empty when there is none.
// `newSets` are sets an editor owns until they are stored, which the current set may name.
inline std::vector<std::string> danglingLinks(const DataSet& d, const std::vector<const CL_Ensemble*>& newSets = {}) {
    HeldRecords held(d);
    for (const CL_Ensemble* s : newSets) held.sets.insert(s);
    std::vector<std::string> out;
    auto check = [&out](const std::unordered_set<const void*>& in, const void* p, const std::string& what) {
        if (p && !in.count(p)) out.push_back(what);
    };
    auto definition = [&](const CL_AgriDefSim& def, const std::string& of) {
        for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k) {
            check(held.trends, def.*TrendLinkFields[k], of + ": trend " + std::to_string(k));
            check(held.trends, def.*ScenarioLinkFields[k], of + ": scenario " + std::to_string(k));
        }
    };
    // The links of a farm's rows to the dictionary.
    auto farmRows = [&](const CL_Agriculteur& f, const std::string& of) {
        const auto& in = held.records;
        for (const auto* rows : {&f.Assolement, &f.LesAnimaux, &f.LesVariables})
            for (const CL_Valeur* v : *rows) {
                check(in, v->Atelier, of + ": activity of a row");
                check(in, v->Variable, of + ": variable of a row");
            }
        for (const auto* rows : {&f.LesPerennes, &f.LesVivriers})
            for (const CL_Verger* v : *rows) {
                check(in, v->Atelier, of + ": activity of a planting");
                check(in, v->Espece, of + ": species of a planting");
            }
        for (const CL_Vecteur<CL_Formule>* formulas : f.formulaVectors())
            for (const CL_Formule* l : *formulas)
                if (l->Item != f.PetitMaterielItem) check(in, l->Item, of + ": item of a formula line");
        for (const CL_Immo* m : f.LesMateriels) check(in, m->Tva, of + ": rate of an asset");
        for (const CL_Petit* m : f.LesPetitsMateriels) check(in, m->Tva, of + ": rate of small equipment");
        for (const auto* rows : {&f.LesCreances, &f.LesDettes})
            for (const CL_EnCours* e : *rows) check(in, e->Item, of + ": item of a debt or receivable");
        for (const CL_StockIni* s : f.LesStocks) check(in, s->Item, of + ": item of a stock");
        for (const CL_PolStock* s : f.LesPolitiquesStockage) check(in, s->Item, of + ": item of a stock policy");
        for (const CL_QuantPrix* s : f.LesVentes) check(in, s->Item, of + ": product of a sale");
        auto keys = [&](const CL_ItemRepart& r) {
            for (int y = 0; y < CL_ItemRepart::kYears; ++y) {
                check(in, r.RepartQ[y], of + ": quantity key");
                check(in, r.RepartV[y], of + ": value key");
            }
        };
        for (const CL_ItemRepart* r : f.LesRepartItem) keys(*r);
        if (f.PetitMaterielRepart) keys(*f.PetitMaterielRepart);
        for (const CL_Item* v : f.LstCritere) check(in, v, of + ": classification value");
        for (const CL_Troupeau* h : f.LesTroupeaux) {
            check(in, h->CatBestiaux, of + ": category of a herd");
            for (const CL_InvAni* l : h->LesInvAni) {
                check(in, l->Animal, of + ": kind of a herd line");
                for (const CL_Atelier* a : l->Atelier) check(in, a, of + ": activity of a herd line");
            }
        }
    };
    auto farm = [&](const CL_Agriculteur& f) {
        const std::string of = "farm " + std::to_string(f.No) + " " + f.Nom;
        for (const EntreeVariante* e : f.LstVariante) check(held.farms, e->Agri, of + ": variant");
        check(held.farms, f.AgriPere, of + ": parent");
        if (f.LstSerie)
            for (const EntreeVariante* e : *f.LstSerie) check(held.farms, e->Agri, of + ": series place");
        if (f.DefSim) definition(*f.DefSim, of);
        farmRows(f, of);
    };
    for (const CL_Agriculteur* f : d.V_Agriculteur) farm(*f);
    // The farm window's copies: their rows go into a farm at its store.
    for (const CL_Agriculteur* copy : d.farmCopies()) farmRows(*copy, "copy of farm " + copy->Nom);
    for (const CL_Ensemble* s : d.V_Ensemble) {
        const std::string of = "set " + s->Nom;
        if (s->AgriTotal) farm(*s->AgriTotal);
        for (const CL_AgriEff* l : s->LesAgriEff) check(held.farms, l->Agri, of + ": member");
        for (const EntreeEnsemble* e : s->LstVariante) check(held.sets, e->Ensemble, of + ": variant");
        for (const CL_NewPop* p : s->LesNewPop)
            for (const CL_Agri* t : p->LstAgri) check(held.farms, t->Agri, of + ": type of " + p->Nom);
    }
    for (const CL_AgriDefSim* def : d.V_AgriDefSim) check(held.definitions, def, "listed definition");
    const std::unordered_set<const void*> listed(d.V_AgriDefSim.begin(), d.V_AgriDefSim.end());
    for (const CL_Agriculteur* f : d.V_Agriculteur)
        if (f->DefSim && !listed.count(f->DefSim)) out.push_back("farm " + f->Nom + ": definition not listed");
    check(held.farms, d.AgriEnCours, "current farm");
    check(held.sets, d.EnsembleEnCours, "current set");
    // The dictionary's own links.
    const auto& in = held.records;
    for (auto v : {&DataSet::V_Produit, &DataSet::V_Charge, &DataSet::V_Externalite, &DataSet::V_Chstruct,
                   &DataSet::V_Recdiv, &DataSet::V_DepDiv, &DataSet::V_RecFam, &DataSet::V_DepFam,
                   &DataSet::V_TypeZone, &DataSet::V_Variable, &DataSet::V_Dico})
        for (const CL_Item* it : d.*v) {
            check(in, it->Categorie, "item " + it->Nom + ": category");
            check(in, it->Tva, "item " + it->Nom + ": rate");
            check(in, it->Systeme, "item " + it->Nom + ": unit system");
        }
    for (const CL_Bestiaux* b : d.V_Bestiaux) {
        check(in, b->Categorie, "herd kind " + b->Nom + ": category");
        check(in, b->Tva, "herd kind " + b->Nom + ": rate");
    }
    for (const CL_Indicateur* i : d.V_Indicateur) check(in, i->Categorie, "indicator " + i->Nom + ": category");
    // The lines of the output states and comparison series: what they name.
    for (const auto* states : {&d.V_EtatSortie, &d.V_SerieComp})
        for (const CL_EtatSortie* s : *states) {
            if (!s->LesElts) continue;
            for (const CL_Elt* e : *s->LesElts) {
                const std::string of = "output state " + s->Nom + ": ";
                check(in, e->Item, of + "item of a line");
                check(in, e->Categorie, of + "category of a line");
                check(in, e->EtatSortie, of + "state of a line");
            }
        }
    for (const CL_Repart* k : d.V_Repart) check(in, k->Categorie, "key " + k->Nom + ": category");
    for (const CL_Conversion* c : d.V_Conversion) {
        check(in, c->SysBase, "conversion " + c->Nom + ": base");
        check(in, c->SysSortie, "conversion " + c->Nom + ": output");
    }
    check(in, d.SysMonnaie, "currency");
    check(in, d.TvaDefaut, "default rate");
    check(in, d.TvaImmo, "fixed-asset rate");
    check(in, d.ConversionEnCours, "current conversion");
    return out;
}
