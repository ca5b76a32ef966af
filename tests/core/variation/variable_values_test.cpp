#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "variation/variable_values.h"

namespace {

using namespace tarvel::variation;

// A farm starting in 2024 with values for Pluie (year 1: 0.5, then 200, 0, ...)
// but none for Gel.
class VariableValues : public ::testing::Test {
protected:
    void SetUp() override {
        rain.Nom = "Pluie";
        rain.No = 1;
        frost.Nom = "Gel";
        frost.No = 2;
        farm.DefSim->An_0 = 2024;
        auto* values = new CL_Valeur;
        values->Variable = &rain;
        values->NoVariable = rain.No;
        const float v[10] = {0.5f, 200, 0, 50, 50, 50, 50, 50, 50, 50};
        std::copy(v, v + 10, values->Valeur);
        farm.LesVariables.insNouveau(values);
    }

    CL_Delta* line(CL_Item& variable) {
        auto* l = new CL_Delta;
        l->Item = &variable;
        l->NoItem = variable.No;
        return l;
    }

    static RowValueTexts cells(std::initializer_list<const char*> texts) {
        RowValueTexts out;
        size_t i = 0;
        for (const char* t : texts) out[i++] = t;
        return out;
    }

    CL_Item rain, frost;
    CL_Agriculteur farm;
};

TEST_F(VariableValues, HeadingsByCaptionAndFirstYear) {
    EXPECT_EQ(variableFirstYear(&farm), 2024);
    EXPECT_EQ(variableFirstYear(nullptr), 0);
    const RowValueTexts years = variableHeadings("Tendance ", 2024);
    EXPECT_EQ(years[0], "  2024");
    EXPECT_EQ(years[9], "  2033");
    for (const char* caption : {"Tendance", "Scenario", ""}) {
        const RowValueTexts letters = variableHeadings(caption, 2024);
        EXPECT_EQ(letters[0], "    A ") << caption;
        EXPECT_EQ(letters[9], "    J ") << caption;
    }
}

TEST_F(VariableValues, BaseIsTheFarmsYearOneValue) {
    EXPECT_EQ(variableBase(&farm, &rain), 0.5f);
    EXPECT_EQ(variableBase(&farm, &frost), 0.0f);
    EXPECT_EQ(variableBase(nullptr, &rain), 0.0f);
}

TEST_F(VariableValues, ValueModeDividesByTheFarmValueUnlessItIsZero) {
    const CL_Valeur* values = farmVariableValues(&farm, &rain);
    ASSERT_NE(values, nullptr);
    struct Case {
        const char* text;
        int year, mode;
        float value;
    };
    const Case cases[] = {
        {"1", 0, kValueMode, 200},     // 0.5 is not 0: 1 / 0.5 x 100
        {"220", 1, kValueMode, 110},
        {"35", 2, kValueMode, 100},    // the farm's value is 0
        {"35", 2, kPercentMode, 35},
        {"", 1, kValueMode, 0},
    };
    for (const Case& c : cases) {
        const TrendCell cell = variableValueOfText(c.text, values, c.year, c.mode);
        ASSERT_TRUE(cell.number.ok()) << c.text << " " << c.year;
        EXPECT_FLOAT_EQ(cell.percent, c.value) << c.text << " " << c.year;
    }
    // No percentage from 0 to a thousandfold of the year's farm value: refused.
    for (const char* text : {"-1", "501", "nan", "1e3"})
        EXPECT_FALSE(variableValueOfText(text, values, 0, kValueMode).number.ok()) << text;
}

TEST_F(VariableValues, DisplayTextsAndNoneWithoutFarmValues) {
    std::unique_ptr<CL_Delta> l(line(rain));
    l->Pcent[1] = 110;
    const auto shown = variableValueTexts(*l, farmVariableValues(&farm, &rain), kValueMode, 2);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ((*shown)[0], "0.50");
    EXPECT_EQ((*shown)[1], "220.00");
    EXPECT_EQ((*shown)[2], " ");
    EXPECT_FALSE(variableValueTexts(*l, nullptr, kValueMode, 2).has_value());
    EXPECT_EQ((*variableValueTexts(*l, nullptr, kPercentMode, 0))[1], "110");
}

TEST_F(VariableValues, StoreRebuildsTheSetInRowOrderNumberedFromZero) {
    CL_Tendance set;
    CL_Delta* first = line(rain);
    CL_Delta* dropped = line(frost);
    set.Lines->insNouveau(first);
    set.Lines->insNouveau(dropped);
    set.Lines->insNouveau(line(frost));
    CL_Delta* kept = (*set.Lines)[2];
    for (int i = 10; i < CL_Delta::NbPcent; ++i) kept->Pcent[i] = 7;
    CL_Delta* fresh = line(rain);

    const std::vector<VariableRow> rows = {{kept, cells({"90", "91"})}, {fresh, cells({"5"})}, {first, cells({"1"})}};
    const VariableStore store = storeVariableRows(set, rows, kPercentMode, &farm);
    ASSERT_TRUE(store.stored);
    ASSERT_EQ(set.Lines->Nbelt, 3);
    EXPECT_EQ((*set.Lines)[0], kept);
    EXPECT_EQ((*set.Lines)[1], fresh);
    EXPECT_EQ((*set.Lines)[2], first);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*set.Lines)[i]->No, i);
    EXPECT_EQ(kept->Pcent[0], 90.0f);
    EXPECT_EQ(kept->Pcent[1], 91.0f);
    EXPECT_EQ(kept->Pcent[2], 0.0f);  // a blank cell is 0
    for (int i = 10; i < CL_Delta::NbPcent; ++i) ASSERT_EQ(kept->Pcent[i], 7.0f);
}

