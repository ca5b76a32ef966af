// The main window's commands run here as a batch run or a procedure will run
// them: this program links no Qt and makes no window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "common/CL_Trad.h"
#include "datafile/CL_ES.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "shell/core_participants.h"
#include "shell/data_file_session.h"
#include "shell/program_commands.h"
#include "shell/program_state.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;
using Answer = tarvel::Dialogs::Answer;
using tarvel::shell::CommandResult;
using tarvel::shell::DataFileSession;
using tarvel::shell::MainFormTexts;
using tarvel::shell::MainFormTextsParticipant;
using tarvel::shell::ProgramCommands;
using tarvel::shell::TranslationParticipants;

namespace {

// A window's texts, as the drivers of the translation give them.
struct Purger : tarvel::shell::TranslationParticipant {
    // Besides its text it counts its loadings, which lets a test prove that a command loaded
    // nothing.
    void TexteChaine(CL_Trad& trad) override {
        question = trad.TrouveTexte("EffacerFrm", "L_NettoyerQ");
        ++loads;
    }
    std::string question;
    int loads = 0;
};

// The program without its windows: the data set, the data-file object's and the
// commands' texts and a window's, the French tables, the start-up file in a
// folder of the test's own.
struct Commands : ::testing::Test {
    // The order of the members matters: the commands are built from the session, the texts and the
    // participants, so they come last and are destroyed first.
    TempFolder dir;
    DataFileSession session{*ES};
    MainFormTexts texts;
    MainFormTextsParticipant textsParticipant{texts};
    // Writes into the texts of the global ES, so a language loaded here is what the data-file
    // object's own questions are worded in.
    tarvel::shell::DataFileTextsParticipant esTexts{ES->Textes};
    Purger purger;
    TranslationParticipants participants;
    ProgramCommands commands{programDataSet(), session, texts, participants};

    void SetUp() override {
        programDataSet().reset();
        FicOuvert = 0;
        // All are registered before the language is loaded; one added later would keep empty texts
        // until the next change of language.
        participants.add("MainForm", &textsParticipant);
        participants.add("CL_ES", &esTexts);
        participants.add("EffacerFrm", &purger);
        // The tables come from the project's own folder, so the wordings expected below are those
        // of the real tables, while the start-up file stays in the temporary folder.
        commands.places = {TARVEL_TABLES_DIR, dir.path() / "tarvel.fic"};
        commands.language = 'F';
        // A script without answers: loading the French tables is expected to ask and to tell
        // nothing.
        ScriptedDialogs none;
        ASSERT_TRUE(commands.loadLanguage());
    }
    void TearDown() override {
        programDataSet().reset();
        FicOuvert = 0;
        // The table is global like the data set, and is let go so that the next test starts
        // without a language.
        Trad = nullptr;
    }

    std::string path(const char* name) const { return (dir.path() / name).string(); }
    std::string startupFile() const { return dir.read("tarvel.fic"); }

    // A data file with two farms, the first in a set; the data are emptied after.
    std::string fileWithFarms(const char* name) {
        auto* kept = new CL_Agriculteur;
        kept->Nom = "Gardee";
        V_Agriculteur.insNouveau(kept);
        auto* loose = new CL_Agriculteur;
        loose->Nom = "Seule";
        V_Agriculteur.insNouveau(loose);
        auto* set = new CL_Ensemble;
        set->Nom = "Plaine";
        // The set refers to the farm by its number, read once the farm is in V_Agriculteur. The
        // other farm is in no set, which is what makes it unused for a purge.
        auto* line = new CL_AgriEff;
        line->NoAgri = kept->No;
        set->LesAgriEff.insNouveau(line);
        V_Ensemble.insNouveau(set);
        ES->dataFilePath = path(name);
        EXPECT_TRUE(ES->ecrireFichier());
        programDataSet().reset();
        // The reset leaves the data set bare, so the base entries are made again, as in a program
        // that has not opened a file yet.
        ES->creerPostes();
        return path(name);
    }

