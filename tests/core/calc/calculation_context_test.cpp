#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "farm_calculation_fixture.h"
#include "support/data_file_titles.h"
#include "support/temp_folder.h"

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/calculation_trace.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Elt.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace {

using namespace tarvel::calc;

// What tells two fixture farms apart.
struct Variant {
    float wheatPrice;
    float seedPrice;
    float yield;
    int firstYear;
    uint32_t seed;  // of the random quantity scenario
};

constexpr Variant kNorth{200.0f, 50.0f, 60.0f, 2020, 4242u};
constexpr Variant kSouth{170.0f, 65.0f, 45.0f, 2031, 77u};

// Records what one context's calculation told at once.
class RecordedDialogs : public tarvel::Dialogs {
public:
    Answer message(const std::string& text, const std::string&, Buttons, Icon) override {
        texts.push_back(text);
        return Answer::Ok;
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }

    std::vector<std::string> texts;
};

// The result lines, formula values, totals, the indicator and the trace's length.
std::vector<float> resultsOf(const CL_Agriculteur& farm, const CL_Indicateur& indicator,
                           const tarvel::ErrorLog& trace) {
    std::vector<float> out;
    const CL_AgriRes& r = *farm.Resultat;
    for (const CL_Vecteur<CL_QuanVal>* lines : {r.QVProduit, r.QVCharge, r.QVExternalite, r.CatProduit}) {
        out.push_back(static_cast<float>(lines->Nbelt));
        for (const CL_QuanVal* l : *lines) {
            out.insert(out.end(), l->Qte, l->Qte + 10);
            out.insert(out.end(), l->Val, l->Val + 10);
        }
    }
    for (const CL_Vecteur<CL_Formule>* v : farm.formulaVectors())
        for (const CL_Formule* f : *v) out.insert(out.end(), f->Valeur, f->Valeur + 10);
    for (const float* total : {r.TotProduit, r.TotCharge, r.Solde, r.ResultatCeg, r.EBE, r.CAF})
        out.insert(out.end(), total, total + 10);
    out.insert(out.end(), indicator.Valeur, indicator.Valeur + 10);
    out.push_back(static_cast<float>(trace.lines().size()));
    return out;
}

// A data set of its own (its data-file object and compiler attached, nothing shared
// with the program's data set) holding one farm: a wheat crop with straw, seed and an
// externality, a random scenario on the product quantities, and an indicator reading
// the farm's first year. The context it gives owns its hooks, trace, log and
// generator; no binding is installed: the core binds the formulas' elements.
class OwnFarmData {
public:
    explicit OwnFarmData(const Variant& v) : variant_(v) {
        attachDataFileObject(data);
        attachCompiler(data);
        fillTitles(data.Es->Textes);
        data.Es->creerPostes();
        data.Compilateur->DiagnosticPath.clear();

        CL_Categorie* cereals = category(data.V_CatProduit, "Céréales");
        CL_Categorie* inputs = category(data.V_CatCharge, "Intrants");
        auto* quintal = new CL_SystemeUnite("q", "t", "kt", 10.0f, 1000.0f);
        data.V_SystemeUnite.insNouveau(quintal);
        CL_Item* wheat = item(data.V_Produit, "Blé", cereals, v.wheatPrice);
        wheat->Systeme = quintal;
        CL_Item* straw = item(data.V_Produit, "Paille", cereals, 30.0f);
        CL_Item* seedItem = item(data.V_Charge, "Semence", inputs, v.seedPrice);
        CL_Item* co2 = item(data.V_Externalite, "CO2", data.V_CatExternalite.trouve(kCatExternaliteNegative), 0.0f);

        auto* crop = new CL_Atelier;
        crop->Nom = "Blé tendre";
        crop->Nature = 15;
        crop->NbPhase = 3;
        data.V_Culture.insNouveau(crop);
        line(crop->V_Produit, wheat, {0, v.yield, 0});
        line(crop->V_Produit, straw, {0, 3, 1});
        line(crop->V_Charge, seedItem, {2, 1, 0});
        line(crop->V_Externalite, co2, {0, 5, 0});

        auto* scenarios = new CL_Tendance;
        data.V_ScenQProd.insNouveau(scenarios);
        auto* d = new CL_Delta;
        d->Item = wheat;
        d->NoItem = wheat->No;
        d->Atelier = crop;
        d->NoAtelier = crop->No;
        d->Nature = crop->Nature;
        const float pcent[3] = {100, 60, 140}, proba[3] = {30, 30, 40};
        for (int l = 0; l < 3; ++l) {
            d->Pcent[l] = pcent[l];
            d->Proba[l] = proba[l];
        }
        scenarios->Lines->insNouveau(d);

        auto* indicators = category(data.V_CatIndic, "Eco");
        indicator_ = new CL_Indicateur;
        indicator_->Nom = "An";
        indicator_->NoCategorie = indicators->No;
        indicator_->Categorie = indicators;
        delete indicator_->Prog;
        indicator_->Prog = data.Compilateur->takeProgram("AN");
        data.V_Indicateur.insNouveau(indicator_);

        farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        farm->DefSim->An_0 = v.firstYear;
        farm->DefSim->TypeAlea = 3;
        farm->DefSim->ScenQProd = scenarios;
        data.V_Agriculteur.insNouveau(farm);
        auto* row = new CL_Valeur(crop);
        for (int j = 0; j < 10; ++j) row->Valeur[j] = static_cast<float>(10 + j % 3);
        farm->Assolement.insNouveau(row);
    }

    CalculationContext context() {
        return CalculationContext{data,   *farm,   ResultMode::SingleFarm, *data.Compilateur, hooks, trace, log,
                                  random, dialogs, true};
    }

    // Computes the farm from the variant's seed; what the calculation wrote.
    std::vector<float> compute() {
        random.seed(variant_.seed);
        calculateFarm(context());
        return snapshot();
    }

    std::vector<float> snapshot() const { return resultsOf(*farm, *indicator_, trace); }

    DataSet data;
    CL_Agriculteur* farm = nullptr;
    FarmCalculationHooks hooks;
    tarvel::ErrorLog trace;
    tarvel::ErrorLog log;
    tarvel::Random random;
    RecordedDialogs dialogs;

private:
    static constexpr auto category = &FarmCalculationTest::category;
    static constexpr auto item = &FarmCalculationTest::item;
    static constexpr auto line = &FarmCalculationTest::line;

    Variant variant_;
    CL_Indicateur* indicator_ = nullptr;
};

// A data set of its own read from a data file, with its data-file object and
// compiler: what it reads and computes goes to its own log and dialogs.
class ReadFarmData {
public:
    explicit ReadFarmData(const std::string& path) {
        CL_ES& es = attachDataFileObject(data);
        attachCompiler(data);
        fillTitles(es.Textes);
        es.creerPostes();
        es.messageLog = &log;
        es.messageDialogs = &dialogs;
        data.Compilateur->DiagnosticPath.clear();
        result = es.lireFichier(path, true);
    }

    // Computes the first farm from the seed; what the calculation wrote.
    std::vector<float> compute(uint32_t seed) {
        CL_Agriculteur& farm = *data.V_Agriculteur[0];
        random.seed(seed);
        calculateFarm(CalculationContext{data, farm, ResultMode::SingleFarm, *data.Compilateur, hooks, trace, log,
                                         random, dialogs});
        return resultsOf(farm, *data.V_Indicateur[0], trace);
    }

    DataSet data;
    CL_ES::ReadResult result = CL_ES::Failed;
    FarmCalculationHooks hooks;
    tarvel::ErrorLog trace;
    tarvel::ErrorLog log;
    tarvel::Random random;
    RecordedDialogs dialogs;
};


class CalculationContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        calculationTrace().clear();
        tarvel::errorLog().clear();
        tarvel::programRandom().seed(1);
    }
    void TearDown() override { programDataSet().reset(); }

    // Nothing of the program's data set, trace, log or generator was touched.
    void expectProgramStateUntouched() const {
        EXPECT_EQ(programDataSet().V_Elt.Nbelt, 0);
        EXPECT_EQ(programDataSet().AgriEnCours, nullptr);
        EXPECT_EQ(Compil->Farm, nullptr);
        EXPECT_EQ(Compil->Context, nullptr);
        EXPECT_TRUE(calculationTrace().empty());
        EXPECT_TRUE(tarvel::errorLog().empty());
        tarvel::Random fresh;
        fresh.seed(1);
        EXPECT_EQ(tarvel::programRandom().state(), fresh.state());
    }
};

