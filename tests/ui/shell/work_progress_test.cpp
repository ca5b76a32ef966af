#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QCloseEvent>
#include <QtTest/qtestspontaneevent.h>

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

// While the work runs, a window manager's close of a window is refused (the work may
// read what the window shows); the program's own closes are done, and once the work is
// over the window manager's are too.
TEST(WorkProgress, AWindowClosedByTheWindowManagerDuringTheWorkWaitsForIt) {
    QWidget other;
    other.show();
    // As the window manager's close reaches a window: spontaneous, its answer read back.
    const auto askedToClose = [&other] {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        qApp->notify(&other, &close);  // sendEvent would make it the program's own
        return close.isAccepted();
    };
    {
        QWidget parent;
        tarvel::ui::WorkProgress progress(&parent, "Calcul");
        progress.step(1, 2);
        EXPECT_FALSE(askedToClose());
        progress.step(2, 2);
        QWidget mine;
        mine.show();
        EXPECT_TRUE(mine.close());
    }
    EXPECT_TRUE(askedToClose());
}

// A box the work opened before its dialog came up stays the window that answers:
// the dialog does not show itself over it after its second, by a timer, and shows
// at the work's next step once the box is answered.
TEST(WorkProgress, ABoxOfTheWorkStaysAnswerableUnderIt) {
    QWidget parent;
    tarvel::ui::WorkProgress progress(&parent, "Calcul");
    progress.step(1, 4);
    QMessageBox box(QMessageBox::Information, "Tarvel", "AgriData A REVOIR", QMessageBox::Ok, &parent);
    bool boxAnswers = false;
    bool shownDuringBox = true;
    QTimer::singleShot(1500, &box, [&] {
        boxAnswers = QApplication::activeModalWidget() == &box;
        shownDuringBox = progress.dialog().isVisible();
        box.button(QMessageBox::Ok)->click();
    });
    box.exec();
    EXPECT_TRUE(boxAnswers);
    EXPECT_FALSE(shownDuringBox);
    progress.step(2, 4);
    EXPECT_TRUE(progress.dialog().isVisible());

    // A step made while a box is open (a nested loop) leaves the box on top too.
    QMessageBox second(QMessageBox::Question, "Tarvel", "Remplacer ?", QMessageBox::Yes | QMessageBox::No, &parent);
    progress.dialog().hide();
    QTimer::singleShot(100, &second, [&] {
        progress.step(3, 4);
        boxAnswers = QApplication::activeModalWidget() == &second;
        second.button(QMessageBox::Yes)->click();
    });
    EXPECT_EQ(second.exec(), QMessageBox::Yes);
    EXPECT_TRUE(boxAnswers);

    // Closed, it stays away: the work's last word is told without it.
    progress.close();
    progress.step(4, 4);
    EXPECT_FALSE(progress.dialog().isVisible());
}

}  // namespace
