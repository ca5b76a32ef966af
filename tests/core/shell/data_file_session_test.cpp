/*
 * These tests drive a DataFileSession over the global ES object, against real files in a temporary
 * folder. A test first writes its file through ES directly, empties the global data set, then
 * opens the file through the session and checks both the session's state and the records in
 * memory. Questions and messages are answered by a ScriptedDialogs living in the scope of the call
 * that raises them. Because ES, the record vectors and FicOuvert are global, the fixture sets them
 * back before and after each test. The larger tests compare the whole held state before and after
 * an open that must change nothing.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "model/CL_Agriculteur.h"
#include "datafile/CL_ES.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "model/binary_io.h"
#include "common/files.h"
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

// The session works on *ES, not on an object of its own, so whatever a test leaves in ES or the
// record vectors would be seen by the next test if SetUp and TearDown did not clear it. The folder
// is declared first and so outlives the session.
struct Session : ::testing::Test {
    TempFolder dir;
    DataFileSession session{*ES};

    // No translation table is loaded here, so the few texts these tests meet are set by hand.
    // L_ExistePas keeps its %s, the place where the file name goes.
    void SetUp() override {
        programDataSet().reset();
        FicOuvert = 0;
        ES->Textes.L_ExistePas = "%s n'existe pas";
        ES->Textes.L_ProbSurFichier = "Probleme";
        ES->Textes.L_Sans = "Sans";
        ES->creerPostes();
    }
    void TearDown() override {
        programDataSet().reset();
        FicOuvert = 0;
    }

    std::string path(const char* name) const { return (dir.path() / name).string(); }

    // A file with a farm and a set, both current, written where asked; the data are
    // emptied after.
    std::string fileWithFarms(const char* name) {
        // The new records are handed to the vectors as raw pointers and never deleted here. The
        // pointers are of no use after the reset at the end, so a test must fetch the records
        // again once it has opened the file.
        auto* farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        V_Agriculteur.insNouveau(farm);
        // Being current is part of what the file stores: after a later open, AgriEnCours is
        // expected to point at the farm that was read back.
        AgriEnCours = farm;
        auto* set = new CL_Ensemble;
        set->Nom = "Plaine";
        V_Ensemble.insNouveau(set);
        EnsembleEnCours = set;
        ES->dataFilePath = path(name);
        // EXPECT rather than ASSERT, since a fatal gtest assertion returns without a value and
        // cannot stand in a function that returns a string.
        EXPECT_TRUE(ES->ecrireFichier());
        programDataSet().reset();
        return path(name);
    }
};

TEST_F(Session, OpensAFileAndRecordsItInTheStartupFile) {
    // The second argument of open() asks for the whole file; with false, only the global data are
    // read and the farms stay out.
    std::string file = fileWithFarms("a.tvl");
    EXPECT_EQ(session.open(file, true), OpenOutcome::Read);
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(V_Agriculteur.Nbelt, 1);
    ASSERT_TRUE(session.recordCurrentFile(dir.path() / "tarvel.fic", 'E'));
    // The start-up file is the path, a line break, then the language line with no line break after
    // it. The letter is the one passed to recordCurrentFile().
    EXPECT_EQ(dir.read("tarvel.fic"), file + "\nLangue E");
    // The spreadsheet name follows from the data file's name by a change of extension: a.tvl gives
    // a.CSV in the same folder.
    EXPECT_EQ(ES->spreadsheetFileName, path("a.CSV"));
    EXPECT_EQ(session.windowTitle(), "TarvelInter  fichier : " + file);
}

TEST_F(Session, MissingFileIsCreatedWithTheDefaultsOnlyWhenTheUserAgrees) {
    {
        // The inner scope ends the first script before the second one starts, so the No and the
        // Yes cannot be mixed up.
        ScriptedDialogs d;
        d.then(Answer::No);
        EXPECT_EQ(session.open(path("new.tvl"), true), OpenOutcome::NotRead);
        EXPECT_FALSE(session.isOpen());
        EXPECT_FALSE(fs::exists(path("new.tvl")));
        // After a refusal the path asked for must not linger in ES, where a later store would take
        // it as its target.
        EXPECT_TRUE(ES->dataFilePath.empty());
    }
    ScriptedDialogs d;
    d.then(Answer::Yes);
    EXPECT_EQ(session.open(path("new.tvl"), true), OpenOutcome::Created);
    EXPECT_TRUE(session.isOpen());
    EXPECT_TRUE(fs::exists(path("new.tvl")));
    // The three rates come from the defaults, since nothing was read from a file. Their presence
    // is how the test tells a created file from an empty one.
    EXPECT_EQ(V_Tva.Nbelt, 3);
}

TEST_F(Session, ACreationThatCannotBeWrittenLeavesNothingOpen) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    // The folder does not exist, so the write itself fails. Neither the path nor the default rates
    // may remain afterwards; a count of 3 here would mean the defaults had outlived the failure.
    EXPECT_FALSE(session.createNew(path("no-such-folder/new.tvl")));
    EXPECT_FALSE(session.isOpen());
    EXPECT_TRUE(ES->dataFilePath.empty());
    EXPECT_EQ(V_Tva.Nbelt, 0);
}

// What the program holds of the open file, to compare before and after a failed open.
struct Held {
    // now() fills this struct by position, so a member added or moved here must be added or moved
    // in its list too. Neighbours of the same type, such as the five counts, would otherwise swap
    // without a compile error.
    int farms, sets, rates, units, postes;
    std::string farmName, path, name, title;
    // Compared by address, not by content: a farm freed and read again with the same name would
    // count as a change.
    const CL_Agriculteur* currentFarm;
    const CL_Ensemble* currentSet;
    unsigned long generation;
    int version;
    bool open, globalOnly;

    // The first farm's name is taken only when there is a farm, so that the snapshot can also be
    // made of an empty data set.
    static Held now(const DataFileSession& session) {
        return {V_Agriculteur.Nbelt, V_Ensemble.Nbelt, V_Tva.Nbelt, V_SystemeUnite.Nbelt, V_Poste.Nbelt,
                V_Agriculteur.Nbelt > 0 ? V_Agriculteur[0]->Nom : "", ES->dataFilePath, ES->dataFileName,
                session.windowTitle(), AgriEnCours, EnsembleEnCours, programDataSet().Generation, ES->fileVersion,
                session.isOpen(), ES->globalDataOnly};
    }
    // The defaulted comparison covers each member, so a new member takes part without further
    // code.
    bool operator==(const Held&) const = default;
};

// A file that cannot be read, or that the user does not let in, opened over an open
// one: the file open stays open, its data untouched (a record kept stays valid), and
// the next store writes it, not the file refused.
TEST_F(Session, AFileNotReadLeavesTheOpenFileAndItsDataAsTheyWere) {
    const std::string file = fileWithFarms("a.tvl");
    ES->creerPostes();
    // Builds a file's bytes from 32-bit numbers followed by raw text. For example {136} with
    // "garbage" is a version number the program reads, followed by seven bytes that make no valid
    // content.
    auto bytesOf = [](std::initializer_list<int32_t> numbers, const std::string& tail = "") {
        tarvel::io::BinaryWriter w;
        for (int32_t n : numbers) w.i32(n);
        return w.take() + tail;
    };
    const std::string good = dir.read("a.tvl");
    // The answers do double duty: they are played in order, and their count is the exact number of
    // dialogs the open must show.
    struct Case {
        const char* what;
        const char* name;
        std::optional<std::string> bytes;  // none: no such file
        std::vector<Answer> answers;
    };
    // Each row stops the open at a different point: in the content, at the version number, at the
    // user's refusal, or while creating the file. Version 136 is the one a file just read reports;
    // 121 leads to a question, answered No, and 137 only to a message.
    const Case cases[] = {
        {"damaged", "bad.tvl", bytesOf({136}, "garbage"), {Answer::Ok}},
        {"cut short", "cut.tvl", good.substr(0, good.size() / 2), {Answer::Ok}},
        {"unknown version", "v137.tvl", bytesOf({137, 0}), {Answer::Ok}},
        {"conversion refused", "v121.tvl", bytesOf({121, 0}), {Answer::No}},
        {"missing, not created", "absent.tvl", std::nullopt, {Answer::No}},
        {"missing, creation failed", "no-such-folder/new.tvl", std::nullopt, {Answer::Yes, Answer::Ok}},
    };
    ASSERT_EQ(session.open(file, true), OpenOutcome::Read);
    // A plain pointer into the data set, kept on purpose across the failed opens. It stays valid
    // only if none of them frees or replaces the records.
    CL_Agriculteur* kept = V_Agriculteur[0];
    const Held before = Held::now(session);
    // Checked before the loop, because two null pointers would compare equal and the later
    // comparisons would prove nothing about the current records.
    ASSERT_EQ(before.currentFarm, kept);
    ASSERT_NE(before.currentSet, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes) dir.write(c.name, *c.bytes);
        {
            ScriptedDialogs d;
            for (Answer a : c.answers) d.then(a);
            EXPECT_EQ(session.open(path(c.name), true), OpenOutcome::NotRead);
            // Fewer dialogs would mean a message was skipped, for instance the one that follows a
            // Yes when the creation fails.
            EXPECT_EQ(d.shown.size(), c.answers.size());
        }
        EXPECT_TRUE(Held::now(session) == before);
        EXPECT_EQ(kept->Nom, "Ferme");
        // A refused file is left byte for byte as it was, and no .bak appears beside it: nothing
        // was converted or rewritten on the way to the refusal.
        if (c.bytes) { EXPECT_EQ(dir.read(c.name), *c.bytes); }
        EXPECT_FALSE(fs::exists(tarvel::files::withExtension(path(c.name), ".bak")));
    }
    EXPECT_FALSE(fs::exists(path("no-such-folder")));
    // The file open is the one stored.
    V_Agriculteur[0]->Nom = "Ferme du haut";
    // The store takes no path, so it shows which file the session believes is open. Reading a.tvl
    // again and finding the new name proves it was written there.
    ASSERT_TRUE(session.store());
    ASSERT_EQ(session.open(file, true), OpenOutcome::Read);
    EXPECT_EQ(V_Agriculteur[0]->Nom, "Ferme du haut");
}

// A file read replaces the data of the file open before: a window holding records
// sees a new generation, and the file's own state comes with it.
TEST_F(Session, AFileReadReplacesTheDataOfTheFileOpenBefore) {
    const std::string first = fileWithFarms("a.tvl");
    ES->creerPostes();
    ES->dataFilePath = path("b.tvl");
    // The second file holds one rate with a name of its own and no farm, so its content cannot be
    // taken for that of the first.
    auto* rate = new CL_Tva;
    rate->Nom = "Seul";
    V_Tva.insNouveau(rate);
    ASSERT_TRUE(ES->ecrireFichier());
    programDataSet().purgeData();
    // Opened for its global data only, so that the flag is true beforehand and the later check can
    // show that a whole read clears it.
    ASSERT_EQ(session.open(first, false), OpenOutcome::Read);
    EXPECT_TRUE(ES->globalDataOnly);
    // Taken after the first open, so that the second open alone must raise it.
    const unsigned long generation = programDataSet().Generation;
    ASSERT_EQ(session.open(path("b.tvl"), true), OpenOutcome::Read);
    EXPECT_GT(programDataSet().Generation, generation);
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    ASSERT_EQ(V_Tva.Nbelt, 1);
    EXPECT_EQ(V_Tva[0]->Nom, "Seul");
    EXPECT_EQ(AgriEnCours, nullptr);
    EXPECT_FALSE(ES->globalDataOnly);
    EXPECT_EQ(ES->dataFilePath, path("b.tvl"));
    EXPECT_EQ(ES->dataFileName, path("b.tvl"));
    EXPECT_EQ(ES->fileVersion, 136);
    EXPECT_EQ(session.windowTitle(), "TarvelInter  fichier : " + path("b.tvl"));
}

// The start-up opens the file used last: what a save killed mid-write left beside it goes.
TEST_F(Session, OpeningAFileRemovesWhatASaveCutShortLeftBesideIt) {
    std::string file = fileWithFarms("a.tvl");
    const std::string whole = dir.read("a.tvl");
    // The save runs under a limit of 64 bytes, and passing it kills the process doing the write.
    // The result is a wait status, and WIFSIGNALED tells that a signal ended the run rather than
    // the callback's return.
    int status = runWithFileSizeLimit(64, /*killOnExcess=*/true, [&] {
        ES->dataFilePath = file;
        ES->ecrireFichier();
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    auto hidden = [&] {
        int n = 0;
        // Counts the names that start with a dot by adding the comparison's result, 0 or 1, for
        // each entry.
        for (const auto& e : fs::directory_iterator(dir.path())) n += e.path().filename().string()[0] == '.';
        return n;
    };
    ASSERT_EQ(hidden(), 1);
    // The hidden file took the cut-short write while a.tvl kept its old bytes, so the open below
    // still has a whole file to read.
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
    // The new name must be given up when the write fails. Were it kept, the plain store at the end
    // would aim at the missing folder and fail as well.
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
    // Only the global data are in memory now: the farm is in the file but not in the vector.
    // Writing this state over a.tvl would lose the farm, hence the refusals below.
    ASSERT_EQ(session.open(file, false), OpenOutcome::Read);
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    {
        ScriptedDialogs d;
        // One Ok for each of the two refusals.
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
    // Storing under another name lifts the restriction, since the new file holds nothing that
    // memory lacks.
    EXPECT_TRUE(session.store());
    EXPECT_EQ(dir.read("a.tvl"), before);
}

TEST_F(Session, QuittingWithNoFileOpenWritesNothing) {
    // A path is set but no file has been opened: quitting must go by the open state, not by
    // whether a path is there.
    ES->dataFilePath = path("a.tvl");
    EXPECT_FALSE(session.storeOnQuit());
    EXPECT_FALSE(fs::exists(path("a.tvl")));
}

}  // namespace