TEST_F(CalculationContextTest, TwoDataSetsGiveTheSameResultsInEitherOrder) {
    OwnFarmData north(kNorth), south(kSouth), south2(kSouth), north2(kNorth);
    // Compiling the indicators outside a calculation wrote to the program's log.
    tarvel::errorLog().clear();
    // The core binds the formulas' elements: nothing was installed.
    EXPECT_FALSE(north.data.Compilateur->CompleteElt);
    const std::vector<float> northFirst = north.compute();
    const std::vector<float> southAfter = south.compute();
    const std::vector<float> southAgain = south.compute();
    const std::vector<float> northAfter = north.compute();
    EXPECT_EQ(northAfter, northFirst);
    EXPECT_EQ(southAgain, southAfter);
    EXPECT_NE(northFirst, southAfter);

    // Fresh data sets computed the other way round.
    EXPECT_EQ(south2.compute(), southAfter);
    EXPECT_EQ(north2.compute(), northFirst);

    // Each farm was computed over its own data set: its first year, its prices.
    const CL_AgriRes& r = *north.farm->Resultat;
    EXPECT_EQ(north.data.V_Indicateur[0]->Valeur[0], 2020.0f);
    EXPECT_EQ(south.data.V_Indicateur[0]->Valeur[0], 2031.0f);
    const CL_QuanVal* wheat = r.QVProduit->trouve(north.data.V_Produit[0]->No);
    ASSERT_NE(wheat, nullptr);
    ASSERT_NE(wheat->Qte[0], 0.0f);
    EXPECT_FLOAT_EQ(wheat->Val[0], wheat->Qte[0] * kNorth.wheatPrice);
    EXPECT_GT(north.data.V_Elt.Nbelt, 0);
    EXPECT_FALSE(north.trace.empty());
    expectProgramStateUntouched();
}

