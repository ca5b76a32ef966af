#pragma once

#include <functional>
#include <vector>

#include "forms/TTVChoixFrm.h"

namespace tarvel::treasury {
class KeyTree;
}

// "Répartitions": the floating tree of key categories and their keys over KeyTree.
// A double click acts by the tree's mode (define, copy, choose); the mode shows in
// the title. The windows it opens are reached through KeyTree's own hooks
// (showDefinition, showItemKey, hideItemKey, keysModified, treasuryChanged).
class TTVChoixRepartFrm : public TTVChoixFrm {
    Q_OBJECT
public:
    explicit TTVChoixRepartFrm(QWidget* parent = nullptr);
    ~TTVChoixRepartFrm() override;

    // The tree shown; kept until another is attached. Takes its refill and mode hooks.
    void attach(tarvel::treasury::KeyTree& tree);
    tarvel::treasury::KeyTree* keyTree() const { return tree_; }

    // "Definir", "Copier" or "Choisir", shown in the title.
    void setMode(const std::string& mode);

    void FormActivate() override;
    void TVDblClick() override;
    // A category node the user opened becomes the current category.
    void TVExpanded(const tarvel::platform::TreeNode* node);

    // The tree's node for a node of KeyTree (null outside).
    tarvel::platform::TreeNode* nodeAt(int index) const;
    // Shows the nodes of KeyTree again, keeping the opened categories (or opening all).
    void fill(bool expandAll = false);
    // The title for the mode of the moment.
    void showMode();

protected:
    void changeEvent(QEvent* event) override;

private:
    int indexOf(const tarvel::platform::TreeNode* node) const;

    tarvel::treasury::KeyTree* tree_ = nullptr;
    std::vector<tarvel::platform::TreeNode*> shown_;  // by KeyTree node
    bool filling_ = false;
};
