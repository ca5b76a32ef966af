/*
 * Checks that windows fit their screen with their buttons in reach, that the purge lists have no
 * box on blank lines, and that French texts keep their accents. The tests that cover every window
 * call startFresh first and makeAll next, because windows are made on demand and take their texts
 * at that moment. They then walk Qt's top-level widgets. Since an empty walk would pass unnoticed,
 * each of these tests also demands a minimum count.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include "dict/TSysUniteFrm.h"
#include "forms/TForme00Frm.h"
#include "forms/TForme0Frm.h"
#include "qt/widget_helpers.h"
#include "shell/TEffacerFrm.h"
#include "shell_fixture.h"

namespace {

// Every data window of the program (the two service instances are never shown).
std::vector<TForme0Frm*> dataWindows() {
    std::vector<TForme0Frm*> out;
    // The cast keeps TForme0Frm and the classes derived from it; the two service instances are
    // then left out by address.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TForme0Frm*>(w); f && f != window<TForme0Frm>() && f != window<TForme00Frm>()) out.push_back(f);
    return out;
}

// The child's rectangle in the coordinates of the window, however many containers lie between. The
// window must be an ancestor of the child, as mapTo requires.
QRect placeIn(const QWidget* child, const QWidget* window) { return {child->mapTo(window, QPoint()), child->size()}; }

TEST_F(Shell, EveryDataWindowFitsA1024By768ScreenWithItsCloseAndQuitButtons) {
    startFresh();
    // Every window, as none is made before it is asked for.
    tarvel::ui::windowRegistry().makeAll();
    // A fixed rectangle stands for the screen, so the result does not depend on the machine
    // running the test.
    const QRect screen(0, 0, 1024, 768);
    const std::vector<TForme0Frm*> windows = dataWindows();
    ASSERT_GT(windows.size(), 10u);
    for (TForme0Frm* w : windows) {
        SCOPED_TRACE(w->objectName().toStdString());
        // From this corner only 724 x 568 pixels remain on the screen, so a larger window has to
        // be moved or shrunk by fitInto.
        w->move(300, 200);
        // The check below adds 32 pixels to the height: a window at y = 0 may be at most 736 high,
        // as 736 + 32 = 768.
        tarvel::qt::fitInto(w, screen);
        // The frame is not known before the window is mapped: a title bar is allowed for.
        EXPECT_TRUE(screen.contains(QRect(w->pos(), w->size().grownBy(QMargins(0, 32, 0, 0)))))
            << w->width() << "x" << w->height() << " at " << w->x() << "," << w->y();
        // These windows are not shown, so the layout is applied by hand; otherwise the buttons
        // might not yet have their places for the new size.
        w->layout()->setGeometry(w->rect());
        for (const QPushButton* b : {w->BoutFermer, w->BtBnQuitter}) {
            EXPECT_TRUE(w->rect().contains(placeIn(b, w))) << b->objectName().toStdString();
            // A button squeezed to no width could still lie inside the window, yet nobody could
            // click it.
            EXPECT_GT(b->width(), 0);
        }
    }
}

TEST_F(Shell, AShownDataWindowFitsTheScreenItIsOn) {
    std::string file = dataFile("ferme.tvl");
    startFresh();
    openThroughMenu(file);
    MainForm->BtUniteClick();
    ASSERT_TRUE(window<TSysUniteFrm>()->isVisible());
    const QRect free = window<TSysUniteFrm>()->screen()->availableGeometry();
    // This is a condition of the test, not a result: on a wider screen the window could fit
    // without being adjusted.
    ASSERT_LT(free.width(), 1280);  // the window was made for a larger screen
    // The window is shown, so its real frame can be checked, with no allowance for a title bar.
    EXPECT_TRUE(free.contains(window<TSysUniteFrm>()->frameGeometry()))
        << window<TSysUniteFrm>()->frameGeometry().width() << "x" << window<TSysUniteFrm>()->frameGeometry().height();
    EXPECT_TRUE(window<TSysUniteFrm>()->rect().contains(placeIn(window<TSysUniteFrm>()->BtBnQuitter, window<TSysUniteFrm>())));
}

TEST_F(Shell, ThePurgeWindowShowsNoEmptyLineToTick) {
    startFresh();
    MainForm->BtBnNettoyerClick();
    const QList<QListWidget*> lists = window<TEffacerFrm>()->findChildren<QListWidget*>();
    ASSERT_FALSE(lists.isEmpty());
    int separators = 0;
    for (const QListWidget* list : lists) {
        for (int i = 0; i < list->count(); ++i) {
            const QListWidgetItem* item = list->item(i);
            SCOPED_TRACE(list->objectName().toStdString() + " line " + std::to_string(i));
            const bool tickable = item->flags() & Qt::ItemIsUserCheckable;
            EXPECT_EQ(tickable, !item->text().isEmpty());
            // Qt draws a box as soon as the check state role holds a value, even Unchecked. A gap
            // must therefore hold no value at all.
            EXPECT_EQ(item->data(Qt::CheckStateRole).isValid(), tickable);
            if (!tickable) {
                ++separators;
                // A gap is lower than a line of text, so it reads as a space between groups.
                EXPECT_LT(list->visualItemRect(item).height(), list->fontMetrics().height());
            }
        }
    }
    EXPECT_EQ(separators, 3);
    // Ticking all leaves the gaps without a box.
    window<TEffacerFrm>()->BtDefTous->click();
    // Setting a check state on a gap would give it a box, so "all" has to pass the gaps over.
    for (int i = 0; i < window<TEffacerFrm>()->ChLBDef->count(); ++i)
        EXPECT_EQ(window<TEffacerFrm>()->ChLBDef->item(i)->data(Qt::CheckStateRole).isValid(),
                  !window<TEffacerFrm>()->ChLBDef->item(i)->text().isEmpty());
}

TEST_F(Shell, NoWindowShowsAFrenchWordWithoutItsAccent) {
    startFresh();
    // Every window, made once the tables are loaded: each takes its texts then.
    tarvel::ui::windowRegistry().makeAll();
    // The words seen without their accents.
    const QRegularExpression unaccented(QStringLiteral("\\b(Modifie|[Cc]ategories?)\\b"));
    // The pattern matches whole words: "Modifie" is reported, while "Modifier" and "Modifié" are
    // not.
    auto check = [&](const QString& text, const QObject* where) {
        EXPECT_FALSE(unaccented.match(text).hasMatch())
            << where->objectName().toStdString() << ": " << text.toStdString();
    };
    int seen = 0;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        check(top->windowTitle(), top);
        // The comma runs the check and the count for each label in one statement; window titles
        // are checked but not counted.
        for (const QLabel* l : top->findChildren<QLabel*>()) check(l->text(), l), ++seen;
        for (const QAbstractButton* b : top->findChildren<QAbstractButton*>()) check(b->text(), b), ++seen;
        for (const QGroupBox* g : top->findChildren<QGroupBox*>()) check(g->title(), g), ++seen;
    }
    EXPECT_GT(seen, 100);
}

}  // namespace
