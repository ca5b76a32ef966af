#include "qt/grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "forms/form_messages.h"
#include "qt/qt_text.h"

namespace tarvel::qt {

using platform::GridChange;
using platform::GridKey;
using platform::GridModel;

// ----- GridTableModel

GridTableModel::GridTableModel(GridModel& grid, QObject* parent) : WatchingItemModel(grid, parent) {
    watch([this](const GridChange& c) { onChange(c); });
}

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid().RowCount(); }

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid().ColCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return toQString(grid().Cells(index.column(), index.row()));
    if (role == Qt::TextAlignmentRole && ValuesRightAligned && !grid().isFixed(index.column(), index.row()))
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    return {};
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !grid().canEdit(index.column(), index.row())) return false;
    auto text = fromQString(value.toString(), tarvel::text::TextShape::Line);
    if (!text.ok) return false;
    grid().userEdit(index.column(), index.row(), std::move(text.text));
    return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || grid().isFixed(index.column(), index.row())) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid().canEdit(index.column(), index.row())) f |= Qt::ItemIsEditable;
    return f;
}

void GridTableModel::onChange(const GridChange& c) {
    // Qt hears of rows coming or going only outside a reset, and of their end
    // only when it heard of their start.
    const auto rowsStart = [this, &c](void (QAbstractItemModel::*begin)(const QModelIndex&, int, int)) {
        if (resetting() || c.count <= 0) return;
        rowsChanging_ = true;
        (this->*begin)({}, c.row, c.row + c.count - 1);
    };
    const auto rowsEnd = [this](void (QAbstractItemModel::*end)()) {
        if (!rowsChanging_) return;
        (this->*end)();
        rowsChanging_ = false;
    };
    switch (c.kind) {
        case GridChange::CellText:
        case GridChange::CellObject:
            if (!resetting()) emit dataChanged(index(c.row, c.col), index(c.row, c.col));
            break;
        case GridChange::LayoutAboutToChange: resetStarts(); break;
        case GridChange::LayoutChanged: resetEnds(); break;
        case GridChange::RowsAboutToBeInserted: rowsStart(&GridTableModel::beginInsertRows); break;
        case GridChange::RowsInserted: rowsEnd(&GridTableModel::endInsertRows); break;
        case GridChange::RowsAboutToBeRemoved: rowsStart(&GridTableModel::beginRemoveRows); break;
        case GridChange::RowsRemoved: rowsEnd(&GridTableModel::endRemoveRows); break;
        case GridChange::Options:
            if (!resetting() && grid().RowCount() > 0 && grid().ColCount() > 0)
                emit dataChanged(index(0, 0), index(grid().RowCount() - 1, grid().ColCount() - 1));
            break;
        default: break;
    }
}

// ----- keys

namespace {

// Room beside a cell's text, within its column.
constexpr int kTextPadding = 8;

struct TypedKey {
    enum Kind { None, Char, Unusable } kind = None;
    char ch = 0;
};

// The character a key press types, in the code page: Backspace and Ctrl+letter
// give their control codes as the keyboard does; Enter, Tab and Escape type nothing.
TypedKey typedKey(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Backspace) return {TypedKey::Char, '\b'};
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z)
            return {TypedKey::Char, static_cast<char>(e->key() - Qt::Key_A + 1)};
        return {};
    }
    QString t = e->text();
    if (t.isEmpty() || t.at(0).unicode() < 32 || t.at(0).unicode() == 127) return {};
    auto converted = fromQString(t);
    if (!converted.ok || converted.text.size() != 1) return {TypedKey::Unusable, 0};
    return {TypedKey::Char, converted.text[0]};
}

