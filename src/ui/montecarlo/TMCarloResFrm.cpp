#include "montecarlo/TMCarloResFrm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/CL_Agriculteur.h"
#include "montecarlo/TMCarloRes1Frm.h"
#include "output/TForme01Frm.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

namespace {

// A text the user typed; characters outside the code page make it empty.
std::string drawsTyped(const QString& q) {
    auto r = tarvel::qt::fromQString(q);
    return r.ok ? r.text : std::string();
}


}  // namespace

TMCarloResFrm::TMCarloResFrm(QWidget* parent)
    : McarloTableWindowOf(parent, "MCarloResFrm", "MCarloRes", 520, "LabTitre") {
    LabTitreLabel = title_;
    BtBnGrapheSel = addButton("BtBnGrapheSel", "Graphe SEL");
    BtBnMinMax = addButton("BtBnMinMax", "Min Max");
    BtBnCalculSel = addButton("BtBnCalculSel", "Calcul Sel");
    BtBnSupA = addButton("BtBnSupA", "Nb Sup A");
    BtBnInfA = addButton("BtBnInfA", "Nb Inf A");
    EdVal = makeNamed<QLineEdit>("EdVal", Panell);
    EdVal->setMaximumWidth(96);
    buttons_->addWidget(EdVal);

    connect(BtBnGraphe, &QPushButton::clicked, this, [this] { BtBnGrapheClick(false); });
    connect(BtBnGrapheSel, &QPushButton::clicked, this, [this] { BtBnGrapheClick(true); });
    connect(BtBnMinMax, &QPushButton::clicked, this, [this] { BtBnMinMaxClick(); });
    connect(BtBnCalculSel, &QPushButton::clicked, this, [this] { BtBnCalculSelClick(); });
    connect(BtBnSupA, &QPushButton::clicked, this, [this] { BtBnSupAClick(true); });
    connect(BtBnInfA, &QPushButton::clicked, this, [this] { BtBnSupAClick(false); });
    // Every click counts, a second one on the same mark too (the grid's own move does not).
    connect(Grille0View, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& at) { GrilleClick(at.column(), at.row()); });
}

void TMCarloResFrm::showRun(const tarvel::variation::MonteCarloRun& run, const CL_Elt& element,
                            const std::string& tableName, CL_Agriculteur& farm) {
    MonteCarloDrawsEditor::showRun(run, element, tableName, farm);
    display();
}

void TMCarloResFrm::refresh() {
    LabAgriLabel->setText(toQString(LabAgri));
    LabTitreLabel->setText(toQString(LabTitre));
}

void TMCarloResFrm::BtBnGrapheClick(bool markedOnly) {
    std::vector<tarvel::output::ChartSeries> series = chartSeries(markedOnly);
    refresh();
    if (showChart) showChart(series, firstYear(), true);
}

void TMCarloResFrm::BtBnMinMaxClick() {
    TMCarloRes1Frm* statistics = statisticsTable.get();
    if (!statistics) return;
    const auto& kept = draws();
    refresh();
    statistics->showStatistics(kept, elementName(), LabAgri, firstYear(), unit(), farm());
}

void TMCarloResFrm::BtBnCalculSelClick() {
    const int row = Grille0.Row();
    if (drawOfRow(row) && leaveFarmWindow && !leaveFarmWindow()) return;
    CL_Agriculteur* farm = CalculSel(row);
    refresh();
    if (farm && openFarm) openFarm(*farm);
}

void TMCarloResFrm::BtBnSupAClick(bool above) {
    TForme01Frm* table = outputTable.get();
    if (!table) return;
    const ThresholdCount c =
        CompterSupInf(above ? tarvel::variation::ThresholdMode::SupA : tarvel::variation::ThresholdMode::InfA,
                      drawsTyped(EdVal->text()));
    refresh();
    if (c.refused) return;
    // A table of its own: the precision switch has no chart to write it again from.
    table->startTable();
    table->IniSortie(drawsTyped(windowTitle()), 10, 1, firstYear());
    table->EcritLigneEntiers(c.title, c.counts);
}
