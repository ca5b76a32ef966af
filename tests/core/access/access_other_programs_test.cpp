// The database exchange beside other programs and odd files: a database whose
// writer was killed in the middle; symbolic links, pipes and long paths. Each
// other program is a process of its own: locks never conflict inside one process.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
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

namespace tarvel::access {
namespace {

using testing::dumpAll;
using testing::makeRichFixture;
using testing::OtherProgram;
using testing::readFile;
using testing::scalar;
using testing::TempFolder;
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

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// ---------------------------------------------------------------- what a killed writer leaves

// A writer killed in the middle of a write whose changed pages already went into
// the file (and made it longer than its header says) leaves its journal beside
// it: the import calls it another program's unfinished write, not a cut file, and
// changes neither file.
TEST(ImportBesideAnotherProgram, AKilledWritersJournalIsCalledAnUnfinishedWrite) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    const std::string path = folder.file("left.sqlite");
    fs::copy_file(exported().path, path);
    OtherProgram killed([&](const OtherProgram::Child& child) {
        DbConnection db;
        // A cache of one page writes the changed pages into the file before the commit.
        if (!db.open(path, DbConnection::Mode::Create) ||
            !db.exec("PRAGMA journal_mode = DELETE; PRAGMA cache_size = 1; BEGIN; "
                     "UPDATE Agri SET Nom = 'ancien ' || IdAgri; CREATE TABLE zz_growth (b); "
                     "INSERT INTO zz_growth VALUES (zeroblob(300000)); UPDATE Def_Item SET Prix = Prix + 1"))
            return 1;
        child.ready();
        child.waitForStop();
        return 0;
    });
    ASSERT_TRUE(killed.waitReady());
    const int status = killed.kill();
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    const std::string file = readFile(path), journal = readFile(path + "-journal");
    ASSERT_FALSE(journal.empty());

    DataSet target;
    const ImportOutcome in = importRich(target, path, folder);
    EXPECT_FALSE(in.imported);
    for (const char* part : {"left.sqlite-journal", "inachev\xE9" "e d'un autre programme", "telle quelle"})
        EXPECT_TRUE(contains(in.message, part)) << part << " in " << in.message;
    for (const char* part : {"coup\xE9", "octets", "endommag"})
        EXPECT_FALSE(contains(in.message, part)) << part << " in " << in.message;
    EXPECT_TRUE(readFile(path) == file);
    EXPECT_TRUE(readFile(path + "-journal") == journal);
}

// ---------------------------------------------------------------- links, pipes, long paths

// A WAL database reached through a symbolic link comes in, and leaves no file
// beside the link or the file it leads to.
TEST(DatabaseFiles, AWalDatabaseReachedThroughALinkComesIn) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    TempFolder folder;
    fs::create_directories(folder.path / "real");
    fs::create_directories(folder.path / "links");
    const std::string real = (folder.path / "real" / "db.sqlite").string();
    const std::string link = (folder.path / "links" / "db.sqlite").string();
    fs::copy_file(exported().path, real);
    fs::create_symlink("../real/db.sqlite", link);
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
// pipe would leave the reading waiting for a writer); so is a loop of links.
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
    }
    const std::string loop = folder.file("loop.sqlite");
    fs::create_symlink("loop2.sqlite", loop);
    fs::create_symlink("loop.sqlite", folder.file("loop2.sqlite"));
    DataSet target;
    EXPECT_FALSE(importRich(target, loop, folder).imported);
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

// A good database whose path is longer than the engine opens is said to be too
// far down, not damaged; one just short enough comes in.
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
}

}  // namespace
}  // namespace tarvel::access
