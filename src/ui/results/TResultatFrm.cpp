#include "results/TResultatFrm.h"

#include <QBoxLayout>
#include <algorithm>
#include <utility>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/editor_services.h"
#include "forms/show_activated.h"
#include "forms/widget_tables.h"
#include "grid_entry_form.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Agriculteur.h"
#include "output/farm_csv_tables.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::output::OutputDevice;
using tarvel::qt::makeNamed;
using tarvel::qt::toQString;
using tarvel::ui::radioGroup;

namespace {

// The French entries of the list of outputs, before the captions are read.
constexpr const char* kEntries[] = {
    "SYNTHESE", "RECETTES DEPENSES ", "REC DEP grands postes", "QUANTITES", "CEG", "BILAN", "PRIVE", "Marges",
    "Externalit\xE9s", "Etat de Sortie", "Finance", "Immobilisation", "Tva", "Surface", "Compta P\xE9renne",
    "Les Stocks", "R\xE9" "capitulatif LT", "Recap Immo"};

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    return makeNamed<QPushButton>(name, toQString(caption), parent);
}

// A button whose clicks run `click` as a connection of `window`.
QPushButton* command(QWidget* window, QWidget* parent, const char* name, const char* caption,
                     std::function<void()> click) {
    return tarvel::ui::clickButton(parent, name, toQString(caption), window, std::move(click));
}

QGroupBox* group(QWidget* parent, const char* name, const char* caption) {
    return makeNamed<QGroupBox>(name, toQString(caption), parent);
}

}  // namespace

TResultatFrm::TResultatFrm(QWidget* parent) : TResultatFrm(tarvel::ui::programEditorServices(), parent) {}

TResultatFrm::TResultatFrm(tarvel::ui::EditorServices services, QWidget* parent)
    : QWidget(parent), CaptionedWindow(this), editor_(services) {
    setUpWindow("ResultatFrm", "Resultat", QStringLiteral("Resultats"), kHelpContext);
    build();
    // A file read since, or the farm removed: nothing of what the window showed is left.
    editor_.recordWent = [this] {
        if (hideDictionary) hideDictionary();
        if (hideComparisonPickers) hideComparisonPickers();
        hide();
    };
}

TResultatFrm::~TResultatFrm() {
    // The editor closes as it goes: the window is gone by then.
    editor_.recordWent = nullptr;
    // The views watch the editor's lists, which go before the base deletes its children.
    delete LBGauche;
    delete LBDroit;
}

