/*
 * Checks how a CellTable is written to an .xlsx file and read back, along with the small text
 * functions on that path: cell names, number cleaning, number recognition and the file name. Round
 * trips go through writeWorkbook and readWorkbook, while writeZip builds by hand the workbooks of
 * another program and readMember looks at the XML that was written. Cell texts in a table are
 * single-byte, and the reader converts the workbook's UTF-8 to them. A failed read is expected to
 * leave the grid as it was, and a failed write the previous workbook.
 */
#include <gtest/gtest.h>

#include <link.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "output/workbook.h"
#include "support/temp_folder.h"

using namespace tarvel::output;

namespace {

// A zip of the members given, as a spreadsheet program would leave a workbook.
void writeZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& members) {
    // The assertions return from this helper and not from the test that called it, so after a
    // failure the test goes on with an incomplete zip.
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const auto& [name, bytes] : members) {
        ASSERT_EQ(zipOpenNewFileInZip(zip, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                      Z_DEFAULT_COMPRESSION),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

std::string readMember(const std::filesystem::path& path, const std::string& name) {
    unzFile zip = unzOpen(path.c_str());
    if (!zip) return std::string();
    std::string bytes;
    // The 1 makes the search for the name case-sensitive. A member that is not found gives an
    // empty string, like a zip that does not open.
    if (unzLocateFile(zip, name.c_str(), 1) == UNZ_OK && unzOpenCurrentFile(zip) == UNZ_OK) {
        char buf[4096];
        for (int n; (n = unzReadCurrentFile(zip, buf, sizeof buf)) > 0;) bytes.append(buf, static_cast<size_t>(n));
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return bytes;
}

TEST(Workbook, CellNamesGoFromOneLetterToTwo) {
    // Row and column count from 0, the row in the name from 1. Column 29 is 3 past the 26 single
    // letters, hence AD, and 701 is the last of the 26 + 26 * 26 = 702 columns with one or two
    // letters.
    const struct {
        int row, column;
        const char* name;
    } cases[] = {{0, 0, "A1"}, {0, 25, "Z1"}, {0, 26, "AA1"}, {4, 29, "AD5"}, {0, 51, "AZ1"}, {0, 52, "BA1"}, {99, 701, "ZZ100"}};
    for (const auto& c : cases) EXPECT_EQ(NomCellule(c.row, c.column), c.name) << c.row << "," << c.column;
}

TEST(Workbook, NettoieNombreDropsNonBreakingSpacesOfDigitLeadingTextsOnly) {
    // 0xA0 is the non-breaking space of the single-byte text. The literals are cut after it
    // because a hexadecimal escape takes in the hex digits that follow, so the 234 would become
    // part of the escape.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1\xA0" "234\xA0" "567.5", "1234567.5"},
        {"1 234", "1 234"},                    // ordinary spaces stay
        {"-1\xA0" "234", "-1\xA0" "234"},     // a minus sign first: unchanged
        {"Bl\xE9\xA0" "1", "Bl\xE9\xA0" "1"}, // a letter first: unchanged
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        NettoieNombre(text);
        EXPECT_EQ(text, c.out) << c.in;
    }
}

TEST(Workbook, OnlyNumbersAsTheProgramWritesThemAreNumbers) {
    // Blanks have to separate groups of three digits, so 10 20, 1234 567 and 1 2345 are refused. A
    // leading zero passes when it is the whole integer part, as in 0.05, while codes such as 007
    // remain text. Fifteen digits pass because a double preserves that many decimal digits;
    // sixteen do not.
    const struct {
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {"1234", true, 1234},          {"1 234 567.25", true, 1234567.25}, {"-12.5", true, -12.5},
        {"0.05", true, 0.05},          {"0", true, 0},                     {"10 20", false, 0},
        {"1234 567", false, 0},        {"1 2345", false, 0},               {"007", false, 0},
        {"1.", false, 0},              {".5", false, 0},                   {"1e5", false, 0},
        {"-", false, 0},               {" 12", false, 0},                  {"12 ", false, 0},
        {"12a", false, 0},             {"123456789012345", true, 123456789012345.0},
        {"1234567890123456", false, 0},  // beyond what the workbook keeps exactly
    };
    for (const auto& c : cases) {
        double value = -1;
        EXPECT_EQ(writtenNumber(c.text, value), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

// The name gets Excel in front and loses its last extension, so ouest.v2 keeps its inner dot; the
// folder stays, and an empty path stays empty.
TEST(Workbook, PathFollowsTheDataFile) {
    EXPECT_EQ(workbookPathFor("/fermes/ouest.tvl"), "/fermes/Excelouest.xlsx");
    EXPECT_EQ(workbookPathFor("/fermes/ouest.v2.tvl"), "/fermes/Excelouest.v2.xlsx");
    EXPECT_EQ(workbookPathFor("ouest.tvl"), "Excelouest.xlsx");
    EXPECT_EQ(workbookPathFor(""), "");
}

TEST(Workbook, ThirtyColumnGridRoundTrips) {
    TempFolder folder;
    const std::string path = (folder.path() / "Excelouest.xlsx").string();
    CellTable grid(30, 3);
    for (int c = 0; c < 30; ++c) {
        grid.setCell(c, 0, "Col " + NomCellule(0, c));
        grid.setCell(c, 1, std::to_string(c * 10) + ".25");
    }
    grid.setCell(0, 2, "Bl\xE9 tendre");
    grid.setCell(1, 2, "1 234.50");        // read back in its shortest exact form
    grid.setCell(2, 2, "1\xA0" "000");     // cleaned, then a number
    grid.setCell(3, 2, "007");             // a code stays text
    grid.setCell(4, 2, "-3");
    grid.setCell(5, 2, "10 20");           // two numbers: text
    grid.setCell(6, 2, " ");               // a blank text is a value too
    grid.setCell(29, 2, "fin");
    std::string reason;
    ASSERT_TRUE(writeWorkbook(grid, path, reason)) << reason;
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // The XML shows what a round trip cannot: whether a cell was stored as a number or as a shared
    // string, marked t="s". Column 29 of the second row holds 29 * 10 followed by .25, hence
    // 290.25 in AD2.
    const std::string sheet = readMember(path, "xl/worksheets/sheet1.xml");
    for (const char* name : {"AA1", "AB1", "AC1", "AD1"}) EXPECT_NE(sheet.find(std::string("r=\"") + name + "\" t=\"s\""), std::string::npos) << name;
    EXPECT_NE(sheet.find("<c r=\"AD2\"><v>290.25</v></c>"), std::string::npos);  // a number, not a string
    EXPECT_NE(sheet.find("<c r=\"D3\" t=\"s\""), std::string::npos);

    CellTable back(30, 3);
    back.setCell(7, 2, "left over");  // empty in the workbook: emptied
    ASSERT_TRUE(readWorkbook(path, back).ok());
    for (int c = 0; c < 30; ++c) {
        EXPECT_EQ(back.cell(c, 0), grid.cell(c, 0));
        EXPECT_EQ(back.cell(c, 1), grid.cell(c, 1));
    }
    const std::vector<std::string> row2 = {"Bl\xE9 tendre", "1234.5", "1000", "007", "-3", "10 20", " ", ""};
    for (int c = 0; c < static_cast<int>(row2.size()); ++c) EXPECT_EQ(back.cell(c, 2), row2[static_cast<size_t>(c)]) << c;
    EXPECT_EQ(back.cell(29, 2), "fin");
}

constexpr const char* kSheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";

// The sheet is found through its relationship: rId7 in the workbook leads to
// worksheets/feuille.xml, below xl. The bytes C3 A9 become E9, and the euro sign's E2 82 AC
// becomes 80, its place in Windows-1252. The runs of the second shared string are joined into one
// text.
TEST(Workbook, ReadsSharedAndInlineStringsAndNumbersOfAnotherProgram) {
    TempFolder folder;
    const auto path = folder.path() / "book.xlsx";
    writeZip(path, {
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
         "<sheets><sheet name=\"Feuil1\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId7\" Target=\"worksheets/feuille.xml\"/></Relationships>"},
        {"xl/sharedStrings.xml",
         "<sst><si><t>Bl\xC3\xA9</t></si><si><r><t>Ma</t></r><r><rPr/><t>\xC3\xAFs</t></r></si></sst>"},
        {"xl/worksheets/feuille.xml",
         std::string(kSheetHead) +
             "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
             "<c r=\"C1\" t=\"inlineStr\"><is><t>Orge \xE2\x82\xAC</t></is></c></row>"
             // cells without names follow one another; a row past the grid is ignored
             "<row r=\"2\"><c><v>0.1</v></c><c><v>1234.5</v></c><c t=\"n\"><v>3E-2</v></c></row>"
             "<row r=\"3\"><c r=\"B3\"><v>12</v></c><c r=\"Z3\"><v>1</v></c></row>"
             "<row r=\"9\"><c r=\"A9\"><v>1</v></c></row>"
             "</sheetData></worksheet>"},
    });
    CellTable grid(3, 3);
    grid.setCell(0, 2, "old");
    ASSERT_TRUE(readWorkbook(path.string(), grid).ok());
    const std::vector<std::vector<std::string>> want = {
        {"Bl\xE9", "Ma\xEFs", "Orge \x80"}, {"0.1", "1234.5", "0.03"}, {"", "12", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(grid.cell(c, r), want[static_cast<size_t>(r)][static_cast<size_t>(c)]) << r << "," << c;
}

TEST(Workbook, BadWorkbooksLeaveTheGridAlone) {
    TempFolder folder;
    folder.write("text.xlsx", "Nom;Valeur\n");
    writeZip(folder.path() / "nosheet.xlsx", {{"docProps/app.xml", "<Properties/>"}});
    // There is no workbook part and no relationship here, yet the reader must reach the sheet to
    // report a bad cell, so it finds xl/worksheets/sheet1.xml without them. The three bytes are
    // one UTF-8 character that Windows-1252 lacks.
    writeZip(folder.path() / "foreign.xlsx",
             {{"xl/worksheets/sheet1.xml", std::string(kSheetHead) +
                                               "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>\xE4\xB8\xAD</t></is></c>"
                                               "</row></sheetData></worksheet>"}});
    const struct {
        const char* name;
        WorkbookReadError error;
    } cases[] = {{"missing.xlsx", WorkbookReadError::CannotOpen},
                 {"text.xlsx", WorkbookReadError::NotWorkbook},
                 {"nosheet.xlsx", WorkbookReadError::NotWorkbook},
                 {"foreign.xlsx", WorkbookReadError::BadCell}};
    for (const auto& c : cases) {
        CellTable grid(2, 2);
        grid.setCell(0, 0, "kept");
        WorkbookRead read = readWorkbook((folder.path() / c.name).string(), grid);
        EXPECT_EQ(read.error, c.error) << c.name;
        EXPECT_EQ(grid.cell(0, 0), "kept") << c.name;
        if (c.error == WorkbookReadError::BadCell) {
            EXPECT_EQ(read.cell, "A1");
        }
    }
}

TEST(Workbook, AFailedWriteLeavesThePreviousWorkbook) {
    TempFolder folder;
    const std::string path = (folder.path() / "Excelf.xlsx").string();
    CellTable grid(1, 1);
    grid.setCell(0, 0, "1");
    std::string reason;
    ASSERT_TRUE(writeWorkbook(grid, path, reason));
    grid.setCell(0, 0, std::string(40000, 'x'));  // longer than a workbook cell may be
    // A workbook cell holds at most 32767 characters. The failed write gives a reason, leaves no
    // .part file behind and does not touch the target, so the earlier 1 can still be read.
    EXPECT_FALSE(writeWorkbook(grid, path, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    CellTable back(1, 1);
    ASSERT_TRUE(readWorkbook(path, back).ok());
    EXPECT_EQ(back.cell(0, 0), "1");
}

// Whether the workbook writer's library is in the process.
bool writerLibraryLoaded() {
    // dl_iterate_phdr calls the lambda for the loaded objects and stops at the first non-zero
    // return, which it passes on; 0 at the end means that no name matched.
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void*) {
                   return info->dlpi_name && std::strstr(info->dlpi_name, "libxlsxwriter") ? 1 : 0;
               },
               nullptr) != 0;
}

// The writer's library (and what it brings) is not loaded when the program starts,
// only when it writes its first workbook; that write works as before. Checked in a
// process of its own, where no workbook was written yet.
TEST(Workbook, TheWriterLibraryComesWithTheFirstWrite) {
    // In this style the child process runs the test program afresh and carries out just this test,
    // so a library loaded by an earlier write in the parent is not inherited, as it would be after
    // a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    const std::string path = (folder.path() / "Excelg.xlsx").string();
    // The exit code combines three bits: 1 if the library was there at the start, 2 if it was
    // missing after the write, 4 if the write or the reading back failed. An exit code of 6, for
    // instance, means that the library did not appear and the grid did not come back. The first
    // bit has to be sampled before writeWorkbook, the call expected to load the library.
    EXPECT_EXIT(
        {
            const bool atStart = writerLibraryLoaded();
            CellTable grid(2, 1);
            grid.setCell(0, 0, "2,5");
            grid.setCell(1, 0, "Ferme");
            std::string reason;
            const bool written = writeWorkbook(grid, path, reason);
            CellTable back(2, 1);
            const bool readBack = written && readWorkbook(path, back).ok() && back.cell(1, 0) == "Ferme";
            std::_Exit((atStart ? 1 : 0) | (writerLibraryLoaded() ? 0 : 2) | (readBack ? 0 : 4));
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
