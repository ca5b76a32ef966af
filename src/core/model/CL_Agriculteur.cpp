#include "model/CL_Agriculteur.h"

#include <algorithm>
#include <climits>
#include <unordered_set>

#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_EnCours.h"
#include "model/CL_Emprunt.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Passe.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_Repart.h"
#include "model/CL_Sub.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace {

constexpr const char* kNomPetitMateriel = "Petit Matériel";

void markCategory(CL_Categorie* c) {
    if (c) c->Supprimable = 0;
}

void markItem(CL_Item* item) {
    if (!item) return;
    item->Supprimable = 0;
    markCategory(item->Categorie);
}

}  // namespace

// ---- rows

CL_Valeur::CL_Valeur(CL_Atelier* atelier) : CL_Valeur() {
    Atelier = atelier;
    NoAtelier = atelier ? atelier->No : 0;
}

CL_Valeur::CL_Valeur(const CL_Valeur& o)
    : CL_0(o), NoAtelier(o.NoAtelier), NoVariable(o.NoVariable), Atelier(o.Atelier),
      Variable(o.Variable) {
    Nom.clear();
    for (int a = 0; a < 10; ++a) Valeur[a] = o.Valeur[a];
}

CL_Verger::CL_Verger() {
    initBase();
    for (int a = 0; a < 10; ++a) Phase[a] = -1;
}

CL_Verger::CL_Verger(const CL_Verger& o)
    : CL_0(o), Surface(o.Surface), AnPlant(o.AnPlant), AnArr(o.AnArr), NoAtelier(o.NoAtelier),
      NoEspece(o.NoEspece), Atelier(o.Atelier), Espece(o.Espece) {
    Nom.clear();
    for (int a = 0; a < 10; ++a) {
        SurfaceAn[a] = o.SurfaceAn[a];
        Phase[a] = o.Phase[a];
    }
}

CL_StockIni::CL_StockIni() { initBase(); }

CL_StockIni::CL_StockIni(const CL_StockIni& o) : CL_StockIni() {
    NoItem = o.NoItem;
    Item = o.Item;
    for (int a = 0; a < 10; ++a) {
        quantite[a] = o.quantite[a];
        prixRevient[a] = o.prixRevient[a];
    }
}

// ---- farm

CL_Agriculteur::CL_Agriculteur() {
    initBase();
    DefSim = new CL_AgriDefSim;
    TvaIni = new CL_TvaEntIni;
    PetitMaterielItem = new CL_Item;
    PetitMaterielItem->Nom = kNomPetitMateriel;
    PetitMaterielRepart = new CL_ItemRepart;
    QVPetitMateriel = new CL_QuanVal(PetitMaterielItem, PetitMaterielRepart);
}

