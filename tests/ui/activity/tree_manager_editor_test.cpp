#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity/perennial_manager_editor.h"
#include "activity/tree_manager_editor.h"
#include "activity_test_support.h"
#include "model/data_follow.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::TreeNode;
using tarvel::ui::PerennialManagerEditor;
using tarvel::ui::TreeManagerEditor;

namespace {

// The crop manager's editor on a data set of its own, no window: clicks are
// selections of the tree followed by TVClick, as the window forwards them.
class TreeManagerEditorTest : public ::testing::Test {
protected:
    DataSet data;
    ScriptedDialogs d;
    tarvel::ErrorLog log;
    TreeManagerEditor m{editorServices(data, d, log)};
    std::vector<CL_Atelier*> opened;

    void SetUp() override {
        m.Nature = 15;
        m.openActivityEditor = [this](CL_Atelier* a, CL_Categorie*, int) { opened.push_back(a); };
        m.Personnaliser();
    }
    void click(TreeNode* node) {
        ASSERT_NE(node, nullptr);
        m.Tree.setSelected(node);
        m.TVClick();
    }
    TreeNode* node(const std::string& text) const { return nodeNamed(m.Tree, text); }
    std::vector<std::string> lines() const { return treeLines(m.Tree); }
    // Categories "Cereales" (Ble, Orge) and "Legumes" (empty), made through the tree.
    void fill() {
        d.type("Cereales").type("Legumes").type("Ble").type("Orge");
        click(m.Tree.Top(m.Tree.TopCount() - 1));
        click(m.Tree.Top(m.Tree.TopCount() - 1));
        click(createEntryUnder(m.Tree, "Cereales"));
        click(createEntryUnder(m.Tree, "Cereales"));
    }
};

TEST_F(TreeManagerEditorTest, InsertsCategoriesAndActivitiesIntoItsOwnDataSet) {
    const int programCrops = V_Culture.Nbelt;
    fill();
    EXPECT_EQ(lines(), (std::vector<std::string>{"Cereales", "  Ble", "  Orge", "  [...]", "Legumes", "  [...]",
                                                 "[...]"}));
    ASSERT_EQ(data.V_Culture.Nbelt, 2);
    EXPECT_EQ(data.V_Culture[0]->Nature, 15);
    EXPECT_EQ(data.V_Culture[0]->NbPhase, 3);
    EXPECT_EQ(data.V_Culture[1]->Categorie, data.V_CatCulture[0]);
    EXPECT_EQ(opened, (std::vector<CL_Atelier*>{data.V_Culture[0], data.V_Culture[1]}));
    EXPECT_EQ(V_Culture.Nbelt, programCrops);
    ASSERT_EQ(d.asked.size(), 4u);
    EXPECT_EQ(d.asked[2].caption, "CerealesL_NouvAtelier");
}

TEST_F(TreeManagerEditorTest, NamesAreCheckedOnInsertAndRename) {
    fill();
    d.okToEveryMessage();
    struct Case {
        const char* typed;
        const char* message;  // the refusal's key; null when accepted
    };
    // A new activity of "Legumes": each name in turn.
    for (const Case& c : {Case{"   ", "L_PasNom"}, Case{" Ble ", "L_Existe"}, Case{"Carotte", nullptr}}) {
        const size_t before = d.shown.size();
        d.type(c.typed);
        click(createEntryUnder(m.Tree, "Legumes"));
        if (c.message) {
            ASSERT_EQ(d.shown.size(), before + 1) << c.typed;
            EXPECT_EQ(d.shown.back().text, c.message);
        } else {
            EXPECT_EQ(d.shown.size(), before) << c.typed;
        }
    }
    ASSERT_EQ(data.V_Culture.Nbelt, 3);
    EXPECT_EQ(data.V_Culture[2]->Nom, "Carotte");

    // Renaming: the same name after trimming asks nothing more; a given name is refused.
    click(node("Orge"));
    const size_t before = d.shown.size();
    d.type(" Orge ");
    m.BtAtelierModifClick();
    EXPECT_EQ(d.shown.size(), before);
    d.type("Ble");
    m.BtAtelierModifClick();
    EXPECT_EQ(data.V_Culture[1]->Nom, "Orge");
    d.type("Orge hiver");
    m.BtAtelierModifClick();
    EXPECT_EQ(data.V_Culture[1]->Nom, "Orge hiver");
    EXPECT_NE(node("Orge hiver"), nullptr);

    d.type("Legumes");
    click(node("Cereales"));
    m.BtCatModifNomClick();
    EXPECT_EQ(data.V_CatCulture[0]->Nom, "Cereales");
    EXPECT_EQ(d.shown.back().text, "L_Existe");
}

TEST_F(TreeManagerEditorTest, DeletionIsRefusedWhileUsedAndTheEditorLetsGo) {
    fill();
    int followed = 0;
    tarvel::model::DataFollower follower(data, "test", [&](const tarvel::model::DataMoved& moved) {
        followed += moved.lost({tarvel::model::RecordKind::Activity}) ? 1 : 0;
    });
    CL_Atelier* ble = data.V_Culture[0];
    CL_Atelier* orge = data.V_Culture[1];
    ble->Supprimable = 0;  // a farm grows it
    d.okToEveryMessage();

    click(node("Ble"));
    m.BtAtelierSupprimerClick();
    EXPECT_EQ(data.V_Culture.Nbelt, 2);
    EXPECT_EQ(d.shown.back().text, "L_AtUtil");

    click(node("Cereales"));
    m.BtCatSupprimerClick();  // it holds activities
    EXPECT_EQ(data.V_CatCulture.Nbelt, 2);
    EXPECT_EQ(d.shown.back().text, "L_CatAElt");

    // Orge is unused and shown in the activity editor: after Yes it goes, and the editor lets go.
    click(node("Orge"));
    EXPECT_EQ(m.editedActivity(), orge);
    d.then(Dialogs::Answer::Yes);
    m.BtAtelierSupprimerClick();
    ASSERT_EQ(data.V_Culture.Nbelt, 1);
    tarvel::model::followAll(data);
    EXPECT_EQ(followed, 1);
    EXPECT_EQ(data.removalsOf(tarvel::model::RecordKind::Activity), 1u);
    EXPECT_EQ(m.editedActivity(), nullptr);
    EXPECT_EQ(m.Atelier(), nullptr);
    EXPECT_EQ(node("Orge"), nullptr);

    // The empty category goes after its question; No keeps it.
    click(node("Legumes"));
    d.then(Dialogs::Answer::No);
    m.BtCatSupprimerClick();
    EXPECT_EQ(data.V_CatCulture.Nbelt, 2);
    d.then(Dialogs::Answer::Yes);
    m.BtCatSupprimerClick();
    EXPECT_EQ(data.V_CatCulture.Nbelt, 1);
    EXPECT_EQ(m.Categorie(), nullptr);
}

TEST_F(TreeManagerEditorTest, MovesMarkTheOrderWhichTheCloseStores) {
    fill();
    click(node("Orge"));
    EXPECT_TRUE(m.BtClHautClick());
    EXPECT_FALSE(m.BtClHautClick());  // first among its siblings
    click(node("Legumes"));
    EXPECT_FALSE(m.BtClBasClick());  // never below the final "[...]"
    EXPECT_TRUE(m.BtClHautClick());
    EXPECT_TRUE(m.OrdreModifie);
    // The vectors keep their order until the close.
    EXPECT_EQ(data.V_CatCulture[0]->Nom, "Cereales");
    EXPECT_EQ(data.V_Culture[0]->Nom, "Ble");
    EXPECT_TRUE(m.closeQuery());
    EXPECT_FALSE(m.OrdreModifie);
    EXPECT_EQ(data.V_CatCulture[0]->Nom, "Legumes");
    EXPECT_EQ(data.V_Culture[0]->Nom, "Orge");
    EXPECT_EQ(data.V_Culture[1]->Nom, "Ble");

    // An activity editor that keeps its edits keeps the manager open and stops the click.
    m.closeActivityEditor = [] { return false; };
    opened.clear();
    click(node("Ble"));
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(m.closeQuery());
}

TEST_F(TreeManagerEditorTest, CategoryCopyTakesItsActivitiesUnderTheirNames) {
    fill();
    d.type("Cereales bio");
    click(node("Cereales"));
    m.BtCatCopierClick();
    ASSERT_EQ(data.V_CatCulture.Nbelt, 3);
    ASSERT_EQ(data.V_Culture.Nbelt, 4);
    EXPECT_EQ(data.V_Culture[2]->Nom, "Ble");
    EXPECT_EQ(data.V_Culture[3]->Categorie, data.V_CatCulture[2]);
    EXPECT_EQ(data.V_Culture[3]->NoCategorie, data.V_CatCulture[2]->No);
}

// Two managers on two data sets, each with its own dialogs: what one edits never
// reaches the other, nor the program's data.
TEST(TreeManagerEditors, TwoDataSetsEditedSideBySideStayApart) {
    DataSet first, second;
    ScriptedDialogs d1, d2;
    tarvel::ErrorLog log1, log2;
    TreeManagerEditor a{editorServices(first, d1, log1)};
    TreeManagerEditor b{editorServices(second, d2, log2)};
    const int programCategories = V_CatCulture.Nbelt;
    for (TreeManagerEditor* m : {&a, &b}) {
        m->Nature = 15;
        m->Personnaliser();
    }
    auto click = [](TreeManagerEditor& m, TreeNode* n) {
        m.Tree.setSelected(n);
        m.TVClick();
    };
    d1.type("Cereales").type("Ble");
    d2.type("Legumes").type("Ble");  // the same name: each data set has its own names
    click(a, a.Tree.Top(0));
    click(b, b.Tree.Top(0));
    click(a, createEntryUnder(a.Tree, "Cereales"));
    click(b, createEntryUnder(b.Tree, "Legumes"));

    ASSERT_EQ(first.V_CatCulture.Nbelt, 1);
    ASSERT_EQ(second.V_CatCulture.Nbelt, 1);
    EXPECT_EQ(first.V_CatCulture[0]->Nom, "Cereales");
    EXPECT_EQ(second.V_CatCulture[0]->Nom, "Legumes");
    ASSERT_EQ(first.V_Culture.Nbelt, 1);
    ASSERT_EQ(second.V_Culture.Nbelt, 1);
    EXPECT_EQ(second.V_Culture[0]->Categorie, second.V_CatCulture[0]);

    // Deleting in the second leaves the first whole; each question went to its own dialogs.
    d2.then(Dialogs::Answer::Yes);
    click(b, nodeNamed(b.Tree, "Ble"));
    b.BtAtelierSupprimerClick();
    EXPECT_EQ(second.V_Culture.Nbelt, 0);
    EXPECT_EQ(first.V_Culture.Nbelt, 1);
    EXPECT_EQ(d1.asked.size(), 2u);
    EXPECT_EQ(d2.asked.size(), 2u);
    EXPECT_TRUE(d1.shown.empty());
    ASSERT_EQ(d2.shown.size(), 1u);
    EXPECT_EQ(V_CatCulture.Nbelt, programCategories);
}

// The perennial manager on a data set of its own: the species are the first level.
class PerennialManagerEditorTest : public ::testing::Test {
protected:
    DataSet data;
    ScriptedDialogs d;
    tarvel::ErrorLog log;
    PerennialManagerEditor m{editorServices(data, d, log)};
    CL_Espece* pommier = nullptr;
    std::vector<CL_Atelier*> opened;

