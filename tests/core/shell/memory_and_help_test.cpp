/*
 * The first half checks how memory figures are read from /proc/meminfo text, turned into a free
 * share and written as sizes in the language loaded. The second half checks which help book a
 * language opens and how a context number leads to a page of it. Most inputs are literal values or
 * small files, so the results do not depend on the machine.
 */
#include <gtest/gtest.h>

#include <utility>

#include "shell/help_book.h"
#include "shell/memory_status.h"
#include "support/temp_folder.h"
#include "support/translated_tables.h"

using namespace tarvel::shell;

namespace {

// Without tables the units are French.
TEST(MemorySizes, KilobytesUpToTenThousandThenMegabytesThenGigabytes) {
    // The value is in kilobytes. Below 1 it is shown in bytes, 0.5 giving 512, and a negative
    // value falls there too. Up to and including 10000 it stays in kilobytes; above, it is divided
    // by 1024, so 10001 gives 9.77. The same limit applies to megabytes: 10240000 is exactly
    // 10000.00 and stays, 10241024 moves on to gigabytes.
    const std::pair<double, const char*> cases[] = {
        {0.0, "0 octets"},       {0.5, "512 octets"},      {1.0, "1 Ko"},
        {9999.0, "9999 Ko"},     {10000.0, "10000 Ko"},    {10001.0, "9.77 Mo"},
        {10240000.0, "10 000.00 Mo"}, {10241024.0, "9.77 Go"}, {-1000.0, "-1024000 octets"},
    };
    for (auto [kb, text] : cases) EXPECT_EQ(FormaterTaille(kb), text) << kb;
}

TEST(MemorySizes, EachLanguageWritesItsOwnUnits) {
    struct Case {
        char letter;
        const char *bytes, *kilo, *mega, *giga;
    } cases[] = {
        {'F', "512 octets", "1 Ko", "9.77 Mo", "9.77 Go"}, {'E', "512 bytes", "1 KB", "9.77 MB", "9.77 GB"},
        {'S', "512 bytes", "1 KB", "9.77 MB", "9.77 GB"},  {'N', "512 bytes", "1 kB", "9.77 MB", "9.77 GB"},
        {'P', "512 bytes", "1 KB", "9.77 MB", "9.77 GB"},
    };
    for (const Case& c : cases) {
        // Made anew on each turn and alive until its end, so that each language's checks run under
        // its own letter. No rows are given: the units follow the letter.
        TranslatedTables tables(c.letter, {});
        EXPECT_EQ(FormaterTaille(0.5), c.bytes) << c.letter;
        EXPECT_EQ(FormaterTaille(1.0), c.kilo) << c.letter;
        EXPECT_EQ(FormaterTaille(10001.0), c.mega) << c.letter;
        EXPECT_EQ(FormaterTaille(10241024.0), c.giga) << c.letter;
    }
}

TEST(MemorySizes, FreeShareIsTheLargerOfTheLoadAndTheTruncatedRatio) {
    MemoryStatus s;
    // 1000 of 4000 is 25 %. A load of 80 leaves only 20, so the ratio wins; a load of 70 leaves
    // 30, which beats it.
    s.totalPhys = 4000;
    s.availPhys = 1000;
    s.load = 80;
    EXPECT_EQ(freePercent(s), 25);
    s.load = 70;
    EXPECT_EQ(freePercent(s), 30);
    // The ratio is cut, not rounded: 30.5 gives 30, which also equals what a load of 70 leaves.
    s.availPhys = 1220;  // 30.5 %
    EXPECT_EQ(freePercent(s), 30);
    s.load = 60;
    // With no table loaded this word is English, although the size units are then French.
    EXPECT_EQ(memoryTexts(s).free, "40 % free");
    // In the language loaded.
    for (auto [letter, text] : {std::pair{'F', "40 % libre"}, {'E', "40 % free"}, {'N', "40 % vrij"}}) {
        TranslatedTables tables(letter, {});
        EXPECT_EQ(memoryTexts(s).free, text) << letter;
    }
}

TEST(MemorySizes, ReadsTheFiguresOfProcMeminfo) {
    // MemFree is set far below MemAvailable so that a mix-up would show: available memory must
    // come from the latter. The load follows from it, 2000000 of 8000000 being 25 % free and 75 %
    // used.
    auto s = parseMeminfo(
        "MemTotal:        8000000 kB\nMemFree:          100000 kB\nMemAvailable:    2000000 kB\n"
        "SwapTotal:       1000000 kB\nSwapFree:         999 kB\nCommitLimit:     5000000 kB\n"
        "Committed_AS:    3000000 kB\n");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->totalPhys, 8000000ull * 1024);
    EXPECT_EQ(s->availPhys, 2000000ull * 1024);
    EXPECT_EQ(s->load, 75);
    EXPECT_EQ(s->availPageFile, 999ull * 1024);
    EXPECT_EQ(s->availVirtual, 2000000ull * 1024);
    MemoryTexts t = memoryTexts(*s);
    // 8000000 / 1024 is 7812.5, and 2000000 / 1024 is 1953.125, shown rounded as 1 953.13. The 999
    // of the swap line is under the limit and stays in kilobytes.
    EXPECT_EQ(t.physTotal, "7 812.50 Mo");
    EXPECT_EQ(t.physFree, "1 953.13 Mo");
    EXPECT_EQ(t.pageFree, "999 Ko");
    EXPECT_EQ(t.free, "25 % free");
    // Without the memory lines there is no result at all, rather than one filled with zeros.
    EXPECT_FALSE(parseMeminfo("SwapTotal: 10 kB\n"));
    // The one check on the running machine's own figures; only their presence can be tested.
    EXPECT_TRUE(readMemoryStatus());
}

// Spanish, Dutch and Portuguese have no book of their own: they read the English one.
TEST(HelpBooks, FrenchForFrenchTheEnglishBookForEveryOtherLanguage) {
    for (char letter : {'E', 'S', 'N', 'P'}) EXPECT_EQ(helpBookName(letter), "tarvelHelp") << letter;
    // An unknown letter, or none, falls back to the French book.
    for (char letter : {'F', 'X', '\0'}) EXPECT_EQ(helpBookName(letter), "tarvelAide") << letter;
}

TEST(HelpBooks, ContextsMapToPagesAndTheRestToTheIndex) {
    TempFolder dir;
    // The lines try a comment, a Windows line end, extra blanks, a line without a number and a
    // path that leaves the book's folder. Only 140 and 210 make an entry.
    dir.write("contexts.txt", "# pages\n140 main.html\r\n210  purge.html \nbad line\n300 ../../etc/passwd\n");
    auto book = loadHelpBook(dir.path());
    ASSERT_TRUE(book);
    EXPECT_EQ(book->pages.size(), 2u);
    // Context 0 has no line in the file, yet it leads to the main page and not to the index.
    EXPECT_EQ(book->pageFor(0), dir.path() / "main.html");
    EXPECT_EQ(book->pageFor(210), dir.path() / "purge.html");
    // The line for 300 was dropped on loading because of its path, so 300 is treated like any
    // unknown context.
    EXPECT_EQ(book->pageFor(300), dir.path() / "index.html");
    EXPECT_FALSE(loadHelpBook(dir.path() / "none"));
}

}  // namespace
