#include <gtest/gtest.h>

#include "support/qt_test_app.h"
#include "support/qt_warnings.h"
#include "support/scripted_dialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "qt/grid_view.h"

// The keys of a grid as a spreadsheet takes them, on the grid view itself with real
// key and mouse events: a table of key sequences and the texts they leave in the cells.

using tarvel::platform::GridModel;
using tarvel::platform::GridOptions;
using tarvel::platform::GridRect;
using tarvel::qt::GridView;

namespace {

// Columns: 0 fixed (row titles), 1 locked (a year), 2 text, 3 and 4 numbers, 5 locked
// (a total); rows 1 to 3 under one title row.
constexpr int kLockedYear = 1, kText = 2, kFirst = 3, kSecond = 4, kTotal = 5;

class KeyedGrid {
public:
    KeyedGrid() : grid(6, 4) {
        GridOptions o;
        o.editing = true;
        o.alwaysShowEditor = true;
        grid.setOptions(o);
        for (int col : {kFirst, kSecond})
            grid.setKeyFilter(col, [](char& k) {
                if (k == ',') k = '.';
                else if (!((k >= '0' && k <= '9') || k == '-' || k == '.' || k == '\b')) k = 0;
            });
        grid.CellLocked = [](int col, int) { return col == kLockedYear || col == kTotal; };
        for (int r = 1; r <= 3; ++r) grid.setCell(kLockedYear, r, std::to_string(2023 + r));
        grid.setCell(kText, 1, "abc");
        grid.setCell(kFirst, 1, "10");
        grid.setCell(kSecond, 1, "7");
        grid.setCell(kTotal, 1, "17");
        grid.setCell(kFirst, 2, "1");
        grid.setCell(kSecond, 2, "20.00");
        view = std::make_unique<GridView>(grid);
        view->resize(600, 200);
        view->show();
        QApplication::setActiveWindow(view.get());
        view->setFocus();
    }

    QLineEdit* editor() const { return qobject_cast<QLineEdit*>(view->cellEditor()); }

    // The widget under a cell: its open editor, or the grid's viewport.
    QWidget* widgetAt(int col, int row, QPoint& at) const {
        const QRect r = view->visualRect(view->tableModel()->index(row, col));
        QLineEdit* e = editor();
        if (e && grid.Col() == col && grid.Row() == row && e->geometry().contains(r.center())) {
            at = QPoint(e->width() / 2, e->height() / 2);
            return e;
        }
        at = r.center();
        return view->viewport();
    }

    void mouse(QEvent::Type type, QWidget* w, QPoint at, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
        QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      mods);
        QApplication::sendEvent(w, &e);
    }

    void click(int col, int row, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QPoint at;
        QWidget* w = widgetAt(col, row, at);
        mouse(QEvent::MouseButtonPress, w, at, Qt::LeftButton, mods);
        mouse(QEvent::MouseButtonRelease, w, at, Qt::NoButton, mods);
    }

    // Down on one cell, moved over to another, up there: the events go to the
    // widget that took the press, as the mouse grab sends them.
    void drag(int col, int row, int toCol, int toRow) {
        QPoint at;
        QWidget* w = widgetAt(col, row, at);
        mouse(QEvent::MouseButtonPress, w, at, Qt::LeftButton, Qt::NoModifier);
        const QPoint to = w->mapFrom(view->viewport(),
                                     view->visualRect(view->tableModel()->index(toRow, toCol)).center());
        mouse(QEvent::MouseMove, w, to, Qt::LeftButton, Qt::NoModifier);
        mouse(QEvent::MouseButtonRelease, w, to, Qt::NoButton, Qt::NoModifier);
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
        QTest::keyClick(target, k, mods);
    }

