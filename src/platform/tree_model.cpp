#include "tree_model.h"

#include <algorithm>
#include <utility>

#include "collation.h"

namespace tarvel::platform {

// ----- TreeNode

int TreeNode::Level() const {
    int level = 0;
    for (const TreeNode* p = parent_; p; p = p->parent_) ++level;
    return level;
}

TreeNode* TreeNode::Item(int i) const {
    return i >= 0 && i < Count() ? children_[static_cast<size_t>(i)].get() : nullptr;
}

const std::vector<std::unique_ptr<TreeNode>>& TreeNode::siblings() const {
    return parent_ ? parent_->children_ : tree_->roots_;
}

int TreeNode::Index() const {
    const auto& s = siblings();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return -1;
}

TreeNode* TreeNode::getNextSibling() const {
    const auto& s = siblings();
    size_t i = static_cast<size_t>(Index()) + 1;
    return i < s.size() ? s[i].get() : nullptr;
}

TreeNode* TreeNode::getPrevSibling() const {
    int i = Index();
    return i > 0 ? siblings()[static_cast<size_t>(i - 1)].get() : nullptr;
}

TreeNode* TreeNode::GetNext() const {
    if (HasChildren()) return children_.front().get();
    for (const TreeNode* n = this; n; n = n->parent_)
        if (TreeNode* next = n->getNextSibling()) return next;
    return nullptr;
}

bool TreeNode::isUnder(const TreeNode* ancestor) const {
    for (const TreeNode* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

// ----- TreeModel

TreeModel::TreeModel() = default;
TreeModel::~TreeModel() = default;

std::vector<std::unique_ptr<TreeNode>>& TreeModel::childrenOf(TreeNode* parent) {
    return parent ? parent->children_ : roots_;
}

void TreeModel::Clear() {
    structureAboutToChange();
    selected_ = nullptr;
    roots_.clear();
    structureChanged();
}

TreeNode* TreeModel::insertAt(TreeNode* parent, size_t at, std::string text, Payload data) {
    structureAboutToChange();
    auto node = std::make_unique<TreeNode>();
    node->text_ = std::move(text);
    node->data_ = std::move(data);
    node->parent_ = parent;
    node->tree_ = this;
    TreeNode* raw = node.get();
    auto& level = childrenOf(parent);
    level.insert(level.begin() + static_cast<std::ptrdiff_t>(std::min(at, level.size())), std::move(node));
    structureChanged();
    return raw;
}

TreeNode* TreeModel::AddChild(TreeNode* parent, std::string text, Payload data) {
    return insertAt(parent, childrenOf(parent).size(), std::move(text), std::move(data));
}

TreeNode* TreeModel::Add(TreeNode* sibling, std::string text, Payload data) {
    TreeNode* parent = sibling ? sibling->parent_ : nullptr;
    return insertAt(parent, childrenOf(parent).size(), std::move(text), std::move(data));
}

TreeNode* TreeModel::Insert(TreeNode* before, std::string text, Payload data) {
    if (!before) return AddChild(nullptr, std::move(text), std::move(data));
    return insertAt(before->parent_, static_cast<size_t>(before->Index()), std::move(text), std::move(data));
}

void TreeModel::Delete(TreeNode* node) {
    if (!node) return;
    structureAboutToChange();
    if (selected_ == node || (selected_ && selected_->isUnder(node))) selected_ = nullptr;
    auto& level = childrenOf(node->parent_);
    level.erase(level.begin() + node->Index());
    structureChanged();
}

void TreeModel::setText(TreeNode* node, std::string text) {
    if (!node) return;
    node->text_ = std::move(text);
    notify(ItemChange::Item, node);
}

void TreeModel::setData(TreeNode* node, Payload data) {
    if (node) node->data_ = std::move(data);
}

int TreeModel::Count() const { return static_cast<int>(nodesInOrder().size()); }

TreeNode* TreeModel::Top(int i) const {
    return i >= 0 && i < TopCount() ? roots_[static_cast<size_t>(i)].get() : nullptr;
}

std::vector<TreeNode*> TreeModel::nodesInOrder() const {
    // Depth first, as GetNext walks, without its search of every node among its siblings.
    std::vector<TreeNode*> out;
    auto append = [&out](const auto& self, const std::vector<std::unique_ptr<TreeNode>>& level) -> void {
        for (const auto& n : level) {
            out.push_back(n.get());
            self(self, n->children_);
        }
    };
    append(append, roots_);
    return out;
}

void TreeModel::setSelected(TreeNode* node) {
    selected_ = node;
    notify(ItemChange::Current, node);
}

void TreeModel::Expand(TreeNode* node, bool recursive) { setExpanded(node, true, recursive); }

void TreeModel::Collapse(TreeNode* node, bool recursive) { setExpanded(node, false, recursive); }

void TreeModel::setExpanded(TreeNode* node, bool expanded, bool recursive) {
    if (!node) return;
    node->expanded_ = expanded;
    if (recursive)
        for (auto& c : node->children_) setExpanded(c.get(), expanded, true);
    notify(ItemChange::Looks, node);
}

void TreeModel::FullExpand() {
    for (auto& r : roots_) Expand(r.get(), true);
}

void TreeModel::FullCollapse() {
    for (auto& r : roots_) Collapse(r.get(), true);
}

bool TreeModel::MoveTo(TreeNode* node, TreeNode* target, Place place) {
    if (!node || !target || node == target || target->isUnder(node)) return false;
    structureAboutToChange();
    auto& from = childrenOf(node->parent_);
    auto it = from.begin() + node->Index();
    std::unique_ptr<TreeNode> owned = std::move(*it);
    from.erase(it);
    auto& to = childrenOf(target->parent_);
    size_t at = static_cast<size_t>(target->Index()) + (place == Place::After ? 1 : 0);
    owned->parent_ = target->parent_;
    to.insert(to.begin() + static_cast<std::ptrdiff_t>(at), std::move(owned));
    structureChanged();
    return true;
}

void TreeModel::sortLevel(std::vector<std::unique_ptr<TreeNode>>& level, const Compare& compare, bool recursive) {
    std::stable_sort(level.begin(), level.end(), [&](const auto& a, const auto& b) {
        return compare ? compare(*a, *b) < 0 : compareTexts(a->text_, b->text_) < 0;
    });
    if (recursive)
        for (auto& n : level) sortLevel(n->children_, compare, true);
}

void TreeModel::CustomSort(Compare compare, bool recursive) {
    structureAboutToChange();
    sortLevel(roots_, compare, recursive);
    structureChanged();
}

void TreeModel::BeginUpdate() {
    if (updateDepth_++ == 0) notify(ItemChange::AboutToReset);
}

void TreeModel::EndUpdate() {
    if (updateDepth_ == 0) return;
    if (--updateDepth_ == 0) notify(ItemChange::Reset);
}

void TreeModel::structureAboutToChange() {
    if (updateDepth_ == 0) notify(ItemChange::AboutToReset);
}

void TreeModel::structureChanged() {
    if (updateDepth_ == 0) notify(ItemChange::Reset);
}

bool TreeModel::userSelect(TreeNode* node) {
    if (!node) return false;
    setSelected(node);
    if (OnClick) OnClick();
    return true;
}

void TreeModel::userSetExpanded(TreeNode* node, bool expanded) {
    if (node) node->expanded_ = expanded;
}

void TreeModel::userDoubleClick(bool firstClickChose) {
    doubleClickFollowsChoice_ = firstClickChose;
    if (OnDblClick) OnDblClick();
    doubleClickFollowsChoice_ = false;
}

void TreeModel::notify(ItemChange::Kind kind, const void* node) {
    if (updateDepth_ > 0 && kind != ItemChange::AboutToReset && kind != ItemChange::Reset) return;
    tellObservers(ItemChange{kind, -1, node});
}

void refillKeepingSelection(TreeModel& tree, const std::function<void()>& refill) {
    const TreeNode* selected = tree.Selected();
    const std::uint64_t id = selected ? selected->Data().recordId() : 0;
    const std::uint64_t parentId = selected && selected->Parent() ? selected->Parent()->Data().recordId() : 0;
    const std::string text = selected ? selected->Text() : std::string();
    refill();
    if (!selected || (!id && !parentId)) return;
    for (TreeNode* n : tree.nodesInOrder()) {
        const bool same = id ? n->Data().recordId() == id
                             : !n->Data().recordId() && n->Text() == text && n->Parent() &&
                                   n->Parent()->Data().recordId() == parentId;
        if (!same) continue;
        if (n->Parent()) tree.Expand(n->Parent());
        tree.setSelected(n);
        return;
    }
}

}  // namespace tarvel::platform
