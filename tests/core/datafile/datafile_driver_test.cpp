#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "common/error_log.h"
#include "common/files.h"
#include "datafile_fixture.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Repart.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_PossibOcPlact.h"
#include "datafile/CL_ES.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/binary_io.h"
#include "support/file_size_limit.h"
#include "support/scripted_dialogs.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using Answer = tarvel::Dialogs::Answer;

namespace {

struct DataFileDriver : ::testing::Test {
    fs::path dir;

    void SetUp() override {
        datafile_fixture::resetForDriver();
        dir = freshTestFolder("tarvel-driver-");
    }
    void TearDown() override {
        programDataSet().reset();
        fs::remove_all(dir);
    }

    // A small data set with a farm in it.
    void makeData() {
        auto* tva = new CL_Tva;
        tva->Nom = "Normal";
        tva->Taux = 20;
        V_Tva.insNouveau(tva);
        auto* cat = new CL_Categorie;
        cat->Nom = "Céréales";
        V_CatProduit.insNouveau(cat);
        auto* produit = new CL_Item;
        produit->Nom = "Blé";
        produit->Categorie = cat;
        produit->NoCategorie = cat->No;
        V_Produit.insNouveau(produit);
        auto* farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        farm->DefSim->MDeb = 7;
        V_Agriculteur.insNouveau(farm);
        AgriEnCours = farm;
    }

    std::string writeData(const std::string& name) {
        ES->dataFilePath = (dir / name).string();
        EXPECT_TRUE(ES->ecrireFichier());
        return ES->dataFilePath;
    }