GridKey gridKey(const QKeyEvent* e) {
    GridKey k;
    k.ctrl = e->modifiers() & Qt::ControlModifier;
    k.shift = e->modifiers() & Qt::ShiftModifier;
    k.alt = e->modifiers() & Qt::AltModifier;
    int key = e->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z) k.letter = static_cast<char>('A' + (key - Qt::Key_A));
    else if (key >= Qt::Key_0 && key <= Qt::Key_9) k.letter = static_cast<char>('0' + (key - Qt::Key_0));
    switch (key) {
        case Qt::Key_Left: k.code = GridKey::Left; break;
        case Qt::Key_Right: k.code = GridKey::Right; break;
        case Qt::Key_Up: k.code = GridKey::Up; break;
        case Qt::Key_Down: k.code = GridKey::Down; break;
        case Qt::Key_Home: k.code = GridKey::Home; break;
        case Qt::Key_End: k.code = GridKey::End; break;
        case Qt::Key_PageUp: k.code = GridKey::PageUp; break;
        case Qt::Key_PageDown: k.code = GridKey::PageDown; break;
        case Qt::Key_Delete: k.code = GridKey::Delete; break;
        case Qt::Key_Insert: k.code = GridKey::Insert; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: k.code = GridKey::Enter; break;
        case Qt::Key_Escape: k.code = GridKey::Escape; break;
        case Qt::Key_F1: k.code = GridKey::F1; break;
        default: break;
    }
    return k;
}

bool isControl(char c) { return static_cast<unsigned char>(c) < 32; }

}  // namespace

// ----- the cell editor and the drawing of cells

class GridCellDelegate : public QStyledItemDelegate {
public:
    explicit GridCellDelegate(GridView* view) : QStyledItemDelegate(view), view_(view) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        view_->editorCreated(editor, index);
        return editor;
    }

    // Keeps the caret: the editor is only rewritten when the cell was changed elsewhere.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) return;
        QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text) line->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        view_->writeThrough(editor, index);
    }

    // A text cut to fit its column is shown whole in a tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
        if (event->type() != QEvent::ToolTip)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data().toString();
        if (!text.isEmpty() && option.fontMetrics.horizontalAdvance(text) + kTextPadding > option.rect.width()) {
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        } else {
            QToolTip::hideText();
            event->ignore();
        }
        return true;
    }

    // Enter leaves the cell for the next one as Tab does (Shift goes back), and
    // Escape gives the cell its text back, unless the window takes the key.
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && object == view_->editor_) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (view_->grid().userKeyDown(gridKey(key))) return true;
                // A grid that keeps no editor open lets Qt close it afterwards.
                if (view_->restoreEntry()) return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (!view_->grid().userKeyDown(gridKey(key))) {
                    auto* editor = static_cast<QWidget*>(object);
                    emit commitData(editor);
                    emit closeEditor(editor, key->modifiers() & Qt::ShiftModifier ? EditPreviousItem : EditNextItem);
                }
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const GridModel& grid = view_->grid();
        const std::optional<QColor> shade =
            view_->cellShade_ ? view_->cellShade_(index.column(), index.row()) : std::nullopt;
        if (grid.isFixed(index.column(), index.row())) {
            painter->save();
            painter->fillRect(option.rect,
                              shade ? QBrush(*shade) : option.palette.brush(QPalette::Active, QPalette::Button));
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->setPen(option.palette.color(QPalette::Active, QPalette::ButtonText));
            painter->setFont(option.font);
            // Narrow title columns (row numbers) show what fits rather than an ellipsis.
            QRect text = option.rect.adjusted(2, 0, -1, 0);
            painter->setClipRect(option.rect);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
            painter->restore();
            return;
        }
        QStyleOptionViewItem o(option);
        if (!grid.Options().drawFocusSelected && index.column() == grid.Col() && index.row() == grid.Row())
            o.state &= ~QStyle::State_Selected;
        if (shade && !(o.state & QStyle::State_Selected)) painter->fillRect(option.rect, *shade);
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    GridView* view_;
};

// ----- GridView

