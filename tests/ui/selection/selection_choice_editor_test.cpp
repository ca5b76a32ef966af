/*
 * Checks the choice of how a set gets its farms: by hand, by classification, by addition or by
 * extraction. The caller's tag, or a new set handed to openForNewSet, comes first; FormActivate
 * then fills the items and BtBnOKClick starts the one selected, returning false with a message
 * when it can't. A start prepares the fixture's editors and asks for their windows through the
 * show hooks, which log to calls, so the order of showing can be compared.
 */
#include <gtest/gtest.h>

#include "sets/set_editor.h"
#include "ui/selection/selection_fixture.h"

using namespace tarvel::ui;

namespace {

// The choice over the fixture's editors; what each start shows is recorded.
struct Choosing : Selecting {
    // Its hooks hand out raw pointers to the fixture's editors, so it is made after them and
    // destroyed before them.
    std::unique_ptr<SelectionChoiceEditor> choice;

    void SetUp() override {
        // A fatal failure in the base only leaves the base's function; without this check the next
        // line could use a null e.
        ASSERT_NO_FATAL_FAILURE(Selecting::SetUp());
        choice = std::make_unique<SelectionChoiceEditor>(editorServices(programDataSet(), e->dialogs, e->log));
        choice->farmCheckList = [this] { return farms.get(); };
        choice->setCheckList = [this] { return sets.get(); };
        choice->classification = [this] { return sorting.get(); };
        choice->setEditor = [this]() -> SetEditor* { return &e->editor; };
        choice->show.farmCheckList = [this] { calls.push_back("farms shown"); };
        choice->show.setCheckList = [this] { calls.push_back("sets shown"); };
        choice->show.classification = [this] { calls.push_back("sorting shown"); };
        // The fixture's selection targets log the same text when they change the set editor, so an
        // entry can come from either.
        choice->show.setEditor = [this] { calls.push_back("set editor shown"); };
    }
    void TearDown() override {
        choice.reset();
        Selecting::TearDown();
    }
    std::vector<std::string> items() const {
        std::vector<std::string> t;
        for (int i = 0; i < choice->LB.Count(); ++i) t.push_back(choice->LB.text(i));
        return t;
    }
    // The sets manager's "Nouveau" with the name accepted, then the item chosen.
    CL_Ensemble* newSetChosen(int item) {
        // The caller gets the pointer to compare with, not to delete: the set passes to the choice
        // and then to the set editor.
        auto* set = new CL_Ensemble;
        set->Nom = "Neuf";
        EnsembleEnCours = set;
        choice->openForNewSet(set);
        choice->FormActivate();
        choice->LB.setItemIndex(item);
        EXPECT_TRUE(choice->BtBnOKClick());
        return set;
    }
};

TEST_F(Choosing, TheItemsDependOnTheCallerAndAChoiceOutsideTheTableIsReported) {
    struct Case {
        const char* from;
        std::vector<std::string> items;
        int refused;  // an item index (or -1: none chosen) that only gives the message
    };
    // The unknown caller is offered all four items, yet even a valid index, 0, is refused for it.
    const Case cases[] = {
        {kFromSetEditor, {"Manuel", "Tri", "Addition", "Extraire"}, -1},
        {kFromProcedure, {"Manuel", "Tri"}, -1},
        {"Ailleurs", {"Manuel", "Tri", "Addition", "Extraire"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        e->dialogs.shown.clear();
        choice->VientDe = c.from;
        choice->FormActivate();
        EXPECT_EQ(items(), c.items);
        choice->LB.setItemIndex(c.refused);
        EXPECT_FALSE(choice->BtBnOKClick());
        ASSERT_EQ(e->dialogs.shown.size(), 1u);
        EXPECT_EQ(e->dialogs.shown[0].text, "LBSelection Oubli");
    }
    // No refused choice opened a window.
    EXPECT_TRUE(calls.empty());
}

TEST_F(Choosing, EachStartFromTheSetEditorFillsAndShowsItsWindows) {
    e->editor.open(plaine, kSetHeadCounts);
    // A stale ticked entry: the fill must drop it, leaving the 3 farms of the data and not 4.
    farms->ChLB.Add("ancienne");
    farms->ChLB.setChecked(0, true);
    struct Case {
        int item;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {SelectionChoiceEditor::kByHand, {"farms shown"}},
        {SelectionChoiceEditor::kByClassification, {"sorting shown"}},
        {SelectionChoiceEditor::kByAddition, {"sets shown"}},
        {SelectionChoiceEditor::kByExtraction, {"sets shown", "sorting shown"}},
    };
    // The cases share the same editors and extraction runs last, so the tags and buttons checked
    // on sets and sorting after the loop are the ones it left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        calls.clear();
        choice->VientDe = kFromSetEditor;
        choice->FormActivate();
        choice->LB.setItemIndex(c.item);
        EXPECT_TRUE(choice->BtBnOKClick());
        EXPECT_EQ(calls, c.shown);
    }
    // Filled afresh, nothing ticked; the tags say what OK does.
    EXPECT_EQ(farms->ChLB.Count(), 3);
    EXPECT_TRUE(farms->tickedFarms().empty());
    EXPECT_EQ(farms->VientDe, kFromSetEditor);
    EXPECT_EQ(sets->ChLB.Count(), 1);
    EXPECT_EQ(sets->VientDe, kSelectionByExtraction);
    EXPECT_FALSE(sets->buttonsShown);
    EXPECT_EQ(sorting->VientDe, kSelectionByExtraction);
    // The set being edited stays.
    EXPECT_EQ(e->editor.heldSet(), plaine);
    EXPECT_EQ(e->editor.ModeEns, kSetHeadCounts);
}

TEST_F(Choosing, AProceduresTwoStartsTellTheirWindowsItIsTheCaller) {
    choice->VientDe = kFromProcedure;
    choice->FormActivate();
    choice->LB.setItemIndex(SelectionChoiceEditor::kByHand);
    EXPECT_TRUE(choice->BtBnOKClick());
    // No second FormActivate: the caller and the items outlast a start.
    choice->LB.setItemIndex(SelectionChoiceEditor::kByClassification);
    EXPECT_TRUE(choice->BtBnOKClick());
    EXPECT_EQ(calls, (std::vector<std::string>{"farms shown", "sorting shown"}));
    EXPECT_EQ(farms->VientDe, kFromProcedure);
    EXPECT_EQ(sorting->VientDe, kFromProcedure);
    // A procedure wants farms and not a set, so the set editor is left without one.
    EXPECT_EQ(e->editor.heldSet(), nullptr);
}

TEST_F(Choosing, ANewSetGoesIntoTheSetEditorInModeNewBeforeItsStart) {
    const CL_Ensemble* set = newSetChosen(SelectionChoiceEditor::kByHand);
    EXPECT_EQ(e->editor.heldSet(), set);
    EXPECT_EQ(e->editor.ModeEns, kSetNew);
    EXPECT_TRUE(e->editor.LabelModifieVisible());
    // The set editor holds the set now; the choice must let go of it, or both would own it.
    EXPECT_EQ(choice->newSet(), nullptr);
    EXPECT_EQ(farms->VientDe, kFromSetManager);
    // The check list last, so that it stands over the full-width set editor.
    EXPECT_EQ(calls, (std::vector<std::string>{"set editor shown", "farms shown"}));
    // Addition: the buttons shown and the tag set.
    calls.clear();
    // This second "Neuf" takes the place of the first, which was never stored.
    newSetChosen(SelectionChoiceEditor::kByAddition);
    EXPECT_TRUE(sets->buttonsShown);
    EXPECT_EQ(sets->VientDe, kSelectionByAddition);
    // Unlike the start by hand, addition does not show the set editor at this point.
    EXPECT_EQ(calls, std::vector<std::string>{"sets shown"});
    // The farms then chosen by hand make the set, stored with them.
    farms->ChLB.setChecked(farms->ChLB.IndexOfObject(pres), true);
    // The farm list still has the entries and tag of the earlier start by hand; its OK adds to the
    // set now in the editor.
    farms->BtBnOKClick();
    ASSERT_TRUE(e->editor.Stocker());
    // "Petite région" and the second "Neuf"; the first never reached the data.
    EXPECT_EQ(V_Ensemble.Nbelt, 2);
    ASSERT_NO_FATAL_FAILURE(reopen("Neuf"));
}

TEST_F(Choosing, ANewSetNoStartTookIsFreedAndIsNoLongerCurrent) {
    auto* set = new CL_Ensemble;
    set->Nom = "Neuf";
    EnsembleEnCours = set;
    choice->openForNewSet(set);
    choice->BtBnPasOKClick();
    // The set is freed here, so a current-set pointer left on it would dangle.
    EXPECT_EQ(EnsembleEnCours, nullptr);
    EXPECT_EQ(choice->newSet(), nullptr);
    EXPECT_EQ(e->editor.heldSet(), nullptr);
    // A set offered while another waits replaces it (the sanitizer sees a leak otherwise).
    choice->openForNewSet(new CL_Ensemble);
    // This one is still waiting when the test ends, so destroying the choice in TearDown has to
    // free it.
    choice->openForNewSet(new CL_Ensemble);
    // Offering a set does not put it in the data: the demonstration set is still alone.
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
}

}  // namespace
