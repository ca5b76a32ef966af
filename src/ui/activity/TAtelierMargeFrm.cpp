#include "activity/TAtelierMargeFrm.h"

#include <QPushButton>

#include "activity/TAtelierFrm.h"
#include "activity/TAtelierMDetailFrm.h"

namespace act = tarvel::activity;

TAtelierMargeFrm::TAtelierMargeFrm(QWidget* parent) : TForme00Frm(parent) {
    setUpWindow("AtelierMargeFrm", "AtelierMarge", QString::fromUtf8("Marge"));
    resize(800, 260);
    showReadOnly(Grille0);
    Grille0.setDefaultRowHeight(24);
    PanHaut->hide();
    setUpMarginWindow(*this);
}

// Replaces the grid window's activation: no template step, the grid rebuilt
// from the margin the editor keeps.
void TAtelierMargeFrm::FormActivate() {
    TAtelierFrm* e = editor.get();
    if (!e || !e->Marge.computed()) return;
    const act::MarginTable table = act::marginSummary(e->Marge, act::loadMarginTexts());
    showMarginTable(*this, table);
    // As wide as its columns.
    int width = 0;
    for (int w : table.colWidths) width += w;
    resize(width + 40, height());
}
