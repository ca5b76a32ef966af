#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QProgressDialog>
#include <QWidget>

#include <vector>

#include "shell/work_progress.h"

namespace {

// The work sees the user's stop between its steps; each step reaches the window's bar.
TEST(WorkProgress, StepsReachTheWindowAndAStopIsSeenByTheWork) {
    QWidget parent;
    tarvel::ui::WorkProgress progress(&parent, "Calcul");
    std::vector<int> percents;
    progress.onPercent = [&percents](int percent) { percents.push_back(percent); };
    progress.step(1, 4);
    progress.step(4, 4);
    progress.step(0, 0);
    EXPECT_EQ(percents, (std::vector<int>{25, 100, 0}));
    EXPECT_FALSE(progress.cancelled());

    auto* dialog = parent.findChild<QProgressDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->labelText(), "Calcul");
    dialog->cancel();
    EXPECT_TRUE(progress.cancelled());
}

}  // namespace
