#include "model/CL_Elt.h"

#include <algorithm>

#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Poste.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "model/result_mode.h"

CL_Elt::CL_Elt(const CL_Elt& o)
    : No(o.No), Flag(o.Flag), Nature(o.Nature), NoCateg(o.NoCateg), Code2(o.Code2),
      NoItemElt(o.NoItemElt), NoEspece(o.NoEspece), Poste(o.Poste), Item(o.Item),
      EtatSortie(o.EtatSortie), Categorie(o.Categorie), Nom(o.Nom), NomCat(o.NomCat),
      NomPoste(o.NomPoste), NoProc(o.NoProc), Valeur(o.Valeur), Digits(o.Digits),
      Couleur(o.Couleur) {
    if (o.Passe) {
        for (int i = 0; i < 5; ++i) OwnPasse[i] = o.Passe[i];
        Passe = OwnPasse;
    }
    if (o.Valeur == o.OwnValeur) {
        for (int i = 0; i < 10; ++i) OwnValeur[i] = o.OwnValeur[i];
        Valeur = OwnValeur;
    }
}

void CL_Elt::useOwnValues() {
    for (float& v : OwnValeur) v = 0.0f;
    Valeur = OwnValeur;
}

CL_Elt* CL_Elt::forNature(CL_Poste* poste) {
    auto* e = new CL_Elt;
    e->Nature = 100;
    e->NoItemElt = poste ? poste->No : 0;
    e->Poste = poste;
    if (poste) e->Nom = poste->Nom;
    return e;
}

namespace {

CL_Elt* made(const CL_Elt::Definition& d) {
    auto* e = new CL_Elt;
    e->define(d);
    return e;
}

}  // namespace

CL_Elt* CL_Elt::forItem(CL_Poste* poste, CL_Categorie* categorie, CL_Item* item, int code2) {
    return made(ofItem(poste, categorie, item, code2));
}

CL_Elt* CL_Elt::forObject(CL_Poste* poste, CL_Categorie* categorie, const CL_0* object,
                          bool perennial) {
    return made(ofObject(poste, categorie, object, perennial));
}

CL_Elt* CL_Elt::forCategory(CL_Poste* poste, CL_Categorie* categorie) {
    auto* e = new CL_Elt;
    e->Nature = poste ? poste->No : 0;
    e->NoCateg = categorie ? categorie->No : -1;
    e->Poste = poste;
    e->Categorie = categorie;
    if (categorie) e->NomCat = categorie->Nom;
    if (poste) e->NomPoste = poste->Nom;
    return e;
}

CL_Elt* CL_Elt::forResultLine(CL_Poste* poste, const std::string& nom, int subCode) {
    return made(ofResultLine(poste, nom, subCode));
}

CL_Elt* CL_Elt::forCalendar(CL_Poste* poste, const std::string& nom, int no, float* values) {
    return made(ofCalendar(poste, nom, no, values));
}

bool CL_Elt::define(const Definition& d) {
    const bool changed = !matches(d);
    if (changed) {
        Nature = d.Nature;
        NoCateg = d.NoCateg;
        Code2 = d.Code2;
        NoItemElt = d.NoItemElt;
        NoEspece = d.NoEspece;
        Poste = d.Poste;
        Item = d.Item;
        Categorie = d.Categorie;
        Nom = d.Nom;
        NomCat = d.NomCat;
        NomPoste = d.NomPoste;
        Flag = ' ';
        EtatSortie = nullptr;
        NoProc = 0;
        Digits = 0;
        Couleur = 0;
    }
    restartValues(d);
    return changed;
}

CL_Elt* CL_Elt::forLayout(int kind) {
    auto* e = new CL_Elt;
    e->Nature = 102;
    e->NoItemElt = kind;
    e->NomPoste = "Mise En Forme";
    if (kind == LayoutRule) e->Nom = "_______";
    if (kind == LayoutTitle) e->NomPoste = "Titre";
    return e;
}

CL_Elt* CL_Elt::forProcedure(int nature, int no, const std::string& nomPoste,
                             const std::string& nomCat, int noCateg, const std::string& nom,
                             int noObjet, float* values) {
    auto* e = new CL_Elt;
    e->Nature = nature;
    e->No = no;
    e->NomPoste = nomPoste;
    e->NomCat = nomCat;
    e->NoCateg = noCateg;
    e->Nom = nom;
    e->NoItemElt = noObjet;
    e->Code2 = 132;
    e->Valeur = values;
    e->NoProc = no;
    return e;
}

std::string CL_Elt::NomEffectif(int code) {
    switch (code) {
        case Effectifs: return "Effectifs";
        case EffVendus: return "Eff Vendus";
        case EffAchetes: return "Eff Achetés";
        case ValVentes: return "Val Ventes";
        case ValAchats: return "Val Achats";
        case ValInv: return "Val Inv";
        default: return "?????";
    }
}

std::string CL_Elt::displayName() const {
    if (Nature == 19) return "Ind: " + Nom;
    std::string name;
    if (Poste) {
        switch (Poste->No) {
            case 14: case 15: case 16: case 17: case 50: case 51: case 100:
                return Nom;
            case 40:
                return NomEffectif(Code2) + ":" + NomCat + ":" + Nom;
            case 118: case 126: case 141: case 145: case 146: case 147: case 149: case 1490:
                return NomPoste + " : " + Nom;
            default:
                name = Poste->Nom;
        }
    } else {
        name = NomPoste;
    }
    if (Item) name += " :" + Item->Nom;
    return name;
}

namespace {

std::string unitOf(const CL_SystemeUnite* units, const DataSet& data) {
    if (!units) return "  ";
    return tarvel::model::isFarmLevel(tarvel::model::resultModeOf(data.ModeResultat)) ? units->UTrans : units->UGlobal;
}

bool inRange(int n, int low, int high) { return n >= low && n <= high; }

}  // namespace

std::string CL_Elt::Unite(const DataSet& data) const {
    switch (Nature) {
        case 0: case 1: case 5: case 6: case 9: case 10: case 11: case 24: case 25: case 26:
        case 27: case 50: case 51: case 100: case 101:
            return unitOf(data.SysMonnaie, data);
        case 14: case 40:
            return "tête";
        case 15: case 16: case 17:
            return "ha";
        case 22: case 23:
            return unitOf(Item ? Item->Systeme : nullptr, data);
        default:
            break;
    }
    if (inRange(Nature, 140, 147) || inRange(Nature, 150, 153) || inRange(Nature, 155, 158) ||
        inRange(Nature, 163, 165))
        return unitOf(data.SysMonnaie, data);
    if (inRange(Nature, 160, 162)) return "tête";
    return "  ";
}
