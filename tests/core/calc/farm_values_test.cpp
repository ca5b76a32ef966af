#include <memory>
#include <string>
#include <vector>

#include "calc/farm_values.h"
#include "calc/quantities.h"
#include "calc/result_arrays.h"
#include "farm_calculation_fixture.h"
#include "model/CL_Emprunt.h"
#include "model/CL_EnCours.h"
#include "model/CL_Espece.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Indicateur.h"
#include "model/CL_PolStock.h"
#include "model/CL_QuantPrix.h"
#include "model/CL_Sub.h"
#include "model/CL_Troupeau.h"
#include "model/CL_Tva.h"

namespace {

using namespace tarvel::calc;

class FarmValues : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        vat10 = new CL_Tva;
        vat10->Taux = 10;
        V_Tva.insNouveau(vat10);
        vat20 = new CL_Tva;
        vat20->Taux = 20;
        V_Tva.insNouveau(vat20);
    }

    static Years dates(const float* v) { return Years(v, v + 11); }

    // A line of a formula section whose every year runs the program of `text`.
    CL_Formule* formulaLine(CL_Vecteur<CL_Formule>& v, CL_Item* it, const std::string& text) {
        auto* f = new CL_Formule;
        f->No = it->No;
        f->Item = it;
        CL_Prog* p = Compil->takeProgram(text);
        EXPECT_NE(p, nullptr) << text;
        for (auto& prog : f->Prog) prog = p;
        v.ins(f);
        return f;
    }

    CL_EmpLT* longLoan(float amount, float rate, const char* type, int aReal, int aRemb, char pour = 'E') {
        auto* loan = new CL_EmpLT;
        loan->Montant = amount;
        loan->Taux = rate;
        loan->Duree = 10;
        loan->Type = type;
        loan->AReal = aReal, loan->MReal = 1, loan->ARemb = aRemb, loan->MRemb = 1;
        loan->Pour = pour;
        farm->LesEmpruntsLT.insNouveau(loan);
        return loan;
    }

    CL_EmpCT* shortLoan(float amount, float rate, const char* type, int aReal, int mReal, int aRemb, int mRemb) {
        auto* loan = new CL_EmpCT;
        loan->Montant = amount;
        loan->Taux = rate;
        loan->Type = type;
        loan->AReal = aReal, loan->MReal = mReal, loan->ARemb = aRemb, loan->MRemb = mRemb;
        farm->LesEmpruntsCT.insNouveau(loan);
        return loan;
    }

    CL_Immo* asset(float value, int duree, int aAchat, int aVente = 0, float valVente = 0) {
        auto* a = new CL_Immo;
        a->ValAchat = value;
        a->TypeAmor = 'L';
        a->Duree = duree;
        a->AAchat = aAchat, a->MAchat = 1;
        a->AVente = aVente, a->MVente = aVente ? 1 : 0;
        a->ValVente = valVente;
        a->Tva = vat20;
        farm->LesMateriels.insNouveau(a);
        return a;
    }

    CL_InvAni* herdLine(CL_Bestiaux* kind, char repro) {
        auto* herd = new CL_Troupeau;
        farm->LesTroupeaux.add(herd);
        auto* l = new CL_InvAni;
        l->Animal = kind;
        l->NoAnimal = kind ? kind->No : -1;
        l->Reproducteur = repro;
        herd->LesInvAni.insNouveau(l);
        return l;
    }

    CL_Bestiaux* animalKind(const std::string& nom) {
        auto* cat = new CL_Categorie;
        cat->Nom = "Bovins";
        V_CatBestiaux.insNouveau(cat);
        auto* b = new CL_Bestiaux;
        b->Nom = nom;
        b->Categorie = cat;
        V_Bestiaux.insNouveau(b);
        return b;
    }

    CL_Tva *vat10 = nullptr, *vat20 = nullptr;
};

