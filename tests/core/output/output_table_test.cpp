/*
 * Checks the grid that holds results as text cells, addressed by column and then row. An Ini
 * method sets the size and headings, and the Ecrit writers then fill the current row and move to
 * the next. Other methods fill a whole table at once from a schedule, labour needs or the farm's
 * fixed assets. The writers differ in their first column, their treatment of zero and their number
 * format, so one cannot simply replace another.
 */
#include <gtest/gtest.h>

#include "output/output_table.h"

using tarvel::output::OutputTable;

TEST(OutputTable, YearTableHeadingsAndZeroCellsLeftUntouched) {
    OutputTable t;
    t.IniSortie("Marge", 10, 2, 2020);
    // Ten years and the name column make 11 columns; the two rows asked for become four, heading
    // included.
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
    // Read when a row is written: the same 1234.5 gave 1 235 above and gives 1 234.50 below.
    t.NbDecimales = 2;
    t.EcritLigne("Orge", {1234.5f});
    EXPECT_EQ(t.cell(1, 2), "1 234.50");
    // The heading is row 0, so after two written rows the next is row 3, the last of the table.
    EXPECT_EQ(t.row, 3);
    // Writing beyond the table is ignored.
    t.EcritLigne("a", {1});
    t.EcritLigne("b", {1});
    // The counter still advances: a fills row 3, b aims at row 4, which does not exist, and the
    // counter ends at 5.
    EXPECT_EQ(t.row, 5);
}

TEST(OutputTable, ElevenColumnsStartWithTheOpeningYear) {
    OutputTable t;
    t.IniSortie("Bilan", 11, 1, 2020);
    // The extra column goes in front, one year before the start year, and the last column is still
    // 2029.
    EXPECT_EQ(t.cell(1, 0), "  2019");
    EXPECT_EQ(t.cell(11, 0), "  2029");
}

TEST(OutputTable, WritersZeroRules) {
    OutputTable t;
    t.IniSortie("x", 10, 4, 2000);
    // This writer leaves column 1 empty and starts its values at column 2.
    t.EcritLigneCol2("c2", {0, 5});
    EXPECT_EQ(t.cell(1, 1), "");
    EXPECT_EQ(t.cell(2, 1), " ");  // a zero is written as a blank
    EXPECT_EQ(t.cell(3, 1), "5");
    // With no label, the values start at column 0.
    t.EcritValeurs({7, 0, 8});
    EXPECT_EQ(t.cell(0, 2), "7");
    EXPECT_EQ(t.cell(1, 2), "");
    // Whole numbers get no space between thousands, unlike the values of EcritLigne.
    t.EcritLigneEntiers("Nb", {0, 12345});
    EXPECT_EQ(t.cell(1, 3), "");
    EXPECT_EQ(t.cell(2, 3), "12345");
    t.EcritTitre("Titre");
    EXPECT_EQ(t.cell(0, 4), "Titre");
}

TEST(OutputTable, MonthlyTablesCrossTheYearEndAndIgnoreDecimals) {
    OutputTable t;
    t.NbDecimales = 2;
    // Number 121 gives the values table and 122 the quantities table. The next argument is the
    // count of text columns before the twelve months, hence 13 columns here and 14 below.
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
    // The last argument is the index of the first month shown: v[12] lands in column 1 and v[13]
    // in column 2.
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
    // The first value is a year, printed without grouping or decimals, while the amounts follow
    // NbDecimales.
    t.EcritValeurs({2010, 100, 0, 5, 95});
    EXPECT_EQ(t.cell(0, 1), "2010");
    EXPECT_EQ(t.cell(1, 1), "100.00");

    tarvel::farm::ScheduleTable s{"sub", "Subvention", {}, {{"2010", {10, 90}}, {"2011", {10, 80}}}};
    OutputTable u;
    u.showSchedule(s);
    EXPECT_EQ(u.colCount(), 3);
    EXPECT_EQ(u.cell(2, 0), "Valeur Résiduelle");
    EXPECT_EQ(u.cell(0, 2), "2011");
    EXPECT_EQ(u.cell(2, 2), "80");
}

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Immo.h"