CL_Agriculteur::CL_Agriculteur(const CL_Agriculteur& s)
    : CL_0(s), Notes(s.Notes), LstCritere(s.LstCritere), NoVariante(s.NoVariante), NbVariante(0),
      EstVariante(s.EstVariante), EstSerie(s.EstSerie), AgriPere(s.AgriPere), NoSerie(s.NoSerie),
      Synthese(s.Synthese), EstSupprimable(s.EstSupprimable), Assolement(s.Assolement),
      LesAnimaux(s.LesAnimaux), LesPerennes(s.LesPerennes), LesVivriers(s.LesVivriers),
      LesVariables(s.LesVariables), LesMateriels(s.LesMateriels),
      LesPetitsMateriels(s.LesPetitsMateriels), LesImmoGlobales(s.LesImmoGlobales),
      LesEmpruntsLT(s.LesEmpruntsLT), LesEmpruntsCT(s.LesEmpruntsCT),
      LesSubventions(s.LesSubventions), LesOccc(s.LesOccc), LesPlacements(s.LesPlacements),
      LesEmpGlobaux(s.LesEmpGlobaux), LesCreances(s.LesCreances), LesDettes(s.LesDettes),
      LesStocks(s.LesStocks), LesPolitiquesStockage(s.LesPolitiquesStockage),
      LesRepartItem(s.LesRepartItem), LesTroupeaux(s.LesTroupeaux), LesVentes(s.LesVentes),
      LstVariante(s.LstVariante), LstPasse(s.LstPasse), TresoIni(s.TresoIni) {
    DefSim = new CL_AgriDefSim(*s.DefSim);
    // Formulas keep their item numbers; these vectors never number rows themselves.
    auto from = s.formulaVectors();
    auto to = formulaVectors();
    for (size_t k = 0; k < to.size(); ++k)
        for (CL_Formule* f : *from[k]) to[k]->ins(new CL_Formule(*f));
    TvaIni = new CL_TvaEntIni(*s.TvaIni);
    PossibOcPlact = s.PossibOcPlact ? new CL_PossibOcPlact(*s.PossibOcPlact) : nullptr;
    PetitMaterielItem = new CL_Item(*s.PetitMaterielItem);
    PetitMaterielRepart = new CL_ItemRepart(*s.PetitMaterielRepart);
    QVPetitMateriel = new CL_QuanVal(*s.QVPetitMateriel);
    // The copy's line links to the copy's own pseudo item; a distribution read
    // from the farm's rows stays shared with the rows copied above only by number.
    QVPetitMateriel->Item = PetitMaterielItem;
    if (s.QVPetitMateriel->Repart == s.PetitMaterielRepart)
        QVPetitMateriel->Repart = PetitMaterielRepart;
    else {
        int at = s.LesRepartItem.indexOf(s.QVPetitMateriel->Repart);
        QVPetitMateriel->Repart = at >= 0 ? LesRepartItem[at] : PetitMaterielRepart;
    }
    // The elements of a series are not carried over: whoever copies a head fills them.
    if (s.LstSerie) {
        LstSerie = new OwnedList<EntreeVariante>;
        for (int k = 0; k < s.LstSerie->Count(); ++k) LstSerie->add(new EntreeVariante(0, nullptr));
    }
}

CL_Agriculteur::~CL_Agriculteur() {
    delete DefSim;
    delete Resultat;
    Assolement.purge();
    LesAnimaux.purge();
    LesPerennes.purge();
    LesVivriers.purge();
    for (auto* v : formulaVectors()) v->purge();
    LesVariables.purge();
    LesMateriels.purge();
    LesPetitsMateriels.purge();
    LesImmoGlobales.purge();
    LesEmpruntsLT.purge();
    LesEmpruntsCT.purge();
    LesSubventions.purge();
    LesOccc.purge();
    LesPlacements.purge();
    LesEmpGlobaux.purge();
    LesCreances.purge();
    LesDettes.purge();
    LesStocks.purge();
    LesPolitiquesStockage.purge();
    LesRepartItem.purge();
    delete LstSerie;
    delete TvaIni;
    delete PossibOcPlact;
    delete QVPetitMateriel;
    delete PetitMaterielItem;
    delete PetitMaterielRepart;
}

std::vector<CL_Vecteur<CL_Formule>*> CL_Agriculteur::formulaVectors() {
    return {&LesProduits,           &LesCharges,           &LesChargesStruct,
            &LesRecettesDiverses,   &LesDepensesDiverses,  &LesRecettesFamiliales,
            &LesDepensesFamiliales, &LesExternalitesPositives, &LesExternalitesNegatives};
}

std::vector<const CL_Vecteur<CL_Formule>*> CL_Agriculteur::formulaVectors() const {
    return {&LesProduits,           &LesCharges,           &LesChargesStruct,
            &LesRecettesDiverses,   &LesDepensesDiverses,  &LesRecettesFamiliales,
            &LesDepensesFamiliales, &LesExternalitesPositives, &LesExternalitesNegatives};
}

void CL_Agriculteur::setSmallEquipmentRate(CL_Tva* rate) {
    PetitMaterielItem->Tva = rate;
    PetitMaterielItem->NoTva = rate ? rate->No : -1;
}

void CL_Agriculteur::ModeResultat(DataSet& data) const {
    data.ModeResultat = tarvel::model::resultModeCode(resultMode());
}

