#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "farm/depreciation.h"
#include "farm/schedules_subsidies.h"

#include "farm/finance_totals.h"
#include "farm/schedules_loans.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_EnCours.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_Sub.h"
#include "model/CL_Tva.h"
#include "schedule_test_support.h"

using namespace tarvel::farm;
using namespace tarvel::farm::test;

namespace {

class FarmTotalsTest : public ScheduleTest {
protected:
    CL_Agriculteur farm;
    CL_Tva vat20;

    void SetUp() override {
        ScheduleTest::SetUp();
        farm.DefSim->An_0 = 2020;
        farm.DefSim->MDeb = 1;
        vat20.Taux = 20;
    }

    CL_EmpLT* addLongLoan(float amount, const char* type, int aReal, int aRemb, char pour = 'E') {
        auto* loan = new CL_EmpLT;
        loan->Montant = amount;
        loan->Taux = 5;
        loan->Duree = 10;
        loan->Type = type;
        loan->AReal = aReal, loan->MReal = 1, loan->ARemb = aRemb, loan->MRemb = 1;
        loan->Pour = pour;
        farm.LesEmpruntsLT.insNouveau(loan);
        return loan;
    }

    CL_Immo* addAsset(float value, int aAchat, int aVente, float valVente) {
        auto* a = new CL_Immo;
        a->ValAchat = value;
        a->TypeAmor = 'L';
        a->Duree = 5;
        a->AAchat = aAchat, a->MAchat = 1;
        a->AVente = aVente, a->MVente = aVente ? 1 : 0;
        a->ValVente = valVente;
        a->Tva = &vat20;
        farm.LesMateriels.insNouveau(a);
        return a;
    }

    CL_AgriRes& r() { return *farm.Resultat; }
};

}  // namespace

TEST_F(FarmTotalsTest, LoansByEnterpriseAndPrivate) {
    addLongLoan(100000, "CA", 2020, 2021);
    addLongLoan(50000, "CA", 2016, 2017);  // before the simulation: no amount borrowed
    addLongLoan(20000, "DA", 2021, 2023, 'P');
    CL_EmpLT* refused = addLongLoan(9999, "CX", 2022, 2023);
    TotalEmpLT(farm);
    ASSERT_NE(farm.Resultat, nullptr);

    CL_EmpLT a(*farm.LesEmpruntsLT[0]), b(*farm.LesEmpruntsLT[1]), d(*farm.LesEmpruntsLT[2]);
    const LoanYears sa = EcheancierEmpLT(a, 2020, 1), sb = EcheancierEmpLT(b, 2020, 1), sd = EcheancierEmpLT(d, 2020, 1);
    EXPECT_EQ(r().EmpLTE->Nouveau[0], 100000);
    for (int y = 1; y < 10; ++y) EXPECT_EQ(r().EmpLTE->Nouveau[y], 0);  // the refused loan is not booked
    EXPECT_EQ(refused->DecalAn, 2);
    EXPECT_EQ(tarvel::errorLog().lines().size(), 1u);
    for (int y = 0; y < 10; ++y) {
        EXPECT_FLOAT_EQ(r().EmpLTE->RembCap[y], sa.capital[y] + sb.capital[y]);
        EXPECT_FLOAT_EQ(r().EmpLTE->Annuite[y], sa.capital[y] + sa.interest[y] + sb.capital[y] + sb.interest[y]);
    }
    EXPECT_FLOAT_EQ(r().EmpLTE->Dette[0], sb.debt[0]);
    EXPECT_GT(r().EmpLTE->Dette[0], 0);
    // The private deferred loan: capitalised interest is charged but not paid.
    EXPECT_EQ(r().EmpLTP->Nouveau[1], 20000);
    EXPECT_FLOAT_EQ(r().EmpLTP->Interet[2], 1000);
    EXPECT_FLOAT_EQ(r().EmpLTP->InteretCapitalise[2], 1000);
    EXPECT_EQ(r().EmpLTP->Annuite[2], 0);
    EXPECT_FLOAT_EQ(r().EmpLTP->Annuite[3], sd.capital[3] + sd.interest[3]);
}

