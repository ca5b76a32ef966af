#include "qt/tree_view.h"

#include <QHeaderView>

#include "qt/qt_text.h"

namespace tarvel::qt {

using platform::ItemChange;
using platform::TreeNode;

// ----- TreeItemModel

TreeItemModel::TreeItemModel(platform::TreeModel& tree, QObject* parent) : WatchingItemModel(tree, parent) {
    watch([this](const ItemChange& c) {
        switch (c.kind) {
            case ItemChange::AboutToReset: resetStarts(); break;
            case ItemChange::Reset: resetEnds(); break;
            case ItemChange::Item:
                if (!resetting()) {
                    QModelIndex i = indexOf(static_cast<const TreeNode*>(c.node));
                    emit dataChanged(i, i);
                }
                break;
            default: break;
        }
    });
}

TreeNode* TreeItemModel::nodeOf(const QModelIndex& index) {
    return index.isValid() ? static_cast<TreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TreeItemModel::indexOf(const TreeNode* node) const {
    return node ? createIndex(node->Index(), 0, const_cast<TreeNode*>(node)) : QModelIndex();
}

QModelIndex TreeItemModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0) return {};
    TreeNode* p = nodeOf(parent);
    TreeNode* node = p ? p->Item(row) : source_.Top(row);
    return node ? createIndex(row, 0, node) : QModelIndex();
}

QModelIndex TreeItemModel::parent(const QModelIndex& index) const {
    TreeNode* node = nodeOf(index);
    return node ? indexOf(node->Parent()) : QModelIndex();
}

int TreeItemModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() && parent.column() != 0) return 0;
    TreeNode* p = nodeOf(parent);
    return p ? p->Count() : source_.TopCount();
}

int TreeItemModel::columnCount(const QModelIndex&) const { return 1; }

QVariant TreeItemModel::data(const QModelIndex& index, int role) const {
    TreeNode* node = nodeOf(index);
    if (node && role == Qt::DisplayRole) return toQString(node->Text());
    return {};
}

// ----- TreeView

TreeView::TreeView(platform::TreeModel& tree, QWidget* parent) : Watching(tree, parent) {
    model_ = new TreeItemModel(tree, this);
    setModel(model_);
    header()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    watch([this](const ItemChange& c) {
        if (c.kind == ItemChange::Reset || c.kind == ItemChange::Current) syncFromTree();
        if (c.kind == ItemChange::Looks && c.node) {
            const auto* node = static_cast<const TreeNode*>(c.node);
            syncing_ = true;
            setExpanded(model_->indexOf(node), node->Expanded());
            syncing_ = false;
        }
    });
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& i) {
        if (!syncing_) source_.userSetExpanded(TreeItemModel::nodeOf(i), true);
    });
    connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& i) {
        if (!syncing_) source_.userSetExpanded(TreeItemModel::nodeOf(i), false);
    });
    // The double click's first press may have chosen the node already: the model is told.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { source_.userDoubleClick(pressChose_); });
    syncFromTree();
}

void TreeView::syncFromTree() {
    syncing_ = true;
    for (TreeNode* n : tree().nodesInOrder())
        if (n->HasChildren()) setExpanded(model_->indexOf(n), n->Expanded());
    QModelIndex want = model_->indexOf(tree().Selected());
    if (want.isValid())
        selectionModel()->setCurrentIndex(want, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
    syncing_ = false;
}

void TreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (syncing_ || !current.isValid()) return;
    TreeNode* node = TreeItemModel::nodeOf(current);
    if (node == tree().Selected()) return;
    pressChose_ = true;
    tree().userSelect(node);
}

void TreeView::mousePressEvent(QMouseEvent* event) {
    pressChose_ = false;
    QTreeView::mousePressEvent(event);
}

}  // namespace tarvel::qt
