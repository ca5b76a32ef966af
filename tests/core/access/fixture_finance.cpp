/*
 * Adds loans, assets, stocks and other financial records to the first two farms of a DataSet, then
 * builds sets of farms, and prints the same kinds of record as text for comparison. The farms must
 * exist beforehand, since none are made here, and records that need an item are left out when the
 * item is absent. The dump prints values in the form they have after an exchange: some lists are
 * sorted, some figures rounded, and repeated keys reduced to their first record. Farm records and
 * set lines are largely named by position because their numbers change.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "access_fixture.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_EnCours.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access::testing {

namespace finance_fixture {

// Inserts the record first and fills it through the returned reference, so the list must not
// depend on fields set later. The reference stays good as the list grows, because the list holds
// pointers.
template <class T>
T& add(CL_Vecteur<T>& v) {
    auto* e = new T;
    v.insNouveau(e);
    return *e;
}

// Gives null past the end instead of making an item, so callers have to test the result or pass it
// to addOutstanding, which ignores null.
CL_Item* nth(const CL_Vecteur<CL_Item>& items, int k) { return k < items.Nbelt ? items[k] : nullptr; }
CL_Tva* nthRate(const DataSet& d, int k) { return k < d.V_Tva.Nbelt ? d.V_Tva[k] : nullptr; }

// The table's key holds the item's number, not its family: an item whose number the
// list already holds is not added.
void addOutstanding(CL_Vecteur<CL_EnCours>& records, int family, CL_Item* item, float value, int year, int month) {
    // Numbers of different item lists can coincide. If the first structure charge and the first
    // expense both have number 0, the debt on the expense is left out, because the charge's came
    // first.
    if (!item) return;
    for (const CL_EnCours* r : records)
        if (r->NoItem == item->No) return;
    CL_EnCours& r = add(records);
    r.NoFamille = family;
    r.Item = item;
    r.NoItem = item->No;
    r.Valeur = value;
    r.APaie = year;
    r.MPaie = month;
}

// The first farm gets every kind of record, the second a few; the others none.
void addRichFinances(DataSet& d, CL_Agriculteur& f) {
    // Dates are counted from the farm's first year, so they keep their place in the simulation if
    // that year changes. With 2021, the three assets are bought in 2018, 2019 and 2020.
    const int y0 = f.DefSim->An_0;
    CL_Tva* rate = nthRate(d, 0);
    // With a single rate both names refer to it, and with none both are null; the asset loop then
    // stores -1 as the rate number.
    CL_Tva* otherRate = nthRate(d, 1) ? nthRate(d, 1) : rate;

    const char types[] = {'L', 'D', ' '};
    // The second asset alone is sold, five years after the first year; the others keep 0 as sale
    // date and value. The three also differ in depreciation type, one of them a blank.
    for (int k = 0; k < 3; ++k) {
        CL_Immo& a = add(f.LesMateriels);
        // A hex escape takes in every hex digit after it, so a letter from a to f right behind one
        // would have to start a new string literal.
        a.Nom = k == 0 ? "Tracteur \xE9t\xE9 \"2\"" : "Immo " + std::to_string(k);
        a.ValAchat = 12000.5f + 1000 * k;
        a.AAchat = y0 - 3 + k;
        a.MAchat = 3 + k;
        a.AVente = k == 1 ? y0 + 5 : 0;
        a.MVente = k == 1 ? 9 : 0;
        a.TypeAmor = types[k];
        a.Duree = 5 + k;
        a.ValVente = k == 1 ? 2500.25f : 0;
        // The third asset has no rate.
        if (k < 2) {
            a.Tva = k == 0 ? rate : otherRate;
            a.NoTva = a.Tva ? a.Tva->No : -1;
        } else {
            a.NoTva = -1;
        }
    }
    fillEmptySummaryLines(f.LesEmpGlobaux, EmpGlobal::lineCount);
    fillEmptySummaryLines(f.LesImmoGlobales, ImmoGlobale::lineCount);
    for (CL_FN_Xp1* line : f.LesEmpGlobaux)
        for (int v = 0; v < 11; ++v) line->Val[v] = 100.0f * line->No + v + 0.25f;
    for (CL_FN_Xp1* line : f.LesImmoGlobales)
        for (int v = 0; v < 11; ++v) line->Val[v] = -50.0f * line->No - v;

    CL_EmpLT& lt = add(f.LesEmpruntsLT);
    lt.Nom = "Pr\xEAt b\xE2timent";
    lt.Montant = 150000;
    lt.Duree = 15;
    lt.Duree2 = 5;
    lt.Taux = 4.25f;
    lt.Taux2 = 3.5f;
    lt.Type = "VT";
    lt.AReal = y0;
    lt.MReal = 4;
    lt.ARemb = y0 + 1;
    lt.MRemb = 4;
    lt.Pour = 'E';
    // The second loan starts two years before the first simulated year and is repaid from that
    // year on. It sets no second duration or rate, so those keep the constructor's values.
    CL_EmpLT& lt2 = add(f.LesEmpruntsLT);
    lt2.Nom = "Pr\xEAt priv\xE9";
    lt2.Montant = 20000;
    lt2.Duree = 7;
    lt2.Taux = 5.1f;
    lt2.Type = "DA";
    lt2.AReal = y0 - 2;
    lt2.MReal = 11;
    lt2.ARemb = y0;
    lt2.MRemb = 11;
    lt2.Pour = 'P';

    CL_EmpCT& ct = add(f.LesEmpruntsCT);
    ct.Nom = "Campagne";
    ct.Montant = 8000;
    ct.Taux = 6.5f;
    ct.Type = "P";
    ct.AReal = y0;
    ct.MReal = 2;
    ct.ARemb = y0;
    ct.MRemb = 10;
    ct.Pour = 'P';

    for (int k = 0; k < 2; ++k) {
        CL_Sub& s = add(f.LesSubventions);
        s.Nom = k == 0 ? "Aide jeune" : "Aide b\xE2timent";
        s.Montant = 15000.0f + 5000 * k;
        s.AReal = y0 + k;
        s.MReal = 6;
        s.Duree = 10 - k;
    }

    CL_Plact& p1 = add(f.LesPlacements);
    p1.Nom = "Livret";
    p1.Montant = 3000;
    p1.Taux = 2.5f;
    p1.Type = 'F';
    p1.AReal = y0;
    p1.MReal = 1;
    p1.ATerme = y0 + 3;
    p1.MTerme = 1;
    p1.Pour = 'P';
    CL_Plact& p2 = add(f.LesPlacements);
    p2.Nom = "Compte \xE0 terme";
    p2.Montant = 10000;
    p2.Taux = 3;
    p2.Type = 'A';
    p2.AReal = y0 + 1;
    p2.MReal = 7;
    p2.ATerme = y0 + 6;
    p2.MTerme = 7;
    p2.Pour = 'E';

    // Both limits count: a farm that already has ten lines gets none, and one with four gets six,
    // with Ex from 1 to 6.
    for (int k = 0; k < 10 && f.LesOccc.Nbelt < 10; ++k) {
        CL_Occc& o = add(f.LesOccc);
        o.Ex = k + 1;
        o.Montant = 5000.0f + 100 * k;
        o.Taux = 7.5f;
        o.Pcent = k == 0 ? 12.5f : 20.0f + k;
        // The first cost is written out: 5000 at 7.5 % for 12.5 % is 46.875. The others come from
        // cost(), which takes no arguments, so the amount, rate and percentage must be set before
        // it. The first line's fractions test the rounding in the dump, which gives 13 and 47.
        o.Frais = k == 0 ? 46.875f : o.cost();
    }

    for (int k = 0; k < 10 && f.LesPetitsMateriels.Nbelt < 10; ++k) {
        CL_Petit& p = add(f.LesPetitsMateriels);
        p.ValAchat = 250.0f * k;
        // Lines alternate between a rate and none, and the number follows the pointer, so the two
        // cannot disagree.
        p.Tva = k % 2 == 0 ? rate : nullptr;
        p.NoTva = p.Tva ? p.Tva->No : -1;
    }

    // The family numbers match the natures that the farm fixture gives its formulas: 0 product, 1
    // charge, 5 receipt, 6 expense, 9 structure. The debt on a charge needs a third charge in the
    // list and is skipped without one.
    addOutstanding(f.LesCreances, 0, nth(d.V_Produit, 1), 1200.5f, y0, 3);
    addOutstanding(f.LesCreances, 5, nth(d.V_Recdiv, 0), 300, y0, 6);
    addOutstanding(f.LesDettes, 1, nth(d.V_Charge, 2), 800, y0, 2);
    addOutstanding(f.LesDettes, 9, nth(d.V_Chstruct, 0), 450.75f, y0 + 1, 1);
    addOutstanding(f.LesDettes, 6, nth(d.V_DepDiv, 0), 99, y0, 12);

    // Two stocks given out of the order of their products, with both series.
    for (int k : {1, 0}) {
        CL_Item* product = nth(d.V_Produit, k);
        if (!product) continue;
        CL_StockIni& s = add(f.LesStocks);
        s.Item = product;
        s.NoItem = product->No;
        for (int y = 0; y < 10; ++y) {
            // The product's position is added to every figure, so the two stocks differ in each
            // year: product 1 starts at 10.5 + 1 = 11.5, product 0 at 10.5.
            s.quantite[y] = 10.5f * (y + 1) + k;
            s.prixRevient[y] = 1.25f + 0.01f * y + k;
        }
    }

    if (CL_Item* product = nth(d.V_Produit, 0)) {
        auto* policy = new CL_PolStock;
        policy->Item = product;
        policy->NoItem = product->No;
        // The policy is numbered by its product and added with ins, unlike the records that go
        // through add.
        policy->No = product->No;
        policy->PcentStock = 40;
        policy->MaxiStockable = 1500.6f;
        policy->Prix = 5.5f;
        policy->PcentDecote = 2.25f;
        f.LesPolitiquesStockage.ins(policy);
    }

    // Variables given out of the order of their items.
    for (int k : {1, 0}) {
        CL_Item* variable = nth(d.V_Variable, k);
        if (!variable) continue;
        auto* line = new CL_Valeur;
        // The line belongs to a variable and not to an activity, so its activity number is -1.
        line->NoAtelier = -1;
        line->NoVariable = variable->No;
        line->Variable = variable;
        for (int y = 0; y < 10; ++y) line->Valeur[y] = 3.5f * y + k;
        f.LesVariables.insNouveau(line);
    }
}

// The loan runs from May of one year to April of the next, across a year's end. Its type and
// purpose are not set and keep the constructor's values, and no small-equipment line gets a rate.
void addFewFinances(DataSet& d, CL_Agriculteur& f) {
    CL_EmpCT& ct = add(f.LesEmpruntsCT);
    ct.Nom = "Tr\xE9sorerie";
    ct.Montant = 2000;
    ct.Taux = 8;
    ct.AReal = f.DefSim->An_0 + 2;
    ct.MReal = 5;
    ct.ARemb = f.DefSim->An_0 + 3;
    ct.MRemb = 4;
    addOutstanding(f.LesCreances, 0, nth(d.V_Produit, 0), 50, f.DefSim->An_0, 1);
    for (int k = 0; k < 10 && f.LesPetitsMateriels.Nbelt < 10; ++k) {
        CL_Petit& p = add(f.LesPetitsMateriels);
        p.ValAchat = 10.0f * k;
        p.NoTva = -1;
    }
}

}  // namespace finance_fixture

void addFinanceFixture(DataSet& d) {
    // The farms are chosen by position in the list, not by number. Without farms this part does
    // nothing, and the three sets below are still made, without lines.
    if (d.V_Agriculteur.Nbelt > 0) finance_fixture::addRichFinances(d, *d.V_Agriculteur[0]);
    if (d.V_Agriculteur.Nbelt > 1) finance_fixture::addFewFinances(d, *d.V_Agriculteur[1]);

    // Two sets whose lines share numbers, and an empty set with notes of several lines.
    const char* names[] = {"Ensemble nord", "Ensemble sud", "Ensemble vide"};
    for (int s = 0; s < 3; ++s) {
        auto* set = new CL_Ensemble;
        set->Nom = names[s];
        set->Notes = s == 2 ? "Premi\xE8re ligne\r\nDeuxi\xE8me ligne\r\n" : "";
        d.V_Ensemble.insNouveau(set);
        // The third set is already in the list at this point, so it stays there with notes but no
        // lines.
        if (s == 2) continue;
        const int farms = std::min(d.V_Agriculteur.Nbelt, 3);
        for (int k = 0; k < farms; ++k) {
            // The first set takes up to three farms in list order and the second takes the same
            // farms backwards, so a line's position does not give away its farm.
            CL_Agriculteur* farm = d.V_Agriculteur[s == 0 ? k : farms - 1 - k];
            auto* line = new CL_AgriEff(farm);
            for (int y = 0; y < 10; ++y) line->N_X[y] = s == 0 && k == 0 ? 5 + y / 2 : 10 * s + k + y;
            set->LesAgriEff.insNouveau(line);
        }
    }
}

namespace finance_fixture {

// The database keeps no sign on a zero.
std::string number(double v) {
    // Negative zero compares equal to zero, so the assignment removes its sign and "-0" is not
    // printed. Nine significant digits are enough to tell any two different floats apart.
    if (v == 0) v = 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

// The caller gives the length, as the array's size is lost in the pointer: 10 for yearly values,
// 11 for summary lines.
std::string years(const float* values, int count) {
    std::string out;
    for (int y = 0; y < count; ++y) out += " " + number(values[y]);
    return out;
}

// Printing the number through the pointer shows whether the link was restored; a stored number
// alone would not.
std::string rateOf(const CL_Tva* tva) { return tva ? std::to_string(tva->No) : "none"; }
std::string itemOf(const CL_Item* item) { return item ? std::to_string(item->No) : "none"; }

void dumpFarm(std::string& out, const CL_Agriculteur& f) {
    // Farms' names are the farm group's to compare.
    out += "farm " + std::to_string(f.No) + "\n";
    // Variable lines come back in the order of their items, numbered by them.
    std::vector<const CL_Valeur*> variables(f.LesVariables.begin(), f.LesVariables.end());
    std::stable_sort(variables.begin(), variables.end(),
                     [](const CL_Valeur* a, const CL_Valeur* b) { return a->NoVariable < b->NoVariable; });
    for (const CL_Valeur* v : variables)
        out += " variable " + std::to_string(v->NoVariable) + " " + itemOf(v->Variable) + years(v->Valeur, 10) + "\n";
    // Farm records are numbered by their position on import: the dump names them by it.
    int k = 0;
    // The counter k restarts for every kind of record. The single characters join as text because
    // the left operand is already a std::string, and the brackets make a blank type visible.
    for (const CL_Immo* a : f.LesMateriels)
        out += " asset " + std::to_string(k++) + " " + a->Nom + " rate " + rateOf(a->Tva) + " " +
               number(a->ValAchat) + " " + std::to_string(a->AAchat) + "/" + std::to_string(a->MAchat) + " " +
               std::to_string(a->AVente) + "/" + std::to_string(a->MVente) + " [" + a->TypeAmor + "] " +
               std::to_string(a->Duree) + " " + number(a->ValVente) + "\n";
    k = 0;
    for (const CL_FN_Xp1* line : f.LesImmoGlobales) out += " asset summary " + std::to_string(k++) + years(line->Val, 11) + "\n";
    k = 0;
    for (const CL_FN_Xp1* line : f.LesEmpGlobaux) out += " finance summary " + std::to_string(k++) + years(line->Val, 11) + "\n";
    k = 0;
    for (const CL_EmpLT* l : f.LesEmpruntsLT)
        out += " long loan " + std::to_string(k++) + " " + l->Nom + " " + number(l->Montant) + " " +
               std::to_string(l->Duree) + "/" + std::to_string(l->Duree2) + " " + number(l->Taux) + "/" +
               number(l->Taux2) + " " + l->Type + " " + std::to_string(l->AReal) + "/" + std::to_string(l->MReal) +
               " " + std::to_string(l->ARemb) + "/" + std::to_string(l->MRemb) + " " + l->Pour + "\n";
    k = 0;
    for (const CL_EmpCT* l : f.LesEmpruntsCT)
        out += " short loan " + std::to_string(k++) + " " + l->Nom + " " + number(l->Montant) + " " +
               number(l->Taux) + " " + l->Type + " " + std::to_string(l->AReal) + "/" + std::to_string(l->MReal) +
               " " + std::to_string(l->ARemb) + "/" + std::to_string(l->MRemb) + " " + l->Pour + "\n";
    k = 0;
    for (const CL_Sub* s : f.LesSubventions)
        out += " subsidy " + std::to_string(k++) + " " + s->Nom + " " + number(s->Montant) + " " +
               std::to_string(s->AReal) + "/" + std::to_string(s->MReal) + " " + std::to_string(s->Duree) + "\n";
    k = 0;
    for (const CL_Plact* p : f.LesPlacements)
        out += " placement " + std::to_string(k++) + " " + p->Nom + " " + number(p->Montant) + " " +
               number(p->Taux) + " " + p->Type + " " + std::to_string(p->AReal) + "/" + std::to_string(p->MReal) +
               " " + std::to_string(p->ATerme) + "/" + std::to_string(p->MTerme) + " " + p->Pour + "\n";
    // The table keeps one overdraft line per year (Ex), and its percentage and cost
    // as whole numbers, rounded half away from zero.
    std::set<int> years_;
    for (const CL_Occc* o : f.LesOccc) {
        // insert() reports false for a year already seen, so the first line of a year is printed
        // and later ones are passed over.
        if (!years_.insert(o->Ex).second) continue;
        out += " overdraft " + std::to_string(o->Ex) + " " + number(o->Montant) + " " + number(o->Taux) + " " +
               number(std::round(o->Pcent)) + " " + number(std::round(o->Frais)) + "\n";
    }
    // The year a small-equipment line holds is not read back.
    k = 0;
    for (const CL_Petit* p : f.LesPetitsMateriels)
        out += " small equipment " + std::to_string(k++) + " " + number(p->ValAchat) + " rate " + rateOf(p->Tva) + "\n";
    // Their key has no family: of two records on one item number the first stays.
    // Whether they concern stored goods has no column.
    auto outstanding = [&out](const char* what, const CL_Vecteur<CL_EnCours>& records) {
        // The set of numbers is new for each call, so a receivable and a debt on the same item
        // both stay. Repeats are dropped in list order before the sort, which keeps the record
        // stored first.
        std::set<int> numbers;
        std::vector<const CL_EnCours*> kept;
        for (const CL_EnCours* r : records)
            if (numbers.insert(r->Item ? r->Item->No : r->NoItem).second) kept.push_back(r);
        std::stable_sort(kept.begin(), kept.end(),
                         [](const CL_EnCours* a, const CL_EnCours* b) { return a->NoItem < b->NoItem; });
        for (const CL_EnCours* r : kept)
            out += std::string(" ") + what + " family " + std::to_string(r->NoFamille) + " item " +
                   std::to_string(r->NoItem) + " " + itemOf(r->Item) + " " + number(r->Valeur) + " " +
                   std::to_string(r->APaie) + "/" + std::to_string(r->MPaie) + "\n";
    };
    // Receivables come back in the order of their items; debts in the order written,
    // which the dump sorts alike.
    outstanding("receivable", f.LesCreances);
    outstanding("debt", f.LesDettes);
    // Initial stocks come back in the order of their products.
    std::vector<const CL_StockIni*> stocks(f.LesStocks.begin(), f.LesStocks.end());
    std::stable_sort(stocks.begin(), stocks.end(),
                     [](const CL_StockIni* a, const CL_StockIni* b) { return a->NoItem < b->NoItem; });
    for (const CL_StockIni* s : stocks)
        out += " stock " + std::to_string(s->NoItem) + " " + itemOf(s->Item) + " quantities" + years(s->quantite, 10) +
               " costs" + years(s->prixRevient, 10) + "\n";
    // The largest stored quantity is kept whole. A policy comes back numbered by its
    // product, which the data file does not keep: the dump names it by its product.
    for (const CL_PolStock* p : f.LesPolitiquesStockage)
        out += " policy of product " + itemOf(p->Item) + " " + number(p->PcentStock) + " " +
               number(std::round(p->MaxiStockable)) + " " + number(p->Prix) + " " + number(p->PcentDecote) + "\n";
}

}  // namespace finance_fixture

std::string dumpFinance(const DataSet& d) {
    std::string out;
    std::vector<const CL_Agriculteur*> farms(d.V_Agriculteur.begin(), d.V_Agriculteur.end());
    std::stable_sort(farms.begin(), farms.end(),
                     [](const CL_Agriculteur* a, const CL_Agriculteur* b) { return a->No < b->No; });
    for (const CL_Agriculteur* f : farms) finance_fixture::dumpFarm(out, *f);
    // Population scenarios, results and variants of sets have no table. Each set's
    // lines come back numbered by position; a line's name is its farm's.
    for (const CL_Ensemble* s : d.V_Ensemble) {
        out += "set " + std::to_string(s->No) + " " + s->Nom + " notes " + s->Notes + "\n";
        int k = 0;
        // A line without a farm prints -1, which no farm numbered from 0 can have.
        for (const CL_AgriEff* line : s->LesAgriEff) {
            out += " line " + std::to_string(k++) + " farm " + std::to_string(line->Agri ? line->Agri->No : -1) +
                   " counts";
            for (int n : line->N_X) out += " " + std::to_string(n);
            out += "\n";
        }
    }
    return out;
}

}  // namespace tarvel::access::testing
