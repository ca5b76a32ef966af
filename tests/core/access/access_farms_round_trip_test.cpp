#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "access_fixture.h"
#include "access_test_support.h"
#include "support/data_file_titles.h"

#include "access/access_exchange.h"
#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

namespace {

using namespace tarvel::access;

// Answers every box; the calculation of a fixture farm should ask nothing.
class QuietDialogs : public tarvel::Dialogs {
public:
    Answer message(const std::string& text, const std::string&, Buttons, Icon) override {
        texts.push_back(text);
        return Answer::Ok;
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
    std::vector<std::string> texts;
};

// A data set with its own data-file object and compiler, as the program's is.
struct OwnData {
    DataSet data;
    OwnData() {
        CL_ES& es = attachDataFileObject(data);
        attachCompiler(data);
        fillTitles(es.Textes);
        es.creerPostes();
        data.Compilateur->DiagnosticPath.clear();
    }

    // Every farm computed from one seed: the result lines, formula values and totals.
    std::vector<std::vector<float>> results() {
        std::vector<std::vector<float>> all;
        for (CL_Agriculteur* farm : data.V_Agriculteur) {
            tarvel::calc::FarmCalculationHooks hooks;
            tarvel::ErrorLog trace, log;
            tarvel::Random random;
            random.seed(17);
            QuietDialogs dialogs;
            tarvel::calc::calculateFarm(tarvel::calc::CalculationContext{
                data, *farm, tarvel::calc::ResultMode::SingleFarm, *data.Compilateur, hooks, trace, log, random,
                dialogs});
            std::vector<float> out{static_cast<float>(farm->No)};
            const CL_AgriRes& r = *farm->Resultat;
            // Lines and formulas by item: the import gives formulas back in that order.
            for (const CL_Vecteur<CL_QuanVal>* lines : {r.QVProduit, r.QVCharge, r.QVExternalite}) {
                std::vector<const CL_QuanVal*> sorted(lines->begin(), lines->end());
                std::stable_sort(sorted.begin(), sorted.end(),
                                 [](const CL_QuanVal* a, const CL_QuanVal* b) { return a->No < b->No; });
                for (const CL_QuanVal* l : sorted) {
                    out.push_back(static_cast<float>(l->No));
                    out.insert(out.end(), l->Qte, l->Qte + 10);
                    out.insert(out.end(), l->Val, l->Val + 10);
                }
            }
            for (const CL_Vecteur<CL_Formule>* v : farm->formulaVectors()) {
                std::vector<const CL_Formule*> sorted(v->begin(), v->end());
                std::stable_sort(sorted.begin(), sorted.end(),
                                 [](const CL_Formule* a, const CL_Formule* b) { return a->No < b->No; });
                for (const CL_Formule* f : sorted) out.insert(out.end(), f->Valeur, f->Valeur + 10);
            }
            for (const float* total : {r.TotProduit, r.TotCharge, r.Solde, r.ResultatCeg, r.EBE, r.CAF})
                out.insert(out.end(), total, total + 10);
            all.push_back(out);
        }
        return all;
    }
};

class FarmRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        options.logFolder = folder.path.string();
        tarvel::access::testing::addDictionaryFixture(source.data);
        tarvel::access::testing::addActivityFixture(source.data);
        tarvel::access::testing::addFarmFixture(source.data);
        // As a read of the data file leaves it: links made from the numbers, variants
        // numbered again (an element of a series made on a variant is then no variant).
        source.data.Es->LesAdresses();
        source.data.Es->NumeroterVariantes();
    }

    // The dictionary's import gives an item without a unit the currency, whose ratio
    // the quantities are divided by: the farms are computed with it on both sides.
    void unitsAsImported() {
        for (CL_Vecteur<CL_Item>* items : {&source.data.V_Produit, &source.data.V_Charge, &source.data.V_Externalite})
            for (CL_Item* i : *items)
                if (!i->Systeme && source.data.SysMonnaie) {
                    i->Systeme = source.data.SysMonnaie;
                    i->NoSysteme = source.data.SysMonnaie->No;
                }
    }

    ImportOutcome exportAndImport() {
        const std::string path = folder.file("farms.sqlite");
        const ExportOutcome out = exportDatabase(source.data, path, "Farms", options);
        EXPECT_TRUE(out.written) << out.message;
        EXPECT_TRUE(out.faults.empty()) << out.faults[0];
        const ImportOutcome in = importDatabase(target.data, path, options);
        EXPECT_TRUE(in.imported) << in.message;
        return in;
    }

    tarvel::access::testing::TempFolder folder;
    ExchangeOptions options;
    OwnData source, target;
};

// The farms, their variants and series, definitions, lines, formulas, criteria and
// distributions come back equal, the losses the exchange documents aside.
TEST_F(FarmRoundTrip, TheFarmFixtureComesBackEqual) {
    const std::string farms = tarvel::access::testing::dumpFarms(source.data);
    ASSERT_NE(farms.find("farm 0 'Nord'"), std::string::npos);
    const ImportOutcome in = exportAndImport();
    EXPECT_TRUE(in.problems.empty()) << in.problems[0];
    const std::string back = tarvel::access::testing::dumpFarms(target.data);
    EXPECT_EQ(back, farms);
    if (back != farms) {
        std::ofstream(folder.file("before.txt")) << farms;
        std::ofstream(folder.file("after.txt")) << back;
        std::system(("diff " + folder.file("before.txt") + " " + folder.file("after.txt") + " | head -40").c_str());
    }
}

// Every farm computes the same results before and after, conditional formulas too.
TEST_F(FarmRoundTrip, EachFarmComputesTheSameResults) {
    exportAndImport();
    unitsAsImported();
    const auto before = source.results();
    const auto after = target.results();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << "farm " << before[i][0];
}

// New lines of an imported farm take numbers after the ones read.
TEST_F(FarmRoundTrip, NextNumbersComeAfterTheLinesRead) {
    exportAndImport();
    for (const CL_Agriculteur* farm : target.data.V_Agriculteur) {
        for (const CL_Valeur* l : farm->Assolement) EXPECT_GT(farm->Assolement.NoX, l->No);
        for (const CL_Verger* l : farm->LesPerennes) EXPECT_GT(farm->LesPerennes.NoX, l->No);
    }
    EXPECT_GT(target.data.V_Agriculteur.NoX, 0);
}

}  // namespace
