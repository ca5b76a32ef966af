/*
 * Runs Executer from end to end without launching a real program: a ProgramStarter callback takes
 * its place and rewrites the exchange file itself. Executer is given the procedure, data set and
 * farms, and the tests check the stage it reached, what the dialogs showed, whether the callback
 * was called and what the farm's crop line holds afterwards. A dialog answer is queued with then()
 * before each run that is expected to show a message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "exchange/procedure_exchange.h"
#include "exchange/procedure_run.h"
#include "procedure_fixture.h"
#include "../../support/scripted_dialogs.h"
#include "../../support/temp_folder.h"

namespace {

using namespace tarvel::exchange;
using Stage = ProcedureRunResult::Stage;
using Kind = ProgramOutcome::Kind;

struct ProcedureRunFixture : ProcedureFarms {
    TempFolder folder;
    CL_Categorie* cat = category("C");
    CL_Atelier* wheat = activity("Ble", cat);
    CL_Agriculteur* agri = farm("Ferme");
    CL_Valeur* crop = line(agri->Assolement, wheat, 1);
    CL_Procedure procedure{"P"};
    ScriptedDialogs dialogs;
    int started = 0;

    ProcedureRunFixture() {
        procedure.Exe = "/opt/outil/prog";
        procedure.Donnees = (folder.path() / "echange.csv").string();
        procedure.ajouteElt("Ble", "C", "Assolement", "Production");
    }

    // A program that rewrites the file with its values tripled, then ends as told.
    ProgramStarter program(ProgramOutcome outcome) {
        // The file is rewritten with tripled values whatever outcome is to be returned. A test of
        // a failed program thus has a readable file with other numbers lying there, and values
        // still at 1 to 10 prove it was not read. The callback holds a pointer to the fixture,
        // which must outlive it.
        return [this, outcome](const std::string& exe, const std::string& file) {
            ++started;
            EXPECT_EQ(exe, procedure.Exe);
            EXPECT_EQ(file, procedure.Donnees);
            std::string error;
            float tripled[10];
            for (int y = 0; y < 10; ++y) tripled[y] = 3 * crop->Valeur[y];
            CL_EltProc elt;
            elt.Agri = agri;
            elt.Valeurs = tripled;
            // exchangeText takes a list of owned elements, hence the list of one. The element
            // points to the local array tripled, so the text has to be made before the callback
            // returns.
            BoundElements one;
            one.push_back(std::make_unique<CL_EltProc>(elt));
            // EXPECT and not ASSERT, since ASSERT returns without a value and this callback has to
            // return an outcome.
            EXPECT_TRUE(tarvel::files::writeAtomically(file, exchangeText(one), error)) << error;
            return outcome;
        };
    }
    std::vector<float> values() const { return std::vector<float>(crop->Valeur, crop->Valeur + 10); }
};

const std::vector<float> kAsWritten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const std::vector<float> kTripled = {3, 6, 9, 12, 15, 18, 21, 24, 27, 30};

// Of these outcomes only exit code 0 leads to a read. In the others the message gives the exit
// code, signal or time limit where there is one, and the values stay as they were.
TEST(ProcedureRun, ReadsBackOnlyAProgramThatEndedWell) {
    struct Case {
        const char* name;
        ProgramOutcome outcome;
        Stage stage;
        std::string message;  // empty: none shown
        std::vector<float> values;
    };
    const std::vector<Case> cases = {
        {"exit 0", {Kind::Exited, 0}, Stage::Read, "", kTripled},
        {"exit 3", {Kind::Exited, 3}, Stage::ProgramFailed,
         "Le programme s'est terminé avec le code 3 : rien n'est relu.", kAsWritten},
        {"signal", {Kind::Signalled, 9}, Stage::ProgramFailed,
         "Le programme a été arrêté par le signal 9 : rien n'est relu.", kAsWritten},
        {"time limit", {Kind::TimedOut, 0, 600}, Stage::ProgramFailed,
         "Le programme a dépassé le temps permis (600 s) et a été arrêté : rien n'est relu.", kAsWritten},
        {"cancelled", {Kind::Cancelled}, Stage::ProgramFailed, "Le programme a été interrompu : rien n'est relu.",
         kAsWritten},
        {"not started", {Kind::NotStarted, 2}, Stage::NotStarted, "Problème /opt/outil/prog Inconnu", kAsWritten},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcedureRunFixture run;
        if (!c.message.empty()) run.dialogs.then(tarvel::Dialogs::Answer::Ok);
        const ProcedureRunResult result = Executer(run.procedure, run.data, {run.agri}, run.program(c.outcome), run.dialogs);
        EXPECT_EQ(result.stage, c.stage);
        EXPECT_EQ(result.bound, 1);
        // One call even for "not started", as the count is kept in the callback, which is where
        // that outcome comes from.
        EXPECT_EQ(run.started, 1);
        EXPECT_EQ(run.values(), c.values);
        if (!c.message.empty()) {
            ASSERT_EQ(run.dialogs.shown.size(), 1u);
            EXPECT_EQ(run.dialogs.shown[0].text, c.message);
        }
        EXPECT_EQ(run.dialogs.shown.empty(), c.message.empty());
    }
}

TEST(ProcedureRun, NothingBoundOrNoFileWrittenStartsNothing) {
    {
        ProcedureRunFixture run;
        // No activity in the data set has this name, so nothing is bound and the run ends before
        // the file is written.
        run.procedure.LesElts[0]->NomElt = "Mais";
        run.dialogs.then(tarvel::Dialogs::Answer::Ok);
        const ProcedureRunResult result =
            Executer(run.procedure, run.data, {run.agri}, run.program({Kind::Exited, 0}), run.dialogs);
        EXPECT_EQ(result.stage, Stage::NoData);
        EXPECT_EQ(run.started, 0);
        EXPECT_EQ(run.dialogs.shown[0].text, "Pas de données pour la procédure");
        EXPECT_FALSE(tarvel::files::exists(run.procedure.Donnees));
    }
    {
        ProcedureRunFixture run;
        // The folder is not there and the run does not create it, so the write fails.
        run.procedure.Donnees = (run.folder.path() / "pas de dossier" / "echange.csv").string();
        run.dialogs.then(tarvel::Dialogs::Answer::Ok);
        const ProcedureRunResult result =
            Executer(run.procedure, run.data, {run.agri}, run.program({Kind::Exited, 0}), run.dialogs);
        EXPECT_EQ(result.stage, Stage::NotWritten);
        EXPECT_EQ(run.started, 0);
        // rfind from position 0 is a starts-with check; whatever the message adds after these
        // words is not compared.
        EXPECT_EQ(run.dialogs.shown[0].text.rfind("Le fichier d'échange n'a pas été écrit", 0), 0u)
            << run.dialogs.shown[0].text;
    }
}

TEST(ProcedureRun, FarmsGoneAndUnknownFamiliesAreToldAndTheRestRuns) {
    ProcedureRunFixture run;
    run.procedure.ajouteElt("Ble", "C", "Prix", "Production");
    // Not inserted in the data set, so it counts as a farm that is gone. It comes first in the
    // list to show that skipping it does not stop the farm after it.
    CL_Agriculteur gone;
    gone.Nom = "Partie";
    run.dialogs.then(tarvel::Dialogs::Answer::Ok);
    const ProcedureRunResult result =
        Executer(run.procedure, run.data, {&gone, run.agri}, run.program({Kind::Exited, 0}), run.dialogs);
    EXPECT_EQ(result.stage, Stage::Read);
    EXPECT_EQ(run.values(), kTripled);
    // Both notices share one dialog. The unknown family binds nothing, so no line is awaited for
    // it and the read is complete.
    ASSERT_EQ(run.dialogs.shown.size(), 1u);
    EXPECT_EQ(run.dialogs.shown[0].text,
              "Agriculteur qui n'est plus dans les données, laissé de côté\n"
              "CL_Procedure::CompleteElt A finir : Prix / Ble (Ferme)");
}

TEST(ProcedureRun, AFileCutShortIsReportedAndKeepsWhatItDoesNotGive) {
    ProcedureRunFixture run;
    run.procedure.ajouteElt("Ble", "C", "Assolement", "Production");  // a second line, never given back
    run.dialogs.then(tarvel::Dialogs::Answer::Ok);
    const ProcedureRunResult result =
        Executer(run.procedure, run.data, {run.agri}, run.program({Kind::Exited, 0}), run.dialogs);
    EXPECT_EQ(result.stage, Stage::Read);
    EXPECT_EQ(result.linesRead, 1);
    EXPECT_EQ(run.values(), kTripled);
    EXPECT_EQ(run.dialogs.shown[0].text,
              "Relecture incomplète : ce qui n'a pas été relu garde sa valeur.\nLigne 3 absente : Ferme / Ble");
}

// A link planted at the exchange path (a shared folder's exchange.csv leading to
// another file of the user's) is refused before anything is written or started;
// one the program leaves in its place is not read back. The file it leads to keeps
// its bytes and the farm its values.
TEST(ProcedureRun, AnExchangeFileThatIsASymbolicLinkIsNeitherWrittenNorRead) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool plantedBefore;  // else the program puts the link in place of the file
        Stage stage;
        int started;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"planted before the run", true, Stage::NotWritten, 0,
         "Le fichier d'échange est un lien symbolique : rien n'est écrit ni lancé : "},
        {"left by the program", false, Stage::Unreadable, 1,
         "Le fichier d'échange a été remplacé par un lien symbolique : rien n'est relu : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcedureRunFixture run;
        fs::create_directories(run.folder.path() / "shared");
        fs::create_directories(run.folder.path() / "victim");
        const fs::path victim = run.folder.path() / "victim" / "precious.txt";
        std::string error;
        // Numbers where the exchange file has them, so that reading it would store them.
        const std::string precious = "head\r\nFerme;Ble;C;Assolement;Production;9;9;9;9;9;9;9;9;9;9;\r\n";
        ASSERT_TRUE(tarvel::files::writeAtomically(victim.string(), precious, error)) << error;
        run.procedure.Donnees = (run.folder.path() / "shared" / "exchange.csv").string();
        if (c.plantedBefore) fs::create_symlink(victim, run.procedure.Donnees);
        const ProgramStarter program = [&](const std::string&, const std::string& file) {
            ++run.started;
            // Removes the exchange file and puts the link under the same name, then reports exit
            // 0, so that nothing but the link itself can stop the read.
            fs::remove(file);
            fs::create_symlink(victim, file);
            return ProgramOutcome{Kind::Exited, 0};
        };
        run.dialogs.then(tarvel::Dialogs::Answer::Ok);
        const ProcedureRunResult result = Executer(run.procedure, run.data, {run.agri}, program, run.dialogs);
        EXPECT_EQ(result.stage, c.stage);
        EXPECT_EQ(run.started, c.started);
        // The linked file holds 9 in all ten years, so a read through the link would show here.
        EXPECT_EQ(run.values(), kAsWritten);
        std::string left;
        ASSERT_TRUE(tarvel::files::readAll(victim.string(), left, error)) << error;
        EXPECT_EQ(left, precious);
        ASSERT_EQ(run.dialogs.shown.size(), 1u);
        EXPECT_EQ(run.dialogs.shown[0].text, c.message + run.procedure.Donnees);
    }
}

}  // namespace
