#include "model/CL_Ensemble.h"

#include <algorithm>
#include <memory>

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

namespace {

// The stay share of a type whose row lost a transition: 100 minus the others, as the
// scenario editor keeps it.
void stayShares(CL_Agri& type, int place) {
    double eff = 0, surf = 0;
    CL_Suite* stay = nullptr;
    for (CL_Suite* t : type.LstSuite) {
        if (t->NoDest == place) {
            stay = t;
            continue;
        }
        eff += t->PcentEff;
        surf += t->PcentSurf;
    }
    if (!stay) return;
    stay->PcentEff = static_cast<float>(100 - eff);
    stay->PcentSurf = static_cast<float>(100 - surf);
}

}  // namespace

CL_Agri* newFarmType(const CL_AgriEff& line) {
    auto* type = new CL_Agri(line.Agri);
    type->Effectif[0] = static_cast<float>(line.N_X[0]);
    if (!line.Agri) return type;
    for (const CL_Valeur* crop : line.Agri->Assolement) {
        if (crop->Valeur[0] == 0) continue;
        type->SurfUnitaire[0] += crop->Valeur[0];
        type->LstCulture.add(new CL_EltNP(crop->Atelier, crop->Valeur[0]));
    }
    return type;
}

void followMembers(CL_Ensemble& set, const std::vector<const CL_AgriEff*>& before) {
    const int lines = set.LesAgriEff.Nbelt;
    // The old place of each line now, -1 for a line added.
    std::vector<int> oldPlace(static_cast<size_t>(lines), -1);
    for (int i = 0; i < lines; ++i) {
        auto it = std::find(before.begin(), before.end(), set.LesAgriEff[i]);
        if (it != before.end()) oldPlace[static_cast<size_t>(i)] = static_cast<int>(it - before.begin());
    }
    for (CL_NewPop* pop : set.LesNewPop) {
        const int types = pop->LstAgri.Count();
        // Up to the last line that keeps a type: past it the lines have none, as before.
        int last = -1;
        for (int i = 0; i < lines; ++i)
            if (oldPlace[static_cast<size_t>(i)] >= 0 && oldPlace[static_cast<size_t>(i)] < types) last = i;
        std::vector<int> newPlace(static_cast<size_t>(types), -1);
        for (int i = 0; i <= last; ++i)
            if (int o = oldPlace[static_cast<size_t>(i)]; o >= 0 && o < types) newPlace[static_cast<size_t>(o)] = i;
        std::vector<std::unique_ptr<CL_Agri>> old;
        while (!pop->LstAgri.empty()) old.emplace_back(pop->LstAgri.release(0));
        for (int i = 0; i <= last; ++i) {
            const int o = oldPlace[static_cast<size_t>(i)];
            CL_Agri* type = o >= 0 && o < types ? old[static_cast<size_t>(o)].release()
                                                : newFarmType(*set.LesAgriEff[i]);
            pop->LstAgri.add(type);
        }
        for (int i = 0; i < pop->LstAgri.Count(); ++i) {
            OwnedList<CL_Suite>& moves = pop->LstAgri[i]->LstSuite;
            bool dropped = false;
            for (int t = moves.Count() - 1; t >= 0; --t) {
                int& dest = moves[t]->NoDest;
                if (dest == CL_Suite::Disparu) continue;
                const int moved = dest >= 0 && dest < types ? newPlace[static_cast<size_t>(dest)] : -1;
                if (moved < 0) {
                    moves.removeAt(t);
                    dropped = true;
                } else {
                    dest = moved;
                }
            }
            if (dropped) stayShares(*pop->LstAgri[i], i);
        }
    }
}

namespace {

// A damaged list that loops back stops at a depth no real tree reaches.
constexpr int kDeepestSetVariant = 64;

void numberBelow(CL_Ensemble& set, int depth) {
    if (depth >= kDeepestSetVariant) return;
    int k = 0;
    for (EntreeEnsemble* e : set.LstVariante) {
        if (!e->Ensemble) continue;
        e->Ensemble->NoVariante = set.NoVariante * 10 + ++k;
        numberBelow(*e->Ensemble, depth + 1);
    }
}

}  // namespace

void numberSetVariantsOf(CL_Ensemble& set) { numberBelow(set, 0); }

void numberSetVariants(const CL_Vecteur<CL_Ensemble>& sets) {
    for (CL_Ensemble* s : sets) {
        if (!s || s->EstVariante) continue;
        s->NoVariante = 0;
        numberSetVariantsOf(*s);
    }
}
