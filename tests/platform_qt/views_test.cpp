#include <gtest/gtest.h>

#include "support/qt_test_app.h"
#include "support/qt_warnings.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include "qt/drawing_widget.h"
#include "qt/grid_view.h"
#include "qt/list_views.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_print_service.h"
#include "qt/tree_view.h"

using namespace tarvel::platform;
using tarvel::qt::ComboBoxView;
using tarvel::qt::DrawingWidget;
using tarvel::qt::GridView;
using tarvel::qt::ListBoxView;
using tarvel::qt::TreeView;

namespace {


// Types characters QTest cannot name (beyond ASCII) as a keyboard would.
void typeText(QWidget* w, const QString& s) {
    for (QChar c : s) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

void numericFilter(char& k) {
    if (k == ',') k = '.';
    else if (!((k >= '0' && k <= '9') || k == '-' || k == '.' || k == '\b')) k = 0;
}

// A shown grid of 4 columns and 5 rows (one fixed of each), editing on.
class GridViewTest : public ::testing::Test {
protected:
    explicit GridViewTest(bool alwaysShowEditor = true) {
        GridOptions o;
        o.editing = true;
        o.alwaysShowEditor = alwaysShowEditor;
        grid.setOptions(o);
        grid.setKeyFilter(2, numericFilter);
        grid.OnClick = [this] { clicks.push_back({grid.Col(), grid.Row()}); };
        view.resize(400, 300);
        view.show();
        // The editor opens in the view the keyboard works in.
        QApplication::setActiveWindow(&view);
        view.setFocus();
    }
    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(view.cellEditor()); }
    void click(int col, int row) {
        QRect r = view.visualRect(view.tableModel()->index(row, col));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, r.center());
    }
    GridModel grid{4, 5};
    GridView view{grid};
    std::vector<std::pair<int, int>> clicks;
};

TEST_F(GridViewTest, UserMovesByMouseAndKeyboardClickProgramMovesDoNot) {
    grid.setCursor(2, 3);
    EXPECT_EQ(view.currentIndex().row(), 3);
    EXPECT_EQ(view.currentIndex().column(), 2);
    EXPECT_TRUE(clicks.empty());

    QTest::keyClick(&view, Qt::Key_Down);
    click(3, 1);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 4}, {3, 1}, {2, 1}}));

    // Fixed cells cannot take the cursor: a click there is no move.
    click(0, 2);
    click(2, 0);
    EXPECT_EQ(clicks.size(), 3u);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridViewTest, AHandlerThatPutsTheCursorBackIsShownWithoutAnotherClick) {
    grid.setCursor(1, 1);
    grid.OnClick = [this] {
        clicks.push_back({grid.Col(), grid.Row()});
        grid.setCol(1);
        grid.setRow(1);
    };
    click(3, 3);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_EQ(view.currentIndex().column(), 1);
}

TEST_F(GridViewTest, EditorWritesEveryKeystrokeThroughAfterTheColumnFilter) {
    grid.setCursor(2, 1);
    ASSERT_NE(editor(), nullptr);
    std::vector<std::string> seen;
    grid.OnCellChanged = [&](int c, int r) { seen.push_back(grid.Cells(c, r)); };
    QTest::keyClicks(editor(), "1a2,5");
    EXPECT_EQ(grid.Cells(2, 1), "12.5");
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "12", "12.", "12.5"}));
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(grid.Cells(2, 1), "12.");

    // A free-text column takes every key, accented letters in the code page.
    grid.setCursor(3, 2);
    ASSERT_NE(editor(), nullptr);
    typeText(editor(), QString::fromUtf8("blé"));
    EXPECT_EQ(grid.Cells(3, 2), "bl\xE9");
    // A character the code page cannot hold is refused.
    typeText(editor(), QString::fromUtf8("ł"));
    EXPECT_EQ(grid.Cells(3, 2), "bl\xE9");
}

TEST_F(GridViewTest, ProgramWritesReachTheOpenEditor) {
    grid.setCursor(1, 1);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "abc");
    grid.setCell(1, 1, "1 234");
    EXPECT_EQ(editor()->text(), QString("1 234"));
    EXPECT_EQ(view.tableModel()->index(2, 3).data().toString(), QString(""));
    grid.setCell(3, 2, "x");
    EXPECT_EQ(view.tableModel()->index(2, 3).data().toString(), QString("x"));
}