    void SetUp() override {
        pommier = new CL_Espece;
        pommier->Nom = "Pommier";
        pommier->DebAmor = 3;
        pommier->DurAmor = 12;
        pommier->Phase[0] = 1, pommier->Phase[1] = 3;
        pommier->NbPhase = 2;
        data.V_Espece.insNouveau(pommier);
        m.openActivityEditor = [this](CL_Atelier* a, CL_Categorie*, int) { opened.push_back(a); };
        m.Personnaliser();
    }
    void click(TreeNode* node) {
        ASSERT_NE(node, nullptr);
        m.Tree.setSelected(node);
        m.TVClick();
    }
};

TEST_F(PerennialManagerEditorTest, NewPerennialFollowsItsSpeciesAndACopyTakesTheActivities) {
    bool speciesWindow = false;
    m.openSpecies = [&] { speciesWindow = true; };
    click(m.Tree.Top(m.Tree.TopCount() - 1));  // a new species is typed in the species window
    EXPECT_TRUE(speciesWindow);

    d.type("Golden");
    click(createEntryUnder(m.Tree, "Pommier"));
    ASSERT_EQ(data.V_Perenne.Nbelt, 1);
    CL_Atelier* golden = data.V_Perenne[0];
    EXPECT_EQ(golden->Espece, pommier);
    EXPECT_EQ(golden->NbPhase, 3);
    EXPECT_EQ(golden->DurAmor, 12);
    EXPECT_EQ(opened, std::vector<CL_Atelier*>{golden});

    // A phase more in the species: the activity follows, after saying so.
    pommier->Phase[2] = 6;
    pommier->NbPhase = 3;
    d.okToEveryMessage();
    click(nodeNamed(m.Tree, "Golden"));
    EXPECT_EQ(golden->NbPhase, 4);
    EXPECT_EQ(d.shown.back().caption, "L_ARevoir");

    d.type("Pommier");  // given
    click(nodeNamed(m.Tree, "Pommier"));
    m.BtCatCopierClick();
    EXPECT_EQ(data.V_Espece.Nbelt, 1);
    d.type("Pommier bio");
    m.BtCatCopierClick();
    ASSERT_EQ(data.V_Espece.Nbelt, 2);
    ASSERT_EQ(data.V_Perenne.Nbelt, 2);
    EXPECT_EQ(data.V_Perenne[1]->Espece, data.V_Espece[1]);
    EXPECT_EQ(data.V_Perenne[1]->NoEspece, data.V_Espece[1]->No);
    EXPECT_EQ(data.V_Espece[1]->NbPhase, 3);

    // A species holding activities is not deleted; once emptied, it is after the question.
    m.BtCatSupprimerClick();
    EXPECT_EQ(data.V_Espece.Nbelt, 2);
    EXPECT_EQ(d.shown.back().text, "L_ADesElts");
    d.then(Dialogs::Answer::Yes);
    m.BtCatNettoyerClick();
    EXPECT_EQ(data.V_Perenne.Nbelt, 1);
    d.then(Dialogs::Answer::Yes);
    m.BtCatSupprimerClick();
    EXPECT_EQ(data.V_Espece.Nbelt, 1);
    EXPECT_EQ(m.Espece(), nullptr);
}

}  // namespace