TEST_F(CalculationContextTest, TwoThreadsGiveTheSameResultsAsOneAfterTheOther) {
    std::vector<float> northAlone, southAlone;
    {
        OwnFarmData north(kNorth), south(kSouth);
        northAlone = north.compute();
        southAlone = south.compute();
    }
    // Many rounds, so that the two calculations overlap.
    constexpr int kRounds = 20;
    OwnFarmData north(kNorth), south(kSouth);
    tarvel::errorLog().clear();
    std::vector<std::vector<float>> northRuns(kRounds), southRuns(kRounds);
    std::thread a([&] {
        for (auto& run : northRuns) run = north.compute();
    });
    std::thread b([&] {
        for (auto& run : southRuns) run = south.compute();
    });
    a.join();
    b.join();
    for (int i = 0; i < kRounds; ++i) {
        EXPECT_EQ(northRuns[static_cast<size_t>(i)], northAlone) << "round " << i;
        EXPECT_EQ(southRuns[static_cast<size_t>(i)], southAlone) << "round " << i;
    }
    expectProgramStateUntouched();
}

// A farm of a data set read from a data file is computed through that data set's own
// context alike whether the program's data set holds another file or none, and the
// program's data set is left alone.
TEST_F(CalculationContextTest, AFarmReadIntoADataSetOfItsOwnComputesWhateverFileTheProgramHolds) {
    TempFolder dir;
    const std::string northFile = (dir.path() / "north.tvl").string();
    const std::string southFile = (dir.path() / "south.tvl").string();
    for (auto [variant, file] : {std::pair{kNorth, northFile}, std::pair{kSouth, southFile}}) {
        OwnFarmData own(variant);
        own.data.Es->dataFilePath = file;
        ASSERT_TRUE(own.data.Es->ecrireFichier());
    }
    tarvel::errorLog().clear();

    ReadFarmData alone(northFile);
    ASSERT_EQ(alone.result, CL_ES::Read);
    const std::vector<float> computedAlone = alone.compute(kNorth.seed);
    EXPECT_EQ(alone.data.V_Indicateur[0]->Valeur[0], 2020.0f);
    expectProgramStateUntouched();

    // The program's data set holds the other file, its farm computed.
    fillTitles(ES->Textes);
    ES->creerPostes();
    ASSERT_EQ(ES->lireFichier(southFile, true), CL_ES::Read);
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    CL_Agriculteur& programFarm = *V_Agriculteur[0];
    tarvel::calc::calculateFarm(programContext(programFarm));
    const std::vector<float> programResults = resultsOf(programFarm, *V_Indicateur[0], calculationTrace());
    const unsigned long generation = programDataSet().Generation;
    const int elements = V_Elt.Nbelt;
    tarvel::errorLog().clear();

    ReadFarmData beside(northFile);
    ASSERT_EQ(beside.result, CL_ES::Read);
    EXPECT_EQ(beside.compute(kNorth.seed), computedAlone);
    EXPECT_TRUE(beside.dialogs.texts.empty());
    EXPECT_NE(beside.data.V_Agriculteur[0], &programFarm);

    EXPECT_EQ(programDataSet().Generation, generation);
    EXPECT_EQ(V_Elt.Nbelt, elements);
    EXPECT_EQ(V_Indicateur[0]->Valeur[0], 2031.0f);
    EXPECT_EQ(resultsOf(programFarm, *V_Indicateur[0], calculationTrace()), programResults);
    EXPECT_TRUE(tarvel::errorLog().empty());
    EXPECT_EQ(ES->dataFilePath, southFile);
}

