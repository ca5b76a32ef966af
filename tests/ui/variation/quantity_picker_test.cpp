/*
 * Exercises the picker that turns a tree node into new lines of a set, first through the editor
 * alone and then through its window. The fixture loads the program-wide data set, a tree and a
 * grid; the editor reaches the set and the grid through a target made mostly of callbacks. A pick
 * looks at the grid's tag and column, then at the node: an item adds a line for each activity
 * using it that has none yet, while "[...]" under a category asks for a manager. Tests compare the
 * returned kind, the set's lines, the redisplay count and the message boxes.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <string>
#include <vector>

#include "common/CL_Trad.h"
#include "common/error_log.h"
#include "grid_model.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "qt/qt_text.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"
#include "tree_model.h"
#include "variation/TTVRdtChoixFrm.h"
#include "variation/quantity_pick.h"
#include "variation/quantity_pick_editor.h"

namespace {

using tarvel::platform::GridModel;
using tarvel::platform::Payload;
using tarvel::platform::TreeModel;
using tarvel::platform::TreeNode;
using tarvel::ui::QuantityPickEditor;
using Kind = QuantityPickEditor::Pick::Kind;

// The program's data: products Blé (category Céréales) used by a crop and a
// perennial, Lait used by nothing; a product trend shown in a grid of kind 0 with
// the cursor in the item column; the tree as the editor fills it.
struct QuantityPicker : ::testing::Test {
    CL_Tendance set;
    GridModel grid;
    TreeModel tree;
    CL_Item* wheat = nullptr;
    CL_Item* milk = nullptr;
    int redisplays = 0;

    void SetUp() override {
        // The V_ vectors belong to the whole program, so leftovers from another test would change
        // which activities use an item. TearDown clears them again for the next one.
        programDataSet().reset();
        auto* cereals = new CL_Categorie;
        cereals->Nom = "C\xE9r\xE9" "ales";
        V_CatProduit.insNouveau(cereals);
        wheat = product("Bl\xE9", cereals);
        milk = product("Lait", cereals);
        // Needs wheat already assigned, since activity() puts that member into the line it builds.
        // The perennial is created first although its line is expected last.
        activity(V_Perenne, "Verger", 16, {5, 12, 8});
        activity(V_Culture, "Bl\xE9 d'hiver", 15, {3, 4});
        TreeNode* category = tree.AddChild(nullptr, cereals->Nom, Payload::of(cereals));
        tree.AddChild(category, wheat->Nom, Payload::of(wheat));
        tree.AddChild(category, milk->Nom, Payload::of(milk));
        // The two "[...]" nodes differ only in level: this one, at level 1, opens a manager, and
        // the one at level 0 does nothing.
        tree.AddChild(category, "[...]");
        tree.AddChild(nullptr, "[...]");
        grid.setColCount(15);
        grid.setRowCount(3);
        grid.setTag(0);
        grid.setCol(2);
        grid.setRow(1);
    }
    void TearDown() override { programDataSet().reset(); }

    static CL_Item* product(const char* name, CL_Categorie* category) {
        auto* p = new CL_Item;
        p->Nom = name;
        p->Categorie = category;
        V_Produit.insNouveau(p);
        p->NoCategorie = category->No;
        return p;
    }
    void activity(CL_Vecteur<CL_Atelier>& v, const char* name, int nature, std::vector<float> values) {
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->Nature = nature;
        auto* line = new CL_ItemParAtelier;
        line->Item = wheat;
        line->Valeurs = std::move(values);
        a->V_Produit.insNouveau(line);
        v.insNouveau(a);
    }
    // The callbacks capture the fixture, so the target must not outlive the test. The redisplay
    // only counts calls and leaves the grid alone, which is why the tests read the set rather than
    // the cells.
    tarvel::ui::QuantityPickTarget target() {
        tarvel::ui::QuantityPickTarget t;
        t.grid = &grid;
        t.currentSet = [this] { return &set; };
        t.decimals = [] { return 2; };
        t.redisplay = [this] { ++redisplays; };
        return t;
    }
    // Text alone is not enough because "[...]" occurs at both levels. A mismatch returns null,
    // which pick answers with Nothing, so a test of a refused node needs the exact text and level.
    TreeNode* node(const std::string& text, int level) {
        for (TreeNode* n : tree.nodesInOrder())
            if (n->Text() == text && n->Level() == level) return n;
        return nullptr;
    }
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const CL_Delta* l : *set.Lines) out.push_back(l->Atelier->Nom);
        return out;
    }
};

TEST_F(QuantityPicker, AnItemAddsItsActivitiesOnceThenIsRefusedWithTheMessage) {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    QuantityPickEditor editor(editorServices(programDataSet(), dialogs, log));
    editor.target = target();
    EXPECT_EQ(editor.activate(), "Les Produits");  // the tests' services have no tables: the French
    EXPECT_EQ(editor.valueDecimals, 2);

    const auto first = editor.pick(node("Bl\xE9", 1));
    EXPECT_EQ(first.kind, Kind::Added);
    EXPECT_EQ(first.added, 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Bl\xE9 d'hiver", "Verger"}));
    EXPECT_EQ(redisplays, 1);
    EXPECT_TRUE(dialogs.shown.empty());

    // Two answers, as each refusal shows a box: Blé now has a line for both of its activities, and
    // Lait is used by none. Neither refusal may redisplay, so the count stays at 1.
    dialogs.then(ScriptedDialogs::Answer::Ok).then(ScriptedDialogs::Answer::Ok);
    EXPECT_EQ(editor.pick(node("Bl\xE9", 1)).kind, Kind::NothingToAdd);
    EXPECT_EQ(editor.pick(node("Lait", 1)).kind, Kind::NothingToAdd);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, tarvel::variation::kNothingToAddFrench);
    EXPECT_EQ(set.Lines->Nbelt, 2);
    EXPECT_EQ(redisplays, 1);
}

TEST_F(QuantityPicker, PicksThatDoNothing) {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    QuantityPickEditor editor(editorServices(programDataSet(), dialogs, log));
    editor.target = target();
    grid.setCol(3);  // not the item column
    EXPECT_EQ(editor.pick(node("Bl\xE9", 1)).kind, Kind::Nothing);
    // Back to the item column, so that the following picks are refused for their node or the
    // absent set and not for the column.
    grid.setCol(2);
    EXPECT_EQ(editor.pick(node("C\xE9r\xE9" "ales", 0)).kind, Kind::Nothing);  // a category
    EXPECT_EQ(editor.pick(node("[...]", 0)).kind, Kind::Nothing);             // the top-level entry
    EXPECT_EQ(editor.pick(nullptr).kind, Kind::Nothing);
    // Replaces the callback for the rest of the test, so this case comes last; the node itself is
    // one that would otherwise add lines.
    editor.target.currentSet = [] { return static_cast<CL_Tendance*>(nullptr); };
    EXPECT_EQ(editor.pick(node("Bl\xE9", 1)).kind, Kind::Nothing);
    EXPECT_EQ(set.Lines->Nbelt, 0);
    EXPECT_EQ(redisplays, 0);
}

TEST_F(QuantityPicker, NewEntryOpensTheManagerOfTheKindsDictionary) {
    struct Case {
        int tag, nature;
    };
    // Tags go in pairs that share a dictionary: 0 and 2 give nature 0, 1 and 3 give 1, 4 and 5
    // give 3.
    for (const Case c : {Case{0, 0}, Case{2, 0}, Case{1, 1}, Case{3, 1}, Case{4, 3}, Case{5, 3}}) {
        ScriptedDialogs dialogs;
        tarvel::ErrorLog log;
        QuantityPickEditor editor(editorServices(programDataSet(), dialogs, log));
        editor.target = target();
        // Set after the target is handed over: the target holds a pointer to the grid, so pick
        // sees the tag as it is at that moment.
        grid.setTag(c.tag);
        const auto pick = editor.pick(node("[...]", 1));
        EXPECT_EQ(pick.kind, Kind::OpenManager) << c.tag;
        EXPECT_EQ(pick.nature, c.nature) << c.tag;
    }
}

TEST_F(QuantityPicker, AKindItDoesNotServeIsReportedAtActivation) {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    QuantityPickEditor editor(editorServices(programDataSet(), dialogs, log));
    editor.target = target();
    grid.setTag(9);
    dialogs.then(ScriptedDialogs::Answer::Ok);
    EXPECT_EQ(editor.activate(), "");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "TVTChoix ActivateOubli");
}

// The window offscreen: titled by the kind in the language's text, a double click
// on an item fills the set, one on "[...]" hides the picker and opens the manager.
TEST_F(QuantityPicker, WindowPicksAndOpensTheManager) {
    ScriptedDialogs dialogs;
    TTVRdtChoixFrm picker;
    // Starts at -1 because 0 is a real nature, the one expected below; a manager that was not
    // opened stays distinguishable.
    int opened = -1;
    picker.OuvrirGestion = [&](int nature) { opened = nature; };
    picker.setTarget(target());
    // The title follows the tag at the time the window is shown, not when the target was set, so
    // the tag must change before show().
    grid.setTag(4);
    picker.show();
    EXPECT_EQ(picker.windowTitle(), tarvel::qt::toQString(messageOr("TVRdtChoixFrm", "L_LesExternalites",
                                                                    "Les Externalit\xE9s")));
    // Back to products before picking, which makes the manager open with nature 0 instead of the 3
    // that tag 4 would give.
    grid.setTag(0);
    // Fill the picker's own tree as the editor does.
    TreeNode* category = picker.TV.AddChild(nullptr, "C\xE9r\xE9" "ales");
    TreeNode* item = picker.TV.AddChild(category, wheat->Nom, Payload::of(wheat));
    TreeNode* fresh = picker.TV.AddChild(category, "[...]");
    // The double click acts on the selected node, so the selection comes first. The window stays
    // open after an item so that more can be picked.
    picker.TV.userSelect(item);
    picker.TV.userDoubleClick();
    EXPECT_EQ(set.Lines->Nbelt, 2);
    EXPECT_TRUE(picker.isVisible());
    picker.TV.userSelect(fresh);
    picker.TV.userDoubleClick();
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(picker.isVisible());
}

}  // namespace
