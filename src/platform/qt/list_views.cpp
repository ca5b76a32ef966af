/*
 * Binds the program's list and combo models to Qt widgets in both directions. Changes in a model
 * arrive as ItemChange notices: ListItemModel turns them into Qt model signals, and the views copy
 * the chosen entry and the font in syncFromList. The user's choices go back through userSelect and
 * ticks through userSetChecked. The program's model decides which entry is chosen, so a view must
 * not report its own syncing as a choice.
 */
#include "qt/list_views.h"

#include <QMouseEvent>

#include "qt/qt_text.h"

namespace tarvel::qt {

using platform::ItemChange;

// ----- ListItemModel

ListItemModel::ListItemModel(platform::ListModel& list, platform::CheckListModel* checks, QObject* parent)
    : WatchingItemModel(list, parent), checks_(checks) {
    watch([this](const ItemChange& c) {
        switch (c.kind) {
            case ItemChange::AboutToReset: resetStarts(); break;
            case ItemChange::Reset: resetEnds(); break;
            case ItemChange::Item:
                // An entry's change is not announced while a reset is under way, because the views
                // reread everything after it anyway.
                if (!resetting()) emit dataChanged(index(c.index), index(c.index));
                break;
            default: break;
        }
    });
}

int ListItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : source_.Count(); }

QVariant ListItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return toQString(source_.text(index.row()));
    // Without a tick list this role yields an empty value, and Qt then draws no box.
    if (role == Qt::CheckStateRole && checks_) return checks_->Checked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool ListItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || !checks_) return false;
    checks_->userSetChecked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags ListItemModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (checks_) f |= Qt::ItemIsUserCheckable;
    return f;
}

// ----- ListBoxView

ListBoxView::ListBoxView(platform::ListModel& list, QWidget* parent) : Watching(list, parent) {
    model_ = new ListItemModel(list, nullptr, this);
    setUp();
}

ListBoxView::ListBoxView(platform::CheckListModel& list, QWidget* parent) : Watching(list, parent) {
    model_ = new ListItemModel(list, &list, this);
    setUp();
}

void ListBoxView::setUp() {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A Qt model reset drops the view's current entry, so Reset has to restore it just as a
    // Current change does.
    watch([this](const ItemChange& c) {
        if (c.kind == ItemChange::Reset || c.kind == ItemChange::Current || c.kind == ItemChange::Looks)
            syncFromList();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { list().userDoubleClick(); });
    syncFromList();
}

void ListBoxView::syncFromList() {
    // Setting the current index calls currentChanged, which would pass the program's own change to
    // userSelect as if the user had made it; the flag stops that.
    syncing_ = true;
    if (!list().FontName().empty()) {
        QFont f = font();
        f.setFamily(toQString(list().FontName()));
        setFont(f);
    }
    QModelIndex want = model_->index(list().ItemIndex());
    if (want.isValid())
        selectionModel()->setCurrentIndex(want, QItemSelectionModel::ClearAndSelect);
    else {
        // An ItemIndex outside the rows, such as -1, gives an invalid index. Clearing the
        // selection alone would leave the current entry in place, so that is reset too.
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    syncing_ = false;
}

void ListBoxView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || current.row() == list().ItemIndex()) return;
    // A choice the list takes is shown through its Current change; a refused one is put back here.
    if (!list().userSelect(current.row())) syncFromList();
}

// A click on the chosen entry is a click too.
void ListBoxView::mousePressEvent(QMouseEvent* event) {
    // Read before the base class moves the current entry: a press on another entry then differs
    // from it and is left to currentChanged, so one press is not reported twice.
    QModelIndex before = currentIndex();
    QListView::mousePressEvent(event);
    QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at == before && at.row() == list().ItemIndex()) list().userSelect(at.row());
}

// ----- ComboBoxView

ComboBoxView::ComboBoxView(platform::ComboModel& combo, QWidget* parent) : Watching(combo, parent) {
    setEditable(false);
    setModel(new ListItemModel(combo, nullptr, this));
    watch([this](const ItemChange& c) {
        if (c.kind == ItemChange::Reset || c.kind == ItemChange::Current || c.kind == ItemChange::Looks)
            syncFromList();
    });
    // Qt emits activated for the user's choices and not for setCurrentIndex, so syncing needs no
    // guard flag here.
    connect(this, &QComboBox::activated, this, [this](int i) { source_.userSelect(i); });
    syncFromList();
}

void ComboBoxView::syncFromList() {
    setPlaceholderText(toQString(combo().Text()));
    if (!combo().FontName().empty()) {
        QFont f = font();
        f.setFamily(toQString(combo().FontName()));
        setFont(f);
    }
    if (currentIndex() != combo().ItemIndex()) setCurrentIndex(combo().ItemIndex());
}

}  // namespace tarvel::qt