TEST(OutputTable, LabourNeedsSummaryRows) {
    tarvel::output::LabourNeeds n;
    n.activities = {{"Blé", {100, 0}}, {"Vigne", {50, 400}}};
    // Periods are day numbers counted from 0 at 1 January, both ends included.
    n.periods = {{0, 30}, {31, 58}};
    n.needs = {150, 400};
    n.hoursPerWorker = {120, 150};
    n.workersNeeded = {1.25f, 2.6667f};
    n.workers = 2;
    n.year = 2024;
    n.startYear = 2024;
    n.labels = {"Bes", "Dispo", "Nec", "TravD", "HD", "HM", "HE"};
    OutputTable t;
    t.IniBesoinsTravail(n);
    EXPECT_EQ(t.caption, "Besoins en Travail  2024");
    EXPECT_FALSE(t.precisionShown);
    // The nine rows besides the activities are the heading, an empty row and seven summary rows,
    // one per label.
    EXPECT_EQ(t.rowCount(), 2 + 9);
    EXPECT_EQ(t.colCount(), 4);
    EXPECT_EQ(t.cell(1, 0), "Total");
    EXPECT_EQ(t.cell(2, 0), " 1/ 1 31/ 1");
    EXPECT_EQ(t.cell(3, 0), " 1/ 2 28/ 2");
    EXPECT_EQ(t.cell(1, 1), "100");
    EXPECT_EQ(t.cell(3, 1), "");
    EXPECT_EQ(t.cell(1, 2), "450");
    EXPECT_EQ(t.cell(0, 3), "");  // the empty row
    EXPECT_EQ(t.cell(0, 4), "Bes");
    // Needs are summed across the periods: 150 + 400.
    EXPECT_EQ(t.cell(1, 4), "550");
    EXPECT_EQ(t.cell(3, 6), "2.67");
    EXPECT_EQ(t.cell(2, 7), "2");
    // Hours available are workers times hours per worker, 2 x 120 in the first period.
    EXPECT_EQ(t.cell(2, 8), "240");
    // Period 1: 240 available for 150 needed -> 90 in excess; period 2: 300 for 400 -> 100 missing.
    EXPECT_EQ(t.cell(2, 9), "");
    EXPECT_EQ(t.cell(2, 10), "90");
    EXPECT_EQ(t.cell(3, 9), "100");
    EXPECT_EQ(t.cell(3, 10), "");
}

TEST(OutputTable, FixedAssetMatrixTotals) {
    CL_Agriculteur farm;
    farm.DefSim->An_0 = 2020;
    farm.DefSim->MDeb = 1;
    for (int i = 0; i < 2; ++i) {
        auto* a = new CL_Immo;
        a->Nom = i == 0 ? "Tracteur" : "Hangar";
        a->ValAchat = 1000.0f * static_cast<float>(i + 1);
        a->AAchat = 2020;
        a->MAchat = 1;
        // Linear over five years from the first month of the first year, so the two assets lose
        // 200 and 400 a year.
        a->TypeAmor = 'L';
        a->Duree = 5;
        farm.LesMateriels.ins(a);
    }
    // Mode 150 shows the yearly charge, totalling 200 + 400 = 600, and mode 151 the book value,
    // totalling 800 + 1 600 = 2 400.
    for (int mode : {150, 151}) {
        OutputTable t;
        t.AfficheImmos(farm, mode);
        EXPECT_EQ(t.rowCount(), 5);
        EXPECT_EQ(t.colCount(), 12);
        EXPECT_EQ(t.cell(1, 0), "Immobilisation");
        EXPECT_EQ(t.cell(2, 0), "  2020");
        EXPECT_EQ(t.cell(0, 1), "1");
        EXPECT_EQ(t.cell(1, 2), "Hangar");
        EXPECT_EQ(t.cell(1, 4), "Total");
        EXPECT_EQ(t.rowObjects[1], farm.LesMateriels[0]);
        if (mode == 150) {
            EXPECT_EQ(t.cell(2, 1), "200");
            EXPECT_EQ(t.cell(2, 4), "600");
        } else {
            // The opening value first: none before the purchase, then the book value at the year's end.
            EXPECT_EQ(t.cell(2, 2), "");
            EXPECT_EQ(t.cell(3, 2), "1 600");
            EXPECT_EQ(t.cell(3, 4), "2 400");
        }
    }
}
