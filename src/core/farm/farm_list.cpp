#include "farm/farm_list.h"

#include <algorithm>
#include <unordered_set>

#include "common/text.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/DataSet.h"

namespace tarvel::farm {

namespace {

// An emptied place of a series, as the data file writes it.
constexpr int kNoSeriesPlace = -1;

// The farm and the later elements of the series it heads: they are deleted together.
// A later element alone goes alone; its place in the series is emptied.
std::vector<CL_Agriculteur*> farmWithSeries(CL_Agriculteur& farm) {
    std::vector<CL_Agriculteur*> out{&farm};
    const bool heads = farm.LstSerie && !farm.LstSerie->empty() &&
                       ((*farm.LstSerie)[0]->Agri == &farm || (*farm.LstSerie)[0]->Agri == nullptr);
    if (heads)
        for (int k = 1; k < farm.LstSerie->Count(); ++k) {
            CL_Agriculteur* later = (*farm.LstSerie)[k]->Agri;
            if (later && std::find(out.begin(), out.end(), later) == out.end()) out.push_back(later);
        }
    return out;
}

// The farms that go with `farm`: it, the later elements of its series and, at any
// depth, their variants with their own series.
std::vector<CL_Agriculteur*> farmsGoingWith(CL_Agriculteur& farm) {
    std::vector<CL_Agriculteur*> out;
    std::vector<CL_Agriculteur*> todo{&farm};
    while (!todo.empty()) {
        CL_Agriculteur* f = todo.back();
        todo.pop_back();
        for (CL_Agriculteur* g : farmWithSeries(*f)) {
            if (std::find(out.begin(), out.end(), g) != out.end()) continue;
            out.push_back(g);
            for (const EntreeVariante* e : g->LstVariante)
                if (e && e->Agri && e->Agri != g) todo.push_back(e->Agri);
        }
    }
    return out;
}

bool setListsFarm(const CL_Ensemble& set, const CL_Agriculteur* farm) {
    for (const CL_AgriEff* line : set.LesAgriEff)
        if (line && line->Agri == farm) return true;
    for (const CL_NewPop* pop : set.LesNewPop)
        for (const CL_Agri* type : pop->LstAgri)
            if (type && type->Agri == farm) return true;
    return false;
}

void pruneVariants(CL_Agriculteur& farm, DataSet& data, FarmRemoval& done);

// Prunes a variant's subtree, then takes the variant when nothing under it is kept.
void pruneVariant(CL_Agriculteur& variant, DataSet& data, FarmRemoval& done) {
    pruneVariants(variant, data, done);
    if (ToutSupprimable(variant, data))
        removeFarm(variant, data, done);
    else
        done.keptForSet = true;
}

void pruneVariants(CL_Agriculteur& farm, DataSet& data, FarmRemoval& done) {
    // A copy: each variant that goes takes its entry out of the farm's list.
    std::vector<CL_Agriculteur*> variants;
    for (const EntreeVariante* e : farm.LstVariante)
        if (e->Agri && e->Agri != &farm) variants.push_back(e->Agri);
    for (CL_Agriculteur* v : variants) pruneVariant(*v, data, done);
}

void addWithVariants(CL_Agriculteur* farm, std::vector<CL_Agriculteur*>& out,
                     std::unordered_set<const CL_Agriculteur*>& reached) {
    if (!farm || !reached.insert(farm).second) return;
    out.push_back(farm);
    for (const EntreeVariante* e : farm->LstVariante) addWithVariants(e->Agri, out, reached);
}

}  // namespace

const CL_Ensemble* setListing(const CL_Agriculteur& farm, const DataSet& data) {
    for (const CL_Ensemble* set : data.V_Ensemble)
        if (set && setListsFarm(*set, &farm)) return set;
    return nullptr;
}

bool usedBySet(const CL_Agriculteur& farm, const DataSet& data) {
    for (const CL_Agriculteur* f : farmWithSeries(const_cast<CL_Agriculteur&>(farm)))
        if (setListing(*f, data)) return true;
    return false;
}

bool ToutSupprimable(const CL_Agriculteur& farm, const DataSet& data) {
    // Whatever would go with the farm: its series, their variants at any depth.
    for (const CL_Agriculteur* f : farmsGoingWith(const_cast<CL_Agriculteur&>(farm)))
        if (setListing(*f, data)) return false;
    return true;
}

void forgetFarms(const std::vector<CL_Agriculteur*>& gone, DataSet& data, FarmRemoval* done) {
    auto goes = [&](const CL_Agriculteur* f) { return f && std::find(gone.begin(), gone.end(), f) != gone.end(); };
    for (CL_Agriculteur* f : data.V_Agriculteur) {
        if (!f || goes(f)) continue;
        int k = 0;
        while (k < f->LstVariante.Count()) {
            if (goes(f->LstVariante[k]->Agri))
                f->LstVariante.removeAt(k);
            else
                ++k;
        }
        if (goes(f->AgriPere)) f->AgriPere = nullptr;
        if (f->LstSerie)
            for (EntreeVariante* e : *f->LstSerie)
                if (goes(e->Agri)) {
                    e->Agri = nullptr;
                    e->No = kNoSeriesPlace;
                }
    }
    for (CL_Ensemble* set : data.V_Ensemble) {
        if (!set) continue;
        std::vector<CL_AgriEff*> lines;
        for (CL_AgriEff* line : set->LesAgriEff)
            if (line && goes(line->Agri)) lines.push_back(line);
        if (!lines.empty()) {
            // The population types go with their members.
            const std::vector<const CL_AgriEff*> before(set->LesAgriEff.begin(), set->LesAgriEff.end());
            for (CL_AgriEff* line : lines) set->LesAgriEff.sup(line);
            followMembers(*set, before);
        }
        for (CL_NewPop* pop : set->LesNewPop)
            for (CL_Agri* type : pop->LstAgri)
                if (type && goes(type->Agri)) type->Agri = nullptr;
    }
    forgetDefinitionsOf(gone, data.V_AgriDefSim);
    if (goes(data.AgriEnCours)) {
        data.AgriEnCours = nullptr;
        if (done) done->currentReset = true;
    }
}

void removeFarm(CL_Agriculteur& farm, DataSet& data, FarmRemoval& done) {
    std::vector<CL_Agriculteur*> gone;
    for (CL_Agriculteur* f : farmsGoingWith(farm))
        if (data.V_Agriculteur.indexOf(f) >= 0) gone.push_back(f);
    if (gone.empty()) return;
    forgetFarms(gone, data, &done);
    for (CL_Agriculteur* f : gone) {
        data.V_Agriculteur.sup(f);
        ++done.removed;
    }
    data.announceRemoval(tarvel::model::RecordKind::Farm);
}

void forgetDefinitionsOf(const std::vector<CL_Agriculteur*>& farms, CL_Vecteur<CL_AgriDefSim>& definitions) {
    std::vector<CL_AgriDefSim*> kept;
    for (CL_AgriDefSim* d : definitions) {
        bool goes = false;
        for (const CL_Agriculteur* f : farms) goes = goes || f->DefSim == d;
        if (!goes) kept.push_back(d);
    }
    if (static_cast<int>(kept.size()) == definitions.Nbelt) return;
    const int noX = definitions.NoX;
    definitions.vide();
    for (CL_AgriDefSim* d : kept) definitions.ins(d);
    definitions.NoX = noX;
}

FarmRemoval Elaguer(CL_Agriculteur& farm, DataSet& data) {
    FarmRemoval done;
    if (farm.EstVariante == 1)
        pruneVariant(farm, data, done);
    else
        pruneVariants(farm, data, done);
    return done;
}

FarmRemoval deleteFarm(CL_Agriculteur& farm, DataSet& data) {
    FarmRemoval done;
    if (usedBySet(farm, data)) {
        done.keptForSet = true;
        return done;
    }
    // The variants first (those of its series' copies too), so that pruning never
    // deletes the farm under our feet.
    const std::vector<CL_Agriculteur*> series = farmWithSeries(farm);
    for (CL_Agriculteur* f : series) pruneVariants(*f, data, done);
    for (const CL_Agriculteur* f : series)
        if (!f->LstVariante.empty()) return done;
    removeFarm(farm, data, done);
    return done;
}

void TriAlpha(CL_Vecteur<CL_Agriculteur>& farms, const TextCompare& compare) {
    std::vector<CL_Agriculteur*> order(farms.begin(), farms.end());
    // Reversed, then a stable sort: of equal names the later farm comes first.
    std::reverse(order.begin(), order.end());
    std::stable_sort(order.begin(), order.end(), [&](const CL_Agriculteur* a, const CL_Agriculteur* b) {
        if (!a || !b) return a && !b;
        return (compare ? compare(a->Nom, b->Nom) : text::compareIgnoringAsciiCase(a->Nom, b->Nom)) < 0;
    });
    const int noX = farms.NoX;
    farms.vide();
    for (CL_Agriculteur* f : order) farms.ins(f);
    farms.NoX = noX;
}

std::vector<CL_Agriculteur*> listedFarms(const DataSet& data, bool withVariants) {
    std::vector<CL_Agriculteur*> out;
    std::unordered_set<const CL_Agriculteur*> reached;
    for (CL_Agriculteur* f : data.V_Agriculteur) {
        if (!f || f->EstVariante == 1 || f->EstSerie == 1) continue;
        if (withVariants)
            addWithVariants(f, out, reached);
        else
            out.push_back(f);
    }
    return out;
}

int variantNumberShown(const CL_Agriculteur& farm) {
    return farm.EstVariante == 1 || !farm.LstVariante.empty() ? farm.NoVariante : 0;
}

std::vector<std::string> farmListCells(const CL_Agriculteur& farm, const CL_Vecteur<CL_Categorie>& kinds) {
    std::vector<std::string> cells;
    cells.reserve(static_cast<size_t>(kFarmListFixedColumns + kinds.Nbelt));
    cells.push_back(farm.Nom);
    cells.push_back(std::to_string(farm.LstVariante.Count()));
    cells.push_back(std::to_string(variantNumberShown(farm)));
    cells.push_back(farm.DefSim ? std::to_string(farm.DefSim->NbAnSim) : std::string());
    for (const CL_Categorie* kind : kinds) {
        std::string value = kNoClassification;
        for (const CL_Item* v : farm.LstCritere)
            if (v && v->Categorie == kind) {
                value = v->Nom;
                break;
            }
        cells.push_back(std::move(value));
    }
    return cells;
}

}  // namespace tarvel::farm