TEST_F(FarmTotalsTest, RecapitulationWithSummaryLinesAndOverdrafts) {
    addLongLoan(100000, "CA", 2020, 2021);
    auto* ct = new CL_EmpCT;
    ct->Montant = 10000, ct->Taux = 6, ct->AReal = 2021, ct->MReal = 1, ct->ARemb = 2021, ct->MRemb = 7;
    farm.LesEmpruntsCT.insNouveau(ct);
    // Overdraft lines stored out of year order: each counts in its own year.
    for (int ex : {3, 1}) {
        auto* o = new CL_Occc;
        o->Ex = ex, o->Montant = 20000, o->Taux = 10, o->Pcent = 50;
        farm.LesOccc.insNouveau(o);
    }
    auto* stray = new CL_Occc;
    stray->Ex = 11, stray->Montant = 1e6f, stray->Taux = 10, stray->Pcent = 100;
    farm.LesOccc.insNouveau(stray);

    computeFinanceAndAssetTotals(farm, 20);
    EXPECT_FLOAT_EQ(r().FraisOccc[0], 1000);
    EXPECT_FLOAT_EQ(r().FraisOccc[2], 1000);
    EXPECT_EQ(r().FraisOccc[1], 0);
    EXPECT_EQ(r().AutreEmpLT->Vide, 1);  // no summary lines
    for (int y = 0; y < 10; ++y) {
        EXPECT_FLOAT_EQ(r().EmpTotalE->Interet[y], r().EmpLTE->Interet[y] + r().EmpCTE->Interet[y] + r().FraisOccc[y]);
        EXPECT_FLOAT_EQ(r().EmpTotalE->Annuite[y], r().EmpLTE->Annuite[y] + r().EmpCTE->Annuite[y]);
    }
    EXPECT_EQ(r().EmpCTE->Nouveau[1], 10000);
    EXPECT_FLOAT_EQ(r().EmpCTE->Interet[1], 300);

    // Summary finance lines are added into the enterprise loans.
    fillEmptySummaryLines(farm.LesEmpGlobaux, EmpGlobal::lineCount);
    for (int k = 0; k <= 10; ++k) farm.LesEmpGlobaux[EmpGlobal::DetteLT]->Val[k] = 5000 - 500 * k;
    for (int y = 0; y < 10; ++y) {
        farm.LesEmpGlobaux[EmpGlobal::RembCapLT]->Val[y] = 500;
        farm.LesEmpGlobaux[EmpGlobal::InteretLT]->Val[y] = 50;
    }
    computeFinanceAndAssetTotals(farm, 20);
    EXPECT_EQ(r().AutreEmpLT->Vide, 0);
    EXPECT_EQ(r().AutreEmpCT->Vide, 1);  // all its values 0
    EXPECT_FLOAT_EQ(r().AutreEmpLT->Dette[10], 0);
    CL_EmpLT copy(*farm.LesEmpruntsLT[0]);
    const LoanYears s = EcheancierEmpLT(copy, 2020, 1);
    EXPECT_FLOAT_EQ(r().EmpLTE->RembCap[4], s.capital[4] + 500);
    EXPECT_FLOAT_EQ(r().EmpLTE->Dette[0], 5000);
    EXPECT_FLOAT_EQ(r().EmpTotalE->Interet[2], s.interest[2] + 50 + 1000);
}