    // Runs a sequence: characters are typed; {Name} is a key, {S-Name} with Shift;
    // {Click c.r}, {S-Click c.r}, {DblClick} (on the open editor, before its text)
    // and {Drag c.r-c.r} use the mouse.
    void run(const std::string& keys) {
        for (size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != '{') {
                QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : view.get();
                QTest::keyClicks(target, QString(QChar(keys[i])));
                continue;
            }
            const size_t end = keys.find('}', i);
            ASSERT_NE(end, std::string::npos) << keys;
            std::string token = keys.substr(i + 1, end - i - 1);
            i = end;
            Qt::KeyboardModifiers mods = Qt::NoModifier;
            if (token.rfind("S-", 0) == 0) {
                mods = Qt::ShiftModifier;
                token = token.substr(2);
            }
            int c = 0, r = 0, c2 = 0, r2 = 0;
            if (std::sscanf(token.c_str(), "Drag %d.%d-%d.%d", &c, &r, &c2, &r2) == 4) drag(c, r, c2, r2);
            else if (std::sscanf(token.c_str(), "Click %d.%d", &c, &r) == 2) click(c, r, mods);
            else if (token == "DblClick") {
                ASSERT_NE(editor(), nullptr);
                QTest::mouseDClick(editor(), Qt::LeftButton, {}, QPoint(1, editor()->height() / 2));
            } else if (token == "Right") key(Qt::Key_Right, mods);
            else if (token == "Left") key(Qt::Key_Left, mods);
            else if (token == "Up") key(Qt::Key_Up, mods);
            else if (token == "Down") key(Qt::Key_Down, mods);
            else if (token == "Enter") key(Qt::Key_Return, mods);
            else if (token == "Tab") key(mods ? Qt::Key_Backtab : Qt::Key_Tab, mods);
            else if (token == "Esc") key(Qt::Key_Escape, mods);
            else if (token == "F2") key(Qt::Key_F2, mods);
            else if (token == "Bksp") key(Qt::Key_Backspace, mods);
            else FAIL() << "unknown key " << token;
        }
    }

    GridModel grid;
    std::unique_ptr<GridView> view;
};

struct Cell {
    int col, row;
    const char* text;
};

struct KeyCase {
    const char* what;
    int col, row;  // where the cursor starts
    const char* keys;
    std::vector<Cell> cells;  // texts afterwards
    int endCol, endRow;       // where the cursor ends
    GridRect selection{};     // the block selected, when not the cursor's cell alone
};

}  // namespace

TEST(GridKeys, SequencesOfKeysAndTheTextsTheyStore) {
    const std::vector<KeyCase> cases = {
        // An arrow ends an entry started by typing and goes on.
        {"typing then Right", kFirst, 1, "150{Right}160", {{kFirst, 1, "150"}, {kSecond, 1, "160"}}, kSecond, 1},
        {"typing then Left", kSecond, 1, "8{Left}9", {{kSecond, 1, "8"}, {kFirst, 1, "9"}}, kFirst, 1},
        {"typing then Down and Up", kFirst, 1, "5{Down}6{Up}", {{kFirst, 1, "5"}, {kFirst, 2, "6"}}, kFirst, 1},
        {"an arrow on a reached cell", kFirst, 1, "{Right}{Left}{Left}x", {{kText, 1, "x"}, {kFirst, 1, "10"}}, kText, 1},
        // Only F2 or a double-click keep the arrows inside the text.
        {"F2 edits inside", kFirst, 1, "{F2}5{Left}{Left}1", {{kFirst, 1, "1105"}}, kFirst, 1},
        {"a double-click edits inside", kFirst, 1, "{DblClick}9{Right}{Right}4", {{kFirst, 1, "9104"}}, kFirst, 1},
        // A click on the cell being typed in selects it again: what is typed replaces.
        {"a click after typing", kFirst, 2, "3.505{Click 3.2}3.5", {{kFirst, 2, "3.5"}}, kFirst, 2},
        {"a click on a reached cell", kFirst, 2, "{Click 3.2}42", {{kFirst, 2, "42"}}, kFirst, 2},
        // Escape gives back the text the cursor found.
        {"Escape after typing", kSecond, 2, "7{Esc}", {{kSecond, 2, "20.00"}}, kSecond, 2},
        {"Escape after F2", kSecond, 2, "{F2}1{Esc}", {{kSecond, 2, "20.00"}}, kSecond, 2},
        {"typing after Escape replaces", kSecond, 2, "7{Esc}8", {{kSecond, 2, "8"}}, kSecond, 2},
        {"Escape keeps what a left cell took", kFirst, 2, "7{Right}{Left}{Esc}", {{kFirst, 2, "7"}}, kFirst, 2},
        // Enter and Tab go on to the next cell the user may change.
        {"Enter over locked cells", kSecond, 1, "5{Enter}x", {{kSecond, 1, "5"}, {kText, 2, "x"}}, kText, 2},
        {"Tab over locked cells", kSecond, 1, "{Tab}", {{kTotal, 1, "17"}}, kText, 2},
        {"Shift+Tab back over them", kText, 2, "{S-Tab}", {}, kSecond, 1},
        {"Enter after the last cell", kSecond, 3, "{Enter}", {}, kText, 1},
        {"a locked cell takes no key", kFirst, 1, "{Left}{Left}{Left}99",
         {{kLockedYear, 1, "2024"}, {kText, 1, "abc"}}, kLockedYear, 1},
        // A block from the cursor: Shift with an arrow or a click, or a drag.
        {"Shift+arrows", kText, 1, "{S-Right}{S-Down}", {}, kText, 1, {kText, 1, kFirst, 2}},
        {"Shift+arrows back over the cursor", kFirst, 2, "{S-Left}{S-Left}{S-Up}", {}, kFirst, 2,
         {kLockedYear, 1, kFirst, 2}},
        {"Shift+arrows after typing", kFirst, 1, "5{S-Right}", {{kFirst, 1, "5"}}, kFirst, 1, {kFirst, 1, kSecond, 1}},
        {"Shift+click", kText, 1, "{S-Click 4.3}", {}, kText, 1, {kText, 1, kSecond, 3}},
        {"a drag from the cursor's cell", kText, 1, "{Drag 2.1-4.2}", {}, kText, 1, {kText, 1, kSecond, 2}},
        {"a drag from another cell", kText, 1, "{Drag 3.2-2.3}", {}, kFirst, 2, {kText, 2, kFirst, 3}},
        {"an arrow ends the block", kText, 1, "{S-Right}{S-Down}{Down}", {}, kText, 2},
        {"a click ends the block", kText, 1, "{S-Right}{Click 2.1}", {}, kText, 1},
    };
    QtWarnings warnings;
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.what);
        KeyedGrid g;
        g.grid.setCursor(k.col, k.row);
        ASSERT_EQ(g.editor() != nullptr, g.grid.canEdit(k.col, k.row));
        g.run(k.keys);
        for (const Cell& c : k.cells) EXPECT_EQ(g.grid.Cells(c.col, c.row), c.text) << c.col << "," << c.row;
        EXPECT_EQ(std::make_pair(g.grid.Col(), g.grid.Row()), std::make_pair(k.endCol, k.endRow));
        const GridRect cursorAlone{k.endCol, k.endRow, k.endCol, k.endRow};
        const GridRect want = k.selection == GridRect{} ? cursorAlone : k.selection;
        const GridRect& got = g.grid.Selection();
        EXPECT_EQ(got, want) << got.Left << "," << got.Top << "-" << got.Right << "," << got.Bottom;
        // The view shows the block the grid holds.
        EXPECT_EQ(g.view->selectionModel()->selectedIndexes().size(),
                  (want.Right - want.Left + 1) * (want.Bottom - want.Top + 1));
    }
    EXPECT_EQ(warnings.lines, std::vector<std::string>{});
}