// What the calculation says about the data goes to the context's log and dialogs: a
// loan that cannot be scheduled is logged there, a calendar with a period of no length
// told there; the program's log stays empty.
TEST_F(CalculationContextTest, MessagesGoToTheContextsLogAndDialogs) {
    OwnFarmData own(kNorth);
    tarvel::errorLog().clear();
    auto* loan = new CL_EmpLT;
    loan->Nom = "Tracteur";
    loan->Montant = 1000;
    loan->Duree = 0;
    own.farm->LesEmpruntsLT.insNouveau(loan);
    auto* calendar = new CL_Calendrier;
    calendar->Nom = "Mauvais";
    auto* period = new CL_Periode;
    period->JDeb = period->JFin = 5;
    period->MDeb = period->MFin = 3;
    calendar->V_Periode.insNouveau(period);
    own.data.V_Calendrier.insNouveau(calendar);
    own.compute();
    EXPECT_EQ(own.dialogs.texts, std::vector<std::string>{" La période n° 1 a une duree nulle"});
    const std::vector<std::string>& lines = own.log.lines();
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("Tracteur") != std::string::npos; }),
              lines.end());
    expectProgramStateUntouched();
}

// The wrappers of the program compute over the program's data set, compiler, result
// mode, trace, log and generator.
TEST_F(CalculationContextTest, TheProgramContextNamesTheProgramsParts) {
    CL_Agriculteur farm;
    ModeResultat = 2;
    const CalculationContext c = programContext(farm);
    EXPECT_EQ(&c.data, &programDataSet());
    EXPECT_EQ(&c.farm, &farm);
    EXPECT_EQ(c.mode, ResultMode::Average);
    EXPECT_EQ(&c.compiler, Compil);
    EXPECT_EQ(&c.hooks, &farmCalculationHooks());
    EXPECT_EQ(&c.trace, &calculationTrace());
    EXPECT_EQ(&c.log, &tarvel::errorLog());
    EXPECT_EQ(&c.random, &tarvel::programRandom());
}

}  // namespace
