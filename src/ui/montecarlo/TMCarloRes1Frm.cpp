#include "montecarlo/TMCarloRes1Frm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "forms/outil_editor.h"
#include "grid_printout.h"
#include "montecarlo/mcarlo_layout.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::toQString;

namespace {

constexpr int kStatisticsHelp = 1280;

}  // namespace

TMCarloRes1Frm::TMCarloRes1Frm(QWidget* parent)
    : TForme0Frm(parent), MonteCarloStatsEditor(tarvel::ui::programEditorServices()) {
    setObjectName("MCarloRes1Frm");
    addCaptions("MCarloRes1");
    setWindowTitle(QString::fromUtf8("MCarloRes1Frm"));
    tarvel::qt::setHelpContext(this, kStatisticsHelp);
    resize(900, 260);
    const McarloTableLayout parts = layOutMcarloTable(*this, Grille0, "LabElement");
    LabAgriculteur = parts.farmCaption;
    LabAgriLabel = parts.farmName;
    LabElementLabel = parts.title;
    Grille0View = parts.grid;
    QHBoxLayout* buttons = parts.buttons;
    BtBnImp = addMcarloButton(Panell, buttons, "BtBnImp", "Imprimer");
    BtBnExcel = addMcarloButton(Panell, buttons, "BtBnExcel", "Tableur");
    BtBnExcel->setToolTip(QString::fromUtf8("Envoi vers le tableur"));
    BtBnGraphe = addMcarloButton(Panell, buttons, "BtBnGraphe", "Graphe");
    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClick(); });
    connect(BtBnExcel, &QPushButton::clicked, this, [this] { BtBnExcelClick(); });
    connect(BtBnGraphe, &QPushButton::clicked, this, [this] { BtBnGrapheClick(); });
}

TMCarloRes1Frm::~TMCarloRes1Frm() {
    delete Grille0View;
    Grille0View = nullptr;
}

bool TMCarloRes1Frm::showStatistics(const std::vector<tarvel::variation::MonteCarloDraw>& draws,
                                    const std::string& element, const std::string& farmName, int firstYear,
                                    const std::string& unit) {
    if (!Afficher(draws, element, farmName, firstYear, unit)) return false;
    refresh();
    show();
    raise();
    activateWindow();
    return true;
}

void TMCarloRes1Frm::refresh() {
    // A reload empties the table.
    statistics();
    LabAgriLabel->setText(toQString(LabAgri));
    LabElementLabel->setText(toQString(LabElement));
}

void TMCarloRes1Frm::BtBnImpClick() {
    tarvel::platform::TQRGrille00Frm printout;
    printout.LaGrille = &Grille0;
    printout.TitreEtat = LabAgri + "  " + LabElement;
    printout.TypeCol = "TT";
    printout.Prepare();
    printout.Preview();
}

void TMCarloRes1Frm::BtBnExcelClick() { tarvel::ui::OutilFrm().VersExcel(Grille0, Grille0.ColCount(), Grille0.RowCount()); }

void TMCarloRes1Frm::BtBnGrapheClick() {
    if (showChart && statistics()) showChart(chartSeries(), firstYear(), false);
}

void TMCarloRes1Frm::IniCaption() {
    TForme0Frm::IniCaption();
    const std::string farm = caption("LC_LabAgriculteur");
    LabAgriculteur->setText(toQString((farm.empty() ? std::string("Agriculteur") : farm) + " ;"));
}
