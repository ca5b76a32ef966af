#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grid_model.h"
#include "qt/watching.h"

namespace tarvel::qt {

// Shows a GridModel to Qt views: texts (converted from Windows-1252), fixed
// cells not selectable, edits written through to the grid as the user's edits.
class GridTableModel : public WatchingItemModel<QAbstractTableModel, platform::GridModel> {
    Q_OBJECT
public:
    explicit GridTableModel(platform::GridModel& grid, QObject* parent = nullptr);

    platform::GridModel& grid() const { return source_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Cells outside the fixed rows and columns drawn against their right edge (tables of numbers).
    bool ValuesRightAligned = false;

    // Rows are being inserted or removed (between the model's begin and end).
    bool changingRows() const { return rowsChanging_; }

private:
    void onChange(const platform::GridChange& change);
    bool rowsChanging_ = false;
};

// The string grid widget: a table bound to a GridModel. User moves of the
// cursor (mouse or keyboard) reach the grid as user moves, so its OnClick runs
// for them and only for them; the grid's own moves are shown silently. The cell
// editor writes every keystroke through to the cell, after the column's key
// filter and OnKeyPress, including the key that opens the editor. The keys are a
// spreadsheet's: the editor of a cell the cursor reaches holds its text selected,
// what is typed replaces it, and an arrow ends the entry and goes on to the next
// cell; only F2 or a double-click edits inside the text, where Left and Right move
// the caret. A click on the cell selects its text again. Escape gives the cell
// back the text it had when the cursor came. Enter and Tab go on to the next cell
// the user may change. Shift with a click or an arrow, or a drag, selects a block
// of cells from the cursor (the grid's Selection). Fixed rows and columns are
// drawn as title cells.
class GridView : public Watching<QTableView, platform::GridModel> {
    Q_OBJECT
public:
    explicit GridView(platform::GridModel& grid, QWidget* parent = nullptr);

    platform::GridModel& grid() const { return source_; }
    GridTableModel* tableModel() const { return model_; }
    // The open cell editor, or null.
    QWidget* cellEditor() const;

    // A colour of their own under some cells' texts (a row's kind, a marked cell);
    // none for a cell drawn as usual. Selected cells keep the selection's colour.
    using CellShade = std::function<std::optional<QColor>(int col, int row)>;
    void setCellShade(CellShade shade);

    // Shows the grid's cursor, selection, sizes and editor state (called on
    // every change of the grid; public for tests).
    void syncFromGrid();

    // The views that keep the fixed rows, the fixed columns and their corner in
    // place (null when the grid has none of them); public for tests.
    QTableView* frozenTop() const { return frozenTop_; }
    QTableView* frozenLeft() const { return frozenLeft_; }
    QTableView* frozenCorner() const { return frozenCorner_; }

    // The width a column needs to show all its texts: the grid's width for it, or
    // its widest text when wider (a window sizes itself to its table with it).
    int contentWidth(int col) const;

    // Keeps the cell out from under the fixed rows and columns.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    using QTableView::edit;

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridCellDelegate;
    // The cursor, selection and editor only: what a move of the cursor changes.
    void syncCursor();
    // The user's step to the next (previous) cell, as Tab and Enter make it.
    void stepCursor(bool backward, bool openEditor);
    void applySizes();
    void applyColumn(int col);  // measures the column's texts and shows it
    void placeColumn(int col);   // in every view, at its width within the cap
    void scheduleFit(int col);
    int widestText(int col) const;
    int widthCap() const;
    bool fitPending_ = false;
    std::vector<bool> fitCols_;  // columns whose texts changed since the last fit
    std::vector<int> textWidths_;  // the widest text of each column, as last measured
    int shownCap_ = 0;
    // The cursor cell is editable and the editor is always shown or was opened.
    bool editorWanted() const;
    void openEditorIfAlways();
    void editorCreated(QWidget* editor, const QModelIndex& index);
    // The open editor about to go with one of these rows gives the focus to the view.
    void keepFocusFromEditor(int first, int last);
    void writeThrough(QWidget* editor, const QModelIndex& index);
    // A key press the grid sees first: true when it was eaten.
    bool filterKey(QKeyEvent* event, QWidget* editor);
    void tellNoPaste();
    // The open editor edits inside its text (F2, a double-click or a key typed),
    // rather than holding it selected for a replacement.
    bool editingInside() const;
    // Edits inside the open editor, the caret at `position` (its end when -1).
    void editInside(int position = -1);
    // The open editor was typed into: the next keys go after what was typed, an arrow leaves.
    void markTyped();
    bool typedIn() const;
    // Escape: the cell's text back as the cursor found it, held selected. True when
    // the key was used (the editor stays).
    bool restoreEntry();
    // The text the cursor found in its cell, taken again when it reaches another one.
    void followEntry();
    // The next (previous) cell in reading order the user may change, from the cursor;
    // invalid when there is none.
    QModelIndex nextEditable(bool backward) const;
    // Block selection from the cursor to (col, row), or by a step of its far corner.
    void selectTo(int col, int row);
    bool stepSelection(int key);
    // The data cell under a point of the viewport, or invalid.
    QModelIndex dataCellAt(const QPoint& viewportPoint) const;
    // Mouse and keys on the open editor that depend on the way it edits: true when eaten.
    bool editorEvent(QEvent* event);
    // Fixed rows and columns.
    QTableView* makeFrozenView();
    void updateFrozenViews();
    void placeFrozenViews();
    int fixedWidth() const;
    int fixedHeight() const;
    // Column sizing from the fixed rows: true when the event was used.
    bool sizingEvent(QTableView* view, QEvent* event);

    GridTableModel* model_;
    CellShade cellShade_;
    bool syncing_ = false;
    bool userMoving_ = false;  // the grid is running a user's move of the cursor
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorCell_;  // the cell of editor_, following inserted rows
    // The cell edited inside: its editor, made again (the grid refilled), keeps
    // the caret after the text. Left when the cursor goes to another cell.
    int insideCol_ = -1, insideRow_ = -1;
    int typedCol_ = -1, typedRow_ = -1;  // the cell typed into since the cursor came
    // The cursor's cell and its text as the cursor found it: Escape restores it. A
    // check that sends the cursor back during a move finds it unchanged.
    struct Entry {
        int col = -1, row = -1;
        std::string text;
    };
    Entry entry_;
    bool userWriting_ = false;  // the editor's own write to its cell
    bool dragging_ = false;     // a left button went down on a data cell of the grid
    bool keepingFocus_ = false;
    QTableView* frozenTop_ = nullptr;
    QTableView* frozenLeft_ = nullptr;
    QTableView* frozenCorner_ = nullptr;
    int sizingCol_ = -1;  // the column whose border is being dragged
    int sizingStartX_ = 0, sizingStartWidth_ = 0;
};

}  // namespace tarvel::qt