    // A file holding every record kind with sets of farms, numbered as the program
    // numbers them (insNouveau), some deleted since.
    std::string writeRichFile(const std::string& name) {
        programDataSet().purgeData();
        datafile_fixture::buildRichGlobalData();
        datafile_fixture::buildRichSetsData();
        CL_Agriculteur* farm = V_Agriculteur.trouve(3);
        farm->LesRepartItem.ins(new CL_ItemRepart(0, 0));
        farm->LesRepartItem.NoX = 1;
        V_Ensemble.trouve(2)->LesAgriEff.NoX = 3;
        V_Perenne.trouve(5)->V_EEF.NoX = 4;
        return writeData(name);
    }
};

TEST_F(DataFileDriver, WritingWithNoPathDoesNothing) {
    ScriptedDialogs none;
    ES->dataFilePath.clear();
    EXPECT_FALSE(ES->ecrireFichier());
}

TEST_F(DataFileDriver, WriteReadWriteGivesTheSameBytes) {
    makeData();
    std::string path = writeData("a.tvl");
    std::string first = slurp(path);
    ASSERT_GE(first.size(), 8u);
    tarvel::io::BinaryReader head(first);
    EXPECT_EQ(head.i32(), 136);

    programDataSet().purgeData();
    {
        ScriptedDialogs none;
        EXPECT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(V_Agriculteur[0]->Nom, "Ferme");
    EXPECT_EQ(AgriEnCours, V_Agriculteur[0]);
    EXPECT_EQ(MDebEnCours, 7);
    EXPECT_EQ(V_Produit[0]->Nom, "Blé");
    // The backup is made by the first store, not by the read.
    EXPECT_FALSE(fs::exists(tarvel::files::withExtension(path, ".bak")));

    // A read and a write give back the very same bytes (trend positions never
    // chosen, -1, are written as a read leaves them, 0).
    spit(path, first + "x");  // what is on disk when the store comes is what the backup keeps
    ASSERT_TRUE(ES->ecrireFichier());
    EXPECT_EQ(slurp(tarvel::files::withExtension(path, ".bak")), first + "x");
    std::string second = slurp(path);
    EXPECT_TRUE(second == first);
    // Only the first store after a read makes the copy.
    ASSERT_TRUE(ES->ecrireFichier());
    EXPECT_EQ(slurp(tarvel::files::withExtension(path, ".bak")), first + "x");
    programDataSet().purgeData();
    {
        ScriptedDialogs none;
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    ASSERT_TRUE(ES->ecrireFichier());
    EXPECT_EQ(slurp(path), second);
}

// A file read and written with nothing changed gives back its very bytes, again and
// again: the demonstration file, and a file holding every record kind with sets of
// farms, whose lines, advances and distributions are numbered anew at each read.
TEST_F(DataFileDriver, AFileReadAndWrittenUnchangedKeepsItsBytes) {
    auto richFile = [&] { return writeRichFile("rich.tvl"); };
    auto demoFile = [&] {
        const fs::path path = dir / "Demo.tvl";
        fs::copy_file(TARVEL_DEMO_FILE, path);
        return path.string();
    };
    struct Case {
        const char* what;
        std::function<std::string()> make;
    };
    const Case cases[] = {{"demonstration file", demoFile}, {"every record kind", richFile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ES->dataFilePath = c.make();
        const std::string original = slurp(ES->dataFilePath);
        for (int trip = 1; trip <= 2; ++trip) {
            programDataSet().purgeData();
            {
                ScriptedDialogs none;
                ASSERT_EQ(ES->lireFichier(true), CL_ES::Read) << trip;
            }
            ASSERT_GT(V_Ensemble.Nbelt, 0) << trip;
            ASSERT_TRUE(ES->ecrireFichier()) << trip;
            const std::string written = slurp(ES->dataFilePath);
            ASSERT_EQ(written.size(), original.size()) << trip;
            // Where the bytes first differ, for a fault's report.
            const auto at = std::mismatch(written.begin(), written.end(), original.begin()).first - written.begin();
            EXPECT_TRUE(written == original) << "trip " << trip << ", first difference at byte " << at;
        }
    }
}

// A data set of its own, with its own data-file object, beside the program's.
struct OwnDataSet {
    DataSet data;
    CL_ES& es = attachDataFileObject(data);

    OwnDataSet() {
        es.Textes = ES->Textes;
        es.creerPostes();
    }
};

// Two files read into two data sets of their own while the program's data set holds
// a third: each is written back with its very bytes, and the program's data, its
// file and its records are left alone.
TEST_F(DataFileDriver, TwoFilesReadSideBySideAreEachWrittenBackByteForByte) {
    const std::string richPath = writeRichFile("rich.tvl");
    const fs::path demoPath = dir / "Demo.tvl";
    fs::copy_file(TARVEL_DEMO_FILE, demoPath);

    programDataSet().purgeData();
    makeData();
    TvaImmo = TvaDefaut = V_Tva[0];
    const std::string programPath = writeData("program.tvl");
    const std::string programBytes = slurp(programPath);
    CL_Agriculteur* programFarm = V_Agriculteur[0];
    const unsigned long generation = programDataSet().Generation;

    OwnDataSet demo, rich;
    {
        ScriptedDialogs none;
        ASSERT_EQ(demo.es.lireFichier(demoPath.string(), true), CL_ES::Read);
        ASSERT_EQ(rich.es.lireFichier(richPath, true), CL_ES::Read);
    }
    EXPECT_EQ(demo.es.dataFilePath, demoPath.string());
    EXPECT_EQ(rich.es.fileVersion, 136);
    for (OwnDataSet* own : {&demo, &rich}) {
        ASSERT_GT(own->data.V_Agriculteur.Nbelt, 0);
        ASSERT_GT(own->data.V_Ensemble.Nbelt, 0);
        ASSERT_GT(own->data.V_Elt.Nbelt, 0);
        // Every farm's small equipment, a set's total farm's too, takes a VAT rate of
        // its own data set.
        std::vector<const CL_Agriculteur*> farms(own->data.V_Agriculteur.begin(), own->data.V_Agriculteur.end());
        for (const CL_Ensemble* set : own->data.V_Ensemble) farms.push_back(set->AgriTotal);
        for (const CL_Agriculteur* farm : farms) {
            const CL_Tva* rate = farm->PetitMaterielItem->Tva;
            EXPECT_TRUE(!rate || own->data.V_Tva.indexOf(rate) >= 0) << farm->Nom;
        }
    }

    demo.es.dataFilePath = (dir / "demo-again.tvl").string();
    rich.es.dataFilePath = (dir / "rich-again.tvl").string();
    ASSERT_TRUE(rich.es.ecrireFichier());
    ASSERT_TRUE(demo.es.ecrireFichier());
    EXPECT_TRUE(slurp(demo.es.dataFilePath) == slurp(demoPath));
    EXPECT_TRUE(slurp(rich.es.dataFilePath) == slurp(richPath));

    EXPECT_EQ(programDataSet().Generation, generation);
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(V_Agriculteur[0], programFarm);
    EXPECT_EQ(programFarm->Nom, "Ferme");
    EXPECT_EQ(AgriEnCours, programFarm);
    EXPECT_EQ(V_Ensemble.Nbelt, 0);
    EXPECT_EQ(ES->dataFilePath, programPath);
    EXPECT_TRUE(slurp(programPath) == programBytes);
}

// Farms enough for a file of several pieces of the writer, with texts longer than a piece.
void makeLargeData() {
    for (int k = 0; k < 40; ++k) {
        auto* farm = new CL_Agriculteur;
        farm->Nom = "Ferme " + std::to_string(k);
        farm->Notes = std::string(static_cast<size_t>(k) * 1000 + 7, static_cast<char>('a' + k % 26));
        for (int r = 0; r < 30; ++r) {
            auto* line = new CL_FN_Xp1;
            for (int y = 0; y < 11; ++y) line->Val[y] = static_cast<float>(k * 100 + r + y) / 8;
            farm->LesImmoGlobales.insNouveau(line);
        }
        V_Agriculteur.insNouveau(farm);
    }
    AgriEnCours = V_Agriculteur[0];
}

TEST_F(DataFileDriver, AFileOfManyPiecesIsSavedTheSameTwiceAndReadBackWhole) {
    makeData();
    makeLargeData();
    const std::string path = writeData("large.tvl");
    const std::string first = slurp(path);
    ASSERT_GT(first.size(), 3 * tarvel::io::BinaryWriter::kPieceSize);
    ASSERT_TRUE(ES->ecrireFichier());
    EXPECT_TRUE(slurp(path) == first);

    programDataSet().purgeData();
    {
        ScriptedDialogs none;
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    ASSERT_TRUE(ES->ecrireFichier());
    EXPECT_TRUE(slurp(tarvel::files::withExtension(path, ".bak")) == first);
    ASSERT_EQ(V_Agriculteur.Nbelt, 41);
    const CL_Agriculteur& last = *V_Agriculteur[40];
    EXPECT_EQ(last.Nom, "Ferme 39");
    EXPECT_EQ(last.Notes, std::string(39007, 'a' + 39 % 26));
    ASSERT_EQ(last.LesImmoGlobales.Nbelt, 30);
    EXPECT_EQ(last.LesImmoGlobales[29]->Val[10], (3900 + 29 + 10) / 8.0f);
    // From the first read on (which normalises), a read and a save give back the same bytes.
    ASSERT_TRUE(ES->ecrireFichier());
    const std::string second = slurp(path);
    EXPECT_EQ(second.size(), first.size());
    programDataSet().purgeData();
    {
        ScriptedDialogs none;
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    ASSERT_TRUE(ES->ecrireFichier());
    EXPECT_TRUE(slurp(path) == second);
}

// The disk fills up once some pieces are in the file: the file saved before stays
// whole, no temporary file is left, and the user is told.
TEST_F(DataFileDriver, ASaveThatFailsAfterSomePiecesKeepsTheFileBefore) {
    makeData();
    makeLargeData();
    const std::string path = writeData("full.tvl");
    const std::string good = slurp(path);
    V_Agriculteur[3]->Nom = "Renommée";
    int status = runWithFileSizeLimit(good.size() / 2, /*killOnExcess=*/false, [&] {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        const bool written = ES->ecrireFichier();
        const bool told = d.shown.size() == 1 && d.shown[0].icon == tarvel::Dialogs::Icon::Error &&
                          d.shown[0].text.find("écriture impossible") != std::string::npos;
        return !written && told ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(slurp(path) == good);
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(DataFileDriver, MissingFileAsksForANewOne) {
    ES->dataFilePath = (dir / "absent.tvl").string();
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        EXPECT_EQ(ES->lireFichier(true), CL_ES::NewRequested);
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, ES->dataFilePath + " n'existe pas");
        EXPECT_EQ(d.shown[0].caption, "Probleme");
    }
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        EXPECT_EQ(ES->lireFichier(true), CL_ES::Failed);
    }
    // after a failed read nothing may be written anywhere
    EXPECT_EQ(ES->dataFilePath, "");
    EXPECT_FALSE(ES->ecrireFichier());
}

TEST_F(DataFileDriver, UnknownVersionsAreRefusedWithoutBackup) {
    for (int version : {99, 100, 137, -5}) {
        fs::path p = dir / ("v" + std::to_string(version) + ".tvl");
        tarvel::io::BinaryWriter w;
        w.i32(version);
        w.i32(0);
        spit(p, w.bytes());
        ES->dataFilePath = p.string();
        ScriptedDialogs d;
        d.then(Answer::Ok);
        EXPECT_EQ(ES->lireFichier(true), CL_ES::Failed) << version;
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].icon, tarvel::Dialogs::Icon::Stop);
        EXPECT_FALSE(fs::exists(tarvel::files::withExtension(p.string(), ".bak")));
        EXPECT_EQ(slurp(p), w.bytes());
    }
}

TEST_F(DataFileDriver, OlderVersionRefusedByTheUserLeavesTheFileAlone) {
    fs::path p = dir / "old.tvl";
    tarvel::io::BinaryWriter w;
    w.i32(121);
    w.i32(0);
    spit(p, w.bytes());
    ES->dataFilePath = p.string();
    ScriptedDialogs d;
    d.then(Answer::No);
    EXPECT_EQ(ES->lireFichier(true), CL_ES::Failed);
    EXPECT_EQ(d.shown[0].text, "Version 1.21 : mettre a jour ?");
    EXPECT_EQ(d.shown[0].caption, "Version actuelle 1.36");
    EXPECT_EQ(slurp(p), w.bytes());
    EXPECT_FALSE(fs::exists(dir / "old.bak"));
}

// Nothing of a damaged file comes into the data, which stay as they were; the
// path, naming a file that was not read, is cleared so that nothing is written there.
TEST_F(DataFileDriver, DamagedFileIsRefusedLeavesTheDataAndIsNeverRewritten) {
    makeData();
    std::string path = writeData("d.tvl");
    std::string good = slurp(path);
    CL_Agriculteur* farm = V_Agriculteur[0];
    for (size_t cut : {size_t(4), size_t(9), good.size() / 2, good.size() - 1}) {
        std::string damaged = good.substr(0, cut);
        spit(path, damaged);
        ES->dataFilePath = path;
        const unsigned long generation = programDataSet().Generation;
        ScriptedDialogs d;
        d.then(Answer::Ok);
        EXPECT_EQ(ES->lireFichier(true), CL_ES::Failed) << cut;
        EXPECT_EQ(V_Agriculteur.Nbelt, 1);
        EXPECT_EQ(V_Agriculteur[0], farm);
        EXPECT_EQ(farm->Nom, "Ferme");
        EXPECT_EQ(V_Produit.Nbelt, 1);
        EXPECT_EQ(AgriEnCours, farm);
        EXPECT_EQ(programDataSet().Generation, generation);
        EXPECT_EQ(slurp(path), damaged);
        EXPECT_FALSE(fs::exists(dir / "d.bak"));
        EXPECT_EQ(ES->dataFilePath, "");
    }
}

// The disk fills up (or the save is killed) while the backup owed by a read is
// written at the first store: the data file and the earlier backup stay whole.
TEST_F(DataFileDriver, ABackupThatCannotBeWrittenKeepsTheGoodOne) {
    makeData();
    std::string path = writeData("b.tvl");
    const std::string bak = tarvel::files::withExtension(path, ".bak");
    const std::string good = slurp(path);
    ASSERT_GT(good.size(), 200u);
    {
        ScriptedDialogs none;
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    ASSERT_TRUE(ES->ecrireFichier());
    ASSERT_EQ(slurp(bak), good);
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "disk full");
        int status = runWithFileSizeLimit(good.size() / 2, killed, [&] {
            ES->dataFilePath = path;
            {
                ScriptedDialogs none;
                if (ES->lireFichier(true) != CL_ES::Read) return 1;
            }
            ScriptedDialogs refused;
            refused.then(Answer::Ok);
            return ES->ecrireFichier() ? 1 : 0;
        });
        if (killed) {
            EXPECT_TRUE(WIFSIGNALED(status)) << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        // Compared whole, without printing kilobytes of bytes.
        EXPECT_TRUE(slurp(bak) == good) << slurp(bak).size() << " bytes of " << good.size();
        EXPECT_TRUE(slurp(path) == good);
    }
    // The next store's backup removes what the killed one left.
    ES->dataFilePath = path;
    {
        ScriptedDialogs none;
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    ASSERT_TRUE(ES->ecrireFichier());
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(DataFileDriver, GlobalDataOnlyReadCannotBeStoredOver) {
    makeData();
    std::string path = writeData("g.tvl");
    std::string whole = slurp(path);
    programDataSet().purgeData();
    {
        ScriptedDialogs none;
        EXPECT_EQ(ES->lireFichier(false), CL_ES::Read);
    }
    EXPECT_EQ(V_Produit.Nbelt, 1);
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    EXPECT_FALSE(fs::exists(dir / "g.bak"));
    {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        EXPECT_FALSE(ES->ecrireFichier());
    }
    EXPECT_EQ(slurp(path), whole);
    // saving under another name is allowed
    ES->dataFilePath = (dir / "other.tvl").string();
    ES->globalDataOnly = false;
    EXPECT_TRUE(ES->ecrireFichier());
}

// The file keeps overdraft and placement settings only beside distribution keys: a
// store that drops them says so, naming the farms; with a key they are stored silently.
TEST_F(DataFileDriver, AStoreThatDropsTheSettingsForWantOfAKeySaysSo) {
    makeData();
    AgriEnCours->PossibOcPlact = new CL_PossibOcPlact;
    AgriEnCours->PossibOcPlact->MaxOc1[0] = 1000;
    {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        writeData("sans-cle.tvl");
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_NE(d.shown[0].text.find("Ferme"), std::string::npos) << d.shown[0].text;
        EXPECT_EQ(d.shown[0].icon, tarvel::Dialogs::Icon::Warning);
    }
    auto* key = new CL_Repart;
    key->Nom = "Janvier";
    key->Detail.emplace_back(13, 100.0f);
    V_Repart.insNouveau(key);
    {
        ScriptedDialogs none;
        writeData("avec-cle.tvl");
        EXPECT_TRUE(none.shown.empty());
    }
    programDataSet().purgeData();
    {
        ScriptedDialogs none;
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    ASSERT_NE(V_Agriculteur[0]->PossibOcPlact, nullptr);
    EXPECT_EQ(V_Agriculteur[0]->PossibOcPlact->MaxOc1[0], 1000.0f);
}

TEST_F(DataFileDriver, FailedWriteKeepsTheOldFileAndSaysSo) {
    makeData();
    std::string path = writeData("w.tvl");
    std::string before = slurp(path);
    V_Produit[0]->Nom = "Orge";
    // a folder that does not exist
    ES->dataFilePath = (dir / "missing" / "w.tvl").string();
    {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        EXPECT_FALSE(ES->ecrireFichier());
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].caption, "IMPOSSIBLE");
        EXPECT_EQ(d.shown[0].text.rfind(" Pas de fichier OU fichier protégé en écriture", 0), 0u);
    }
    // a target that cannot be replaced (a folder in its place)
    fs::create_directories(dir / "busy.tvl");
    ES->dataFilePath = (dir / "busy.tvl").string();
    {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        EXPECT_FALSE(ES->ecrireFichier());
    }
    EXPECT_TRUE(fs::is_directory(dir / "busy.tvl"));
    // a file the user made read-only, refused to root too
    fs::permissions(path, fs::perms(0444));
    ES->dataFilePath = path;
    {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        EXPECT_FALSE(ES->ecrireFichier());
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text.rfind(" Pas de fichier OU fichier protégé en écriture\n" + path, 0), 0u)
            << d.shown[0].text;
    }
    EXPECT_EQ(fs::status(path).permissions(), fs::perms(0444));
    EXPECT_EQ(slurp(path), before);
    // no temporary file is left behind
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// The store refuses data holding a record the reader would refuse, with the
// reader's message naming it, and leaves the file on disk as it was; once the
// record mended, it stores, and the file reads back.
TEST_F(DataFileDriver, AStoreRefusesWhatTheReaderWouldRefuseAndLeavesTheFile) {
    struct Case {
        const char* what;
        std::function<void()> damage, mend;
        std::vector<std::string> said;
    };
    auto farm = [] { return V_Agriculteur[0]; };
    auto period = [] { return V_Calendrier[0]->V_Periode[0]; };
    auto indicator = [] { return V_Indicateur[0]; };
    const Case cases[] = {
        // A decade of a series lengthened from 9999 starts in 10009.
        {"a farm starting after 9999", [&] { farm()->DefSim->An_0 = 10009; }, [&] { farm()->DefSim->An_0 = 2009; },
         {"10009", "Ferme", "1000", "9999"}},
        {"a farm starting before 1000", [&] { farm()->DefSim->An_0 = 999; }, [&] { farm()->DefSim->An_0 = 2009; },
         {"999", "Ferme"}},
        {"a period whose available days pass the whole numbers", [&] { period()->PcentDispo = 1 << 30; },
         [&] { period()->PcentDispo = 80; }, {"Printemps"}},
        // No rule of the store's own: the reader's check of a program refuses it.
        {"an indicator whose program reads a node made after it",
         [&] { indicator()->Prog->Arbre->Nodes[1].arg[0] = 1; }, [&] { indicator()->Prog->Arbre->Nodes[1].arg[0] = 0; },
         {"Rendement"}},
    };
    makeData();
    auto* calendar = new CL_Calendrier;
    calendar->Nom = "Travaux";
    auto* spring = new CL_Periode;
    spring->Nom = "Printemps";
    spring->JDeb = 1;
    spring->MDeb = 3;
    spring->JFin = 31;
    spring->MFin = 5;
    spring->PcentDispo = 80;
    spring->CalculDuree();
    calendar->V_Periode.insNouveau(spring);
    V_Calendrier.insNouveau(calendar);
    // Minus 2: the unary minus reads the number before it; once damaged, itself.
    auto* yield = new CL_Indicateur;
    yield->Nom = "Rendement";
    yield->Prog->Arbre = new CL_Arbre(2, 10);
    yield->Prog->Arbre->addNode(Branche{.code = 301, .valeur = 2.0f, .type = 302});
    yield->Prog->Arbre->addNode(Branche{.code = 307, .arg = {0, -1, -1}, .type = 302});
    V_Indicateur.insNouveau(yield);
    const std::string path = writeData("regles.tvl");
    const std::string before = slurp(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        {
            ScriptedDialogs d;
            d.then(Answer::Ok);
            EXPECT_FALSE(ES->ecrireFichier());
            ASSERT_EQ(d.shown.size(), 1u);
            EXPECT_EQ(d.shown[0].icon, tarvel::Dialogs::Icon::Error);
            EXPECT_EQ(d.shown[0].text.rfind("Fichier non enregistré : ", 0), 0u) << d.shown[0].text;
            for (const std::string& part : c.said)
                EXPECT_NE(d.shown[0].text.find(part), std::string::npos) << part << " in " << d.shown[0].text;
        }
        EXPECT_EQ(slurp(path), before);
        c.mend();
    }
    farm()->DefSim->An_0 = 9999;
    ASSERT_TRUE(ES->ecrireFichier());
    programDataSet().purgeData();
    ScriptedDialogs none;
    ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    EXPECT_EQ(V_Agriculteur[0]->DefSim->An_0, 9999);
}

TEST_F(DataFileDriver, PurgeEmptiesTheFileDataButKeepsNatureCodes) {
    makeData();
    ES->creerPostes();
    int postes = V_Poste.Nbelt;
    ASSERT_GT(postes, 0);
    programDataSet().Document.NotesAgri = "old notes";
    programDataSet().Document.setClassificationKeys({{1, true}, {2, true}, {3, false}});
    ES->dataFilePath = "/keep/this/path.tvl";
    ES->purge();
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    EXPECT_EQ(V_Produit.Nbelt, 0);
    EXPECT_EQ(V_Tva.NoX, 0);
    EXPECT_EQ(AgriEnCours, nullptr);
    EXPECT_EQ(TvaDefaut, nullptr);
    EXPECT_EQ(programDataSet().Document.NotesAgri, "");
    EXPECT_TRUE(programDataSet().Document.ChosenClassificationKinds.empty());
    EXPECT_TRUE(programDataSet().Document.ClassificationKeys.empty());
    EXPECT_EQ(V_Poste.Nbelt, postes);
    EXPECT_EQ(V_CatExternalite.Nbelt, 2);
    EXPECT_EQ(ES->dataFilePath, "/keep/this/path.tvl");
    auto* tva = new CL_Tva;
    V_Tva.insNouveau(tva);
    EXPECT_EQ(tva->No, 0);
}

TEST_F(DataFileDriver, NewFileHoldsOnlyTheDefaults) {
    makeData();
    ES->Textes.L_Sans = "Sans";
    ES->Textes.L_Reduit = "Réduit";
    ES->Textes.L_Normal = "Normal";
    ES->Textes.L_Cereale = "Céréale";
    ES->Textes.L_ChGlob = "Charges globales";
    ES->purge();
    ES->dataFilePath = (dir / "new.tvl").string();
    ES->initNouveau();
    ASSERT_TRUE(fs::exists(dir / "new.tvl"));
    ASSERT_EQ(V_SystemeUnite.Nbelt, 6);
    EXPECT_EQ(V_SystemeUnite[0]->UUt, "\x80");
    EXPECT_EQ(V_SystemeUnite[0]->UGlobal, "K\x80");
    EXPECT_EQ(V_SystemeUnite[5]->UTrans, "1000L");
    EXPECT_EQ(V_SystemeUnite[5]->Ratio21, 1000);
    EXPECT_EQ(V_SystemeUnite[2]->Ratio32, 10);
    EXPECT_EQ(SysMonnaie, V_SystemeUnite[0]);
    ASSERT_EQ(V_Tva.Nbelt, 3);
    EXPECT_EQ(V_Tva[1]->Nom, "Réduit");
    EXPECT_FLOAT_EQ(V_Tva[2]->Taux, 19.6f);
    EXPECT_EQ(TvaDefaut, V_Tva[0]);
    EXPECT_EQ(TvaImmo, V_Tva[0]);
    EXPECT_EQ(V_CatProduit.Nbelt, 3);
    EXPECT_EQ(V_CatCharge.Nbelt, 4);
    EXPECT_EQ(V_CatCharge[0]->Nom, "Charges globales");
    ASSERT_EQ(V_CatCulture.Nbelt, 3);
    EXPECT_NE(V_CatCulture[0], V_CatProduit[0]);
    EXPECT_EQ(V_CatCulture[2]->No, 2);
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    EXPECT_EQ(V_Produit.Nbelt, 0);

    // the file read back holds the same defaults
    ES->purge();
    ScriptedDialogs none;
    ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    EXPECT_EQ(V_SystemeUnite.Nbelt, 6);
    EXPECT_EQ(SysMonnaie, V_SystemeUnite[0]);
    EXPECT_EQ(V_CatCharge.Nbelt, 4);
}

}  // namespace