TEST_F(FarmTotalsTest, SubsidiesAndPlacements) {
    auto* sub = new CL_Sub;
    sub->Montant = 12000, sub->Duree = 4, sub->AReal = 2021, sub->MReal = 1;
    farm.LesSubventions.insNouveau(sub);
    auto* old = new CL_Sub;
    old->Montant = 6000, old->Duree = 3, old->AReal = 2019, old->MReal = 1;
    farm.LesSubventions.insNouveau(old);

    auto add = [&](char type, char pour) {
        auto* p = new CL_Plact;
        p->Montant = 10000, p->Taux = 4, p->Type = type, p->Pour = pour;
        p->AReal = 2020, p->MReal = 1, p->ATerme = 2023, p->MTerme = 1;
        farm.LesPlacements.insNouveau(p);
    };
    add('A', 'E');
    add('F', 'P');
    add('A', 'P');
    TotalSub(farm);
    TotalPlact(farm);

    EXPECT_EQ(r().Sub->Recu[1], 12000);
    EXPECT_EQ(r().Sub->Recu[0], 0);
    EXPECT_FLOAT_EQ(r().Sub->Repris[1], 3000 + 2000);
    EXPECT_FLOAT_EQ(r().Sub->Reste[0], 4000);
    EXPECT_FLOAT_EQ(r().Sub->Reste[2], 9000);
    EXPECT_FLOAT_EQ(r().Sub->Reste[3], 6000);

    EXPECT_EQ(r().PlactE->Nouveau[0], 10000);
    EXPECT_FLOAT_EQ(r().PlactE->RembCap[3], 10400);
    EXPECT_FLOAT_EQ(r().PlactE->Interet[2], 400);
    EXPECT_EQ(r().PlactE->Annuite[2], 0);
    // Private: both placed, capital of both, interest of the yearly one only, no returns.
    EXPECT_EQ(r().PlactP->Nouveau[0], 20000);
    EXPECT_FLOAT_EQ(r().PlactP->Dette[2], 10000 + 10400);
    EXPECT_FLOAT_EQ(r().PlactP->Interet[2], 400);
    EXPECT_EQ(r().PlactP->RembCap[3], 0);
}

TEST_F(FarmTotalsTest, AssetsSmallEquipmentAndSummaryLines) {
    addAsset(10000, 2015, 2035, 0);   // held through the simulation, sale after it
    addAsset(5000, 2022, 2025, 3000);  // bought and sold inside
    addAsset(4000, 2010, 2018, 500);   // sold before: out of the simulation
    CL_Immo* unsold = addAsset(2000, 2018, 0, 0);
    unsold->TypeAmor = 'N';
    for (int i = 0; i < 10; ++i) {
        auto* p = new CL_Petit;
        p->ValAchat = i == 4 ? 700 : 0;
        p->Tva = i == 4 ? &vat20 : nullptr;
        farm.LesPetitsMateriels.insNouveau(p);
    }
    fillEmptySummaryLines(farm.LesImmoGlobales, ImmoGlobale::lineCount);
    farm.LesImmoGlobales[ImmoGlobale::VResiduelle]->Val[0] = 1000;
    farm.LesImmoGlobales[ImmoGlobale::Revente]->Val[6] = 900;
    farm.LesImmoGlobales[ImmoGlobale::PlusValue]->Val[6] = 100;
    farm.LesImmoGlobales[ImmoGlobale::MoinsValue]->Val[6] = 30;
    farm.LesImmoGlobales[ImmoGlobale::ProdImmo]->Val[8] = 77;

    computeFinanceAndAssetTotals(farm, 10);
    const CL_TotImmo& immo = *r().Immo;
    for (int y = 0; y < 10; ++y) {
        const float held = 10000 + 2000 + (y >= 2 && y < 5 ? 5000 : 0);
        EXPECT_EQ(immo.ValDetenue[y], held) << y;
    }
    EXPECT_EQ(immo.Achat[2], 5000);
    EXPECT_EQ(immo.TvaAchat[2], 1000);
    EXPECT_EQ(immo.Vente[5], 3000);
    EXPECT_EQ(immo.TvaVente[5], 600);
    EXPECT_FLOAT_EQ(immo.ValCedee[5], 5000 - 3 * 1000);
    EXPECT_EQ(immo.Achat[0] + immo.Vente[0], 0);
    EXPECT_FLOAT_EQ(immo.VResiduelle[0], 0 + 2000);  // the 2015 asset is written off by 2020
    EXPECT_EQ(farm.LesMateriels[2]->ValResiduelle, 0);

    const CL_TotImmo& petit = *r().Petit;
    EXPECT_EQ(petit.Achat[4], 700);
    EXPECT_EQ(petit.Amortissement[4], 700);
    EXPECT_EQ(petit.TvaAchat[4], 140);
    EXPECT_EQ(petit.Vide, 0);

    const CL_TotImmo& global = *r().ImmoGlobal;
    EXPECT_EQ(global.VResiduelle[0], 1000);
    EXPECT_FLOAT_EQ(global.ValCedee[6], 900 - 100 + 30);
    EXPECT_FLOAT_EQ(global.TvaVente[6], 90);
    EXPECT_EQ(global.ProdImmo[8], 77);

    const CL_TotImmo& all = *r().ImmoTotal;
    EXPECT_FLOAT_EQ(all.VResiduelle[0], 3000);
    EXPECT_FLOAT_EQ(all.Amortissement[4], immo.Amortissement[4] + 700);
    EXPECT_FLOAT_EQ(all.Vente[6], 900);
    EXPECT_FLOAT_EQ(all.ValDetenue[3], immo.ValDetenue[3]);
    EXPECT_EQ(all.Vide, 0);
}

