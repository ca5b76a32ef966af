#pragma once

#include <QAbstractItemModel>
#include <QTreeView>

#include "qt/watching.h"
#include "tree_model.h"

namespace tarvel::qt {

// Shows a TreeModel to Qt views; a QModelIndex points at its TreeNode.
class TreeItemModel : public WatchingItemModel<QAbstractItemModel, platform::TreeModel> {
    Q_OBJECT
public:
    TreeItemModel(platform::TreeModel& tree, QObject* parent);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QModelIndex indexOf(const platform::TreeNode* node) const;
    static platform::TreeNode* nodeOf(const QModelIndex& index);
};

// A read-only tree view bound to a TreeModel: the user's choice of a node raises
// OnClick, a double click OnDblClick; expansion made by either side is kept on
// both; the program's selection is shown silently.
class TreeView : public Watching<QTreeView, platform::TreeModel> {
    Q_OBJECT
public:
    explicit TreeView(platform::TreeModel& tree, QWidget* parent = nullptr);

    platform::TreeModel& tree() const { return source_; }
    TreeItemModel* itemModel() const { return model_; }
    void syncFromTree();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    TreeItemModel* model_;
    bool syncing_ = false;
    // The last press chose a node: the first click of a double click did.
    bool pressChose_ = false;
};

}  // namespace tarvel::qt
