#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/CL_ES.h"
#include "exchange/batch_run_editor.h"
#include "exchange/change_keywords.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

using tarvel::ui::BatchRunEditor;
using RunEnd = BatchRunEditor::RunEnd;
namespace ex = tarvel::exchange;

namespace {

// A keyword table whose keyword for every key is the key without "L_", in all six columns.
std::string everyKeyTable() {
    std::string t = "// every key, its own word\n";
    for (ex::ChangeKey key : ex::allChangeKeys()) {
        const std::string word(ex::changeKeyName(key).substr(2));
        t += "Cle;" + std::string(ex::changeKeyName(key));
        for (int i = 0; i < ex::kKeywordLanguageCount; ++i) t += ";" + word;
        t += "\n";
    }
    return t;
}

// A farm with its wheat areas, a line whose activity matches none (line 4), then the
// balance sheet asked for.
const std::string kBatchChanges =
    "Agriculteur;Ferme Test;2025\n"
    "Assolement\n"
    "Bl\xE9 tendre;Grandes cultures;10;12;14\n"
    "Inconnue;Grandes cultures;1\n"
    "\n"
    "Resultat;Standard;Bilan\n";

// The program's data set (its own, with a data file open), the demonstration file
// as base, and the batch editor over them.
struct Batch : ::testing::Test {
    TempFolder dir;
    DataSet program;
    tarvel::ErrorLog log;
    ScriptedDialogs dialogs;
    BatchRunEditor editor{editorServices(program, dialogs, log)};
    std::string base, changes, result, open;

    void SetUp() override {
        CL_ES& es = attachDataFileObject(program);
        es.creerPostes();
        base = path("Base.tvl");
        std::filesystem::copy_file(TARVEL_DEMO_FILE, base);
        // The file open in the program before the run.
        open = path("Ouvert.tvl");
        std::filesystem::copy_file(TARVEL_DEMO_FILE, open);
        {
            ScriptedDialogs quiet;
            quiet.okToEveryMessage();
            ASSERT_EQ(es.lireFichier(open, true), CL_ES::Read);
        }
        es.dataFileName = open;
        dir.write("AgriDataIdent.csv", everyKeyTable());
        editor.keywordTable = dir.path() / "AgriDataIdent.csv";
        changes = path("changes.csv");
        dir.write("changes.csv", kBatchChanges);
        editor.settings.baseFile = base;
        editor.changeFileChosen(changes);
        result = editor.settings.resultFile;
    }

    std::string path(const std::string& name) const { return (dir.path() / name).string(); }
    bool exists(const std::string& p) const { return std::filesystem::exists(p); }
    std::vector<std::string> farmNames() const {
        std::vector<std::string> names;
        for (const CL_Agriculteur* f : program.V_Agriculteur) names.push_back(f->Nom);
        return names;
    }
};

TEST(BatchChoices, LettersSeparatorsAndTheResultFileOffered) {
    const std::pair<int, char> letters[] = {{0, 'F'}, {1, 'E'}, {2, 'S'}, {3, 'N'}, {4, 'P'}, {5, 'X'}, {-1, 'F'}, {6, 'F'}};
    for (auto [index, letter] : letters) EXPECT_EQ(BatchRunEditor::languageLetter(index), letter) << index;
    EXPECT_EQ(BatchRunEditor::csvSeparator(0), ';');
    EXPECT_EQ(BatchRunEditor::csvSeparator(1), ',');
    EXPECT_EQ(BatchRunEditor::decimalSeparator(0), '.');
    EXPECT_EQ(BatchRunEditor::decimalSeparator(1), ',');
    EXPECT_EQ(BatchRunEditor::proposedResultFile("/d/farms.csv"), "/d/farms.tvl");
    EXPECT_EQ(BatchRunEditor::proposedResultFile("/d/farms"), "/d/farms.tvl");
    EXPECT_EQ(BatchRunEditor::proposedResultFile("/d.x/farms.2024.csv"), "/d.x/farms.2024.tvl");
    EXPECT_EQ(BatchRunEditor::proposedResultFile(""), "");
}

// Each refusal: told, nothing read or written, the program's data and file as they were.
TEST_F(Batch, RefusedSettingsWriteNothingAndLeaveTheDataAlone) {
    std::string languages;
    editor.changeLanguage = [&languages](char letter) { languages += letter; };
    struct Case {
        const char* name;
        std::function<void(tarvel::ui::BatchSettings&)> change;
        std::string expected;  // the start of the message
    };
    const std::vector<Case> cases = {
        {"no base", [](auto& s) { s.baseFile.clear(); }, "Pas de fichier de base"},
        {"no change file", [](auto& s) { s.changeFile.clear(); }, "Pas de Fichier"},
        {"no result file", [](auto& s) { s.resultFile.clear(); }, "Pas de fichier r\xE9sultat"},
        {"comma twice", [](auto& s) { s.csvChoice = s.decimalChoice = 1; }, ""},
        {"base missing", [this](auto& s) { s.baseFile = path("absent.tvl"); }, "Fichier de base introuvable"},
        {"result is base", [this](auto& s) { s.resultFile = base; }, "Le fichier r\xE9sultat est le fichier de base"},
        {"result is base, spelt otherwise", [this](auto& s) { s.resultFile = (dir.path() / "." / "Base.tvl").string(); },
         "Le fichier r\xE9sultat est le fichier de base"},
    };
    const std::string baseBytes = dir.read("Base.tvl");
    dialogs.okToEveryMessage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const tarvel::ui::BatchSettings kept = editor.settings;
        c.change(editor.settings);
        const size_t shown = dialogs.shown.size();
        EXPECT_EQ(editor.run().end, RunEnd::Refused);
        ASSERT_EQ(dialogs.shown.size(), shown + 1);
        EXPECT_FALSE(dialogs.shown.back().text.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(dialogs.shown.back().text.rfind(c.expected, 0), 0u) << dialogs.shown.back().text;
        }
        EXPECT_FALSE(exists(result));
        EXPECT_EQ(dir.read("Base.tvl"), baseBytes);
        EXPECT_EQ(farmNames().size(), 3u);
        EXPECT_EQ(program.Es->dataFilePath, open);
        editor.settings = kept;
    }
    EXPECT_EQ(languages, "");
}