GridView::GridView(GridModel& grid, QWidget* parent) : Watching(grid, parent) {
    model_ = new GridTableModel(grid, this);
    // Connected before the view's own handlers: an editor taken away with its
    // row (or by a reset) hands the keyboard to the grid, not to the next widget
    // of the window, and the grid opens the editor again where its cursor is.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { keepFocusFromEditor(0, std::max(source_.RowCount() - 1, 0)); });
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { keepFocusFromEditor(first, last); });
    setModel(model_);
    setItemDelegate(new GridCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(true);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // One line per cell: a text too long for its column ends with an ellipsis.
    setWordWrap(false);
    frozenTop_ = makeFrozenView();
    frozenLeft_ = makeFrozenView();
    frozenCorner_ = makeFrozenView();
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, frozenTop_->horizontalScrollBar(), &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozenLeft_->verticalScrollBar(), &QScrollBar::setValue);
    watch([this](const GridChange& c) {
        switch (c.kind) {
            case GridChange::RowsRemoved:
                // Qt leaves its editing state when rows go, even for an editor that stays.
                if (editor_ && editorCell_.isValid() && state() != EditingState) setState(EditingState);
                [[fallthrough]];
            case GridChange::LayoutChanged:
            case GridChange::RowsInserted:
                // Cells filled again: the text there is the one to come back to,
                // unless the user is typing into it.
                if (typedCol_ != entry_.col || typedRow_ != entry_.row)
                    entry_.text = source_.Cells(entry_.col, entry_.row);
                applySizes();  // places the fixed rows and columns too
                syncCursor();
                break;
            case GridChange::Cursor: syncCursor(); break;
            case GridChange::Options: syncFromGrid(); break;
            case GridChange::ColumnWidths: applySizes(); break;
            case GridChange::CellText:
                scheduleFit(c.col);
                // What the program writes there is the cell's text to come back to.
                if (!userWriting_ && c.col == entry_.col && c.row == entry_.row)
                    entry_.text = source_.Cells(c.col, c.row);
                break;
            default: break;
        }
    });
    applySizes();
    syncFromGrid();
}

QWidget* GridView::cellEditor() const { return editor_; }

void GridView::setCellShade(CellShade shade) {
    cellShade_ = std::move(shade);
    viewport()->update();
    for (QTableView* frozen : {frozenTop_, frozenLeft_, frozenCorner_})
        if (frozen) frozen->viewport()->update();
}

void GridView::applySizes() {
    for (QTableView* view : {static_cast<QTableView*>(this), frozenTop_, frozenLeft_, frozenCorner_})
        if (view) view->verticalHeader()->setDefaultSectionSize(grid().DefaultRowHeight());
    for (int c = 0; c < grid().ColCount(); ++c) applyColumn(c);
    fitCols_.clear();
    updateFrozenViews();
}

void GridView::applyColumn(int col) {
    // Measured once, given to the scrolling view and its frozen overlays.
    if (textWidths_.size() < static_cast<size_t>(grid().ColCount()))
        textWidths_.resize(static_cast<size_t>(grid().ColCount()), 0);
    textWidths_[static_cast<size_t>(col)] = widestText(col);
    placeColumn(col);
}

int GridView::widthCap() const { return viewport()->width() / 2; }

void GridView::placeColumn(int col) {
    // A long text widens its column up to half the view only (never below the
    // width the program gave): past that it ends with an ellipsis and is shown
    // whole in its tip. Numbers stay well below.
    const int text = static_cast<size_t>(col) < textWidths_.size() ? textWidths_[static_cast<size_t>(col)] : 0;
    const int width = std::max(grid().ColWidths(col), std::min(text, widthCap()));
    const bool hidden = grid().colHidden(col);
    for (QTableView* view : {static_cast<QTableView*>(this), frozenTop_, frozenLeft_, frozenCorner_}) {
        if (!view) continue;
        view->setColumnWidth(col, width);
        view->setColumnHidden(col, hidden);
    }
}

// A column is never narrower than its widest text: a number cut to "1 ..." or to
// its first digits would be misread. Many cells change at once while a grid is
// filled, so the columns whose texts changed are fitted once, after the fill; a
// keystroke in the editor measures its own column only.
void GridView::scheduleFit(int col) {
    if (col < 0 || col >= grid().ColCount()) return;
    if (fitCols_.size() < static_cast<size_t>(grid().ColCount())) fitCols_.resize(static_cast<size_t>(grid().ColCount()));
    fitCols_[static_cast<size_t>(col)] = true;
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        std::vector<bool> cols;
        cols.swap(fitCols_);
        for (int c = 0; c < grid().ColCount() && static_cast<size_t>(c) < cols.size(); ++c)
            if (cols[static_cast<size_t>(c)]) applyColumn(c);
        updateFrozenViews();
    });
}

int GridView::contentWidth(int col) const { return std::max(grid().ColWidths(col), widestText(col)); }

int GridView::widestText(int col) const {
    int width = 0;
    const QFontMetrics metrics(font());
    for (int r = 0; r < grid().RowCount(); ++r) {
        const std::string& text = grid().Cells(col, r);
        if (text.empty()) continue;
        width = std::max(width, metrics.horizontalAdvance(toQString(text)) + kTextPadding);
    }
    return width;
}

