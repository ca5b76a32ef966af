// The database exchange beside other programs and odd files: a database another
// program holds open, or left an unfinished write or changes beside; symbolic
// links, pipes, long paths and a session's file-size limit. Each other program is
// a process of its own: locks never conflict inside one process.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>

#include "../../support/scripted_dialogs.h"
#include "access/access_exchange.h"
#include "access/db_connection.h"
#include "access_fixture.h"
#include "access_other_program.h"
#include "access_test_support.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "support/file_size_limit.h"

namespace tarvel::access {
namespace {

using testing::dumpAll;
using testing::makeRichFixture;
using testing::OtherProgram;
using testing::readFile;
using testing::scalar;
using testing::TempFolder;
using testing::writeFile;
namespace fs = std::filesystem;

ExchangeOptions logsIn(const TempFolder& folder) {
    ExchangeOptions options;
    options.logFolder = folder.path.string();
    return options;
}

ExportOutcome exportRich(const std::string& path, const TempFolder& logs) {
    DataSet source;
    attachDataFileObject(source);
    makeRichFixture(source);
    source.Es->LesAdresses();
    source.Es->NumeroterVariantes();
    return exportDatabase(source, path, "Riche", logsIn(logs));
}

// The database at path imported into a data set holding the fixture.
ImportOutcome importRich(DataSet& target, const std::string& path, const TempFolder& logs) {
    attachDataFileObject(target);
    makeRichFixture(target);
    return importDatabase(target, path, logsIn(logs));
}

// The rich fixture's database, and what its import gives.
struct Exported {
    TempFolder folder;
    std::string path = folder.file("rich.sqlite");
    std::string import;
    Exported() {
        const ExportOutcome out = exportRich(path, folder);
        EXPECT_TRUE(out.written) << out.message;
        DataSet target;
        const ImportOutcome in = importRich(target, path, folder);
        EXPECT_TRUE(in.imported) << in.message;
        import = dumpAll(target);
    }
};

const Exported& exported() {
    static const Exported base;
    return base;
}

// The engine's verdict on the file at path, opened as a user opens it.
std::string integrity(const std::string& path) {
    DbConnection db;
    if (!db.open(path, DbConnection::Mode::ReadOnly)) return db.error();
    return scalar(db, "PRAGMA integrity_check");
}

// The files an export leaves hidden in a folder (temporary files, kept old files).
std::vector<std::string> hiddenIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().starts_with(".")) names.push_back(e.path().filename().string());
    return names;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The database at path, given by another program the farm names of an older
// state, so that what an export puts there shows.
void makeOlder(const std::string& path) {
    fs::copy_file(exported().path, path, fs::copy_options::overwrite_existing);
    DbConnection db;
    ASSERT_TRUE(db.open(path, DbConnection::Mode::Create));
    ASSERT_TRUE(db.exec("UPDATE Agri SET Nom = 'ancien ' || IdAgri"));
}

// An export written over the file at path: the file reads back whole and imports
// as the fixture.
void expectExportedAt(const std::string& path, const TempFolder& logs) {
    EXPECT_EQ(integrity(path), "ok");
    DataSet target;
    const ImportOutcome in = importRich(target, path, logs);
    ASSERT_TRUE(in.imported) << in.message;
    EXPECT_TRUE(dumpAll(target) == exported().import);
}

// ---------------------------------------------------------------- a holder, and what a stopped one leaves

// Another program holds the database open in WAL mode, one commit of its own not
// yet carried into the file: the export says so and leaves both files as they
// were; once that program has closed it, the export replaces it.
TEST(ExportBesideAnotherProgram, ATargetHeldOpenIsLeftAsItWasUntilItsProgramClosesIt) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    const std::string target = folder.file("held.sqlite");
    fs::copy_file(exported().path, target);
    OtherProgram holder([&](const OtherProgram::Child& child) {
        DbConnection db;
        if (!db.open(target, DbConnection::Mode::Create) || scalar(db, "PRAGMA journal_mode = WAL") != "wal" ||
            !db.exec("PRAGMA wal_autocheckpoint = 0; UPDATE Agri SET Nom = 'ancien ' || IdAgri"))
            return 1;
        child.ready();
        child.waitForStop();
        return 0;
    });
    ASSERT_TRUE(holder.waitReady());
    const std::string file = readFile(target), wal = readFile(target + "-wal");
    ASSERT_FALSE(wal.empty());

    const ExportOutcome refused = exportRich(target, folder);
    EXPECT_FALSE(refused.written);
    for (const char* part : {"held.sqlite", "tient ouvert", "telle quelle", "fermez-la"})
        EXPECT_TRUE(contains(refused.message, part)) << part << " in " << refused.message;
    EXPECT_TRUE(readFile(target) == file);
    EXPECT_TRUE(readFile(target + "-wal") == wal);
    EXPECT_TRUE(hiddenIn(folder.path).empty());

    ASSERT_EQ(holder.stop(), 0);
    const ExportOutcome out = exportRich(target, folder);
    ASSERT_TRUE(out.written) << out.message;
    expectExportedAt(target, folder);
    EXPECT_TRUE(hiddenIn(folder.path).empty());
}

