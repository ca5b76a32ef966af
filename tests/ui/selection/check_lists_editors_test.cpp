/*
 * Drives the check lists of farms and of sets and checks what their OK buttons put into the set
 * editor's grid. Each test opens a new or existing set, fills a list, ticks entries and presses
 * OK, then compares the member rows and the recorded calls. VientDe, set before OK, decides where
 * the ticked entries go. Answers to questions are queued before the click that asks them, and
 * farms are found in a list by object rather than by position.
 */
#include <gtest/gtest.h>

#include "model/data_follow.h"
#include "sets/set_editor.h"
#include "ui/selection/selection_fixture.h"

using Answer = tarvel::Dialogs::Answer;
using namespace tarvel::ui;

namespace {

// ----- the check list of farms

TEST_F(Selecting, TheFirstFarmOfAnEmptySetTakesRowTwoUnderTheTotalAndTheTitleCountsIt) {
    newSet("Neuf");
    farms->fill();
    ASSERT_EQ(farms->ChLB.Count(), 3);
    for (int i = 0; i < farms->ChLB.Count(); ++i) EXPECT_FALSE(farms->ChLB.Checked(i));
    farms->ChLB.setChecked(farms->ChLB.IndexOfObject(saules), true);
    farms->BtBnOKClick();
    EXPECT_EQ(e->grid.RowCount(), 3);
    EXPECT_EQ(e->grid.Cells(0, 1), "Total");
    EXPECT_EQ(memberRows(), (std::vector<std::vector<std::string>>{member("Ferme des Saules", "")}));
    // The title is the set name, the text key and the member count joined without spaces: "Neuf" +
    // "L_NbTypes" + 1.
    EXPECT_EQ(e->editor.LabEnsemble, "NeufL_NbTypes1");
    EXPECT_TRUE(e->editor.LabelModifieVisible());
    EXPECT_EQ(calls, std::vector<std::string>{"set editor shown"});
}

TEST_F(Selecting, OkAddsOnlyTheTickedFarmsTheSetDoesNotHoldYet) {
    e->editor.open(plaine, kSetHeadCounts);
    farms->fill();
    // Ticks all three farms, including the two that the set already holds, so OK has to tell them
    // apart.
    farms->BtBnTousClick();
    farms->BtBnOKClick();
    // Moulin and Prés keep their rows and head-counts; Saules comes once, even after a second OK.
    farms->BtBnOKClick();
    EXPECT_EQ(memberRows(), (std::vector<std::vector<std::string>>{member("Ferme du Moulin", "12"),
                                                                    member("GAEC des Pr\xe9s", "8"),
                                                                    member("Ferme des Saules", "")}));
    EXPECT_EQ(e->editor.LabEnsemble, "Petite r\xe9gionL_NbTypes3");
    farms->BtBnAucunClick();
    EXPECT_TRUE(farms->tickedFarms().empty());
}

TEST_F(Selecting, UntickingAFarmOfTheSetAsksAndNoTicksItAgainWhileYesDropsItsRow) {
    e->editor.open(plaine, kSetHeadCounts);
    farms->fill();
    farms->BtBnTousClick();
    e->dialogs.then(Answer::No);
    click(farms->ChLB, moulin, false);
    // Has to stop the test on failure, because the next lines index shown[0].
    ASSERT_EQ(e->dialogs.shown.size(), 1u);
    EXPECT_EQ(e->dialogs.shown[0].text, "L_DejaDansEnsemble");
    EXPECT_EQ(e->dialogs.shown[0].caption, "L_Suppression");
    EXPECT_TRUE(farms->ChLB.Checked(farms->ChLB.IndexOfObject(moulin)));
    EXPECT_EQ(memberRows().size(), 2u);

    // The No left the farm ticked and its row in place, so the same click can be repeated with the
    // other answer.
    e->dialogs.then(Answer::Yes);
    click(farms->ChLB, moulin, false);
    EXPECT_FALSE(farms->ChLB.Checked(farms->ChLB.IndexOfObject(moulin)));
    EXPECT_EQ(memberRows(), (std::vector<std::vector<std::string>>{member("GAEC des Pr\xe9s", "8")}));
    // A farm outside the set is unticked without a question; every click gives the notes its farm.
    click(farms->ChLB, saules, false);
    // Still two questions, one for each click on Moulin; the click on Saules added none.
    EXPECT_EQ(e->dialogs.shown.size(), 2u);
    EXPECT_EQ(calls, (std::vector<std::string>{"notes Ferme du Moulin", "set editor shown", "notes Ferme du Moulin",
                                               "notes Ferme des Saules"}));
}

TEST_F(Selecting, DeletingARowInTheSetEditorUnticksItsFarm) {
    e->editor.open(plaine, kSetHeadCounts);
    farms->fill();
    farms->BtBnTousClick();
    // The editor reaches the list only through this callback, so it must be set before the delete
    // button is pressed.
    e->editor.uncheckFarm = [this](CL_Agriculteur* f) { farms->Decoche(f); };
    // Row 1 holds the total and members start at row 2, so row 3 is the second member, GAEC des
    // Prés.
    e->grid.setCursor(2, 3);
    e->dialogs.then(Answer::Yes);
    e->editor.BtBnSupClick();
    EXPECT_FALSE(farms->ChLB.Checked(farms->ChLB.IndexOfObject(pres)));
    EXPECT_TRUE(farms->ChLB.Checked(farms->ChLB.IndexOfObject(moulin)));
}

TEST_F(Selecting, AProcedureTakesTheTickedFarmsInListOrderOrNoneAtAll) {
    farms->VientDe = kFromProcedure;
    farms->fill();
    // With nothing ticked the procedure is still called, with an empty list: the bare "procedure:"
    // entry below.
    farms->BtBnOKClick();
    // Saules is ticked before Moulin on purpose: the result has Moulin first, so list order counts
    // and not the order of ticking.
    farms->ChLB.setChecked(farms->ChLB.IndexOfObject(saules), true);
    farms->ChLB.setChecked(farms->ChLB.IndexOfObject(moulin), true);
    farms->BtBnOKClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"procedure:", "procedure: Ferme du Moulin Ferme des Saules"}));
    // No set editor takes them.
    EXPECT_EQ(e->editor.LigneDe(moulin), 0);
}

