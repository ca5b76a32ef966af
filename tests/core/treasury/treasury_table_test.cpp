/*
 * Builds one farm in memory and checks how the treasury table spreads its yearly amounts and dated
 * records over the 120 months from January 2020. The fixture's constructor fills the data set and
 * the hand-written results, and the tests change a record or two where they need a special case.
 * Control then goes through build(), which sends a request, builds the table and leaves the
 * outcome in the shared member table. Tests read the stored lines, the monthly arrays or the text
 * cells of the grid. Expected line lists are kept per section in the fixture and joined with
 * operator+. A request has to come before a build, since a build without a new request keeps the
 * lines already there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>
#include <utility>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "farm/schedules_loans.h"
#include "farm/schedules_subsidies.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Emprunt.h"
#include "model/CL_EnCours.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Plact.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Repart.h"
#include "model/CL_Sub.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "treasury/treasury_table.h"

using namespace tarvel::treasury;
using T = CL_TresoMens;

namespace {

// Stands in for the user: messages are stored in shown, so a test can tell both that one was
// raised and what it said. No window opens, so the tests run unattended.
class RecordedDialogs : public tarvel::Dialogs {
public:
    std::vector<std::string> shown;
    // Answers Ok at once whatever buttons were offered, and keeps the text while dropping the
    // title and icon.
    Answer message(const std::string& text, const std::string&, Buttons, Icon) override {
        shown.push_back(text);
        return Answer::Ok;
    }
    // Returning false acts as a cancelled entry, and the caller's string is left unchanged.
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
};

using Rows = std::vector<std::pair<int, std::string>>;  // kind, title as stored

// Takes the left list by value, so the fixture's const section lists can be chained into one
// expected list without being altered.
Rows operator+(Rows a, const Rows& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A farm whose every section the treasury reads holds something: keyed products and
// charges (keys reaching into the years before and after), a herd sold and bought,
// receivables and payables, assets and small equipment, loans of each type, a
// subsidy, a placement, VAT, the initial treasury and overdraft settings. Its results
// are written by hand, as the calculation and the treasury window leave them.
class TresoFarm : public ::testing::Test {
protected:
    // Month index 0 is January of this year, so an index is 12 * (year - 2020) + month - 1. June
    // 2021 gives 12 + 5 = 17.
    static constexpr int kAn0 = 2020;

    // The order of the steps matters: categories, VAT rates, unit and keys exist before the items
    // and lines that point to them, and the farm exists before record() adds to its list.
    TresoFarm() {
        // context() dereferences data.Compilateur, so the data set needs its compiler before the
        // first build.
        attachCompiler(data);
        vat20 = rate(20);
        vat10 = rate(10);
        auto* cereals = category(data.V_CatProduit, "Céréales");
        auto* fodder = category(data.V_CatProduit, "Fourrages");
        // No item belongs to this category, and the expected product rows hold neither a title nor
        // a total for it.
        category(data.V_CatProduit, "Vide");
        auto* fertiliser = category(data.V_CatCharge, "Engrais");
        auto* costs = category(data.V_CatChStruct, "Frais");
        category(data.V_CatRecDiv, "Divers");
        auto* family = category(data.V_CatDepFam, "Famille");
        auto* water = category(data.V_CatExternalite, "Eau");
        auto* cattle = category(data.V_CatBestiaux, "Bovins");
        unit = new CL_SystemeUnite("kg", "q", "", 100, 1);
        data.V_SystemeUnite.insNouveau(unit);

        // A key is a list of month and percentage pairs, where 13 is January of the amount's own
        // year, 1 to 12 the year before and 25 onwards the year after. An amount of year y with
        // key month k lands on index 12 * y + k - 13.
        jan = key({{13, 100}});
        // Half goes to the December before and half to the January after. For year 1 these are
        // indexes 12 + 12 - 13 = 11 and 12 + 25 - 13 = 24.
        split = key({{12, 50}, {25, 50}});
        next = key({{25, 100}});
        // The percentages add up to 95 on purpose of the tests: 200 becomes 190, and the missing 5
        // % reaches no month.
        k95 = key({{18, 95}});
        quarters = key({{13, 25}, {16, 25}, {19, 25}, {22, 25}});

        farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        farm->DefSim->An_0 = kAn0;
        data.V_Agriculteur.insNouveau(farm);
        // The results are made here and not by a calculation, so a test that wants a farm without
        // them can delete them and set the pointer to null.
        farm->Resultat = new CL_AgriRes;
        CL_AgriRes& r = *farm->Resultat;

        ble = item(data.V_Produit, "Blé", cereals, vat20);
        // Without a VAT rate, Orge adds to receipts and receivables but nothing to the VAT arrays.
        orge = item(data.V_Produit, "Orge", cereals, nullptr);
        auto* foin = item(data.V_Produit, "Foin", fodder, vat20);
        azote = item(data.V_Charge, "Azote", fertiliser, vat20);
        auto* assurance = item(data.V_Chstruct, "Assurance", costs, nullptr);
        auto* vie = item(data.V_DepFam, "Vie", family, nullptr);
        auto* nitrate = item(data.V_Externalite, "Nitrate", water, nullptr);
        // Built by hand because item() makes a plain CL_Item. It is passed to line() as an item
        // all the same.
        auto* vache = new CL_Bestiaux;
        vache->Nom = "Vache";
        vache->Categorie = cattle;
        vache->Tva = vat10;
        data.V_Bestiaux.insNouveau(vache);

        CL_QuanVal* l = line(*r.QVProduit, ble, record(0));
        for (int y = 0; y < 10; ++y) {
            // Each year has its own amount, 1000 in 2020 up to 1900 in 2029, so a value put in the
            // wrong year shows up in the tests.
            l->Val[y] = 1000.0f + 100 * y;
            l->Qte[y] = 10;
            l->Repart->RepartV[y] = split;
        }
        // Quantities have keys of their own. Only 2020 gets one here, so the quantities of the
        // nine later years stay unspread.
        l->Repart->RepartQ[0] = jan;
        l = line(*r.QVProduit, orge, record(0));
        for (int y = 0; y < 10; ++y) l->Val[y] = 500;
        // Both keys land on index 12: year 0 through 0 + 25 - 13 and year 1 through 12 + 13 - 13.
        // Years 2 to 9 keep an amount of 500 with no key, which is why Orge is named among the
        // items left out.
        l->Repart->RepartV[0] = next;
        l->Repart->RepartV[1] = jan;
        // This line has no record at all, so its values are set directly: everyYear() writes
        // through the line's Repart and would dereference null.
        l = line(*r.QVProduit, foin, nullptr);
        for (int y = 0; y < 10; ++y) l->Val[y] = 300;
        everyYear(line(*r.QVCharge, azote, record(1)), 200, k95);
        everyYear(line(*r.QVChStruct, assurance, record(9)), 120, jan);
        everyYear(line(*r.QVDepFam, vie, record(11)), 1200, quarters);
        everyYear(line(*r.QVExtNeg, nitrate, record(4)), 50, jan);
        // Sales and purchases share this one record, so a key set for one holds for the other.
        // Both calls below write the same January key.
        CL_ItemRepart* herd = record(45);
        everyYear(line(*r.QVVenteAni, vache, herd), 3000, jan);
        everyYear(line(*r.QVAchatAni, vache, herd), 1000, jan);

        // Two receivables with the same item and month have to be merged into 150, while Orge in
        // that month keeps a line of its own.
        debt(farm->LesCreances, ble, 2020, 3, 100);
        debt(farm->LesCreances, ble, 2020, 3, 50);
        debt(farm->LesCreances, orge, 2020, 3, 70);
        debt(farm->LesCreances, ble, 2019, 12, 999);  // before the table
        debt(farm->LesDettes, azote, 2020, 5, 80);

        asset("Tracteur", 2021, 4, 10000, 2025, 9, 3000);
        // Bought in 2015 and sold in February 2022, so only the sale, at index 24 + 1 = 25, falls
        // inside the table.
        asset("Hangar", 2015, 1, 8000, 2022, 2, 5000);
        // Bought and sold before 2020: none of its amounts falls in the table, and the expected
        // investment rows have no line for it.
        asset("Vieux", 2010, 1, 1000, 2012, 1, 100);
        farm->PetitMaterielItem->Tva = vat20;
        // Slot 2 is 2022, so with the January key of the next line the 400 lands on index 24.
        farm->QVPetitMateriel->Val[2] = 400;
        farm->PetitMaterielRepart->RepartV[2] = jan;

        // The three loans marked 'E' go in first because tests read them back as elements 0 to 2
        // of LesEmpruntsLT. The 'P' loan must stay after them.
        longLoan("Emprunt C", "CA", 'E');
        longLoan("Emprunt V", "VA", 'E');
        longLoan("Emprunt D", "DA", 'E');
        longLoan("Emprunt privé", "CA", 'P');
        auto* ct = new CL_EmpCT;
        ct->Nom = "Court";
        ct->Montant = 1200;
        ct->Taux = 10;
        ct->AReal = 2020;
        ct->MReal = 3;
        ct->ARemb = 2020;
        ct->MRemb = 9;
        farm->LesEmpruntsCT.insNouveau(ct);
        subsidy("Aide", 2021, 6, 2000);
        // January 2030 is index 120, one past the last month, so this subsidy gets no line.
        subsidy("Tardive", 2030, 1, 700);
        auto* p = new CL_Plact;
        p->Nom = "Epargne";
        p->Montant = 5000;
        p->Taux = 4;
        p->Type = 'A';
        p->AReal = 2022;
        p->MReal = 1;
        p->ATerme = 2024;
        p->MTerme = 1;
        farm->LesPlacements.insNouveau(p);

        // Deep enough below zero for the cumulated balance to call on both overdraft tiers, even
        // with the loans received in the first month.
        farm->TresoIni = -40000;
        // These figures drive the first VAT payments: the net due is 1000 - 400 = 600, and the
        // February instalment of 100 is taken off it for the May settlement.
        farm->TvaIni->TvaRecue = 1000;
        farm->TvaIni->TvaVersee = 400;
        farm->TvaIni->AcompteFev = 100;
        farm->PossibOcPlact = new CL_PossibOcPlact;
        for (int y = 0; y < 10; ++y) {
            // Tier 1 stops at 1000 and tier 2 has FLT_MAX as its ceiling, so whatever exceeds tier
            // 1 fits in tier 2. The rates are yearly percentages: 12 means 1 % a month.
            farm->PossibOcPlact->MaxOc1[y] = 1000;
            farm->PossibOcPlact->TauxOc1[y] = 12;
            farm->PossibOcPlact->MaxOc2[y] = FLT_MAX;
            farm->PossibOcPlact->TauxOc2[y] = 6;
            farm->PossibOcPlact->Plact[y] = y >= 5 ? 1 : 0;
            farm->PossibOcPlact->TauxPlact[y] = 3;
        }
    }

    // Made afresh for each build from the fixture's members. It dereferences farm and
    // data.Compilateur, so both have to be set, whereas farm->Resultat may be null.
    tarvel::calc::CalculationContext context() {
        return {data, *farm, tarvel::calc::ResultMode::SingleFarm, *data.Compilateur, hooks, trace, log, random,
                dialogs};
    }

    // The request comes first because it is what makes the following build replace the lines.
    // Tests that want to see a build without a request call table.build() themselves.
    TreasuryTable& build(int request, int mode = kDetailed, int valQuant = kValues) {
        table.request(request, mode, valQuant);
        table.build(context());
        return table;
    }

    // Reduces lines to kind and title, so that a whole section can be compared at once and a
    // mismatch prints both lists.
    static Rows rows(const std::vector<std::unique_ptr<CL_TresoMens>>& lines) {
        Rows out;
        for (const auto& l : lines) out.emplace_back(l->TypeLigne, l->TitreLigne);
        return out;
    }

    // Looks in table.Lignes, not in shortList. The same title can occur in several sections, so
    // nth picks the occurrence: Blé is first a receivable and then, with nth = 1, a product. The
    // count goes down only when kind and title both match, since && stops before nth-- otherwise.
    const CL_TresoMens& find(int kind, const std::string& title, int nth = 0) const {
        for (const auto& l : table.Lignes)
            if (l->TypeLigne == kind && l->TitreLigne == title && nth-- == 0) return *l;
        // ADD_FAILURE marks the test as failed without ending it. The static empty line keeps the
        // returned reference valid, so the remaining checks can still run.
        ADD_FAILURE() << "no line " << kind << " " << title;
        static const CL_TresoMens none("", 0, T::ItemRow);
        return none;
    }

    // Expands a line to one value per month without applying its sign, unlike shown().
    static std::vector<float> months(const CL_TresoMens& l) {
        MonthArray m;
        l.VersTableau(m);
        return std::vector<float>(m, m + kMonths);
    }

    // The value a line shows in month m: negated when its sign says so.
    static float shown(const CL_TresoMens& l, int m) {
        // Starts at zero so that a month for which monthValue() sets nothing reads as 0. A negated
        // zero still compares equal to 0 in the checks.
        float v = 0;
        l.monthValue(m, v);
        return l.Signe == 1 ? -v : v;
    }

    // The objects made in the constructor are reached through this data set and the farm, and the
    // pointers below are shortcuts into them for the tests.
    DataSet data;
    CL_Agriculteur* farm = nullptr;
    CL_Tva *vat20 = nullptr, *vat10 = nullptr;
    CL_SystemeUnite* unit = nullptr;
    // These pointers have no initial value. The constructor sets each of them before any test body
    // runs.
    CL_Repart *jan, *split, *next, *k95, *quarters;
    CL_Item *ble, *orge, *azote;
    tarvel::calc::FarmCalculationHooks hooks;
    tarvel::ErrorLog trace, log;
    tarvel::Random random;
    RecordedDialogs dialogs;
    TreasuryTable table;

    // Lines of each section of the fixture, as stored.
    const Rows produits = {{184, "Produits"}, {183, "Céréales"}, {182, "Blé"},      {182, "Orge"},
                           {180, "Céréales"}, {183, "Fourrages"}, {182, "Foin"}, {180, "Fourrages"}};
    // Neither the product rows nor these end in a 181 line. In the full treasury one "Produits"
    // total follows both sections, so the tests append it where they expect it.
    const Rows troupeaux = {{184, "Ventes d'animaux"}, {183, "Troupeau:Bovins"}, {182, "Vache"}, {180, "Bovins"},
                            {184, "Achats d'animaux"}, {183, "Troupeau:Bovins"}, {182, "Vache"}, {180, "Bovins"}};
    const Rows charges = {{184, "Charges"}, {183, "Engrais"}, {182, "Azote"}, {180, "Engrais"}, {181, "Charges"}};
    const Rows structure = {{184, "Charges de structure"}, {183, "Frais"}, {182, "Assurance"}, {180, "Frais"},
                            {181, "Charges de structure"}};
    const Rows famille = {{184, "Dépenses familiales"}, {183, "Famille"}, {182, "Vie"}, {180, "Famille"},
                          {181, "Dépenses familiales"}};
    // There is no 184 title here because the receivables request shows none. The full treasury
    // puts a title and a 185 total around these rows, and its test adds them.
    const Rows encours = {{183, "Créances"}, {182, "Blé"},   {182, "Orge"},         {180, "Total Créances"},
                          {183, "Dettes"},   {182, "Azote"}, {180, "Total Dettes"}};
    // The 180 totals cover assets and small equipment together, so they come after both groups.
    const Rows invest = {{184, "Immobilisations"}, {182, "Tracteur"}, {182, "Hangar"},
                         {184, "Petit matériel"},  {182, "Petit Matériel"}, {180, "Total achats"},
                         {180, "Total ventes"},    {185, "Investissement net"}};
    // The private loan and the subsidy of 2030 are absent, while each remaining record has one
    // line carrying both its inflows and its outflows.
    const Rows finance = {{184, "Finance"},
                          {183, "Emprunts long terme"},
                          {182, "Emprunt C"},
                          {182, "Emprunt V"},
                          {182, "Emprunt D"},
                          {180, "Nouveaux emprunts"},
                          {180, "Remboursements"},
                          {183, "Emprunts court terme"},
                          {182, "Court"},
                          {180, "Nouveaux emprunts CT"},
                          {180, "Remboursements CT"},
                          {183, "Subventions"},
                          {182, "Aide"},
                          {180, "Total subventions"},
                          {183, "Placements"},
                          {182, "Epargne"},
                          {180, "Montants placés"},
                          {180, "Retours de placements"}};
    const Rows tva = {{184, "TVA"},
                      {186, "TVA encaissée"},
                      {186, "TVA versée"},
                      {186, "Acomptes TVA"},
                      {186, "Régularisation TVA"},
                      {186, "Remboursement TVA"},
                      {185, "Solde TVA"}};
    const Rows solde = {{185, "Total recettes"}, {185, "Total dépenses"}, {185, "Solde"}, {185, "Solde cumulé"}};

private:
    CL_Tva* rate(float taux) {
        auto* t = new CL_Tva;
        t->Taux = taux;
        data.V_Tva.insNouveau(t);
        return t;
    }
    static CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const char* name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        v.insNouveau(c);
        return c;
    }
    // Copies the category's number as well as its address, so the category must have been added to
    // its list before this is called.
    CL_Item* item(CL_Vecteur<CL_Item>& v, const char* name, CL_Categorie* c, CL_Tva* t) {
        auto* i = new CL_Item;
        i->Nom = name;
        i->Categorie = c;
        i->NoCategorie = c->No;
        i->Tva = t;
        i->Systeme = unit;
        v.insNouveau(i);
        return i;
    }
    CL_Repart* key(std::vector<CL_IntFloat> pairs) {
        auto* k = new CL_Repart;
        k->Detail = std::move(pairs);
        data.V_Repart.insNouveau(k);
        return k;
    }
    CL_ItemRepart* record(int nature) {
        auto* r = new CL_ItemRepart(0, nature);
        farm->LesRepartItem.insNouveau(r);
        return r;
    }
    // The line takes the number of its item, so the item has to be in its own list first. r may be
    // null, which stands for an item without a distribution record.
    static CL_QuanVal* line(CL_Vecteur<CL_QuanVal>& v, CL_Item* i, CL_ItemRepart* r) {
        auto* l = new CL_QuanVal;
        l->Item = i;
        l->No = i->No;
        l->Repart = r;
        v.ins(l);
        return l;
    }
    // Sets the same amount and value key for all ten years. The line must have a record, and
    // because the key is written to that record, other lines sharing it change too.
    static void everyYear(CL_QuanVal* l, float value, CL_Repart* k) {
        for (int y = 0; y < 10; ++y) {
            l->Val[y] = value;
            l->Repart->RepartV[y] = k;
        }
    }
    static void debt(CL_Vecteur<CL_EnCours>& v, CL_Item* i, int year, int month, float value) {
        auto* e = new CL_EnCours;
        e->Item = i;
        e->Valeur = value;
        e->APaie = year;
        e->MPaie = month;
        v.insNouveau(e);
    }
    void asset(const char* name, int ay, int am, float buy, int sy, int sm, float sell) {
        auto* a = new CL_Immo;
        a->Nom = name;
        a->AAchat = ay;
        a->MAchat = am;
        a->ValAchat = buy;
        a->AVente = sy;
        a->MVente = sm;
        a->ValVente = sell;
        a->TypeAmor = 'L';
        a->Duree = 5;
        a->Tva = vat20;
        farm->LesMateriels.insNouveau(a);
    }
    // All loans have the same amount, rate and dates, received in January 2020 and repaid from
    // January 2021. Differences between their schedules therefore come from type alone.
    void longLoan(const char* name, const char* type, char pour) {
        auto* l = new CL_EmpLT;
        l->Nom = name;
        l->Montant = 10000;
        l->Duree = 5;
        l->Taux = 5;
        l->Type = type;
        l->AReal = 2020;
        l->MReal = 1;
        l->ARemb = 2021;
        l->MRemb = 1;
        l->Pour = pour;
        farm->LesEmpruntsLT.insNouveau(l);
    }
    void subsidy(const char* name, int year, int month, float amount) {
        auto* s = new CL_Sub;
        s->Nom = name;
        s->Montant = amount;
        s->AReal = year;
        s->MReal = month;
        s->Duree = 5;
        farm->LesSubventions.insNouveau(s);
    }
};

// Compares the fixed sections as one prefix, then the lines that depend on the overdraft pass. A
// line added, lost or moved in any section breaks the comparison.
TEST_F(TresoFarm, FullTreasuryHasItsSectionsInOrder) {
    build(kFullTreasury);
    const Rows head = Rows{{184, "Créances et dettes"}} + encours + Rows{{185, "Total Créances Dettes"}} + produits +
                      troupeaux + Rows{{181, "Produits"}} + charges + structure + famille + invest + finance +
                      Rows{{185, "Total emprunté"}, {185, "Total remboursé"}} + tva + solde;
    const Rows all = rows(table.Lignes);
    // This must stop the test on failure: the next line advances an iterator by head.size(), which
    // would run past the end of a shorter list.
    ASSERT_GE(all.size(), head.size());
    EXPECT_EQ(Rows(all.begin(), all.begin() + static_cast<long>(head.size())), head);
    // The overdraft and placement lines follow as the pass used them.
    const OverdraftPass* p = table.pass();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->tier1Used);  // the initial treasury is deep in the red
    // The tail is built from the pass's own flags, so the test checks that the lines agree with
    // the pass and does not fix whether a placement takes place.
    Rows tail;
    if (p->tier1Used)
        tail = tail + Rows{{180, "Intérêts du découvert"}, {180, "Découvert utilisé"}, {185, "Solde après découvert"}};
    if (p->placementUsed)
        tail = tail + Rows{{180, "Intérêts des placements"}, {180, "Placements"}, {185, "Solde après placement"}};
    EXPECT_EQ(Rows(all.begin() + static_cast<long>(head.size()), all.end()), tail);
    EXPECT_EQ(table.Caption, "Trésorerie Mensuelle");
    EXPECT_TRUE(dialogs.shown.empty());
}

// Each figure can be worked out from the constructor's amounts with index 12 * y + k - 13.
// Outflows are read through shown(), so they appear here as negative numbers.
TEST_F(TresoFarm, ItemLinesSpreadByHand) {
    build(kFullTreasury);
    // Blé: half of a year's amount in the December before, half in the January after.
    const CL_TresoMens& bl = find(182, "Blé", 1);
    EXPECT_EQ(shown(bl, 11), 550);   // year 1's 1100
    EXPECT_EQ(shown(bl, 12), 500);   // year 0's 1000
    EXPECT_EQ(shown(bl, 119), 0);    // year 9's second half is after the table
    EXPECT_EQ(shown(bl, 107), 950);  // year 9's first half: December of year 8
    // Orge: year 0's key in the year after and year 1's own January, summed.
    EXPECT_EQ(shown(find(182, "Orge", 1), 12), 1000);
    // Orge's 1000 plus the 500 of Blé that year 0 sends to January 2021.
    EXPECT_EQ(shown(find(180, "Céréales"), 12), 1500);
    EXPECT_EQ(shown(find(180, "Céréales"), 11), 550);
    // Foin has no record: "?" and nothing added.
    EXPECT_EQ(find(182, "Foin").AvecValeurs, 0);
    EXPECT_TRUE(find(180, "Fourrages").LesMois->empty());
    // Herd purchases lower the products total.
    EXPECT_EQ(shown(find(182, "Vache", 1), 24), -1000);
    // January 2020 holds only the herd, 3000 - 1000 = 2000. A year later the 1500 of cereals are
    // added, giving 3500.
    EXPECT_EQ(shown(find(181, "Produits"), 0), 2000);
    EXPECT_EQ(shown(find(181, "Produits"), 12), 3500);
    // A 95 % key on the June of each year, shown as an outflow.
    EXPECT_EQ(shown(find(182, "Azote", 1), 5), -190);
    EXPECT_EQ(shown(find(181, "Charges"), 17), -190);
    // 1200 in four parts of 25 % is 300 each. Key month 22 is October, index 9.
    EXPECT_EQ(shown(find(182, "Vie"), 9), -300);
    // Receivables of one item and month make one line; one before the table is ignored.
    std::vector<float> receivable(kMonths, 0.0f);
    // Comparing all the months also shows that the receivable of December 2019 did not slip into
    // another month.
    receivable[2] = 150;
    EXPECT_EQ(months(find(182, "Blé")), receivable);
    EXPECT_EQ(shown(find(180, "Total Créances"), 2), 220);
    EXPECT_EQ(shown(find(180, "Total Dettes"), 4), -80);
    EXPECT_EQ(shown(find(185, "Total Créances Dettes"), 2), 220);
    EXPECT_EQ(shown(find(185, "Total Créances Dettes"), 4), -80);
    // Assets: the purchase and the sale in their months; bought before the table, only the sale.
    EXPECT_EQ(shown(find(182, "Tracteur"), 15), -10000);
    EXPECT_EQ(shown(find(182, "Tracteur"), 68), 3000);
    EXPECT_EQ(find(182, "Hangar").LesMois->size(), 1u);
    EXPECT_EQ(shown(find(182, "Hangar"), 25), 5000);
    EXPECT_EQ(shown(find(182, "Petit Matériel"), 24), -400);
    EXPECT_EQ(shown(find(180, "Total achats"), 24), -400);
    EXPECT_EQ(shown(find(180, "Total achats"), 15), -10000);
    EXPECT_EQ(shown(find(185, "Investissement net"), 25), 5000);
    // Finance: the short loan in and out with its interest, the subsidy in its month.
    EXPECT_EQ(shown(find(182, "Court"), 2), 1200);
    // Six months at 10 % a year on 1200 cost 1200 * 0.10 * 6 / 12 = 60, repaid together with the
    // capital.
    EXPECT_FLOAT_EQ(shown(find(182, "Court"), 8), -1260);
    EXPECT_EQ(shown(find(182, "Aide"), 17), 2000);
    EXPECT_EQ(find(182, "Aide").LesMois->size(), 1u);
    EXPECT_EQ(shown(find(182, "Epargne"), 24), -5000);
    EXPECT_EQ(shown(find(180, "Montants placés"), 24), -5000);
}

// Takes the schedule functions as the reference and checks that the table carries their months
// over without loss, for each loan line and for the two totals. The amounts in the schedules
// themselves are not tested here.
TEST_F(TresoFarm, FinanceLinesFollowEachRecordsOwnSchedule) {
    build(kFullTreasury);
    float sumIn[kMonths] = {}, sumOut[kMonths] = {};
    for (int i = 0; i < 3; ++i) {
        const CL_EmpLT& loan = *farm->LesEmpruntsLT[i];
        float in[kMonths] = {}, out[kMonths] = {};
        // The function fills two separate arrays, both positive. The table keeps one signed line
        // per loan, hence in - out below.
        tarvel::farm::EcheancierEmpLTMois(loan, kAn0, in, out);
        const CL_TresoMens& l = find(182, loan.Nom);
        for (int m = 0; m < kMonths; ++m) {
            EXPECT_FLOAT_EQ(shown(l, m), in[m] - out[m]) << loan.Nom << " " << m;
            sumIn[m] += in[m];
            sumOut[m] += out[m];
        }
    }
    for (int m = 0; m < kMonths; ++m) {
        EXPECT_FLOAT_EQ(shown(find(180, "Nouveaux emprunts"), m), sumIn[m]);
        EXPECT_FLOAT_EQ(shown(find(180, "Remboursements"), m), -sumOut[m]);
    }
    // A fixed figure beside the computed ones: if the schedules and the lines were all zero, the
    // comparisons above would still pass.
    EXPECT_EQ(shown(find(182, "Emprunt C"), 0), 10000);
    // The private loan stays out of the farm's treasury.
    for (const auto& l : table.Lignes) EXPECT_NE(l->TitreLigne, "Emprunt privé");
    float ret[kMonths] = {}, placed[kMonths] = {};
    // The money coming back is the first array here and the money placed the second, so the line
    // is again inflow minus outflow.
    tarvel::farm::EcheancierPlactMois(*farm->LesPlacements[0], kAn0, ret, placed);
    for (int m = 0; m < kMonths; ++m) EXPECT_FLOAT_EQ(shown(find(182, "Epargne"), m), ret[m] - placed[m]);
}

// Checks some VAT months against hand-worked figures, then rules that must hold in all months. The
// second part catches a flow that is counted twice, or missed in one of the totals.
TEST_F(TresoFarm, VatBalanceAndCumulatedBalanceHoldInEveryMonth) {
    build(kFullTreasury);
    const TreasuryTable& t = table;
    // VAT by hand: Blé's December, the herd's January, receivables, asset sale and purchases.
    EXPECT_FLOAT_EQ(t.MoisTvaEnc[11], 110);
    EXPECT_FLOAT_EQ(t.MoisTvaEnc[0], 300);
    // Only Blé's 150 counts, at 20 %. Orge's 70 in the same month has no rate.
    EXPECT_FLOAT_EQ(t.MoisTvaEnc[2], 30);
    EXPECT_FLOAT_EQ(t.MoisTvaEnc[25], 1000);
    EXPECT_FLOAT_EQ(t.MoisTvaVer[15], 2000);
    EXPECT_FLOAT_EQ(t.MoisTvaVer[4], 16);
    // VAT follows the spread amount, not the yearly one: 190 * 20 % = 38, where the full 200 would
    // give 40.
    EXPECT_FLOAT_EQ(t.MoisTvaVer[5], 38);
    EXPECT_FLOAT_EQ(t.MoisTvaVer[24], 100 + 80);  // herd purchase and small equipment
    // Instalments of the initial position: February's own, then a fifth of the net due.
    EXPECT_EQ(t.MoisAcompte[1], 100);
    // The net due is 600, so a fifth is 120. It falls in May, August and November 2020 and in
    // February 2021, while February 2020 keeps its own 100.
    EXPECT_EQ(t.MoisAcompte[4], 120);
    EXPECT_EQ(t.MoisAcompte[7], 120);
    EXPECT_EQ(t.MoisAcompte[10], 120);
    EXPECT_EQ(t.MoisAcompte[13], 120);
    // May settles what is left of the initial position: 1000 - 400 - 100 = 500.
    EXPECT_EQ(t.MoisRegul[4], 500);
    for (int m = 0; m < kMonths; ++m)
        if (m % 3 != 1) {
            EXPECT_EQ(t.MoisAcompte[m], 0) << m;
        }
    for (int m = 0; m < kMonths; ++m)
        if (m % 12 != 4) {
            EXPECT_EQ(t.MoisRegul[m] + t.MoisRemb[m], 0) << m;
        }

    // The yearly account now holds calendar-year sums of the spread months.
    const CL_TvaEnt& account = *farm->Resultat->Tva;
    const CL_TresoMens& vatBalance = find(185, "Solde TVA");
    for (int y = 0; y < 10; ++y) {
        float enc = 0, ver = 0;
        for (int m = 12 * y; m < 12 * y + 12; ++m) {
            enc += t.MoisTvaEnc[m];
            ver += t.MoisTvaVer[m];
        }
        EXPECT_FLOAT_EQ(account.Encaisse[y], enc);
        EXPECT_FLOAT_EQ(account.Verse[y], ver);
    }
    // Every money flow is on exactly one item or record line: the monthly balance is their
    // sum plus the VAT flows, and the totals, the VAT balance and the cumulated balance agree.
    float cumulated = farm->TresoIni;
    for (int m = 0; m < kMonths; ++m) {
        // VAT collected and refunds come in, while VAT paid, instalments and settlements go out.
        // The arrays hold positive amounts, so the signs are given here.
        const float vat = t.MoisTvaEnc[m] - t.MoisTvaVer[m] - t.MoisAcompte[m] - t.MoisRegul[m] + t.MoisRemb[m];
        EXPECT_NEAR(shown(vatBalance, m), vat, 1e-3) << m;
        // Summed in double so that rounding in the test's own sum stays small. The wider
        // tolerances below leave room for the float sums on the table's side.
        double items = 0;
        for (const auto& l : t.Lignes)
            if (l->TypeLigne == T::ItemRow) items += shown(*l, m);
        EXPECT_NEAR(t.MoisSolde[m], items + vat, 0.05) << m;
        EXPECT_FLOAT_EQ(t.MoisSolde[m], t.MoisRecettes[m] - t.MoisDepenses[m]) << m;
        cumulated += t.MoisSolde[m];
        EXPECT_NEAR(t.MoisSoldeCumule[m], cumulated, 0.5) << m;
        EXPECT_EQ(shown(find(185, "Solde cumulé"), m), t.MoisSoldeCumule[m]);
        // Expenses are stored as positive amounts in the array but shown as an outflow, hence the
        // minus.
        EXPECT_EQ(shown(find(185, "Total dépenses"), m), -t.MoisDepenses[m]);
    }
    EXPECT_FLOAT_EQ(t.MoisSoldeCumule[0], farm->TresoIni + t.MoisSolde[0]);
    // The overdraft pass ran on the table's own cumulated balance.
    const OverdraftPass expected = overdraftPassOver(t.MoisSoldeCumule, *farm->PossibOcPlact);
    for (int m = 0; m < kMonths; ++m) {
        EXPECT_EQ(t.MoisApOccc[m], expected.afterOverdraft[m]);
        EXPECT_EQ(t.MoisApPlact[m], expected.afterPlacement[m]);
    }
}

// Goes through the single-section requests with one table, so each case also has to clear away the
// lines of the one before. Requests 5, 6 and 10 have no items in the fixture and must give an
// empty list without any message.
TEST_F(TresoFarm, EveryRequestBuildsItsLines) {
    struct Case {
        int request;
        const char* caption;
        Rows lines;
    };
    const Rows total = {{181, "Produits"}};
    const std::vector<Case> cases = {
        {0, "Produits VALEUR", produits + total},
        {1, "Charges VALEUR", charges},
        {5, "Recettes diverses", {}},
        {6, "Dépenses diverses", {}},
        {9, "Charges de structure", structure},
        {10, "Recettes familiales", {}},
        {11, "Dépenses familiales", famille},
        {21,
         "Externalités",
         {{184, "Externalités négatives"},
          {183, "Eau"},
          {182, "Nitrate"},
          {180, "Eau"},
          {181, "Externalités négatives"}}},
        {41, "Troupeaux VALEUR", troupeaux + total},
        {42, "Troupeaux VALEUR", troupeaux + total},
        {kFinanceRequest, "Finance", finance + Rows{{185, "Total reçu"}, {185, "Total sorti"}}},
        {kInvestmentRequest, "Immobilisations", invest},
        {kSmallEquipmentRequest, "Petit matériel", {{184, "Petit matériel"}, {182, "Petit Matériel"}}},
        {kReceivablesRequest, "Créances et dettes", encours},
    };
    for (const Case& c : cases) {
        build(c.request);
        EXPECT_EQ(table.Caption, c.caption) << c.request;
        EXPECT_EQ(rows(table.Lignes), c.lines) << c.request;
        // The grid has two rows more than there are lines: the header at row 0 and a last row that
        // belongs to no line.
        EXPECT_EQ(table.Grille.RowCount, static_cast<int>(c.lines.size()) + 2) << c.request;
    }
    EXPECT_TRUE(dialogs.shown.empty());
    // Sales and purchases of the herds: their net goes into the receipts.
    build(41);
    // Index 36 is January 2023: 3000 of sales less 1000 of purchases.
    EXPECT_EQ(table.MoisRecettes[36], 2000);
    // The finance request sums what came in and what went out.
    build(kFinanceRequest);
    // In June 2021 the subsidy is the one inflow, as the loans came in during 2020.
    EXPECT_FLOAT_EQ(shown(find(185, "Total reçu"), 17), 2000);
    float loansOut = 0;
    for (int i = 0; i < 3; ++i) {
        float in[kMonths] = {}, out[kMonths] = {};
        tarvel::farm::EcheancierEmpLTMois(*farm->LesEmpruntsLT[i], kAn0, in, out);
        loansOut += out[24];
    }
    // January 2022 holds the placement of 5000 and the repayments of the three loans, and the
    // total is shown as an outflow.
    EXPECT_FLOAT_EQ(shown(find(185, "Total sorti"), 24), -5000 - loansOut);
}

// A request number with no section raises a message and still ends in a valid grid of two rows,
// with no month headings.
TEST_F(TresoFarm, UnknownRequestTellsAndLeavesTheGridEmpty) {
    build(77);
    ASSERT_EQ(dialogs.shown, std::vector<std::string>{"TresoRepart Oubli/Nature ???"});
    EXPECT_TRUE(table.Lignes.empty());
    EXPECT_EQ(table.Grille.RowCount, 2);
    EXPECT_EQ(table.Grille.cell(2, 0), "");
}

// Checks which kinds of line reach the grid in each mode, and how the cells are laid out. In a
// value table column 0 holds the title, column 1 the mark or "?", and months start at column 2.
TEST_F(TresoFarm, DisplayModesFilterTheRows) {
    build(kFullTreasury, kDetailed);
    const size_t all = table.Lignes.size();
    EXPECT_EQ(table.Grille.RowCount, static_cast<int>(all) + 2);
    EXPECT_EQ(table.Grille.ColCount, kValueColumns);
    EXPECT_EQ(table.Grille.cell(2, 0), "Janv  2020");
    // The last month is column 2 + 119 = 121.
    EXPECT_EQ(table.Grille.cell(121, 0), "Déc  2029");
    EXPECT_EQ(table.Grille.cell(0, 1), "Créances et dettes");
    // rowLines links a grid row to its line. Row 0 is the header, so row r of the detailed table
    // shows Lignes[r - 1], and the last row has a null entry.
    EXPECT_EQ(table.rowLines[1], table.Lignes[0].get());
    EXPECT_EQ(table.rowLines.back(), nullptr);
    struct Case {
        int mode;
        std::vector<int> kinds;
    };
    // The semi-detailed mode drops kinds 182, 183 and 186, while the synthesis keeps section
    // totals and balances alone.
    for (const Case& c : {Case{kSemiDetailed, {180, 181, 184, 185}}, Case{kSynthesis, {181, 185}}}) {
        build(kFullTreasury, c.mode);
        size_t expected = 0;
        for (const auto& l : table.Lignes)
            expected += std::count(c.kinds.begin(), c.kinds.end(), l->TypeLigne) ? 1 : 0;
        EXPECT_EQ(table.Grille.RowCount, static_cast<int>(expected) + 2) << c.mode;
        // Stops one row early because the last row's entry in rowLines is null.
        for (int r = 1; r + 1 < table.Grille.RowCount; ++r)
            EXPECT_TRUE(std::count(c.kinds.begin(), c.kinds.end(), table.rowLines[r]->TypeLigne)) << c.mode;
    }
    // The semi-detailed table keeps the VAT balance but not the five VAT lines.
    build(kFullTreasury, kSemiDetailed);
    bool balance = false;
    for (int r = 1; r + 1 < table.Grille.RowCount; ++r) {
        balance |= table.Grille.cell(0, r) == "Solde TVA";
        // The title cell is indented by kind, three spaces here and six for an item, so the search
        // text must include the spaces.
        EXPECT_NE(table.Grille.cell(0, r), "   TVA encaissée");
    }
    EXPECT_TRUE(balance);
    // Values in the row: whole numbers, outflows negated, "?" for a line without keys.
    build(kFullTreasury, kDetailed);
    // Row 0 is the header and can't be a match, so 0 serves as "not found" for the two assertions
    // below.
    int foin = 0, azote = 0;
    for (int r = 1; r + 1 < table.Grille.RowCount; ++r) {
        if (table.Grille.cell(0, r) == "      Foin") foin = r;
        // Two rows bear this title. The payable has no QuanVal, so the test picks the charge line,
        // whose months come from a key.
        if (table.Grille.cell(0, r) == "      Azote" && table.rowLines[r]->QuanVal) azote = r;
    }
    ASSERT_GT(foin, 0);
    ASSERT_GT(azote, 0);
    EXPECT_EQ(table.Grille.cell(1, foin), "?");
    EXPECT_EQ(table.Grille.cell(2 + 5, azote), "-190");
    // A month without an amount is left blank and not written as 0.
    EXPECT_EQ(table.Grille.cell(2 + 4, azote), "");
    // The precision switch shows the same rows with two decimals.
    const int rowsBefore = table.Grille.RowCount;
    // Called without a new build: it redraws the lines already there, so the number of rows may
    // not change.
    table.show(2);
    EXPECT_EQ(table.Grille.RowCount, rowsBefore);
    EXPECT_EQ(table.Grille.cell(2 + 5, azote), "-190.00");
}

// A quantity table has a unit column before the mark, so months start at column 3. Sections
// without quantities, such as structure costs and finance, do not appear.
TEST_F(TresoFarm, QuantityTableShowsProductsAndChargesWithUnits) {
    build(kFullTreasury, kDetailed, kQuantities);
    // The total lines are still stored in Lignes. It is the grid that leaves out kinds 180 and
    // 181, as the loop below checks.
    EXPECT_EQ(rows(table.Lignes), (produits + troupeaux + Rows{{181, "Produits"}} + charges));
    EXPECT_EQ(table.Grille.ColCount, kQuantityColumns);
    EXPECT_EQ(table.Grille.cell(3, 0), "Janv  2020");
    // These are row numbers, and the local ble hides the fixture's item of that name.
    int ble = 0, foin = 0;
    for (int r = 1; r + 1 < table.Grille.RowCount; ++r) {
        const CL_TresoMens* l = table.rowLines[r];
        EXPECT_NE(l->TypeLigne, 180);
        EXPECT_NE(l->TypeLigne, 181);
        if (l->TitreLigne == "Blé") ble = r;
        if (l->TitreLigne == "Foin") foin = r;
    }
    ASSERT_GT(ble, 0);
    EXPECT_EQ(table.Grille.cell(1, ble), "q");
    EXPECT_EQ(table.Grille.cell(3, ble), "10");  // year 0's quantity key only
    // January 2021 stays blank although 2021 has a quantity of 10, because that year has no
    // quantity key.
    EXPECT_EQ(table.Grille.cell(3 + 12, ble), "");
    EXPECT_EQ(table.Grille.cell(2, foin), "?");
    // Quantities carry no VAT.
    EXPECT_EQ(std::count(table.MoisTvaEnc, table.MoisTvaEnc + kMonths, 0.0f), kMonths);
}

// The lines are read from shortList here, and kShortList is given both as request and as mode. The
// tier lines depend on the pass, so the expected list is put together from its flags.
TEST_F(TresoFarm, ShortListShowsTheBalanceAndTheTiers) {
    build(kShortList, kShortList);
    const OverdraftPass* p = table.pass();
    ASSERT_NE(p, nullptr);
    Rows expected = {{185, "Solde cumulé"}};
    if (p->tier1Used) expected = expected + Rows{{180, "Découvert 1"}, {180, "Intérêts"}};
    if (p->tier2Used) expected = expected + Rows{{180, "Découvert 2"}, {180, "Intérêts"}};
    if (p->tier1Used)
        expected = expected + Rows{{180, "Intérêts du découvert"}, {180, "Découvert utilisé"}, {185, "Solde après découvert"}};
    if (p->placementUsed)
        expected = expected + Rows{{180, "Intérêts des placements"}, {180, "Placements"}, {185, "Solde après placement"}};
    EXPECT_TRUE(p->tier2Used);  // 40 000 in the red is beyond tier 1's 1 000
    EXPECT_EQ(rows(table.shortList), expected);
    EXPECT_EQ(table.Grille.RowCount, static_cast<int>(expected.size()) + 2);
    EXPECT_EQ(table.Grille.cell(0, 1), "Solde cumulé");
    // The interest line shows in each month what the month before cost.
    const CL_TresoMens& interest1 = *table.shortList[2];
    // 12 % a year is 1 % a month: a tier 1 overdraft of 1000 in January shows as -10 in February.
    // Nothing comes before January 2020, so its interest is 0.
    EXPECT_FLOAT_EQ(shown(interest1, 1), -p->tier1[0] * 0.01f);
    EXPECT_EQ(shown(interest1, 0), 0);
}

// Without overdraft and placement settings no pass is made: pass() is null and the list stops at
// the line that would have fed it.
TEST_F(TresoFarm, FarmWithoutSettingsEndsWithTheCumulatedBalance) {
    delete farm->PossibOcPlact;
    // Cleared after the delete because the build tests this pointer to see whether there are
    // settings.
    farm->PossibOcPlact = nullptr;
    build(kFullTreasury);
    EXPECT_EQ(table.Lignes.back()->TitreLigne, "Solde cumulé");
    EXPECT_EQ(table.pass(), nullptr);
}

// Loans, assets, receivables and the other dated records hang on the farm and not on its results,
// so they must still show. Small equipment is the one keyed line left, as its amounts are the
// farm's own.
TEST_F(TresoFarm, FarmWithoutResultsShowsOnlyItsDatedRecords) {
    delete farm->Resultat;
    farm->Resultat = nullptr;
    build(kFullTreasury);
    for (const auto& l : table.Lignes) EXPECT_EQ(l->QuanVal && l->QuanVal != farm->QVPetitMateriel, false);
    const Rows all = rows(table.Lignes);
    // No products: the products total alone, empty.
    EXPECT_NE(std::find(all.begin(), all.end(), std::pair<int, std::string>{181, "Produits"}), all.end());
    EXPECT_TRUE(find(181, "Produits").LesMois->empty());
    EXPECT_EQ(std::find(all.begin(), all.end(), std::pair<int, std::string>{184, "Charges"}), all.end());
    EXPECT_EQ(shown(find(182, "Court"), 2), 1200);
    // The VAT of the initial position still falls in its months.
    EXPECT_EQ(table.MoisAcompte[1], 100);
    EXPECT_EQ(table.MoisRegul[4], 500);
}

// Takes away every value key but leaves the amounts, so the keyed lines remain in the table with
// no figures.
TEST_F(TresoFarm, AFarmWithoutKeysHasABalanceOfItsDatedRecordsAndVat) {
    for (CL_ItemRepart* r : farm->LesRepartItem)
        for (int y = 0; y < 10; ++y) r->RepartV[y] = nullptr;
    farm->PetitMaterielRepart->RepartV[2] = nullptr;
    build(kFullTreasury);
    for (const auto& l : table.Lignes)
        if (l->QuanVal) {
            EXPECT_EQ(l->AvecValeurs, 0) << l->TitreLigne;
        }
    EXPECT_TRUE(find(181, "Produits").LesMois->empty());
    // Each item once: the herd's sales and purchases share their title.
    EXPECT_EQ(table.leftOut, (std::vector<std::string>{"Blé", "Orge", "Foin", "Vache", "Azote", "Assurance", "Vie",
                                                       "Petit Matériel"}));
    // The herd's 300 of VAT goes with its key, while the receivable's 30 stays, because a dated
    // record needs no key.
    EXPECT_EQ(table.MoisTvaEnc[0], 0);
    EXPECT_FLOAT_EQ(table.MoisTvaEnc[2], 30);
}

// The amounts no key spreads reach no month: the table names their items, once each,
// whether no year has a key (Foin) or only some years have one (Orge).
TEST_F(TresoFarm, ItemsWithAnAmountWithoutAKeyAreNamed) {
    build(kFullTreasury);
    // Azote is not named although its key spreads just 95 %: what counts is a year with an amount
    // and no key at all.
    EXPECT_EQ(table.leftOut, (std::vector<std::string>{"Orge", "Foin"}));
    EXPECT_EQ(table.leftOutText(), "Montants sans clé de répartition, hors trésorerie : Orge, Foin");

    // A year without an amount needs no key; every amount keyed, nothing is named.
    CL_QuanVal* orge = nullptr;
    CL_QuanVal* foin = nullptr;
    for (CL_QuanVal* l : *farm->Resultat->QVProduit) {
        if (l->Item->Nom == "Orge") orge = l;
        if (l->Item->Nom == "Foin") foin = l;
    }
    ASSERT_TRUE(orge && foin);
    // Years 0 and 1 have keys and may keep their 500. The amounts of the eight years without one
    // are cleared.
    for (int y = 2; y < 10; ++y) orge->Val[y] = 0;
    for (float& v : foin->Val) v = 0;
    table.request(kFullTreasury, kDetailed, kValues);
    build(kFullTreasury);
    EXPECT_TRUE(table.leftOut.empty());
    EXPECT_EQ(table.leftOutText(), "");

    // In quantities the quantity keys count: Blé's ten quantities have one key, in 2020.
    build(kFullTreasury, kDetailed, kQuantities);
    EXPECT_EQ(table.leftOut, (std::vector<std::string>{"Bl\xe9"}));
}

// The window may ask for a build each time it is activated, and that must not lose the user's
// marks. A new request does discard them, even if it asks for the same table.
TEST_F(TresoFarm, ABuiltTableIsKeptUntilTheNextRequest) {
    build(kFullTreasury);
    const CL_TresoMens* first = table.Lignes[0].get();
    // Grid row 3 is Lignes[2], as row 0 is the header. The mark is stored on the line and repeated
    // as an "X" in the grid.
    table.toggleMark(3);
    EXPECT_EQ(table.Lignes[2]->Marque, 'G');
    EXPECT_EQ(table.Grille.cell(1, 3), "X");
    table.build(context());  // activated again
    // Compares addresses, so it fails if the lines were rebuilt with the same content.
    EXPECT_EQ(table.Lignes[0].get(), first);
    EXPECT_EQ(table.Lignes[2]->Marque, 'G');
    table.request(kFullTreasury, kDetailed, kValues);
    table.build(context());
    EXPECT_EQ(table.Lignes[2]->Marque, ' ');
}

// A table shown again, as the window does at each request, holds just what a new
// table of that request holds: nothing of the rows, figures or columns shown before.
TEST_F(TresoFarm, ATableShownAgainKeepsNothingOfTheOneBefore) {
    // The order moves between large and small tables, and between values and quantities, whose
    // column counts differ. It ends on the request it began with.
    const struct {
        int request, mode, valQuant;
    } requests[] = {
        {kFullTreasury, kDetailed, kValues},  {kFullTreasury, kSynthesis, kValues},
        {kFullTreasury, kDetailed, kQuantities}, {0, kDetailed, kValues},
        {kShortList, kShortList, kValues},     {kFullTreasury, kDetailed, kValues},
    };
    for (const auto& r : requests) {
        SCOPED_TRACE(std::to_string(r.request) + " " + std::to_string(r.mode) + " " + std::to_string(r.valQuant));
        build(r.request, r.mode, r.valQuant);
        // The reference is made new for each request, while the fixture's table goes through all
        // of them in turn.
        TreasuryTable fresh;
        fresh.request(r.request, r.mode, r.valQuant);
        fresh.build(context());
        // Sizes are compared first and stop the test, because the loops read the used table within
        // the new one's bounds.
        ASSERT_EQ(table.Grille.ColCount, fresh.Grille.ColCount);
        ASSERT_EQ(table.Grille.RowCount, fresh.Grille.RowCount);
        for (int row = 0; row < fresh.Grille.RowCount; ++row)
            for (int col = 0; col < fresh.Grille.ColCount; ++col)
                ASSERT_EQ(table.Grille.cell(col, row), fresh.Grille.cell(col, row)) << col << " " << row;
    }
}

// checkMarks() needs at least one marked line that is not a title, and raises its message when
// there is none. Row 1 is a section title and row 3 the first receivable.
TEST_F(TresoFarm, ChartNeedsAMarkedLineOtherThanATitle) {
    build(kFullTreasury);
    table.toggleMark(1);  // a section title
    EXPECT_FALSE(table.checkMarks(dialogs));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Aucune ligne n'est cochée"});
    table.toggleMark(3);
    EXPECT_TRUE(table.checkMarks(dialogs));
    // A second toggle takes the mark off again and writes a blank into the cell.
    table.toggleMark(3);
    EXPECT_EQ(table.Grille.cell(1, 3), " ");
    // Marked once more so that clearMarks() has something to remove, both on the line and in the
    // grid.
    table.toggleMark(3);
    table.clearMarks();
    EXPECT_FALSE(table.checkMarks(dialogs));
    EXPECT_EQ(table.Grille.cell(1, 3), " ");
}

// A move of twelve columns is made in full or not at all. From 98 it reaches 110, while 99 stays
// put. Going back, 14 reaches column 2, the first month of a value table, and 13 stays because
// column 1 holds the marks.
TEST(TresoTableColumns, TwelveMonthMovesStayInsideTheTable) {
    EXPECT_EQ(TreasuryTable::plus12(98), 110);
    EXPECT_EQ(TreasuryTable::plus12(99), 99);
    EXPECT_EQ(TreasuryTable::minus12(14), 2);
    EXPECT_EQ(TreasuryTable::minus12(13), 13);
}

}  // namespace