TEST_F(GridViewTest, CtrlKeysGoThroughTheFilterAndOnKeyDown) {
    grid.setCursor(2, 1);
    ASSERT_NE(editor(), nullptr);
    int downs = 0;
    grid.OnKeyDown = [&](const GridKey& k) {
        downs += k.letter != 0;  // the Control key itself comes too
        return k.ctrl && k.letter == 'K';
    };
    tarvel::qt::QtClipboard().setText("abc");
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);  // numeric column: paste refused
    EXPECT_EQ(grid.Cells(2, 1), "");
    QTest::keyClick(editor(), Qt::Key_K, Qt::ControlModifier);  // handled by the window
    EXPECT_EQ(downs, 2);

    // A free-text column lets the editor paste, written through at once.
    grid.setCursor(3, 1);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClick(editor(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(grid.Cells(3, 1), "abc");
    // A key the editor leaves moves the cursor, once.
    QTest::keyClick(editor(), Qt::Key_Down);
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{3, 2}}));
    EXPECT_EQ(downs, 3);
}

class ClosedEditorGridViewTest : public GridViewTest {
protected:
    ClosedEditorGridViewTest() : GridViewTest(false) {}
};

TEST_F(ClosedEditorGridViewTest, TheKeyThatOpensTheEditorIsFilteredToo) {
    grid.setCursor(2, 2);
    EXPECT_EQ(editor(), nullptr);
    QTest::keyClick(&view, Qt::Key_A);  // refused: no editor, no search moving the cursor
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(grid.Cells(2, 2), "");
    QTest::keyClick(&view, Qt::Key_Comma);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(grid.Cells(2, 2), ".");
    QTest::keyClicks(editor(), "5");
    EXPECT_EQ(grid.Cells(2, 2), ".5");
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(GridViewTest, RowsAndOptionsChangedByTheProgramAreShown) {
    grid.setCell(1, 4, "last");
    grid.insertRow(2);
    EXPECT_EQ(view.tableModel()->rowCount(), 6);
    EXPECT_EQ(view.tableModel()->index(5, 1).data().toString(), QString("last"));
    grid.setColWidth(1, 150);
    EXPECT_EQ(view.columnWidth(1), 150);
    grid.setColHidden(3, true);
    EXPECT_TRUE(view.isColumnHidden(3));
    GridOptions o = grid.Options();
    o.rowSelect = true;
    o.editing = false;
    grid.setOptions(o);
    EXPECT_EQ(editor(), nullptr);
    EXPECT_FALSE(view.tableModel()->flags(view.tableModel()->index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(view.selectionModel()->selectedIndexes().size(), 3);
}

TEST(ListViews, UserChoicesClickProgramChoicesAreSilent) {
    ListModel list;
    list.Add("a");
    list.Add("b");
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    ListBoxView view(list);
    view.show();
    list.setItemIndex(1);
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(0, 0)).center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(list.ItemIndex(), 0);
    list.Add("c");
    EXPECT_EQ(view.model()->rowCount(), 3);
    EXPECT_EQ(view.currentIndex().row(), 0);
}

TEST(ListViews, CheckListTicksReachTheModel) {
    CheckListModel list;
    list.Add("a");
    list.Add("b");
    list.setChecked(1, true);
    std::vector<int> ticked;
    list.OnClickCheck = [&](int i) { ticked.push_back(i); };
    ListBoxView view(list);
    EXPECT_EQ(view.model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    view.model()->setData(view.model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(list.Checked(0));
    EXPECT_EQ(ticked, std::vector<int>{0});
}

TEST(ListViews, ComboShowsItsTextUntilAChoice) {
    ComboModel combo;
    combo.setText("???");
    combo.Add("2020", Payload::ofCode(2020));
    combo.Add("2021", Payload::ofCode(2021));
    int clicks = 0;
    combo.OnClick = [&] { ++clicks; };
    ComboBoxView view(combo);
    EXPECT_EQ(view.currentIndex(), -1);
    EXPECT_EQ(view.placeholderText(), QString("???"));
    combo.setItemIndex(1);
    EXPECT_EQ(view.currentIndex(), 1);
    emit view.activated(0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo.data(combo.ItemIndex()).code(), 2020);
}

TEST(TreeViews, SelectionAndExpansionFollowBothWays) {
    TreeModel tree;
    TreeNode* cat = tree.AddChild(nullptr, "Cereals");
    TreeNode* wheat = tree.AddChild(cat, "Wheat");
    tree.AddChild(nullptr, "[...]", Payload::ofCode(15));
    int clicks = 0;
    tree.OnClick = [&] { ++clicks; };
    TreeView view(tree);
    view.show();
    tree.Expand(cat);
    EXPECT_TRUE(view.isExpanded(view.itemModel()->indexOf(cat)));
    tree.setSelected(wheat);
    EXPECT_EQ(tarvel::qt::TreeItemModel::nodeOf(view.currentIndex()), wheat);
    EXPECT_EQ(clicks, 0);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tree.Selected()->Data().code(), 15);
    view.collapse(view.itemModel()->indexOf(cat));
    EXPECT_FALSE(cat->Expanded());
    // A rebuilt tree shows the model's expansion.
    tree.Expand(cat);
    tree.MoveTo(cat, tree.Top(1), TreeModel::Place::After);
    EXPECT_TRUE(view.isExpanded(view.itemModel()->indexOf(cat)));
    EXPECT_EQ(view.model()->index(0, 0).data().toString(), QString("[...]"));
}

// Windows delete their views before or after the models they show: a view that
// went is never told of a change again, whichever view it was.
TEST(Views, AViewThatWentNoLongerWatchesItsModel) {
    ListModel list;
    ComboModel combo;
    TreeModel tree;
    GridModel grid(3, 3, 1, 1);
    delete new ListBoxView(list);
    delete new ComboBoxView(combo);
    delete new TreeView(tree);
    delete new GridView(grid);
    // A change told to a view that went would read freed memory (the sanitizer stops the test).
    list.Add("a");
    list.setItemIndex(0);
    combo.Add("b");
    combo.setItemIndex(0);
    tree.AddChild(nullptr, "c");
    tree.setSelected(tree.Top(0));
    grid.setRowCount(5);
    grid.setCell(1, 1, "d");
    grid.setCursor(2, 2);
    // A view that comes later is told as before.
    ListBoxView shown(list);
    EXPECT_EQ(shown.currentIndex().row(), 0);
    list.Add("e");
    EXPECT_EQ(shown.model()->rowCount(), 2);
    GridView table(grid);
    grid.setCell(1, 2, "f");
    EXPECT_EQ(table.model()->index(2, 1).data().toString(), QString("f"));
}

TEST(Printing, APdfIsWrittenFromDrawingCommands) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PrintDocument doc = textDocument("Marges", "Bl\xE9\t12\nOrge\t7\n", Orientation::Landscape);
    Drawing& chart = doc.newPage();
    chart.brush = {colors::Aqua, BrushStyle::Cross};
    chart.rectangle(50, 50, 300, 200);
    chart.line(50, 200, 300, 50);
    chart.textRight(300, 210, "1 234");
    std::string path = QFile::encodeName(dir.filePath("out.pdf")).toStdString();
    std::string error;
    tarvel::qt::QtPrintService service;
    ASSERT_TRUE(service.writePdf(doc, path, error)) << error;
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    EXPECT_GT(bytes.size(), 500);
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_FALSE(service.writePdf(PrintDocument{}, path + "2", error));
    EXPECT_FALSE(service.writePdf(doc, dir.filePath("missing/x.pdf").toStdString(), error));
}

TEST(Charts, TheWidgetPaintsTheCommandsScaledToItsSize) {
    Drawing d(100, 100);
    d.pen.style = PenStyle::None;
    d.brush = {Color::fromBgr(0x0000FF), BrushStyle::Solid};
    d.rectangle(0, 0, 50, 50);
    DrawingWidget w;
    w.resize(200, 200);
    w.setDrawing(d);
    QImage shot = w.grab().toImage();
    EXPECT_EQ(shot.pixelColor(50, 50), QColor(255, 0, 0));
    EXPECT_NE(shot.pixelColor(150, 150), QColor(255, 0, 0));
    double x = -1, y = -1;
    w.OnMouseDown = [&](double px, double py, bool) {
        x = px;
        y = py;
    };
    QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_DOUBLE_EQ(x, 50);
    EXPECT_DOUBLE_EQ(y, 30);
}

TEST(Clipboard, TextsCrossInTheCodePage) {
    tarvel::qt::QtClipboard cb;
    cb.setText("Bl\xE9\t1.5\r\n");
    ASSERT_TRUE(cb.hasText());
    std::string text, error;
    ASSERT_TRUE(cb.text(text, error));
    EXPECT_EQ(text, "Bl\xE9\t1.5\r\n");
    QGuiApplication::clipboard()->setText(QString::fromUtf8("ł"));
    EXPECT_FALSE(cb.text(text, error));
    EXPECT_FALSE(error.empty());
    // Tabs and line breaks part a block; any other control character refuses it.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Pr\0et\t5", 7));
    EXPECT_FALSE(cb.text(text, error));
    EXPECT_EQ(error, "Caract\xE8re de contr\xF4le non admis (U+0000)");
    cb.clear();
}

// What is typed or pasted into a cell's editor holds no control character but the
// tab: the cell keeps its text.
TEST_F(GridViewTest, ACellRefusesControlCharacters) {
    grid.setCell(1, 1, "Pret");
    QAbstractItemModel* model = view.tableModel();
    EXPECT_FALSE(model->setData(model->index(1, 1), QString::fromUtf8("Pr\0et", 5), Qt::EditRole));
    EXPECT_FALSE(model->setData(model->index(1, 1), QString::fromUtf8("a\x1B" "b"), Qt::EditRole));
    EXPECT_EQ(grid.Cells(1, 1), "Pret");
    EXPECT_TRUE(model->setData(model->index(1, 1), QString::fromUtf8("a\tb"), Qt::EditRole));
    EXPECT_EQ(grid.Cells(1, 1), "a\tb");
}

}  // namespace

namespace {

// A column widens to show its widest text whole, once the cells are filled.
TEST_F(GridViewTest, ColumnsWidenToTheirWidestText) {
    grid.setColWidth(1, 20);
    grid.setCell(1, 1, "1 234 567.00");
    QCoreApplication::processEvents();
    const int needed = QFontMetrics(view.font()).horizontalAdvance(QStringLiteral("1 234 567.00"));
    EXPECT_GE(view.columnWidth(1), needed);
    // A narrow text leaves the width the program gave.
    grid.setColWidth(2, 80);
    grid.setCell(2, 1, "1");
    QCoreApplication::processEvents();
    EXPECT_EQ(view.columnWidth(2), 80);
    // The wide text gone, its column goes back to its own width; the others stay.
    grid.setCell(1, 1, "2");
    QCoreApplication::processEvents();
    EXPECT_EQ(view.columnWidth(1), 20);
    EXPECT_EQ(view.columnWidth(2), 80);
}

}  // namespace

// A very long name widens its column up to half the view only; it ends with
// an ellipsis and its tip shows it whole. A short text has no tip.
TEST_F(GridViewTest, ALongTextIsCappedAndShownWholeInItsTip) {
    const std::string longName(300, 'n');
    grid.setCell(3, 1, longName);
    grid.setCell(1, 1, "78.00");
    QCoreApplication::processEvents();
    EXPECT_LE(view.columnWidth(3), view.viewport()->width() / 2);
    EXPECT_GE(view.columnWidth(3), grid.ColWidths(3));
    EXPECT_GE(view.columnWidth(1), QFontMetrics(view.font()).horizontalAdvance(QStringLiteral("78.00")));

    auto tipAt = [&](int col, int row) {
        QRect r = view.visualRect(view.tableModel()->index(row, col));
        QHelpEvent tip(QEvent::ToolTip, r.center(), view.viewport()->mapToGlobal(r.center()));
        QApplication::sendEvent(view.viewport(), &tip);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(1, 1), QString());
    EXPECT_EQ(tipAt(3, 1), QString::fromStdString(longName));

    // A wider view lets the column grow with it, still within half of it.
    view.resize(1000, 300);
    QCoreApplication::processEvents();
    EXPECT_GT(view.columnWidth(3), 400);
    EXPECT_LE(view.columnWidth(3), view.viewport()->width() / 2);
}

namespace {

GridOptions editorAlwaysOpen() {
    GridOptions o;
    o.editing = true;
    o.alwaysShowEditor = true;
    return o;
}

}  // namespace

// Two grids of one window that both keep their editor open: the focus goes to
// the one the user enters and stays there; a hidden grid opens no editor.
TEST(GridViewFocus, TwoAlwaysOpenGridsShareTheFocusAndAHiddenOneStaysClosed) {
    GridModel a(3, 3), b(3, 3);  // outlive the window and its views
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    a.setOptions(editorAlwaysOpen());
    b.setOptions(editorAlwaysOpen());
    auto* va = new GridView(a, &window);
    auto* vb = new GridView(b, &window);
    layout->addWidget(va);
    layout->addWidget(vb);
    window.show();
    QApplication::setActiveWindow(&window);
    a.setCursor(1, 1);
    b.setCursor(1, 1);

    va->setFocus();
    ASSERT_NE(va->cellEditor(), nullptr);
    vb->setFocus();
    ASSERT_NE(vb->cellEditor(), nullptr);
    EXPECT_TRUE(vb->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(va->cellEditor(), nullptr);
    va->setFocus();
    EXPECT_TRUE(va->isAncestorOf(QApplication::focusWidget()));

    vb->hide();
    b.setCursor(2, 2);
    EXPECT_EQ(vb->cellEditor(), nullptr);
}

namespace {

// A grid that gets one more empty row when its last row is left with a text,
// as the data windows add the next row to type in.
class GrowingGridTest : public GridViewTest {
protected:
    GrowingGridTest() {
        grid.OnClick = [this] {
            clicks.push_back({grid.Col(), grid.Row()});
            const int last = grid.RowCount() - 1;
            if (!grid.rowIsBlank(last, 1)) grid.setRowCount(grid.RowCount() + 1);
        };
    }
};

}  // namespace

TEST_F(GrowingGridTest, TheKeysTypedAfterARowIsMadeReachTheirCell) {
    QtWarnings warnings;
    grid.setCursor(1, 4);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "zz");
    QTest::keyClick(editor(), Qt::Key_Tab);
    ASSERT_EQ(grid.RowCount(), 6);
    EXPECT_EQ(grid.Col(), 2);
    ASSERT_NE(editor(), nullptr);
    EXPECT_TRUE(view.isAncestorOf(QApplication::focusWidget()));
    QTest::keyClicks(editor(), "12");
    EXPECT_EQ(grid.Cells(1, 4), "zz");
    EXPECT_EQ(grid.Cells(2, 4), "12");

    // By mouse, on the row the last one made.
    grid.setCursor(1, 5);
    QTest::keyClicks(editor(), "yy");
    click(3, 5);
    ASSERT_EQ(grid.RowCount(), 7);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "700");
    EXPECT_EQ(grid.Cells(3, 5), "700");
    EXPECT_EQ(warnings.lines, std::vector<std::string>{});
}

