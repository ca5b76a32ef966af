#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include "qt/screen_keeper.h"
#include "qt/widget_helpers.h"

namespace {

QRect freeArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Shows the owner where it stands and a picker over it.
void showPickerOver(QWidget& owner, QWidget& picker) {
    owner.show();
    picker.move(owner.pos() + QPoint(100, 20));
    picker.show();
    settle();
}

// A window made for a larger screen, with a button at its bottom.
struct LargeWindow : QWidget {
    QPushButton* bottom;
    LargeWindow() {
        auto* layout = new QVBoxLayout(this);
        layout->addStretch(1);
        bottom = new QPushButton("Fermer", this);
        layout->addWidget(bottom);
        resize(freeArea().width() + 300, freeArea().height() + 200);
    }
};

// The keeper of these tests only (the program's is installed with its windows).
struct Keeper : ::testing::Test {
    tarvel::qt::ScreenKeeper keeper;
    Keeper() { qApp->installEventFilter(&keeper); }
};

// Shown above and left of the screen, too large for it: it comes up inside it, its
// bottom button within it.
TEST_F(Keeper, AWindowShownOffTheScreenComesUpWithinIt) {
    LargeWindow w;
    w.move(-250, -120);
    w.show();
    settle();
    EXPECT_TRUE(freeArea().contains(w.frameGeometry()))
        << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.width() << "x" << w.height();
    EXPECT_TRUE(w.rect().contains(QRect(w.bottom->mapTo(&w, QPoint()), w.bottom->size())));
}

// A shown window the program moves off the screen (beside another one, on its
// activation) goes back within it once that is done; a window in place stays put.
TEST_F(Keeper, AShownWindowMovedOffTheScreenComesBack) {
    QWidget w;
    w.resize(200, 150);
    w.move(40, 60);
    w.show();
    settle();
    EXPECT_EQ(w.geometry().topLeft(), QPoint(40, 60));
    w.move(-138, 60);
    settle();
    EXPECT_GE(w.frameGeometry().left(), freeArea().left());
    EXPECT_EQ(w.y(), 60);
    w.move(freeArea().right() - 20, 60);
    settle();
    EXPECT_LE(w.frameGeometry().right(), freeArea().right());
}

// A picker or a box is as wide as its whole title (the application's name after
// it) in a title bar's bold font, with room for the bar's buttons; a new title
// widens it again; the screen's width bounds it.
TEST_F(Keeper, AWindowIsAsWideAsItsTitle) {
    QWidget picker(nullptr, Qt::Tool);
    picker.setWindowTitle(QString::fromUtf8("Les Produits de la variante choisie"));
    picker.resize(120, 200);
    picker.show();
    settle();
    QFont bold = picker.font();
    bold.setBold(true);
    const QString shown = picker.windowTitle() + QString::fromUtf8(" \u2014 ") + QGuiApplication::applicationDisplayName();
    EXPECT_GE(picker.width(), QFontMetrics(bold).horizontalAdvance(shown) + 100);
    const int first = picker.width();
    picker.setWindowTitle(picker.windowTitle() + QString::fromUtf8(" et ses quantités par année"));
    settle();
    EXPECT_GT(picker.width(), first);
    picker.setWindowTitle(QString(400, QChar('W')));
    settle();
    EXPECT_LE(picker.frameGeometry().width(), freeArea().width());
    EXPECT_TRUE(freeArea().contains(picker.frameGeometry()));
}

// A popup menu places itself: the keeper leaves it alone.
TEST_F(Keeper, PopupsAreNotKept) {
    QMenu menu;
    EXPECT_FALSE(tarvel::qt::ScreenKeeper::keeps(&menu));
    QWidget tool(nullptr, Qt::Tool);
    EXPECT_TRUE(tarvel::qt::ScreenKeeper::keeps(&tool));
    QWidget child;
    QWidget inner(&child);
    EXPECT_FALSE(tarvel::qt::ScreenKeeper::keeps(&inner));
}

// A picker kept on top goes beside the window it covers: right of it when there
// is room, else left of it; one not covering it stays where it is.
TEST_F(Keeper, APickerCoveringItsWindowGoesBesideIt) {
    const QRect free = freeArea();
    QWidget owner, picker(nullptr, Qt::Tool);
    owner.resize(300, 300);
    picker.resize(120, 200);
    owner.move(free.left() + 50, free.top() + 40);
    showPickerOver(owner, picker);
    tarvel::qt::keepOffWindow(&picker, &owner);
    EXPECT_FALSE(picker.frameGeometry().intersects(owner.frameGeometry()));
    EXPECT_EQ(picker.frameGeometry().left(), owner.frameGeometry().right() + 1);

    owner.move(free.right() - 320, free.top() + 40);
    showPickerOver(owner, picker);
    tarvel::qt::keepOffWindow(&picker, &owner);
    EXPECT_FALSE(picker.frameGeometry().intersects(owner.frameGeometry()));
    EXPECT_EQ(picker.frameGeometry().right() + 1, owner.frameGeometry().left());

    const QPoint away = picker.pos();
    tarvel::qt::keepOffWindow(&picker, &owner);
    EXPECT_EQ(picker.pos(), away);
}

// A window in the middle of the screen with less room than the picker on either
// side (a variant tree beside a manager at 1024x768): the picker is narrowed to the
// roomier side and stands there, covering none of the window; with no room for a
// picker at all it goes against the screen's edge as before.
TEST_F(Keeper, APickerWithoutRoomBesideItsWindowIsNarrowedToStandBesideIt) {
    const QRect free = freeArea();
    QWidget owner, picker(nullptr, Qt::Tool);
    picker.resize(260, 200);
    owner.resize(free.width() - 2 * 180 - 40, 300);  // 180 px on the left, 220 on the right
    owner.move(free.left() + 180, free.top() + 40);
    showPickerOver(owner, picker);
    tarvel::qt::keepOffWindow(&picker, &owner);
    settle();
    EXPECT_FALSE(picker.frameGeometry().intersects(owner.frameGeometry()));
    EXPECT_EQ(picker.frameGeometry().left(), owner.frameGeometry().right() + 1);
    EXPECT_LE(picker.frameGeometry().right(), free.right());
    EXPECT_GE(picker.width(), tarvel::qt::kNarrowestPicker);

    owner.resize(free.width() - 2 * 60, 300);
    owner.move(free.left() + 60, free.top() + 40);
    picker.resize(260, 200);
    showPickerOver(owner, picker);
    tarvel::qt::keepOffWindow(&picker, &owner);
    settle();
    EXPECT_EQ(picker.width(), 260);
    EXPECT_TRUE(free.contains(picker.frameGeometry()));
}

}  // namespace