void TResultatFrm::build() {
    auto* root = new QHBoxLayout(this);
    // Left: the buttons, the currency, the precision and the device.
    auto* left = new QVBoxLayout;
    root->addLayout(left);
    BtBnStandard = command(this, this, "BtBnStandard", "Standard", [this] { BtBnStandardClick(); });
    BtBnCourbe = command(this, this, "BtBnCourbe", "Courbe", [this] { BtBnCourbeClick(); });
    BtBnTravail = command(this, this, "BtBnTravail", "Travail", [this] { BtBnTravailClick(); });
    BtBnTableur = command(this, this, "BtBnTableur", "Tableur", [this] { BtBnTableurClick(); });
    BtBnTableur->setToolTip(QStringLiteral("Envoi les resultats vers Excel"));
    BtBnDico = command(this, this, "BtBnDico", "Dico", [this] { BtBnDicoClick(); });
    BtBnComparaison = command(this, this, "BtBnComparaison", "Comparaison", [this] { BtBnComparaisonClick(); });
    BtBnAgri = command(this, this, "BtBnAgri", "AgriculteurS", [this] { BtBnAgriClick(); });
    BtBnMCarlo = button(this, "BtBnMCarlo", "Monte Carlo");
    for (QPushButton* b : {BtBnStandard, BtBnCourbe, BtBnTravail, BtBnTableur, BtBnDico, BtBnComparaison, BtBnAgri,
                           BtBnMCarlo})
        left->addWidget(b);
    // Monte Carlo comes with its own window; the comparisons wait for the set-up.
    for (QPushButton* b : {BtBnComparaison, BtBnAgri, BtBnMCarlo}) b->setEnabled(false);

    GBMonnaie = group(this, "GBMonnaie", "Monnaie");
    auto* money = new QHBoxLayout(GBMonnaie);
    EdMonnaie = makeNamed<QLineEdit>("EdMonnaie", GBMonnaie);
    EdMonnaie->setReadOnly(true);
    BtBnChgtMonnaie = command(this, GBMonnaie, "BtBnChgtMonnaie", "Autre", [this] { BtBnMonnaieClick(); });
    money->addWidget(EdMonnaie, 1);
    money->addWidget(BtBnChgtMonnaie);
    left->addWidget(GBMonnaie);

    RGPrecision = radioGroup(this, "RGPrecision", "Precision",
                             {{"RGPrecision0", "0  ", &RGPrecision0}, {"RGPrecision2", "2", &RGPrecision2}});
    left->addWidget(RGPrecision);

    GBSortie = radioGroup(this, "GBSortie", "Sortie sur",
                          {{"RBQR", "Impression", &RBQR},
                           {"RBExcel", "Tableur", &RBExcel},
                           {"RBEcran", "Ecran", &RBEcran},
                           {"RBLongueDuree", "+ 10 Ans", &RBLongueDuree}},
                          0, true);
    RBExcel->setEnabled(tarvel::ui::ResultsWindowEditor::deviceAvailable(OutputDevice::Spreadsheet));
    RBLongueDuree->setEnabled(tarvel::ui::ResultsWindowEditor::deviceAvailable(OutputDevice::LongDuration));
    left->addWidget(GBSortie);

    auto* bottom = new QHBoxLayout;
    BtBnAide = button(this, "BtBnAide", "?");
    BtBnQuitter = command(this, this, "BtBnQuitter", "Quitter", [this] { close(); });
    bottom->addWidget(BtBnAide);
    bottom->addStretch(1);
    bottom->addWidget(BtBnQuitter);
    left->addLayout(bottom);
    left->addStretch(1);
    tarvel::qt::setHelpContext(BtBnAide, kButtonHelpContext);
    tarvel::qt::bindHelpButton(BtBnAide);

    // Right: the list of outputs, the chart lists and the comparison, one at a time.
    auto* right = new QVBoxLayout;
    root->addLayout(right, 1);
    LBSortie = makeNamed<QListWidget>("LBSortie", this);
    for (const char* e : kEntries) LBSortie->addItem(toQString(e));
    LBSortie->addItem(toQString(kItemUseEntry));
    right->addWidget(LBSortie, 1);
    LBSortie->hide();

    GBGraph = group(this, "GBGraph", "Graphiques");
    tarvel::qt::setHelpContext(GBGraph, kChartHelpContext);
    auto* graph = new QGridLayout(GBGraph);
    LabGauche = makeNamed<QLabel>("LabGauche", QStringLiteral("Gauche"), GBGraph);
    LabDroit = makeNamed<QLabel>("LabDroit", QStringLiteral("Droit"), GBGraph);
    graph->addWidget(LabGauche, 0, 0);
    graph->addWidget(LabDroit, 0, 1);
    LBGauche = new tarvel::qt::ListBoxView(editor_.LBGauche, GBGraph);
    LBGauche->setObjectName("LBGauche");
    LBDroit = new tarvel::qt::ListBoxView(editor_.LBDroit, GBGraph);
    LBDroit->setObjectName("LBDroit");
    graph->addWidget(LBGauche, 1, 0);
    graph->addWidget(LBDroit, 1, 1);
    BtSup1G = command(this, GBGraph, "BtSup1G", "Supprime 1", [this] { BtSup1Click(0); });
    BtSup1D = command(this, GBGraph, "BtSup1D", "Supprime 1", [this] { BtSup1Click(1); });
    BtSupToutG = command(this, GBGraph, "BtSupToutG", "Supprime Tout", [this] { BtSupToutClick(0); });
    BtSupToutD = command(this, GBGraph, "BtSupToutD", "Supprime Tout", [this] { BtSupToutClick(1); });
    graph->addWidget(BtSup1G, 2, 0);
    graph->addWidget(BtSup1D, 2, 1);
    graph->addWidget(BtSupToutG, 3, 0);
    graph->addWidget(BtSupToutD, 3, 1);
    RGNatureG = radioGroup(
        GBGraph, "RGNatureG", "Nature",
        {{"RGNatureGCourbe", "Courbe", &RGNatureGCourbe}, {"RGNatureGHisto", "Histo", &RGNatureGHisto}});
    RGNatureD = radioGroup(
        GBGraph, "RGNatureD", "Nature",
        {{"RGNatureDCourbe", "Courbe", &RGNatureDCourbe}, {"RGNatureDHisto", "Histo", &RGNatureDHisto}});
    graph->addWidget(RGNatureG, 4, 0);
    graph->addWidget(RGNatureD, 4, 1);
    RGAxe = radioGroup(GBGraph, "RGAxe", "Axe Vertical", {{"RGAxeG", "Gauche", &RGAxeG}, {"RGAxeD", "Droit", &RGAxeD}});
    graph->addWidget(RGAxe, 5, 0);
    BtAffiche = command(this, GBGraph, "BtAffiche", "Afficher", [this] { BtAfficheClick(); });
    graph->addWidget(BtAffiche, 5, 1);
    right->addWidget(GBGraph, 1);

    GBComparaison = group(this, "GBComparaison", "Comparaison");
    auto* comparison = new QVBoxLayout(GBComparaison);
    auto* porteSur = radioGroup(GBComparaison, "RGUnOuEnsemble", "Porte Sur",
                                {{"RGUnOuEnsembleUn", "Un Element", &RGUnOuEnsembleUn},
                                 {"RGUnOuEnsembleSerie", "Une Série", &RGUnOuEnsembleSerie}});
    tarvel::qt::setHelpContext(GBComparaison, kComparisonHelpContext);
    comparison->addWidget(porteSur);
    ProgressBar = makeNamed<QProgressBar>("ProgressBar", GBComparaison);
    ProgressBar->setRange(0, 100);
    comparison->addWidget(ProgressBar);
    right->addWidget(GBComparaison);
    GBComparaison->hide();
    GBGraph->hide();
    resize(620, 440);

    connect(LBSortie, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { LBSortieDblClick(LBSortie->row(item)); });
    connect(RBQR, &QRadioButton::clicked, this, [this] { deviceClicked(OutputDevice::PrintPreview); });
    connect(RBExcel, &QRadioButton::clicked, this, [this] { deviceClicked(OutputDevice::Spreadsheet); });
    connect(RBEcran, &QRadioButton::clicked, this, [this] { deviceClicked(OutputDevice::Screen); });
    connect(RBLongueDuree, &QRadioButton::clicked, this, [this] { deviceClicked(OutputDevice::LongDuration); });
    for (QRadioButton* r : {RGPrecision0, RGPrecision2})
        connect(r, &QRadioButton::clicked, this, [this] { RGPrecisionClick(); });
    connect(RGAxeG, &QRadioButton::toggled, this, [this](bool on) { editor_.axis = on ? 0 : 1; });
    editor_.LBGauche.OnClick = [this] { RGAxeG->setChecked(true); };
    editor_.LBDroit.OnClick = [this] { RGAxeD->setChecked(true); };
    for (QRadioButton* r : {RGUnOuEnsembleUn, RGUnOuEnsembleSerie})
        connect(r, &QRadioButton::clicked, this, [this] { RGUnOuEnsembleClick(); });
}

