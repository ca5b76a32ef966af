#include <gtest/gtest.h>

#include "common/cell_table.h"
#include "forms/CL_Excel.h"
#include "model/DataSet.h"
#include "sets/population.h"
#include "support/temp_folder.h"

namespace {

// A transition matrix as the editor shows it, written to the spreadsheet file:
// the heading row as it stands (column numbers with their blanks), then every row
// not blank from column 0; a cell's digits read as one number ("10    20": 1020),
// two decimal parts leave the cell as it is.
TEST(PopulationGridWriter, WritesTheMatrixByteForByte) {
    programDataSet().reset();
    TempFolder folder;
    CL_Excel excel;
    excel.dateTime = [] { return std::string("01/02/2024 10:00:00"); };
    CellTable g(5, 4);
    const char* rows[4][5] = {
        {"", "", "", "   1", "   2"},
        {"", "", "eff sur", "Moulin", "Disparu"},
        {"   1", "Moulin", "12   110", "80    80", "10    20"},
        {"", "", "  ", "", ""},  // blank everywhere: left out
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) g.setCell(c, r, rows[r][c]);
    g.setCell(3, 3, "");
    const std::string file = (folder.path() / "matrice.csv").string();
    ASSERT_TRUE(excel.Ouvrir(file, false));
    tarvel::sets::EcrireGrille(excel, g, "Croissance");
    ASSERT_TRUE(excel.Fermer());
    EXPECT_EQ(folder.read("matrice.csv"),
              "\r\n"
              "\r\n\r\n\r\n01/02/2024 10:00:00;\r\n\r\n"
              "\r\n"
              "Croissance\r\n"
              ";;;   1;   2;\r\n"
              "  ;  ;eff sur;Moulin;Disparu;\r\n"
              "1;Moulin;12110;8080;1020;\r\n"
              "\r\n");

    // Two decimal parts: no number, the cell as it stands.
    CellTable h(2, 2);
    h.setCell(0, 1, "Moulin");
    h.setCell(1, 1, "12.5    7.5");
    ASSERT_TRUE(excel.Ouvrir(file, false));
    tarvel::sets::EcrireGrille(excel, h, "");
    ASSERT_TRUE(excel.Fermer());
    EXPECT_EQ(folder.read("matrice.csv"),
              "\r\n\r\n\r\n\r\n01/02/2024 10:00:00;\r\n\r\n\r\n\r\n;;\r\nMoulin;12.5    7.5;\r\n\r\n");
}

}  // namespace
