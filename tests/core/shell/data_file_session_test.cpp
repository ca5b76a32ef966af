#include <gtest/gtest.h>

#include <filesystem>

#include "model/CL_Agriculteur.h"
#include "datafile/CL_ES.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "shell/data_file_session.h"
#include "shell/program_state.h"
#include "shell/startup_file.h"
#include "support/file_size_limit.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using Answer = tarvel::Dialogs::Answer;
using tarvel::shell::DataFileSession;
using tarvel::shell::OpenOutcome;

namespace {

struct Session : ::testing::Test {
    TempFolder dir;
    DataFileSession session{*ES};

    void SetUp() override {
        Donnees().reset();
        FicOuvert = 0;
        ES->Textes.L_ExistePas = "%s n'existe pas";
        ES->Textes.L_ProbSurFichier = "Probleme";
        ES->Textes.L_Sans = "Sans";
        ES->creerPostes();
    }
    void TearDown() override {
        Donnees().reset();
        FicOuvert = 0;
    }

    std::string path(const char* name) const { return (dir.path() / name).string(); }

    // A file with a farm and a set, written where asked; the data are emptied after.
    std::string fileWithFarms(const char* name) {
        auto* farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        V_Agriculteur.insNouveau(farm);
        auto* set = new CL_Ensemble;
        set->Nom = "Plaine";
        V_Ensemble.insNouveau(set);
        ES->dataFilePath = path(name);
        EXPECT_TRUE(ES->ecrireFichier());
        Donnees().reset();
        return path(name);
    }
};

TEST_F(Session, OpensAFileAndRecordsItInTheStartupFile) {
    std::string file = fileWithFarms("a.tvl");
    EXPECT_EQ(session.open(file, true), OpenOutcome::Read);
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(V_Agriculteur.Nbelt, 1);
    ASSERT_TRUE(session.recordCurrentFile(dir.path() / "tarvel.fic", 'E'));
    EXPECT_EQ(dir.read("tarvel.fic"), file + "\nLangue E");
    EXPECT_EQ(ES->spreadsheetFileName, path("a.CSV"));
    EXPECT_EQ(session.windowTitle(), "TarvelInter  fichier : " + file);
}

TEST_F(Session, MissingFileIsCreatedWithTheDefaultsOnlyWhenTheUserAgrees) {
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        EXPECT_EQ(session.open(path("new.tvl"), true), OpenOutcome::NotRead);
        EXPECT_FALSE(session.isOpen());
        EXPECT_FALSE(fs::exists(path("new.tvl")));
        EXPECT_TRUE(ES->dataFilePath.empty());
    }
    ScriptedDialogs d;
    d.then(Answer::Yes);
    EXPECT_EQ(session.open(path("new.tvl"), true), OpenOutcome::Created);
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(fs::exists(path("new.tvl")));
    EXPECT_EQ(V_Tva.Nbelt, 3);
}

TEST_F(Session, ACreationThatCannotBeWrittenLeavesNothingOpen) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    EXPECT_FALSE(session.createNew(path("no-such-folder/new.tvl")));
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(ES->dataFilePath.empty());
    EXPECT_EQ(V_Tva.Nbelt, 0);
}

TEST_F(Session, ADamagedFileLeavesNothingOpenAndIsNeverWrittenBack) {
    std::string file = fileWithFarms("a.tvl");
    ASSERT_EQ(session.open(file, true), OpenOutcome::Read);
    dir.write("bad.tvl", std::string("\x88\x00\x00\x00garbage", 11));
    ScriptedDialogs d;
    d.okToEveryMessage();
    EXPECT_EQ(session.open(path("bad.tvl"), true), OpenOutcome::NotRead);
    EXPECT_FALSE(session.isOpen());
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    // Nothing may write now: no file is open and no path is left to write to.
    EXPECT_FALSE(session.store());
    EXPECT_FALSE(session.storeOnQuit());
    EXPECT_EQ(dir.read("bad.tvl"), std::string("\x88\x00\x00\x00garbage", 11));
}

// The start-up opens the file used last: what a save killed mid-write left beside it goes.
TEST_F(Session, OpeningAFileRemovesWhatASaveCutShortLeftBesideIt) {
    std::string file = fileWithFarms("a.tvl");
    const std::string whole = dir.read("a.tvl");
    int status = runWithFileSizeLimit(64, /*killOnExcess=*/true, [&] {
        ES->dataFilePath = file;
        ES->ecrireFichier();
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    auto hidden = [&] {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir.path())) n += e.path().filename().string()[0] == '.';
        return n;
    };
    ASSERT_EQ(hidden(), 1);
    EXPECT_EQ(dir.read("a.tvl"), whole);

    EXPECT_EQ(session.open(file, true), OpenOutcome::Read);
    EXPECT_EQ(hidden(), 0);
    EXPECT_EQ(V_Agriculteur.Nbelt, 1);
}

TEST_F(Session, StoreAsThatFailsKeepsThePreviousFile) {
    std::string file = fileWithFarms("a.tvl");
    ASSERT_EQ(session.open(file, true), OpenOutcome::Read);
    ScriptedDialogs d;
    d.okToEveryMessage();
    EXPECT_FALSE(session.storeAs(path("missing/b.tvl")));
    EXPECT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(ES->dataFilePath, file);
    EXPECT_EQ(ES->dataFileName, file);
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(session.store());
}

TEST_F(Session, StoreAsNamesTheNewFile) {
    std::string file = fileWithFarms("a.tvl");
    ASSERT_EQ(session.open(file, true), OpenOutcome::Read);
    EXPECT_TRUE(session.storeAs(path("b.tvl")));
    EXPECT_EQ(ES->dataFilePath, path("b.tvl"));
    EXPECT_TRUE(fs::exists(path("b.tvl")));
}

TEST_F(Session, AFileReadForItsGlobalDataIsNeverWrittenOver) {
    std::string file = fileWithFarms("a.tvl");
    std::string before = dir.read("a.tvl");
    ASSERT_EQ(session.open(file, false), OpenOutcome::Read);
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    {
        ScriptedDialogs d;
        d.then(Answer::Ok).then(Answer::Ok);
        EXPECT_FALSE(session.store());
        // Under its own name, written another way, it is the same file.
        EXPECT_FALSE(session.storeAs(dir.path().string() + "/./a.tvl"));
    }
    // Quitting writes nothing and says nothing.
    EXPECT_FALSE(session.storeOnQuit());
    EXPECT_EQ(dir.read("a.tvl"), before);
    // Another file takes the global data, and that one may be stored again.
    EXPECT_TRUE(session.storeAs(path("global.tvl")));
    EXPECT_TRUE(session.store());
    EXPECT_EQ(dir.read("a.tvl"), before);
}

TEST_F(Session, QuittingWithNoFileOpenWritesNothing) {
    ES->dataFilePath = path("a.tvl");
    EXPECT_FALSE(session.storeOnQuit());
    EXPECT_FALSE(fs::exists(path("a.tvl")));
}

}  // namespace
