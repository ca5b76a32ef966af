// Stored numbers that only a damaged file holds, past which the reader would
// have to count beyond int: each such file is refused like any damaged one.

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "common/files.h"
#include "datafile_fixture.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Espece.h"
#include "model/CL_Repart.h"
#include "model/DataSet.h"
#include "model/binary_io.h"
#include "datafile/datafile_sections.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using Answer = tarvel::Dialogs::Answer;

namespace {

struct DamagedNumbers : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        datafile_fixture::resetForDriver();
        dir = freshTestFolder("tarvel-numbers-");
    }
    void TearDown() override {
        programDataSet().reset();
        fs::remove_all(dir);
    }

    // Every record kind, a farm with a distribution row among them.
    static void buildData() {
        programDataSet().purgeData();
        datafile_fixture::buildRichGlobalData();
        datafile_fixture::buildRichSetsData();
        CL_Agriculteur* farm = V_Agriculteur.trouve(3);
        farm->LesRepartItem.ins(new CL_ItemRepart(0, 0));
        farm->LesRepartItem.NoX = 1;
    }

    // The data file as the program writes it, without the steps after a write.
    std::string writeFile(const std::string& name) {
        tarvel::io::BinaryWriter w;
        w.i32(136);
        tarvel::datafile::writeGlobal(w, programDataSet());
        tarvel::datafile::writeFarms(w, programDataSet());
        tarvel::datafile::writeSetsAndClosing(w, programDataSet());
        fs::path p = dir / name;
        spit(p, w.bytes());
        return p.string();
    }
};

TEST_F(DamagedNumbers, NumbersThatLeaveNoNextOneRefuseTheFile) {
    auto advances = [] { return &V_Perenne.trouve(5)->V_EEF; };  // two advances
    auto distributions = [] { return &V_Agriculteur.trouve(3)->LesRepartItem; };  // one row
    auto setLines = [] { return &V_Ensemble.trouve(2)->LesAgriEff; };  // two farm lines
    auto period = [] { return V_Calendrier[0]->V_Periode[0]; };  // 1 March to 31 May
    struct Case {
        const char* what;
        std::function<void()> damage;
        bool refused;
    } cases[] = {
        {"category numbered INT_MAX", [] { V_CatCharge[0]->No = INT_MAX; }, true},
        {"species numbered INT_MAX", [] { V_Espece[0]->No = INT_MAX; }, true},
        // Rows numbered anew at each read are numbered below the stored next number.
        {"advances numbered up to INT_MAX", [&] { advances()->NoX = INT_MAX; }, false},
        {"distributions numbered up to INT_MAX", [&] { distributions()->NoX = INT_MAX; }, false},
        {"set lines numbered up to INT_MAX", [&] { setLines()->NoX = INT_MAX; }, false},
        {"available days past int", [&] { period()->PcentDispo = 100000000; }, true},
        {"available days below int", [&] { period()->PcentDispo = -100000000; }, true},
        {"available days of a large share", [&] { period()->PcentDispo = 1000000; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        buildData();
        c.damage();
        const std::string path = writeFile("damaged.tvl");
        const std::string bytes = slurp(path);
        programDataSet().purgeData();
        ES->dataFilePath = path;
        ScriptedDialogs d;
        if (!c.refused) {
            EXPECT_EQ(ES->lireFichier(true), CL_ES::Read);
            EXPECT_EQ(d.shown.size(), 0u);
            fs::remove(tarvel::files::withExtension(path, ".bak"));
            continue;
        }
        d.then(Answer::Ok);
        EXPECT_EQ(ES->lireFichier(true), CL_ES::Failed);
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].icon, tarvel::Dialogs::Icon::Stop);
        EXPECT_EQ(d.shown[0].text.rfind("Fichier illisible ou endommagé", 0), 0u) << d.shown[0].text;
        EXPECT_NE(d.shown[0].text.find("impossible"), std::string::npos) << d.shown[0].text;
        EXPECT_EQ(V_Agriculteur.Nbelt, 0);
        EXPECT_EQ(V_Calendrier.Nbelt, 0);
        EXPECT_TRUE(slurp(path) == bytes);
        EXPECT_FALSE(fs::exists(tarvel::files::withExtension(path, ".bak")));
        EXPECT_EQ(ES->dataFilePath, "");
    }
}

// A first simulated year the calculation cannot count with refuses the file, named
// with the farm: the data in place stay, the file is not written back.
TEST_F(DamagedNumbers, AFirstYearOutsideTheCalculationsRangeRefusesTheFile) {
    struct Case {
        int year;
        bool refused;
    } cases[] = {{2147483646, true}, {INT_MIN, true}, {999, true}, {10000, true}, {1000, false}, {9999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        buildData();
        CL_Agriculteur* farm = V_Agriculteur.trouve(3);
        farm->DefSim->An_0 = c.year;
        const std::string name = farm->Nom;
        const std::string path = writeFile("annee.tvl");
        const std::string bytes = slurp(path);
        buildData();  // the data in place before the read
        const int farms = V_Agriculteur.Nbelt;
        CL_Agriculteur* first = V_Agriculteur[0];
        ES->dataFilePath = path;
        ScriptedDialogs d;
        if (!c.refused) {
            EXPECT_EQ(ES->lireFichier(true), CL_ES::Read);
            EXPECT_EQ(V_Agriculteur.trouve(3)->DefSim->An_0, c.year);
            fs::remove(tarvel::files::withExtension(path, ".bak"));
            continue;
        }
        d.then(Answer::Ok);
        EXPECT_EQ(ES->lireFichier(true), CL_ES::Failed);
        ASSERT_EQ(d.shown.size(), 1u);
        const std::string& text = d.shown[0].text;
        EXPECT_EQ(d.shown[0].icon, tarvel::Dialogs::Icon::Stop);
        EXPECT_NE(text.find("annee.tvl"), std::string::npos) << text;
        EXPECT_NE(text.find(name), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(c.year)), std::string::npos) << text;
        EXPECT_NE(text.find("1000"), std::string::npos) << text;
        EXPECT_NE(text.find("9999"), std::string::npos) << text;
        EXPECT_EQ(V_Agriculteur.Nbelt, farms);
        EXPECT_EQ(V_Agriculteur[0], first);
        EXPECT_TRUE(slurp(path) == bytes);
        EXPECT_FALSE(fs::exists(tarvel::files::withExtension(path, ".bak")));
    }
}

}  // namespace
