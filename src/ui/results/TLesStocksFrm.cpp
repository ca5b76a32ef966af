#include "results/TLesStocksFrm.h"

#include <QRadioButton>

#include "output/stock_table.h"
#include "qt/help_viewer.h"

TLesStocksFrm::TLesStocksFrm(QWidget* parent) : TAssolFrm(parent) {
    setUpWindow("LesStocksFrm", "LesStocks", QString::fromUtf8("Les Stocks"));
    titledByTexts_ = false;
    tarvel::qt::setHelpContext(this, kHelpContext);
    // Stock values are whole amounts of money.
    RGPrecision0->setChecked(true);
}

void TLesStocksFrm::VersGrille(tarvel::platform::GridModel& grid) {
    if (&grid != &Grille0) return;
    TitreGrille = caption("LC_LesStocksFrm");
    if (TitreGrille.empty()) TitreGrille = "Les Stocks";
    const CL_Agriculteur* farm = shownFarm();
    if (!farm) {
        // A farm of data no longer loaded: nothing to show.
        VideGrille(grid);
        grid.setRowCount(2);
        return;
    }
    showTable(tarvel::output::stockTable(*farm, decimals()));
}