TEST_F(FarmTotalsTest, ReceivablesAndPayables) {
    CL_Item item;
    item.Tva = &vat20;
    auto addRecord = [&](CL_Vecteur<CL_EnCours>& list, float value, int year, int month, CL_Item* it) {
        auto* e = new CL_EnCours;
        e->Valeur = value, e->APaie = year, e->MPaie = month, e->Item = it;
        list.insNouveau(e);
    };
    farm.DefSim->MDeb = 7;
    addRecord(farm.LesCreances, 1000, 2021, 3, &item);   // year 0 (July 2020 - June 2021)
    addRecord(farm.LesCreances, 200, 2019, 12, nullptr); // before the simulation
    addRecord(farm.LesCreances, 300, 2040, 1, nullptr);  // after the horizon
    addRecord(farm.LesDettes, 400, 2022, 8, nullptr);    // year 2, default rate
    TotalEnCours(farm, 10);
    EXPECT_EQ(r().Creance->Paye[0], 1000);
    EXPECT_EQ(r().Tva->Encaisse[0], 200);
    EXPECT_EQ(r().Creance->Encours[0], 1300);
    EXPECT_EQ(r().Creance->Encours[1], 300);
    EXPECT_EQ(r().Creance->Encours[10], 300);
    EXPECT_EQ(r().Dette->Paye[2], 400);
    EXPECT_EQ(r().Tva->Verse[2], 40);
    EXPECT_EQ(r().Dette->Encours[2], 400);
    EXPECT_EQ(r().Dette->Encours[3], 0);
}

TEST_F(FarmTotalsTest, TheFarmsOpeningMonthPlacesEverySchedule) {
    // A loan repaid each April is in the year starting in April when the farm opens then.
    CL_EmpLT* loan = addLongLoan(12000, "CA", 2020, 2021);
    loan->Taux = 0, loan->Duree = 2, loan->MReal = 4, loan->MRemb = 4;
    farm.DefSim->MDeb = 4;
    TotalEmpLT(farm);
    EXPECT_EQ(r().EmpLTE->RembCap[1], 6000);
    farm.DefSim->MDeb = 5;
    TotalEmpLT(farm);
    EXPECT_EQ(r().EmpLTE->RembCap[0], 6000);
    EXPECT_EQ(r().EmpLTE->Nouveau[0], 0);  // April 2020 lies before a first year opening in May
}

