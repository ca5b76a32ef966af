#include "results/TTVChoixEtatFrm.h"

#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/tree_view.h"
#include "results/results_print_editor.h"

TTVChoixEtatFrm::TTVChoixEtatFrm(QWidget* parent) : TTVChoixFrm(parent), CaptionedWindow(this) {
    setObjectName("TVChoixEtatFrm");
    addCaptions("TVChoixEtat");
    tarvel::qt::setHelpContext(this, kHelpContext);
    resize(width(), 370);
}

TTVChoixEtatFrm::~TTVChoixEtatFrm() = default;

void TTVChoixEtatFrm::fill() {
    tarvel::ui::fillOutputStateTree(TV, Donnees());
    if (TVView) TVView->syncFromTree();
}

void TTVChoixEtatFrm::FormActivate() {
    if (!resultsGeometry) return;
    const QRect r = resultsGeometry();
    move(r.left() + r.width() - frameGeometry().width(), r.top() + 20);
}

void TTVChoixEtatFrm::TVDblClick() {
    CL_EtatSortie* state = tarvel::ui::outputStateOfNode(TV.Selected());
    if (!state || !farm) return;
    const bool spreadsheet = toSpreadsheet && toSpreadsheet();
    const auto& out = spreadsheet ? writeState : printState;
    if (out) out(*state, *farm);
}
