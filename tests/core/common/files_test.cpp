#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/files.h"
#include "support/file_size_limit.h"
#include "support/test_files.h"

namespace fs = std::filesystem;
using tarvel::files::copyAtomically;
using tarvel::files::FileBytes;
using tarvel::files::readWhole;
using tarvel::files::removeLeftoverTemporaries;
using tarvel::files::SafeWrite;
using tarvel::files::writeAtomically;

namespace {

struct Files : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = freshTestFolder("tarvel-files-"); }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    // A folder of its own for a case of a table, made ready by `make`.
    fs::path caseFolder(const char* what, const std::function<void(const fs::path&)>& make) const {
        fs::path d = dir / what;
        fs::create_directories(d);
        make(d);
        return d;
    }

    // Hidden entries anywhere under the test folder: the only place a temporary file goes.
    std::vector<std::string> hidden() const {
        std::vector<std::string> found;
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.path().filename().string().front() == '.') found.push_back(e.path().string());
        return found;
    }
};

struct stat statOf(const fs::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st;
}

TEST_F(Files, SavingThroughASymbolicLinkWritesTheFileItNames) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // makes `link` in the case's folder
        const char* real;                           // the file the link leads to, in that folder
    } cases[] = {
        {"link beside its file",
         [](const fs::path& d) {
             spit(d / "real.tvl", "old");
             fs::create_symlink("real.tvl", d / "link.tvl");
         },
         "real.tvl"},
        {"relative link into another folder",
         [](const fs::path& d) {
             fs::create_directories(d / "a");
             fs::create_directories(d / "b");
             spit(d / "b" / "real.tvl", "old");
             fs::create_symlink("../b/real.tvl", d / "a" / "x.tvl");
             fs::create_symlink("a/x.tvl", d / "link.tvl");
         },
         "b/real.tvl"},
        {"absolute link",
         [](const fs::path& d) {
             fs::create_directories(d / "c");
             spit(d / "c" / "real.tvl", "old");
             fs::create_symlink(d / "c" / "real.tvl", d / "link.tvl");
         },
         "c/real.tvl"},
        {"chain of links",
         [](const fs::path& d) {
             spit(d / "real.tvl", "old");
             fs::create_symlink("real.tvl", d / "l1");
             fs::create_symlink("l1", d / "l2");
             fs::create_symlink("l2", d / "link.tvl");
         },
         "real.tvl"},
        {"link to a file not yet made",
         [](const fs::path& d) { fs::create_symlink("real.tvl", d / "link.tvl"); }, "real.tvl"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path d = caseFolder(c.what, c.make);
        const fs::path link = d / "link.tvl";
        const fs::path before = fs::read_symlink(link);
        std::string error;
        ASSERT_TRUE(writeAtomically(link.string(), "new data", error)) << error;
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), before);
        EXPECT_EQ(slurp(d / c.real), "new data");
        EXPECT_EQ(slurp(link), "new data");
    }
    EXPECT_TRUE(hidden().empty()) << hidden().front();
}

