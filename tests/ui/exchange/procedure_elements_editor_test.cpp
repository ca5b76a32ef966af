/*
 * Drives the element trees against a bare grid model, with no window. The fixture fills a small
 * data set and then the tree, because nodes are made from the data present at that moment; a test
 * that changes the data has the tree filled again. A click goes through the tree's selection to
 * the grid row the test has set, and each leaf taken is reported by the callback that raises the
 * modified counter. Answers to dialogs are queued before the click that asks for them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/procedure_elements_editor.h"
#include "model/data_follow.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"

using tarvel::platform::TreeNode;
using tarvel::ui::ProcedureElementsEditor;

namespace {

// Products in two categories (three and two of them), a crop, and the grid of the
// definition window with its header row.
struct ElementTrees : ::testing::Test {
    DataSet data;
    tarvel::ErrorLog log;
    ScriptedDialogs dialogs;
    // The grid starts with fewer rows than the tests need: one of them ends on row 7, so the
    // editor has to lengthen the grid while it adds leaves.
    tarvel::platform::GridModel grid{4, 3, 0, 1};
    bool readOnly = false;
    int modified = 0;
    // Built from the members above it, so it must stay declared after them: members are
    // initialised in the order of their declaration.
    ProcedureElementsEditor editor{editorServices(data, dialogs, log)};

    CL_Categorie* category(CL_Vecteur<CL_Categorie>& v, const std::string& name) {
        auto* c = new CL_Categorie;
        c->Nom = name;
        v.insNouveau(c);
        return c;
    }
    void item(CL_Vecteur<CL_Item>& v, const std::string& name, CL_Categorie* c) {
        auto* i = new CL_Item;
        i->Nom = name;
        i->Categorie = c;
        i->NoCategorie = c->No;
        v.insNouveau(i);
    }

    void SetUp() override {
        CL_Categorie* cereals = category(data.V_CatProduit, "C\xe9r\xe9" "ales");
        // This category gets no product. The tree must leave it out, which is why the "Produits"
        // group is expected to have three children and not four.
        CL_Categorie* empty = category(data.V_CatProduit, "Vide");
        CL_Categorie* milk = category(data.V_CatProduit, "Lait");
        (void)empty;
        // The two categories alternate here so that data order and tree order differ: the data
        // hold wheat, cow's milk, barley, goat's milk, maize, while the tree gives the three
        // cereals first and then the two milks.
        item(data.V_Produit, "Bl\xe9", cereals);
        item(data.V_Produit, "Lait de vache", milk);
        item(data.V_Produit, "Orge", cereals);
        item(data.V_Produit, "Lait de ch\xe8vre", milk);
        item(data.V_Produit, "Ma\xefs", cereals);
        CL_Categorie* crops = category(data.V_CatCulture, "Grandes cultures");
        auto* wheat = new CL_Atelier;
        wheat->Nom = "Bl\xe9 d'hiver";
        wheat->Categorie = crops;
        wheat->NoCategorie = crops->No;
        data.V_Culture.insNouveau(wheat);
        // The callbacks read the fixture's members when they are called, so a test can still set
        // readOnly after SetUp.
        editor.target = {&grid, [this] { return readOnly; }, [this] { ++modified; }};
        editor.RemplirTVDon();
    }

    TreeNode* top(const std::string& text) {
        for (int i = 0; i < editor.TVDon.TopCount(); ++i)
            if (editor.TVDon.Top(i)->Text() == text) return editor.TVDon.Top(i);
        return nullptr;
    }
    void click(TreeNode* node) {
        // TVDonClick takes no argument and works on the selected node, so the selection has to be
        // made first.
        editor.TVDon.setSelected(node);
        editor.TVDonClick();
    }
    std::vector<std::string> names() const {
        // Starts below the header row and skips rows without a name, so a gap between filled rows
        // does not show in the result; tests that care about position look at the grid's current
        // row.
        std::vector<std::string> n;
        for (int r = 1; r < grid.RowCount(); ++r)
            if (!grid.Cells(0, r).empty()) n.push_back(grid.Cells(0, r));
        return n;
    }
};

TEST_F(ElementTrees, GroupsHoldTheirCategoriesWithMembersEachAfterAnAllEntry) {
    std::vector<std::string> roots;
    for (int i = 0; i < editor.TVDon.TopCount(); ++i) roots.push_back(editor.TVDon.Top(i)->Text());
    // Without a current farm there are no summary rows; the trends are always there.
    EXPECT_EQ(roots, (std::vector<std::string>{"Production", "Produits", "Tendance Produits", "Tendance  Charges"}));
    TreeNode* products = top("Produits");
    ASSERT_EQ(products->Count(), 3);  // "Tout", then the two categories holding products
    EXPECT_TRUE(ProcedureElementsEditor::isAll(products->Item(0)));
    EXPECT_EQ(products->Item(1)->Text(), "C\xe9r\xe9" "ales");
    EXPECT_EQ(products->Item(2)->Text(), "Lait");
    EXPECT_TRUE(ProcedureElementsEditor::isAll(products->Item(2)->Item(0)));
    // Index 0 of a category is its "Tout" entry, so members start at 1: Item(1) is wheat and
    // Item(2) barley.
    const auto* barley = ProcedureElementsEditor::textsOf(products->Item(1)->Item(2));
    ASSERT_NE(barley, nullptr);
    EXPECT_EQ(barley->NomElt, "Orge");
    EXPECT_EQ(barley->Categorie, "C\xe9r\xe9" "ales");
    EXPECT_EQ(barley->Famille, "Produits");
    EXPECT_EQ(barley->Nature, "Produits");
    // "Production" has one level more than "Produits": the group, then the category after "Tout",
    // then the crop after another "Tout". The family comes from the inner group and the nature
    // from the top one.
    const auto* crop = ProcedureElementsEditor::textsOf(top("Production")->Item(0)->Item(1)->Item(1));
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->Famille, "Assolement");
    EXPECT_EQ(crop->Nature, "Production");
}

TEST_F(ElementTrees, AFarmBringsTheSummaryRowsUnderTheNamesTheBindingKnows) {
    CL_Agriculteur farm;
    data.AgriEnCours = &farm;
    editor.RemplirTVDon();
    TreeNode* assets = top("Immobilisation");
    TreeNode* finance = top("Financement");
    ASSERT_TRUE(assets && finance);
    // One "Tout" entry plus seven summary rows; the same count applies to the eight rows of the
    // next group.
    EXPECT_EQ(assets->Count(), 1 + 7);
    EXPECT_EQ(finance->Count(), 1 + 8);
    const auto* first = ProcedureElementsEditor::textsOf(assets->Item(1));
    EXPECT_EQ(first->NomElt, "V. R\xe9siduelle");
    EXPECT_EQ(first->Categorie, " ");
    EXPECT_EQ(first->Nature, "Global");
    // The farm is a local that ends with this test, while the data set lives until the fixture
    // goes, so the pointer is cleared first.
    data.AgriEnCours = nullptr;
}

// "Tout" of a group: every leaf, category by category; a filled row asks first for
// each leaf and No keeps it (that leaf is then not added).
TEST_F(ElementTrees, AllOfAGroupAddsEveryLeafInCategoryOrderAskingBeforeReplacing) {
    grid.setCell(0, 1, "Ancien");
    grid.setRow(1);
    // One refusal for each of the five products. Nothing is added, so the current row stays on the
    // filled one and each leaf asks again.
    for (int i = 0; i < 5; ++i) dialogs.then(tarvel::Dialogs::Answer::No);
    click(top("Produits")->Item(0));
    EXPECT_EQ(names(), (std::vector<std::string>{"Ancien"}));
    // Then on an empty row: five rows, cereals first.
    grid.setRow(2);
    // The category node itself adds nothing. It is clicked so that the second click on "Tout" does
    // not follow the first directly, since a node clicked twice in a row may be ignored, as the
    // next test shows for a leaf.
    click(top("Produits")->Item(1));
    click(top("Produits")->Item(0));
    EXPECT_EQ(names(), (std::vector<std::string>{"Ancien", "Bl\xe9", "Orge", "Ma\xefs", "Lait de vache",
                                                 "Lait de ch\xe8vre"}));
    // "Ancien" is in row 1 and the five leaves fill rows 2 to 6, so the current row ends on 7, the
    // next free one. The change counter shows 5 because the refusals do not count, and the five
    // dialogs all come from the first click.
    EXPECT_EQ(grid.Row(), 7);
    EXPECT_EQ(modified, 5);
    EXPECT_EQ(dialogs.shown.size(), 5u);
}

TEST_F(ElementTrees, TheSameLeafTwiceInARowIsAddedOnceAndAgainAfterAnotherNode) {
    TreeNode* wheat = top("Produits")->Item(1)->Item(1);
    TreeNode* milk = top("Produits")->Item(2)->Item(1);
    grid.setRow(1);
    click(wheat);
    click(wheat);
    click(milk);
    click(wheat);
    EXPECT_EQ(names(), (std::vector<std::string>{"Bl\xe9", "Lait de vache", "Bl\xe9"}));
}

TEST_F(ElementTrees, ReadOnlyRefusesEveryClickAndLeavesTheGrid) {
    readOnly = true;
    // Two answers for two clicks: the refusal comes once for a click, even on a "Tout" entry that
    // stands for five leaves.
    dialogs.then(tarvel::Dialogs::Answer::Ok).then(tarvel::Dialogs::Answer::Ok);
    grid.setRow(1);
    click(top("Produits")->Item(0));
    click(top("Produits")->Item(1)->Item(1));
    EXPECT_TRUE(names().empty());
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Proc\xe9" "dure Non Modifiable");
    EXPECT_EQ(modified, 0);
}

// The results tree points at the dictionary's elements: once the data were read
// again the step fills the trees anew, and a click reads no element that is gone.
TEST_F(ElementTrees, AResultsTreeOfDataReadBeforeIsFilledAgainNotUsed) {
    // The element outlives the whole test, so a click that wrongly used the old node would show up
    // as a filled row and not as a read of freed memory.
    CL_Elt margin;
    margin.Nom = "Marge brute";
    margin.NomCat = "Bl\xe9";
    margin.NomPoste = "Marges";
    auto plant = [this, &margin] {
        TreeNode* group = editor.TVRes.AddChild(nullptr, "Marges");
        TreeNode* leaf = editor.TVRes.AddChild(group, "Marge brute", tarvel::platform::Payload::of(&margin));
        editor.TVRes.setSelected(leaf);
    };
    // The trees are filled once for the present data before the leaf is planted, so that the
    // raised generation below is what makes them out of date.
    editor.RemplirArbres();
    plant();
    data.Generation++;
    tarvel::model::followAll(data);
    grid.setRow(1);
    editor.TVResClick();
    EXPECT_TRUE(names().empty());
    for (TreeNode* n : editor.TVRes.nodesInOrder()) EXPECT_NE(n->Data().address(), &margin);
    // Filled for the data as they are, a result element is taken with its labels.
    plant();
    editor.TVResClick();
    EXPECT_EQ(names(), (std::vector<std::string>{"Marge brute"}));
    EXPECT_EQ(grid.Cells(1, 1), "Bl\xe9");
    EXPECT_EQ(grid.Cells(2, 1), "Marges");
}

}  // namespace
