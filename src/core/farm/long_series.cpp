#include "farm/long_series.h"

#include <algorithm>

#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "model/simulated_years.h"

namespace tarvel::farm {

namespace {

constexpr int kYearsPerDecade = 10;

int decadesOf(int years) { return std::max(1, years / kYearsPerDecade); }

// Every farm of the head's series gets a list equal to the head's.
void shareList(CL_Agriculteur& head) {
    if (!head.LstSerie) return;
    for (int k = 1; k < head.LstSerie->Count(); ++k) {
        CL_Agriculteur* f = (*head.LstSerie)[k]->Agri;
        if (!f || f == &head) continue;
        if (f->LstSerie != head.LstSerie) {
            delete f->LstSerie;
            f->LstSerie = new OwnedList<EntreeVariante>(*head.LstSerie);
        }
    }
}

void dropResults(CL_Agriculteur& f) {
    delete f.Resultat;
    f.Resultat = nullptr;
}

// A deep copy of `source` as decade `rank` of its series, numbered and appended.
CL_Agriculteur& enterCopy(const CL_Agriculteur& source, int rank, DataSet& data) {
    auto* copy = new CL_Agriculteur(source);
    // A series copy heads no variants: its source's variants stay its source's.
    copy->LstVariante = OwnedList<EntreeVariante>{};
    copy->NbVariante = 0;
    copy->NoSerie = rank;
    copy->EstSerie = 1;
    // Nobody's variant, as reading the file makes it: a root's number, no parent.
    copy->EstVariante = 0;
    copy->NoVariante = 1;
    copy->AgriPere = nullptr;
    copy->Nom = source.Nom;
    data.V_Agriculteur.insNouveau(copy);
    data.V_AgriDefSim.insNouveau(copy->DefSim);
    return *copy;
}

void copyLastYear(CL_Vecteur<CL_Valeur>& to, const CL_Vecteur<CL_Valeur>& from) {
    const int n = std::min(to.Nbelt, from.Nbelt);
    for (int i = 0; i < n; ++i) {
        if (!to[i] || !from[i]) continue;
        std::fill_n(to[i]->Valeur, kYearsPerDecade, from[i]->Valeur[kYearsPerDecade - 1]);
    }
}

}  // namespace

CL_Agriculteur& seriesHead(CL_Agriculteur& farm) {
    if (farm.LstSerie && !farm.LstSerie->empty())
        if (CL_Agriculteur* head = (*farm.LstSerie)[0]->Agri) return *head;
    return farm;
}

CL_Agriculteur* seriesFarm(CL_Agriculteur& farm, int decade) {
    CL_Agriculteur& head = seriesHead(farm);
    if (decade == 0) return &head;
    if (!head.LstSerie || decade < 0 || decade >= head.LstSerie->Count()) return nullptr;
    return (*head.LstSerie)[decade]->Agri;
}

bool seriesYearsHeld(const CL_Agriculteur& farm, int years) {
    return farm.DefSim && model::simulationYearsHeld(farm.DefSim->An_0, years);
}

bool CreerSerie(CL_Agriculteur& farm, int years) {
    if (!seriesYearsHeld(farm, years)) return false;
    farm.DefSim->NbAnSim = years;
    auto* list = new OwnedList<EntreeVariante>;
    list->add(new EntreeVariante(farm.No, &farm));
    for (int k = 1; k < decadesOf(years); ++k) list->add(new EntreeVariante(kNoSeriesFarm, nullptr));
    delete farm.LstSerie;
    farm.LstSerie = list;
    farm.NoSerie = 0;
    return true;
}

void CopierActivites(CL_Agriculteur& copy, const CL_Agriculteur& previous) {
    copyLastYear(copy.Assolement, previous.Assolement);
    copyLastYear(copy.LesAnimaux, previous.LesAnimaux);
}

CL_Agriculteur& NouvelAgriSerie(CL_Agriculteur& previous, int entry, DataSet& data) {
    return NouvelAgriSerie(seriesHead(previous), previous, entry, data);
}

CL_Agriculteur& NouvelAgriSerie(CL_Agriculteur& head, CL_Agriculteur& previous, int entry, DataSet& data) {
    CL_Agriculteur& copy = enterCopy(previous, previous.NoSerie + 1, data);
    CopierActivites(copy, previous);
    copy.DefSim->An_0 = previous.DefSim->An_0 + kYearsPerDecade;
    copy.Nom = previous.Nom;
    if (head.LstSerie && entry > 0 && entry < head.LstSerie->Count()) {
        EntreeVariante& e = *(*head.LstSerie)[entry];
        e.No = copy.No;
        e.Agri = &copy;
    }
    shareList(head);
    return copy;
}

bool AllongerSerie(CL_Agriculteur& farm, int years, DataSet& data) {
    CL_Agriculteur& head = seriesHead(farm);
    if (!seriesYearsHeld(head, years)) return false;
    if (!head.LstSerie) CreerSerie(head, head.DefSim->NbAnSim);
    head.DefSim->NbAnSim = years;
    const int year = head.DefSim->An_0;
    for (int k = head.LstSerie->Count(); k < decadesOf(years); ++k) {
        CL_Agriculteur& copy = enterCopy(head, k, data);
        head.LstSerie->add(new EntreeVariante(copy.No, &copy));
    }
    for (int k = 0; k < head.LstSerie->Count(); ++k) {
        CL_Agriculteur* f = (*head.LstSerie)[k]->Agri;
        if (!f) continue;
        f->DefSim->An_0 = year + kYearsPerDecade * k;
        f->DefSim->NbAnSim = years;
        f->NoSerie = k;
        f->Nom = head.Nom;
        dropResults(*f);
    }
    shareList(head);
    return true;
}

FarmRemoval RaccourcirSerie(CL_Agriculteur& farm, int years, DataSet& data) {
    CL_Agriculteur& head = seriesHead(farm);
    const int kept = head.LstSerie ? std::min(decadesOf(years), head.LstSerie->Count()) : 0;
    std::vector<CL_Agriculteur*> copies;
    if (head.LstSerie)
        for (int k = kept; k < head.LstSerie->Count(); ++k)
            if (CL_Agriculteur* f = (*head.LstSerie)[k]->Agri; f && f != &head) copies.push_back(f);
    // A copy cut that a set lists, or a variant of one, keeps the series as it is.
    for (const CL_Agriculteur* copy : copies) {
        FarmRemoval refused;
        refused.keptForSet = true;
        if ((refused.keptBy = setListing(*copy, data))) return refused;
        for (const EntreeVariante* e : copy->LstVariante)
            if (e && e->Agri && e->Agri != copy && !ToutSupprimable(*e->Agri, data)) return refused;
    }
    head.DefSim->NbAnSim = years;
    if (!head.LstSerie) return {};
    while (head.LstSerie->Count() > kept) head.LstSerie->removeAt(head.LstSerie->Count() - 1);
    FarmRemoval done = removeSeriesCopies(copies, data);
    for (int k = 1; k < head.LstSerie->Count(); ++k)
        if (CL_Agriculteur* f = (*head.LstSerie)[k]->Agri) f->DefSim->NbAnSim = years;
    if (decadesOf(years) == 1) {
        // Ten years: no series, as reading the file gives it.
        delete head.LstSerie;
        head.LstSerie = nullptr;
        head.NoSerie = 0;
        head.EstSerie = 0;
    } else {
        shareList(head);
    }
    return done;
}

CL_Agriculteur* completeSeries(CL_Agriculteur& farm, DataSet& data, int last) {
    CL_Agriculteur& head = seriesHead(farm);
    if (!head.LstSerie || head.LstSerie->empty()) return last <= 0 ? &head : nullptr;
    if (last < 0) last = head.LstSerie->Count() - 1;
    if (last >= head.LstSerie->Count()) return nullptr;
    CL_Agriculteur* previous = &head;
    for (int k = 1; k <= last; ++k) {
        CL_Agriculteur* f = (*head.LstSerie)[k]->Agri;
        if (!f) f = &NouvelAgriSerie(head, *previous, k, data);
        previous = f;
    }
    return previous;
}

FarmRemoval removeSeriesCopies(const std::vector<CL_Agriculteur*>& copies, DataSet& data) {
    FarmRemoval done;
    for (CL_Agriculteur* f : copies) {
        if (data.V_Agriculteur.indexOf(f) < 0) continue;
        // Its own list names the farms that stay: removeFarm must not take them along.
        delete f->LstSerie;
        f->LstSerie = nullptr;
        removeFarm(*f, data, done);
    }
    return done;
}

DecadeColumns decadeColumns(int decade, int firstValueColumn) {
    const int first = kYearsPerDecade * decade + firstValueColumn;
    return {first, first + kYearsPerDecade - 1};
}

int yearOfColumn(int startYear, int column, int firstValueColumn) { return startYear + column - firstValueColumn; }

}  // namespace tarvel::farm