// One crop, one herd, one loan, one asset, VAT, an initial treasury, a formula and an
// indicator, every figure worked out by hand.
TEST_F(FarmValues, GoldenFarm) {
    // Straw 4 per ha on 10 ha at 30 (VAT 10 %): 40 sold for 1 200 a year; seed 1 per ha at
    // 50 (VAT 10 %): 500 a year.
    paille->Tva = vat10;
    semence->Tva = vat10;
    CL_Atelier* crop = activity(V_Culture, "Paille", 15, 3);
    line(crop->V_Produit, paille, {0, 4, 0});
    line(crop->V_Charge, semence, {0, 1, 0});
    cropRow(crop, Years(10, 10));
    // A breeding herd worth 2 000 at every date that sells for 300 a year, without VAT.
    CL_InvAni* cows = herdLine(animalKind("Vache"), 'O');
    std::fill_n(cows->valeurInv, 11, 2000.0f);
    std::fill_n(cows->valVente, 10, 300.0f);
    // 10 000 at 10 % repaid by constant capital from the second year.
    longLoan(10000, 10, "VA", 2020, 2021);
    // 5 000 (VAT 1 000) depreciated over 5 years.
    asset(5000, 5, 2020);
    // Miscellaneous receipts by formula, family expenses by formula.
    auto* recCat = category(V_CatRecDiv, "Divers");
    CL_Item* location = item(V_Recdiv, "Location", recCat, 0);
    formulaLine(farm->LesRecettesDiverses, location, "200 + 50");
    auto* famCat = category(V_CatDepFam, "Famille");
    CL_Item* menage = item(V_DepFam, "Ménage", famCat, 0);
    formulaLine(farm->LesDepensesFamiliales, menage, "100");
    // The initial VAT position: 500 due, four instalments of 100 paid on its account.
    *farm->TvaIni = CL_TvaEntIni{1000, 500, 100, 100, 100, 100};
    farm->TresoIni = 2000;
    CL_Indicateur* ind = indicator(category(V_CatIndic, "Eco"), "Rang", "N * 10");

    CalculAgri(*farm);
    CL_AgriRes& r = *farm->Resultat;

    EXPECT_TRUE(near(tenOf(r.TotProduit), Years(10, 1500)));
    EXPECT_TRUE(near(tenOf(r.TotCharge), Years(10, 500)));
    EXPECT_TRUE(near(tenOf(r.TotRecDiv), Years(10, 250)));
    EXPECT_TRUE(near(tenOf(r.TotDepFam), Years(10, 100)));
    EXPECT_TRUE(near(tenOf(r.Tva->Encaisse), Years(10, 120)));
    EXPECT_TRUE(near(tenOf(r.Tva->Verse), {1050, 50, 50, 50, 50, 50, 50, 50, 50, 50}));
    // Year 1 owes nothing (its VAT is negative): no instalments in year 2, a refund of
    // 930 plus the 400 paid on its account; then 70 due a year, 14 per instalment.
    EXPECT_TRUE(near(tenOf(r.Tva->AcompteMai), {100, 0, 14, 14, 14, 14, 14, 14, 14, 14}));
    EXPECT_TRUE(near(tenOf(r.Tva->AcompteFev), {100, 100, 0, 14, 14, 14, 14, 14, 14, 14}));
    EXPECT_TRUE(near(tenOf(r.Tva->Remboursement), {0, 1330, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(tenOf(r.Tva->Regularisation), {100, 0, 70, 14, 14, 14, 14, 14, 14, 14}));
    EXPECT_TRUE(near(tenOf(r.Tva->Solde), {-1430, 1300, -42, 0, 0, 0, 0, 0, 0, 0}));

    EXPECT_TRUE(near(tenOf(r.Marge), Years(10, 1000)));
    EXPECT_TRUE(near(tenOf(r.Solde), {4720, 450, -792, -650, -550, -450, -350, -250, -150, -50}));
    EXPECT_TRUE(near(tenOf(r.SoldeCumule), {6720, 7170, 6378, 5728, 5178, 4728, 4378, 4128, 3978, 3928}));
    EXPECT_TRUE(near(tenOf(Resultat(r)), {250, -750, -650, -550, -450, 650, 750, 850, 950, 1050}));
    EXPECT_TRUE(near(tenOf(Benefice(r)), {250, 0, 0, 0, 0, 650, 750, 850, 950, 1050}));
    EXPECT_TRUE(near(tenOf(Perte(r)), {0, 750, 650, 550, 450, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(tenOf(Ebe(r)), Years(10, 1250)));
    EXPECT_TRUE(near(tenOf(Caf(r)), {1150, -850, -750, -650, -550, -450, -350, -250, -150, -50}));
    EXPECT_TRUE(near(tenOf(SoldePrive(r)), Years(10, -100)));

    EXPECT_TRUE(near(dates(Immobilisation(r)), {2000, 6000, 5000, 4000, 3000, 2000, 2000, 2000, 2000, 2000, 2000}));
    EXPECT_TRUE(near(dates(DetteTva(r)), {200, 0, 70, 28, 28, 28, 28, 28, 28, 28, 28}));
    EXPECT_TRUE(near(dates(CreanceTva(r)), {0, 1230, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(dates(Tresorerie(r)), {2000, 6720, 7170, 6378, 5728, 5178, 4728, 4378, 4128, 3978, 3928}));
    EXPECT_TRUE(near(dates(Capital(r)), {3800, 3800, 3950, 3100, 2350, 1700, 1150, 1700, 2350, 3100, 3950}));
    EXPECT_TRUE(near(dates(TotActif(r)),
                     {4000, 13950, 12920, 11028, 9278, 7628, 6728, 6378, 6128, 5978, 5928}));
    EXPECT_TRUE(near(dates(TotPassif(r)), dates(TotActif(r))));
    EXPECT_TRUE(near(tenOf(ind->Valeur), {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

// Everything at once: the balance sheet balances at every date and, where no private
// loan or placement is involved, each year's profit or loss is its income statement.
TEST_F(FarmValues, RichFarmBalancesEveryYear) {
    paille->Tva = vat10;
    ble->Tva = vat10;
    semence->Tva = vat20;
    CL_Atelier* crop = activity(V_Culture, "Blé", 15, 3);
    line(crop->V_Produit, ble, {0, 60, 0});
    line(crop->V_Produit, paille, {0, 3, 1});
    line(crop->V_Charge, semence, {2, 1, 0});
    crop->V_EEF.ins(new CL_EEF(2, 1, 6, 150));  // spent by the opening of the crop's year
    crop->PImmoExiste = 1;
    crop->PImmo = {100, 50, 0};
    crop->DebAmor = 1;
    crop->DurAmor = 3;
    crop->PImmoFamExiste = 0;
    cropRow(crop, {10, 10, 12, 0, 5, 5, 5, 8, 8, 8});
    farm->DefSim->MDeb = 1;
    // Straw kept in store; wheat sold by the sales plan with an older batch.
    auto* policy = new CL_PolStock;
    policy->Item = paille;
    policy->NoItem = paille->No;
    policy->PcentStock = 40, policy->MaxiStockable = 10, policy->Prix = 110, policy->PcentDecote = 5;
    farm->LesPolitiquesStockage.ins(policy);
    auto* stock = new CL_StockIni;
    stock->Item = ble;
    stock->NoItem = ble->No;
    stock->quantite[9] = 20;
    stock->prixRevient[9] = 18;
    stock->prixRevient[8] = 17;
    farm->LesStocks.ins(stock);
    farm->LesVentes.add(new CL_QuantPrix(ble, 2019, 2021, 20, 21));
    for (int y = 2020; y < 2030; ++y) farm->LesVentes.add(new CL_QuantPrix(ble, y, y + 1, 50, 20));
    CL_InvAni* cows = herdLine(animalKind("Vache"), 'O');
    for (int k = 0; k < 11; ++k) cows->valeurInv[k] = 2000.0f + 150.0f * static_cast<float>(k % 4);
    std::fill_n(cows->valVente, 10, 300.0f);
    std::fill_n(cows->valAchat, 10, 80.0f);
    longLoan(10000, 6, "CA", 2018, 2019);
    longLoan(8000, 5, "DA", 2021, 2024);  // deferred: interest added to the debt first
    shortLoan(3000, 6, "P", 2021, 10, 2022, 3);  // 75 of interest kept back when it is paid out
    asset(5000, 5, 2017, 2024, 1800);
    asset(3000, 4, 2022);
    auto* sub = new CL_Sub;
    sub->Montant = 4000, sub->Duree = 8, sub->AReal = 2021, sub->MReal = 1;
    farm->LesSubventions.insNouveau(sub);
    auto* receivable = new CL_EnCours;
    receivable->Valeur = 1500, receivable->APaie = 2021, receivable->MPaie = 3;
    farm->LesCreances.insNouveau(receivable);
    auto* payable = new CL_EnCours;
    payable->Valeur = 700, payable->APaie = 2020, payable->MPaie = 6;
    farm->LesDettes.insNouveau(payable);
    auto* recCat = category(V_CatRecDiv, "Divers");
    formulaLine(farm->LesRecettesDiverses, item(V_Recdiv, "Location", recCat, 0), "N * 100");
    auto* famCat = category(V_CatDepFam, "Famille");
    formulaLine(farm->LesDepensesFamiliales, item(V_DepFam, "Ménage", famCat, 0), "900");
    *farm->TvaIni = CL_TvaEntIni{1000, 1200, 50, 50, 50, 50};  // a refund of 400 due at the opening
    farm->TresoIni = -500;

    CalculAgri(*farm);
    CL_AgriRes& r = *farm->Resultat;
    EXPECT_GT(StockEnTerre(r)[1], 0);
    EXPECT_GT(Stock(r)[3], 0);
    EXPECT_GT(ValPlant(r)[2], 0);
    EXPECT_GT(r.EmpLTE->InteretCapitalise[1] + r.EmpLTE->InteretCapitalise[2], 0);
    for (int k = 0; k < 11; ++k) EXPECT_NEAR(TotActif(r)[k], TotPassif(r)[k], 0.01f) << "date " << k;
    for (int j = 0; j < 10; ++j)
        EXPECT_NEAR(Benefice(r)[j] - Perte(r)[j], Resultat(r)[j], 0.05f * std::max(1.0f, std::abs(Resultat(r)[j])) / 10)
            << "year " << j;

    // Recomputing the accounts changes nothing.
    const Years actif = dates(TotActif(r)), capital = dates(Capital(r));
    CalculBilan(r, *farm);
    EXPECT_EQ(dates(TotActif(r)), actif);
    EXPECT_EQ(dates(Capital(r)), capital);
}

// A short-term loan costs the farm its interest once, in cash as in the accounts: the
// cash over the loan falls by the interest, and the debt stands at what is repaid, so
// that the profit found by difference of balance sheets is the income statement's.
TEST_F(FarmValues, ShortTermLoanCostsItsInterestOnce) {
    struct Case {
        const char* what;
        const char* type;
        int aReal, mReal, aRemb, mRemb;
        Years cash, result;
        std::vector<float> debt;
    };
    const std::vector<Case> cases = {
        {"prepaid, October to March", "P", 2021, 10, 2022, 3, {0, 2925, -3000, 0, 0, 0, 0, 0, 0, 0},
         {0, -75, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 3000, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"at term, October to March", "N", 2021, 10, 2022, 3, {0, 3000, -3075, 0, 0, 0, 0, 0, 0, 0},
         {0, 0, -75, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 3000, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"prepaid within one year", "P", 2021, 3, 2021, 9, {0, -90, 0, 0, 0, 0, 0, 0, 0, 0},
         {0, -90, 0, 0, 0, 0, 0, 0, 0, 0}, std::vector<float>(11, 0)},
        {"prepaid before the first year", "P", 2019, 7, 2021, 7, {0, -3000, 0, 0, 0, 0, 0, 0, 0, 0},
         Years(10, 0), {3000, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    farm->TresoIni = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        farm->LesEmpruntsCT.purge();
        shortLoan(3000, 6, c.type, c.aReal, c.mReal, c.aRemb, c.mRemb);
        CalculAgri(*farm);
        CL_AgriRes& r = *farm->Resultat;
        EXPECT_TRUE(near(tenOf(r.Solde), c.cash));
        EXPECT_TRUE(near(tenOf(Resultat(r)), c.result));
        EXPECT_TRUE(near(dates(r.EmpCTE->Dette), c.debt));
        for (int j = 0; j < 10; ++j) EXPECT_NEAR(Benefice(r)[j] - Perte(r)[j], Resultat(r)[j], 0.01f) << "year " << j;
    }
}

// The case of the reading notes: instalments and settlements from the collected and
// paid VAT of each year.
TEST_F(FarmValues, VatInstalmentsAndSettlements) {
    farm->Resultat = new CL_AgriRes;
    CL_TvaEnt& t = *farm->Resultat->Tva;
    t.Encaisse[0] = 12000, t.Verse[0] = 7000;
    t.Encaisse[1] = 5000, t.Verse[1] = 9000;
    for (int y = 2; y < 10; ++y) t.Encaisse[y] = 8000, t.Verse[y] = 3000;
    const CL_TvaEntIni ini{10000, 4000, 1000, 1000, 1000, 1000};
    CalculTva(*farm, &ini);
    EXPECT_TRUE(near(tenOf(t.AcompteMai), {1200, 1000, 0, 1000, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_TRUE(near(tenOf(t.AcompteAout), tenOf(t.AcompteMai)));
    EXPECT_TRUE(near(tenOf(t.AcompteNov), tenOf(t.AcompteMai)));
    EXPECT_TRUE(near(tenOf(t.AcompteFev), {1000, 1200, 1000, 0, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_TRUE(near(tenOf(t.Regularisation), {2000, 200, 0, 5000, 1000, 1000, 1000, 1000, 1000, 1000}));
    EXPECT_TRUE(near(tenOf(t.Remboursement), {0, 0, 8000, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(tenOf(t.Solde), {-1600, -8400, 12000, -3000, 0, 0, 0, 0, 0, 0}));

    // No VAT anywhere: every array stays 0.
    CL_TvaEnt& t2 = *farm->Resultat->Tva;
    t2.raz();
    CalculTva(*farm, nullptr);
    for (const float* a : {t2.AcompteFev, t2.Regularisation, t2.Remboursement, t2.Solde})
        EXPECT_TRUE(near(tenOf(a), Years(10, 0)));
}

class ProductValues : public FarmValues {
protected:
    void SetUp() override {
        FarmValues::SetUp();
        farm->Resultat = new CL_AgriRes(V_CatProduit, V_CatCharge, V_CatChStruct, V_CatRecDiv, V_CatDepDiv,
                                        V_CatRecFam, V_CatDepFam);
        paille->Prix = 10;
    }
    CL_QuanVal& produced(CL_Item* it, float q) {
        CL_QuanVal* l = LigneResultat(*farm->Resultat->QVProduit, it);
        std::fill_n(l->Qte, 10, q);
        return *l;
    }
    CL_PolStock* policy(CL_Item* it, float pcent, float maxi, float prix, float decote) {
        auto* p = new CL_PolStock;
        p->Item = it;
        p->NoItem = it->No;
        p->PcentStock = pcent, p->MaxiStockable = maxi, p->Prix = prix, p->PcentDecote = decote;
        farm->LesPolitiquesStockage.ins(p);
        return p;
    }
    CL_StockIni* initialStock(CL_Item* it) {
        auto* s = new CL_StockIni;
        s->Item = it;
        s->NoItem = it->No;
        farm->LesStocks.ins(s);
        return s;
    }
};

TEST_F(ProductValues, StockPolicyStoresUpToItsMaximum) {
    struct Case {
        float pcent, maxi;
        float stored;
    };
    for (const Case c : {Case{30, 20, 20}, Case{30, 1000, 30}, Case{100, 0, 0}}) {
        SCOPED_TRACE(c.pcent);
        farm->LesPolitiquesStockage.purge();
        farm->LesStocks.purge();
        CL_QuanVal& l = produced(paille, 100);
        policy(paille, c.pcent, c.maxi, 110, 10);
        CL_StockIni* s = initialStock(paille);
        s->quantite[9] = 5, s->prixRevient[9] = 8;
        CalculProduitsCharges(*farm, 0);
        const float sold = (100 - c.stored) * 10, carried = c.stored * 10 * 1.1f, kept = c.stored * 10 * 0.9f;
        EXPECT_TRUE(near(tenOf(l.Val), {sold + 40, sold + carried, sold + carried, sold + carried, sold + carried,
                                        sold + carried, sold + carried, sold + carried, sold + carried,
                                        sold + carried}));
        EXPECT_TRUE(near(dates(l.Tab11), {40, kept, kept, kept, kept, kept, kept, kept, kept, kept, kept}));
        EXPECT_TRUE(near(dates(Stock(*farm->Resultat)), Years(11, 0))) << "the balance sheet sums the stocks";
    }
}

TEST_F(ProductValues, SalesPlanComesBeforeThePolicyAndKeepsBatchesInStock) {
    CL_QuanVal& l = produced(paille, 100);
    policy(paille, 50, 1000, 100, 0);  // ignored: the sales plan values the product
    CL_StockIni* s = initialStock(paille);
    s->prixRevient[8] = 7;  // production year 2018
    farm->LesVentes.add(new CL_QuantPrix(paille, 2018, 2021, 10, 12));
    farm->LesVentes.add(new CL_QuantPrix(paille, 2028, 2030, 3, 9));  // sold after the horizon
    CalculProduitsCharges(*farm, 0);
    EXPECT_TRUE(near(tenOf(l.Val), {0, 120, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(dates(l.Tab11), {70, 70, 0, 0, 0, 0, 0, 0, 0, 30, 30}));
    EXPECT_TRUE(near(tenOf(farm->Resultat->TotProduit), {0, 120, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ProductValues, PurgerVentesDropsSalesOfProductsTheFarmNoLongerHas) {
    formulaLine(farm->LesProduits, ble, "1");
    farm->LesVentes.add(new CL_QuantPrix(paille, 2020, 2021, 1, 1));
    farm->LesVentes.add(new CL_QuantPrix(ble, 2020, 2021, 2, 1));
    farm->LesVentes.add(new CL_QuantPrix(nullptr, 2020, 2021, 3, 1));
    initialStock(semence);  // a charge in the stock list keeps nothing of its own
    const unsigned long stores = farm->Stores;
    PurgerVentes(programDataSet(), *farm);
    ASSERT_EQ(farm->LesVentes.Count(), 1);
    EXPECT_EQ(farm->LesVentes[0]->Quantite, 2);
    // What the calculation kept of the farm's sales plan goes with the sales dropped;
    // a purge that drops nothing keeps it.
    EXPECT_EQ(farm->Stores, stores + 1);
    PurgerVentes(programDataSet(), *farm);
    EXPECT_EQ(farm->Stores, stores + 1);
}

TEST_F(ProductValues, HerdLineWithoutKindIsRemovedOnceAndReported) {
    CL_InvAni* good = herdLine(animalKind("Vache"), 'o');
    std::fill_n(good->valeurInv, 11, 100.0f);
    herdLine(nullptr, 'O');
    herdLine(nullptr, 'O');
    tarvel::errorLog().clear();
    CalculProduitsCharges(*farm, 0);
    EXPECT_EQ(farm->LesTroupeaux[1]->LesInvAni.Nbelt, 0);
    EXPECT_EQ(farm->LesTroupeaux[2]->LesInvAni.Nbelt, 0);
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0], "Revoir le Troupeau");
    EXPECT_TRUE(near(dates(InvAniRepro(*farm->Resultat)), Years(11, 100)));
}

TEST(StockPolicy, StoredShareAbove100IsRefused) {
    CL_Item straw;
    straw.Nom = "Paille";
    CL_PolStock p;
    p.Item = &straw;
    tarvel::ErrorLog log;
    EXPECT_TRUE(p.Controle(100, log));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(p.Controle(100.5f, log));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Paille % Stocké > 100");
}

class Advances : public FarmValues {
protected:
    void SetUp() override {
        FarmValues::SetUp();
        farm->Resultat = new CL_AgriRes;
    }
};

TEST_F(Advances, CropsInTheGroundAtEachBalanceDate) {
    CL_Atelier* crop = activity(V_Culture, "Colza", 15, 2);
    crop->V_EEF.ins(new CL_EEF(1, 1, 3, 100));   // opening month of the first phase
    crop->V_EEF.ins(new CL_EEF(2, 1, 12, 40));  // the whole second phase
    cropRow(crop, {1, 0, 0, 0, 0, 0, 0, 0, 0, 2});
    CalculEEF(*farm);
    // Year 1 crop: 100 at date 0, 40 at date 1; year 10 crop: 200 at date 9, 80 at date
    // 10, which then takes the value of date 9.
    EXPECT_TRUE(near(dates(StockEnTerre(*farm->Resultat)), {100, 40, 0, 0, 0, 0, 0, 0, 0, 200, 200}));
}

TEST_F(Advances, CropImmobilisedProductionAndItsDepreciation) {
    CL_Atelier* crop = activity(V_Culture, "Luzerne", 15, 3);
    crop->PImmoExiste = 1;
    crop->PImmoFamExiste = 1;
    crop->PImmo = {100, 200, 0};
    crop->PImmoFam = {0, 60, 0};
    crop->DebAmor = 1;
    crop->DurAmor = 2;
    cropRow(crop, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
    CalculAvanceProdImmo(*farm);
    CL_AgriRes& r = *farm->Resultat;
    // Year 9 crop: k=0 (year 8) 100, k=1 (year 9) 260 for 360, k=2 (year 10) 180 written off.
    EXPECT_TRUE(near(tenOf(ProdImmo(r)), {0, 0, 0, 0, 0, 0, 0, 100, 200, 0}));
    EXPECT_TRUE(near(tenOf(ProdImmoFam(r)), {0, 0, 0, 0, 0, 0, 0, 0, 60, 0}));
    EXPECT_TRUE(near(tenOf(AmorPlant(r)), {0, 0, 0, 0, 0, 0, 0, 0, 0, 180}));
    // The value at the last balance date is kept.
    EXPECT_TRUE(near(dates(ValPlant(r)), {0, 0, 0, 0, 0, 0, 0, 0, 100, 360, 180}));
}

TEST_F(Advances, CropWithoutDepreciationDurationOrWithPhasesBeyondItsArraysIsSafe) {
    CL_Atelier* crop = activity(V_Culture, "Prairie", 15, 2);
    crop->PImmoExiste = 1;
    crop->PImmo = {100, 50};
    crop->DebAmor = 5;  // beyond the phases: they count 0
    crop->DurAmor = 0;  // not depreciated
    cropRow(crop, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    CalculAvanceProdImmo(*farm);
    CL_AgriRes& r = *farm->Resultat;
    EXPECT_TRUE(near(tenOf(ProdImmo(r)), {50, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(tenOf(AmorPlant(r)), Years(10, 0)));
    EXPECT_TRUE(near(dates(ValPlant(r)), {100, 150, 150, 150, 150, 150, 150, 150, 150, 150, 150}));
}

TEST_F(Advances, PlantingGrubbedUpLosesItsValue) {
    auto* species = new CL_Espece;
    species->NbPhase = 2;
    species->Phase[0] = 1, species->Phase[1] = 3;
    V_Espece.insNouveau(species);
    CL_Atelier* orchard = activity(V_Perenne, "Pommier", 16, 3);
    orchard->Espece = species;
    orchard->PImmoExiste = 1;
    orchard->PImmo = {50, 100, 0};  // before planting, then ages 1 and 2
    orchard->DebAmor = 3;
    orchard->DurAmor = 5;
    auto* v = new CL_Verger;
    v->Atelier = orchard;
    v->AnPlant = 2020;
    v->AnArr = 2026;
    std::fill_n(v->SurfaceAn, 10, 2.0f);
    farm->LesPerennes.insNouveau(v);
    CalculAvanceProdImmo(*farm);
    CL_AgriRes& r = *farm->Resultat;
    // Age 0 (2019): 50; ages 1, 2: 100 each -> 250; from age 3 (2022) 50 a year.
    EXPECT_TRUE(near(tenOf(ProdImmo(r)), {200, 200, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(tenOf(AmorPlant(r)), {0, 0, 100, 100, 100, 100, 0, 0, 0, 0}));
    EXPECT_TRUE(near(dates(ValPlant(r)), {100, 300, 500, 400, 300, 200, 100, 0, 0, 0, 0}));
    EXPECT_TRUE(near(tenOf(PerteExcept(r)), {0, 0, 0, 0, 0, 0, 100, 0, 0, 0}));

    orchard->DurAmor = 0;  // no immobilised production at all
    CalculAvanceProdImmo(*farm);
    EXPECT_TRUE(near(dates(ValPlant(r)), Years(11, 0)));
}

}  // namespace
