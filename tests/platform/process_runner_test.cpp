/*
 * Runs real shell scripts from temporary folders through runProgram and checks how their end is
 * told: exited, signalled, not started, timed out or cancelled. It then feeds the example doubling
 * script a data file and compares the result byte for byte. Last come whole procedure runs, where
 * farm data is written to a file, the program changes it, and the values are read back only if the
 * program succeeded. The tests rely on a Unix shell, and some on /proc.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "exchange/procedure_exchange.h"
#include "exchange/procedure_run.h"
#include "process_runner.h"
#include "core/exchange/procedure_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

namespace {

using namespace std::chrono_literals;
using tarvel::platform::ProcessResult;
using tarvel::platform::RunOptions;
using tarvel::platform::runProgram;

// The build has to define TARVEL_PROCEDURES_DIR as the folder that holds the example procedure.
const std::string kDouble = std::string(TARVEL_PROCEDURES_DIR) + "/double.sh";

// A shell script, executable, in the folder.
std::string script(const TempFolder& folder, const std::string& name, const std::string& body) {
    // Writing the file is not enough: without the execute bit set below, the program would not
    // start. A name with a subfolder is used only after the caller has made that folder. Calling
    // again with the same name replaces the script.
    folder.write(name, "#!/bin/sh\n" + body + "\n");
    const std::string path = (folder.path() / name).string();
    chmod(path.c_str(), 0755);
    return path;
}

TEST(ProcessRunner, ExitStatusesAndSignals) {
    TempFolder folder;
    struct Case {
        const char* body;
        ProcessResult::Kind kind;
        int exitStatus, signal;
    };
    // In the shell $$ is its own process number, so these scripts end themselves by signal. The
    // field that does not apply stays 0: no exit status after a signal, no signal after an exit.
    const Case cases[] = {
        {"exit 0", ProcessResult::Kind::Exited, 0, 0},
        {"exit 3", ProcessResult::Kind::Exited, 3, 0},
        {"kill -9 $$", ProcessResult::Kind::Signalled, 0, 9},
        {"kill -TERM $$", ProcessResult::Kind::Signalled, 0, SIGTERM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const ProcessResult r = runProgram(script(folder, "p.sh", c.body), {});
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.exitStatus, c.exitStatus);
        EXPECT_EQ(r.signal, c.signal);
    }
}

TEST(ProcessRunner, ProgramsThatCannotStart) {
    TempFolder folder;
    folder.write("plain.sh", "#!/bin/sh\nexit 0\n");
    // Readable but not executable: the content would run, so only the permission can be the cause
    // of EACCES.
    chmod((folder.path() / "plain.sh").c_str(), 0644);
    struct Case {
        const char* name;
        std::string path;
        int error;
    };
    // Each failure to start carries the system's error number. A bare "sh" is taken as a path and
    // not looked up in PATH, so it is simply absent.
    const std::vector<Case> cases = {
        {"missing", (folder.path() / "absent").string(), ENOENT},
        {"not executable", (folder.path() / "plain.sh").string(), EACCES},
        {"a folder", folder.path().string(), EACCES},
        {"no search in PATH", "sh", ENOENT},
        {"empty", "", ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult r = runProgram(c.path, {"x"});
        EXPECT_EQ(r.kind, ProcessResult::Kind::NotStarted);
        EXPECT_EQ(r.error, c.error);
    }
}

TEST(ProcessRunner, ArgumentsWithBlanksArriveWholeWithNothingInherited) {
    TempFolder folder;
    std::filesystem::create_directories(folder.path() / "mes outils");
    const std::string out = (folder.path() / "out.txt").string();
    // A descriptor this program opens without close-on-exec.
    const int leaked = open("/dev/null", O_RDONLY);
    // 0 to 2 are the standard streams; only a higher number shows whether other descriptors leak
    // into the program.
    ASSERT_GE(leaked, 3);
    // The script writes down what it received: argument count, own path, both arguments, whether
    // the leaked descriptor is open in it, and where its input leads. The cat would hang or copy
    // text if the input were anything but empty, so "end" straight after "/dev/null" proves it is.
    const std::string program = script(folder, "mes outils/voir arguments.sh",
                                       "{ echo \"$#\"; echo \"$0\"; echo \"$1\"; echo \"$2\";"
                                       "  if [ -e /proc/$$/fd/" + std::to_string(leaked) + " ]; then echo open; else echo closed; fi;"
                                       "  readlink /proc/$$/fd/0; cat; echo end; } > \"" + out + "\"");
    // The blanks and the apostrophe must not split the first argument, and "$HOME;*" must arrive
    // as it is, which shows that no shell reads the arguments on the way.
    const ProcessResult r = runProgram(program, {"/tmp/dossier d'échange/a b.csv", "$HOME;*"});
    // Closed only after the run: had it been closed earlier, the script would report "closed"
    // whatever the runner does.
    close(leaked);
    ASSERT_EQ(r.kind, ProcessResult::Kind::Exited);
    EXPECT_EQ(r.exitStatus, 0);
    EXPECT_EQ(folder.read("out.txt"), "2\n" + program + "\n/tmp/dossier d'échange/a b.csv\n$HOME;*\nclosed\n/dev/null\nend\n");
}

// Whether a process still runs (a zombie waiting for its parent does not).
bool running(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The state letter follows the program name, which stands in parentheses and may itself hold
    // blanks or parentheses, hence the search from the end. In "12 (long.sh) S 1" it finds ") "
    // and reads the S two places on. A process that is gone has no such file, so the text is empty
    // and the answer is false.
    const size_t close = text.rfind(") ");
    return close != std::string::npos && text[close + 2] != 'Z';
}

TEST(ProcessRunner, AProgramPastItsLimitIsEndedWithWhatItStarted) {
    TempFolder folder;
    const std::string pids = (folder.path() / "pids").string();
    // The shell starts a sleep of its own, notes both process numbers, and waits. Ending the shell
    // alone would leave the sleep running.
    const std::string program = script(folder, "long.sh", "sleep 30 &\necho $$ $! > \"" + pids + "\"\nwait\nexit 0");
    RunOptions options;
    options.timeLimit = 300ms;
    const auto start = std::chrono::steady_clock::now();
    const ProcessResult r = runProgram(program, {}, options);
    EXPECT_EQ(r.kind, ProcessResult::Kind::TimedOut);
    // Far above the 300 ms limit to allow for a slow machine, yet well below the 30 seconds the
    // script would take if left alone.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    std::istringstream ids(folder.read("pids"));
    pid_t shell = 0, sleeper = 0;
    ids >> shell >> sleeper;
    // If the numbers were not written, both would be 0 and count as not running, and the checks
    // below would pass for nothing.
    ASSERT_GT(sleeper, 0);
    EXPECT_FALSE(running(shell));
    // The signal reaches the sleep on its own time.
    for (int i = 0; i < 200 && running(sleeper); ++i) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(running(sleeper));
}

TEST(ProcessRunner, TheWaitPollsAndCanStopTheProgram) {
    TempFolder folder;
    const std::string program = script(folder, "long.sh", "sleep 30");
    int polls = 0;
    RunOptions options;
    options.pollInterval = 20ms;
    // Returning false asks for the stop. The counter gives true at 1 and 2 and false at 3, and
    // staying at 3 shows that no poll follows the refusal.
    options.poll = [&polls] { return ++polls < 3; };
    const ProcessResult r = runProgram(program, {}, options);
    EXPECT_EQ(r.kind, ProcessResult::Kind::Cancelled);
    EXPECT_EQ(polls, 3);
}

TEST(ExampleProcedure, DoublesEveryDataLineKeepingItsLayout) {
    TempFolder folder;
    // Five text columns, then ten years. The lines cover padded cells, an exponent, a negative, a
    // fraction, seven digits that must not be rounded, and a cell past the last year.
    folder.write("echange.csv",
                 "Agri_variante;Nom;Categorie;Famille;Nature;2020;2021;2022;2023;2024;2025;2026;2027;2028;2029;\r\n"
                 "Ferme;Ble;Cereales;Assolement;Production;1;2.5;0;1e+06;-3;1234567;0.1;7;8;9;\r\n"
                 "Ferme  ;Groupe  ;Effectif  ;   ;Ensemble  ;3  ;4  ;0  ;1  ;1  ;1  ;1  ;1  ;1  ;1  ;\r\n"
                 "Ferme;;;Assolement;Production;1;2;3;4;5;6;7;8;9;10;extra 5;\r\n");
    const ProcessResult r = runProgram(kDouble, {(folder.path() / "echange.csv").string()});
    ASSERT_EQ(r.kind, ProcessResult::Kind::Exited);
    EXPECT_EQ(r.exitStatus, 0);
    // Only the ten year cells change: "3  " becomes "6  " with its padding, 1e+06 becomes 2000000,
    // while the header, "extra 5" and the line ends stay.
    EXPECT_EQ(folder.read("echange.csv"),
              "Agri_variante;Nom;Categorie;Famille;Nature;2020;2021;2022;2023;2024;2025;2026;2027;2028;2029;\r\n"
              "Ferme;Ble;Cereales;Assolement;Production;2;5;0;2000000;-6;2469134;0.2;14;16;18;\r\n"
              "Ferme  ;Groupe  ;Effectif  ;   ;Ensemble  ;6  ;8  ;0  ;2  ;2  ;2  ;2  ;2  ;2  ;2  ;\r\n"
              "Ferme;;;Assolement;Production;2;4;6;8;10;12;14;16;18;20;extra 5;\r\n");
    // Without its file it says so and fails.
    EXPECT_EQ(runProgram(kDouble, {(folder.path() / "absent.csv").string()}).exitStatus, 2);
}

// The whole run: a crop area, a plain product formula and a set, on two farms,
// through the real runner and the example procedure.
TEST(ExampleProcedure, ARunDoublesTheValuesOfTwoFarms) {
    ProcedureFarms f;
    CL_Categorie* cat = f.category("Cereales");
    CL_Atelier* wheat = f.activity("Ble", cat);
    CL_Item* grain = f.item("Grain", cat);
    CL_Agriculteur* one = f.farm("Un");
    CL_Agriculteur* two = f.farm("Deux");
    CL_Valeur* wheatOne = ProcedureFarms::line(one->Assolement, wheat, 1);
    // Each line holds its start value plus the year's index. 10.25 and its double are exact in
    // binary, so the comparisons after the trip through text can be exact too.
    CL_Valeur* wheatTwo = ProcedureFarms::line(two->Assolement, wheat, 10.25f);
    CL_Formule* grainTwo = ProcedureFarms::formula(two->LesProduits, grain, 1000);
    CL_Ensemble* group = f.set("Groupe");
    CL_AgriEff* member = ProcedureFarms::member(group, one, 5);

    TempFolder folder;
    // A blank, an apostrophe and accents in the path check that it reaches the script whole.
    std::filesystem::create_directories(folder.path() / "dossier d'échange");
    CL_Procedure procedure("Doubler");
    procedure.Exe = kDouble;
    procedure.Donnees = (folder.path() / "dossier d'échange" / "mes données.csv").string();
    procedure.ajouteElt("Ble", "Cereales", "Assolement", "Production");
    procedure.ajouteElt("Grain", "Cereales", "Produits", "Formule");
    procedure.ajouteElt("Groupe", " ", "Ensemble", "Effectifs et Assolements");

    ScriptedDialogs dialogs;
    const tarvel::exchange::ProcedureRunResult result =
        tarvel::exchange::Executer(procedure, f.data, {one, two}, tarvel::platform::procedureStarter(), dialogs);
    EXPECT_EQ(result.stage, tarvel::exchange::ProcedureRunResult::Stage::Read);
    EXPECT_EQ(result.bound, 5);
    EXPECT_TRUE(result.problems.empty());
    // For the last year, y = 9, the first farm's wheat goes from 10 to 20 and the second's from
    // 19.25 to 38.5.
    for (int y = 0; y < 10; ++y) {
        SCOPED_TRACE(y);
        // The set's crop line is the first farm's own: each of its three lines
        // (the farm's, then once in the set for each farm) brings back the double.
        EXPECT_EQ(wheatOne->Valeur[y], 2 * (1.0f + y));
        EXPECT_EQ(wheatTwo->Valeur[y], 2 * (10.25f + y));
        EXPECT_EQ(grainTwo->Valeur[y], 2 * (1000.0f + y));
        EXPECT_EQ(member->N_X[y], 2 * (5 + y));
    }
}

TEST(ExampleProcedure, AFailingProgramLeavesTheFarmsAlone) {
    ProcedureFarms f;
    CL_Atelier* wheat = f.activity("Ble", f.category("C"));
    CL_Agriculteur* agri = f.farm("Un");
    CL_Valeur* crop = ProcedureFarms::line(agri->Assolement, wheat, 1);
    TempFolder folder;
    CL_Procedure procedure("Echoue");
    // Changes the file first and fails afterwards, so that reading it back in spite of the status
    // would show as 99 in the first year.
    procedure.Exe = script(folder, "echoue.sh", "sed -i 's/;1;/;99;/' \"$1\"\nexit 4");
    procedure.Donnees = (folder.path() / "e.csv").string();
    procedure.ajouteElt("Ble", "C", "Assolement", "Production");
    ScriptedDialogs dialogs;
    // One answer is lined up for the message that the failure brings.
    dialogs.then(tarvel::Dialogs::Answer::Ok);
    const auto result =
        tarvel::exchange::Executer(procedure, f.data, {agri}, tarvel::platform::procedureStarter(), dialogs);
    EXPECT_EQ(result.stage, tarvel::exchange::ProcedureRunResult::Stage::ProgramFailed);
    EXPECT_EQ(crop->Valeur[0], 1.0f);
    // Proves that the farm kept its 1 because the file was not read back, and not because nothing
    // had changed in it.
    EXPECT_NE(folder.read("e.csv").find(";99;"), std::string::npos) << "the program did change the file";
}

}  // namespace
