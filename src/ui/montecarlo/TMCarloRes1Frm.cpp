#include "montecarlo/TMCarloRes1Frm.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "forms/editor_services.h"
#include "forms/outil_editor.h"
#include "grid_printout.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;

namespace {

constexpr int kStatisticsHelp = 1280;

QPushButton* statisticsButton(QWidget* parent, QHBoxLayout* row, const char* name, const char* caption) {
    auto* b = makeNamed<QPushButton>(name, QString::fromUtf8(caption), parent);
    row->addWidget(b);
    return b;
}

}  // namespace

TMCarloRes1Frm::TMCarloRes1Frm(QWidget* parent)
    : TForme0Frm(parent), MonteCarloStatsEditor(tarvel::ui::programEditorServices()) {
    setObjectName("MCarloRes1Frm");
    addCaptions("MCarloRes1");
    setWindowTitle(QString::fromUtf8("MCarloRes1Frm"));
    tarvel::qt::setHelpContext(this, kStatisticsHelp);
    resize(900, 260);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* top = makeNamed<QFrame>("PanHaut", this);
    auto* topRows = new QVBoxLayout(top);
    topRows->setContentsMargins(0, 0, 0, 0);
    auto* farmRow = new QHBoxLayout;
    LabAgriculteur = makeNamed<QLabel>("LabAgriculteur", QString::fromUtf8("Agriculteur ;"), top);
    LabAgriLabel = makeNamed<QLabel>("LabAgri", top);
    farmRow->addWidget(LabAgriculteur);
    farmRow->addWidget(LabAgriLabel, 1);
    topRows->addLayout(farmRow);
    LabElementLabel = makeNamed<QLabel>("LabElement", top);
    QFont f = LabElementLabel->font();
    f.setBold(true);
    f.setPixelSize(14);
    LabElementLabel->setFont(f);
    topRows->addWidget(LabElementLabel);
    layout->insertWidget(0, top);
    Grille0View = new tarvel::qt::GridView(Grille0, this);
    Grille0View->setObjectName("Grille0");
    Grille0View->tableModel()->ValuesRightAligned = true;
    layout->insertWidget(1, Grille0View, 1);
    if (QLayoutItem* stretch = layout->takeAt(2)) delete stretch;

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    auto* buttons = new QHBoxLayout;
    bottom->insertLayout(0, buttons);
    BtBnImp = statisticsButton(Panell, buttons, "BtBnImp", "Imprimer");
    BtBnExcel = statisticsButton(Panell, buttons, "BtBnExcel", "Tableur");
    BtBnExcel->setToolTip(QString::fromUtf8("Envoi vers le tableur"));
    BtBnGraphe = statisticsButton(Panell, buttons, "BtBnGraphe", "Graphe");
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