// Numbers a data file may hold anywhere in a row: the calculation refuses the row with
// one log line and books nothing of it; nothing it computes overflows on the way.
TEST_F(FarmTotalsTest, RowsWithDatesOrDurationsNoScheduleCanHoldAreRefused) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    auto subsidy = [](CL_Agriculteur& f, int aReal, int mReal) {
        auto* s = new CL_Sub;
        s->Nom = "Aide", s->Montant = 5000, s->Duree = 5, s->AReal = aReal, s->MReal = mReal;
        f.LesSubventions.insNouveau(s);
    };
    auto longLoan = [](CL_Agriculteur& f, int duree, int duree2, int aReal, int aRemb) {
        auto* l = new CL_EmpLT;
        l->Nom = "Prêt", l->Montant = 9000, l->Taux = 4, l->Taux2 = 4, l->Type = "CA";
        l->Duree = duree, l->Duree2 = duree2, l->AReal = aReal, l->MReal = 1, l->ARemb = aRemb, l->MRemb = 1;
        f.LesEmpruntsLT.insNouveau(l);
    };
    auto shortLoan = [](CL_Agriculteur& f, int aReal, int aRemb) {
        auto* l = new CL_EmpCT;
        l->Nom = "Court", l->Montant = 9000, l->Taux = 4, l->AReal = aReal, l->MReal = 1, l->ARemb = aRemb, l->MRemb = 6;
        f.LesEmpruntsCT.insNouveau(l);
    };
    auto placement = [](CL_Agriculteur& f, char type, int aReal, int aTerme) {
        auto* p = new CL_Plact;
        p->Nom = "Livret", p->Montant = 9000, p->Taux = 3, p->Type = type;
        p->AReal = aReal, p->MReal = 1, p->ATerme = aTerme, p->MTerme = 1;
        f.LesPlacements.insNouveau(p);
    };
    auto asset = [](CL_Agriculteur& f, char type, int aAchat, int aVente) {
        auto* a = new CL_Immo;
        a->Nom = "Hangar", a->ValAchat = 9000, a->TypeAmor = type, a->Duree = 5;
        a->AAchat = aAchat, a->MAchat = 1, a->AVente = aVente, a->MVente = aVente ? 1 : 0, a->ValVente = 100;
        f.LesMateriels.insNouveau(a);
    };
    struct Case {
        const char* what;
        std::function<void(CL_Agriculteur&)> add;
        const char* logged;
    };
    const Case cases[] = {
        {"subsidy year", [&](CL_Agriculteur& f) { subsidy(f, -2147483647, 1); }, "Subvention Aide : date impossible"},
        {"subsidy month", [&](CL_Agriculteur& f) { subsidy(f, 2021, kMax); }, "Subvention Aide : date impossible"},
        {"loan durations", [&](CL_Agriculteur& f) { longLoan(f, kMax, 1, 2020, 2021); }, "Prêt : durée supérieure à 50 ans"},
        {"loan first repayment", [&](CL_Agriculteur& f) { longLoan(f, 10, 0, 2020, kMax); }, "Prêt : date impossible"},
        {"loan taken", [&](CL_Agriculteur& f) { longLoan(f, 10, 0, kMin, 2021); }, "Prêt : date impossible"},
        {"short loan", [&](CL_Agriculteur& f) { shortLoan(f, 2021, kMax); }, "Court : date impossible"},
        {"placement", [&](CL_Agriculteur& f) { placement(f, 'F', kMin, kMax); }, "Livret : date impossible"},
        {"asset bought", [&](CL_Agriculteur& f) { asset(f, 'N', kMin, 0); }, "Hangar : date impossible"},
        {"asset sold", [&](CL_Agriculteur& f) { asset(f, 'L', 2020, kMax); }, "Hangar : date impossible"},
        {"farm first year",
         [&](CL_Agriculteur& f) {
             f.DefSim->An_0 = kMin;
             subsidy(f, 2021, 1);
         },
         "Subvention Aide : début de la simulation impossible"},
        {"farm opening month",
         [&](CL_Agriculteur& f) {
             f.DefSim->MDeb = kMax;
             asset(f, 'D', 2020, 0);
         },
         "Hangar : début de la simulation impossible"},
    };
    for (const Case& c : cases) {
        CL_Agriculteur f;
        f.DefSim->An_0 = 2020;
        f.DefSim->MDeb = 1;
        c.add(f);
        tarvel::ErrorLog log;
        computeFinanceAndAssetTotals(f, 20, log);
        ASSERT_EQ(log.lines().size(), 1u) << c.what;
        EXPECT_NE(log.lines()[0].find(c.logged), std::string::npos) << c.what << ": " << log.lines()[0];
        const CL_AgriRes& res = *f.Resultat;
        float booked = 0;
        for (int y = 0; y < 10; ++y)
            booked += res.EmpLTE->Nouveau[y] + res.EmpLTE->Dette[y] + res.EmpCTE->Nouveau[y] + res.EmpCTE->Dette[y] +
                      res.Sub->Recu[y] + res.Sub->Reste[y] + res.PlactE->Nouveau[y] + res.PlactE->Dette[y] +
                      res.Immo->Achat[y] + res.Immo->ValDetenue[y] + res.Immo->VResiduelle[y];
        EXPECT_EQ(booked, 0) << c.what;
    }
}

