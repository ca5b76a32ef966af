#include <gtest/gtest.h>

#include "output/output_table.h"

using tarvel::output::OutputTable;

TEST(OutputTable, YearTableHeadingsAndZeroCellsLeftUntouched) {
    OutputTable t;
    t.IniSortie("Marge", 10, 2, 2020);
    EXPECT_EQ(t.colCount(), 11);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.caption, "Marge");
    EXPECT_EQ(t.cell(0, 0), "Nom");
    EXPECT_EQ(t.cell(1, 0), "  2020");
    EXPECT_EQ(t.cell(10, 0), "  2029");
    EXPECT_EQ(t.colWidths[0], 128);
    EXPECT_EQ(t.colWidths[1], 64);
    t.EcritLigne("Blé", {1234.5f, 0, 3, 0, 0, 0, 0, 0, 0, 1e6f});
    EXPECT_EQ(t.cell(0, 1), "Blé");
    EXPECT_EQ(t.cell(1, 1), "1 235");
    EXPECT_EQ(t.cell(2, 1), "");  // zero: not written
    EXPECT_EQ(t.cell(10, 1), "1 000 000");
    t.NbDecimales = 2;
    t.EcritLigne("Orge", {1234.5f});
    EXPECT_EQ(t.cell(1, 2), "1 234.50");
    EXPECT_EQ(t.row, 3);
    // Writing beyond the table is ignored.
    t.EcritLigne("a", {1});
    t.EcritLigne("b", {1});
    EXPECT_EQ(t.row, 5);
}

TEST(OutputTable, ElevenColumnsStartWithTheOpeningYear) {
    OutputTable t;
    t.IniSortie("Bilan", 11, 1, 2020);
    EXPECT_EQ(t.cell(1, 0), "  2019");
    EXPECT_EQ(t.cell(11, 0), "  2029");
}

TEST(OutputTable, WritersZeroRules) {
    OutputTable t;
    t.IniSortie("x", 10, 4, 2000);
    t.EcritLigneCol2("c2", {0, 5});
    EXPECT_EQ(t.cell(1, 1), "");
    EXPECT_EQ(t.cell(2, 1), " ");  // a zero is written as a blank
    EXPECT_EQ(t.cell(3, 1), "5");
    t.EcritValeurs({7, 0, 8});
    EXPECT_EQ(t.cell(0, 2), "7");
    EXPECT_EQ(t.cell(1, 2), "");
    t.EcritLigneEntiers("Nb", {0, 12345});
    EXPECT_EQ(t.cell(1, 3), "");
    EXPECT_EQ(t.cell(2, 3), "12345");
    t.EcritTitre("Titre");
    EXPECT_EQ(t.cell(0, 4), "Titre");
}

TEST(OutputTable, MonthlyTablesCrossTheYearEndAndIgnoreDecimals) {
    OutputTable t;
    t.NbDecimales = 2;
    t.IniMois(121, 1, 2024, 11);
    EXPECT_EQ(t.caption, "Valeurs");
    EXPECT_EQ(t.colCount(), 13);
    EXPECT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.cell(1, 0), "nov.  24");
    EXPECT_EQ(t.cell(2, 0), "déc.  24");
    EXPECT_EQ(t.cell(3, 0), "janv.  25");
    EXPECT_EQ(t.cell(12, 0), "oct.  25");
    std::vector<float> v(24, 0);
    v[12] = 1500.4f;
    v[13] = 2;
    t.EcritLigneMois("Ventes", v, 12);
    EXPECT_EQ(t.cell(1, 1), "1 500");
    EXPECT_EQ(t.cell(2, 1), "2");
    EXPECT_EQ(t.cell(3, 1), "");

    OutputTable q;
    q.IniMois(122, 2, 2024, 1);
    EXPECT_EQ(q.caption, "Quantités");
    EXPECT_EQ(q.colCount(), 14);
    EXPECT_EQ(q.colWidths[1], 32);
    EXPECT_EQ(q.cell(2, 0), "janv.  24");
    q.EcritLigneMois2Textes("Blé", "t", {3, 4}, 0);
    EXPECT_EQ(q.cell(1, 1), "t");
    EXPECT_EQ(q.cell(2, 1), "3");
    EXPECT_EQ(q.cell(3, 1), "4");
}

TEST(OutputTable, SchedulesShowPlainYears) {
    OutputTable t;
    t.NbDecimales = 2;
    t.IniEcheancier("lt", "Emprunt");
    EXPECT_EQ(t.rowCount(), 14);
    EXPECT_EQ(t.colCount(), 5);
    EXPECT_EQ(t.cell(1, 0), "Annuité");
    EXPECT_EQ(t.cell(4, 0), "reste Du");
    t.EcritValeurs({2010, 100, 0, 5, 95});
    EXPECT_EQ(t.cell(0, 1), "2010");
    EXPECT_EQ(t.cell(1, 1), "100.00");

    tarvel::farm::ScheduleTable s{"sub", "Subvention", {}, {{"2010", {10, 90}}, {"2011", {10, 80}}}};
    OutputTable u;
    u.AfficheEcheancier(s);
    EXPECT_EQ(u.colCount(), 3);
    EXPECT_EQ(u.cell(2, 0), "Valeur Résiduelle");
    EXPECT_EQ(u.cell(0, 2), "2011");
    EXPECT_EQ(u.cell(2, 2), "80");
}
