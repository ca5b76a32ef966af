#include <iterator>
#include <memory>
#include <vector>

#include "core/calc/farm_calculation_fixture.h"
#include "calc/calculation_trace.h"
#include "common/error_log.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Sub.h"
#include "model/CL_Troupeau.h"
#include "model/held_records.h"
#include "sets/set_results.h"

namespace {

using namespace tarvel::sets;
using Counts = std::vector<int>;

CL_AgriEff* member(CL_Ensemble& set, CL_Agriculteur* farm, const Counts& counts) {
    auto* line = new CL_AgriEff(farm);
    for (int j = 0; j < 10; ++j) line->N_X[j] = counts[static_cast<size_t>(j)];
    set.LesAgriEff.insNouveau(line);
    return line;
}

// Two farms growing the same crop (Blé in quintals, regional ratio 1000), the second
// with a long-term loan; the currency's ratios 2 and 4 give the factor 0.5.
class SetResults : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        currency = new CL_SystemeUnite("EUR", "EUR", "kEUR", 2.0f, 4.0f);
        V_SystemeUnite.insNouveau(currency);
        SysMonnaie = currency;
        crop = activity(V_Culture, "Blé tendre", 15, 1);
        line(crop->V_Produit, ble, {60});
        line(crop->V_Charge, semence, {2});
        cropRow(crop, {10, 10, 12, 10, 10, 10, 10, 10, 10, 8});

        second = new CL_Agriculteur;
        second->Nom = "Ferme B";
        second->DefSim->An_0 = 2015;
        auto* row = new CL_Valeur(crop);
        for (int j = 0; j < 10; ++j) row->Valeur[j] = 5.0f + static_cast<float>(j);
        second->Assolement.insNouveau(row);
        auto* loan = new CL_EmpLT;
        loan->Nom = "Tracteur";
        loan->Montant = 10000;
        loan->Duree = 5;
        loan->Taux = 4;
        loan->Type = "V";
        loan->AReal = 2015;
        loan->MReal = 1;
        loan->ARemb = 2016;
        loan->MRemb = 1;
        second->LesEmpruntsLT.insNouveau(loan);
        V_Agriculteur.insNouveau(second);

        set = new CL_Ensemble;
        set->Nom = "plaine";
        V_Ensemble.insNouveau(set);
    }

    // A farm's results computed alone, kept.
    static std::unique_ptr<CL_AgriRes> alone(CL_Agriculteur& f) {
        tarvel::calc::CalculAgri(f);
        auto kept = std::make_unique<CL_AgriRes>(*f.Resultat);
        delete f.Resultat;
        f.Resultat = nullptr;
        return kept;
    }

    SetRun run(const SetProgress& progress = {}) { return CalculEnsemble(programSetCalculation(), *set, progress); }

    CL_SystemeUnite* currency = nullptr;
    CL_Atelier* crop = nullptr;
    CL_Agriculteur* second = nullptr;
    CL_Ensemble* set = nullptr;
};