// A base file that is not a data file: the reader says so, the run stops before the
// change file and writes nothing; the data in memory stay those of the open file.
TEST_F(Batch, UnreadableBaseStopsTheRunAndWritesNothing) {
    dir.write("Base.tvl", "not a data file");
    dialogs.okToEveryMessage();
    const unsigned long generation = program.Generation;
    EXPECT_EQ(editor.run().end, RunEnd::BaseNotRead);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().text.rfind("Le fichier de base n'a pas pu", 0), 0u);
    EXPECT_FALSE(exists(result));
    EXPECT_EQ(program.Generation, generation);
    EXPECT_EQ(farmNames().size(), 3u);
    EXPECT_EQ(program.Es->dataFilePath, open);
}

// Stopped from the progress: nothing written, the program's data untouched.
TEST_F(Batch, StoppedRunWritesNothingAndLeavesTheData) {
    int asked = 0;
    editor.progress = [&asked](std::uintmax_t, std::uintmax_t) { return ++asked < 1; };
    dialogs.okToEveryMessage();
    const unsigned long generation = program.Generation;
    EXPECT_EQ(editor.run().end, RunEnd::Stopped);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialogs.shown.back().text.rfind("Traitement interrompu", 0), 0u);
    EXPECT_FALSE(exists(result));
    EXPECT_EQ(program.Generation, generation);
    EXPECT_EQ(farmNames().size(), 3u);
    EXPECT_TRUE(log.empty());
}

