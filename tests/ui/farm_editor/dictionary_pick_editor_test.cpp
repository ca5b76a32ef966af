#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dico/dictionary_pick_editor.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Item.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "support/data_file_titles.h"
#include "ui/farm_editor/farm_form_fixture.h"

namespace tarvel::ui::test {

namespace {

using platform::TreeNode;

// The texts from the top of the tree down to the node.
std::vector<std::string> pathOf(const TreeNode* node) {
    std::vector<std::string> path;
    for (; node; node = node->Parent()) path.insert(path.begin(), node->Text());
    return path;
}

TreeNode* nodeAt(const platform::TreeModel& tree, const std::vector<std::string>& path) {
    for (TreeNode* node : tree.nodesInOrder())
        if (!node->HasChildren() && pathOf(node) == path) return node;
    return nullptr;
}

// The farm form's dictionary ("Dico") over the formula memo of a miscellaneous receipt.
class DictionaryPick : public FarmForm {
protected:
    DictionaryPick() {
        fillTitles(ES->Textes);
        ES->creerPostes();
        ES->IniV_Elt();
        DictionaryPickEditor::Openers& o = dico.openers;
        o.memo.text = [this] { return memo; };
        o.memo.caret = [] { return 0; };
        o.memo.replace = [this](const std::string& text) { memo = text; };
        o.dataEntrySection = [] { return 25; };
        dico.Mode = 18;
        EXPECT_EQ(dico.bindTargets(), DictionaryPickEditor::Activation::Bound);
        dico.Remplir(&farm, true);
    }

    // A category and an item made in the category manager, whose store makes the
    // dictionary again.
    CL_Item* makeCategoryAndItem(const std::string& category, const std::string& item) {
        auto* cat = new CL_Categorie(category, 0);
        data.V_CatRecDiv.insNouveau(cat);
        auto* i = new CL_Item;
        i->Nom = item;
        i->Categorie = cat;
        i->NoCategorie = cat->No;
        data.V_Recdiv.insNouveau(i);
        ES->IniV_Elt();
        return i;
    }

    void doubleClick(TreeNode* node) {
        dico.TV.userSelect(node);
        dico.TV.userDoubleClick();
    }

    std::string memo;
    DictionaryPickEditor dico{EditorServices{data, dialogs, log, hooks, trace, programRandom()}};
};

}  // namespace

// The tree shown before a category and an item were made: each leaf double-clicked
// then writes the reference of the element it showed, never of the element that
// took its place in the dictionary made since; the tree then shows the new item.
TEST_F(DictionaryPick, EveryElementPickedAfterTheDictionaryChangedIsTheElementWritten) {
    std::vector<std::pair<std::vector<std::string>, std::string>> leaves;
    for (const TreeNode* node : dico.TV.nodesInOrder())
        if (node->Level() > 0 && !node->HasChildren())
            if (const CL_Elt* e = node->Objects<CL_Elt>()) leaves.emplace_back(pathOf(node), forms::referenceText(*e));
    ASSERT_GT(leaves.size(), 50u);

    int made = 0;
    for (const auto& [path, reference] : leaves) {
        ++made;
        makeCategoryAndItem("Locations " + std::to_string(made), "Fermage " + std::to_string(made));
        ASSERT_FALSE(dico.current());
        TreeNode* node = nodeAt(dico.TV, path);
        ASSERT_NE(node, nullptr);
        memo.clear();
        doubleClick(node);
        ASSERT_EQ(memo, reference) << path.back();
        ASSERT_TRUE(dico.current());
    }
    const std::string last = "Fermage " + std::to_string(made);
    bool shown = false;
    for (const TreeNode* node : dico.TV.nodesInOrder()) shown = shown || node->Text() == last;
    EXPECT_TRUE(shown);
}

// The tree shown again follows a dictionary made anew; an element gone since is
// not picked, and a single click picks nothing.
TEST_F(DictionaryPick, TheTreeFollowsTheDictionaryAndAGoneElementIsNotPicked) {
    CL_Item* rent = makeCategoryAndItem("Locations", "Fermage");
    EXPECT_TRUE(dico.followDictionary());
    EXPECT_FALSE(dico.followDictionary());
    TreeNode* node = nullptr;
    for (TreeNode* n : dico.TV.nodesInOrder())
        if (n->Text() == "Fermage") node = n;
    ASSERT_NE(node, nullptr);
    const std::vector<std::string> path = pathOf(node);

    dico.TV.userSelect(node);
    EXPECT_EQ(memo, "");
    dico.TV.userDoubleClick();
    EXPECT_NE(memo.find(":Locations:Fermage  "), std::string::npos);

    memo.clear();
    data.V_Recdiv.sup(rent);
    ES->IniV_Elt();
    doubleClick(nodeAt(dico.TV, path));
    EXPECT_EQ(memo, "");
    EXPECT_EQ(nodeAt(dico.TV, path), nullptr);
}

}  // namespace tarvel::ui::test

namespace tarvel::ui::test {

// The step before a command makes the dictionary again and fills the tree afresh
// once its data were replaced, never for a removal that leaves its elements and farm.
TEST_F(DictionaryPick, TheStepFillsTheTreeAfreshOnlyWhenItsDataWent) {
    const unsigned long walks = data.Dictionary.walks();
    auto* unused = new CL_Categorie("Vide", 0);
    data.V_CatRecDiv.insNouveau(unused);
    ASSERT_TRUE(model::removeDictionaryRecord(data, data.V_CatRecDiv, unused));
    model::followAll(data);
    EXPECT_EQ(data.Dictionary.walks(), walks);
    EXPECT_EQ(dico.farm(), &farm);

    ++data.Generation;
    model::followAll(data);
    EXPECT_EQ(data.Dictionary.walks(), walks + 1);
    EXPECT_TRUE(dico.current());
    EXPECT_EQ(dico.farm(), data.AgriEnCours);
    EXPECT_GT(dico.TV.TopCount(), 0);
}

}  // namespace tarvel::ui::test