// ----- the check list of sets

TEST_F(Selecting, AddingSetsSumsTheHeadCountsOfAFarmMetTwice) {
    CL_Ensemble* alpes = addSet("Alpes", {{moulin, 10}, {saules, 5}});
    // The literal is split because a hex escape takes every hex digit that follows, and the final
    // "e" would be read as part of it.
    CL_Ensemble* vallee = addSet("Vall\xe9" "e", {{moulin, 10}});
    struct Case {
        const char* name;
        bool editExisting;
        std::vector<std::vector<std::string>> rows;
    };
    // For Moulin, the new set gets 10 + 10 = 20, while the existing one adds to its own count, 12
    // + 10 + 10 = 32. The existing set must stay last, since the editor still has it open when
    // Stocker runs after the loop.
    const Case cases[] = {
        {"new set", false, {member("Ferme du Moulin", "20"), member("Ferme des Saules", "5")}},
        {"existing set", true,
         {member("Ferme du Moulin", "32"), member("GAEC des Pr\xe9s", "8"), member("Ferme des Saules", "5")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The record of calls lasts through the whole test, so without this the second case would
        // also see the entries of the first.
        calls.clear();
        if (c.editExisting) e->editor.open(plaine, kSetHeadCounts);
        else newSet("Neuf");
        sets->VientDe = kSelectionByAddition;
        sets->Remplit();
        ASSERT_EQ(sets->ChLB.Count(), 3);
        click(sets->ChLB, alpes, true);
        click(sets->ChLB, vallee, true);
        sets->BtBnOKClick();
        EXPECT_EQ(memberRows(), c.rows);
        EXPECT_EQ(calls, (std::vector<std::string>{"sets closed", "set editor shown"}));
        EXPECT_TRUE(e->editor.LabelModifieVisible());
    }
    // The sets themselves are unchanged until the editor stores.
    EXPECT_EQ(members(*plaine)[0].counts, std::vector<int>(10, 12));
    ASSERT_TRUE(e->editor.Stocker());
    ASSERT_NO_FATAL_FAILURE(reopen());
    // All ten head-counts of each farm come back after reopening, so the sums were stored and not
    // just shown in the grid.
    EXPECT_EQ(members(*plaine), (std::vector<Member>{{"Ferme du Moulin", std::vector<int>(10, 32)},
                                                      {"GAEC des Pr\xe9s", std::vector<int>(10, 8)},
                                                      {"Ferme des Saules", std::vector<int>(10, 5)}}));
}

TEST_F(Selecting, AnExtractionSkipsTheFarmsMarkedNAndAnUnknownCallerOnlySaysSo) {
    newSet("Neuf");
    CL_Ensemble* alpes = addSet("Alpes", {{moulin, 10}, {saules, 5}, {pres, 3}});
    // Moulin belongs to both ticked sets, with 10 and 12, so a flag ignored in either one would
    // show up as a row.
    moulin->Flag = 'N';
    saules->Flag = 'O';
    pres->Flag = 'O';
    sets->Remplit();
    click(sets->ChLB, alpes, true);
    click(sets->ChLB, plaine, true);
    // A caller the list doesn't know gives a message and no rows. The ticks survive it, so the
    // second OK works on the same two sets without new clicks.
    sets->VientDe = "Ailleurs";
    sets->BtBnOKClick();
    ASSERT_EQ(e->dialogs.shown.size(), 1u);
    EXPECT_EQ(e->dialogs.shown[0].text, "Oubli Vient De LBToutEnsemble");
    EXPECT_TRUE(memberRows().empty());
    sets->VientDe = kSelectionByExtraction;
    sets->BtBnOKClick();
    // "Petite région" first (Prés 8), then "Alpes" (Saules 5, Prés 3 more); Moulin never.
    EXPECT_EQ(memberRows(), (std::vector<std::vector<std::string>>{member("GAEC des Pr\xe9s", "11"),
                                                                    member("Ferme des Saules", "5")}));
}

}  // namespace

namespace {

TEST_F(Selecting, ListsFilledBeforeTheDataWereReadAgainAreEmptiedAndAddNothing) {
    farms->fill();
    farms->BtBnTousClick();
    sets->Remplit();
    sets->BtBnTousClick();
    sets->VientDe = kSelectionByAddition;
    // The helper's fatal assertions only leave the helper itself; this wrapper makes them end the
    // test too.
    ASSERT_NO_FATAL_FAILURE(reload());
    // Ticked farms of the data before are never read, even before the step.
    EXPECT_TRUE(farms->tickedFarms().empty());
    tarvel::model::followAll(programDataSet());
    newSet("Neuf");
    // Both lists had everything ticked before the reload, so any tick that survived would add a
    // row here.
    farms->BtBnOKClick();
    sets->BtBnOKClick();
    EXPECT_TRUE(memberRows().empty());
    EXPECT_EQ(farms->ChLB.Count(), 0);
    EXPECT_EQ(sets->ChLB.Count(), 0);
}

}  // namespace
