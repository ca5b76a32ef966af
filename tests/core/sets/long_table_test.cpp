#include <algorithm>
#include <string>
#include <vector>

#include "core/calc/farm_calculation_fixture.h"
#include "farm/long_series.h"
#include "output/quantity_printout.h"
#include "output/statement.h"
#include "sets/long_table.h"

namespace {

using tarvel::sets::LongRow;
using tarvel::sets::LongRowKey;
using tarvel::sets::LongTable;

// A farm growing Blé over a 30-year series from 2000, tabulated decade by decade.
class LongTableTest : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        crop = activity(V_Culture, "Blé tendre", 15, 1);
        line(crop->V_Produit, ble, {60});
        line(crop->V_Charge, semence, {2});
        cropRow(crop, {10, 10, 12, 10, 10, 10, 10, 10, 10, 8});
        farm->DefSim->An_0 = 2000;
        farm->TresoIni = 1000;
        V_AgriDefSim.insNouveau(farm->DefSim);
        tarvel::farm::CreerSerie(*farm, 30);
    }

    LongTable build(int output) {
        auto t = tarvel::sets::buildLongTable(output, *farm, programDataSet(), {statement, quantities},
                                              tarvel::model::ResultMode::SingleFarm);
        EXPECT_TRUE(t.has_value());
        return t ? *t : LongTable{};
    }

    // The grid row whose label is `label`; -1 when none.
    static int rowOf(const LongTable& t, const std::string& label) {
        for (size_t r = 0; r < t.rows.size(); ++r)
            if (t.rows[r].label == label) return static_cast<int>(r) + 1;
        return -1;
    }

    static std::string text(float v) { return tarvel::output::printedCell(v, 0); }

    CL_Atelier* crop = nullptr;
    tarvel::output::StatementTexts statement;
    tarvel::output::QuantityPrintoutTexts quantities;
};

TEST_F(LongTableTest, ThirtyYearsFrom2000PutDecadeTwoInColumns21To30) {
    for (int output : {50, 121}) {
        SCOPED_TRACE(output);
        const LongTable t = build(output);
        EXPECT_EQ(t.decades, 3);
        EXPECT_EQ(t.columnCount(), 31);
        EXPECT_EQ(t.cell(1, 0), "2000");
        EXPECT_EQ(t.cell(30, 0), "2029");
        const auto d2 = tarvel::farm::decadeColumns(2);
        EXPECT_EQ(d2.first, 21);
        EXPECT_EQ(d2.last, 30);
        EXPECT_EQ(t.cell(21, 0), "2020");
    }
    // The end-of-year cash of each decade's tenth year is what its column 10k + 10 shows.
    const LongTable t = build(121);
    const int cash = rowOf(t, statement["L_17"]);
    ASSERT_GT(cash, 0);
    for (int k = 0; k < 3; ++k) {
        CL_Agriculteur* f = tarvel::farm::seriesFarm(*farm, k);
        ASSERT_NE(f, nullptr);
        ASSERT_NE(f->Resultat, nullptr);
        for (int j = 0; j < 10; ++j) EXPECT_EQ(t.cell(10 * k + 1 + j, cash), text(f->Resultat->SoldeCumule[j])) << k;
    }
    EXPECT_EQ(t.colour(cash), tarvel::sets::kLongTotalColour);
    EXPECT_EQ(t.colour(rowOf(t, statement["L_22"])), tarvel::sets::kLongHeadingColour);
    // The quantities keep a unit column: their decade 2 runs from column 22 to 31.
    const LongTable q = build(122);
    EXPECT_EQ(q.columnCount(), 32);
    EXPECT_EQ(q.cell(2, 0), "2000");
    EXPECT_EQ(q.cell(22, 0), "2020");
    EXPECT_EQ(q.cell(31, 0), "2029");
    const int wheat = rowOf(q, "       Blé");
    ASSERT_GT(wheat, 0);
    EXPECT_EQ(q.cell(1, wheat), "t");  // the unit of the farm's results
    EXPECT_EQ(q.cell(22, wheat), text(48));  // 8 ha carried from the tenth year, 60 q each
}

TEST_F(LongTableTest, EachDecadeStartsFromTheCashOfTheTenthYearBefore) {
    tarvel::farm::completeSeries(*farm, programDataSet());
    CL_Agriculteur* second = tarvel::farm::seriesFarm(*farm, 1);
    CL_Agriculteur* third = tarvel::farm::seriesFarm(*farm, 2);
    ASSERT_NE(third, nullptr);
    second->TresoIni = 123456;  // whatever it held before
    third->TresoIni = -5;
    build(50);
    EXPECT_EQ(farm->TresoIni, 1000.0f);
    EXPECT_EQ(second->TresoIni, farm->Resultat->SoldeCumule[9]);
    EXPECT_EQ(third->TresoIni, second->Resultat->SoldeCumule[9]);
}

