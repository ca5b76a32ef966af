/*
 * Works the set editor's real window on the demonstration set, through mouse clicks on its buttons
 * and edits in its grid. The first test connects some hooks, changes a head count and the order of
 * the farms, closes the window and checks the result in the reread file. The second goes through a
 * refused and then an accepted deletion.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "sets/TEnsembleFrm.h"
#include "ui/sets/demo_set.h"

using Answer = tarvel::Dialogs::Answer;

namespace {

// The window on the demonstration set: it shows the set, forwards its buttons and
// hooks, and closing it stores into the file.
TEST_F(DemoSet, TheWindowShowsTheSetForwardsItsButtonsAndStoresWhenClosed) {
    // Declared before the window so that it is destroyed after it and can still answer while the
    // window goes.
    ScriptedDialogs d;
    TEnsembleFrm w;
    std::vector<std::string> calls;
    // The hooks are set before the window opens, so that the enabled states checked below already
    // take them into account.
    w.openNotes = [&calls](CL_Ensemble* s) { calls.push_back("notes " + s->Nom); };
    w.VersExcel = [&calls] { calls.push_back("to workbook"); };
    w.closeCompanions = [&calls] { calls.push_back("companions closed"); };
    w.openOn(plaine, tarvel::ui::kSetHeadCounts);
    ASSERT_TRUE(w.isVisible());
    EXPECT_TRUE(w.LabEnsembleLabel->text().startsWith("Petite r"));
    EXPECT_TRUE(w.LabEnsembleLabel->text().endsWith(" 2"));
    EXPECT_EQ(w.Grille0.Cells(0, 2), "Ferme du Moulin");
    // A hook left empty leaves its button disabled.
    EXPECT_TRUE(w.BtBnNotes->isEnabled());
    EXPECT_TRUE(w.BtBnVersExcel->isEnabled());
    EXPECT_FALSE(w.BtBnDExcel->isEnabled());
    EXPECT_FALSE(w.BtAutre->isEnabled());
    QTest::mouseClick(w.BtBnNotes, Qt::LeftButton);
    QTest::mouseClick(w.BtBnVersExcel, Qt::LeftButton);

    // Row 1 is the total, so row 2 is the first farm.
    w.Grille0.userMoveTo(3, 2);
    w.Grille0.userEdit(3, 2, "20");
    QTest::mouseClick(w.BtBnSomme, Qt::LeftButton);
    // The 20 just typed and the other farm's 8 make 28.
    EXPECT_EQ(w.Grille0.Cells(3, 1), "28");
    EXPECT_TRUE(w.LabelModifie->isVisibleTo(&w));
    // Ordering moves member rows only.
    QTest::mouseClick(w.BtClasser, Qt::LeftButton);
    QTest::mouseClick(w.BtClBas, Qt::LeftButton);
    EXPECT_EQ(w.Grille0.Cells(0, 2), "GAEC des Pr\xe9s");
    EXPECT_EQ(w.Grille0.Cells(0, 3), "Ferme du Moulin");
    // The cursor went down with the farm, which is now last, so a second press has nowhere to move
    // it.
    QTest::mouseClick(w.BtClBas, Qt::LeftButton);
    EXPECT_EQ(w.Grille0.Cells(0, 3), "Ferme du Moulin");
    EXPECT_EQ(w.Grille0.Cells(0, 1), "Total");

    EXPECT_TRUE(w.close());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(calls, (std::vector<std::string>{"notes Petite r\xe9gion", "to workbook", "companions closed"}));
    ASSERT_NO_FATAL_FAILURE(reopen());
    const std::vector<Member> stored = members(*plaine);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].farm, "GAEC des Pr\xe9s");
    // The farm moved down is stored second. Its edit in grid column 3 comes back as the second
    // count, and the others keep their 12.
    EXPECT_EQ(stored[1].counts, (std::vector<int>{12, 20, 12, 12, 12, 12, 12, 12, 12, 12}));
}

TEST_F(DemoSet, TheWindowDeletesTheSetOnYesAndCloses) {
    ScriptedDialogs d;
    TEnsembleFrm w;
    w.openOn(plaine, tarvel::ui::kSetDelete);
    // Both answers are queued at once: No gives false and leaves the window open, Yes gives true
    // and hides it.
    d.then(Answer::No).then(Answer::Yes);
    EXPECT_FALSE(w.ConfirmeSuppression());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.ConfirmeSuppression());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(V_Ensemble.Nbelt, 0);
    ASSERT_NO_FATAL_FAILURE(reread());
    EXPECT_EQ(V_Ensemble.Nbelt, 0);
}

}  // namespace
