#include "montecarlo/TMCarloRes1Frm.h"

#include <QLabel>
#include <QPushButton>

#include "qt/qt_text.h"

using tarvel::qt::toQString;

TMCarloRes1Frm::TMCarloRes1Frm(QWidget* parent)
    : McarloTableWindowOf(parent, "MCarloRes1Frm", "MCarloRes1", 260, "LabElement") {
    LabElementLabel = title_;
    connect(BtBnGraphe, &QPushButton::clicked, this, [this] { BtBnGrapheClick(); });
}

bool TMCarloRes1Frm::showStatistics(const std::vector<tarvel::variation::MonteCarloDraw>& draws,
                                    const std::string& element, const std::string& farmName, int firstYear,
                                    const std::string& unit, CL_Agriculteur* farm) {
    if (!Afficher(draws, element, farmName, firstYear, unit, farm)) return false;
    display();
    return true;
}

void TMCarloRes1Frm::refresh() {
    LabAgriLabel->setText(toQString(LabAgri));
    LabElementLabel->setText(toQString(LabElement));
}

void TMCarloRes1Frm::BtBnGrapheClick() {
    if (showChart && statistics()) showChart(chartSeries(), firstYear(), false);
}
