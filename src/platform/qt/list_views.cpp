#include "qt/list_views.h"

#include <QMouseEvent>

#include "qt/qt_text.h"

namespace tarvel::qt {

using platform::ItemChange;

// ----- ListItemModel

ListItemModel::ListItemModel(platform::ListModel& list, platform::CheckListModel* checks, QObject* parent)
    : QAbstractListModel(parent), list_(list), checks_(checks) {
    observer_ = list_.addObserver([this](const ItemChange& c) {
        switch (c.kind) {
            case ItemChange::AboutToReset:
                if (!resetting_) beginResetModel();
                resetting_ = true;
                break;
            case ItemChange::Reset:
                if (resetting_) endResetModel();
                resetting_ = false;
                break;
            case ItemChange::Item:
                if (!resetting_) emit dataChanged(index(c.index), index(c.index));
                break;
            default: break;
        }
    });
}

ListItemModel::~ListItemModel() { list_.removeObserver(observer_); }

int ListItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.Count(); }

QVariant ListItemModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return toQString(list_.text(index.row()));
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

ListBoxView::ListBoxView(platform::ListModel& list, QWidget* parent) : QListView(parent), list_(list) {
    model_ = new ListItemModel(list_, nullptr, this);
    setUp();
}

ListBoxView::ListBoxView(platform::CheckListModel& list, QWidget* parent) : QListView(parent), list_(list) {
    model_ = new ListItemModel(list_, &list, this);
    setUp();
}

ListBoxView::~ListBoxView() { list_.removeObserver(observer_); }

void ListBoxView::setUp() {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    observer_ = list_.addObserver([this](const ItemChange& c) {
        if (c.kind == ItemChange::Reset || c.kind == ItemChange::Current || c.kind == ItemChange::Looks)
            syncFromList();
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { list_.userDoubleClick(); });
    syncFromList();
}

void ListBoxView::syncFromList() {
    syncing_ = true;
    if (!list_.FontName().empty()) {
        QFont f = font();
        f.setFamily(toQString(list_.FontName()));
        setFont(f);
    }
    QModelIndex want = model_->index(list_.ItemIndex());
    if (want.isValid())
        selectionModel()->setCurrentIndex(want, QItemSelectionModel::ClearAndSelect);
    else {
        selectionModel()->clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    syncing_ = false;
}

void ListBoxView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QListView::currentChanged(current, previous);
    if (syncing_ || !current.isValid() || current.row() == list_.ItemIndex()) return;
    // A choice the list takes is shown through its Current change; a refused one is put back here.
    if (!list_.userSelect(current.row())) syncFromList();
}

// A click on the chosen entry is a click too.
void ListBoxView::mousePressEvent(QMouseEvent* event) {
    QModelIndex before = currentIndex();
    QListView::mousePressEvent(event);
    QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid() && at == before && at.row() == list_.ItemIndex()) list_.userSelect(at.row());
}

// ----- ComboBoxView

ComboBoxView::ComboBoxView(platform::ComboModel& combo, QWidget* parent) : QComboBox(parent), combo_(combo) {
    setEditable(false);
    setModel(new ListItemModel(combo_, nullptr, this));
    observer_ = combo_.addObserver([this](const ItemChange& c) {
        if (c.kind == ItemChange::Reset || c.kind == ItemChange::Current || c.kind == ItemChange::Looks)
            syncFromList();
    });
    connect(this, &QComboBox::activated, this, [this](int i) { combo_.userSelect(i); });
    syncFromList();
}

ComboBoxView::~ComboBoxView() { combo_.removeObserver(observer_); }

void ComboBoxView::syncFromList() {
    setPlaceholderText(toQString(combo_.Text()));
    if (!combo_.FontName().empty()) {
        QFont f = font();
        f.setFamily(toQString(combo_.FontName()));
        setFont(f);
    }
    if (currentIndex() != combo_.ItemIndex()) setCurrentIndex(combo_.ItemIndex());
}

}  // namespace tarvel::qt
