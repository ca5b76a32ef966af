#include <memory>
#include <vector>

#include "calc/calculation_context.h"
#include "calc/compil_texts.h"
#include "common/error_log.h"
#include "common/random.h"
#include "core/calc/farm_calculation_fixture.h"
#include "model/CL_Frequence.h"
#include "model/CL_Tendance.h"
#include "sets/monte_carlo_farm.h"
#include "variation/monte_carlo_stats.h"

namespace {

using namespace tarvel::variation;

// A farm growing Blé whose price scenario doubles it in year "B": each draw's
// price follows its own chain, through the real calculation and binding.
class MonteCarloFarm : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        crop = activity(V_Culture, "Blé tendre", 15, 1);
        line(crop->V_Produit, ble, {60});
        cropRow(crop, {10, 10, 12, 10, 10, 10, 10, 10, 10, 8});
        auto* scenario = new CL_Tendance;
        scenario->Nom = "Prix";
        V_ScenPrixProd.insNouveau(scenario);
        auto* d = new CL_Delta;
        d->Item = ble;
        d->NoItem = ble->No;
        d->Pcent[0] = 100.0f;
        d->Pcent[1] = 200.0f;
        scenario->Lines->insNouveau(d);
        farm->DefSim->ScenPrixProd = scenario;
        farm->DefSim->TypeAlea = 0;
        auto* half = new CL_Frequence;
        half->Nom = "Moitié";
        half->Pcent[0] = 50;
        half->Pcent[1] = 50;
        tables.add(half);
        price.Nature = 24;
        price.NoItemElt = ble->No;
        price.NoCateg = ble->NoCategorie;
    }

    std::vector<float> productValues() const {
        CL_QuanVal* l = resultLine(farm->Resultat->QVProduit, ble);
        return l ? tenOf(l->Val) : Years{};
    }

    CL_Atelier* crop = nullptr;
    OwnedList<CL_Frequence> tables;
    CL_Elt price;
};

TEST_F(MonteCarloFarm, EachDrawBindsItsOwnChainAndTheFarmEndsAsBefore) {
    tarvel::calc::CalculAgri(*farm);
    const std::vector<float> before = productValues();
    ASSERT_FALSE(before.empty());

    tarvel::programRandom().seed(1);
    MonteCarloRequest request;
    request.tables = &tables;
    request.element = "Prix du Blé";
    request.draws = 5;
    request.randomize = false;
    int progressed = 0;
    const tarvel::calc::CalculationContext context = tarvel::calc::programContext(*farm);
    const MonteCarloRun run = tarvel::sets::runMonteCarlo(context, price, request,
                                                          [&](int done, int) { progressed = done; });

    ASSERT_EQ(run.end, MonteCarloEnd::Completed);
    EXPECT_EQ(progressed, 5);
    ASSERT_EQ(run.draws.size(), 5u);
    EXPECT_EQ(run.draws[0].chain, "ABBBABAAAA");
    EXPECT_EQ(run.draws[4].chain, "BBBBBBBABA");
    for (const MonteCarloDraw& d : run.draws)
        for (int y = 0; y < 10; ++y)
            EXPECT_FLOAT_EQ(d.values[static_cast<size_t>(y)], d.chain[static_cast<size_t>(y)] == 'A' ? 200.0f : 400.0f)
                << d.chain << " " << y;
    EXPECT_EQ(farm->DefSim->TypeAlea, 0);
    EXPECT_EQ(std::string(farm->DefSim->Chaine), "AAAAAAAAAA");
    EXPECT_EQ(productValues(), before);
    // The draws' prices and scenarios are no message: however many draws, the user's
    // log gains nothing.
    EXPECT_TRUE(tarvel::errorLog().empty());

    const auto stats = CalculerMinMax(run.draws);
    ASSERT_TRUE(stats.has_value());
    EXPECT_EQ(stats->minimum[0], 200.0f);
    EXPECT_EQ(stats->maximum[0], 400.0f);
    EXPECT_FLOAT_EQ(stats->mean[0], (200.0f * 2 + 400.0f * 3) / 5);
}

// Every draw values a product whose formula reads an indicator with the indicator of
// each year, as the farm computed alone does.
TEST_F(MonteCarloFarm, EachDrawReadsTheIndicatorOfEachYear) {
    CL_Item* orge = productReadingAnIndicator(*farm);
    CL_Elt value;
    value.Nature = 0;
    value.NoItemElt = orge->No;
    value.NoCateg = orge->NoCategorie;
    MonteCarloRequest request;
    request.tables = &tables;
    request.element = "Orge";
    request.draws = 5;
    request.randomize = false;
    tarvel::errorLog().clear();  // of the formulas' compilation
    const MonteCarloRun run = tarvel::sets::runMonteCarlo(tarvel::calc::programContext(*farm), value, request);
    ASSERT_EQ(run.end, MonteCarloEnd::Completed) << run.message;
    ASSERT_EQ(run.draws.size(), 5u);
    for (const MonteCarloDraw& d : run.draws) EXPECT_TRUE(near(Years(d.values.begin(), d.values.end()), tenthsPlusOne()));
    EXPECT_TRUE(tarvel::errorLog().empty()) << tarvel::errorLog().lines().front();
}

// A run of 100 draws whose farm divides by zero leaves each line of the log once, with
// the number of calculations that told it: the draws and the calculation after them.
TEST_F(MonteCarloFarm, ARunTellsEachLineOnceWithItsCount) {
    auto* typed = new CL_Formule;
    typed->No = semence->No;
    typed->Item = semence;
    typed->Nom = semence->Nom;
    typed->Nature = 1;
    CL_Prog* divides = Compil->takeProgram("1 / 0");
    ASSERT_NE(divides, nullptr);
    for (int y = 0; y < 10; ++y) typed->replaceProgram(y, divides);
    farm->LesCharges.ins(typed);
    tarvel::ErrorLog& log = tarvel::errorLog();
    log.clear();
    MonteCarloRequest request;
    request.tables = &tables;
    request.element = "Prix du Blé";
    request.draws = 100;
    request.randomize = false;
    const MonteCarloRun run = tarvel::sets::runMonteCarlo(tarvel::calc::programContext(*farm), price, request);
    ASSERT_EQ(run.end, MonteCarloEnd::Completed);
    ASSERT_EQ(log.lines().size(), 10u);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(log.lines()[static_cast<size_t>(y)], tarvel::calc::divisionByZero(farm->Nom + " : Semence", 2020 + y));
        EXPECT_EQ(log.timesTold(static_cast<size_t>(y)), 101u);
    }
    // A calculation outside a run tells its lines once more.
    tarvel::calc::CalculAgri(*farm);
    EXPECT_EQ(log.lines().size(), 20u);
    log.clear();
}

}  // namespace
