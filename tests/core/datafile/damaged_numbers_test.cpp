// Stored numbers that only a damaged file holds, past which the reader would
// have to count beyond int: each such file is refused like any damaged one.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/error_log.h"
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
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/CL_Sub.h"
#include "model/program_parts.h"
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

// A figure of the file that is no number (an infinity, a NaN) is read as 0 and told,
// the farm, the line and the year named, as the reader tells what it reads to check:
// the file is read, and nothing but numbers reaches the calculation or an export.
TEST_F(DamagedNumbers, FiguresThatAreNoNumberAreReadAsZeroAndTold) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    buildData();
    CL_Agriculteur* farm = V_Agriculteur.trouve(3);
    farm->DefSim->An_0 = 2020;
    auto* rain = new CL_Valeur;
    rain->Variable = V_Variable.trouve(0);
    rain->NoVariable = 0;
    for (int y = 0; y < 10; ++y) rain->Valeur[y] = 100.0f + static_cast<float>(y);
    rain->Valeur[3] = inf;
    rain->Valeur[4] = nan;
    rain->Valeur[5] = -inf;
    farm->LesVariables.insNouveau(rain);
    auto* aid = new CL_Sub;
    aid->Nom = "Aide";
    aid->Montant = nan;
    aid->AReal = 2020;
    aid->MReal = 1;
    aid->Duree = 5;
    farm->LesSubventions.insNouveau(aid);
    CL_Item* product = V_Produit[0];
    auto* typed = new CL_Formule;
    typed->No = product->No;
    typed->Item = product;
    typed->Nature = 0;
    typed->replaceProgram(0, tarvel::model::numberProgram(inf).release());
    farm->LesProduits.ins(typed);
    product->Prix = -inf;
    const std::string productName = product->Nom;
    const int productNo = product->No;
    const std::string path = writeFile("infini.tvl");

    programDataSet().purgeData();
    tarvel::errorLog().clear();
    int shown = 0;
    tarvel::errorLog().setOnShow([&shown] { ++shown; });
    ES->dataFilePath = path;
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    tarvel::errorLog().setOnShow({});
    fs::remove(tarvel::files::withExtension(path, ".bak"));

    const std::string told = " : nombre qui n'est pas un nombre (infini ou NaN), lu comme 0";
    const std::vector<std::string>& lines = tarvel::errorLog().lines();
    auto has = [&lines](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_EQ(lines.size(), 6u);
    for (int year : {2023, 2024, 2025})
        EXPECT_TRUE(has("Lecture  Ferme 3, variables, ligne 1, " + std::to_string(year) + told)) << year;
    EXPECT_TRUE(has("Lecture  Ferme 3, subventions, ligne 1" + told));
    EXPECT_TRUE(has("Lecture  Ferme 3, " + productName + ", 2020, noeuds de formule" + told));
    // A dictionary record: what was read, and the record's rank there.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&told](const std::string& l) {
                                return l.rfind("Lecture  \xE9l\xE9ments du dictionnaire, ligne ", 0) == 0 &&
                                       l.size() > told.size() && l.compare(l.size() - told.size(), told.size(), told) == 0;
                            }),
              1);
    // Read as 0, the others as they were; the subsidy read as 0 asks for no check.
    EXPECT_FALSE(has("Lecture  Ferme 3  Subvention !?"));
    EXPECT_EQ(shown, 1);
    const CL_Agriculteur* read = V_Agriculteur.trouve(3);
    ASSERT_EQ(read->LesVariables.Nbelt, 1);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(read->LesVariables[0]->Valeur[y], y >= 3 && y <= 5 ? 0.0f : 100.0f + static_cast<float>(y)) << y;
    EXPECT_EQ(read->LesSubventions[0]->Montant, 0.0f);
    ASSERT_NE(read->LesProduits.trouve(productNo), nullptr);
    EXPECT_EQ(read->LesProduits.trouve(productNo)->Prog[0]->Arbre->Nodes[0].valeur, 0.0f);
    EXPECT_EQ(V_Produit.trouve(productNo)->Prix, 0.0f);
}

}  // namespace