TEST_F(VariableValues, ValueModeStoreWithAMissingFarmValueChangesNothing) {
    CL_Tendance set;
    CL_Delta* withValues = line(rain);
    CL_Delta* without = line(frost);
    set.Lines->insNouveau(withValues);
    set.Lines->insNouveau(without);
    const std::vector<VariableRow> rows = {{withValues, cells({"1"})}, {without, cells({"9"})}};

    const VariableStore store = storeVariableRows(set, rows, kValueMode, &farm);
    EXPECT_FALSE(store.stored);
    EXPECT_EQ(store.failedRow, 1);
    EXPECT_EQ(set.Lines->Nbelt, 2);
    EXPECT_EQ(withValues->Pcent[0], 100.0f);  // the row above the failing one is untouched too

    const VariableStore noFarm = storeVariableRows(set, rows, kValueMode, nullptr);
    EXPECT_EQ(noFarm.failedRow, 0);
    EXPECT_TRUE(storeVariableRows(set, rows, kPercentMode, nullptr).stored);
    EXPECT_EQ(without->Pcent[0], 9.0f);
}

TEST_F(VariableValues, CellsKeptAsShownKeepTheLinesValuesAndNeedNoFarmValue) {
    CL_Tendance set;
    CL_Delta* withValues = line(rain);
    CL_Delta* without = line(frost);
    withValues->Pcent[1] = 102.5f;  // shown rounded in value mode: 205
    set.Lines->insNouveau(withValues);
    set.Lines->insNouveau(without);
    VariableRow typed{withValues, cells({"1", "205"})};
    typed.kept[1] = true;
    VariableRow untouched{without, cells({})};
    untouched.kept.fill(true);

    // The variable without farm values has nothing to read: it no longer stops the store.
    ASSERT_TRUE(storeVariableRows(set, {typed, untouched}, kValueMode, &farm).stored);
    EXPECT_FLOAT_EQ(withValues->Pcent[0], 200.0f);
    EXPECT_FLOAT_EQ(withValues->Pcent[1], 102.5f);
    EXPECT_FLOAT_EQ(without->Pcent[0], 100.0f);

    // One cell of it to read, and it does.
    untouched.kept[3] = false;
    const VariableStore refused = storeVariableRows(set, {typed, untouched}, kValueMode, &farm);
    EXPECT_FALSE(refused.stored);
    EXPECT_EQ(refused.failedRow, 1);
}

}  // namespace