TEST_F(GrowingGridTest, RowsTakenAwayKeepTheEditorAndTheKeyboardInTheGrid) {
    grid.setCursor(1, 2);
    QTest::keyClicks(editor(), "ab");
    grid.deleteRow(3);  // below the editor: it stays
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "c");
    EXPECT_EQ(grid.Cells(1, 2), "abc");
    grid.deleteRow(2);  // its own row: it opens again where the grid's cursor went
    QApplication::processEvents();
    EXPECT_TRUE(view.isAncestorOf(QApplication::focusWidget()));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(view.currentIndex().row(), grid.Row());
    EXPECT_TRUE(clicks.empty());  // none of this was the user's move
}

// Enter leaves the cell for the next one, as Tab does; Shift+Enter goes back;
// a window that takes Enter keeps it.
TEST_F(GridViewTest, EnterMovesToTheNextCell) {
    QtWarnings warnings;
    grid.setCursor(1, 1);
    QTest::keyClicks(editor(), "a");
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(grid.Cells(1, 1), "a");
    EXPECT_EQ(grid.Col(), 2);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "5");
    QTest::keyClick(editor(), Qt::Key_Enter);
    QTest::keyClick(editor(), Qt::Key_Return);  // the last column: the next row's first free cell
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(1, 2));
    QTest::keyClick(editor(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(std::make_pair(grid.Col(), grid.Row()), std::make_pair(3, 1));
    EXPECT_EQ(grid.Cells(2, 1), "5");
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{2, 1}, {3, 1}, {1, 2}, {3, 1}}));

    grid.OnKeyDown = [](const GridKey& k) { return k.code == GridKey::Enter; };
    QTest::keyClick(editor(), Qt::Key_Return);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(warnings.lines, std::vector<std::string>{});
}

