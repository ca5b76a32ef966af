#include "results/TLesStocksFrm.h"

#include <QRadioButton>

#include "output/stock_table.h"
#include "qt/help_viewer.h"

TLesStocksFrm::TLesStocksFrm(QWidget* parent) : TAssolFrm(parent) {
    setObjectName("LesStocksFrm");
    addCaptions("LesStocks");
    setWindowTitle(QString::fromUtf8("Les Stocks"));
    tarvel::qt::setHelpContext(this, kHelpContext);
    // Stock values are whole amounts of money.
    RGPrecision0->setChecked(true);
}

void TLesStocksFrm::VersGrille(tarvel::platform::GridModel& grid) {
    if (&grid != &Grille0 || !Agri) return;
    TitreGrille = caption("LC_LesStocksFrm");
    if (TitreGrille.empty()) TitreGrille = "Les Stocks";
    showTable(tarvel::output::stockTable(*Agri, decimals()));
}
