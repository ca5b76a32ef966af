#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/indicator_catalogue.h"
#include "indicator/indicator_editor.h"
#include "indicator/indicator_manager_editor.h"
#include "model/CL_Categorie.h"
#include "model/CL_Indicateur.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::TreeNode;
using tarvel::ui::IndicatorEditor;
using tarvel::ui::IndicatorManagerEditor;

namespace {

TreeNode* named(const tarvel::platform::TreeModel& tree, const std::string& text) {
    for (TreeNode* n : tree.nodesInOrder())
        if (n->Text() == text) return n;
    return nullptr;
}

// The indicator manager and the indicator editor, both without windows, on a data
// set of their own with categories "Eco" and "Social" and the kept indicator "Double" of "Eco".
class IndicatorManagerEditorTest : public ::testing::Test {
protected:
    DataSet data;
    ScriptedDialogs d;
    tarvel::ErrorLog log;
    IndicatorEditor ed{editorServices(data, d, log)};
    IndicatorManagerEditor m{editorServices(data, d, log)};
    CL_Categorie* eco = nullptr;
    CL_Indicateur* twice = nullptr;

    void SetUp() override {
        eco = new CL_Categorie("Eco", 0);
        data.V_CatIndic.insNouveau(eco);
        data.V_CatIndic.insNouveau(new CL_Categorie("Social", 0));
        twice = tarvel::calc::insertIndicator(data, tarvel::calc::newIndicator("Double", eco));
        m.indicatorEditor = &ed;
        m.openEditor = [this](CL_Indicateur* i, const std::string& caption) { ed.open(i, caption); };
        m.openNewInEditor = [this](std::unique_ptr<CL_Indicateur> i, const std::string& caption, bool writable) {
            ed.openNew(std::move(i), caption, writable);
        };
        ed.kept = [this](CL_Indicateur* i) { m.indicatorKept(i); };
        m.Personnaliser();
    }
    void click(TreeNode* node) {
        ASSERT_NE(node, nullptr);
        m.Tree.setSelected(node);
        m.TVClick();
    }
    TreeNode* createUnder(const std::string& category) const {
        TreeNode* n = named(m.Tree, category);
        return n ? n->Item(n->Count() - 1) : nullptr;
    }
};

TEST_F(IndicatorManagerEditorTest, NewAndCopiedIndicatorsGoToTheEditorNotIntoTheData) {
    d.type("Triple");
    click(createUnder("Eco"));
    ASSERT_NE(ed.indicator(), nullptr);
    EXPECT_TRUE(ed.isNew());
    EXPECT_TRUE(ed.display.writable);
    EXPECT_EQ(ed.display.caption, "Eco");
    EXPECT_EQ(m.Indicateur(), ed.indicator());
    EXPECT_EQ(data.V_Indicateur.Nbelt, 1);
    EXPECT_FALSE(ed.display.modified);  // nothing typed yet: nothing to keep

    // A copy of a kept indicator is handed over read-only, under its new name.
    click(named(m.Tree, "Double"));
    EXPECT_EQ(ed.indicator(), twice);
    EXPECT_FALSE(ed.display.writable);
    d.type("Double bis");
    m.BtAtelierCopierClick();
    ASSERT_NE(ed.indicator(), nullptr);
    EXPECT_TRUE(ed.isNew());
    EXPECT_EQ(ed.indicator()->Nom, "Double bis");
    EXPECT_EQ(ed.indicator()->Categorie, eco);
    EXPECT_FALSE(ed.display.writable);
    EXPECT_FALSE(ed.display.modified);  // "Double" has no formula: its copy holds nothing to keep either
    EXPECT_EQ(data.V_Indicateur.Nbelt, 1);

    // A name already given is refused, and nothing is handed over.
    d.okToEveryMessage();
    d.type("Double");
    click(createUnder("Social"));
    EXPECT_EQ(d.shown.back().caption, "ERREUR");
    EXPECT_EQ(ed.indicator()->Nom, "Double bis");
}

// A category made while an indicator of another is chosen becomes the choice alone:
// the tree selects it, not the indicator left behind.
TEST_F(IndicatorManagerEditorTest, ANewCategoryLeavesNoIndicatorChosen) {
    click(named(m.Tree, "Double"));
    ASSERT_EQ(m.Indicateur(), twice);
    d.type("Env");
    m.BtCatCreerClick();
    ASSERT_NE(m.Categorie(), nullptr);
    EXPECT_EQ(m.Categorie()->Nom, "Env");
    EXPECT_EQ(m.Indicateur(), nullptr);
    ASSERT_NE(m.Tree.Selected(), nullptr);
    EXPECT_EQ(m.Tree.Selected()->Text(), "Env");
}

// A double click on "[...]" under a category: its first click asks the name and
// hands the new indicator to the editor, whose window, shown before it takes the
// indicator, refills the manager's tree. The tree then stands on the node clicked,
// its category open, so that the second click lands on the node already chosen and
// the view chooses nothing more: the editor keeps the new indicator and nothing is
// asked again. Whatever was chosen before: nothing, a kept indicator, a category.
TEST_F(IndicatorManagerEditorTest, ADoubleClickOnTheNewEntryLeavesTheTreeOnItForTheSecondClick) {
    m.Tree.OnClick = [this] { m.TVClick(); };
    ed.refillTrees = [this] { m.CompleteTV(); };
    int opened = 0;
    m.openNewInEditor = [this, &opened](std::unique_ptr<CL_Indicateur> i, const std::string& caption, bool writable) {
        ++opened;
        ed.Initialise = false;
        ed.activate();
        ed.openNew(std::move(i), caption, writable);
    };
    const struct {
        const char* before;  // "" for nothing
        const char* category;
    } cases[] = {{"", "Eco"}, {"Double", "Eco"}, {"Double", "Social"}, {"Social", "Eco"}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " then " + c.category);
        m.Personnaliser();
        if (*c.before) m.Tree.userSelect(named(m.Tree, c.before));
        opened = 0;
        const std::string name = "Nouveau " + std::to_string(++n);
        d.type(name);
        ASSERT_TRUE(m.Tree.userSelect(createUnder(c.category)));
        ASSERT_EQ(opened, 1);
        ASSERT_NE(ed.indicator(), nullptr);
        EXPECT_TRUE(ed.isNew());
        EXPECT_EQ(ed.indicator()->Nom, name);
        EXPECT_EQ(m.Indicateur(), ed.indicator());
        ASSERT_EQ(m.Tree.Selected(), createUnder(c.category));
        EXPECT_TRUE(m.Tree.Selected()->Parent()->Expanded());
        EXPECT_EQ(data.V_Indicateur.Nbelt, 1);
        ASSERT_TRUE(ed.closeQuery());  // nothing typed: dropped without a question
    }
}