// ----- fixed rows and columns: views laid over the scrolling one, which show
// the same cells and follow its scrolling along their free direction only.

QTableView* GridView::makeFrozenView() {
    auto* view = new QTableView(this);
    view->setModel(model_);
    // Its own painter of the same cells: a shared delegate would also send it the
    // scrolling view's editor signals.
    view->setItemDelegate(new GridCellDelegate(this));
    view->setFocusPolicy(Qt::NoFocus);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->verticalHeader()->setMinimumSectionSize(1);
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setFrameShape(QFrame::NoFrame);
    view->setShowGrid(showGrid());
    view->setWordWrap(false);
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
    view->hide();
    return view;
}

int GridView::fixedWidth() const {
    int w = 0;
    for (int c = 0; c < grid().FixedCols() && c < grid().ColCount(); ++c)
        if (!isColumnHidden(c)) w += columnWidth(c);
    return w;
}

int GridView::fixedHeight() const {
    int h = 0;
    for (int r = 0; r < grid().FixedRows() && r < grid().RowCount(); ++r) h += rowHeight(r);
    return h;
}

void GridView::updateFrozenViews() {
    if (!frozenTop_) return;
    bool rows = grid().FixedRows() > 0 && grid().RowCount() > 0;
    bool cols = grid().FixedCols() > 0 && grid().ColCount() > 0;
    frozenTop_->setVisible(rows);
    frozenLeft_->setVisible(cols);
    frozenCorner_->setVisible(rows && cols);
    placeFrozenViews();
}

void GridView::placeFrozenViews() {
    if (!frozenTop_) return;
    QRect vp = viewport()->geometry();
    int w = std::min(fixedWidth(), vp.width()), h = std::min(fixedHeight(), vp.height());
    frozenTop_->setGeometry(vp.x(), vp.y(), vp.width(), h);
    frozenLeft_->setGeometry(vp.x(), vp.y(), w, vp.height());
    frozenCorner_->setGeometry(vp.x(), vp.y(), w, h);
    frozenTop_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    frozenLeft_->verticalScrollBar()->setValue(verticalScrollBar()->value());
    frozenTop_->raise();
    frozenLeft_->raise();
    frozenCorner_->raise();
}

void GridView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // The cap of long texts follows the width of the view.
    if (widthCap() != shownCap_) {
        shownCap_ = widthCap();
        for (int c = 0; c < grid().ColCount(); ++c) placeColumn(c);
    }
    placeFrozenViews();
}

void GridView::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozenViews();
}

// A cell the cursor reaches is never left under the fixed rows or columns.
void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (!index.isValid()) return;
    QRect r = visualRect(index);
    int w = fixedWidth(), h = fixedHeight();
    if (index.column() >= grid().FixedCols() && r.left() < w)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (w - r.left()));
    if (index.row() >= grid().FixedRows() && r.top() < h)
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (h - r.top()));
}

bool GridView::sizingEvent(QTableView* view, QEvent* event) {
    // The column whose right border lies within 3 pixels of x, or -1.
    auto borderAt = [&](int x) {
        int c = view->columnAt(x);
        if (c < 0) c = grid().ColCount() - 1;
        for (int col : {c, c - 1, c + 1}) {
            if (col < 0 || col >= grid().ColCount() || view->isColumnHidden(col)) continue;
            int right = view->columnViewportPosition(col) + view->columnWidth(col);
            if (std::abs(x - right) <= 3) return col;
        }
        return -1;
    };
    switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: break;
        default: return false;
    }
    if (!grid().Options().colSizing) {
        sizingCol_ = -1;
        if (view->viewport()->testAttribute(Qt::WA_SetCursor)) view->viewport()->unsetCursor();
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
        case QEvent::MouseMove: {
            int x = mouse->position().toPoint().x();
            if (sizingCol_ >= 0) {
                grid().setColWidth(sizingCol_, std::max(4, sizingStartWidth_ + x - sizingStartX_));
                return true;
            }
            if (borderAt(x) >= 0) view->viewport()->setCursor(Qt::SplitHCursor);
            else view->viewport()->unsetCursor();
            return false;
        }
        case QEvent::MouseButtonPress: {
            int x = mouse->position().toPoint().x();
            int col = mouse->button() == Qt::LeftButton ? borderAt(x) : -1;
            if (col < 0) return false;
            sizingCol_ = col;
            sizingStartX_ = x;
            sizingStartWidth_ = grid().ColWidths(col);
            return true;
        }
        case QEvent::MouseButtonRelease:
            if (sizingCol_ < 0) return false;
            sizingCol_ = -1;
            return true;
        case QEvent::MouseButtonDblClick: return borderAt(mouse->position().toPoint().x()) >= 0;
        default: return false;
    }
}