TEST_F(LongTableTest, TheEnterpriseAccountHasItsTwentySevenRows) {
    const LongTable t = build(50);
    ASSERT_EQ(t.rows.size(), 27u);
    const int labels[27] = {22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 0, 35,
                            36, 37, 38, 0,  39, 20, 21, 40, 41, 42, 43, 0,  44};
    for (int r = 1; r <= 27; ++r) {
        SCOPED_TRACE(r);
        const int label = labels[r - 1];
        EXPECT_EQ(t.cell(0, r), label ? statement["L_" + std::to_string(label)] : std::string());
        EXPECT_EQ(t.colour(r), r == 27 ? tarvel::sets::kLongTotalColour : 0u);
        // A separator shows nothing; a zero shows one blank.
        if (label == 0) { EXPECT_EQ(t.cell(5, r), ""); }
    }
    // The products sold: 10 ha x 6 t x 200 in 2000.
    EXPECT_EQ(t.cell(1, 2), text(12000));
    // Every row shows the income-statement line of its label, decade by decade.
    CL_Agriculteur* third = tarvel::farm::seriesFarm(*farm, 2);
    ASSERT_NE(third, nullptr);
    const auto cellOf = [](float v) { return v == 0 ? std::string(" ") : text(v); };
    EXPECT_EQ(t.cell(25, 27), cellOf(third->Resultat->ResultatCeg[4]));
    EXPECT_EQ(t.cell(5, 20), cellOf(farm->Resultat->ImmoTotal->Amortissement[4]));
    // No asset sold: the row is there, its values blanks.
    const int sold = rowOf(t, statement["L_26"]);
    ASSERT_GT(sold, 0);
    EXPECT_EQ(t.cell(12, sold), " ");
}

// A copy edited by the user: decade 1 grows Paille, which the first decade has not.
// Its line gets a row of its own in its category, and every other row keeps its
// own values instead of taking the next line's.
TEST_F(LongTableTest, LaterDecadesAreAlignedByKey) {
    tarvel::farm::completeSeries(*farm, programDataSet());
    CL_Agriculteur* second = tarvel::farm::seriesFarm(*farm, 1);
    ASSERT_NE(second, nullptr);
    CL_Atelier* straw = activity(V_Culture, "Paille seule", 15, 1);
    line(straw->V_Produit, paille, {5});
    auto* row = new CL_Valeur(straw);
    for (float& v : row->Valeur) v = 4;
    second->Assolement.insNouveau(row);

    const LongTable t = build(121);
    const int wheat = rowOf(t, "       Blé");
    const int strawRow = rowOf(t, "       Paille");
    const int cereals = rowOf(t, "   Céréales");
    const int cerealsTotal = rowOf(t, "   " + statement["L_75"]);
    ASSERT_GT(wheat, 0);
    ASSERT_GT(strawRow, 0);
    ASSERT_GT(cerealsTotal, 0);
    EXPECT_LT(cereals, wheat);
    EXPECT_EQ(strawRow, wheat + 1);      // under Blé, in its category
    EXPECT_EQ(cerealsTotal, strawRow + 1);  // the category total decade 1 brings
    // Blé: 10 ha x 6 t x 200.
    EXPECT_EQ(t.cell(1, wheat), text(12000));
    EXPECT_EQ(t.cell(11, wheat), text(9600));  // 8 ha carried from the tenth year
    // Paille only in decade 1: 4 ha x 5 x 30.
    EXPECT_EQ(t.cell(1, strawRow), "");
    EXPECT_EQ(t.cell(11, strawRow), text(600));
    EXPECT_EQ(t.cell(5, cerealsTotal), "");
    EXPECT_EQ(t.cell(11, cerealsTotal), text(10200));
    // The products' total follows on in both decades.
    const int products = rowOf(t, statement["L_59"]);
    ASSERT_GT(products, cerealsTotal);
    EXPECT_EQ(t.cell(11, products), text(10200));
    EXPECT_EQ(t.cell(1, products), text(12000));
}

TEST(LongTableMerge, NewKeysFollowTheLastRowPlacedAndMissingOnesStayEmpty) {
    const auto row = [](int item, const std::string& label, float v) {
        LongRow r;
        r.key = {1, LongRowKey::Line, 7, item};
        r.label = label;
        r.hasValues = true;
        std::array<float, 10> values{};
        values.fill(v);
        r.decades.push_back(values);
        return r;
    };
    LongTable t;
    t.decades = 2;
    tarvel::sets::mergeDecade(t, 0, {row(1, "a", 1), row(2, "b", 2), row(3, "c", 3)});
    tarvel::sets::mergeDecade(t, 1, {row(1, "a", 10), row(4, "d", 40), row(3, "c", 30)});
    std::vector<std::string> labels;
    for (const LongRow& r : t.rows) labels.push_back(r.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"a", "d", "b", "c"}));
    EXPECT_EQ(t.cell(11, 2), "40");
    EXPECT_EQ(t.cell(1, 2), "");
    EXPECT_EQ(t.cell(11, 3), "");  // b: not in decade 1
    EXPECT_EQ(t.cell(11, 4), "30");
}

TEST(LongTableColumns, TenColumnMovesStopAtTheEdges) {
    struct Case {
        int column, limit, right, left;
    };
    // limit: the column count for "+10", the first value column for "- 10".
    // "- 10" from a column that would reach or pass column 0 lands on column 2.
    const Case cases[] = {{25, 31, 30, 15}, {5, 31, 15, 2}, {10, 31, 20, 2}, {11, 31, 21, 1},
                          {30, 31, 30, 20}, {0, 31, 10, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(tarvel::sets::longColumnRight(c.column, c.limit), c.right);
        EXPECT_EQ(tarvel::sets::longColumnLeft(c.column, 1), c.left);
    }
    EXPECT_EQ(tarvel::sets::longColumnLeft(9, 2), 2);  // never on the unit column
}

TEST_F(LongTableTest, NothingWithoutASeriesOrForAnotherOutput) {
    EXPECT_FALSE(tarvel::sets::buildLongTable(54, *farm, programDataSet(), {statement, quantities},
                                              tarvel::model::ResultMode::SingleFarm));
    auto* single = new CL_Agriculteur;
    single->Nom = "Seule";
    V_Agriculteur.insNouveau(single);
    EXPECT_FALSE(tarvel::sets::buildLongTable(121, *single, programDataSet(), {statement, quantities},
                                              tarvel::model::ResultMode::SingleFarm));
}

}  // namespace
