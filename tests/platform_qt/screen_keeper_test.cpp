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
    EXPECT_EQ(tarvel::qt::frameRect(w).topLeft(), QPoint(40, 60));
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

}  // namespace
