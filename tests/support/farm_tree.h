#pragma once

#include <string>
#include <vector>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"

// Farms, variants and sets put straight into a data set, as the data file reader leaves them.
struct FarmMaker {
    DataSet& data;

    CL_Agriculteur* farm(const std::string& name) const {
        auto* f = new CL_Agriculteur();
        f->Nom = name;
        f->NoVariante = 1;
        data.V_Agriculteur.insNouveau(f);
        data.V_AgriDefSim.ins(f->DefSim);
        return f;
    }
    CL_Agriculteur* variant(CL_Agriculteur* parent, const std::string& name) const {
        CL_Agriculteur* v = farm(name);
        v->EstVariante = 1;
        v->AgriPere = parent;
        v->NoVariante = parent->NoVariante * 10 + parent->LstVariante.Count() + 1;
        parent->LstVariante.add(new EntreeVariante(v->No, v));
        return v;
    }
    // Later elements of a series headed by `head`.
    void series(CL_Agriculteur* head, const std::vector<CL_Agriculteur*>& later) const {
        head->LstSerie = new OwnedList<EntreeVariante>;
        head->LstSerie->add(new EntreeVariante(head->No, head));
        for (CL_Agriculteur* f : later) {
            f->EstSerie = 1;
            head->LstSerie->add(new EntreeVariante(f->No, f));
        }
    }
    void usedBy(const std::string& setName, CL_Agriculteur* f) const {
        auto* s = new CL_Ensemble();
        s->Nom = setName;
        s->LesAgriEff.insNouveau(new CL_AgriEff(f));
        data.V_Ensemble.insNouveau(s);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const CL_Agriculteur* f : data.V_Agriculteur) out.push_back(f->Nom);
        return out;
    }
};
