/*
 * Takes one data set through a whole batch change: load the demonstration file, load the keyword
 * table, apply the change file, write the result, then read it into a second data set. Most checks
 * run on that second set, so they cover the writer and the reader as well as the change itself.
 * Later steps need the earlier ones, which is why a failed step stops the test with ASSERT. The
 * CL_ES object attached to a data set does its reading and writing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "calc/CL_Compil.h"
#include "datafile/CL_ES.h"
#include "exchange/change_run.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

using namespace tarvel::exchange;

namespace {

const std::filesystem::path kSampleFolder = TARVEL_TABLES_DIR;

CL_Agriculteur* farmNamed(const DataSet& data, const char* name) { return data.V_Agriculteur.trouveNom(name); }

}  // namespace

// The sample change file shipped with the program, applied to the dictionary of
// the demonstration file as a batch run does, written and read back.
TEST(ChangeSample, SampleFileOnTheDemoDictionaryReadsBack) {
    TempFolder folder;
    DataSet base;
    CL_ES& es = attachDataFileObject(base);
    ASSERT_EQ(es.lireFichier(TARVEL_DEMO_FILE, false), CL_ES::Read);
    // No farm is present after this load, so the two farms counted later come from the change
    // file.
    ASSERT_EQ(base.V_Agriculteur.Nbelt, 0);
    const int trendsBefore = base.V_TendPrixProd.Nbelt;

    ChangeRun run(base);
    ASSERT_EQ(run.LireIdent(kSampleFolder / kKeywordTableFileName, 0), "");
    ChangeOutcome outcome = run.LireCsv(kSampleFolder / "sample_changes.csv");
    ASSERT_TRUE(outcome.applied) << outcome.refusal;
    EXPECT_EQ(outcome.errorLines, std::vector<std::string>{});
    EXPECT_EQ(outcome.farmsMade, 2);
    EXPECT_EQ(run.resultsChoice(true).statement, 51);
    EXPECT_EQ(base.V_TendPrixProd.Nbelt, trendsBefore);  // the demo's trend extended, not a new one

    es.globalDataOnly = false;
    // The same CL_ES object now writes, to a path inside the temporary folder, so the
    // demonstration file is not overwritten.
    es.dataFilePath = (folder.path() / "result.tvl").string();
    ASSERT_TRUE(es.ecrireFichier());

    DataSet result;
    CL_ES& reader = attachDataFileObject(result);
    ASSERT_EQ(reader.lireFichier(es.dataFilePath, true), CL_ES::Read);
    ASSERT_EQ(result.V_Agriculteur.Nbelt, 2);
    EXPECT_EQ(result.V_Agriculteur[0]->Nom, "Ferme des Tilleuls");

    const CL_Agriculteur* tilleuls = farmNamed(result, "Ferme des Tilleuls");
    ASSERT_NE(tilleuls, nullptr);
    EXPECT_EQ(tilleuls->DefSim->An_0, 2025);
    ASSERT_EQ(tilleuls->Assolement.Nbelt, 3);
    EXPECT_EQ(tilleuls->Assolement[0]->Atelier->Nom, "Blé tendre");
    EXPECT_FLOAT_EQ(tilleuls->Assolement[0]->Valeur[2], 55);
    ASSERT_EQ(tilleuls->LesChargesStruct.Nbelt, 1);
    const CL_Formule& upkeep = *tilleuls->LesChargesStruct[0];
    EXPECT_EQ(upkeep.Item->Nom, "Entretien des bâtiments");
    EXPECT_FLOAT_EQ(upkeep.Valeur[2], 1500);
    // Pointers are compared, not texts: slots 0 and 1 must still share one program after the file
    // is read back, while slot 2 has its own.
    ASSERT_NE(upkeep.Prog[0], nullptr);
    EXPECT_EQ(upkeep.Prog[0], upkeep.Prog[1]);
    EXPECT_NE(upkeep.Prog[1], upkeep.Prog[2]);
    // A compiler already attached is reused. The value 1500 stored in slot 2 must also come out
    // when the program itself is computed.
    CL_Compil& compiler = result.Compilateur ? *result.Compilateur : attachCompiler(result);
    float computed[10] = {};
    ASSERT_TRUE(compiler.Calcul(upkeep.Prog[2], 2, 3, computed));
    EXPECT_FLOAT_EQ(computed[2], 1500);
    ASSERT_EQ(tilleuls->LesMateriels.Nbelt, 1);
    EXPECT_EQ(tilleuls->LesMateriels[0]->Nom, "Semoir combiné");
    EXPECT_EQ(tilleuls->LesMateriels[0]->Tva->Nom, "Normal");
    ASSERT_EQ(tilleuls->LesPetitsMateriels.Nbelt, 10);
    EXPECT_FLOAT_EQ(tilleuls->LesPetitsMateriels[9]->ValAchat, 2000);

    const CL_Agriculteur* coteau = farmNamed(result, "EARL du Coteau");
    ASSERT_NE(coteau, nullptr);
    EXPECT_EQ(coteau->Assolement.Nbelt, 2);
    EXPECT_EQ(coteau->DefSim->TypeAlea, 1);

    const CL_Tendance* trend = result.V_TendPrixProd.trouveNom("Hausse des céréales");
    ASSERT_NE(trend, nullptr);
    ASSERT_EQ(trend->Lines->Nbelt, 2);
    const CL_Delta& barley = *(*trend->Lines)[1];
    EXPECT_EQ(barley.Item->Nom, "Orge");
    // 235 as a percentage of 190 is about 123.684, which a float cannot hold exactly, hence the
    // tolerance.
    EXPECT_NEAR(barley.Pcent[9], 235.0f * 100 / 190, 1e-3);
}
