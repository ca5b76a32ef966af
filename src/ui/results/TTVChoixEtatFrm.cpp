#include "results/TTVChoixEtatFrm.h"

#include <QEvent>
#include <algorithm>

#include "common/CL_Trad.h"

#include "model/CL_Agriculteur.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "results/results_print_editor.h"

TTVChoixEtatFrm::TTVChoixEtatFrm(QWidget* parent)
    : TTVChoixFrm(parent) {
    setObjectName("TVChoixEtatFrm");
    tarvel::qt::setHelpContext(this, kHelpContext);
    resize(width(), 370);
    showTitle();
}

TTVChoixEtatFrm::~TTVChoixEtatFrm() = default;

void TTVChoixEtatFrm::setFarm(CL_Agriculteur& farm) { farm_.hold(&farm, follower_.data()); }

CL_Agriculteur* TTVChoixEtatFrm::farm() const { return farm_.find(follower_.data()); }

void TTVChoixEtatFrm::fill() {
    tarvel::ui::fillOutputStateTree(TV, follower_.data());
    states_.clear();
    for (const tarvel::platform::TreeNode* node : TV.nodesInOrder())
        states_.emplace_back(tarvel::ui::outputStateOfNode(node), follower_.data());
    if (TVView) TVView->syncFromTree();
}

CL_EtatSortie* TTVChoixEtatFrm::selectedState() const {
    // The state of the node selected, found again: the tree shows those left after removals.
    const std::vector<tarvel::platform::TreeNode*> nodes = TV.nodesInOrder();
    const auto at = static_cast<size_t>(std::find(nodes.begin(), nodes.end(), TV.Selected()) - nodes.begin());
    return at < states_.size() ? states_[at].find(follower_.data()) : nullptr;
}

void TTVChoixEtatFrm::followData(const tarvel::model::DataMoved& moved) {
    // The states and the farm went with data replaced: nothing stays to be printed.
    if (moved.replaced) farm_.letGo();
    if (states_.empty()) return;  // never filled
    CL_EtatSortie* state = moved.replaced ? nullptr : selectedState();
    fill();
    for (tarvel::platform::TreeNode* node : TV.nodesInOrder())
        if (state && tarvel::ui::outputStateOfNode(node) == state) TV.setSelected(node);
    if (TVView) TVView->syncFromTree();
}

void TTVChoixEtatFrm::TVDblClick() {
    CL_EtatSortie* state = selectedState();
    CL_Agriculteur* shown = farm();
    if (!state || !shown) return;
    const bool spreadsheet = toSpreadsheet && toSpreadsheet();
    const auto& out = spreadsheet ? writeState : printState;
    if (out) out(*state, *shown);
}

void TTVChoixEtatFrm::showTitle() { setWindowTitle(tarvel::qt::toQString(messageOr("TVChoixEtatFrm", "L_Titre", "Les Etats"))); }

void TTVChoixEtatFrm::changeEvent(QEvent* event) {
    TTVChoixFrm::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) showTitle();
}
