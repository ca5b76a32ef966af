/*
 * Checks what happens when the user picks an item to vary its quantities. pickQuantityItem looks
 * for the activities that use the item in the given family, adds a line at 100 % for each pair not
 * yet in the set, and puts the whole set in order. quantityBase gives the quantity those
 * percentages apply to, and quantityFamilyOfTag turns a kind code into a family. The fixture
 * builds a small data set whose insertion order differs from the expected line order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "variation/quantity_pick.h"

namespace {

using namespace tarvel::variation;

// Products Blé and Paille; crops Blé d'hiver (phases 3 and 4 of Blé) and Orge
// (Paille only), a herd without Blé, and a perennial Verger (Blé 5, 12, 8) stored
// before the crops, so that vector order and not insertion order must decide.
class QuantityPick : public ::testing::Test {
protected:
    void SetUp() override {
        // Paille goes in before Blé, which fixes the dictionary order the lines must follow. Both
        // items come before the activities, because activity() copies their numbers. \xE9 is é in
        // Latin-1.
        straw = item(data.V_Produit, "Paille");
        wheat = item(data.V_Produit, "Bl\xE9");
        orchard = activity(data.V_Perenne, "Verger", 16, {{wheat, {5, 12, 8}}});
        winterWheat = activity(data.V_Culture, "Bl\xE9 d'hiver", 15, {{wheat, {3, 4}}, {straw, {2}}});
        barley = activity(data.V_Culture, "Orge", 15, {{straw, {1, 1}}});
        springWheat = activity(data.V_Culture, "Bl\xE9 de printemps", 15, {{wheat, {6}}});
        herd = activity(data.V_Animaux, "Vaches", 14, {{straw, {9}}});
    }

    static CL_Item* item(CL_Vecteur<CL_Item>& v, const std::string& nom) {
        auto* i = new CL_Item;
        i->Nom = nom;
        v.insNouveau(i);
        return i;
    }

    // The nature must agree with the vector passed, since it decides how the base is worked out:
    // 14 for animals, 15 for crops, 16 for perennials.
    static CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, const std::string& nom, int nature,
                                std::vector<std::pair<CL_Item*, std::vector<float>>> products) {
        auto* a = new CL_Atelier;
        a->Nom = nom;
        a->Nature = nature;
        for (auto& [it, values] : products) {
            auto* line = new CL_ItemParAtelier;
            line->Item = it;
            line->NoItem = it->No;
            line->Valeurs = values;
            a->V_Produit.insNouveau(line);
            // The phase count follows the longest list of values: two for Blé d'hiver, from Blé 3,
            // 4 against a single value for Paille.
            a->NbPhase = std::max<int>(a->NbPhase, static_cast<int>(values.size()));
        }
        v.insNouveau(a);
        return a;
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        // Needs both Item and Atelier set on each line. The stray line further down has no Atelier
        // set, so its test compares pointers instead.
        for (const CL_Delta* l : *set.Lines) out.push_back(l->Item->Nom + " / " + l->Atelier->Nom);
        return out;
    }

    DataSet data;
    CL_Tendance set;
    CL_Item *wheat = nullptr, *straw = nullptr;
    CL_Atelier *orchard = nullptr, *winterWheat = nullptr, *barley = nullptr, *springWheat = nullptr,
               *herd = nullptr;
};

TEST_F(QuantityPick, ItemOfTwoCropsAndAPerennialGivesThreeLinesCropsFirstThenSecondPickAddsNothing) {
    // Orge and Vaches use only Paille, so they get no line. The new lines take the nature of their
    // activity.
    const auto pick = pickQuantityItem(data, set, *wheat, kFamilyProducts);
    EXPECT_EQ(pick.added, 3);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Bl\xE9 / Bl\xE9 d'hiver", "Bl\xE9 / Bl\xE9 de printemps",
                                                 "Bl\xE9 / Verger"}));
    for (const CL_Delta* l : *set.Lines) {
        for (float v : l->Pcent) ASSERT_EQ(v, 100.0f);
    }
    EXPECT_EQ((*set.Lines)[0]->Nature, 15);
    EXPECT_EQ((*set.Lines)[2]->Nature, 16);
    // The crop adds its phases, 3 + 4 = 7, and the perennial takes the largest of 5, 12 and 8.
    // Orge does not use Blé, so its base is 0.
    EXPECT_EQ(quantityBase(*winterWheat, wheat, kFamilyProducts), 7.0f);
    EXPECT_EQ(quantityBase(*orchard, wheat, kFamilyProducts), 12.0f);
    EXPECT_EQ(quantityBase(*barley, wheat, kFamilyProducts), 0.0f);

    const auto again = pickQuantityItem(data, set, *wheat, kFamilyProducts);
    EXPECT_TRUE(again.nothingAdded());
    EXPECT_EQ(set.Lines->Nbelt, 3);
}

TEST_F(QuantityPick, LinesFollowDictionaryThenActivityOrderAndNumbersStayUnique) {
    pickQuantityItem(data, set, *wheat, kFamilyProducts);
    // Picked second but listed first: the order is worked out over the whole set, not just over
    // the lines being added.
    pickQuantityItem(data, set, *straw, kFamilyProducts);
    // Paille comes first in the dictionary; crops, then animals.
    EXPECT_EQ(lines(), (std::vector<std::string>{"Paille / Bl\xE9 d'hiver", "Paille / Orge", "Paille / Vaches",
                                                 "Bl\xE9 / Bl\xE9 d'hiver", "Bl\xE9 / Bl\xE9 de printemps",
                                                 "Bl\xE9 / Verger"}));
    // Sorted before comparing, because a line's number need not follow its position once the set
    // has been reordered.
    std::vector<int> numbers;
    for (const CL_Delta* l : *set.Lines) numbers.push_back(l->No);
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(QuantityPick, ALineThatCannotBePlacedIsKeptLast) {
    // A line of an activity that is gone from its vector, made before the pick.
    auto* stray = new CL_Delta;
    stray->Item = wheat;
    stray->NoItem = wheat->No;
    // No activity has this number, so the line has no place in the activity order. It must still
    // survive the pick, after the three Paille lines.
    stray->NoAtelier = 99;
    stray->Nature = 15;
    set.Lines->insNouveau(stray);

    pickQuantityItem(data, set, *straw, kFamilyProducts);
    ASSERT_EQ(set.Lines->Nbelt, 4);
    EXPECT_EQ((*set.Lines)[3], stray);
}

TEST_F(QuantityPick, UnknownFamilyMakesNothingAndNotesEachActivityVectorInUse) {
    const auto pick = pickQuantityItem(data, set, *wheat, 7);
    EXPECT_TRUE(pick.nothingAdded());
    EXPECT_EQ(pick.unknownFamilyNotes, 3);  // crops, animals, perennials; no pluriannual crop
    EXPECT_EQ(set.Lines->Nbelt, 0);
}

TEST(QuantityBase, PerennialTakesTheLargestPhaseAtLeastZeroOthersTheSum) {
    CL_Item it;
    struct Case {
        int nature;
        std::vector<float> values;
        float base;
    };
    // The perennial maximum starts from 0, so -3 and -1 give 0. The sum has no such floor for each
    // value: -1 and 4 give 3.
    const Case cases[] = {
        {16, {5, 12, 8}, 12}, {16, {-3, -1}, 0}, {15, {3, 4}, 7}, {17, {2, 3}, 5}, {14, {-1, 4}, 3}, {15, {}, 0},
    };
    for (const Case& c : cases) {
        CL_Atelier a;
        a.Nature = c.nature;
        auto* line = new CL_ItemParAtelier;
        line->Item = &it;
        line->Valeurs = c.values;
        // Stored as a charge only, so asking for the same item among the products must give 0.
        a.V_Charge.insNouveau(line);
        EXPECT_EQ(quantityBase(a, &it, kFamilyCharges), c.base) << "nature " << c.nature;
        EXPECT_EQ(quantityBase(a, &it, kFamilyProducts), 0.0f);
    }
}

TEST(QuantityFamily, KindCodesGiveTheirFamily) {
    // Indexed by kind code: 0 and 2 share family 0, 1 and 3 share family 1, 4 and 5 share family
    // 21, and from 6 on there is no family, shown as -1.
    const int expected[] = {0, 1, 0, 1, 21, 21, -1, -1, -1, -1};
    for (int tag = 0; tag < 10; ++tag) EXPECT_EQ(quantityFamilyOfTag(tag), expected[tag]) << tag;
}

}  // namespace