TEST_F(ClosedEditorGridViewTest, EnterMovesToTheNextCellWithoutAnEditorToo) {
    grid.setCursor(1, 1);
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(editor(), nullptr);
}

// A filled cell the user reaches (click, arrow, Tab, or the program's move) is
// replaced by what is typed, as in a spreadsheet; F2 and a double-click edit
// inside its text. Clicking the cell again before typing keeps it whole.
TEST_F(GridViewTest, TypingReplacesAReachedCellAndF2OrADoubleClickEditInside) {
    for (int r = 1; r <= 4; ++r) grid.setCell(2, r, "104");
    grid.setCell(3, 1, "7.00");
    grid.setCursor(1, 1);

    click(2, 1);  // a cell not current
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "-5");
    EXPECT_EQ(grid.Cells(2, 1), "-5");

    click(2, 2);
    click(2, 2);  // on its open editor, where the text lies
    QTest::mouseClick(editor(), Qt::LeftButton, {}, QPoint(4, editor()->height() / 2));
    QTest::keyClicks(editor(), "99");
    EXPECT_EQ(grid.Cells(2, 2), "99");

    QTest::keyClick(editor(), Qt::Key_Down);  // reached by the keyboard
    ASSERT_EQ(grid.Row(), 3);
    QTest::keyClicks(editor(), "250");
    EXPECT_EQ(grid.Cells(2, 3), "250");
    QTest::keyClick(editor(), Qt::Key_Tab);
    QTest::keyClicks(editor(), "8");
    EXPECT_EQ(grid.Cells(3, 3), "8");

    // Left and Right go from cell to cell until the text is entered.
    grid.setCursor(2, 4);
    QTest::keyClick(editor(), Qt::Key_Right);
    EXPECT_EQ(grid.Col(), 3);
    QTest::keyClick(editor(), Qt::Key_Left);
    EXPECT_EQ(grid.Col(), 2);

    // F2 puts the caret at the end of the text.
    QTest::keyClick(editor(), Qt::Key_F2);
    QTest::keyClicks(editor(), "5");
    EXPECT_EQ(grid.Cells(2, 4), "1045");
    QTest::keyClick(editor(), Qt::Key_Left);  // now the caret moves inside
    QTest::keyClick(editor(), Qt::Key_Backspace);
    EXPECT_EQ(grid.Cells(2, 4), "105");
    EXPECT_EQ(grid.Col(), 2);

    // A double-click puts the caret where it fell: here before the text.
    grid.setCursor(3, 1);
    ASSERT_NE(editor(), nullptr);
    QTest::mouseDClick(editor(), Qt::LeftButton, {}, QPoint(1, editor()->height() / 2));
    QTest::keyClicks(editor(), "1");
    EXPECT_EQ(grid.Cells(3, 1), "17.00");
}