    void open(const std::string& file, bool complete = true) {
        // Leaves only this helper when it fails; the test that called it goes on. No dialog is
        // scripted, so it suits files that open without a question.
        ASSERT_EQ(commands.openFile(file, complete), CommandResult::Done);
    }
};

TEST_F(Commands, NewAsksAgainOverAnExistingFileAndRecordsTheNewOne) {
    dir.write("taken.tvl", "x");
    {
        // Cancelling the first choice ends the command at once, without a message.
        ScriptedDialogs d;
        d.cancelFileChoice();
        EXPECT_EQ(commands.newFile(), CommandResult::Cancelled);
    }
    ScriptedDialogs d;
    // The script follows the loop of the command: a taken name, No to replacing it, then a second
    // file dialog with a free name.
    d.chooseFile(path("taken.tvl")).then(Answer::No).chooseFile(path("new.tvl"));
    EXPECT_EQ(commands.newFile(), CommandResult::Done);
    ASSERT_EQ(d.fileDialogs.size(), 2u);
    EXPECT_TRUE(d.fileDialogs[0].save);
    EXPECT_EQ(d.fileDialogs[0].choice.caption, "Nouveau fichier");
    EXPECT_EQ(d.fileDialogs[0].choice.filter, "Fichiers Tarvel|*.tvl");
    EXPECT_TRUE(d.fileDialogs[0].choice.confirmOverwrite);
    // The second dialog offers the name chosen first.
    EXPECT_EQ(d.fileDialogs[1].offered, path("taken.tvl"));
    ASSERT_EQ(d.shown.size(), 1u);
    // The wording holds Latin-1 bytes, one for each accented letter, so the expected text gives
    // them as escapes instead of relying on the encoding of this source.
    EXPECT_EQ(d.shown[0].text, path("taken.tvl") + " existe d\xE9j\xE0. Le remplacer ?");
    EXPECT_EQ(d.shown[0].caption, "Ecraser le fichier");
    // Answering No left the existing file as it was.
    EXPECT_EQ(dir.read("taken.tvl"), "x");
    EXPECT_TRUE(commands.fileOpen());
    EXPECT_TRUE(fs::exists(path("new.tvl")));
    EXPECT_EQ(V_Tva.Nbelt, 3);
    // The new file is recorded at once, with the current language, so the next start can offer it.
    EXPECT_EQ(startupFile(), path("new.tvl") + "\nLangue F");
}

TEST_F(Commands, ANewFileThatCannotBeWrittenLeavesNothingOpen) {
    ScriptedDialogs d;
    d.chooseFile(path("no-such-folder/new.tvl")).okToEveryMessage();
    EXPECT_EQ(commands.newFile(), CommandResult::Failed);
    EXPECT_FALSE(commands.fileOpen());
    // A failed creation writes no start-up file, so the next start is not sent to a file that does
    // not exist.
    EXPECT_FALSE(fs::exists(dir.path() / "tarvel.fic"));
}

TEST_F(Commands, OpenReadsCreatesOrRefusesAndRecordsOnlyWhatItOpened) {
    const std::string farms = fileWithFarms("farms.tvl");
    // The length is given because the text holds zero bytes, at which a plain C string would end:
    // four bytes of version number and seven of text make 11.
    dir.write("damaged.tvl", std::string("\x88\x00\x00\x00garbage", 11));
    struct Case {
        const char* what;
        std::string file;
        bool complete;
        std::vector<Answer> answers;  // to the data-file object's questions
        CommandResult result;
        int farms;
    };
    // The order of the rows matters, since each starts from the state the one before it left. The
    // third creates typed.tvl, and the two failures after it must leave that file open, with its 0
    // farms.
    const Case cases[] = {
        {"whole file", farms, true, {}, CommandResult::Done, 2},
        {"global data only", farms, false, {}, CommandResult::Done, 0},
        {"missing, created", path("typed.tvl"), true, {Answer::Yes}, CommandResult::Done, 0},
        // A file that cannot be opened leaves the one open before, with its data.
        {"missing, not created", path("other.tvl"), true, {Answer::No}, CommandResult::Failed, 0},
        {"damaged", path("damaged.tvl"), true, {Answer::Ok}, CommandResult::Failed, 0},
    };
    bool openBefore = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back on each turn, so that finding "before" again proves the command did not write
        // the file.
        dir.write("tarvel.fic", "before");
        ScriptedDialogs d;
        d.chooseFile(c.file);
        for (Answer a : c.answers) d.then(a);
        EXPECT_EQ(commands.open(c.complete), c.result);
        ASSERT_EQ(d.fileDialogs.size(), 1u);
        EXPECT_FALSE(d.fileDialogs[0].save);
        EXPECT_EQ(d.fileDialogs[0].choice.caption, "Ouvrir un fichier");
        EXPECT_EQ(d.fileDialogs[0].choice.filter, "Fichiers Tarvel|*.tvl");
        EXPECT_EQ(d.shown.size(), c.answers.size());
        EXPECT_EQ(V_Agriculteur.Nbelt, c.farms);
        const bool opened = c.result == CommandResult::Done;
        // After a failure a file is open only if one was open before the turn, hence the flag
        // carried from row to row.
        EXPECT_EQ(commands.fileOpen(), opened || openBefore);
        EXPECT_EQ(startupFile(), opened ? c.file + "\nLangue F" : "before");
        openBefore = commands.fileOpen();
    }
    // The last file opened stays the open one.
    EXPECT_EQ(ES->dataFilePath, path("typed.tvl"));
    EXPECT_TRUE(fs::exists(path("typed.tvl")));
    EXPECT_FALSE(fs::exists(path("other.tvl")));
}

