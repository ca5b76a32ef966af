#include "model/CL_Ensemble.h"

#include "model/CL_Agriculteur.h"
#include "model/CL_NewPop.h"

CL_AgriEff::CL_AgriEff() { initBase(); }

CL_AgriEff::CL_AgriEff(CL_Agriculteur* agri) : CL_AgriEff() {
    Agri = agri;
    if (agri) {
        Nom = agri->Nom;
        NoAgri = agri->No;
    }
}

CL_AgriEff::CL_AgriEff(const CL_AgriEff& o) : CL_0(o), Agri(o.Agri) {
    Nom = o.Agri ? o.Agri->Nom : o.Nom;
    NoAgri = o.Agri ? o.Agri->No : o.NoAgri;
    for (int a = 0; a < 10; ++a) N_X[a] = o.N_X[a];
}

CL_Ensemble::CL_Ensemble() {
    initBase();
    AgriTotal = new CL_Agriculteur;
}

CL_Ensemble::CL_Ensemble(const CL_Ensemble& s)
    : CL_0(s), NoVariante(0), EstVariante(0), LesAgriEff(s.LesAgriEff), Notes(s.Notes) {
    AgriTotal = new CL_Agriculteur;
}

CL_Ensemble::~CL_Ensemble() {
    LesAgriEff.purge();
    delete AgriTotal;
}
