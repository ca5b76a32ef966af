#include <algorithm>
#include <climits>
#include <vector>

#include "core/calc/farm_calculation_fixture.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Occc.h"
#include "model/held_records.h"
#include "sets/synthetic_farm.h"

namespace {

using namespace tarvel::sets;

CL_AgriEff* member(CL_Ensemble& set, CL_Agriculteur* farm, int count) {
    auto* line = new CL_AgriEff(farm);
    std::fill_n(line->N_X, 10, count);
    set.LesAgriEff.insNouveau(line);
    return line;
}

CL_EmpLT* longLoan(CL_Agriculteur& farm, float amount, int year) {
    auto* loan = new CL_EmpLT;
    loan->Nom = "Hangar";
    loan->Montant = amount;
    loan->Duree = 5;
    loan->Taux = 3;
    loan->Type = "V";
    loan->AReal = year;
    loan->MReal = 3;
    loan->ARemb = year + 1;
    loan->MRemb = 3;
    farm.LesEmpruntsLT.insNouveau(loan);
    return loan;
}

class SyntheticFarmTest : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        crop = activity(V_Culture, "Blé tendre", 15, 1);
        cropRow(crop, {10, 10, 12, 10, 10, 10, 10, 10, 10, 8});
        set = new CL_Ensemble;
        set->Nom = "plaine";
        V_Ensemble.insNouveau(set);
    }

    SyntheticFarm build(SyntheticMode mode, const SetProgress& progress = {}) {
        return CreeAgriEnsemble(programSetCalculation(), *set, mode, "Surfaces", progress);
    }

    CL_Agriculteur* other(int an0) {
        auto* f = new CL_Agriculteur;
        f->Nom = "Ferme B";
        f->DefSim->An_0 = an0;
        V_Agriculteur.insNouveau(f);
        return f;
    }

    CL_Atelier* crop = nullptr;
    CL_Ensemble* set = nullptr;
};

TEST_F(SyntheticFarmTest, OneMemberCountedThreeTimesIsTripledInTotalAndUnchangedInMean) {
    member(*set, farm, 3);
    struct Case {
        SyntheticMode mode;
        float factor;
        const char* name;
    };
    for (const Case& c : {Case{SyntheticMode::Total, 3, "TOTAL plaine"}, Case{SyntheticMode::Mean, 1, "MOYEN plaine"}}) {
        SCOPED_TRACE(c.name);
        const SyntheticFarm out = build(c.mode);
        ASSERT_EQ(out.run, SetRun::Done);
        ASSERT_NE(out.farm, nullptr);
        EXPECT_EQ(out.farm->Nom, c.name);
        EXPECT_EQ(out.farm->resultMode(),
                  c.mode == SyntheticMode::Total ? tarvel::model::ResultMode::Total : tarvel::model::ResultMode::Average);
        EXPECT_EQ(out.farm->DefSim->An_0, 2020);
        ASSERT_EQ(out.farm->Assolement.Nbelt, 1);
        Years expected;
        for (float a : {10, 10, 12, 10, 10, 10, 10, 10, 10, 8}) expected.push_back(a * c.factor);
        EXPECT_TRUE(near(tenOf(out.farm->Assolement[0]->Valeur), expected));
        EXPECT_EQ(V_Agriculteur.trouveNom(c.name), out.farm);
    }
    // The member is left as it was.
    EXPECT_FLOAT_EQ(farm->Assolement[0]->Valeur[2], 12);
}

TEST_F(SyntheticFarmTest, ASecondBuildRebuildsTheSameFarmInPlace) {
    member(*set, farm, 1);
    other(2020);  // a farm after which the synthetic one comes
    const SyntheticFarm first = build(SyntheticMode::Total);
    ASSERT_EQ(first.run, SetRun::Done);
    const int number = first.farm->No;
    const int position = V_Agriculteur.indexOf(first.farm);
    const int farms = V_Agriculteur.Nbelt;
    AgriEnCours = first.farm;

    set->LesAgriEff[0]->N_X[0] = 2;
    // Its rows go with the rebuild: announced as a removal of the farm it was, which a
    // holder of it lets go of, and of nothing else; the data are not replaced.
    const tarvel::model::HeldRecord<CL_Agriculteur> rebuilt(first.farm, programDataSet()), member(farm, programDataSet());
    const unsigned long generation = programDataSet().Generation;
    const unsigned long farmsRemoved = programDataSet().removalsOf(tarvel::model::RecordKind::Farm);
    const SyntheticFarm second = build(SyntheticMode::Total);
    ASSERT_EQ(second.run, SetRun::Done);
    EXPECT_TRUE(second.replaced);
    EXPECT_EQ(rebuilt.find(programDataSet()), nullptr);
    EXPECT_EQ(member.find(programDataSet()), farm);
    EXPECT_EQ(programDataSet().Generation, generation);
    EXPECT_EQ(programDataSet().removalsOf(tarvel::model::RecordKind::Farm), farmsRemoved + 1);
    EXPECT_EQ(second.farm, first.farm);
    EXPECT_EQ(second.farm->No, number);
    EXPECT_EQ(V_Agriculteur.indexOf(second.farm), position);
    EXPECT_EQ(V_Agriculteur.Nbelt, farms);
    ASSERT_EQ(second.farm->Assolement.Nbelt, 1);  // rebuilt, not added to
    EXPECT_FLOAT_EQ(second.farm->Assolement[0]->Valeur[0], 20);
    EXPECT_FLOAT_EQ(second.farm->Assolement[0]->Valeur[1], 10);
}

