/*
 * Adds output states, comparison series, conversions, indicators and herds to a data set, and
 * writes the same parts of a data set out as text. The values are picked for their edge cases:
 * accented and quoted names, gaps in the numbering, missing links, empty lists, movements in no
 * order. The dump applies the expected losses while printing, so the text of a data set before it
 * is stored can be compared with the text of the one read back. Whatever the fixture adds but the
 * dump leaves out is therefore not checked. Elements already in the data set are reused where they
 * exist, and categories, kinds, the activity and farms are settled before the herds that point at
 * them.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "access_fixture.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Conversion.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace tarvel::access::testing {

namespace {

// What the lower groups' fixtures may not have made yet: the first element of a
// vector, made when the vector is empty.
template <class T>
T* firstOrMake(CL_Vecteur<T>& v, const char* name) {
    // Null entries are passed over, so a vector holding nothing but nulls also gets a new element
    // and the result can be dereferenced at once.
    for (T* e : v)
        if (e) return e;
    auto* e = new T;
    // The name goes to a made element only; one that was found keeps its own, so callers can't
    // count on the name they passed.
    e->Nom = name;
    v.insNouveau(e);
    return e;
}

// The element belongs to no list until the caller inserts it. Callers pass nature, category and
// item number first, in the order in which dumpStates prints them between slashes.
CL_Elt* line(int nature, int noCateg, int noItem, int digits, int colour, const std::string& name) {
    auto* e = new CL_Elt;
    e->Nature = nature;
    e->NoCateg = noCateg;
    e->NoItemElt = noItem;
    e->Digits = digits;
    e->Couleur = colour;
    e->Nom = name;
    return e;
}

// The category must not be null, as its number is copied next to the pointer. Callers add lines
// through LesElts straight away, so the constructor has to supply that list.
CL_EtatSortie* state(CL_Vecteur<CL_EtatSortie>& v, int no, CL_Categorie* cat, const std::string& name) {
    auto* s = new CL_EtatSortie;
    s->No = no;
    s->Nom = name;
    s->Categorie = cat;
    s->NoCategorie = cat->No;
    s->Notes = "Notes de l'\xE9tat";  // not carried
    v.ins(s);
    // The number is imposed here, so NoX has to be lifted past it by hand: after 3 it is at least
    // 4, after 7 at least 8. The max keeps a higher value that was already there.
    v.NoX = std::max(v.NoX, no + 1);
    return s;
}

Branche node(int code, int a0, int a1, int a2, float value, int type, int date) {
    Branche b;
    b.code = code;
    b.arg[0] = a0;
    b.arg[1] = a1;
    b.arg[2] = a2;
    b.valeur = value;
    b.type = type;
    b.date = date;
    return b;
}

// A null unit is allowed and gives number -1, which the dump shows as "sys -1 unlinked"; the
// category is dereferenced and must exist.
CL_Indicateur* indicator(DataSet& d, CL_Categorie* cat, CL_SystemeUnite* sys, const std::string& name) {
    auto* ind = new CL_Indicateur;
    ind->Nom = name;
    ind->Categorie = cat;
    ind->NoCategorie = cat->No;
    ind->SystemeUnite = sys;
    ind->NoSysteme = sys ? sys->No : -1;
    // Set for every indicator made here; the caller that wants an uncompiled one puts it back to 0
    // on the returned pointer.
    ind->Compile = 1;
    d.V_Indicateur.insNouveau(ind);
    return ind;
}

// Nine significant digits tell any two different floats apart, so equal text means equal values:
// 0.1f gives 0.100000001. With fewer digits a small loss of precision would go unnoticed.
std::string real(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    return buffer;
}

void reals(std::string& out, const float* v, int n) {
    for (int k = 0; k < n; ++k) out += (k ? "," : "") + real(v[k]);
}

void dumpStates(std::string& out, const char* title, const CL_Vecteur<CL_EtatSortie>& states) {
    // Losses: lines are numbered by their positions, notes are not carried, a line's
    // text comes back for titles only.
    for (int i = 0; i < states.Nbelt; ++i) {
        const CL_EtatSortie* s = states[i];
        out += std::string(title) + " " + std::to_string(i) + " cat " + std::to_string(s->NoCategorie) + " '" +
               s->Nom + "'\n";
        // A missing list prints the header alone, exactly as an empty list does, so the text
        // doesn't distinguish the two.
        if (!s->LesElts) continue;
        for (int j = 0; j < s->LesElts->Nbelt; ++j) {
            const CL_Elt* e = (*s->LesElts)[j];
            out += "  " + std::to_string(j) + ": " + std::to_string(e->Nature) + "/" + std::to_string(e->NoCateg) +
                   "/" + std::to_string(e->NoItemElt) + " digits " + std::to_string(e->Digits) + " colour " +
                   std::to_string(e->Couleur);
            // The item number alone decides, not the nature: "Divers" with nature 5 shows its
            // text, while "Vaches" with item 2 does not.
            if (e->NoItemElt == CL_Elt::LayoutTitle) out += " '" + e->Nom + "'";
            out += "\n";
        }
    }
}

}  // namespace

void addHerdStateFixture(DataSet& d) {
    // The chosen unit is not stored back into SysMonnaie, which stays null if it was.
    CL_SystemeUnite* currency = d.SysMonnaie ? d.SysMonnaie : firstOrMake(d.V_SystemeUnite, "EUR");
    CL_SystemeUnite* other = currency;
    // There is no break, so the last unit that differs from the currency is taken.
    for (CL_SystemeUnite* s : d.V_SystemeUnite)
        if (s != currency) other = s;
    // With a single unit in the data set a second is made, so that the first conversion below has
    // two distinct ends.
    if (other == currency) {
        other = new CL_SystemeUnite("FRF", "kFRF", "MFRF", 1000, 1000);
        d.V_SystemeUnite.insNouveau(other);
    }

    // Output states: numbered 3 and 7 (they come back 0 and 1), one without lines.
    CL_Categorie* stateCat = firstOrMake(d.V_CatEtatSortie, "\xC9tats");
    // The name mixes a semicolon, double quotes, an apostrophe and an accented byte, which a
    // faulty separator or quoting rule would damage. A hex escape swallows any hex digits after
    // it, so keep a letter from a to f from following one directly.
    CL_EtatSortie* margins = state(d.V_EtatSortie, 3, stateCat, "Marges ; \"brutes\" \xE0 l'hectare");
    margins->LesElts->insNouveau(line(102, -1, CL_Elt::LayoutTitle, 0, 0, "Titre \xAB accentu\xE9 \xBB ; 'cit\xE9'"));
    margins->LesElts->insNouveau(line(0, 0, 1, 2, 255, "Bl\xE9"));  // the name is not read back
    margins->LesElts->insNouveau(line(102, -1, CL_Elt::LayoutRule, 0, 0, ""));
    margins->LesElts->insNouveau(line(102, -1, 104, 0, 0, ""));
    // The dump shows this one as "40/161/2 digits 1 colour 65280", the colour being printed in
    // decimal.
    margins->LesElts->insNouveau(line(40, 161, 2, 1, 0x00FF00, "Vaches"));
    // Any nature whose item number is 105 takes its title back.
    margins->LesElts->insNouveau(line(5, 2, CL_Elt::LayoutTitle, 3, 7, "Divers"));
    state(d.V_EtatSortie, 7, stateCat, "Vide");

    // Comparison series numbered 4 and 9: back as 0 and 1, lines in their order.
    CL_Categorie* seriesCat = firstOrMake(d.V_CatSerieComp, "S\xE9ries");
    CL_EtatSortie* first = state(d.V_SerieComp, 4, seriesCat, "Comparaison A");
    // Each line differs from the others: k = 11 gives category 2, item 11, digits 3, colour 11000.
    // Going past 9 also reveals an order by text, where 10 would come before 2.
    for (int k = 0; k < 12; ++k) first->LesElts->insNouveau(line(1, k % 3, k, k % 4, k * 1000, ""));
    CL_EtatSortie* second = state(d.V_SerieComp, 9, seriesCat, "Comparaison B");
    second->LesElts->insNouveau(line(102, -1, CL_Elt::LayoutTitle, 0, 0, "R\xE9sultats"));

    // Conversions: fractional factors, and one as a new conversion makes it.
    auto* francs = new CL_Conversion(currency, other);
    francs->Nom = "Euro -> Franc";
    francs->APartirDe = 1;
    // The factors climb from 6.55957 to about 6.64957, so a shifted index changes the text; EVF
    // holds the inverses, about 0.15245 for the first.
    for (int k = 0; k < 10; ++k) {
        francs->FVE[k] = 6.55957f + 0.01f * static_cast<float>(k);
        francs->EVF[k] = 1.0f / francs->FVE[k];
    }
    // The loop stops at index 9, and index 10 repeats it in both arrays.
    francs->FVE[10] = francs->FVE[9];
    francs->EVF[10] = francs->EVF[9];
    d.V_Conversion.insNouveau(francs);
    // Both ends are the same unit and the factors stay as the constructor leaves them.
    auto* plain = new CL_Conversion(currency, currency);
    plain->Nom = "Identit\xE9";
    d.V_Conversion.insNouveau(plain);

    // Indicators: a plain formula, a conditional one with its network, one never
    // compiled (no node array) and one whose herd nodes use the older numbering.
    CL_Categorie* indicCat = firstOrMake(d.V_CatIndic, "Ratios");
    CL_Indicateur* ratio = indicator(d, indicCat, currency, "Marge / ha");
    ratio->Notes = "Marge brute \xE0 l'hectare";
    ratio->Type = 3;
    ratio->Prog->Texte = "Marge/Surface";  // not carried
    // Its element is a product the dictionary holds, as a compiled formula names
    // only elements that exist.
    const CL_Item* product = d.V_Produit.Nbelt > 0 ? d.V_Produit[0] : nullptr;
    ratio->Prog->Arbre = new CL_Arbre(3, 10);
    ratio->Prog->Arbre->addNode(
        node(310, 0, product ? product->NoCategorie : 0, product ? product->No : 0, 0.0f, 302, 0));
    ratio->Prog->Arbre->addNode(node(301, -1, -1, -1, 2.5f, 302, 0));
    // The operator is stored as its character code, so the dump shows 47. Its first two arguments
    // are the positions of the two nodes added just before, which is why the order of the addNode
    // calls matters.
    ratio->Prog->Arbre->addNode(node('/', 0, 1, -1, 0.0f, 302, -1));

    CL_Indicateur* conditional = indicator(d, indicCat, nullptr, "Si positif");
    conditional->Prog->Arbre = new CL_Arbre(4, 10);
    conditional->Prog->Arbre->addNode(node(310, 19, 0, 0, 0.0f, 302, 0));
    // This value and 123456.789 below test the range of the reals: with six fixed decimals the
    // first would turn into 0.
    conditional->Prog->Arbre->addNode(node(301, -1, -1, -1, 1e-7f, 302, 0));
    conditional->Prog->Arbre->addNode(node('>', 0, 1, -1, 0.0f, 303, 0));
    conditional->Prog->Arbre->addNode(node(301, -1, -1, -1, 123456.789f, 302, 0));
    conditional->Prog->Reseau = new CL_Reseau(3, 10);
    // The 2 after the code is the position of the '>' node, and the following 1 and 2 match the
    // positions of the two cells added next. The second cell names node 3 in the same way, and -1
    // stands where there is nothing to name.
    conditional->Prog->Reseau->addCell({322, 2, 1, 2});
    conditional->Prog->Reseau->addCell({302, 3, -1, -1});
    conditional->Prog->Reseau->addCell({308, -1, -1, -1});

    indicator(d, indicCat, currency, "Jamais compil\xE9")->Compile = 0;

    CL_Indicateur* herdFigures = indicator(d, indicCat, other, "Effectifs");
    herdFigures->Prog->Arbre = new CL_Arbre(3, 10);
    herdFigures->Prog->Arbre->addNode(node(310, 40, 12, 2, 0.0f, 302, 0));   // older numbering: 161
    herdFigures->Prog->Arbre->addNode(node(310, 40, 160, 2, 0.0f, 302, 1));  // kept
    herdFigures->Prog->Arbre->addNode(node('+', 0, 1, -1, 0.0f, 302, 0));

    // Herds: a category with two kinds, an animal activity, on the first farm a
    // herd with a breeding and a non-breeding line and movements (planned purchases
    // among them) in no order; on the second farm a herd without lines.
    CL_Categorie* cattle = firstOrMake(d.V_CatBestiaux, "Bovins");
    std::vector<CL_Bestiaux*> kinds;
    for (CL_Bestiaux* b : d.V_Bestiaux)
        if (b && b->Categorie == cattle) kinds.push_back(b);
    // Kinds already in the category are used first and topped up to two, since the herd's two
    // lines take kinds[0] and kinds[1].
    while (kinds.size() < 2) {
        auto* b = new CL_Bestiaux;
        b->Nom = kinds.empty() ? "Vaches" : "G\xE9nisses";
        b->Categorie = cattle;
        b->NoCategorie = cattle->No;
        d.V_Bestiaux.insNouveau(b);
        kinds.push_back(b);
    }
    CL_Atelier* dairy = firstOrMake(d.V_Animaux, "Lait");
    // The result is dropped on purpose: the call and the test after it only guarantee that indexes
    // 0 and 1 exist for the herds below.
    firstOrMake(d.V_Agriculteur, "Ferme");
    if (d.V_Agriculteur.Nbelt < 2) {
        auto* farm = new CL_Agriculteur;
        farm->Nom = "Seconde ferme";
        d.V_Agriculteur.insNouveau(farm);
    }

    auto* herd = new CL_Troupeau;
    herd->CatBestiaux = cattle;
    herd->NoCatBestiau = cattle->No;
    for (int k = 0; k < 2; ++k) {
        auto* l = new CL_InvAni;
        l->Animal = kinds[static_cast<size_t>(k)];
        l->NoAnimal = l->Animal->No;
        l->Reproducteur = k == 0 ? 'O' : 'N';
        // Stock figures have eleven entries, 0 to 10, against ten for the yearly movements in the
        // next loop; the dump uses the same two lengths.
        for (int a = 0; a <= 10; ++a) {
            l->effectif[a] = 40.5f + static_cast<float>(a) + static_cast<float>(k);
            // The multiplier stays at 1234.56 while the unit value rises with a, so from a = 1 on
            // this is not the product of the two other fields. A value recomputed instead of
            // carried would therefore differ.
            l->valeurInv[a] = l->effectif[a] * 1234.56f;
            l->valInvUnitaire[a] = 1234.56f + static_cast<float>(a);
        }
        for (int a = 0; a < 10; ++a) {
            l->effVendu[a] = 3.25f * static_cast<float>(a);
            l->effAchete[a] = static_cast<float>(a % 3);
            l->valVente[a] = l->effVendu[a] * 980.1f;
            l->valAchat[a] = l->effAchete[a] * 1100.0f;
            l->prixVenteUnitaire[a] = 980.1f;
            if (k == 0) l->effMax[a] = 60.0f + static_cast<float>(a);  // the other keeps no maximum
            // The first line feeds the activity in the even years, nothing otherwise.
            l->NoAtelier[a] = k == 0 && a % 2 == 0 ? dairy->No : -1;
            // Number and pointer must agree, -1 going with null. The dump puts a star after each
            // linked number, so a lost link shows even when the number survives.
            l->Atelier[a] = l->NoAtelier[a] == -1 ? nullptr : dairy;
        }
        herd->LesInvAni.insNouveau(l);
    }
    // The dump's sort puts these four in the order 1/0/47, 1/3/40, 1/3/47, 2/5/41, so line, date
    // and type each decide at least one place.
    herd->LesMvt.add(new CL_MvtAni(2, 5, 41, 3, 950.5f));
    herd->LesMvt.add(new CL_MvtAni(1, 3, 47, 4, 1500.25f));  // planned purchase: 4 heads at 1500.25
    herd->LesMvt.add(new CL_MvtAni(1, 0, 47, 2, 1499.75f));
    herd->LesMvt.add(new CL_MvtAni(1, 3, 40, 1, 0.0f));
    d.V_Agriculteur[0]->LesTroupeaux.add(herd);

    auto* empty = new CL_Troupeau;
    empty->CatBestiaux = cattle;
    empty->NoCatBestiau = cattle->No;
    // The movement is there to show that it disappears along with a herd that has no lines.
    empty->LesMvt.add(new CL_MvtAni(1, 1, 47, 9, 10.0f));
    d.V_Agriculteur[1]->LesTroupeaux.add(empty);
}

// Conversions, indicators and farms are printed in vector order, so a changed order changes the
// text; herd lines and movements are sorted first and don't depend on it.
std::string dumpHerdStates(const DataSet& d) {
    std::string out;
    dumpStates(out, "state", d.V_EtatSortie);
    dumpStates(out, "series", d.V_SerieComp);

    for (const CL_Conversion* c : d.V_Conversion) {
        out += "conversion " + std::to_string(c->No) + " '" + c->Nom + "' " + std::to_string(c->NoBase) + "->" +
               std::to_string(c->NoSortie) + " from " + std::to_string(c->APartirDe) + " FVE ";
        reals(out, c->FVE, CL_Conversion::kFactors);
        out += " EVF ";
        reals(out, c->EVF, CL_Conversion::kFactors);
        // The numbers here are read through the pointers, next to the stored NoBase and NoSortie
        // above, so a link to the wrong unit shows as a mismatch and a missing one as "-".
        out += std::string(" links ") + (c->SysBase ? std::to_string(c->SysBase->No) : "-") + "/" +
               (c->SysSortie ? std::to_string(c->SysSortie->No) : "-") + "\n";
    }

    // Losses: the program's text does not travel; the older numbering of herd
    // figures (below 160) comes back as 161; no node array is none.
    for (const CL_Indicateur* ind : d.V_Indicateur) {
        out += "indicator " + std::to_string(ind->No) + " '" + ind->Nom + "' notes '" + ind->Notes + "' cat " +
               std::to_string(ind->NoCategorie) + (ind->Categorie ? "" : " unlinked") + " type " +
               std::to_string(ind->Type) + " sys " +
               std::to_string(ind->NoSysteme) + (ind->SystemeUnite ? "" : " unlinked") + "\n";
        const CL_Arbre* tree = ind->Prog ? ind->Prog->Arbre : nullptr;
        for (int k = 0; tree && k < tree->BrancheX; ++k) {
            Branche b = tree->Nodes[k];
            // Works on a copy, so the data set keeps its own numbering. Of the "Effectifs" nodes,
            // 12 becomes 161 and 160, just outside the test, stays; a node whose first argument is
            // 19 is not touched.
            if (b.code == 310 && b.arg[0] == 40 && b.arg[1] < 160) b.arg[1] = 161;
            out += "  node " + std::to_string(k) + ": " + std::to_string(b.code) + " " + std::to_string(b.arg[0]) +
                   " " + std::to_string(b.arg[1]) + " " + std::to_string(b.arg[2]) + " " + real(b.valeur) + " " +
                   std::to_string(b.type) + " " + std::to_string(b.date) + "\n";
        }
        const CL_Reseau* network = ind->Prog ? ind->Prog->Reseau : nullptr;
        for (int k = 0; network && k < network->MailleX; ++k) {
            const Maille& m = network->Cells[k];
            out += "  cell " + std::to_string(k) + ": " + std::to_string(m.code) + " " + std::to_string(m.branche) +
                   " " + std::to_string(m.apG) + " " + std::to_string(m.apD) + "\n";
        }
    }

    // Losses: a herd without lines does not come back (nor its movements); lines
    // come back ordered by number, movements by line and year.
    for (const CL_Agriculteur* farm : d.V_Agriculteur) {
        if (!farm) continue;
        for (const CL_Troupeau* herd : farm->LesTroupeaux) {
            if (herd->LesInvAni.Nbelt == 0) continue;
            out += "herd farm " + std::to_string(farm->No) + " cat " + std::to_string(herd->NoCatBestiau) +
                   (herd->CatBestiaux ? "" : " unlinked") + "\n";
            // The pointers are copied so that sorting leaves the herd's own list alone.
            std::vector<const CL_InvAni*> lines(herd->LesInvAni.begin(), herd->LesInvAni.end());
            std::stable_sort(lines.begin(), lines.end(), [](auto* a, auto* b) { return a->No < b->No; });
            for (const CL_InvAni* l : lines) {
                out += "  line " + std::to_string(l->No) + " kind " + std::to_string(l->NoAnimal) +
                       (l->Animal ? "" : " unlinked") + " " + l->Reproducteur + "\n   ";
                for (const float* a : {l->effectif, l->valeurInv, l->valInvUnitaire}) {
                    reals(out, a, 11);
                    out += " | ";
                }
                for (const float* a : {l->effVendu, l->effAchete, l->valVente, l->valAchat, l->effMax,
                                       l->prixVenteUnitaire}) {
                    reals(out, a, 10);
                    out += " | ";
                }
                for (int a = 0; a < 10; ++a)
                    out += std::to_string(l->NoAtelier[a]) + (l->Atelier[a] ? "*" : "") + " ";
                out += "\n";
            }
            std::vector<const CL_MvtAni*> moves;
            for (const CL_MvtAni* m : herd->LesMvt) moves.push_back(m);
            // In the order of their keys, the only one the table keeps.
            std::stable_sort(moves.begin(), moves.end(), [](auto* a, auto* b) {
                // Movements with equal keys keep their list order, as the sort is stable.
                return std::tie(a->Ligne, a->DateMvt, a->Type) < std::tie(b->Ligne, b->DateMvt, b->Type);
            });
            for (const CL_MvtAni* m : moves)
                out += "  move " + std::to_string(m->Ligne) + " " + std::to_string(m->DateMvt) + " " +
                       std::to_string(m->Type) + " " + std::to_string(m->Effectif) + " " + real(m->Info) + "\n";
        }
    }
    return out;
}

}  // namespace tarvel::access::testing