void TResultatFrm::IniCaption() {
    CaptionedWindow::IniCaption();
    // The caption of the farm stays.
    if (farm()) setWindowTitle(toQString(editor_.caption()));
}

void TResultatFrm::openOn(CL_Agriculteur& farm) {
    editor_.open(farm);
    showOpened();
}

void TResultatFrm::openOnSet(CL_Ensemble& set) {
    if (!set.AgriTotal) return;
    editor_.openSet(set);
    showOpened();
}

void TResultatFrm::showOpened() {
    setWindowTitle(toQString(editor_.caption()));
    const bool wasVisible = isVisible();
    tarvel::ui::bringToFront(*this);
    // A window already shown is not activated again by showing it.
    if (wasVisible || editor_.Etat == 0) FormActivate();
    OuvreStandard();
}

void TResultatFrm::letGoOfFarm(CL_Agriculteur& farm) {
    if (editor_.originalFarm() != &farm && editor_.farm() != &farm) return;
    if (isVisible()) close();
    editor_.forget();
}

void TResultatFrm::FormActivate() {
    // The step before the activation let go of a farm gone, and hid the window.
    if (!farm()) return;
    switch (editor_.Etat) {
        case 0:
            editor_.setUp();
            showCurrency();
            enableComparison();
            break;
        case 1: ProgressBar->setValue(0); break;
        case 2:
            editor_.activateAfterConversion();
            showCurrency();
            break;
        default: break;
    }
}

void TResultatFrm::enableComparison() {
    const bool allowed = editor_.comparisonAllowed();
    BtBnComparaison->setEnabled(allowed);
    BtBnAgri->setEnabled(allowed);
    if (allowed && fillComparisonPickers) fillComparisonPickers(editor_.farmListDue());
}

