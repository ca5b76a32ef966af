/*
 * Checks how farms are picked by their classification. The kinds in the data set become keys, the
 * ticked keys become panels listing the values of their kind, and selectByClassification runs the
 * farms against those panels, leaving out the farms passed as already in the set. The outcome
 * appears twice, as the returned farms and as the Flag left on each farm. Values carry a Flag too,
 * which sets the first ticks when panels are built, is written when a tick changes and is read
 * again during selection, so the order of these steps matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/farm_selection.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "support/farm_tree.h"

using namespace tarvel::farm;

namespace {

// Classification kinds with their values, and farms carrying some of them.
struct Selection : ::testing::Test {
    DataSet data;
    FarmMaker make{data};
    // Kept in order of creation, so that tests can compare a panel's kind by index.
    std::vector<CL_Categorie*> kinds;

    // Values start with the mark 'O', so panels built from them open with every item ticked unless
    // a test changes the mark first.
    CL_Categorie* kind(const std::string& name, const std::vector<std::string>& valueNames) {
        auto* k = new CL_Categorie();
        k->Nom = name;
        data.V_CatTypeZone.insNouveau(k);
        kinds.push_back(k);
        for (const std::string& n : valueNames) {
            auto* v = new CL_Item();
            v->Nom = n;
            v->Categorie = k;
            v->Flag = 'O';
            data.V_TypeZone.insNouveau(v);
        }
        return k;
    }
    // The name alone would not do, since two kinds may each have a value called "x". Returns null
    // when the kind has no such value.
    CL_Item* value(const CL_Categorie* k, const std::string& name) const {
        for (CL_Item* v : data.V_TypeZone)
            if (v->Categorie == k && v->Nom == name) return v;
        return nullptr;
    }
    // The order of the values is kept, and it matters: the first value of a kind is the one that
    // decides.
    CL_Agriculteur* farm(const std::string& name, const std::vector<CL_Item*>& values) {
        CL_Agriculteur* f = make.farm(name);
        f->LstCritere = values;
        return f;
    }
    // Ticks go to the keys by position. A shorter list leaves the remaining keys as keysOfKinds
    // made them; a longer one would write past the end.
    ClassificationKeys keys(const std::vector<bool>& ticks) const {
        ClassificationKeys out = keysOfKinds(data.V_CatTypeZone);
        for (std::size_t i = 0; i < ticks.size(); ++i) out[i].ticked = ticks[i];
        return out;
    }
    static std::vector<std::string> names(const std::vector<CL_Agriculteur*>& farms) {
        std::vector<std::string> out;
        for (const CL_Agriculteur* f : farms) out.push_back(f->Nom);
        return out;
    }
    // One letter per farm in list order, 'O' for kept and 'N' for not, so a single string also
    // shows the farms that were refused.
    std::string marks() const {
        std::string out;
        for (const CL_Agriculteur* f : data.V_Agriculteur) out += f->Flag;
        return out;
    }
};

TEST_F(Selection, FirstSelectionAfterStartUpKeepsNothing) {
    CL_Categorie* k1 = kind("K1", {"x", "y"});
    farm("f", {value(k1, "x")});
    farm("g", {value(k1, "y")});
    data.V_TypeZone.marquer('N');  // what the first activation does
    // The panels take their ticks from the marks, which are all 'N' at this point. The key is
    // ticked but none of its values is, so no farm can pass.
    SelectionPanels built = selectionPanels(keys({true}), data.V_TypeZone);
    ASSERT_EQ(built.panels.size(), 1u);
    for (const SelectionItem& item : built.panels[0].items) EXPECT_FALSE(item.ticked);
    EXPECT_TRUE(selectByClassification(data.V_Agriculteur, built.panels, {}).empty());
    EXPECT_EQ(marks(), "NN");
}

// A farm passes only if, for each panel, it has a value of that kind and the first such value is
// both ticked and marked 'O'. Each farm below is named after the one condition it tests.
TEST_F(Selection, EachTickedKeyMustAcceptTheFarmsFirstValueOfItsKind) {
    CL_Categorie* k1 = kind("K1", {"x", "y"});
    CL_Categorie* k2 = kind("K2", {"x", "z"});
    SelectionPanels built = selectionPanels(keys({true, true}), data.V_TypeZone);
    ASSERT_EQ(built.panels.size(), 2u);
    SelectionPanel& p1 = built.panels[0];
    SelectionPanel& p2 = built.panels[1];
    setAllTicked(p1, true);
    setAllTicked(p2, false);
    ASSERT_TRUE(setTicked(p2, 1, true));  // z only
    // Items count from 0 and K2 has two, so index 2 is out of range and is refused with false.
    EXPECT_FALSE(setTicked(p2, 2, true));
    // Ticking on a panel is written through to the mark of the value.
    EXPECT_EQ(value(k2, "x")->Flag, 'N');
    EXPECT_EQ(value(k2, "z")->Flag, 'O');
    // Writing the data file marks every value 'O'; the ticks on screen stay as they are.
    data.V_TypeZone.marquer('O');

    CL_Item* x1 = value(k1, "x");
    CL_Item* y1 = value(k1, "y");
    CL_Item* x2 = value(k2, "x");
    CL_Item* z2 = value(k2, "z");
    farm("none", {});
    CL_Agriculteur* inSet = farm("inSet", {x1, z2});
    farm("kept", {x1, z2});
    farm("missingK2", {x1});
    // x2 shares its name with the ticked x1, but it belongs to K2, where "x" is not ticked.
    farm("nameOfTheOtherKind", {x1, x2});
    // The values of K1 and K2 may be mixed; z2 comes before x2, so z2 decides for K2 and the farm
    // is kept. The next farm has them the other way round and is refused.
    farm("firstOfKindCounts", {z2, x2, x1});
    farm("secondOfKindIgnored", {x2, z2, x1});
    farm("markedN", {y1, z2});
    y1->Flag = 'N';  // ticked on screen, but its mark says not accepted

    const std::vector<CL_Agriculteur*> kept = selectByClassification(data.V_Agriculteur, built.panels, {inSet});
    EXPECT_EQ(names(kept), (std::vector<std::string>{"kept", "firstOfKindCounts"}));
    // Farms three and six are kept. inSet meets both keys but is already in the set, so it is
    // marked 'N' like the refused ones.
    EXPECT_EQ(marks(), "NNONNONN");
}

TEST_F(Selection, PanelsServeTheTickedKeysInListOrder) {
    CL_Categorie* a = kind("A", {"a1", "a2"});
    CL_Categorie* b = kind("B", {"b1", "b2"});
    CL_Categorie* c = kind("C", {"c1"});
    value(b, "b2")->Flag = 'N';
    SelectionPanels built = selectionPanels(keys({false, true, true}), data.V_TypeZone);
    ASSERT_EQ(built.panels.size(), 2u);
    EXPECT_EQ(built.keysLeftOut, 0);
    // The unticked first key takes no panel, so B moves up to panel 0.
    EXPECT_EQ(built.panels[0].kind, b);
    ASSERT_EQ(built.panels[0].items.size(), 2u);
    EXPECT_TRUE(built.panels[0].items[0].ticked);
    // b2 was marked 'N' before the panels were built, and its item opens unticked.
    EXPECT_FALSE(built.panels[0].items[1].ticked);

    // "Aucun" in panel 2 touches only that panel's kind.
    setAllTicked(built.panels[1], false);
    EXPECT_EQ(value(c, "c1")->Flag, 'N');
    EXPECT_EQ(value(a, "a1")->Flag, 'O');
    EXPECT_EQ(value(b, "b1")->Flag, 'O');

    // No key ticked: no panel, and every farm with a value and not in the set is kept.
    farm("bare", {});
    CL_Agriculteur* one = farm("one", {value(a, "a2")});
    CL_Agriculteur* listed = farm("listed", {value(c, "c1")});
    SelectionPanels none = selectionPanels(keys({false, false, false}), data.V_TypeZone);
    EXPECT_TRUE(none.panels.empty());
    EXPECT_EQ(selectByClassification(data.V_Agriculteur, none.panels, {listed}), (std::vector<CL_Agriculteur*>{one}));
    // "bare" has no value and "listed" is already in the set, which leaves only the middle farm.
    EXPECT_EQ(marks(), "NON");
}

TEST_F(Selection, BeyondFivePanelsTheFirstFiveKeysTakePart) {
    std::vector<CL_Item*> firstValues;
    for (int i = 0; i < 7; ++i) firstValues.push_back(value(kind("K" + std::to_string(i), {"v"}), "v"));
    // Six of the seven keys are ticked, one more than there are panels, so the last, K6, is left
    // out and counted.
    SelectionPanels built = selectionPanels(keys({true, false, true, true, true, true, true}), data.V_TypeZone);
    ASSERT_EQ(static_cast<int>(built.panels.size()), kSelectionPanelCount);
    EXPECT_EQ(built.keysLeftOut, 1);
    // K1 is not ticked, so the fifth panel serves K5 and not K4.
    EXPECT_EQ(built.panels[4].kind, kinds[5]);
    // Values for the five served keys only: kept, the sixth ticked key takes no part.
    std::vector<CL_Item*> served{firstValues[0], firstValues[2], firstValues[3], firstValues[4], firstValues[5]};
    CL_Agriculteur* f = farm("five", served);
    // Dropping the value of K5 leaves the fifth panel without a match, so this farm is refused,
    // which shows that the last panel still counts.
    served.pop_back();
    farm("four", served);
    EXPECT_EQ(selectByClassification(data.V_Agriculteur, built.panels, {}), (std::vector<CL_Agriculteur*>{f}));
}

}  // namespace
