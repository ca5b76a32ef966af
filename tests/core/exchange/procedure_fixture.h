#pragma once

// A small data set for procedure runs: categories, activities and items held by
// the data set, farms with crop, animal and variable lines and formulas, and sets.
// Its texts are ASCII so that the programs of every folder read them alike.

#include <string>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"
#include "model/program_parts.h"

struct ProcedureFarms {
    DataSet data;

    CL_Categorie* category(const std::string& name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        data.V_CatProduit.insNouveau(c);
        return c;
    }
    CL_Atelier* activity(const std::string& name, CL_Categorie* cat) {
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->Categorie = cat;
        data.V_Culture.insNouveau(a);
        return a;
    }
    CL_Item* item(const std::string& name, CL_Categorie* cat) {
        auto* i = new CL_Item;
        i->Nom = name;
        i->Categorie = cat;
        data.V_Produit.insNouveau(i);
        return i;
    }
    CL_Agriculteur* farm(const std::string& name, int firstYear = 2020) {
        auto* f = new CL_Agriculteur;
        f->Nom = name;
        f->DefSim->An_0 = firstYear;
        data.V_Agriculteur.insNouveau(f);
        return f;
    }
    // A line of ten values start, start + 1, ...
    static CL_Valeur* line(CL_Vecteur<CL_Valeur>& lines, CL_Atelier* activity, float start) {
        auto* v = new CL_Valeur(activity);
        for (int y = 0; y < 10; ++y) v->Valeur[y] = start + static_cast<float>(y);
        lines.insNouveau(v);
        return v;
    }
    static CL_Valeur* variable(CL_Agriculteur* farm, CL_Item* item, float start) {
        CL_Valeur* v = line(farm->LesVariables, nullptr, start);
        v->Variable = item;
        return v;
    }
    // A formula of plain numbers start, start + 1, ... (one number program a year).
    static CL_Formule* formula(CL_Vecteur<CL_Formule>& list, CL_Item* item, float start) {
        auto* f = new CL_Formule;
        f->Item = item;
        for (int y = 0; y < 10; ++y) {
            f->Valeur[y] = start + static_cast<float>(y);
            f->replaceProgram(y, tarvel::model::numberProgram(f->Valeur[y]).release());
        }
        list.insNouveau(f);
        return f;
    }
    CL_Ensemble* set(const std::string& name) {
        auto* s = new CL_Ensemble;
        s->Nom = name;
        data.V_Ensemble.insNouveau(s);
        return s;
    }
    static CL_AgriEff* member(CL_Ensemble* set, CL_Agriculteur* farm, int start) {
        auto* m = new CL_AgriEff(farm);
        for (int y = 0; y < 10; ++y) m->N_X[y] = start + y;
        set->LesAgriEff.insNouveau(m);
        return m;
    }
};