void TResultatFrm::showCurrency() { EdMonnaie->setText(toQString(editor_.currencyName())); }

void TResultatFrm::OuvreStandard() {
    CacheAnnexes();
    editor_.standard();
    BtBnStandardClick();
}

void TResultatFrm::CacheAnnexes() {
    if (hideDictionary) hideDictionary();
    GBGraph->hide();
    GBComparaison->hide();
}

void TResultatFrm::conversionChoice(bool convert) {
    editor_.conversionChoice(convert);
    // The conversion window confirms its rates after telling: the conversion waits
    // for the activation that follows, as when the user comes back to this window.
    if (convert)
        QMetaObject::invokeMethod(this, [this] {
            if (editor_.Etat == 2) FormActivate();
        }, Qt::QueuedConnection);
}

void TResultatFrm::deviceClicked(OutputDevice device) {
    if (!editor_.setDevice(device)) return;
    RBQR->setChecked(device == OutputDevice::PrintPreview);
    RBExcel->setChecked(device == OutputDevice::Spreadsheet);
    RBEcran->setChecked(device == OutputDevice::Screen);
    RBLongueDuree->setChecked(device == OutputDevice::LongDuration);
}

void TResultatFrm::RGPrecisionClick() { editor_.setPrecision(RGPrecision2->isChecked() ? 1 : 0); }

void TResultatFrm::LBSortieDblClick(int entry) {
    if (entry < 0 || !farm()) return;
    CacheAnnexes();
    RGPrecisionClick();
    produce(editor_.ChoixSortie(entry));
}

void TResultatFrm::produce(const tarvel::output::OutputAction& action) {
    namespace o = tarvel::output;
    if (!tarvel::ui::ResultsWindowEditor::outputAvailable(action)) return;
    CL_Agriculteur& f = *farm();
    if (auto* p = std::get_if<o::PrintStatement>(&action)) {
        if (showStatement) showStatement(p->number);
    } else if (auto* q = std::get_if<o::PrintQuantities>(&action)) {
        if (showQuantities) showQuantities(q->number);
    } else if (std::holds_alternative<o::ShowTextReport>(action)) {
        if (showTextReport) showTextReport();
    } else if (auto* l = std::get_if<o::ShowLongDuration>(&action)) {
        CL_Agriculteur* series = editor_.longDurationFarm();
        if (series && openLongDuration) openLongDuration(*series, l->number);
    } else if (auto* t = std::get_if<o::WriteSpreadsheet>(&action)) {
        if (!TQuelExcelCSVFrm::instance().Executer()) return;
        editor_.writeTable(t->table, Excel);
        tarvel::platform::GridEntryForm::closeSpreadsheet();
    } else if (auto* m = std::get_if<o::ShowMessage>(&action)) {
        editor_.showMessage(*m);
    } else if (auto* w = std::get_if<o::OpenWindow>(&action)) {
        switch (w->window) {
            case o::ResultsWindow::MarginPicker:
                if (openMargins) openMargins(f, editor_.NbDecimales);
                break;
            case o::ResultsWindow::OutputStatePicker:
                if (showOutputStatePicker) showOutputStatePicker();
                break;
            case o::ResultsWindow::Stocks:
                if (openStocks) openStocks(f);
                break;
            case o::ResultsWindow::ItemUse:
                if (openItemUse) openItemUse(f);
                break;
            case o::ResultsWindow::CropAllocation:
                if (openCropAllocation) openCropAllocation(f);
                break;
        }
    }
}

void TResultatFrm::BtBnStandardClick() {
    tarvel::qt::setHelpContext(this, kHelpContext);
    if (hideComparisonPickers) hideComparisonPickers();
    GBComparaison->hide();
    GBGraph->hide();
    LBSortie->show();
}

void TResultatFrm::BtBnCourbeClick() {
    tarvel::qt::setHelpContext(this, kChartHelpContext);
    if (hideComparisonPickers) hideComparisonPickers();
    GBComparaison->hide();
    editor_.removeAll(0);
    editor_.removeAll(1);
    LBSortie->hide();
    GBGraph->show();
    if (showDictionary && farm()) showDictionary(*farm(), true);
}

void TResultatFrm::BtSup1Click(int side) { editor_.removeSelected(side); }
void TResultatFrm::BtSupToutClick(int side) { editor_.removeAll(side); }