// An editor opened again on the cell being typed in (a window refilling its
// grid) keeps what was typed: the next key goes after it.
TEST_F(GridViewTest, AnEditorOpenedAgainOnTheCellTypedInKeepsTheText) {
    grid.setCell(1, 2, "abc");
    grid.setCursor(1, 2);
    QTest::keyClicks(editor(), "x");
    EXPECT_EQ(grid.Cells(1, 2), "x");
    QPointer<QLineEdit> first(editor());
    grid.swapRows(3, 4);  // the rows are laid out again: the editor is made again
    QApplication::processEvents();
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "y");
    EXPECT_EQ(grid.Cells(1, 2), "xy");
}

// A grid that opens its editor on a key or a double-click only.
TEST_F(ClosedEditorGridViewTest, TheOpeningKeyReplacesAndADoubleClickEditsInside) {
    grid.setCell(2, 2, "104");
    grid.setCell(2, 3, "106");
    grid.setCursor(2, 2);
    QTest::keyClick(&view, Qt::Key_9);
    QTest::keyClicks(editor(), "9");
    EXPECT_EQ(grid.Cells(2, 2), "99");

    QTest::keyClick(editor(), Qt::Key_Escape);
    grid.setCursor(2, 3);
    QTest::keyClick(&view, Qt::Key_F2);
    ASSERT_NE(editor(), nullptr);
    QTest::keyClicks(editor(), "5");
    EXPECT_EQ(grid.Cells(2, 3), "1065");
}