// Ctrl+V where the grid takes no paste says so; a paste into an open text cell, or
// one the window takes itself, says nothing.
TEST(GridKeys, APasteTheGridDoesNotTakeIsTold) {
    struct PasteCase {
        const char* what;
        int col, row;
        bool editing, windowTakes;
        bool told;
        const char* text;  // the cell's text afterwards
    } cases[] = {
        {"a grid that takes no entry", kText, 1, false, false, true, "abc"},
        {"a locked cell", kLockedYear, 1, true, false, true, "2024"},
        {"a number cell", kFirst, 1, true, false, true, "10"},
        {"an open text cell", kText, 1, true, false, false, "pasted"},
        {"the window takes it", kText, 1, true, true, false, "abc"},
    };
    QtWarnings warnings;
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.what);
        KeyedGrid g;
        GridOptions o = g.grid.Options();
        o.editing = c.editing;
        g.grid.setOptions(o);
        int taken = 0;
        if (c.windowTakes) {
            g.grid.OnKeyDown = [&taken](const tarvel::platform::GridKey& k) {
                if (!k.ctrl || k.letter != 'V') return false;
                ++taken;
                return true;
            };
        }
        g.grid.setCursor(c.col, c.row);
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        ScriptedDialogs dialogs;
        if (c.told) dialogs.then(tarvel::Dialogs::Answer::Ok);
        g.key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(dialogs.shown.size(), c.told ? 1u : 0u);
        if (c.told) {
            EXPECT_EQ(dialogs.shown[0].text, "Rien ne se colle dans ce tableau");
        }
        EXPECT_EQ(g.grid.Cells(c.col, c.row), c.text);
        EXPECT_EQ(taken, c.windowTakes ? 1 : 0);
    }
    EXPECT_EQ(warnings.lines, std::vector<std::string>{});
}