TEST_F(Commands, StoreAndStoreAsRefuseWithNoFileOpen) {
    ScriptedDialogs d;
    d.then(Answer::Ok).then(Answer::Ok).then(Answer::Ok);
    EXPECT_EQ(commands.store(), CommandResult::Refused);
    EXPECT_EQ(commands.storeAs(), CommandResult::Refused);
    // Refused even though a usable path is given: what is missing is an open file, not a name.
    EXPECT_EQ(commands.storeAsFile(path("b.tvl")), CommandResult::Refused);
    ASSERT_EQ(d.shown.size(), 3u);
    for (const auto& s : d.shown) {
        EXPECT_EQ(s.text, "Aucun fichier ouvert");
        EXPECT_EQ(s.caption, "Impossible");
        EXPECT_EQ(s.icon, tarvel::Dialogs::Icon::Stop);
    }
    // The refusal comes before the file dialog, so the user is not asked for a name that would
    // serve nothing.
    EXPECT_TRUE(d.fileDialogs.empty());
    EXPECT_FALSE(fs::exists(path("b.tvl")));
}

TEST_F(Commands, StoreWritesTheDataInMemory) {
    const std::string file = fileWithFarms("a.tvl");
    open(file);
    // Removes a farm in memory only. The file is then read again, and one farm instead of two
    // shows that the store wrote the change.
    V_Agriculteur.sup(V_Agriculteur[1]);
    EXPECT_EQ(commands.store(), CommandResult::Done);
    open(file);
    EXPECT_EQ(V_Agriculteur.Nbelt, 1);
}