TEST_F(SyntheticFarmTest, LoansReachTheSummaryLinesWithTheirWeights) {
    CL_Agriculteur* b = other(2020);
    longLoan(*farm, 10000, 2022);
    longLoan(*b, 5000, 2022);
    auto* overdraft = new CL_Occc;
    overdraft->Ex = 3;
    overdraft->Montant = 10000;
    overdraft->Taux = 5;
    overdraft->Pcent = 50;
    b->LesOccc.insNouveau(overdraft);
    member(*set, farm, 1);
    member(*set, b, 2);
    ASSERT_EQ(farm->LesEmpGlobaux.Nbelt, 0);  // no summary lines of their own

    const SyntheticFarm out = build(SyntheticMode::Total);
    ASSERT_EQ(out.run, SetRun::Done);
    ASSERT_EQ(out.farm->LesEmpGlobaux.Nbelt, EmpGlobal::lineCount);
    const float* nouveau = out.farm->LesEmpGlobaux[EmpGlobal::NouveauLT]->Val;
    EXPECT_FLOAT_EQ(nouveau[2], 10000 * 1 + 5000 * 2);
    EXPECT_FLOAT_EQ(nouveau[1], 0);
    EXPECT_GT(out.farm->LesEmpGlobaux[EmpGlobal::DetteLT]->Val[3], 0);
    // Overdraft 10 000 at 5 % drawn half the year: 250, counted twice.
    const float* interestCT = out.farm->LesEmpGlobaux[EmpGlobal::InteretCT]->Val;
    EXPECT_FLOAT_EQ(interestCT[2], 500);
    // The loans themselves stay with the members.
    EXPECT_EQ(out.farm->LesEmpruntsLT.Nbelt, 0);
}

TEST_F(SyntheticFarmTest, VariablesAreMeansInTotalModeExceptAreas) {
    CL_Categorie* areas = category(V_CatVar, "SURFACES");
    CL_Categorie* prices = category(V_CatVar, "Prix");
    CL_Item* sau = item(V_Variable, "SAU", areas, 0);
    CL_Item* lait = item(V_Variable, "Prix lait", prices, 0);
    CL_Agriculteur* b = other(2020);
    for (auto [f, a, p] : {std::tuple{farm, 100.0f, 0.30f}, std::tuple{b, 50.0f, 0.36f}}) {
        for (auto [it, v] : {std::pair{sau, a}, std::pair{lait, p}}) {
            auto* row = new CL_Valeur;
            row->Variable = it;
            row->NoVariable = it->No;
            std::fill_n(row->Valeur, 10, v);
            row->No = it->No;
            f->LesVariables.ins(row);
        }
    }
    member(*set, farm, 1);
    member(*set, b, 2);
    const SyntheticFarm out = build(SyntheticMode::Total);
    ASSERT_EQ(out.run, SetRun::Done);
    ASSERT_EQ(out.farm->LesVariables.Nbelt, 2);
    EXPECT_FLOAT_EQ(out.farm->LesVariables.trouve(sau->No)->Valeur[0], 100 + 2 * 50);
    EXPECT_NEAR(out.farm->LesVariables.trouve(lait->No)->Valeur[0], (0.30f + 2 * 0.36f) / 3, 1e-6f);
}

TEST_F(SyntheticFarmTest, StructureChargesBecomeConstants) {
    CL_Categorie* cat = category(V_CatChStruct, "Frais");
    CL_Item* assurance = item(V_Chstruct, "Assurance", cat, 0);
    auto* f = new CL_Formule;
    f->Item = assurance;
    f->No = assurance->No;
    std::fill_n(f->Valeur, 10, 1200.5f);
    farm->LesChargesStruct.ins(f);
    member(*set, farm, 2);
    const SyntheticFarm out = build(SyntheticMode::Total);
    ASSERT_EQ(out.run, SetRun::Done);
    ASSERT_EQ(out.farm->LesChargesStruct.Nbelt, 1);
    const CL_Formule& merged = *out.farm->LesChargesStruct[0];
    EXPECT_FLOAT_EQ(merged.Valeur[4], 2401);
    ASSERT_NE(merged.Prog[4], nullptr);
    EXPECT_EQ(merged.Prog[4]->Texte, "2401");
    float value = 0;
    ASSERT_TRUE(Compil->Calcul(merged.Prog[4], 0, 1, &value));
    EXPECT_FLOAT_EQ(value, 2401);
}

