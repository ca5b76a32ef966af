#include "results/TTVChoixCompFrm.h"

#include "qt/tree_view.h"
#include "results/comparison_editor.h"

TTVChoixCompFrm::TTVChoixCompFrm(QWidget* parent) : TTVChoixFrm(parent), CaptionedWindow(this) {
    setUpWindow("TVChoixCompFrm", "TVChoixComp", QString::fromUtf8("S\xC3\xA9rie Comparaison"));
}

TTVChoixCompFrm::~TTVChoixCompFrm() = default;

void TTVChoixCompFrm::fill(const DataSet& data) {
    tarvel::ui::fillComparisonSeriesTree(TV, data);
    if (TVView) TVView->syncFromTree();
}

void TTVChoixCompFrm::TVDblClick() {
    const tarvel::platform::TreeNode* node = TV.Selected();
    if (tarvel::ui::isNewSeriesNode(node)) {
        hide();
        if (OuvrirGestion) OuvrirGestion(kSeriesNature);
        return;
    }
    if (CL_EtatSortie* series = tarvel::ui::comparisonSeriesOfNode(node); series && compare) compare(*series);
}