// A program killed in the middle leaves beside the database what the engine would
// put into any file at its name: a -wal file holding a commit, or the journal of
// a write whose changed pages already went into the file. The export names that
// file, says what to do and leaves both as they were; the import calls the
// journal another program's unfinished write. Once the database has been opened
// by a program of the engine (which finishes what was left), the export replaces it.
TEST(ExportBesideAnotherProgram, WhatAKilledProgramLeftBesideTheTargetIsNamedAndLeftAsItWas) {
    struct Case {
        const char* name;
        const char* beside;
        std::vector<const char*> said;
        std::function<bool(DbConnection&)> work;  // left unfinished when the program is killed
    };
    const std::vector<Case> cases = {
        {"a -wal file holding a commit", "-wal", {"-wal", "garde des changements", "telle quelle", "\xF4tez"},
         [](DbConnection& db) {
             return scalar(db, "PRAGMA journal_mode = WAL") == "wal" &&
                    db.exec("PRAGMA wal_autocheckpoint = 0; UPDATE Agri SET Nom = 'ancien ' || IdAgri");
         }},
        {"the journal of a write whose pages went into the file", "-journal",
         {"-journal", "inachev\xE9" "e d'un autre programme", "telle quelle", "\xF4tez"},
         [](DbConnection& db) {
             // A cache of one page writes the changed pages into the file before
             // the commit, and the file grows past the size its header gives.
             return db.exec("PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN; "
                            "UPDATE Agri SET Nom = 'ancien ' || IdAgri; CREATE TABLE zz_growth (b); "
                            "INSERT INTO zz_growth VALUES (zeroblob(300000)); UPDATE Def_Item SET Prix = Prix + 1");
         }},
    };
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string target = folder.file("left.sqlite");
        fs::copy_file(exported().path, target);
        OtherProgram killed([&](const OtherProgram::Child& child) {
            DbConnection db;
            if (!db.open(target, DbConnection::Mode::Create) || !c.work(db)) return 1;
            child.ready();
            child.waitForStop();
            return 0;
        });
        ASSERT_TRUE(killed.waitReady());
        const int status = killed.kill();
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        const std::string beside = target + c.beside;
        const std::string file = readFile(target), left = readFile(beside);
        ASSERT_FALSE(left.empty());

        const ExportOutcome refused = exportRich(target, folder);
        EXPECT_FALSE(refused.written);
        for (const char* part : c.said)
            EXPECT_TRUE(contains(refused.message, part)) << part << " in " << refused.message;
        EXPECT_TRUE(readFile(target) == file);
        EXPECT_TRUE(readFile(beside) == left);
        EXPECT_TRUE(hiddenIn(folder.path).empty());

        if (std::string(c.beside) == "-journal") {
            DataSet target0;
            const ImportOutcome in = importRich(target0, target, folder);
            EXPECT_FALSE(in.imported);
            for (const char* part : {"left.sqlite-journal", "inachev\xE9" "e d'un autre programme", "telle quelle"})
                EXPECT_TRUE(contains(in.message, part)) << part << " in " << in.message;
            for (const char* part : {"coup\xE9", "octets", "endommag"})
                EXPECT_FALSE(contains(in.message, part)) << part << " in " << in.message;
            EXPECT_TRUE(readFile(target) == file);
            EXPECT_TRUE(readFile(beside) == left);
        }

        // What the message tells to do: the file opened by a program of the engine.
        {
            DbConnection db;
            ASSERT_TRUE(db.open(target, DbConnection::Mode::Create));
            ASSERT_EQ(scalar(db, "SELECT count(*) FROM Projet"), "1");
        }
        ASSERT_FALSE(fs::exists(beside));
        const ExportOutcome out = exportRich(target, folder);
        ASSERT_TRUE(out.written) << out.message;
        expectExportedAt(target, folder);
    }
}

// ---------------------------------------------------------------- links, pipes, long paths

// An export through a symbolic link replaces the file the link leads to, beside
// that file; the link stays a link. A WAL database reached through a link comes
// in, and leaves no file beside either.
TEST(DatabaseFiles, ASymbolicLinkLeadsToTheFileReadAndReplaced) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    fs::create_directories(folder.path / "real");
    fs::create_directories(folder.path / "links");
    const std::string real = (folder.path / "real" / "db.sqlite").string();
    const std::string link = (folder.path / "links" / "db.sqlite").string();
    makeOlder(real);
    fs::create_symlink("../real/db.sqlite", link);

    const ExportOutcome out = exportRich(link, folder);
    ASSERT_TRUE(out.written) << out.message;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(fs::read_symlink(link), "../real/db.sqlite");
    expectExportedAt(real, folder);
    EXPECT_TRUE(hiddenIn(folder.path / "real").empty());
    EXPECT_TRUE(hiddenIn(folder.path / "links").empty());

    {
        DbConnection db;
        ASSERT_TRUE(db.open(real, DbConnection::Mode::Create));
        ASSERT_EQ(scalar(db, "PRAGMA journal_mode = WAL"), "wal");
    }
    ASSERT_FALSE(fs::exists(real + "-wal"));
    DataSet target;
    const ImportOutcome in = importRich(target, link, folder);
    ASSERT_TRUE(in.imported) << in.message;
    EXPECT_TRUE(dumpAll(target) == exported().import);
    for (const std::string& beside : {real + "-wal", real + "-shm", link + "-wal", link + "-shm"})
        EXPECT_FALSE(fs::exists(beside)) << beside;
}

