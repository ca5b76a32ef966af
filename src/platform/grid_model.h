#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "observer_list.h"
#include "payload.h"

namespace tarvel::platform {

// A block of cells, first and last column and row included.
struct GridRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool contains(int col, int row) const {
        return col >= Left && col <= Right && row >= Top && row <= Bottom;
    }
    bool operator==(const GridRect&) const = default;
};

struct GridOptions {
    bool editing = false;           // cells may be edited in place
    bool alwaysShowEditor = false;  // the editor opens on every cell the cursor reaches
    bool rowSelect = false;         // the whole cursor row is selected, no editing
    bool colSizing = true;          // the user may resize columns
    bool rowMoving = false;         // the user may drag rows (display only)
    bool tabs = true;               // Tab moves between cells
    bool thumbTracking = true;      // scrolling follows the scroll bar thumb
    bool drawFocusSelected = true;  // the focused cell is drawn as selected
    bool operator==(const GridOptions&) const = default;
};

// A key a user presses while a grid has the focus, beyond the typed characters.
struct GridKey {
    enum Code { Other, Left, Right, Up, Down, Home, End, PageUp, PageDown, Delete, Insert, Enter, Escape, F1 };
    Code code = Other;
    char letter = 0;  // 'A'..'Z' or '0'..'9' for letter and digit keys
    bool ctrl = false, shift = false, alt = false;
};

// What changed in a grid, for the views that show it.
struct GridChange {
    enum Kind {
        CellText,          // one cell (col, row)
        CellObject,        // one cell's object
        LayoutAboutToChange,
        LayoutChanged,     // column count, rows moved, many cells
        // `count` rows from `row` on: they come or go alone, so that a view keeps
        // its open editor and its cursor on the rows that stay.
        RowsAboutToBeInserted,
        RowsInserted,
        RowsAboutToBeRemoved,
        RowsRemoved,
        Cursor,            // cursor or selection
        Options,           // options, editor mode, fixed counts
        ColumnWidths,
    };
    Kind kind;
    int col = -1, row = -1;
    int count = 0;
};

// The state of a string grid: every cell has a text (Windows-1252) and an object
// slot (non-owning unless the payload adopted its object); a cursor (Col, Row)
// and a selection; options; fixed rows and columns; Tag and Name.
//
// The program changes the grid through the plain setters: they never raise the
// user events. A view reports what the user does through the user...() methods,
// which raise OnSelectCell, OnClick, the key filters and OnCellChanged as a user
// action does. Tests drive a grid the same way.
class GridModel : public Observed<GridChange> {
public:
    // A key filter sees a typed character ('\b' for Backspace) and may refuse it
    // (set it to 0) or replace it.
    using KeyFilter = std::function<void(char& key)>;

    GridModel(int colCount = 5, int rowCount = 5, int fixedCols = 1, int fixedRows = 1);
    GridModel(const GridModel&) = delete;
    GridModel& operator=(const GridModel&) = delete;

    // ----- size
    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    // Growing adds empty cells; shrinking forgets the cells beyond the new count.
    void setColCount(int n);
    void setRowCount(int n);
    int FixedCols() const { return fixedCols_; }
    int FixedRows() const { return fixedRows_; }
    void setFixedCols(int n);
    void setFixedRows(int n);
    bool contains(int col, int row) const {
        return col >= 0 && col < colCount_ && row >= 0 && row < rowCount_;
    }
    bool isFixed(int col, int row) const { return col < fixedCols_ || row < fixedRows_; }

    // ----- cells: reads outside the grid give "" and an empty payload; writes
    // outside it are ignored.
    const std::string& Cells(int col, int row) const;
    void setCell(int col, int row, std::string text);
    const Payload& payload(int col, int row) const;
    void setPayload(int col, int row, Payload p);
    template <class T>
    T* Objects(int col, int row) const {
        return payload(col, row).object<T>();
    }
    template <class T>
    void setObject(int col, int row, T* object) {
        setPayload(col, row, Payload::of(object));
    }
    void clearObject(int col, int row) { setPayload(col, row, Payload()); }
    // Every cell of the row from firstCol on is empty (or only blanks).
    bool rowIsBlank(int row, int firstCol = 0) const;
    // Empties texts and objects of rows from `fromRow` on.
    void clearRows(int fromRow);

    // ----- rows: texts and objects move together, counts follow.
    void insertRow(int at);                    // an empty row before `at` (at == RowCount appends)
    void deleteRow(int at);
    void moveRow(int from, int to);            // the row ends up at index `to`
    void swapRows(int a, int b);

