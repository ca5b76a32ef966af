#include "qt/grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

#include "qt/qt_text.h"

namespace tarvel::qt {

using platform::GridChange;
using platform::GridKey;
using platform::GridModel;

// ----- GridTableModel

GridTableModel::GridTableModel(GridModel& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    observer_ = grid_.addObserver([this](const GridChange& c) { onChange(c); });
}

GridTableModel::~GridTableModel() { grid_.removeObserver(observer_); }

int GridTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.RowCount(); }

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole) return toQString(grid_.Cells(index.column(), index.row()));
    return {};
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !grid_.canEdit(index.column(), index.row())) return false;
    auto text = fromQString(value.toString());
    if (!text.ok) return false;
    grid_.userEdit(index.column(), index.row(), std::move(text.text));
    return true;
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid() || grid_.isFixed(index.column(), index.row())) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_.canEdit(index.column(), index.row())) f |= Qt::ItemIsEditable;
    return f;
}

void GridTableModel::onChange(const GridChange& c) {
    switch (c.kind) {
        case GridChange::CellText:
        case GridChange::CellObject:
            if (!resetting_) emit dataChanged(index(c.row, c.col), index(c.row, c.col));
            break;
        case GridChange::LayoutAboutToChange:
            if (!resetting_) beginResetModel();
            resetting_ = true;
            break;
        case GridChange::LayoutChanged:
            if (resetting_) endResetModel();
            resetting_ = false;
            break;
        case GridChange::Options:
            if (!resetting_ && grid_.RowCount() > 0 && grid_.ColCount() > 0)
                emit dataChanged(index(0, 0), index(grid_.RowCount() - 1, grid_.ColCount() - 1));
            break;
        default: break;
    }
}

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

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const GridModel& grid = view_->grid();
        if (grid.isFixed(index.column(), index.row())) {
            painter->save();
            painter->fillRect(option.rect, option.palette.brush(QPalette::Active, QPalette::Button));
            painter->setPen(option.palette.color(QPalette::Mid));
            painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
            painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
            painter->setPen(option.palette.color(QPalette::Active, QPalette::ButtonText));
            painter->setFont(option.font);
            QRect text = option.rect.adjusted(3, 0, -3, 0);
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                              option.fontMetrics.elidedText(index.data().toString(), Qt::ElideRight, text.width()));
            painter->restore();
            return;
        }
        QStyleOptionViewItem o(option);
        if (!grid.Options().drawFocusSelected && index.column() == grid.Col() && index.row() == grid.Row())
            o.state &= ~QStyle::State_Selected;
        QStyledItemDelegate::paint(painter, o, index);
    }

private:
    GridView* view_;
};

// ----- keys