void GridView::syncFromGrid() {
    const auto& o = grid().Options();
    setEditTriggers(o.editing && !o.rowSelect ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::SelectedClicked)
                                              : QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(o.tabs);
    updateFrozenViews();
    syncCursor();
}

void GridView::syncCursor() {
    if (insideCol_ != grid().Col() || insideRow_ != grid().Row()) insideCol_ = insideRow_ = -1;
    if (typedCol_ != grid().Col() || typedRow_ != grid().Row()) typedCol_ = typedRow_ = -1;
    // A user's move is followed once it is over: a check may send the cursor back.
    if (!userMoving_) followEntry();
    syncing_ = true;
    QModelIndex want = model_->index(grid().Row(), grid().Col());
    if (want.isValid() && currentIndex() != want) selectionModel()->setCurrentIndex(want, QItemSelectionModel::NoUpdate);
    const auto& s = grid().Selection();
    QModelIndex tl = model_->index(s.Top, s.Left), br = model_->index(s.Bottom, s.Right);
    if (tl.isValid() && br.isValid())
        selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
    syncing_ = false;

    if (!editorWanted() && editor_) {
        QWidget* e = editor_;
        editor_ = nullptr;
        QTableView::closeEditor(e, QAbstractItemDelegate::NoHint);
    }
    openEditorIfAlways();
}

bool GridView::editorWanted() const {
    return (grid().Options().alwaysShowEditor || grid().EditorMode()) && grid().canEdit(grid().Col(), grid().Row());
}

void GridView::openEditorIfAlways() {
    // Only in the view the keyboard works in: two grids that both keep an editor
    // open would otherwise take the focus from each other for ever, and a window
    // being closed would get a new editor. It opens when the focus comes back.
    if (!isVisible() || keepingFocus_) return;
    if (QWidget* f = QApplication::focusWidget(); !f || (f != this && !isAncestorOf(f))) return;
    if (!editorWanted() || state() == QAbstractItemView::EditingState) return;
    // Not while Qt's cursor is on its way to another cell: the grid's move opens it there.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current == model_->index(grid().Row(), grid().Col())) edit(current);
}

void GridView::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    openEditorIfAlways();
}

void GridView::keepFocusFromEditor(int first, int last) {
    QWidget* e = editor_;
    if (!e || !e->hasFocus() || editorCell_.row() < first || editorCell_.row() > last) return;
    // Not opened again on its way out: the grid opens it once the rows are settled.
    keepingFocus_ = true;
    setFocus(Qt::OtherFocusReason);
    keepingFocus_ = false;
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Rows taken away move Qt's cursor; the grid puts its own back afterwards.
    if (syncing_ || model_->changingRows() || !current.isValid()) return;
    if (current.column() == grid().Col() && current.row() == grid().Row()) return;
    // A move the grid makes is shown through its Cursor change (a handler's own
    // move too); a refused one puts the view back here.
    userMoving_ = true;
    const bool moved = grid().userMoveTo(current.column(), current.row());
    userMoving_ = false;
    if (!moved) syncCursor();
    else followEntry();
}

void GridView::followEntry() {
    const int col = grid().Col(), row = grid().Row();
    if (col == entry_.col && row == entry_.row) return;
    entry_ = {col, row, grid().Cells(col, row)};
}