TEST_F(Files, FilesThatMayNotBeReplacedAreRefusedAndLeftAlone) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;  // makes `f.tvl` holding "old" in the folder
    } cases[] = {
        // Mode bits decide, so that the file is refused to root too.
        {"read-only file",
         [](const fs::path& d) {
             spit(d / "f.tvl", "old");
             fs::permissions(d / "f.tvl", fs::perms(0444));
         }},
        {"file with no write bit",
         [](const fs::path& d) {
             spit(d / "f.tvl", "old");
             fs::permissions(d / "f.tvl", fs::perms(0500));
         }},
        {"link to a read-only file",
         [](const fs::path& d) {
             spit(d / "real.tvl", "old");
             fs::permissions(d / "real.tvl", fs::perms(0444));
             fs::create_symlink("real.tvl", d / "f.tvl");
         }},
        // A new file renamed over one of its names would split them.
        {"hard-linked file",
         [](const fs::path& d) {
             spit(d / "f.tvl", "old");
             fs::create_hard_link(d / "f.tvl", d / "other.tvl");
         }},
        {"link to a hard-linked file",
         [](const fs::path& d) {
             spit(d / "real.tvl", "old");
             fs::create_hard_link(d / "real.tvl", d / "other.tvl");
             fs::create_symlink("real.tvl", d / "f.tvl");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path d = caseFolder(c.what, c.make);
        const fs::path f = d / "f.tvl";
        struct stat before = statOf(f);
        std::string error;
        EXPECT_FALSE(writeAtomically(f.string(), "new data", error));
        EXPECT_NE(error.find(f.string()), std::string::npos) << error;
        struct stat after = statOf(f);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        EXPECT_EQ(slurp(f), "old");
        for (const auto& e : fs::directory_iterator(d)) {
            if (!fs::is_regular_file(e.symlink_status())) continue;
            EXPECT_EQ(slurp(e.path()), "old") << e.path();
        }
    }
    EXPECT_TRUE(hidden().empty()) << hidden().front();
}

TEST_F(Files, ReplacedFileKeepsItsModeAndOwner) {
    const fs::path f = dir / "f.tvl";
    spit(f, "old");
    ASSERT_EQ(::chmod(f.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(f.c_str(), 4242, 4343), 0);
    }
    std::string error;
    ASSERT_TRUE(writeAtomically(f.string(), "new", error)) << error;
    struct stat st = statOf(f);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4242u);
        EXPECT_EQ(st.st_gid, 4343u);
    }
    EXPECT_EQ(slurp(f), "new");
}

