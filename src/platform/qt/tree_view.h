#pragma once

#include <QAbstractItemModel>
#include <QTreeView>

#include "tree_model.h"

namespace tarvel::qt {

// Shows a TreeModel to Qt views; a QModelIndex points at its TreeNode.
class TreeItemModel : public QAbstractItemModel {
    Q_OBJECT
public:
    TreeItemModel(platform::TreeModel& tree, QObject* parent);
    ~TreeItemModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    QModelIndex indexOf(const platform::TreeNode* node) const;
    static platform::TreeNode* nodeOf(const QModelIndex& index);

private:
    platform::TreeModel& tree_;
    int observer_ = 0;
    bool resetting_ = false;
};

// A read-only tree view bound to a TreeModel: the user's choice of a node raises
// OnClick, a double click OnDblClick; expansion made by either side is kept on
// both; the program's selection is shown silently.
class TreeView : public QTreeView {
    Q_OBJECT
public:
    // The tree must outlive the view.
    explicit TreeView(platform::TreeModel& tree, QWidget* parent = nullptr);
    ~TreeView() override;

    platform::TreeModel& tree() const { return tree_; }
    TreeItemModel* itemModel() const { return model_; }
    void syncFromTree();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    platform::TreeModel& tree_;
    TreeItemModel* model_;
    int observer_ = 0;
    bool syncing_ = false;
};

}  // namespace tarvel::qt