    // ----- cursor and selection (program moves: no event)
    int Col() const { return col_; }
    int Row() const { return row_; }
    // A column or row outside the grid is refused (false); a fixed one is allowed,
    // as the program may need to point at a title.
    bool setCol(int col);
    bool setRow(int row);
    bool setCursor(int col, int row);
    const GridRect& Selection() const { return selection_; }
    void setSelection(GridRect r);

    // ----- options and looks
    const GridOptions& Options() const { return options_; }
    void setOptions(const GridOptions& o);
    bool EditorMode() const { return editorMode_; }
    void setEditorMode(bool open);
    // The user may change the cell: the grid edits, the cell is neither fixed nor locked.
    bool canEdit(int col, int row) const;
    // Cells of an editing grid that the user may not change (a column the program
    // fills): no editor opens on them and Enter and Tab pass over them. Asked each
    // time, so that it follows what the window shows.
    std::function<bool(int col, int row)> CellLocked;
    int Tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& Name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int ColWidths(int col) const;
    void setColWidth(int col, int width);
    int DefaultColWidth() const { return defaultColWidth_; }
    void setDefaultColWidth(int w);
    int DefaultRowHeight() const { return defaultRowHeight_; }
    void setDefaultRowHeight(int h);
    // Hidden columns keep their cells and take part in everything but the display.
    bool colHidden(int col) const;
    void setColHidden(int col, bool hidden);

    // ----- key filters
    void setKeyFilter(int col, KeyFilter f);   // one column; an empty function removes it
    void clearKeyFilters();

    // ----- user actions, reported by the view or simulated by tests
    // The user moves the cursor (mouse or keyboard). Nothing happens for the cell
    // the cursor is already on, a cell outside the grid or a fixed cell; otherwise
    // OnSelectCell may veto, then the cursor moves and OnClick runs. True when moved.
    bool userMoveTo(int col, int row);
    // The user types a character: the column's filter, then OnKeyPress, may refuse
    // (0) or replace it. Returns the key to apply, 0 when refused.
    char userKeyPress(char key);
    // The editor of (col, row) now holds `text`: written through to the cell.
    void userEdit(int col, int row, std::string text);
    // Types keys into the cursor cell as the editor would at the end of its text:
    // every key filtered, Backspace removes the last character. Nothing is written
    // where the cell cannot be edited.
    void userType(const std::string& keys);
    // A key that is not a character; true when OnKeyDown handled it.
    bool userKeyDown(const GridKey& key);
    void userDoubleClick();
    // The user took back the entry of (col, row) (Escape): the cell holds again the
    // text it had when the entry began.
    void userRestoredEntry(int col, int row);

    // ----- events (user actions only, except OnCellChanged)
    std::function<bool(int col, int row)> OnSelectCell;  // false refuses the move
    std::function<void()> OnClick;                        // after every user move
    std::function<void(char& key)> OnKeyPress;            // after the column's filter
    std::function<bool(const GridKey&)> OnKeyDown;        // true: handled, the view does nothing
    std::function<void()> OnDblClick;
    std::function<void(int col, int row)> OnEntryRestored;  // after userRestoredEntry
    std::function<void(int col, int row)> OnCellChanged;  // any change of a cell's text

private:
    struct Cell {
        std::string text;
        Payload object;
    };
    size_t index(int col, int row) const {
        return static_cast<size_t>(row) * static_cast<size_t>(colCount_) + static_cast<size_t>(col);
    }
    void resize(int cols, int rows);
    void notify(GridChange::Kind kind, int col = -1, int row = -1, int count = 0);
    void clampCursor();
    void selectCursor();
    // Moves the cursor (and a selection that follows it) and tells the views.
    void placeCursor(int col, int row);

    int colCount_ = 0, rowCount_ = 0, fixedCols_ = 0, fixedRows_ = 0;
    std::vector<Cell> cells_;
    std::vector<int> colWidths_;
    std::vector<bool> colHidden_;
    std::vector<KeyFilter> keyFilters_;
    int col_ = 0, row_ = 0;
    GridRect selection_;
    GridOptions options_;
    bool editorMode_ = false;
    int tag_ = 0;
    std::string name_;
    int defaultColWidth_ = 64, defaultRowHeight_ = 24;
};

// A paste into a grid keeps the texts it replaced, cell by cell from its first
// cell, with kPastedRowEnd where it went on to the next row: restorePasted puts
// them back from that first cell (col, row).
inline constexpr std::string_view kPastedRowEnd = "\n";
void restorePasted(GridModel& grid, int col, int row, const std::vector<std::string>& replaced);

}  // namespace tarvel::platform
