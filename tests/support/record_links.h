#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_NewPop.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

// The records a data set holds, by address: what a link may point at. Only
// addresses are compared, so a link to a freed record is found without reading it.
struct HeldRecords {
    std::unordered_set<const void*> farms, sets, lines, scenarios, types, trends, definitions;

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
    }
};

// Every link between farms, sets, population types, simulation definitions and
// variation sets that points at a record the data set no longer holds, said in words;
// empty when there is none. `newSets` are sets an editor owns until they are stored,
// which the current set may name.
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
    auto farm = [&](const CL_Agriculteur& f) {
        const std::string of = "farm " + std::to_string(f.No) + " " + f.Nom;
        for (const EntreeVariante* e : f.LstVariante) check(held.farms, e->Agri, of + ": variant");
        check(held.farms, f.AgriPere, of + ": parent");
        if (f.LstSerie)
            for (const EntreeVariante* e : *f.LstSerie) check(held.farms, e->Agri, of + ": series place");
        if (f.DefSim) definition(*f.DefSim, of);
    };
    for (const CL_Agriculteur* f : d.V_Agriculteur) farm(*f);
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
    return out;
}