bool GridView::restoreEntry() {
    if (!editor_ || !editorCell_.isValid()) return false;
    const int col = editorCell_.column(), row = editorCell_.row();
    insideCol_ = insideRow_ = typedCol_ = typedRow_ = -1;
    if (col == entry_.col && row == entry_.row && grid().Cells(col, row) != entry_.text && grid().canEdit(col, row)) {
        userWriting_ = true;
        grid().userEdit(col, row, entry_.text);
        userWriting_ = false;
    }
    if (col == entry_.col && row == entry_.row) grid().userRestoredEntry(col, row);
    auto* line = qobject_cast<QLineEdit*>(editor_.data());
    if (!line) return false;
    line->setText(toQString(grid().Cells(col, row)));
    line->selectAll();
    return editorWanted();
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool wasOpen = editor_ && editorCell_ == index;
    if (!QTableView::edit(index, trigger, event)) return false;
    auto* line = qobject_cast<QLineEdit*>(editor_.data());
    if (!line || editorCell_ != index) return true;
    if (trigger == DoubleClicked || trigger == EditKeyPressed) {
        // F2 puts the caret after the text, a double-click where it fell.
        int position = -1;
        if (event && event->type() == QEvent::MouseButtonDblClick)
            position = line->cursorPositionAt(
                line->mapFrom(viewport(), static_cast<QMouseEvent*>(event)->position().toPoint()));
        editInside(position);
    } else if (!wasOpen) {
        if (index.column() == insideCol_ && index.row() == insideRow_) {
            editInside();
        } else if (index.column() == typedCol_ && index.row() == typedRow_) {
            line->deselect();
            line->end(false);
        } else {
            line->selectAll();
        }
    }
    return true;
}

void GridView::markTyped() {
    if (!editorCell_.isValid()) return;
    typedCol_ = editorCell_.column();
    typedRow_ = editorCell_.row();
}

bool GridView::typedIn() const {
    return editor_ && editorCell_.isValid() && editorCell_.column() == typedCol_ && editorCell_.row() == typedRow_;
}

bool GridView::editingInside() const {
    return editor_ && editorCell_.isValid() && editorCell_.column() == insideCol_ && editorCell_.row() == insideRow_;
}

void GridView::editInside(int position) {
    auto* line = qobject_cast<QLineEdit*>(editor_.data());
    if (!line || !editorCell_.isValid()) return;
    insideCol_ = editorCell_.column();
    insideRow_ = editorCell_.row();
    line->deselect();
    line->setCursorPosition(position < 0 ? static_cast<int>(line->text().size()) : position);
}

bool GridView::editorEvent(QEvent* event) {
    auto* line = qobject_cast<QLineEdit*>(editor_.data());
    if (!line) return false;
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            // A click on the cell holds its whole text selected for a replacement,
            // even after typing; a drag from it selects a block.
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (editingInside() || (mouse->button() != Qt::LeftButton && !(mouse->buttons() & Qt::LeftButton)))
                return false;
            if (event->type() == QEvent::MouseButtonPress) {
                line->setFocus(Qt::MouseFocusReason);
                typedCol_ = typedRow_ = -1;
                line->selectAll();
                if (mouse->modifiers() & Qt::ShiftModifier) return true;
                selectTo(grid().Col(), grid().Row());
                dragging_ = true;
            } else if (event->type() == QEvent::MouseMove && dragging_) {
                const QModelIndex at = dataCellAt(line->mapTo(viewport(), mouse->position().toPoint()));
                if (at.isValid()) selectTo(at.column(), at.row());
            } else if (event->type() == QEvent::MouseButtonRelease) {
                dragging_ = false;
            }
            return true;
        }
        case QEvent::MouseButtonDblClick: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::LeftButton) return false;
            editInside(line->cursorPositionAt(mouse->position().toPoint()));
            return true;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_F2 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                if (!editingInside()) editInside();
                return true;
            }
            // Unless the text is edited inside, an arrow ends the entry and goes on to
            // the next cell, and Shift with an arrow selects a block.
            const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                               key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
            const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
            if (arrow && !editingInside() && (others == Qt::NoModifier || others == Qt::ShiftModifier)) {
                key->accept();
                keyPressEvent(key);
                return true;
            }
            return false;
        }
        default: return false;
    }
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor == editor_) editor_ = nullptr;
    // The step to the next cell is the grid's: Qt's own would then open an editor
    // where the grid has already opened one.
    const bool step =
        hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem;
    QTableView::closeEditor(editor, step ? QAbstractItemDelegate::NoHint : hint);
    if (step) stepCursor(hint == QAbstractItemDelegate::EditPreviousItem, true);
    openEditorIfAlways();
}