TEST_F(IndicatorManagerEditorTest, UsedIndicatorsStayCleaningAndDeletionLetTheEditorGo) {
    auto* unused = tarvel::calc::insertIndicator(data, tarvel::calc::newIndicator("Reste", eco));
    m.CompleteTV();
    twice->Supprimable = 0;
    d.okToEveryMessage();
    click(named(m.Tree, "Double"));
    m.BtAtelierSupprimerClick();
    EXPECT_EQ(data.V_Indicateur.Nbelt, 2);
    EXPECT_EQ(d.shown.back().text, " UTILISE ");

    // The category holds indicators: refused.
    click(named(m.Tree, "Eco"));
    m.BtCatSupprimerClick();
    EXPECT_EQ(data.V_CatIndic.Nbelt, 2);

    // Cleaning removes the unused one, which the editor showed.
    click(named(m.Tree, "Reste"));
    EXPECT_EQ(ed.indicator(), unused);
    click(named(m.Tree, "Eco"));
    d.then(Dialogs::Answer::Yes);
    m.BtCatNettoyerClick();
    ASSERT_EQ(data.V_Indicateur.Nbelt, 1);
    EXPECT_EQ(data.V_Indicateur[0], twice);
    EXPECT_EQ(ed.indicator(), nullptr);
    EXPECT_EQ(named(m.Tree, "Reste"), nullptr);

    // Deleting a deletable one, after the question.
    twice->Supprimable = 1;
    click(named(m.Tree, "Double"));
    d.then(Dialogs::Answer::Yes);
    m.BtAtelierSupprimerClick();
    EXPECT_EQ(data.V_Indicateur.Nbelt, 0);
    EXPECT_EQ(ed.indicator(), nullptr);
    EXPECT_EQ(m.Indicateur(), nullptr);
}

TEST_F(IndicatorManagerEditorTest, TheOrderIsStoredOnCloseOnlyWhenTheUserSaysYes) {
    click(named(m.Tree, "Social"));
    ASSERT_TRUE(m.BtClHautClick());
    d.then(Dialogs::Answer::No);
    EXPECT_TRUE(m.closeQuery());
    EXPECT_EQ(data.V_CatIndic[0], eco);
    EXPECT_FALSE(m.OrdreModifie);

    ASSERT_TRUE(m.BtClBasClick());  // Social is still first in the tree: back down
    ASSERT_TRUE(m.BtClHautClick());
    d.then(Dialogs::Answer::Yes);
    EXPECT_TRUE(m.closeQuery());
    EXPECT_EQ(data.V_CatIndic[0]->Nom, "Social");
    EXPECT_EQ(data.V_CatIndic[1], eco);
}

}  // namespace
