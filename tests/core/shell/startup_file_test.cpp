#include <gtest/gtest.h>

#include <cstdlib>

#include "shell/startup_file.h"
#include "support/temp_folder.h"

using namespace tarvel::shell;

namespace {

TEST(StartupFile, RoundTripsByteForByte) {
    TempFolder dir;
    const std::string paths[] = {
        "/home/agri/données/ferme.tvl",
        "/home/agri/mes fermes/ferme 2.tvl",
        "",
        std::string(3000, 'a') + ".tvl",
    };
    for (const std::string& path : paths) {
        for (char letter : {'F', 'E', 'P', 'X'}) {
            std::filesystem::path file = dir.path() / "tarvel.fic";
            ASSERT_TRUE(writeStartupFile(file, path, letter));
            std::string bytes = dir.read("tarvel.fic");
            EXPECT_EQ(bytes, path + "\nLangue " + letter);
            auto read = readStartupFile(file);
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->dataFilePath, path);
            EXPECT_EQ(read->letter, letter);
            ASSERT_TRUE(writeStartupFile(file, read->dataFilePath, *read->letter));
            EXPECT_EQ(dir.read("tarvel.fic"), bytes);
        }
    }
}

TEST(StartupFile, ReadingRules) {
    struct Case {
        std::string bytes;
        std::string path;
        std::optional<char> letter;
    };
    const Case cases[] = {
        {"/d/a.tvl\nLangue E", "/d/a.tvl", 'E'},
        {"/d/a.tvl\nLangue    N\n", "/d/a.tvl", 'N'},
        {"/d/a.tvl\nLangue Z", "/d/a.tvl", 'Z'},
        {"/d/a.tvl\nLangue", "/d/a.tvl", std::nullopt},
        // Without a line 2 the letter is sought in line 1, after its first word.
        {"/d/a.tvl", "/d/a.tvl", std::nullopt},
        {"/d/a.tvl\n", "/d/a.tvl", std::nullopt},
        {"/d/mes fermes.tvl", "/d/mes fermes.tvl", 'f'},
        {"C:\\tarvel\\a.tvl\r\nLangue P\r\n", "C:\\tarvel\\a.tvl", 'P'},
        {"", "", std::nullopt},
        {"/d/a.tvl\n" + std::string(500, 'W') + " S", "/d/a.tvl", 'S'},
    };
    for (const Case& c : cases) {
        StartupFile f = decodeStartupFile(c.bytes);
        EXPECT_EQ(f.dataFilePath, c.path) << c.bytes.substr(0, 40);
        EXPECT_EQ(f.letter, c.letter) << c.bytes.substr(0, 40);
    }
}

TEST(StartupFile, MissingOrUnwritableFiles) {
    TempFolder dir;
    EXPECT_FALSE(readStartupFile(dir.path() / "tarvel.fic").has_value());
    // A path with a line feed could not be read back: nothing is written.
    EXPECT_FALSE(writeStartupFile(dir.path() / "tarvel.fic", "/d/a\nb.tvl", 'F'));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "tarvel.fic"));
    // The configuration folder is made when missing.
    EXPECT_TRUE(writeStartupFile(dir.path() / "config" / "tarvel" / "tarvel.fic", "/d/a.tvl", 'F'));
}

TEST(StartupFile, BesideTheProgramWhenWritableElseInTheConfigurationFolder) {
    TempFolder dir;
    std::filesystem::path config = dir.path() / "config";
    EXPECT_EQ(startupFileLocation(dir.path(), config), dir.path() / "tarvel.fic");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "tarvel.fic.probe"));
    EXPECT_EQ(startupFileLocation(dir.path() / "missing", config), config / "tarvel.fic");
    EXPECT_EQ(startupFileLocation(dir.path() / "missing", {}), dir.path() / "missing" / "tarvel.fic");
}

TEST(StartupFile, ConfigurationFolderFollowsTheEnvironment) {
    const char* savedXdg = std::getenv("XDG_CONFIG_HOME");
    std::string xdg = savedXdg ? savedXdg : "";
    setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(userConfigFolder(), std::filesystem::path("/tmp/xdg/tarvel"));
    unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(userConfigFolder(), std::filesystem::path(home) / ".config" / "tarvel");
    }
    if (savedXdg) setenv("XDG_CONFIG_HOME", xdg.c_str(), 1);
}

}  // namespace