void GridView::stepCursor(bool backward, bool openEditor) {
    QPersistentModelIndex to(moveCursor(backward ? MovePrevious : MoveNext, Qt::NoModifier));
    if (!to.isValid()) return;
    selectionModel()->setCurrentIndex(to, QItemSelectionModel::NoUpdate);
    // Reached (no check sent the cursor back): a grid that keeps no editor open
    // still edits the cell, as after Tab in an editor.
    if (openEditor && to.isValid() && to == currentIndex() && state() != EditingState &&
        (to.flags() & Qt::ItemIsEditable))
        edit(to);
}

QModelIndex GridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action == MoveNext || action == MovePrevious)
        if (QModelIndex next = nextEditable(action == MovePrevious); next.isValid()) return next;
    return QTableView::moveCursor(action, modifiers);
}

QModelIndex GridView::nextEditable(bool backward) const {
    const GridModel& g = grid();
    if (!g.Options().editing || g.Options().rowSelect) return {};
    const int firstCol = g.FixedCols(), firstRow = g.FixedRows();
    const long cols = g.ColCount() - firstCol, rows = g.RowCount() - firstRow;
    if (cols <= 0 || rows <= 0) return {};
    const long cells = cols * rows;
    const long from = (std::clamp(g.Row(), firstRow, g.RowCount() - 1) - firstRow) * cols +
                      (std::clamp(g.Col(), firstCol, g.ColCount() - 1) - firstCol);
    // In reading order, on from the last cell to the first.
    for (long step = 1; step < cells; ++step) {
        const long at = ((from + (backward ? -step : step)) % cells + cells) % cells;
        const int col = firstCol + static_cast<int>(at % cols), row = firstRow + static_cast<int>(at / cols);
        if (isColumnHidden(col) || isRowHidden(row)) continue;
        if (g.canEdit(col, row)) return model_->index(row, col);
    }
    return {};
}

QModelIndex GridView::dataCellAt(const QPoint& viewportPoint) const {
    const QModelIndex at = indexAt(viewportPoint);
    if (!at.isValid() || grid().isFixed(at.column(), at.row())) return {};
    return at;
}

void GridView::selectTo(int col, int row) {
    const GridModel& g = grid();
    if (g.Options().rowSelect || !g.contains(col, row)) return;
    const int c0 = g.Col(), r0 = g.Row();
    const platform::GridRect block{std::min(c0, col), std::min(r0, row), std::max(c0, col), std::max(r0, row)};
    if (block != g.Selection()) grid().setSelection(block);
}

bool GridView::stepSelection(int key) {
    const GridModel& g = grid();
    if (g.Options().rowSelect || g.isFixed(g.Col(), g.Row())) return false;
    int dCol = 0, dRow = 0;
    switch (key) {
        case Qt::Key_Left: dCol = -1; break;
        case Qt::Key_Right: dCol = 1; break;
        case Qt::Key_Up: dRow = -1; break;
        case Qt::Key_Down: dRow = 1; break;
        default: return false;
    }
    // The cursor is one corner of the block; the far one moves.
    const platform::GridRect& s = g.Selection();
    int col = g.Col() == s.Left ? s.Right : s.Left;
    int row = g.Row() == s.Top ? s.Bottom : s.Top;
    do {
        col += dCol;
    } while (dCol != 0 && col >= g.FixedCols() && col < g.ColCount() && isColumnHidden(col));
    row += dRow;
    if (col < g.FixedCols() || col >= g.ColCount() || row < g.FixedRows() || row >= g.RowCount()) return true;
    selectTo(col, row);
    scrollTo(model_->index(row, col));
    return true;
}

void GridView::mousePressEvent(QMouseEvent* event) {
    const QModelIndex at =
        event->button() == Qt::LeftButton ? dataCellAt(event->position().toPoint()) : QModelIndex();
    if (at.isValid() && (event->modifiers() & Qt::ShiftModifier)) {
        selectTo(at.column(), at.row());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
    // A drag from the cell the cursor reached selects a block (not after a refused move).
    dragging_ = at.isValid() && grid().Col() == at.column() && grid().Row() == at.row();
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_ && (event->buttons() & Qt::LeftButton)) {
        if (const QModelIndex at = dataCellAt(event->position().toPoint()); at.isValid()) selectTo(at.column(), at.row());
        event->accept();
        return;
    }
    QTableView::mouseMoveEvent(event);
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QTableView::mouseReleaseEvent(event);
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    grid().userDoubleClick();
}

