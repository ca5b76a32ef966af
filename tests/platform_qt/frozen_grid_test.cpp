/*
 * Checks, with real widgets and events, that a GridView keeps the fixed rows and columns of its
 * GridModel in place while the rest scrolls. The fixed cells are drawn by table views of their
 * own, laid over the main one, so most tests change the main view or the model and then read the
 * overlays back. Positions depend on events being processed after the view is shown or scrolled.
 * Indexes take row then column, while the model's own calls take column then row.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "qt/grid_view.h"

using tarvel::platform::GridModel;
using tarvel::qt::GridView;

namespace {

// A grid wider and taller than its view, with one title row and two fixed columns.
struct WideGrid {
    // 30 columns of 80 pixels make 2400, against a view 400 wide; the two fixed columns take 160
    // of it.
    WideGrid() : grid(30, 40, 2, 1), view(grid) {
        for (int c = 0; c < 30; ++c) grid.setColWidth(c, 80);
        for (int c = 0; c < 30; ++c) grid.setCell(c, 0, "T" + std::to_string(c));
        // Runs after the titles, so the corner cell ends with "0" in place of "T0".
        for (int r = 0; r < 40; ++r) grid.setCell(0, r, std::to_string(r));
        view.resize(400, 300);
        view.show();
        QCoreApplication::processEvents();
    }
    // Declared before the view, which is built on it and must be destroyed first.
    GridModel grid;
    GridView view;
};

}  // namespace

TEST(FrozenGrid, FixedRowsAndColumnsStayWhileTheGridScrolls) {
    WideGrid w;
    QTableView* top = w.view.frozenTop();
    QTableView* left = w.view.frozenLeft();
    ASSERT_TRUE(top && left && w.view.frozenCorner());
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(left->isVisible());
    EXPECT_EQ(top->height(), w.grid.DefaultRowHeight());
    EXPECT_EQ(left->width(), 160);

    // The bars must count in pixels: counted in columns, the value would be capped below 30.
    w.view.horizontalScrollBar()->setValue(500);
    w.view.verticalScrollBar()->setValue(300);
    QCoreApplication::processEvents();
    // The title row follows the columns, the fixed columns follow the rows...
    EXPECT_EQ(top->horizontalScrollBar()->value(), 500);
    EXPECT_EQ(left->verticalScrollBar()->value(), 300);
    // ...and neither leaves its place.
    EXPECT_EQ(top->geometry().top(), w.view.viewport()->geometry().top());
    EXPECT_EQ(left->geometry().left(), w.view.viewport()->geometry().left());
    EXPECT_EQ(top->verticalScrollBar()->value(), 0);
    EXPECT_EQ(left->horizontalScrollBar()->value(), 0);
}

TEST(FrozenGrid, TheCursorIsNeverHiddenUnderTheFixedColumns) {
    WideGrid w;
    w.view.horizontalScrollBar()->setValue(800);
    QCoreApplication::processEvents();
    w.grid.setCursor(3, 5);
    w.view.scrollTo(w.view.model()->index(5, 3));
    QRect cell = w.view.visualRect(w.view.model()->index(5, 3));
    // Column 3 starts at 240, so the view must scroll back from 800 to 80 or less; stopping at 240
    // would leave the cell under the fixed columns.
    EXPECT_GE(cell.left(), 160);
}

TEST(FrozenGrid, NoFixedRowsNoTopView) {
    GridModel grid(4, 4, 0, 0);
    GridView view(grid);
    view.show();
    EXPECT_FALSE(view.frozenTop()->isVisible());
    EXPECT_FALSE(view.frozenLeft()->isVisible());
    // No events are processed before the next check: the view must react within the call.
    grid.setFixedRows(1);
    EXPECT_TRUE(view.frozenTop()->isVisible());
}

TEST(FrozenGrid, DraggingABorderInTheTitleRowResizesTheColumn) {
    WideGrid w;
    QTableView* top = w.view.frozenTop();
    QWidget* vp = top->viewport();
    int border = top->columnViewportPosition(2) + top->columnWidth(2);  // right edge of column 2
    int y = 5;
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(border, y));
    // A move has no button of its own; the left one is only held, which makes it a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(border + 30, y), vp->mapToGlobal(QPointF(border + 30, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(border + 30, y));
    // 80 + 30 = 110, in the model and in both views.
    EXPECT_EQ(w.grid.ColWidths(2), 110);
    EXPECT_EQ(w.view.columnWidth(2), 110);
    EXPECT_EQ(top->columnWidth(2), 110);

    // Not when the grid forbids it.
    auto o = w.grid.Options();
    o.colSizing = false;
    w.grid.setOptions(o);
    // Measured again, since widening column 2 pushed column 3 along by 30.
    border = top->columnViewportPosition(3) + top->columnWidth(3);
    QTest::mousePress(vp, Qt::LeftButton, {}, QPoint(border, y));
    QMouseEvent move2(QEvent::MouseMove, QPointF(border + 30, y), vp->mapToGlobal(QPointF(border + 30, y)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move2);
    QTest::mouseRelease(vp, Qt::LeftButton, {}, QPoint(border + 30, y));
    EXPECT_EQ(w.grid.ColWidths(3), 80);
}

// A shade colours a whole row, its fixed cell included; the others stay as drawn.
TEST(FrozenGrid, AShadedRowIsColouredInTheFixedColumnsToo) {
    WideGrid w;
    w.grid.setCursor(5, 10);  // away from the rows looked at
    w.view.setCellShade([](int, int row) -> std::optional<QColor> {
        if (row == 2) return QColor(192, 220, 192);
        return std::nullopt;
    });
    QCoreApplication::processEvents();
    const QImage shot = w.view.grab().toImage();
    const QImage fixed = w.view.frozenLeft()->grab().toImage();
    auto rowY = [&w](int row) { return w.view.visualRect(w.view.model()->index(row, 3)).center().y(); };
    // Three pixels inside column 3, which is clear of the fixed columns and has no text in these
    // rows.
    const int x = w.view.visualRect(w.view.model()->index(2, 3)).left() + 3;
    // The image covers the whole widget, so viewport positions are mapped to it first.
    const QPoint inView = w.view.viewport()->mapTo(&w.view, QPoint(x, rowY(2)));
    EXPECT_EQ(shot.pixelColor(inView), QColor(192, 220, 192));
    EXPECT_NE(shot.pixelColor(w.view.viewport()->mapTo(&w.view, QPoint(x, rowY(3)))), QColor(192, 220, 192));
    const int fixedY = w.view.frozenLeft()->visualRect(w.view.model()->index(2, 0)).center().y();
    // At 150 the point falls in column 1, the fixed column without row numbers.
    const QPoint inFixed = w.view.frozenLeft()->viewport()->mapTo(w.view.frozenLeft(), QPoint(150, fixedY));
    EXPECT_EQ(fixed.pixelColor(inFixed), QColor(192, 220, 192));
}
