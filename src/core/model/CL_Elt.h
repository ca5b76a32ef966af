#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "model/CL_0.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Poste.h"

struct CL_EtatSortie;
struct CL_Calendrier;
struct DataSet;

// An element of the dictionary of results and formulas: one thing whose ten-year
// values can be shown, compared or used in formulas. An element owns its texts:
// a rename or deletion of what it names can never leave it pointing at freed text.
struct CL_Elt {
    int No = 0;
    char Flag = ' ';
    int Nature = 0;       // nature code; 102 for the layout lines of output states
    int NoCateg = -1;
    int Code2 = 0;        // herd figure 160..165, 132 on elements of procedures, else 0
    int NoItemElt = 0;    // the object's number, or the sub-code of a result line
    int NoEspece = 0;
    CL_Poste* Poste = nullptr;
    CL_Item* Item = nullptr;
    CL_EtatSortie* EtatSortie = nullptr;
    CL_Categorie* Categorie = nullptr;
    std::string Nom;       // the element's own name (a layout line's title)
    std::string NomCat;
    std::string NomPoste;
    int NoProc = 0;
    // Ten values the element points at: a farm's, a calendar's, or OwnValeur.
    float* Valeur = nullptr;
    float* Passe = nullptr;   // five past values; points at OwnPasse in a copy
    int Digits = 0;
    char Marque = 0;
    int Couleur = 0;
    float OwnPasse[5] = {};
    // Values of the element's own (activities, the third views of products and
    // charges): they live and die with the element, so nothing leaks or dangles.
    float OwnValeur[10] = {};

    // The herd figures.
    static constexpr int Effectifs = 160, EffVendus = 161, EffAchetes = 162, ValVentes = 163,
                         ValAchats = 164, ValInv = 165;
    // Layout kinds of output-state lines.
    static constexpr int LayoutRule = 103, LayoutTitle = 105;

    CL_Elt() = default;
    // Every field but Marque; past values and own values become the copy's own.
    CL_Elt(const CL_Elt& other);
    CL_Elt& operator=(const CL_Elt&) = delete;

    // A whole nature, such as a total.
    static CL_Elt* forNature(CL_Poste* poste);
    // An item of a category, optionally a herd figure (code2).
    static CL_Elt* forItem(CL_Poste* poste, CL_Categorie* categorie, CL_Item* item, int code2 = 0);
    // An indicator, an activity or an animal kind; a perennial activity's category is its species.
    static CL_Elt* forObject(CL_Poste* poste, CL_Categorie* categorie, const CL_0* object,
                             bool perennial = false);
    // A whole category.
    static CL_Elt* forCategory(CL_Poste* poste, CL_Categorie* categorie);
    // A result line: a name and a sub-code.
    static CL_Elt* forResultLine(CL_Poste* poste, const std::string& nom, int subCode);
    // A calendar, pointing at its values.
    static CL_Elt* forCalendar(CL_Poste* poste, const std::string& nom, int no, float* values);
    // A layout line of an output state.
    static CL_Elt* forLayout(int kind);
    // An element of a procedure, with explicit values.
    static CL_Elt* forProcedure(int nature, int no, const std::string& nomPoste,
                                const std::string& nomCat, int noCateg, const std::string& nom,
                                int noObjet, float* values);

    // Points Valeur at the element's own ten values, zeroed.
    void useOwnValues();

    // What an element of the dictionary is, its texts borrowed from what it names,
    // and how its values start: its own (zeroed), or pointing at `values`.
    struct Definition {
        int Nature = 0;
        int NoCateg = -1;
        int Code2 = 0;
        int NoItemElt = 0;
        int NoEspece = 0;
        CL_Poste* Poste = nullptr;
        CL_Item* Item = nullptr;
        CL_Categorie* Categorie = nullptr;
        std::string_view Nom, NomCat, NomPoste;
        bool ownValues = false;
        float* values = nullptr;
    };
    // The definitions the factories of the same name make elements from.
    static Definition ofItem(CL_Poste* poste, CL_Categorie* categorie, CL_Item* item, int code2 = 0);
    static Definition ofObject(CL_Poste* poste, CL_Categorie* categorie, const CL_0* object,
                               bool perennial = false);
    static Definition ofResultLine(CL_Poste* poste, const std::string& nom, int subCode);
    static Definition ofCalendar(CL_Poste* poste, const std::string& nom, int no, float* values);
    // Makes the element just what a new element of that definition is, but its
    // number; its values start afresh. True when a field other than the values had
    // to change: an element the dictionary made before and nothing changed since
    // comes back false, having only lost its values.
    bool define(const Definition& d);
    // Whether define would leave every field but the values as it is: what a new
    // element has and the dictionary never sets counts too. Asked of every element at
    // every calculation.
    bool matches(const Definition& d) const {
        return Nature == d.Nature && NoCateg == d.NoCateg && Code2 == d.Code2 && NoItemElt == d.NoItemElt &&
               NoEspece == d.NoEspece && Poste == d.Poste && Item == d.Item && Categorie == d.Categorie &&
               Flag == ' ' && EtatSortie == nullptr && NoProc == 0 && Digits == 0 && Couleur == 0 &&
               sameText(Nom, d.Nom) && sameText(NomCat, d.NomCat) && sameText(NomPoste, d.NomPoste);
    }
    // The values started afresh, as define starts them.
    void restartValues(const Definition& d) { restartValues(d.ownValues ? OwnValeur : d.values); }
    // So, Valeur pointing at `values` (OwnValeur, or another's values).
    void restartValues(float* values);

    // The name shown in lists and tables.
    std::string displayName() const;
    // The unit of the element's values, for the currency and result mode of the data set.
    std::string Unite(const DataSet& data) const;
    static std::string NomEffectif(int code);

private:
    static bool sameText(const std::string& a, std::string_view b) {
        return a.size() == b.size() && (b.empty() || std::memcmp(a.data(), b.data(), b.size()) == 0);
    }
};

// The definitions are made for every element at every calculation (the dictionary
// checks them): inline, so that making and comparing them costs little.

// An item is the object it names, with a link to it and perhaps a herd figure.
inline CL_Elt::Definition CL_Elt::ofItem(CL_Poste* poste, CL_Categorie* categorie, CL_Item* item, int code2) {
    Definition d = ofObject(poste, categorie, item);
    d.Code2 = code2;
    d.Item = item;
    return d;
}

inline CL_Elt::Definition CL_Elt::ofObject(CL_Poste* poste, CL_Categorie* categorie, const CL_0* object,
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

inline CL_Elt::Definition CL_Elt::ofResultLine(CL_Poste* poste, const std::string& nom, int subCode) {
    Definition d;
    d.Nature = poste ? poste->No : 0;
    d.NoItemElt = subCode;
    d.Poste = poste;
    d.Nom = nom;
    if (poste) d.NomPoste = poste->Nom;
    return d;
}

inline CL_Elt::Definition CL_Elt::ofCalendar(CL_Poste* poste, const std::string& nom, int no, float* values) {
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

inline void CL_Elt::restartValues(float* values) {
    Passe = nullptr;
    Marque = 0;
    std::fill_n(OwnPasse, 5, 0.0f);
    std::fill_n(OwnValeur, 10, 0.0f);
    Valeur = values;
}