void GridView::editorCreated(QWidget* editor, const QModelIndex& index) {
    editor_ = editor;
    editorCell_ = QPersistentModelIndex(index);
    editor->installEventFilter(this);
    QPersistentModelIndex cell(index);
    QPointer<QWidget> guard(editor);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        connect(line, &QLineEdit::textEdited, this, [this, guard, cell] {
            if (!guard || !cell.isValid()) return;
            // Typed into: the next keys go after what was typed.
            if (editorCell_ == cell) markTyped();
            writeThrough(guard, cell);
        });
}

void GridView::writeThrough(QWidget* editor, const QModelIndex& index) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !index.isValid()) return;
    int col = index.column(), row = index.row();
    auto text = fromQString(line->text(), tarvel::text::TextShape::Line);
    if (!text.ok) {
        // A character the data cannot hold is refused: the cell keeps its text.
        line->setText(toQString(grid().Cells(col, row)));
        QApplication::beep();
        return;
    }
    if (!grid().canEdit(col, row)) return;
    userWriting_ = true;
    grid().userEdit(col, row, std::move(text.text));
    userWriting_ = false;
}

bool GridView::filterKey(QKeyEvent* event, QWidget* editor) {
    if (grid().userKeyDown(gridKey(event))) return true;
    auto* line = qobject_cast<QLineEdit*>(editor);
    // A paste the window does not take goes into an open cell's text, or nowhere:
    // then the user is told, never left to wonder.
    const bool paste = event->matches(QKeySequence::Paste);
    if (paste && !(line && grid().canEdit(grid().Col(), grid().Row()))) {
        tellNoPaste();
        return true;
    }
    TypedKey typed = typedKey(event);
    if (typed.kind == TypedKey::None) return false;
    if (typed.kind == TypedKey::Unusable) {
        QApplication::beep();
        return true;
    }
    char key = grid().userKeyPress(typed.ch);
    if (key == 0) {
        if (paste) tellNoPaste();
        return true;
    }
    if (line) {
        if (key == typed.ch) return false;  // the editor types it and writes it through
        if (isControl(key)) return true;
        line->insert(toQString(std::string(1, key)));
        markTyped();
        writeThrough(line, currentIndex());
        return true;
    }
    if (isControl(key)) return false;
    // A character typed on a closed editor opens it with that character alone;
    // never a search of the rows, which would move the cursor.
    if (!grid().canEdit(grid().Col(), grid().Row())) return true;
    QModelIndex current = currentIndex();
    if (!current.isValid() || !edit(current, QAbstractItemView::AllEditTriggers, nullptr)) return true;
    if (auto* opened = qobject_cast<QLineEdit*>(editor_)) {
        opened->setText(toQString(std::string(1, key)));
        opened->deselect();
        opened->end(false);
        markTyped();
        writeThrough(opened, current);
    }
    return true;
}

void GridView::tellNoPaste() {
    dialogs().message(messageOr("Forme00Frm", "L_PasDeCollage", forms::messages::kNoPaste), "", Dialogs::Buttons::Ok,
                      Dialogs::Icon::Information);
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (filterKey(event, nullptr)) {
        event->accept();
        return;
    }
    if ((event->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier && stepSelection(event->key())) {
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && grid().Options().editing &&
        !grid().Options().rowSelect) {
        stepCursor(event->modifiers() & Qt::ShiftModifier, false);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    for (QTableView* frozen : {frozenTop_, frozenLeft_, frozenCorner_}) {
        if (!frozen || watched != frozen->viewport()) continue;
        // The wheel scrolls the grid itself; sizing from the rows that stay on top.
        if (event->type() == QEvent::Wheel) {
            QApplication::sendEvent(viewport(), event);
            return true;
        }
        if (frozen != frozenLeft_) return sizingEvent(frozen, event);
        return false;
    }
    if (watched == editor_ && editorEvent(event)) return true;
    if (event->type() == QEvent::KeyPress && watched == editor_) {
        // The editor gets the key here, and what it leaves goes to the grid's own
        // handling, so that no key reaches the window's handlers twice.
        auto* key = static_cast<QKeyEvent*>(event);
        if (filterKey(key, editor_)) return true;
        QPointer<QWidget> editor(editor_);
        key->accept();
        static_cast<QObject*>(editor)->event(key);
        if (!key->isAccepted()) QTableView::keyPressEvent(key);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

}  // namespace tarvel::qt