TEST_F(Commands, StoreAsNamesTheNewFileAndAFailureKeepsTheOpenOne) {
    const std::string file = fileWithFarms("a.tvl");
    open(file);
    {
        ScriptedDialogs d;
        // Two steps are scripted: the choice of a path in a missing folder, then Ok to the one
        // message of the failed write.
        d.chooseFile(path("missing/b.tvl")).okToEveryMessage();
        EXPECT_EQ(commands.storeAs(), CommandResult::Failed);
        // The dialog starts from the name of the open file.
        EXPECT_EQ(d.fileDialogs[0].offered, file);
        EXPECT_EQ(d.fileDialogs[0].choice.caption, "Enregistrer sous");
        EXPECT_EQ(d.fileDialogs[0].choice.filter, "Fichiers Tarvel|*.tvl");
        EXPECT_EQ(d.shown.size(), 1u);
    }
    EXPECT_TRUE(commands.fileOpen());
    EXPECT_EQ(ES->dataFilePath, file);
    // The start-up file still names the old file, and the plain store just below still works: the
    // failed attempt has changed neither.
    EXPECT_EQ(startupFile(), file + "\nLangue F");
    EXPECT_EQ(commands.store(), CommandResult::Done);

    ScriptedDialogs d;
    d.chooseFile(path("b.tvl"));
    EXPECT_EQ(commands.storeAs(), CommandResult::Done);
    EXPECT_EQ(ES->dataFilePath, path("b.tvl"));
    EXPECT_EQ(startupFile(), path("b.tvl") + "\nLangue F");
    // Read back to show that the new file holds both farms and not just a name.
    open(path("b.tvl"));
    EXPECT_EQ(V_Agriculteur.Nbelt, 2);
}

TEST_F(Commands, CloseStoresOnYesOnlyWhatMayBeStored) {
    const std::string file = fileWithFarms("a.tvl");
    const std::string before = dir.read("a.tvl");
    struct Case {
        const char* what;
        // Also decides how the file is opened below: 1 asks for the whole file, 2 for its global
        // data only, and 0 skips the opening.
        int opened;  // 0 none, 1 whole, 2 global data only
        Answer answer;
        bool closes, written;
    };
    // Yes closes in each row where it is given, but writes only when a whole file is open; No
    // keeps the program running and writes nothing.
    const Case cases[] = {
        {"no file, Yes", 0, Answer::Yes, true, false},
        {"No", 1, Answer::No, false, false},
        {"Yes", 1, Answer::Yes, true, true},
        {"global data only, Yes", 2, Answer::Yes, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The file and the data set are put back for each row, because the row that stores changes
        // both.
        dir.write("a.tvl", before);
        programDataSet().reset();
        ES->creerPostes();
        FicOuvert = 0;
        if (c.opened) open(file, c.opened == 1);
        // A change in memory: only a store takes it to the file.
        programDataSet().Document.Notes = "changed";
        ScriptedDialogs d;
        d.then(c.answer);
        EXPECT_EQ(commands.close("Quitter ?"), c.closes);
        // The question is the only dialog, even with global data alone: the store that may not be
        // made is skipped without a message.
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, "Quitter ?");
        EXPECT_EQ(d.shown[0].caption, "Quitter");
        EXPECT_EQ(d.shown[0].buttons, tarvel::Dialogs::Buttons::YesNo);
        EXPECT_EQ(dir.read("a.tvl") != before, c.written);
    }
}

TEST_F(Commands, PurgeRemovesInMemoryAndWindowsLetGoOfTheRecords) {
    const std::string file = fileWithFarms("a.tvl");
    const std::string before = dir.read("a.tvl");
    open(file);
    // The farm chosen as current is the one that survives the purge. It is no longer current
    // afterwards all the same, so code must not count on AgriEnCours across a purge.
    AgriEnCours = V_Agriculteur[0];
    const unsigned long generation = programDataSet().Generation;
    tarvel::shell::PurgeChoices choices;
    // Only the farms are ticked.
    choices.farms = true;
    tarvel::shell::PurgeResult result = commands.purge(choices);
    EXPECT_TRUE(result.farmsPurged);
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(V_Agriculteur[0]->Nom, "Gardee");
    EXPECT_EQ(AgriEnCours, nullptr);
    // A window that holds records compares this figure to know that its pointers may be stale, so
    // a purge has to raise it.
    EXPECT_GT(programDataSet().Generation, generation);
    // The purge stays in memory until the user stores, so the file still holds both farms.
    EXPECT_EQ(dir.read("a.tvl"), before);
}

