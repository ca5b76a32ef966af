#include <gtest/gtest.h>

#include "farm/farm_sections.h"
#include "forms/farm_picker_editor.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "support/address_reuse.h"
#include "support/scripted_dialogs.h"
#include "tree_model.h"

using tarvel::farm::ChoiceResult;
using tarvel::farm::FarmGrid;
using tarvel::platform::Payload;
using tarvel::platform::TreeModel;
using tarvel::platform::TreeNode;
using Kind = ChoiceResult::Kind;

namespace {

// The picker's tree as the section fillers make it: a category with its
// activities and its "[...]", then a final "[...]".
struct FarmPicker : ::testing::Test {
    DataSet data;
    TreeModel tree;
    CL_Atelier* wheat = nullptr;
    TreeNode *category = nullptr, *leaf = nullptr, *newInCategory = nullptr;

    void SetUp() override {
        auto* crops = new CL_Categorie();
        crops->Nom = "Cultures";
        data.V_CatCulture.insNouveau(crops);
        wheat = new CL_Atelier();
        wheat->Nom = "Ble";
        wheat->Categorie = crops;
        data.V_Culture.insNouveau(wheat);
        category = tree.AddChild(nullptr, crops->Nom, Payload::of(crops));
        leaf = tree.AddChild(category, wheat->Nom, Payload::of(wheat));
        newInCategory = tree.AddChild(category, "[...]");
        tree.AddChild(nullptr, "[...]");
    }
    FarmGrid cropGrid() const {
        FarmGrid g = tarvel::farm::IniGrille(tarvel::farm::section::Crops, 2020,
                                             [](std::string_view, std::string_view) { return std::string(); });
        g.setRowCount(3);
        return g;
    }
};

TEST_F(FarmPicker, TheSelectedNodeIsChosenOnlyWhileTheGridIsModifiable) {
    FarmGrid g = cropGrid();
    ScriptedDialogs dialogs;
    EXPECT_EQ(tarvel::ui::farmPickerChoice(tree, g, 2, 1, true, data).kind, Kind::Nothing);  // nothing selected
    tree.setSelected(leaf);
    EXPECT_EQ(tarvel::ui::farmPickerChoice(tree, g, 2, 1, false, data).kind, Kind::Nothing);
    EXPECT_EQ(g.object(1), nullptr);
    ChoiceResult r = tarvel::ui::farmPickerChoice(tree, g, 2, 1, true, data);
    EXPECT_EQ(r.kind, Kind::Chosen);
    ASSERT_NE(g.objectAs<CL_Valeur>(1), nullptr);
    EXPECT_EQ(g.objectAs<CL_Valeur>(1)->Atelier, wheat);
    EXPECT_EQ(g.text(3, 1), "Cultures");

    tree.setSelected(category);
    EXPECT_EQ(tarvel::ui::farmPickerChoice(tree, g, 2, 2, true, data).kind, Kind::Nothing);
    tree.setSelected(newInCategory);
    ChoiceResult manager = tarvel::ui::farmPickerChoice(tree, g, 2, 2, true, data);
    EXPECT_EQ(manager.kind, Kind::OpenManager);
    EXPECT_EQ(manager.nature, 15);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FarmPicker, ANodeCarriesItsElementLevelAndFamilyWord) {
    auto family = tarvel::ui::pickedNode(*newInCategory, data);
    EXPECT_EQ(family.text, "[...]");
    EXPECT_EQ(family.level, 1);
    EXPECT_EQ(family.familyNature, -1);
    TreeNode* charges = tree.AddChild(nullptr, "Charges");
    TreeNode* word = tree.AddChild(charges, "[...]", Payload::ofWord("Charges"));
    EXPECT_EQ(tarvel::ui::pickedNode(*word, data).familyNature, 1);
    auto picked = tarvel::ui::pickedNode(*leaf, data);
    EXPECT_EQ(picked.activity, wheat);
    EXPECT_EQ(picked.item, nullptr);
    EXPECT_FALSE(picked.hasChildren);
    EXPECT_TRUE(tarvel::ui::pickedNode(*category, data).hasChildren);
}

// An activity deleted while the picker showed it is chosen no more, even where an
// activity made since took its address: the grid is left as it was.
TEST_F(FarmPicker, ANodeWhoseActivityWentChoosesNothing) {
    FarmGrid g = cropGrid();
    ScriptedDialogs dialogs;
    tree.setSelected(leaf);
    CL_Atelier* barley = remadeInPlace(data, data.V_Culture, wheat, tarvel::model::RecordKind::Activity);
    barley->Nom = "Orge";
    data.V_Culture.insNouveau(barley);
    ASSERT_EQ(static_cast<void*>(barley), leaf->Data().address());
    EXPECT_EQ(tarvel::ui::pickedNode(*leaf, data).activity, nullptr);
    EXPECT_EQ(tarvel::ui::farmPickerChoice(tree, g, 2, 1, true, data).kind, Kind::Nothing);
    EXPECT_EQ(g.object(1), nullptr);
}

}  // namespace