namespace {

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

// ----- GridView

GridView::GridView(GridModel& grid, QWidget* parent) : QTableView(parent), grid_(grid) {
    model_ = new GridTableModel(grid_, this);
    setModel(model_);
    setItemDelegate(new GridCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(true);
    observer_ = grid_.addObserver([this](const GridChange& c) {
        switch (c.kind) {
            case GridChange::LayoutChanged:
                applySizes();
                syncFromGrid();
                break;
            case GridChange::Cursor:
            case GridChange::Options: syncFromGrid(); break;
            case GridChange::ColumnWidths: applySizes(); break;
            default: break;
        }
    });
    applySizes();
    syncFromGrid();
}

GridView::~GridView() { grid_.removeObserver(observer_); }

QWidget* GridView::cellEditor() const { return editor_; }

void GridView::applySizes() {
    verticalHeader()->setDefaultSectionSize(grid_.DefaultRowHeight());
    for (int c = 0; c < grid_.ColCount(); ++c) {
        setColumnWidth(c, grid_.ColWidths(c));
        setColumnHidden(c, grid_.colHidden(c));
    }
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
}

void GridView::syncFromGrid() {
    const auto& o = grid_.Options();
    setEditTriggers(o.editing && !o.rowSelect ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                                 QAbstractItemView::SelectedClicked)
                                              : QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(o.tabs);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    syncing_ = true;
    QModelIndex want = model_->index(grid_.Row(), grid_.Col());
    if (want.isValid() && currentIndex() != want) selectionModel()->setCurrentIndex(want, QItemSelectionModel::NoUpdate);
    const auto& s = grid_.Selection();
    QModelIndex tl = model_->index(s.Top, s.Left), br = model_->index(s.Bottom, s.Right);
    if (tl.isValid() && br.isValid())
        selectionModel()->select(QItemSelection(tl, br), QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
    syncing_ = false;

    bool wantEditor = grid_.canEdit(grid_.Col(), grid_.Row()) && (o.alwaysShowEditor || grid_.EditorMode());
    if (!wantEditor && editor_) {
        QWidget* e = editor_;
        editor_ = nullptr;
        QTableView::closeEditor(e, QAbstractItemDelegate::NoHint);
    }
    openEditorIfAlways();
}

void GridView::openEditorIfAlways() {
    const auto& o = grid_.Options();
    if (!(o.alwaysShowEditor || grid_.EditorMode()) || !grid_.canEdit(grid_.Col(), grid_.Row())) return;
    if (state() == QAbstractItemView::EditingState) return;
    QModelIndex current = currentIndex();
    if (current.isValid()) edit(current);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    if (current.column() == grid_.Col() && current.row() == grid_.Row()) return;
    grid_.userMoveTo(current.column(), current.row());
    syncFromGrid();  // a refused move, or a handler's own move, puts the view back
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editor == editor_) editor_ = nullptr;
    QTableView::closeEditor(editor, hint);
    openEditorIfAlways();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    grid_.userDoubleClick();
}

void GridView::editorCreated(QWidget* editor, const QModelIndex& index) {
    editor_ = editor;
    editor->installEventFilter(this);
    QPersistentModelIndex cell(index);
    QPointer<QWidget> guard(editor);
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        connect(line, &QLineEdit::textEdited, this, [this, guard, cell] {
            if (guard && cell.isValid()) writeThrough(guard, cell);
        });
}

void GridView::writeThrough(QWidget* editor, const QModelIndex& index) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !index.isValid()) return;
    int col = index.column(), row = index.row();
    auto text = fromQString(line->text());
    if (!text.ok) {
        // A character the data cannot hold is refused: the cell keeps its text.
        line->setText(toQString(grid_.Cells(col, row)));
        QApplication::beep();
        return;
    }
    if (grid_.canEdit(col, row)) grid_.userEdit(col, row, std::move(text.text));
}

bool GridView::filterKey(QKeyEvent* event, QWidget* editor) {
    if (grid_.userKeyDown(gridKey(event))) return true;
    TypedKey typed = typedKey(event);
    if (typed.kind == TypedKey::None) return false;
    if (typed.kind == TypedKey::Unusable) {
        QApplication::beep();
        return true;
    }
    char key = grid_.userKeyPress(typed.ch);
    if (key == 0) return true;
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line) {
        if (key == typed.ch) return false;  // the editor types it and writes it through
        if (isControl(key)) return true;
        line->insert(toQString(std::string(1, key)));
        writeThrough(line, currentIndex());
        return true;
    }
    if (isControl(key)) return false;
    // A character typed on a closed editor opens it with that character alone;
    // never a search of the rows, which would move the cursor.
    if (!grid_.canEdit(grid_.Col(), grid_.Row())) return true;
    QModelIndex current = currentIndex();
    if (!current.isValid() || !edit(current, QAbstractItemView::AllEditTriggers, nullptr)) return true;
    if (auto* opened = qobject_cast<QLineEdit*>(editor_)) {
        opened->setText(toQString(std::string(1, key)));
        writeThrough(opened, current);
    }
    return true;
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (filterKey(event, nullptr)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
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