void TResultatFrm::BtAfficheClick() {
    auto chart = editor_.chart();
    if (!chart) return;
    if (hideDictionary) hideDictionary();
    if (drawChart)
        drawChart(*chart, RGNatureGHisto->isChecked() ? 1 : 0, RGNatureDHisto->isChecked() ? 1 : 0);
}

void TResultatFrm::BtBnMonnaieClick() {
    if (openConversion) openConversion();
}

void TResultatFrm::BtBnTravailClick() {
    if (openLabour) openLabour();
}

void TResultatFrm::BtBnTableurClick() {
    if (writeFarm && farm()) writeFarm(*farm());
}

void TResultatFrm::BtBnDicoClick() {
    if (showDictionary && farm()) showDictionary(*farm(), false);
}

void TResultatFrm::BtBnComparaisonClick() {
    if (!farm() || !editor_.comparisonAllowed()) return;
    tarvel::qt::setHelpContext(this, kComparisonHelpContext);
    GBGraph->hide();
    LBSortie->hide();
    GBComparaison->show();
    RGUnOuEnsembleClick();
}

void TResultatFrm::RGUnOuEnsembleClick() {
    if (showFarmList) showFarmList();
    if (showComparisonPicker) showComparisonPicker(RGUnOuEnsembleUn->isChecked());
}

void TResultatFrm::BtBnAgriClick() {
    if (showFarmList) showFarmList();
}

std::vector<CL_Agriculteur*> TResultatFrm::comparedFarms() {
    tarvel::platform::CheckListModel* list = farmList ? farmList() : nullptr;
    if (!list) return {};
    // Farms may have gone since the list was filled: it is filled again, the ticks kept.
    if (editor_.farmListDue()) tarvel::ui::refillFarmCheckList(*list, tarvel::ui::programEditorServices().data);
    return tarvel::ui::tickedFarms(*list);
}

void TResultatFrm::progress(int value, int maximum) {
    ProgressBar->setRange(0, std::max(1, maximum));
    ProgressBar->setValue(value);
}

void TResultatFrm::ComparaisonAgri(const CL_Elt& key) {
    // After a file was read the farms of the list are gone with the old data.
    if (!farm() || !editor_.comparisonAllowed()) return;
    const auto compared = editor_.comparison.compareElement(
        comparedFarms(), key, [this](int value, int maximum) { progress(value, maximum); });
    if (!compared) return;
    // The chart lists would bind their elements to the farm shown: the comparison's
    // figures go to the chart as they are.
    editor_.removeAll(0);
    editor_.removeAll(1);
    tarvel::ui::ResultsWindowEditor::Chart chart;
    chart.left = compared->series;
    chart.firstYear = compared->firstYear;
    chart.caption = compared->title;
    if (drawChart) drawChart(chart, 0, 0);
    if (refreshDictionary) refreshDictionary();
}

void TResultatFrm::ComparaisonSerie(CL_EtatSortie& series) {
    if (!farm() || !editor_.comparisonAllowed()) return;
    CL_Agriculteur* shown = editor_.originalFarm() ? editor_.originalFarm() : farm();
    auto compared = editor_.comparison.compareSeries(comparedFarms(), series, shown,
                                                     [this](int value, int maximum) { progress(value, maximum); });
    if (!compared) return;
    if (editor_.device() == OutputDevice::Spreadsheet) {
        // A cancelled dialog writes nothing; the farms were computed all the same.
        if (TQuelExcelCSVFrm::instance().Executer()) {
            tarvel::output::EcrireComparaison(Excel, series, std::as_const(*compared).rowPointers(),
                                              compared->firstYear);
            tarvel::platform::GridEntryForm::closeSpreadsheet();
        }
    } else if (printComparison && compared->lastFarm) {
        const std::vector<CL_Elt*> rows = compared->rowPointers();
        printComparison(series, rows, *compared->lastFarm, editor_.NbDecimales);
    }
    if (refreshDictionary) refreshDictionary();
    // The window sets itself up again at its next activation (a converted copy keeps
    // its set-up: the farm of before the conversion stays the one put back).
    if (!editor_.converted()) editor_.Etat = 0;
}

bool TResultatFrm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FormActivate();
    return QWidget::event(e);
}

void TResultatFrm::closeEvent(QCloseEvent* e) {
    if (hideDictionary) hideDictionary();
    if (hideComparisonPickers) hideComparisonPickers();
    editor_.close();
    showCurrency();
    e->accept();
}
