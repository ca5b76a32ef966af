#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "datafile/CL_ES.h"
#include "datafile_fixture.h"
#include "farm/farm_creation.h"
#include "farm/farm_list.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

namespace fs = std::filesystem;

namespace {

struct LongSeriesFile : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        datafile_fixture::resetForDriver();
        dir = freshTestFolder("tarvel-series-");
    }
    void TearDown() override {
        programDataSet().reset();
        fs::remove_all(dir);
    }
};

// A series made by the operations, one decade still missing, is written and read back
// with its entries, ranks, copy flags, start years and carried areas.
TEST_F(LongSeriesFile, ASeriesMadeByTheOperationsReadsBack) {
    CL_Agriculteur& head = tarvel::farm::createFarm("Long", programDataSet());
    head.DefSim->An_0 = 2000;
    auto* row = new CL_Valeur;
    for (int y = 0; y < 10; ++y) row->Valeur[y] = static_cast<float>(y + 1);
    head.Assolement.insNouveau(row);
    tarvel::farm::CreerSerie(head, 40);
    tarvel::farm::completeSeries(head, programDataSet(), 2);  // decade 3 stays to be made
    ES->dataFilePath = (dir / "serie.tvl").string();
    ASSERT_TRUE(ES->ecrireFichier());

    programDataSet().purgeData();
    {
        ScriptedDialogs none;
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    ASSERT_EQ(V_Agriculteur.Nbelt, 3);
    CL_Agriculteur* first = V_Agriculteur[0];
    ASSERT_NE(first->LstSerie, nullptr);
    ASSERT_EQ(first->LstSerie->Count(), 4);
    EXPECT_EQ((*first->LstSerie)[3]->Agri, nullptr);
    for (int k = 0; k < 3; ++k) {
        CL_Agriculteur* f = (*first->LstSerie)[k]->Agri;
        ASSERT_NE(f, nullptr) << k;
        EXPECT_EQ(f->NoSerie, k);
        EXPECT_EQ(f->EstSerie, k > 0 ? 1 : 0);
        EXPECT_EQ(f->DefSim->An_0, 2000 + 10 * k);
        EXPECT_EQ(f->DefSim->NbAnSim, 40);
        EXPECT_EQ(f->Nom, "Long");
        ASSERT_NE(f->LstSerie, nullptr);
        EXPECT_EQ((*f->LstSerie)[k]->Agri, f);
        if (k > 0) {
            EXPECT_EQ(f->Assolement[0]->Valeur[0], 10.0f);
        }
    }
    // The missing decade is made once read, from the decade before.
    CL_Agriculteur* last = tarvel::farm::completeSeries(*first, programDataSet());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->DefSim->An_0, 2030);
    EXPECT_EQ(V_Agriculteur.Nbelt, 4);
}

// A copy deleted through the farm list's rule leaves an empty place that the writer
// writes as a decade still to be made.
TEST_F(LongSeriesFile, ACopyDeletedIsWrittenAsADecadeToMake) {
    CL_Agriculteur& head = tarvel::farm::createFarm("Long", programDataSet());
    head.DefSim->An_0 = 2000;
    tarvel::farm::CreerSerie(head, 30);
    CL_Agriculteur* third = tarvel::farm::completeSeries(head, programDataSet());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(tarvel::farm::deleteFarm(*third, programDataSet()).removed, 1);
    ES->dataFilePath = (dir / "serie.tvl").string();
    ASSERT_TRUE(ES->ecrireFichier());

    programDataSet().purgeData();
    {
        ScriptedDialogs none;
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    ASSERT_EQ(V_Agriculteur.Nbelt, 2);
    CL_Agriculteur* first = V_Agriculteur[0];
    ASSERT_NE(first->LstSerie, nullptr);
    ASSERT_EQ(first->LstSerie->Count(), 3);
    EXPECT_NE((*first->LstSerie)[1]->Agri, nullptr);
    EXPECT_EQ((*first->LstSerie)[2]->Agri, nullptr);
}

}  // namespace
