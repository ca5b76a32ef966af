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

// Sets the field unless it holds the value already; tells whether it did.
template <class Field, class Value>
bool take(Field& field, const Value& value) {
    if (field == value) return false;
    field = value;
    return true;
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

// An item is the object it names, with a link to it and perhaps a herd figure.
CL_Elt::Definition CL_Elt::ofItem(CL_Poste* poste, CL_Categorie* categorie, CL_Item* item, int code2) {
    Definition d = ofObject(poste, categorie, item);
    d.Code2 = code2;
    d.Item = item;
    return d;
}

CL_Elt::Definition CL_Elt::ofObject(CL_Poste* poste, CL_Categorie* categorie, const CL_0* object,
                                    bool perennial) {
    Definition d;
    d.Nature = poste ? poste->No : 0;
    d.NoCateg = categorie ? categorie->No : -1;
    d.NoItemElt = object ? object->No : 0;
    d.NoEspece = perennial && categorie ? categorie->No : 0;
    d.Poste = poste;
    d.Categorie = categorie;
    if (object) d.Nom = object->Nom;
    if (categorie) d.NomCat = categorie->Nom;
    if (poste) d.NomPoste = poste->Nom;
    return d;
}

CL_Elt::Definition CL_Elt::ofResultLine(CL_Poste* poste, const std::string& nom, int subCode) {
    Definition d;
    d.Nature = poste ? poste->No : 0;
    d.NoItemElt = subCode;
    d.Poste = poste;
    d.Nom = nom;
    if (poste) d.NomPoste = poste->Nom;
    return d;
}

CL_Elt::Definition CL_Elt::ofCalendar(CL_Poste* poste, const std::string& nom, int no, float* values) {
    Definition d;
    d.Nature = poste ? poste->No : 0;
    d.NoItemElt = no;
    d.Poste = poste;
    d.values = values;
    d.Nom = nom;
    if (poste) {
        d.NomCat = poste->Nom;
        d.NomPoste = poste->Nom;
    }
    return d;
}

bool CL_Elt::define(const Definition& d) {
    // Not `||`: every field is taken, also after one that changed.
    bool changed = take(Nature, d.Nature);
    changed |= take(NoCateg, d.NoCateg);
    changed |= take(Code2, d.Code2);
    changed |= take(NoItemElt, d.NoItemElt);
    changed |= take(NoEspece, d.NoEspece);
    changed |= take(Poste, d.Poste);
    changed |= take(Item, d.Item);
    changed |= take(Categorie, d.Categorie);
    changed |= take(Nom, d.Nom);
    changed |= take(NomCat, d.NomCat);
    changed |= take(NomPoste, d.NomPoste);
    // What a new element has, and the dictionary never sets.
    changed |= take(Flag, ' ');
    changed |= take(EtatSortie, nullptr);
    changed |= take(NoProc, 0);
    changed |= take(Digits, 0);
    changed |= take(Couleur, 0);
    Passe = nullptr;
    Marque = 0;
    std::fill_n(OwnPasse, 5, 0.0f);
    if (d.ownValues) {
        useOwnValues();
    } else {
        std::fill_n(OwnValeur, 10, 0.0f);
        Valeur = d.values;
    }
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

std::string unitOf(const CL_SystemeUnite* units) {
    if (!units) return "  ";
    return tarvel::model::isFarmLevel(tarvel::model::resultModeOf(ModeResultat)) ? units->UTrans : units->UGlobal;
}

bool inRange(int n, int low, int high) { return n >= low && n <= high; }

}  // namespace

std::string CL_Elt::Unite() const {
    switch (Nature) {
        case 0: case 1: case 5: case 6: case 9: case 10: case 11: case 24: case 25: case 26:
        case 27: case 50: case 51: case 100: case 101:
            return unitOf(SysMonnaie);
        case 14: case 40:
            return "tête";
        case 15: case 16: case 17:
            return "ha";
        case 22: case 23:
            return unitOf(Item ? Item->Systeme : nullptr);
        default:
            break;
    }
    if (inRange(Nature, 140, 147) || inRange(Nature, 150, 153) || inRange(Nature, 155, 158) ||
        inRange(Nature, 163, 165))
        return unitOf(SysMonnaie);
    if (inRange(Nature, 160, 162)) return "tête";
    return "  ";
}
