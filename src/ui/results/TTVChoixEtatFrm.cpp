#include "results/TTVChoixEtatFrm.h"

#include <QEvent>

#include "common/CL_Trad.h"

#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "results/results_print_editor.h"

TTVChoixEtatFrm::TTVChoixEtatFrm(QWidget* parent) : TTVChoixFrm(parent) {
    setObjectName("TVChoixEtatFrm");
    tarvel::qt::setHelpContext(this, kHelpContext);
    resize(width(), 370);
    showTitle();
}

TTVChoixEtatFrm::~TTVChoixEtatFrm() = default;

void TTVChoixEtatFrm::setFarm(CL_Agriculteur& farm) { farm_.hold(&farm, Donnees()); }

CL_Agriculteur* TTVChoixEtatFrm::farm() const { return farm_.find(Donnees()); }

void TTVChoixEtatFrm::fill() {
    tarvel::ui::fillOutputStateTree(TV, Donnees());
    filled_.see(Donnees());
    if (TVView) TVView->syncFromTree();
}

void TTVChoixEtatFrm::FormActivate() {
    if (!resultsGeometry) return;
    const QRect r = resultsGeometry();
    move(r.left() + r.width() - frameGeometry().width(), r.top() + 20);
}

void TTVChoixEtatFrm::TVDblClick() {
    // The states and the farm went with data replaced since: nothing is printed.
    if (filled_.replaced(Donnees())) {
        farm_.letGo();
        fill();
        return;
    }
    CL_EtatSortie* state = tarvel::ui::outputStateOfNode(TV.Selected());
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