TEST_F(Commands, XmlExportOffersTheDataFileNameAndCallsTheExporter) {
    {
        ScriptedDialogs d;
        EXPECT_FALSE(commands.canExportXml());
        // With no exporter set the command fails before any file dialog; none is scripted here.
        EXPECT_EQ(commands.exportXml(), CommandResult::Failed);
    }
    std::vector<std::string> written;
    bool succeeds = true;
    // The exporter is supplied from outside. It captures the flag and the list by reference, so
    // the test can turn success into failure later without setting it again.
    commands.setXmlExporter([&](DataSet& data, const std::string& to) {
        EXPECT_EQ(&data, &programDataSet());
        written.push_back(to);
        return succeeds;
    });
    {
        // No data file named: ".xml" alone.
        ScriptedDialogs d;
        d.cancelFileChoice();
        EXPECT_EQ(commands.exportXml(), CommandResult::Cancelled);
        EXPECT_EQ(d.fileDialogs[0].offered, ".xml");
        EXPECT_TRUE(d.fileDialogs[0].save);
        EXPECT_EQ(d.fileDialogs[0].choice.filter, "Fichier Xml|*.xml");
        EXPECT_EQ(d.fileDialogs[0].choice.defaultExtension, ".xml");
    }
    // Cancelling the file choice must not reach the exporter.
    EXPECT_TRUE(written.empty());
    open(fileWithFarms("ferme.tvl"));
    ScriptedDialogs d;
    d.chooseFile(path("out.xml")).chooseFile(path("out.xml"));
    EXPECT_EQ(commands.exportXml(), CommandResult::Done);
    // The data file's extension is replaced, not added to: ferme.tvl is offered as ferme.xml.
    EXPECT_EQ(d.fileDialogs[0].offered, path("ferme.xml"));
    succeeds = false;
    EXPECT_EQ(commands.exportXml(), CommandResult::Failed);
    // Two entries: the second call did reach the exporter, and Failed is the exporter's own answer
    // passed on.
    EXPECT_EQ(written, (std::vector<std::string>{path("out.xml"), path("out.xml")}));
}

TEST_F(Commands, ALanguageSwitchReachesTheDataFileObjectAndEveryParticipant) {
    const std::string frenchQuestion = purger.question;
    // The literal is cut after \xE9 because the next letter, e, is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_EQ(ES->Textes.L_ExistePas, "Le fichier %s n'existe pas. Faut-il le cr\xE9""er ?");
    EXPECT_EQ(texts.L_PasFicOuv, "Aucun fichier ouvert");
    {
        ScriptedDialogs d;
        EXPECT_EQ(commands.changeLanguage('E'), CommandResult::Done);
    }
    EXPECT_EQ(ES->Textes.L_ExistePas, "The file %s does not exist. Create it?");
    EXPECT_EQ(texts.L_PasFicOuv, "No data file open");
    EXPECT_EQ(purger.question, "Delete for good the unused elements of the ticked families?");
    EXPECT_NE(purger.question, frenchQuestion);
    EXPECT_EQ(Trad->L_QuitT, "Quit");
    // The formula compiler keeps a language letter of its own, which has to change together with
    // the tables.
    EXPECT_EQ(Compil->Langue, 'E');
    // The same letter again loads nothing.
    const int loads = purger.loads;
    // Choosing the language already loaded counts as cancelled, and the unchanged count shows that
    // no participant was called again.
    EXPECT_EQ(commands.changeLanguage('E'), CommandResult::Cancelled);
    EXPECT_EQ(purger.loads, loads);
    // The language reaches the start-up file with the next file recorded.
    open(fileWithFarms("a.tvl"));
    // The switch itself is not checked against the start-up file; the letter is found there once a
    // file has been opened and recorded.
    EXPECT_EQ(startupFile(), path("a.tvl") + "\nLangue E");
}