// Rows that are not schedules, and the monthly schedules, on the same kind of numbers.
TEST_F(FarmTotalsTest, OtherDatedRowsAndMonthsStayInRangeOnAnyNumber) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    auto* overdraft = new CL_Occc;
    overdraft->Ex = kMin, overdraft->Montant = 1000, overdraft->Taux = 10, overdraft->Pcent = 100;
    farm.LesOccc.insNouveau(overdraft);
    for (int year : {kMin, kMax}) {
        auto* e = new CL_EnCours;
        e->Valeur = 100, e->APaie = year, e->MPaie = kMax;
        farm.LesCreances.insNouveau(e);
    }
    computeFinanceAndAssetTotals(farm, 20);
    TotalEnCours(farm, 20);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(r().FraisOccc[y], 0) << y;
    // Paid after the horizon, or long before: outstanding at every date, or never.
    EXPECT_EQ(r().Creance->Encours[10], 100);
    EXPECT_EQ(r().Creance->Paye[0], 0);

    CL_EmpLT loan;
    loan.Montant = 1200, loan.Taux = 0, loan.Duree = 1, loan.Type = "CM";
    loan.AReal = 2020, loan.MReal = 1, loan.ARemb = 2020, loan.MRemb = 2;
    CL_EmpCT shortLoan;
    shortLoan.Montant = 100, shortLoan.AReal = 2020, shortLoan.MReal = 1, shortLoan.ARemb = 2020, shortLoan.MRemb = 6;
    CL_Plact placement;
    placement.Montant = 100, placement.Type = 'A', placement.AReal = 2020, placement.MReal = 1;
    placement.ATerme = 2025, placement.MTerme = 1;
    CL_Immo asset;
    asset.ValAchat = 100, asset.AAchat = kMin, asset.MAchat = kMax, asset.AVente = kMax, asset.MVente = kMin;
    asset.ValVente = 50;
    for (int an0 : {kMin, kMax}) {
        float a[kMonths] = {}, b[kMonths] = {};
        EcheancierEmpLTMois(loan, an0, a, b);
        EcheancierEmpCTMois(shortLoan, an0, a, b);
        EcheancierPlactMois(placement, an0, a, b);
        int saleMonth = 0, purchaseMonth = 0;
        float saleAmount = 0, saleVat = 0, purchaseAmount = 0, purchaseVat = 0;
        EcheancierImmoMois(asset, 2020, saleMonth, saleAmount, saleVat, purchaseMonth, purchaseAmount, purchaseVat);
        EXPECT_EQ(saleAmount + purchaseAmount, 0);
        for (int m = 0; m < kMonths; ++m) EXPECT_EQ(a[m] + b[m], 0) << an0 << " month " << m;
    }
}