TEST_F(Files, AWriteThatFailsLeavesTheOldFileWholeAndNoTemporaryFile) {
    const fs::path f = dir / "f.tvl";
    spit(f, "old");
    int status = runWithFileSizeLimit(4096, /*killOnExcess=*/false, [&] {
        std::string error;
        bool written = writeAtomically(f.string(), std::string(100000, 'x'), error);
        return !written && !error.empty() ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(slurp(f), "old");
    EXPECT_TRUE(hidden().empty()) << hidden().front();
}

TEST_F(Files, LeftoversOfASaveKilledMidWriteGoWithTheNextSave) {
    const fs::path f = dir / "f.tvl";
    spit(f, "old");
    int status = runWithFileSizeLimit(4096, /*killOnExcess=*/true, [&] {
        std::string error;
        writeAtomically(f.string(), std::string(100000, 'x'), error);
        return 0;
    });
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    EXPECT_EQ(slurp(f), "old");
    ASSERT_EQ(hidden().size(), 1u);

    std::string error;
    ASSERT_TRUE(writeAtomically(f.string(), "new", error)) << error;
    EXPECT_EQ(slurp(f), "new");
    EXPECT_TRUE(hidden().empty()) << hidden().front();
}

// A save in pieces: nothing reaches the file before the commit, a failed piece
// keeps the old file and its message, and an abandoned save leaves nothing.
TEST_F(Files, ASaveInPiecesReplacesTheFileOnlyWhenCommitted) {
    const fs::path f = dir / "f.tvl";
    spit(f, "old");
    {
        SafeWrite save;
        std::string error;
        ASSERT_TRUE(save.open(f.string(), error)) << error;
        for (int k = 0; k < 100; ++k) ASSERT_TRUE(save.write(std::string(5000, static_cast<char>('a' + k % 26))));
        EXPECT_EQ(slurp(f), "old");
        ASSERT_TRUE(save.commit(error)) << error;
    }
    const std::string saved = slurp(f);
    ASSERT_EQ(saved.size(), 500000u);
    EXPECT_EQ(saved.substr(5000, 2), "bb");
    {
        SafeWrite abandoned;
        std::string error;
        ASSERT_TRUE(abandoned.open(f.string(), error)) << error;
        abandoned.write("half");
    }
    EXPECT_TRUE(slurp(f) == saved);
    EXPECT_TRUE(hidden().empty()) << hidden().front();

    int status = runWithFileSizeLimit(100000, /*killOnExcess=*/false, [&] {
        SafeWrite save;
        std::string error;
        if (!save.open(f.string(), error)) return 2;
        bool refused = false;
        for (int k = 0; k < 100; ++k) refused = !save.write(std::string(5000, 'x')) || refused;
        bool committed = save.commit(error);
        return refused && !committed && error.find("écriture impossible") != std::string::npos ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(slurp(f) == saved);
    EXPECT_TRUE(hidden().empty()) << hidden().front();
}

// The copy is of the file that was read, even when another has taken its name since.
TEST_F(Files, ACopyIsOfTheFileReadWhateverItsNameNowHolds) {
    const fs::path f = dir / "f.tvl";
    std::string big;
    for (int i = 0; i < 300000; ++i) big += static_cast<char>(i * 13 % 256);
    for (const std::string& content : {std::string("x"), big}) {
        spit(f, content);
        FileBytes read;
        std::string error;
        ASSERT_TRUE(readWhole(f.string(), read, error)) << error;
        spit(f, "replaced");
        EXPECT_TRUE(read.view() == content);
        ASSERT_TRUE(copyAtomically(read, (dir / "f.bak").string(), error)) << error;
        EXPECT_TRUE(slurp(dir / "f.bak") == content) << content.size();
    }
    EXPECT_TRUE(hidden().empty()) << hidden().front();
}

TEST_F(Files, ACopyThatCannotBeWrittenKeepsTheOldOne) {
    const fs::path f = dir / "f.tvl";
    spit(f, std::string(200000, 'n'));
    spit(dir / "f.bak", "earlier copy");
    for (bool killed : {false, true}) {
        int status = runWithFileSizeLimit(4096, killed, [&] {
            FileBytes read;
            std::string error;
            if (!readWhole(f.string(), read, error)) return 2;
            return !copyAtomically(read, (dir / "f.bak").string(), error) && !error.empty() ? 0 : 1;
        });
        if (killed) {
            EXPECT_TRUE(WIFSIGNALED(status)) << status;
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(WEXITSTATUS(status), 0);
        }
        EXPECT_EQ(slurp(dir / "f.bak"), "earlier copy");
    }
}

TEST_F(Files, OnlyTemporaryFilesOfOurOwnNamingAreRemoved) {
    fs::create_directories(dir / "real");
    const fs::path f = dir / "real" / "f.tvl";
    spit(f, "data");
    fs::create_symlink("real/f.tvl", dir / "link.tvl");
    const std::vector<std::string> ours = {".f.tvl.tarvel-Ab12Cd", ".f.tvl.tarvel-zzzzzz"};
    const std::vector<std::string> others = {
        ".f.tvl.tarvel-Ab12C",    // too short
        ".f.tvl.tarvel-Ab12Cde",  // too long
        ".f.tvl.tarvel-Ab_2Cd",   // not a letter or digit
        ".f.tvl.backup",          // the user's own
        ".f.tvl.Ab12Cd",
        ".g.tvl.tarvel-Ab12Cd",   // another file's
        "f.tvl.tarvel-Ab12Cd",    // not hidden
        ".f.tvl.tarvel-Busy12",   // a save still running
    };
    for (const std::string& name : ours) spit(dir / "real" / name, "partial");
    for (const std::string& name : others) spit(dir / "real" / name, "keep");
    fs::create_directories(dir / "real" / ".f.tvl.tarvel-Dir123");
    fs::create_symlink("f.tvl", dir / "real" / ".f.tvl.tarvel-Lnk123");
    // Beside the link is not beside the file.
    spit(dir / ".link.tvl.tarvel-Ab12Cd", "keep");
    spit(dir / ".f.tvl.tarvel-Ab12Cd", "keep");

    int busy = ::open((dir / "real" / ".f.tvl.tarvel-Busy12").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(busy, 0);
    ASSERT_EQ(::flock(busy, LOCK_EX), 0);
    removeLeftoverTemporaries((dir / "link.tvl").string());
    ::close(busy);

    for (const std::string& name : ours) EXPECT_FALSE(fs::exists(dir / "real" / name)) << name;
    for (const std::string& name : others) EXPECT_EQ(slurp(dir / "real" / name), "keep") << name;
    EXPECT_TRUE(fs::is_directory(dir / "real" / ".f.tvl.tarvel-Dir123"));
    EXPECT_TRUE(fs::is_symlink(dir / "real" / ".f.tvl.tarvel-Lnk123"));
    EXPECT_EQ(slurp(dir / ".link.tvl.tarvel-Ab12Cd"), "keep");
    EXPECT_EQ(slurp(dir / ".f.tvl.tarvel-Ab12Cd"), "keep");
    EXPECT_EQ(slurp(f), "data");
}

}  // namespace

namespace {

std::string contentOf(const fs::path& p) {
    std::string bytes, error;
    EXPECT_TRUE(tarvel::files::readAll(p.string(), bytes, error)) << error;
    return bytes;
}

// A file that others may plant a link in place of is written and read with
// AtLink::Refuse: a link there is refused on both sides, and the file it leads
// to keeps its bytes; a plain file is written and read as always.
TEST_F(Files, ALinkIsRefusedWhereLinksAreNotToBeFollowed) {
    using tarvel::files::AtLink;
    fs::create_directories(dir / "shared");
    fs::create_directories(dir / "victim");
    const fs::path victim = dir / "victim" / "precious.txt";
    {
        std::string error;
        ASSERT_TRUE(writeAtomically(victim.string(), "precious", error)) << error;
    }
    const fs::path planted = dir / "shared" / "exchange.csv";
    fs::create_symlink(victim, planted);

    std::string error;
    EXPECT_FALSE(writeAtomically(planted.string(), "exchange", error, AtLink::Refuse));
    EXPECT_NE(error.find("lien symbolique"), std::string::npos) << error;
    std::string read;
    error.clear();
    EXPECT_FALSE(tarvel::files::readAll(planted.string(), read, error, AtLink::Refuse));
    EXPECT_TRUE(read.empty());
    EXPECT_NE(error.find("lien symbolique"), std::string::npos) << error;
    EXPECT_EQ(contentOf(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(planted));
    EXPECT_TRUE(hidden().empty());

    const fs::path plain = dir / "shared" / "plain.csv";
    ASSERT_TRUE(writeAtomically(plain.string(), "one", error, AtLink::Refuse)) << error;
    ASSERT_TRUE(writeAtomically(plain.string(), "two", error, AtLink::Refuse)) << error;
    ASSERT_TRUE(tarvel::files::readAll(plain.string(), read, error, AtLink::Refuse)) << error;
    EXPECT_EQ(read, "two");
}

// A link planted once the write has begun is replaced by the file, not written through.
TEST_F(Files, ALinkPlantedDuringARefusingWriteIsReplacedNotFollowed) {
    using tarvel::files::AtLink;
    const fs::path victim = dir / "precious.txt";
    const fs::path path = dir / "exchange.csv";
    std::string error;
    ASSERT_TRUE(writeAtomically(victim.string(), "precious", error)) << error;
    SafeWrite write;
    ASSERT_TRUE(write.open(path.string(), error, AtLink::Refuse)) << error;
    fs::create_symlink(victim, path);
    ASSERT_TRUE(write.write("exchange"));
    ASSERT_TRUE(write.commit(error)) << error;
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(contentOf(path), "exchange");
    EXPECT_EQ(contentOf(victim), "precious");
}

}  // namespace
