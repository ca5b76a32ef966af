#include "treasury/TTVChoixRepartFrm.h"
#include "treasury/treasury_session_editor.h"

#include <QEvent>
#include <QPointer>
#include <QTreeView>

#include "qt/help_viewer.h"
#include <set>

#include "common/CL_Trad.h"
#include "model/CL_Categorie.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "treasury/key_definition.h"

using tarvel::platform::Payload;
using tarvel::platform::TreeNode;
using tarvel::qt::toQString;

namespace {
constexpr const char* kSection = "TVChoixRepartFrm";

std::string modeName(const std::string& mode) {
    if (mode == "Definir") return messageOr(kSection, "L_Definir", "D\xe9" "finir");
    if (mode == "Copier") return messageOr(kSection, "L_Copier", "Copier");
    if (mode == "Choisir") return messageOr(kSection, "L_Choisir", "Choisir");
    return mode;
}
}  // namespace

TTVChoixRepartFrm::TTVChoixRepartFrm(QWidget* parent) : TTVChoixFrm(parent) {
    setObjectName("TVChoixRepartFrm");
    tarvel::qt::setHelpContext(this, tarvel::ui::kTreasuryHelpContext);
    resize(200, 376);
    showMode();
    connect(TVView, &QTreeView::expanded, this, [this](const QModelIndex& index) {
        if (!filling_) TVExpanded(tarvel::qt::TreeItemModel::nodeOf(index));
    });
}

TTVChoixRepartFrm::~TTVChoixRepartFrm() = default;

void TTVChoixRepartFrm::attach(tarvel::treasury::KeyTree& tree) {
    if (tree_ && tree_ != &tree) {
        tree_->refilled = nullptr;
        tree_->modeChanged = nullptr;
    }
    tree_ = &tree;
    // The tree may outlive the window, or go first: neither side reaches the other once gone.
    QPointer<TTVChoixRepartFrm> self(this);
    tree.refilled = [self](bool expandAll) {
        if (self) self->fill(expandAll);
    };
    tree.modeChanged = [self] {
        if (self) self->showMode();
    };
    fill();
    showMode();
}

void TTVChoixRepartFrm::setMode(const std::string& mode) {
    if (tree_) tree_->setMode(mode);  // the tree tells the title
}

void TTVChoixRepartFrm::showMode() {
    std::string title = messageOr(kSection, "L_Titre", "R\xe9partitions");
    if (tree_) title += " - " + modeName(tree_->Mode);
    setWindowTitle(toQString(title));
}

void TTVChoixRepartFrm::changeEvent(QEvent* event) {
    TTVChoixFrm::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) showMode();
}

void TTVChoixRepartFrm::FormActivate() { showMode(); }

void TTVChoixRepartFrm::fill(bool expandAll) {
    if (!tree_) return;
    filling_ = true;
    // The categories the user had opened stay open.
    std::set<const void*> opened;
    for (size_t i = 0; i < shown_.size() && i < tree_->nodes.size(); ++i)
        if (shown_[i] && shown_[i]->Expanded()) opened.insert(shown_[i]->Data().object<CL_Categorie>());
    TV.BeginUpdate();
    TV.Clear();
    shown_.clear();
    for (size_t i = 0; i < tree_->nodes.size(); ++i) {
        const auto& n = tree_->nodes[i];
        TreeNode* parent = nodeAt(n.parent);
        Payload data = n.parent < 0 && n.category ? Payload::of(n.category) : Payload::ofCode(static_cast<int>(i));
        shown_.push_back(TV.AddChild(parent, n.text, data));
    }
    TV.EndUpdate();
    for (TreeNode* node : shown_) {
        if (!node->HasChildren()) continue;
        if (expandAll || opened.count(node->Data().object<CL_Categorie>())) TV.Expand(node);
    }
    filling_ = false;
}

TreeNode* TTVChoixRepartFrm::nodeAt(int index) const {
    return index >= 0 && static_cast<size_t>(index) < shown_.size() ? shown_[static_cast<size_t>(index)] : nullptr;
}

int TTVChoixRepartFrm::indexOf(const TreeNode* node) const {
    if (!node) return -1;
    for (size_t i = 0; i < shown_.size(); ++i)
        if (shown_[i] == node) return static_cast<int>(i);
    return -1;
}

void TTVChoixRepartFrm::TVExpanded(const TreeNode* node) {
    if (tree_) tree_->TVExpanded(indexOf(node));
}

void TTVChoixRepartFrm::TVDblClick() {
    if (!tree_) return;
    // A double click may refill the tree (a new category): the node is found first.
    tree_->TVDblClick(indexOf(TV.Selected()));
    showMode();
}
