/*
 * Tests the yearly crop areas of a farm, from one planting's dates to the finished table and its
 * translated labels. CalculAssol spreads a planting's surface over ten years; the fixture uses it
 * while filling the farm with crops and plantings, and cropAllocationTable turns that farm into
 * rows of text, block by block, ending in a grand total. Cells are addressed as column then row,
 * and a zero area appears as one blank, not as an empty string. CropAllocationTexts supplies the
 * labels, in French until TexteChaine loads another language.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/CL_Trad.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "output/crop_allocation.h"
#include "support/temp_folder.h"

using namespace tarvel::output;

namespace {

// The uprooting year itself carries no area: planted 2012 and uprooted 2016 fills 2012 to 2015,
// which are indexes 2 to 5 counted from 2010.
struct PlantingCase {
    int planted, uprooted;
    std::vector<float> areas;
};

// First simulated year 2010; every planting of 3 ha.
TEST(CalculAssol, AreaFromThePlantingYearUpToTheYearBeforeUprooting) {
    const std::vector<float> none(10, 0.0f), all(10, 3.0f);
    const PlantingCase cases[] = {
        {2012, 2016, {0, 0, 3, 3, 3, 3, 0, 0, 0, 0}},
        {2005, 2030, all},
        {2010, 2011, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {2019, 2025, {0, 0, 0, 0, 0, 0, 0, 0, 0, 3}},
        {2000, 2010, none},  // uprooted before the first year
        {2020, 2030, none},  // planted after the last year
        {2014, 2014, none},  // uprooting not after planting
        {2016, 2012, none},
    };
    for (const PlantingCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.planted) + "-" + std::to_string(c.uprooted));
        CL_Verger v;
        v.Surface = 3;
        v.AnPlant = c.planted;
        v.AnArr = c.uprooted;
        for (int j = 0; j < 10; ++j) {
            // Stale values are put in first, so the checks show that CalculAssol writes all ten
            // years, the zero ones included, and resets Phase to -1 throughout.
            v.SurfaceAn[j] = 99;
            v.Phase[j] = 5;
        }
        CalculAssol(v, 2010);
        EXPECT_EQ(std::vector<float>(v.SurfaceAn, v.SurfaceAn + 10), c.areas);
        for (int j = 0; j < 10; ++j) EXPECT_EQ(v.Phase[j], -1);
        EXPECT_FLOAT_EQ(v.Surface, 3);
    }
}

class CropAllocation : public ::testing::Test {
protected:
    // planting() reads this year to spread the areas, so it must be set before a test adds to the
    // farm; it is also the first year in the table's heading.
    void SetUp() override { farm.DefSim->An_0 = 2010; }

    // The fixture owns the activities one by one on the heap, so a pointer handed out earlier
    // stays valid when the vector grows.
    CL_Atelier* activity(const char* name, bool catchCrop) {
        auto a = std::make_unique<CL_Atelier>();
        a->Nom = name;
        a->Derobe = catchCrop ? 1 : 0;
        activities.push_back(std::move(a));
        return activities.back().get();
    }

    // Areas go to consecutive years from the first; the tests give at most three, and head()
    // compares just those first years.
    void crop(CL_Atelier* a, std::initializer_list<float> areas) {
        auto* v = new CL_Valeur(a);
        int j = 0;
        for (float x : areas) v->Valeur[j++] = x;
        farm.Assolement.ins(v);
    }

    void planting(CL_Vecteur<CL_Verger>& to, CL_Atelier* a, float area, int planted, int uprooted) {
        auto* v = new CL_Verger;
        v->Atelier = a;
        v->Surface = area;
        v->AnPlant = planted;
        v->AnArr = uprooted;
        // CalculAssol needs the surface and both years, so it runs after they are set; without it
        // the planting would have no yearly areas worked out for the table to add up.
        CalculAssol(*v, farm.DefSim->An_0);
        to.ins(v);
    }

    // Column 0 and the first three years of a row.
    static std::vector<std::string> head(const CellTable& t, int r) {
        return {t.cell(0, r), t.cell(1, r), t.cell(2, r), t.cell(3, r)};
    }
    static std::vector<std::string> column0(const CellTable& t) {
        std::vector<std::string> v;
        for (int r = 0; r < t.RowCount; ++r) v.push_back(t.cell(0, r));
        return v;
    }

    CL_Agriculteur farm;
    std::vector<std::unique_ptr<CL_Atelier>> activities;
    CropAllocationTexts texts;
};

TEST_F(CropAllocation, EmptyFarmGivesTheYearsAndAnEmptyGrandTotal) {
    const CellTable t = cropAllocationTable(farm, 2, texts);
    EXPECT_EQ(t.ColCount, 11);
    // The heading, the grand total and the two empty rows that close the tables here.
    EXPECT_EQ(t.RowCount, 4);
    EXPECT_EQ(t.cell(0, 0), "");
    EXPECT_EQ(t.cell(1, 0), "  2010");
    EXPECT_EQ(t.cell(10, 0), "  2019");
    EXPECT_EQ(column0(t), (std::vector<std::string>{"", "Surface totale", "", ""}));
    for (int c = 1; c < 11; ++c) EXPECT_EQ(t.cell(c, 1), " ") << c;
}

TEST_F(CropAllocation, CropsOnlyGiveTheirTotalAsTheGrandTotal) {
    crop(activity("Bl\xe9", false), {70, 72.5f, 0});
    crop(activity("Orge", false), {40, 40, 40});
    const CellTable t = cropAllocationTable(farm, 2, texts);
    ASSERT_EQ(t.RowCount, 8);
    EXPECT_EQ(column0(t),
              (std::vector<std::string>{"", "Cultures", "Bl\xe9", "Orge", "Total cultures", "Surface totale", "", ""}));
    EXPECT_EQ(head(t, 2), (std::vector<std::string>{"Bl\xe9", "70.00", "72.50", " "}));
    // 70 + 40, 72.5 + 40 and 0 + 40: the year shown as a blank counts as zero.
    EXPECT_EQ(head(t, 4), (std::vector<std::string>{"Total cultures", "110.00", "112.50", "40.00"}));
    EXPECT_EQ(head(t, 5), (std::vector<std::string>{"Surface totale", "110.00", "112.50", "40.00"}));
    // No decimals: the same areas rounded, a zero still a blank.
    const CellTable whole = cropAllocationTable(farm, 0, texts);
    EXPECT_EQ(head(whole, 2), (std::vector<std::string>{"Bl\xe9", "70", "73", " "}));
}

// Every block, each with main rows and catch crops; catch crops stay out of the grand total.
TEST_F(CropAllocation, EveryBlockWithItsCatchCropsKeptOutOfTheGrandTotal) {
    crop(activity("Bl\xe9", false), {10, 10, 10});
    // Stands between the two main crops in the farm, yet the table lists Orge directly after the
    // first one and moves this one to its own section.
    crop(activity("Moutarde", true), {4, 4, 4});
    crop(activity("Orge", false), {5, 5, 5});
    planting(farm.LesPerennes, activity("Vigne", false), 2, 2011, 2030);
    // The literal is split because a hex escape swallows the hex digits that follow it: in one
    // piece, the f of the name would become part of the escape.
    planting(farm.LesPerennes, activity("Tr\xe8" "fle", true), 7, 2005, 2030);
    planting(farm.LesVivriers, activity("Luzerne", false), 3, 2000, 2012);
    const CellTable t = cropAllocationTable(farm, 0, texts);
    const std::vector<std::string> labels{"",
                                          "Cultures",
                                          "Bl\xe9",
                                          "Orge",
                                          "Total cultures",
                                          "D\xe9rob\xe9" "es",
                                          "Moutarde",
                                          "Total d\xe9rob\xe9" "es",
                                          "P\xe9rennes",
                                          "Vigne",
                                          "Total p\xe9rennes",
                                          "D\xe9rob\xe9" "es",
                                          "Tr\xe8" "fle",
                                          "Total d\xe9rob\xe9" "es",
                                          "Pluriannuelles",
                                          "Luzerne",
                                          "Total pluriannuelles",
                                          "Surface totale",
                                          "",
                                          ""};
    EXPECT_EQ(column0(t), labels);
    // Rows are taken by index because the catch-crop headings and totals have the same text in the
    // crop block and the perennial block.
    EXPECT_EQ(head(t, 7), (std::vector<std::string>{"Total d\xe9rob\xe9" "es", "4", "4", "4"}));
    EXPECT_EQ(head(t, 9), (std::vector<std::string>{"Vigne", " ", "2", "2"}));
    EXPECT_EQ(head(t, 13), (std::vector<std::string>{"Total d\xe9rob\xe9" "es", "7", "7", "7"}));
    EXPECT_EQ(head(t, 16), (std::vector<std::string>{"Total pluriannuelles", "3", "3", " "}));
    // 15 of crops + perennials 0, 2, 2 + pluriannuals 3, 3, 0: neither 4 nor 7 counted.
    EXPECT_EQ(head(t, 17), (std::vector<std::string>{"Surface totale", "18", "20", "17"}));
}

// Catch crops alone still get the block heading, and only catch-crop plantings their block.
TEST_F(CropAllocation, OnlyCatchCropsLeaveTheGrandTotalEmpty) {
    crop(activity("Moutarde", true), {4});
    planting(farm.LesVivriers, activity("Phac\xe9lie", true), 1, 2010, 2011);
    const CellTable t = cropAllocationTable(farm, 2, texts);
    const std::string catchCrops = "D\xe9rob\xe9" "es", catchTotal = "Total d\xe9rob\xe9" "es";
    // No main row means no block total: neither "Total cultures" nor "Total pluriannuelles"
    // appears, and the perennial block, with nothing in it, is left out whole.
    EXPECT_EQ(column0(t), (std::vector<std::string>{"", "Cultures", catchCrops, "Moutarde", catchTotal,
                                                    "Pluriannuelles", catchCrops, "Phac\xe9lie", catchTotal,
                                                    "Surface totale", "", ""}));
    EXPECT_EQ(head(t, 9), (std::vector<std::string>{"Surface totale", " ", " ", " "}));
}

// The texts of each language, every key found; French without a table.
TEST(CropAllocationTexts, EveryLanguageHasEveryText) {
    std::set<std::string> titles, totals;
    for (char letter : {'F', 'E', 'S', 'N', 'P'}) {
        TempFolder cwd;
        CL_Trad trad(TARVEL_TABLES_DIR, cwd.path() / "TarvelTxtErreur.txt");
        ASSERT_TRUE(trad.LireFichier("Texte", letter));
        CropAllocationTexts texts;
        texts.TexteChaine(trad);
        for (const std::string* s : {&texts.cropsTotal, &texts.catchCrops, &texts.catchCropsTotal, &texts.perennials,
                                     &texts.perennialsTotal, &texts.pluriannuals, &texts.pluriannualsTotal,
                                     &texts.title, &texts.crops, &texts.grandTotal}) {
            EXPECT_NE(*s, tarvel::shell::kUnknownLookup) << letter;
            EXPECT_NE(*s, "") << letter;
        }
        // The built-in defaults and the French table hold the same wording twice; this keeps them
        // equal.
        if (letter == 'F') { EXPECT_TRUE(texts == CropAllocationTexts{}); }
        titles.insert(texts.cropsTotal);
        totals.insert(texts.grandTotal);
        if (letter == 'E') { EXPECT_EQ(texts.grandTotal, "Total area"); }  // an area, not a "Monthly total"
    }
    // A language whose table left the French defaults in place would give a repeated text, which
    // the set drops, so the count would fall short of five.
    EXPECT_EQ(titles.size(), 5u);
    EXPECT_EQ(totals.size(), 5u);
}

}  // namespace