// The run: the base's dictionary without its farms, the change file's farm and
// areas, the result file written and now the program's; the error line numbered.
TEST_F(Batch, RunWritesTheResultWhichBecomesTheProgramsData) {
    std::vector<std::pair<std::uintmax_t, std::uintmax_t>> told;
    editor.progress = [&told](std::uintmax_t done, std::uintmax_t total) {
        told.emplace_back(done, total);
        return true;
    };
    dialogs.okToEveryMessage();
    const BatchRunEditor::RunReport r = editor.run();
    ASSERT_EQ(r.end, RunEnd::Written);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), std::make_pair(std::uintmax_t(kBatchChanges.size()), std::uintmax_t(kBatchChanges.size())));

    EXPECT_EQ(farmNames(), std::vector<std::string>{"Ferme Test"});
    EXPECT_EQ(program.AgriEnCours, program.V_Agriculteur[0]);
    EXPECT_EQ(program.Es->dataFilePath, result);
    EXPECT_EQ(program.Es->dataFileName, result);
    EXPECT_FALSE(program.Es->globalDataOnly);
    ASSERT_EQ(log.lines(), std::vector<std::string>{"4  Inconnue   Grandes cultures Inconnu"});
    EXPECT_EQ(r.results.kind, ex::ResultsChoice::Kind::Statement);
    EXPECT_EQ(r.results.statement, 51);

    // The result file holds the dictionary and the new farm; the base keeps its farms.
    DataSet reread;
    attachDataFileObject(reread).creerPostes();
    ASSERT_EQ(reread.Es->lireFichier(result, true), CL_ES::Read);
    ASSERT_EQ(reread.V_Agriculteur.Nbelt, 1);
    const CL_Agriculteur& farm = *reread.V_Agriculteur[0];
    EXPECT_EQ(farm.Nom, "Ferme Test");
    ASSERT_EQ(farm.Assolement.Nbelt, 1);
    EXPECT_FLOAT_EQ(farm.Assolement[0]->Valeur[1], 12.0f);
    EXPECT_NE(reread.V_Culture.trouveNom("Bl\xE9 tendre"), nullptr);
    DataSet baseAgain;
    attachDataFileObject(baseAgain).creerPostes();
    ASSERT_EQ(baseAgain.Es->lireFichier(base, true), CL_ES::Read);
    EXPECT_EQ(baseAgain.V_Agriculteur.Nbelt, 3);
}

// Without the keyword table every key is missing: one message lists them all, and the
// run goes on with "Absent", so the change file's lines are unknown.
TEST_F(Batch, MissingKeywordTableIsToldOnceAndTheRunGoesOn) {
    editor.keywordTable = dir.path() / "absent.csv";
    dialogs.okToEveryMessage();
    EXPECT_EQ(editor.run().end, RunEnd::Written);
    int told = 0;
    for (const auto& shown : dialogs.shown)
        if (shown.text.find("Manque L_Agriculteur") != std::string::npos) {
            ++told;
            EXPECT_NE(shown.text.find("\nManque L_Bilan"), std::string::npos);
        }
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(farmNames().empty());
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.lines()[0], "1  Agriculteur  Inconnu");
}

// A result file already there is replaced only on Yes; No writes nothing.
TEST_F(Batch, ExistingResultFileReplacedOnlyOnYes) {
    dir.write("changes.tvl", "an older result");
    std::string languages;
    editor.changeLanguage = [&languages](char letter) { languages += letter; };
    editor.settings.language = 1;
    dialogs.then(tarvel::Dialogs::Answer::No);
    EXPECT_EQ(editor.run().end, RunEnd::Refused);
    EXPECT_EQ(languages, "");
    EXPECT_EQ(dialogs.shown.back().text.rfind("Le fichier r\xE9sultat existe d\xE9j\xE0", 0), 0u);
    EXPECT_EQ(dialogs.shown.back().buttons, tarvel::Dialogs::Buttons::YesNo);
    EXPECT_EQ(dir.read("changes.tvl"), "an older result");
    EXPECT_EQ(farmNames().size(), 3u);

    dialogs.then(tarvel::Dialogs::Answer::Yes).okToEveryMessage();
    EXPECT_EQ(editor.run().end, RunEnd::Written);
    EXPECT_NE(dir.read("changes.tvl"), "an older result");
    EXPECT_EQ(languages, "E");
    EXPECT_EQ(farmNames(), std::vector<std::string>{"Ferme Test"});
}

// "Import Delta": the farm added to the data in memory, no file written, "<file>  lu".
TEST_F(Batch, ImportDeltaChangesTheDataInMemoryOnly) {
    const std::string openBytes = dir.read("Ouvert.tvl");
    dialogs.okToEveryMessage();
    EXPECT_TRUE(editor.importDelta(changes, 0, 0, 0));
    EXPECT_EQ(farmNames().size(), 4u);
    EXPECT_EQ(farmNames().back(), "Ferme Test");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"4  Inconnue   Grandes cultures Inconnu"});
    EXPECT_EQ(dialogs.shown.back().text, changes + "  lu");
    EXPECT_EQ(dir.read("Ouvert.tvl"), openBytes);
    EXPECT_FALSE(exists(result));

    // No file named: "Pas de Fichier" and nothing else.
    EXPECT_FALSE(editor.importDelta("", 0, 0, 0));
    EXPECT_EQ(dialogs.shown.back().text, "Pas de Fichier");
    EXPECT_EQ(farmNames().size(), 4u);
}

}  // namespace