TEST_F(Commands, AMissingTableIsToldAndAnswersFalse) {
    TempFolder empty;
    // An empty folder makes the text table the first one missed, so both messages name that table
    // and the captions are never reached.
    commands.places.tablesFolder = empty.path();
    ScriptedDialogs d;
    d.okToEveryMessage();
    EXPECT_EQ(commands.changeLanguage('S'), CommandResult::Failed);
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].text, " Pas De Fichier TarvelTxt.csv");
    EXPECT_EQ(d.shown[1].text, "Manque Fichier TarvelTxt.csv");
    EXPECT_EQ(d.shown[1].caption, "Tarvel");
}

TEST_F(Commands, StartUpTakesTheLanguageAndReopensTheLastFileWhenAsked) {
    // The name holds a space, so the start-up file has to be read by whole lines and not by words.
    const std::string file = fileWithFarms("last file.tvl");
    {
        // No start-up file: French, nothing to reopen.
        commands.language = 'E';
        EXPECT_FALSE(commands.readStartupFile());
        EXPECT_EQ(commands.language, 'F');
        EXPECT_EQ(commands.reopenLastFile(std::nullopt, ""), CommandResult::Cancelled);
    }
    dir.write("tarvel.fic", file + "\nLangue E");
    // Reading sets the language and returns what was found; it opens nothing. The opening is a
    // step of its own, which takes that result.
    const auto start = commands.readStartupFile();
    ASSERT_TRUE(start);
    EXPECT_EQ(commands.language, 'E');
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        EXPECT_EQ(commands.reopenLastFile(start, ""), CommandResult::Cancelled);
        EXPECT_FALSE(commands.fileOpen());
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, "Ouvrir ce fichier ?\n\n" + file);
        // The question shows the full path, while the caption shows the file name alone.
        EXPECT_EQ(d.shown[0].caption, "last file.tvl");
    }
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        EXPECT_EQ(commands.reopenLastFile(start, ""), CommandResult::Done);
        EXPECT_EQ(V_Agriculteur.Nbelt, 2);
    }
    // A file named when the program was started: no question.
    const std::string other = fileWithFarms("other.tvl");
    ScriptedDialogs d;
    // The name given at the start wins over the recorded one. It is opened without being asked
    // about and then recorded in its place, with the language read earlier.
    EXPECT_EQ(commands.reopenLastFile(start, other), CommandResult::Done);
    EXPECT_EQ(ES->dataFilePath, other);
    EXPECT_EQ(startupFile(), other + "\nLangue E");
}

TEST_F(Commands, AFailedImportLeavesTheDataAsTheFileHoldsThem) {
    const std::string file = fileWithFarms("a.tvl");
    open(file);
    const std::string before = dir.read("a.tvl");
    // Makes an import that removes a farm and only then reports success or failure, so that a
    // failed one has already damaged the data.
    auto halfImport = [](bool succeeds) {
        return [succeeds] {
            V_Agriculteur.sup(V_Agriculteur[1]);
            return succeeds;
        };
    };
    // The farm is back after the failure because the data are read again from the file, which the
    // failed import never touched.
    EXPECT_EQ(commands.importData(halfImport(false)), CommandResult::Failed);
    EXPECT_EQ(V_Agriculteur.Nbelt, 2);
    EXPECT_EQ(dir.read("a.tvl"), before);
    // A successful import is written to the file by the command itself: the test stores nothing,
    // yet reading the file again finds one farm.
    EXPECT_EQ(commands.importData(halfImport(true)), CommandResult::Done);
    open(file);
    EXPECT_EQ(V_Agriculteur.Nbelt, 1);

    // The file gone meanwhile and not created again: the half-imported data are
    // dropped and no file stays open, so that nothing can store them over it.
    fs::remove(path("a.tvl"));
    ScriptedDialogs d;
    // Answers the question whether to create the missing file, raised when the command tries to
    // read the data again.
    d.then(Answer::No);
    EXPECT_EQ(commands.importData(halfImport(false)), CommandResult::Failed);
    EXPECT_FALSE(commands.fileOpen());
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    EXPECT_FALSE(fs::exists(path("a.tvl")));
}

}  // namespace