// A pipe, or a folder, chosen as the database is refused before it is opened (a
// pipe would leave the reading waiting for a writer), and is not replaced.
TEST(DatabaseFiles, WhatIsNoOrdinaryFileIsRefusedBeforeItIsOpened) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    const std::string pipe = folder.file("pipe.sqlite"), directory = folder.file("folder.sqlite");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directory(directory);
    for (const std::string& path : {pipe, directory}) {
        SCOPED_TRACE(path);
        DataSet target;
        const ImportOutcome in = importRich(target, path, folder);
        EXPECT_FALSE(in.imported);
        EXPECT_TRUE(contains(in.message, "fichier ordinaire")) << in.message;
        const ExportOutcome out = exportRich(path, folder);
        EXPECT_FALSE(out.written);
        EXPECT_TRUE(contains(out.message, "fichier ordinaire")) << out.message;
        EXPECT_TRUE(hiddenIn(folder.path).empty());
    }
    EXPECT_EQ(fs::status(pipe).type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_directory(directory));

    // Links that lead back to themselves lead to no file.
    const std::string loop = folder.file("loop.sqlite");
    fs::create_symlink("loop2.sqlite", loop);
    fs::create_symlink("loop.sqlite", folder.file("loop2.sqlite"));
    DataSet target;
    EXPECT_FALSE(importRich(target, loop, folder).imported);
    EXPECT_FALSE(exportRich(loop, folder).written);
    EXPECT_TRUE(fs::is_symlink(loop));
    EXPECT_TRUE(hiddenIn(folder.path).empty());
}

// A path below `from` ending in `name`, `length` bytes long, its folders made.
std::string pathOfLength(const fs::path& from, const std::string& name, std::size_t length) {
    fs::create_directories(from);
    fs::path at = fs::canonical(from);
    std::size_t need = length - (at / name).string().size();
    while (need > 0) {
        // A folder adds its name and a slash, its name under the system's 255 bytes;
        // no single byte is left over for the last one.
        std::size_t add = std::min<std::size_t>(need, 101);
        if (need - add == 1) --add;
        at /= std::string(add - 1, 'd');
        need -= add;
    }
    fs::create_directories(at);
    return (at / name).string();
}

// A good database whose path is longer than the engine names a file by is said to
// be too far down, not damaged; one just short enough comes in. An export there
// says the same and leaves nothing.
TEST(DatabaseFiles, APathTooLongForTheEngineIsSaidSo) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    const std::size_t limit = enginePathLimit();
    const std::string fits = pathOfLength(folder.path / "a", "db.sqlite", limit);
    const std::string over = pathOfLength(folder.path / "b", "db.sqlite", limit + 1);
    ASSERT_EQ(fits.size(), limit);
    ASSERT_EQ(over.size(), limit + 1);
    fs::copy_file(exported().path, fits);
    fs::copy_file(exported().path, over);

    DataSet good;
    const ImportOutcome in = importRich(good, fits, folder);
    EXPECT_TRUE(in.imported) << in.message;
    DataSet far;
    const ImportOutcome refused = importRich(far, over, folder);
    EXPECT_FALSE(refused.imported);
    EXPECT_TRUE(contains(refused.message, "chemin")) << refused.message;
    EXPECT_FALSE(contains(refused.message, "endommag")) << refused.message;

    const std::string farther = fs::path(over).replace_filename("new.sqlite").string();
    const ExportOutcome out = exportRich(farther, folder);
    EXPECT_FALSE(out.written);
    EXPECT_TRUE(contains(out.message, "trop long")) << out.message;
    EXPECT_FALSE(fs::exists(farther));
    EXPECT_TRUE(hiddenIn(fs::path(farther).parent_path()).empty());
}

// ---------------------------------------------------------------- a session's file-size limit

// Under a file-size limit the export's write fails rather than the program being
// killed: the message says the file grew too large, the old file stays, and the
// temporary file goes.
TEST(DatabaseFiles, AnExportPastTheFileSizeLimitFailsSayingSo) {
    TempFolder folder;
    const std::string target = folder.file("limited.sqlite");
    writeFile(target, "ancien fichier");
    const auto size = fs::file_size(exported().path);
    // Room for the step log, not for the database.
    const int status = runWithFileSizeLimit(size / 2, /*killOnExcess=*/true, [&] {
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        const ExportOutcome out = exportRich(target, folder);
        if (out.written || out.cancelled) return 1;
        if (contains(out.message, "taille permise")) return 0;
        std::fprintf(stderr, "%s\n", out.message.c_str());
        return 2;
    });
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(readFile(target), "ancien fichier");
    EXPECT_TRUE(hiddenIn(folder.path).empty());
}

}  // namespace
}  // namespace tarvel::access