TEST_F(SetResults, TwoFarmsAddUpYearByYearWithTheirHeadCountsAndTheCurrencyFactor) {
    const auto a = alone(*farm);
    const auto b = alone(*second);
    ASSERT_EQ(b->EmpLTE->Vide, 0);
    member(*set, farm, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    member(*set, second, {1, 1, 1, 1, 1, 1, 1, 1, 1, 3});
    CL_Agriculteur* before = set->AgriTotal;
    // Rebuilt in place, as a synthetic farm is: announced as a removal of the farm it
    // was, which a holder of it lets go of, and of nothing else.
    const tarvel::model::HeldRecord<CL_Agriculteur> heldTotal(before, programDataSet()), heldMember(farm, programDataSet());
    const unsigned long generation = programDataSet().Generation;
    const unsigned long farmsRemoved = programDataSet().removalsOf(tarvel::model::RecordKind::Farm);

    ASSERT_EQ(run(), SetRun::Done);
    CL_Agriculteur& total = *set->AgriTotal;
    EXPECT_EQ(&total, before);  // the same object, which the set and the current farm name
    EXPECT_EQ(heldTotal.find(programDataSet()), nullptr);
    EXPECT_EQ(heldMember.find(programDataSet()), farm);
    EXPECT_EQ(programDataSet().Generation, generation);
    EXPECT_EQ(programDataSet().removalsOf(tarvel::model::RecordKind::Farm), farmsRemoved + 1);
    const CL_AgriRes& t = *total.Resultat;
    EXPECT_EQ(total.Nom, "plaine");
    EXPECT_EQ(total.DefSim->An_0, 2020);  // the first line's farm
    EXPECT_EQ(AgriEnCours, &total);
    EXPECT_EQ(ModeResultat, 3);
    // The members are left without results.
    EXPECT_EQ(farm->Resultat, nullptr);
    EXPECT_EQ(second->Resultat, nullptr);

    const float cA[10] = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const float cB[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 3};
    Years produits, bleQte, bleVal, dette;
    for (int j = 0; j < 10; ++j) {
        // Money times the head-counts and the factor 0.5.
        produits.push_back((cA[j] * a->TotProduit[j] + cB[j] * b->TotProduit[j]) * 0.5f);
        // Item lines: quantities over the item's regional ratio, values over the
        // currency's, without the factor.
        bleQte.push_back((cA[j] * a->QVProduit->trouve(ble->No)->Qte[j] + cB[j] * b->QVProduit->trouve(ble->No)->Qte[j]) /
                         1000.0f);
        bleVal.push_back((cA[j] * a->QVProduit->trouve(ble->No)->Val[j] + cB[j] * b->QVProduit->trouve(ble->No)->Val[j]) /
                         4.0f);
    }
    for (int k = 0; k < 11; ++k) dette.push_back(cB[k] * b->EmpLTE->Dette[k] * 0.5f);
    EXPECT_TRUE(near(tenOf(t.TotProduit), produits));
    ASSERT_EQ(t.QVProduit->Nbelt, 1);  // the shared item makes one line
    EXPECT_TRUE(near(quantities(t.QVProduit, ble), bleQte));
    EXPECT_TRUE(near(tenOf(t.QVProduit->trouve(ble->No)->Val), bleVal));
    EXPECT_EQ(t.EmpLTE->Vide, 0);
    EXPECT_TRUE(near(Years(t.EmpLTE->Dette, t.EmpLTE->Dette + 11), dette));
    // By hand: the crop's yield of year j stands on the area of year j + 1, 60 q/ha in
    // tonnes (10 q) then kilotonnes; year 1 counts farm A twice (10 ha) and farm B once
    // (6 ha), year 2 farm B alone (7 ha).
    EXPECT_NEAR(bleQte[0], (60.0f * 10 / 10 * 2 + 60.0f * 6 / 10) / 1000.0f, 1e-6f);
    EXPECT_NEAR(bleQte[1], 60.0f * 7 / 10 / 1000.0f, 1e-6f);

    // Crop areas by head-counts alone: one row for the shared crop.
    ASSERT_EQ(total.Assolement.Nbelt, 1);
    EXPECT_TRUE(near(tenOf(total.Assolement[0]->Valeur), {25, 6, 7, 8, 9, 10, 11, 12, 13, 42}));
    // The cash is worked out on the total from its own opening cash.
    for (int j = 0; j < 10; ++j) EXPECT_NEAR(t.Marge[j], t.TotProduit[j] - t.TotCharge[j], 1e-2f);

    // The prices the members' formulas read are no message for the user, and nobody
    // asked for a trace: the log the results window would open stays empty.
    EXPECT_TRUE(tarvel::errorLog().empty()) << tarvel::errorLog().lines().front();
    EXPECT_TRUE(tarvel::calc::calculationTrace().empty());
}

// A member's product whose formula reads an indicator reads the indicator of each
// year, as the member computed alone does.
TEST_F(SetResults, AMembersProductFormulaReadsTheIndicatorOfEachYear) {
    CL_Item* orge = productReadingAnIndicator(*farm);
    member(*set, farm, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(run(), SetRun::Done);
    const CL_QuanVal* line = resultLine(set->AgriTotal->Resultat->QVProduit, orge);
    ASSERT_NE(line, nullptr);
    // An item's values over the currency's ratio 4.
    Years expected = tenthsPlusOne();
    for (float& v : expected) v /= 4.0f;
    EXPECT_TRUE(near(tenOf(line->Val), expected));
}

// What the members tell alike (a subsidy of the same name that has no schedule) is
// kept once in the log, with the number of members that told it.
TEST_F(SetResults, WhatTheMembersTellAlikeIsKeptOnceWithItsCount) {
    for (CL_Agriculteur* f : {farm, second}) {
        auto* aid = new CL_Sub;
        aid->Nom = "Aide";
        aid->Montant = 1000;
        aid->AReal = 2018;
        aid->MReal = 1;
        aid->Duree = 0;  // no years to write it back over
        f->LesSubventions.insNouveau(aid);
    }
    member(*set, farm, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    member(*set, second, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    tarvel::ErrorLog& log = tarvel::errorLog();
    log.clear();
    ASSERT_EQ(run(), SetRun::Done);
    ASSERT_EQ(log.lines().size(), 1u) << log.lines().back();
    EXPECT_NE(log.lines()[0].find("Aide"), std::string::npos) << log.lines()[0];
    EXPECT_EQ(log.timesTold(0), 2u);
    log.clear();
}

TEST_F(SetResults, TheLastDateOfElevenValueArraysIsTheMembersOwnWeightedByTheTenthYear) {
    CL_AgriRes totalRecord, memberRecord;
    for (int k = 0; k < 11; ++k) {
        memberRecord.Bilan2[k] = static_cast<float>(k + 1);
        memberRecord.EmpLTE->Dette[k] = 100.0f * static_cast<float>(k + 1);
    }
    memberRecord.EmpLTE->Vide = 0;
    const int counts[10] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 3};
    AjouteRes(totalRecord, memberRecord, counts, 1.0f, programDataSet());
    EXPECT_FLOAT_EQ(totalRecord.Bilan2[9], 10.0f * 3);
    EXPECT_FLOAT_EQ(totalRecord.Bilan2[10], 11.0f * 3);
    EXPECT_FLOAT_EQ(totalRecord.EmpLTE->Dette[10], 1100.0f * 3);
}

// Category lines take the money over the currency's regional ratio alone; the accounts
// (subsidies, VAT, receivables) take the head-count and the factor.
TEST_F(SetResults, CategoryLinesAndAccountsOfOneMember) {
    CL_AgriRes totalRecord(V_CatProduit, V_CatCharge, V_CatChStruct, V_CatRecDiv, V_CatDepDiv, V_CatRecFam,
                           V_CatDepFam);
    CL_AgriRes memberRecord(V_CatProduit, V_CatCharge, V_CatChStruct, V_CatRecDiv, V_CatDepDiv, V_CatRecFam,
                            V_CatDepFam);
    std::fill_n(memberRecord.CatProduit->trouve(cereales->No)->Val, 10, 100.0f);
    std::fill_n(memberRecord.Sub->Reste, 11, 8.0f);
    std::fill_n(memberRecord.Tva->Solde, 10, 6.0f);
    std::fill_n(memberRecord.Creance->Encours, 11, 10.0f);
    const int counts[10] = {2, 0, 1, 1, 1, 1, 1, 1, 1, 1};
    AjouteRes(totalRecord, memberRecord, counts, currencyFactor(programDataSet()), programDataSet());
    AjouteRes(totalRecord, memberRecord, counts, currencyFactor(programDataSet()), programDataSet());
    EXPECT_EQ(totalRecord.CatProduit->Nbelt, V_CatProduit.Nbelt);  // matched, not added
    EXPECT_TRUE(near(tenOf(totalRecord.CatProduit->trouve(cereales->No)->Val), {100, 0, 50, 50, 50, 50, 50, 50, 50, 50}));
    EXPECT_FLOAT_EQ(totalRecord.Sub->Reste[0], 2 * 2 * 8 * 0.5f);
    EXPECT_FLOAT_EQ(totalRecord.Sub->Reste[10], 2 * 1 * 8 * 0.5f);
    EXPECT_TRUE(near(tenOf(totalRecord.Tva->Solde), {12, 0, 6, 6, 6, 6, 6, 6, 6, 6}));
    EXPECT_FLOAT_EQ(totalRecord.Creance->Encours[1], 0);
    EXPECT_FLOAT_EQ(totalRecord.Creance->Encours[2], 10);
}

TEST_F(SetResults, AMemberWithoutLoansLeavesTheTotalsLoanRecordEmpty) {
    member(*set, farm, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    ASSERT_EQ(run(), SetRun::Done);
    EXPECT_EQ(set->AgriTotal->Resultat->EmpLTE->Vide, 1);
}

TEST_F(SetResults, LinesWithoutAFarmOrAHeadCountAreSkipped) {
    member(*set, nullptr, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    member(*set, second, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0});  // first line with a farm: its start year
    member(*set, farm, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    std::vector<int> steps;
    ASSERT_EQ(run({[&](int done, int) { steps.push_back(done); }, {}}), SetRun::Done);
    EXPECT_EQ(set->AgriTotal->DefSim->An_0, 2015);
    EXPECT_EQ(steps, (std::vector<int>{0, 1}));
    EXPECT_FALSE(EffectifNonNul(*set->LesAgriEff[1]));
    EXPECT_TRUE(EffectifNonNul(*set->LesAgriEff[2]));
}

TEST_F(SetResults, ASetWithoutAFarmIsRefusedAndKeepsItsTotal) {
    CL_Agriculteur* before = set->AgriTotal;
    EXPECT_EQ(run(), SetRun::NoMemberFarm);
    member(*set, nullptr, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(run(), SetRun::NoMemberFarm);
    EXPECT_EQ(set->AgriTotal, before);
    EXPECT_EQ(ModeResultat, 18);
}

TEST_F(SetResults, ACancelledRunLeavesTheDataAsBefore) {
    member(*set, farm, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    member(*set, second, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    tarvel::calc::CalculAgri(*farm);
    CL_AgriRes* results = farm->Resultat;
    const float produit = results->TotProduit[0];
    CL_Agriculteur* before = set->AgriTotal;
    int asked = 0;
    EXPECT_EQ(run({{}, [&] { return ++asked > 1; }}), SetRun::Cancelled);
    EXPECT_EQ(set->AgriTotal, before);
    EXPECT_EQ(farm->Resultat, results);
    EXPECT_EQ(second->Resultat, nullptr);
    EXPECT_EQ(AgriEnCours, farm);
    EXPECT_EQ(ModeResultat, 18);
    // The dictionary reads the farm shown again, not the scratch record.
    tarvel::calc::CalculAgri(*farm);
    EXPECT_FLOAT_EQ(farm->Resultat->TotProduit[0], produit);
}

// Every array of the loan, asset, subsidy, outstanding and VAT records is added with the
// head-counts and the factor, each date of it; an empty loan or asset record adds nothing.
TEST_F(SetResults, EveryAccountArrayOfAMemberIsAdded) {
    CL_AgriRes totalRecord, memberRecord;
    memberRecord.EmpCTP->Vide = 0;
    memberRecord.Petit->Vide = 0;
    memberRecord.Dette->Vide = 0;
    struct Field {
        const char* name;
        float* member;
        float* total;
        int size;
    };
    std::vector<Field> fields;
#define TARVEL_FIELD(record, name)                                                                         \
    fields.push_back({#record "." #name, memberRecord.record->name, totalRecord.record->name,               \
                      static_cast<int>(std::size(memberRecord.record->name))})
    TARVEL_FIELD(EmpCTP, Nouveau);
    TARVEL_FIELD(EmpCTP, RembCap);
    TARVEL_FIELD(EmpCTP, Interet);
    TARVEL_FIELD(EmpCTP, Dette);
    TARVEL_FIELD(EmpCTP, Annuite);
    TARVEL_FIELD(EmpCTP, InteretCapitalise);
    TARVEL_FIELD(EmpCTP, PrepaidInterest);
    TARVEL_FIELD(Petit, Achat);
    TARVEL_FIELD(Petit, Vente);
    TARVEL_FIELD(Petit, Amortissement);
    TARVEL_FIELD(Petit, TvaAchat);
    TARVEL_FIELD(Petit, TvaVente);
    TARVEL_FIELD(Petit, ProdImmo);
    TARVEL_FIELD(Petit, VResiduelle);
    TARVEL_FIELD(Sub, Recu);
    TARVEL_FIELD(Sub, Repris);
    TARVEL_FIELD(Sub, Reste);
    TARVEL_FIELD(Dette, Paye);
    TARVEL_FIELD(Dette, Annexe);
    TARVEL_FIELD(Dette, Encours);
    TARVEL_FIELD(Dette, Annexe2);
    TARVEL_FIELD(Tva, Encaisse);
    TARVEL_FIELD(Tva, Verse);
    TARVEL_FIELD(Tva, AcompteAout);
    TARVEL_FIELD(Tva, AcompteNov);
    TARVEL_FIELD(Tva, AcompteFev);
    TARVEL_FIELD(Tva, AcompteMai);
    TARVEL_FIELD(Tva, Remboursement);
    TARVEL_FIELD(Tva, Regularisation);
    TARVEL_FIELD(Tva, Solde);
#undef TARVEL_FIELD
    for (size_t f = 0; f < fields.size(); ++f)
        for (int k = 0; k < fields[f].size; ++k) fields[f].member[k] = static_cast<float>(100 * f + k + 1);
    memberRecord.Immo->Achat[0] = 5;  // an empty record: not added
    const int counts[10] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3};
    AjouteRes(totalRecord, memberRecord, counts, 0.5f, programDataSet());
    for (const Field& f : fields)
        for (int k = 0; k < f.size; ++k) EXPECT_FLOAT_EQ(f.total[k], 1.5f * f.member[k]) << f.name << "[" << k << "]";
    EXPECT_EQ(totalRecord.EmpCTP->Vide, 0);
    EXPECT_EQ(totalRecord.Petit->Vide, 0);
    EXPECT_EQ(totalRecord.Immo->Vide, 1);
    EXPECT_FLOAT_EQ(totalRecord.Immo->Achat[0], 0);
}

// Herds of one category: lines matched by number, values over the divisor, movements
// matched by line, type and date and truncated.
TEST(FusionTroupeaux, HerdsMergeByLineNumber) {
    CL_Categorie bovins("Bovins", 4);
    OwnedList<CL_Troupeau> source, target;
    auto* from = source.add(new CL_Troupeau);
    from->CatBestiaux = &bovins;
    from->NoCatBestiau = 4;
    for (int no : {0, 1}) {
        auto* line = new CL_InvAni;
        line->effectif[0] = 10.0f * static_cast<float>(no + 1);
        line->effectif[10] = 7;
        line->valeurInv[0] = 1000;
        line->effMax[0] = 50;
        line->prixVenteUnitaire[0] = 321;
        from->LesInvAni.ins(line);
        line->No = no;
    }
    from->LesMvt.add(new CL_MvtAni(1, 2, 5, 3, 0));   // line 1, year 2, type 5, 3 heads
    from->LesMvt.add(new CL_MvtAni(1, 11, 5, 3, 0));  // outside the years: skipped
    auto* into = target.add(new CL_Troupeau);
    into->CatBestiaux = &bovins;
    into->NoCatBestiau = 4;
    auto* existing = new CL_InvAni;
    into->LesInvAni.insNouveau(existing);
    into->LesInvAni.insNouveau(new CL_InvAni);  // numbers 0 and 1
    into->LesInvAni[1]->effectif[0] = 1;
    into->LesInvAni[1]->effMax[0] = 0;
    into->LesMvt.add(new CL_MvtAni(1, 2, 5, 1, 0));

    Weights w{};
    w.fill(1.5f);
    w[10] = 2.0f;
    ASSERT_TRUE(FusionTroupeaux(w, source, target, 4.0f));
    ASSERT_EQ(target.Count(), 1);
    ASSERT_EQ(into->LesInvAni.Nbelt, 2);
    EXPECT_FLOAT_EQ(into->LesInvAni[0]->effectif[0], 15);
    EXPECT_FLOAT_EQ(into->LesInvAni[1]->effectif[0], 1 + 30);
    EXPECT_FLOAT_EQ(into->LesInvAni[1]->effectif[10], 14);
    EXPECT_FLOAT_EQ(into->LesInvAni[1]->valeurInv[0], 1000 * 1.5f / 4);
    EXPECT_FLOAT_EQ(into->LesInvAni[1]->effMax[0], 75);
    ASSERT_EQ(into->LesMvt.Count(), 1);
    EXPECT_EQ(into->LesMvt[0]->Effectif, 5);  // 1 + 3 x 1.5 = 5.5

    // A herd of another category is added with its own lines, numbered from the target's.
    CL_Categorie ovins("Ovins", 7);
    from->CatBestiaux = &ovins;
    from->NoCatBestiau = 7;
    ASSERT_TRUE(FusionTroupeaux(w, source, target, 1.0f));
    ASSERT_EQ(target.Count(), 2);
    CL_Troupeau& added = *target[1];
    EXPECT_EQ(added.CatBestiaux, &ovins);
    ASSERT_EQ(added.LesInvAni.Nbelt, 2);
    EXPECT_EQ(added.LesInvAni[1]->No, 1);
    EXPECT_FLOAT_EQ(added.LesInvAni[1]->prixVenteUnitaire[0], 321);
    EXPECT_FLOAT_EQ(added.LesInvAni[1]->effectif[0], 30);
    EXPECT_EQ(added.LesInvAni[1]->Reproducteur, 'O');
    ASSERT_EQ(added.LesMvt.Count(), 1);
    EXPECT_EQ(added.LesMvt[0]->Effectif, 4);  // 3 x 1.5 truncated
}

// Movement counts are worked out wide: one beyond an int (a billion farms of a type) is
// held at the int's bound and said, never left to an undefined conversion.
TEST(FusionTroupeaux, CountsBeyondAnIntAreHeldAtItsBound) {
    CL_Categorie bovins("Bovins", 4);
    struct Case {
        float weight;
        int heads, already;
        bool kept;
        int count;
    } cases[] = {
        {1e9f, 2, 0, true, 2000000000},
        {1e9f, 3, 0, false, INT_MAX},
        {1e9f, -3, 0, false, INT_MIN},
        {1.0f, 1, INT_MAX, false, INT_MAX},
        {3.0f, 1000000000, -1, false, INT_MAX},
        {2.0f, 1000000000, -1, true, 1999999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.weight) + " x " + std::to_string(c.heads) + " + " + std::to_string(c.already));
        OwnedList<CL_Troupeau> source, target;
        auto* from = source.add(new CL_Troupeau);
        from->CatBestiaux = &bovins;
        from->NoCatBestiau = 4;
        from->LesMvt.add(new CL_MvtAni(1, 2, 5, c.heads, 0));
        if (c.already != 0) {
            auto* into = target.add(new CL_Troupeau);
            into->CatBestiaux = &bovins;
            into->NoCatBestiau = 4;
            into->LesMvt.add(new CL_MvtAni(1, 2, 5, c.already, 0));
        }
        Weights w{};
        w.fill(c.weight);
        EXPECT_EQ(FusionTroupeaux(w, source, target, 1.0f), c.kept);
        ASSERT_EQ(target.Count(), 1);
        ASSERT_EQ(target[0]->LesMvt.Count(), 1);
        EXPECT_EQ(target[0]->LesMvt[0]->Effectif, c.count);
    }
    EXPECT_EQ(movementCountText("Plaine"),
              "Plaine : effectif d'un mouvement d'animaux au-del\xE0 de 2 147 483 647, gard\xE9 \xE0 cette limite");
}

}  // namespace