tarvel::model::ResultMode CL_Agriculteur::resultMode() const {
    using tarvel::model::ResultMode;
    const std::string head = Nom.substr(0, 5);
    return head == "TOTAL" ? ResultMode::Total : head == "MOYEN" ? ResultMode::Average : ResultMode::SingleFarm;
}

int CL_Agriculteur::firstYear() const { return DefSim ? DefSim->An_0 : 0; }

std::string CL_Agriculteur::NomComplet() const {
    std::string name = Nom;
    if (EstSerie == 1) name += std::to_string(DefSim->An_0);
    if (EstVariante == 1) {
        name += ' ';
        name += std::to_string(NoVariante);
    }
    return name;
}

std::string CL_Agriculteur::NomAvecCriteres() const {
    std::string name = NomComplet();
    for (CL_Item* value : LstCritere) name += "  " + (value ? value->Nom : std::string());
    return name + "  ";
}

void CL_Agriculteur::MarquerUtilises() const {
    for (CL_Item* value : LstCritere) markItem(value);
    for (const auto* rows : {&Assolement, &LesAnimaux})
        for (CL_Valeur* v : *rows)
            if (v->Atelier) v->Atelier->Supprimable = 0;
    for (const auto* rows : {&LesPerennes, &LesVivriers})
        for (CL_Verger* v : *rows)
            if (v->Atelier) v->Atelier->Supprimable = 0;
    for (CL_Troupeau* herd : LesTroupeaux) {
        markCategory(herd->CatBestiaux);
        for (CL_InvAni* line : herd->LesInvAni) {
            if (!line->Animal) continue;
            line->Animal->Supprimable = 0;
            for (CL_Atelier* a : line->Atelier)
                if (a) a->Supprimable = 0;
        }
    }
    for (const auto* formulas : formulaVectors())
        for (CL_Formule* f : *formulas) markItem(f->Item);
    for (CL_Valeur* v : LesVariables)
        if (v->Variable) v->Variable->Supprimable = 0;
    for (const auto* rows : {&LesCreances, &LesDettes})
        for (CL_EnCours* e : *rows)
            if (e->Item) e->Item->Supprimable = 0;
}

namespace {

int clampedVariantNumber(long long v) { return static_cast<int>(std::min<long long>(v, INT_MAX)); }

// Numbers f with v and its variants below it; gives the number of farms
// numbered, f included.
int numberVariantTree(CL_Agriculteur* f, long long v, std::unordered_set<const CL_Agriculteur*>& reached) {
    f->NoVariante = clampedVariantNumber(v);
    if (f->LstVariante.empty()) return 1;
    long long next = std::min<long long>(v * 10, INT_MAX);
    int count = 1;
    int k = 0;
    while (k < f->LstVariante.Count()) {
        CL_Agriculteur* child = f->LstVariante[k]->Agri;
        if (!child || !reached.insert(child).second) {
            f->LstVariante.removeAt(k);
            continue;
        }
        child->EstVariante = 1;
        child->AgriPere = f;
        next = std::min<long long>(next + 1, INT_MAX);
        int below = numberVariantTree(child, next, reached);
        child->NbVariante = below - 1;
        count += below;
        ++k;
    }
    return count;
}

}  // namespace

void numberVariants(const CL_Vecteur<CL_Agriculteur>& farms) {
    for (CL_Agriculteur* f : farms) f->EstVariante = 0;
    for (CL_Agriculteur* f : farms) {
        if (f->EstVariante != 0) continue;
        f->AgriPere = nullptr;
        std::unordered_set<const CL_Agriculteur*> reached{f};
        f->NbVariante = numberVariantTree(f, 1, reached) - 1;
    }
}

void normaliseSmallEquipment(CL_Vecteur<CL_Petit>& rows, const CL_Vecteur<CL_Tva>& rates) {
    if (rows.Nbelt == kSmallEquipmentRows) return;
    rows.purge();
    for (int k = 0; k < kSmallEquipmentRows; ++k) {
        auto* row = new CL_Petit;
        row->Tva = rates.trouve(row->NoTva);
        rows.insNouveau(row);
    }
}
