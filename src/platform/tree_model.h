#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "list_model.h"
#include "observer_list.h"
#include "payload.h"

namespace tarvel::platform {

class TreeModel;

// One node of a tree: a text, a payload, its children in order. Nodes are owned
// by their tree; a pointer to a node stays valid until the node is deleted,
// whatever moves or sorts happen.
class TreeNode {
public:
    const std::string& Text() const { return text_; }
    const Payload& Data() const { return data_; }
    template <class T>
    T* Objects() const {
        return data_.object<T>();
    }

    TreeNode* Parent() const { return parent_; }
    int Level() const;                 // 0 for a top-level node
    int Count() const { return static_cast<int>(children_.size()); }
    bool HasChildren() const { return !children_.empty(); }
    TreeNode* Item(int i) const;       // null outside
    int Index() const;                 // place among its siblings
    TreeNode* getFirstChild() const { return Item(0); }
    TreeNode* getNextSibling() const;
    TreeNode* getPrevSibling() const;
    TreeNode* GetNext() const;         // next in display order (depth first), expanded or not
    bool Expanded() const { return expanded_; }
    bool isUnder(const TreeNode* ancestor) const;  // strictly inside ancestor's subtree

private:
    friend class TreeModel;
    std::string text_;
    Payload data_;
    TreeNode* parent_ = nullptr;
    TreeModel* tree_ = nullptr;
    bool expanded_ = false;
    std::vector<std::unique_ptr<TreeNode>> children_;
    const std::vector<std::unique_ptr<TreeNode>>& siblings() const;
};

// A tree view's nodes, selection and expansion. Program changes never raise the
// user events; the view reports user actions through the user...() methods.
class TreeModel : public Observed<ItemChange> {
public:
    TreeModel();
    TreeModel(const TreeModel&) = delete;
    TreeModel& operator=(const TreeModel&) = delete;
    ~TreeModel();

    void Clear();
    // A new last child of parent (null: a new last top-level node).
    TreeNode* AddChild(TreeNode* parent, std::string text, Payload data = {});
    // A new last node at the level of sibling (null: top level).
    TreeNode* Add(TreeNode* sibling, std::string text, Payload data = {});
    // A new node just before `before`, at its level.
    TreeNode* Insert(TreeNode* before, std::string text, Payload data = {});
    void Delete(TreeNode* node);       // with its subtree
    void setText(TreeNode* node, std::string text);
    void setData(TreeNode* node, Payload data);

    int Count() const;                 // every node
    int TopCount() const { return static_cast<int>(roots_.size()); }
    TreeNode* Top(int i) const;
    TreeNode* GetFirstNode() const { return Top(0); }
    std::vector<TreeNode*> nodesInOrder() const;  // display order, expanded or not

    TreeNode* Selected() const { return selected_; }
    void setSelected(TreeNode* node);  // program choice: no event

    void Expand(TreeNode* node, bool recursive = false);
    void Collapse(TreeNode* node, bool recursive = false);
    void FullExpand();
    void FullCollapse();

    // Moves node (with its subtree and expansion) just before or after target, at
    // target's level. Refused when target lies in node's own subtree.
    enum class Place { Before, After };
    bool MoveTo(TreeNode* node, TreeNode* target, Place place);
    // Sorts every level (or the top level only) with compare(a, b) < 0 meaning a first;
    // stable. Without a comparator, texts in reading order.
    using Compare = std::function<int(const TreeNode& a, const TreeNode& b)>;
    void CustomSort(Compare compare = {}, bool recursive = true);

    // Filling many nodes: views refresh once at the end.
    void BeginUpdate();
    void EndUpdate();

    int Tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

    // ----- user actions
    bool userSelect(TreeNode* node);   // Selected becomes node; OnClick runs
    void userSetExpanded(TreeNode* node, bool expanded);
    // OnDblClick runs; `firstClickChose` tells that the first click of the double
    // click chose the node (and OnClick ran for it then).
    void userDoubleClick(bool firstClickChose = false);
    // During OnDblClick: whether the double click's first click chose the node.
    bool DoubleClickFollowsChoice() const { return doubleClickFollowsChoice_; }
    std::function<void()> OnClick;
    std::function<void()> OnDblClick;

private:
    bool doubleClickFollowsChoice_ = false;
    friend class TreeNode;
    TreeNode* insertAt(TreeNode* parent, size_t at, std::string text, Payload data);
    std::vector<std::unique_ptr<TreeNode>>& childrenOf(TreeNode* parent);
    void setExpanded(TreeNode* node, bool expanded, bool recursive);
    void sortLevel(std::vector<std::unique_ptr<TreeNode>>& level, const Compare& compare, bool recursive);
    void structureAboutToChange();
    void structureChanged();
    void notify(ItemChange::Kind kind, const void* node = nullptr);

    std::vector<std::unique_ptr<TreeNode>> roots_;
    TreeNode* selected_ = nullptr;
    int tag_ = 0;
    int updateDepth_ = 0;
};

// Fills a tree again keeping the user's choice: the node selected before, found again
// by the identity of the record it showed (a "[...]" entry by that of its parent), is
// selected after `refill`; a record gone leaves the selection `refill` made. Read by
// identities only: the records the old nodes showed are never read.
void refillKeepingSelection(TreeModel& tree, const std::function<void()>& refill);

}  // namespace tarvel::platform