TEST_F(SyntheticFarmTest, RefusalsAndCancellationLeaveTheFarmsUntouched) {
    EXPECT_EQ(build(SyntheticMode::Total).run, SetRun::NoMemberFarm);
    member(*set, nullptr, 1);
    EXPECT_EQ(build(SyntheticMode::Total).run, SetRun::NoMemberFarm);
    member(*set, farm, 0);
    const int farms = V_Agriculteur.Nbelt;
    EXPECT_EQ(build(SyntheticMode::Mean).run, SetRun::NoContributor);
    EXPECT_EQ(V_Agriculteur.Nbelt, farms);

    member(*set, other(2011), 1);
    EXPECT_EQ(build(SyntheticMode::Total, {{}, [] { return true; }}).run, SetRun::Cancelled);
    EXPECT_EQ(V_Agriculteur.Nbelt, farms + 1);
    EXPECT_EQ(V_Agriculteur.trouveNom("TOTAL plaine"), nullptr);

    // The start year is the first line with a farm's, though it counts no head.
    const SyntheticFarm out = build(SyntheticMode::Total);
    ASSERT_EQ(out.run, SetRun::Done);
    EXPECT_EQ(out.farm->DefSim->An_0, 2020);
}

}  // namespace

namespace {

// Weights of a line: head-counts in total mode, shares of the year's total in mean
// mode (0 in a year nobody counts), the last date weighted as the tenth year.
TEST(SyntheticWeights, HeadCountsOrSharesOfTheYear) {
    CL_Ensemble set;
    CL_Agriculteur a, b;
    auto* first = new CL_AgriEff(&a);
    auto* second = new CL_AgriEff(&b);
    const int countsA[10] = {3, 0, 2, 2, 2, 2, 2, 2, 2, 1};
    const int countsB[10] = {1, 0, 2, 6, 6, 6, 6, 6, 6, 3};
    std::copy(countsA, countsA + 10, first->N_X);
    std::copy(countsB, countsB + 10, second->N_X);
    set.LesAgriEff.insNouveau(first);
    set.LesAgriEff.insNouveau(second);
    set.LesAgriEff.insNouveau(new CL_AgriEff(nullptr));  // no farm: not counted
    std::fill_n(set.LesAgriEff[2]->N_X, 10, 100);
    const HeadCountTotals totals = totalHeadCounts(set);
    EXPECT_EQ(totals, (HeadCountTotals{4, 0, 4, 8, 8, 8, 8, 8, 8, 4}));

    struct Case {
        SyntheticMode mode;
        std::array<float, 4> expected;  // years 1, 2, 3 and the last date
    };
    for (const Case& c : {Case{SyntheticMode::Total, {3, 0, 2, 1}}, Case{SyntheticMode::Mean, {0.75f, 0, 0.5f, 0.25f}}}) {
        const Weights w = syntheticWeights(*first, c.mode, totals);
        EXPECT_FLOAT_EQ(w[0], c.expected[0]);
        EXPECT_FLOAT_EQ(w[1], c.expected[1]);
        EXPECT_FLOAT_EQ(w[2], c.expected[2]);
        EXPECT_FLOAT_EQ(w[10], c.expected[3]);
        EXPECT_FLOAT_EQ(w[10], w[9]);
    }
}

// Head-counts up to the largest int are accepted: their totals are counted wide
// and each of two equal lines weighs half the year in mean mode.
TEST(SyntheticWeights, TotalsOfTheLargestHeadCountsDoNotOverflow) {
    CL_Ensemble set;
    CL_Agriculteur a, b;
    for (CL_Agriculteur* f : {&a, &b}) {
        auto* line = new CL_AgriEff(f);
        std::fill_n(line->N_X, 10, INT_MAX);
        set.LesAgriEff.insNouveau(line);
    }
    const HeadCountTotals totals = totalHeadCounts(set);
    EXPECT_EQ(totals[0], 2LL * INT_MAX);
    EXPECT_EQ(totals[9], 2LL * INT_MAX);
    const Weights w = syntheticWeights(*set.LesAgriEff[0], SyntheticMode::Mean, totals);
    EXPECT_FLOAT_EQ(w[0], 0.5f);
    EXPECT_FLOAT_EQ(w[10], 0.5f);
}

}  // namespace
