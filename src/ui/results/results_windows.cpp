#include "results/results_windows.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QPointer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "calc/farm_calculation.h"
#include "common/CL_Trad.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/outil_editor.h"
#include "forms/editor_services.h"
#include "forms/show_activated.h"
#include "forms/widget_tables.h"
#include "grid_entry_form.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "qt/grid_view.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "results/TTVChoixEtatFrm.h"
#include "qt/beside_keeper.h"
#include "qt/widget_helpers.h"
#include "activity/TTravCalFrm.h"
#include "calc/element_binding.h"
#include "dico/TTVDicoFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "model/DataSet.h"
#include "output/TConversionFrm.h"
#include "output/TResGraphFrm.h"
#include "results/TAssolFrm.h"
#include "results/TLesStocksFrm.h"
#include "results/TLBCompAgriFrm.h"
#include "results/TResultatFrm.h"
#include "results/TTVChoixCompFrm.h"
#include "shell/window_services.h"
#include "results/results_print_windows.h"
#include "shell/window_registry.h"

using tarvel::platform::GridEntryForm;
using tarvel::qt::makeNamed;
using tarvel::qt::toQString;
using tarvel::ui::clickButton;

namespace {

tarvel::platform::GridOptions readOnly() {
    tarvel::platform::GridOptions o;
    o.editing = false;
    o.alwaysShowEditor = false;
    return o;
}

}  // namespace

// ---------------------------------------------------------------- TAgriAtelierMargeFrm

TAgriAtelierMargeFrm::TAgriAtelierMargeFrm(QWidget* parent)
    : TForme0Frm(parent), Grille(11, 2, 1, 1), view_(tarvel::ui::programEditorServices().data) {
    setUpWindow("AgriAtelierMargeFrm", "AgriAtelierMarge", QString::fromUtf8("Marge Atelier"),
                tarvel::shell::kMarginsHelpContext);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    auto* top = makeNamed<QFrame>("Panel2", this);
    auto* topLayout = new QHBoxLayout(top);
    LabNomAtelier = makeNamed<QLabel>("LabNomAtelier", QString::fromUtf8("Les Ateliers"), top);
    QFont f = LabNomAtelier->font();
    f.setBold(true);
    f.setPixelSize(16);
    LabNomAtelier->setFont(f);
    topLayout->addWidget(LabNomAtelier);
    topLayout->addStretch(1);
    layout->insertWidget(0, top);
    Grille.setName("Grille");
    Grille.setOptions(readOnly());
    Grille.setColWidth(0, 128);
    GrilleView = addBodyTable(Grille, "Grille");

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    Panell->setObjectName("Panel1");
    BtBnImp = clickButton(Panell, "BtBnImp", "Imprimer", this, [this] { BtBnImpClick(); }, "Imprimer");
    BtBnExcel = clickButton(Panell, "BtBnExcel", "Tableur", this, [this] { BtBnExcelClick(); }, "Envoi vers Excel");
    BtSyntDetail = clickButton(Panell, "BtSyntDetail", "Synthèse", this, [this] { BtSyntDetailClick(); });
    bottom->insertWidget(0, BtBnImp);
    bottom->insertWidget(1, BtBnExcel);
    bottom->insertWidget(2, BtSyntDetail);
}

TAgriAtelierMargeFrm::~TAgriAtelierMargeFrm() {
    // The view watches the grid, a member that goes before the base deletes its children.
    delete GrilleView;
}

void TAgriAtelierMargeFrm::showMargins(CL_Agriculteur* farm,
                                       std::unique_ptr<tarvel::calc::FarmMarginQuantities> quantities, int decimals) {
    view_.set(farm, std::move(quantities), decimals);
    LabNomAtelier->setText(toQString(view_.label()));
    tarvel::ui::showActivated(*this);
}

void TAgriAtelierMargeFrm::IniCaption() {
    TForme0Frm::IniCaption();
    if (view_.quantities()) {
        LabNomAtelier->setText(toQString(view_.label()));
        BtSyntDetail->setText(toQString(view_.toggleCaption()));
    }
}

void TAgriAtelierMargeFrm::FormActivate() {
    view_.activate();
    refresh();
}

void TAgriAtelierMargeFrm::BtSyntDetailClick() {
    view_.toggle();
    refresh();
}

void TAgriAtelierMargeFrm::refresh() {
    if (!view_.quantities()) return;
    tarvel::ui::showTable(view_.table(), Grille);
    Grille.setColWidth(0, 128);
    BtSyntDetail->setText(toQString(view_.toggleCaption()));
}

void TAgriAtelierMargeFrm::BtBnImpClick() {
    std::string title = caption("LC_AgriAtelierMargeFrm");
    if (title.empty()) title = "Marge Atelier";
    GridEntryForm::printGrid(Grille, title, "TNNNNNNNNNNNNN");
}

void TAgriAtelierMargeFrm::BtBnExcelClick() {
    if (!TQuelExcelCSVFrm::instance().Executer()) return;
    GridEntryForm::writeSpreadsheet(GridEntryForm::toCellTable(Grille), tarvel::ui::farmMarginsCsvTitle(), false,
                                    tarvel::ui::programEditorServices().data);
}

void TAgriAtelierMargeFrm::closeEvent(QCloseEvent* event) {
    TForme0Frm::closeEvent(event);
    if (event->isAccepted()) view_.close();
}

// ---------------------------------------------------------------- TLBMargeFrm

TLBMargeFrm::TLBMargeFrm(QWidget* parent)
    : TLBCompAgriFrm(Derived{}, parent), choice_(tarvel::ui::programEditorServices()) {
    build(choice_.list());
    setUpWindow("LBMargeFrm", "LBMarge", QString::fromUtf8("Marge Ateliers"), kHelpContext);
    resize(260, 420);
    BtBnOk = clickButton(BtBnFermer->parentWidget(), "BtBnOk", "OK", this, [this] { BtBnOkClick(); });
    buttons->insertWidget(2, BtBnOk);
}

TLBMargeFrm::~TLBMargeFrm() {
    // The view watches the list, which goes before the base deletes its children.
    delete ChLB;
    ChLB = nullptr;
}

void TLBMargeFrm::openFor(CL_Agriculteur* farm, int decimals) {
    decimals_ = decimals;
    choice_.fill(farm);
    tarvel::ui::bringToFront(*this);
}

void TLBMargeFrm::BtBnOkClick() {
    TAgriAtelierMargeFrm* margins = marginsWindow.get();
    if (!margins || !choice_.farm()) return;
    margins->showMargins(choice_.farm(), choice_.quantities(), decimals_);
}

void TLBMargeFrm::closeEvent(QCloseEvent* event) {
    choice_.clear();
    event->accept();
}

// ---------------------------------------------------------------- TQuiUtiliseFrm

TQuiUtiliseFrm::TQuiUtiliseFrm(QWidget* parent)
    : TForme0Frm(parent), SGGrid(8, 2, 1, 1), editor_(tarvel::ui::programEditorServices().data) {
    setUpWindow("QuiUtiliseFrm", "QuiUtilise", QString::fromUtf8("Qui Utilise"),
                tarvel::shell::kItemUseHelpContext);
    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    TV = new tarvel::qt::TreeView(TVItems, body);
    TV->setObjectName("TV");
    row->addWidget(TV, 1);
    auto* right = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    head->addWidget(makeNamed<QLabel>("LabItem", QString::fromUtf8("Utilisation de"), body));
    EdItem = makeNamed<QLineEdit>("EdItem", body);
    EdUnite = makeNamed<QLineEdit>("EdUnite", body);
    head->addWidget(EdItem, 1);
    head->addWidget(EdUnite);
    head->addWidget(makeNamed<QLabel>("LabAn", QString::fromUtf8("An"), body));
    EdAn = makeNamed<QLineEdit>("EdAn", body);
    head->addWidget(EdAn);
    BtBnOk = clickButton(body, "BtBnOk", "OK", this, [this] { BtBnOkClick(); });
    head->addWidget(BtBnOk);
    for (QLineEdit* e : {EdItem, EdUnite, EdAn}) e->setReadOnly(true);
    right->addLayout(head);
    SGGrid.setName("SG");
    SGGrid.setOptions(readOnly());
    SG = new tarvel::qt::GridView(SGGrid, body);
    SG->setObjectName("SG");
    // The numbers to the right; the row number and the activity's name stay to the left.
    SGGrid.setFixedCols(2);
    SG->tableModel()->ValuesRightAligned = true;
    right->addWidget(SG, 1);
    row->addLayout(right, 3);
    LbAn = new tarvel::qt::ListBoxView(LbAnItems, body);
    LbAn->setObjectName("LbAn");
    LbAn->setMaximumWidth(90);
    row->addWidget(LbAn);
    fillBody(body);

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    BtBnVersExcel =
        clickButton(Panell, "BtBnVersExcel", "Tableur", this, [this] { BtBnVersExcelClick(); }, "Envoi vers Excel");
    bottom->insertWidget(0, BtBnVersExcel);
    BtBnQuitter->hide();

    SGGrid.setColWidth(0, 32);
    SGGrid.setColWidth(1, 128);
    for (int c = 2; c <= 4; ++c) SGGrid.setColWidth(c, 64);
    tarvel::ui::showTable(tarvel::calc::AfficheUtilisations({}), SGGrid);
    TVItems.OnClick = [this] { TVClick(); };
    LbAnItems.OnClick = [this] { LbAnClick(); };
}

TQuiUtiliseFrm::~TQuiUtiliseFrm() {
    // The views watch members that go before the base deletes its children.
    delete TV;
    delete LbAn;
    delete SG;
}

void TQuiUtiliseFrm::openFor(CL_Agriculteur* farm) {
    editor_.setFarm(farm);
    tarvel::ui::bringToFront(*this);
    Calculer();
}

void TQuiUtiliseFrm::FormActivate() { editor_.fillTree(TVItems); }

void TQuiUtiliseFrm::TVClick() {
    if (editor_.chooseNode(TVItems.Selected())) showItem();
}

void TQuiUtiliseFrm::showItem() {
    EdItem->setText(toQString(editor_.itemName()));
    EdUnite->setText(toQString(editor_.unitName()));
}

void TQuiUtiliseFrm::LbAnClick() {
    if (LbAnItems.ItemIndex() < 0) return;
    editor_.chooseYear(LbAnItems.ItemIndex());
    EdAn->setText(toQString(editor_.yearText()));
}

void TQuiUtiliseFrm::RemplirAnnees() {
    LbAnItems.Clear();
    for (const std::string& y : editor_.years()) LbAnItems.Add(y);
    LbAnItems.setItemIndex(editor_.year());
    EdAn->setText(toQString(editor_.yearText()));
}

void TQuiUtiliseFrm::Calculer() {
    RemplirAnnees();
    if (!editor_.calculate()) return;
    showItem();
    tarvel::ui::showTable(editor_.table(columnTitles()), SGGrid);
}

std::vector<std::string> TQuiUtiliseFrm::columnTitles() const {
    std::vector<std::string> titles;
    for (const char* key : {"LC_Culture", "LC_Surface", "LC_QteAvt", "LC_Qte", "LC_QteAp", "LC_Coef", "LC_Quantite"}) {
        std::string t = caption(key);
        // Before the tables are read, the French titles.
        if (t.empty()) return {};
        titles.push_back(std::move(t));
    }
    return titles;
}

void TQuiUtiliseFrm::IniCaption() {
    TForme0Frm::IniCaption();
    const CellTable titles = tarvel::calc::AfficheUtilisations({}, columnTitles());
    for (int c = 1; c < titles.ColCount; ++c) SGGrid.setCell(c, 0, titles.cell(c, 0));
}

void TQuiUtiliseFrm::BtBnVersExcelClick() { tarvel::ui::OutilFrm().VersExcel(SGGrid, SGGrid.ColCount(), SGGrid.RowCount()); }

// ---------------------------------------------------------------- registration

namespace tarvel::ui {

namespace {

// The comparisons' pickers beside the results window: the farm check list, the
// dictionary in its comparison mode and the tree of comparison series.
void wireComparisons(WindowRegistry& windows, TResultatFrm& results) {
    results.farmList = [&windows]() -> platform::CheckListModel* {
        auto* list = windows.find<TLBCompAgriFrm>();
        return list ? &list->list() : nullptr;
    };
    results.showFarmList = [&windows, &results] {
        auto* list = windows.find<TLBCompAgriFrm>();
        if (!list) return;
        tarvel::qt::keepBeside(list, &results);
        bringToFront(*list);
    };
    results.showComparisonPicker = [&windows, &results](bool element) {
        auto* dico = windows.find<TTVDicoFrm>();
        auto* series = windows.find<TTVChoixCompFrm>();
        if (element) {
            if (series) series->hide();
            if (!dico || !results.farm()) return;
            dico->Mode = 125;
            CL_Agriculteur* original = results.editor().originalFarm();
            dico->Remplir(original ? original : results.farm(), false);
            // Kept on top, it must leave "Une Série" and the other choices in sight.
            tarvel::qt::keepBeside(dico, &results);
            bringToFront(*dico);
            return;
        }
        if (dico) dico->hide();
        if (!series) return;
        series->fill(programEditorServices().data);
        tarvel::qt::keepBeside(series, &results);
        bringToFront(*series);
    };
    results.hideComparisonPickers = [&windows] {
        if (auto* list = windows.existing<TLBCompAgriFrm>()) list->hide();
        if (auto* series = windows.existing<TTVChoixCompFrm>()) series->hide();
    };
    results.fillComparisonPickers = [&windows](bool farms) {
        if (auto* series = windows.find<TTVChoixCompFrm>()) series->fill(programEditorServices().data);
        if (!farms) return;
        if (auto* list = windows.find<TLBCompAgriFrm>()) {
            list->fill(programEditorServices().data);
            list->BtBnTousClick();
        }
    };
    results.refreshDictionary = [&windows, &results] {
        auto* dico = windows.existing<TTVDicoFrm>();
        CL_Agriculteur* original = results.editor().originalFarm() ? results.editor().originalFarm() : results.farm();
        if (!original) return;
        if (dico) dico->Remplir(original, dico->ToutElt);
        else calc::CompleteToutElt(*original);
    };
    results.printComparison = [&windows](const CL_EtatSortie& series, std::span<CL_Elt* const> rows,
                                         const CL_Agriculteur& farm, int decimals) {
        showComparison(windows, series, rows, farm, decimals);
    };
    windows.whenMade<TTVDicoFrm>([&results](TTVDicoFrm& dico) {
        dico.openers.compare = [&results](const CL_Elt& key) { results.ComparaisonAgri(key); };
    });
}

void wireResults(WindowRegistry& windows, TResultatFrm& results) {
    results.openMargins = [&windows, &results](CL_Agriculteur& farm, int decimals) {
        auto* list = windows.find<TLBMargeFrm>();
        if (!list) return;
        // Filled afresh before every output: the farm shown may have changed.
        tarvel::qt::keepBeside(list, &results);
        list->openFor(&farm, decimals);
    };
    // The farm shown is computed already (and may be a converted copy, which a new
    // calculation would put back in the base currency).
    results.openStocks = [&windows](CL_Agriculteur& farm) {
        if (auto* table = windows.find<TLesStocksFrm>()) table->showFarm(&farm);
    };
    results.openItemUse = [&windows](CL_Agriculteur& farm) { openItemUse(windows, farm); };
    results.openCropAllocation = [&windows](CL_Agriculteur& farm) { openCropAllocation(windows, farm); };
    results.writeFarm = [&results](CL_Agriculteur& farm) {
        if (!results.editor().converted()) {
            sendFarmTable(farm);
            return;
        }
        writeShownFarmTable(farm, results.editor().originalFarm());
    };
    results.openLabour = [&windows] {
        if (auto* labour = windows.find<TTravCalFrm>()) labour->Ouvrir();
    };
    results.openConversion = [&windows, &results] {
        auto* conversion = windows.find<TConversionFrm>();
        if (!conversion) return;
        conversion->conversionChoice = [&results](bool convert) { results.conversionChoice(convert); };
        tarvel::qt::belongTo(conversion, &results);
        conversion->show();
        conversion->raise();
        conversion->activateWindow();
    };
    results.showDictionary = [&windows, &results](CL_Agriculteur& farm, bool forChart) {
        auto* dico = windows.find<TTVDicoFrm>();
        if (!dico) return;
        dico->Mode = 124;
        // Bound to the farm of before any conversion: the converted copy goes on close,
        // and the chart binds its own copies to the farm shown.
        CL_Agriculteur* original = results.editor().originalFarm();
        dico->Remplir(original ? original : &farm, false);
        if (dico->openers.chartStates) dico->openers.chartStates(dico->TV);
        // Kept beside the results (it may have served another window), it must leave
        // their commands ("Une Série") in sight.
        tarvel::qt::keepBeside(dico, &results);
        if (forChart || !dico->isVisible()) {
            dico->show();
            dico->raise();
        }
    };
    results.hideDictionary = [&windows] {
        if (auto* dico = windows.existing<TTVDicoFrm>()) dico->hide();
    };
    results.drawChart = [&windows](const ResultsWindowEditor::Chart& chart, int leftKind, int rightKind) {
        auto* graph = windows.find<TResGraphFrm>();
        if (!graph) return;
        graph->setWindowTitle(qt::toQString(chart.caption));
        graph->showSeries(chart.left, chart.right, static_cast<output::ChartKind>(leftKind),
                          static_cast<output::ChartKind>(rightKind), chart.firstYear, false);
    };
    // The printed outputs of the farm shown (a converted copy while a conversion holds),
    // under the name of the farm the user opened.
    auto printedName = [&results] {
        const CL_Agriculteur* named = results.editor().originalFarm() ? results.editor().originalFarm() : results.farm();
        return named ? named->NomAvecCriteres() : std::string();
    };
    results.showStatement = [&windows, &results, printedName](int n) {
        if (CL_Agriculteur* farm = results.farm()) showStatement(windows, *farm, n, results.decimals(), printedName());
    };
    results.showQuantities = [&windows, &results, printedName](int n) {
        if (CL_Agriculteur* farm = results.farm()) showQuantities(windows, *farm, n, results.decimals(), printedName());
    };
    results.showTextReport = [&windows, &results] {
        if (CL_Agriculteur* farm = results.farm()) showTextReport(windows, *farm);
    };
    results.showOutputStatePicker = [&windows, &results, printedName] {
        CL_Agriculteur* farm = results.farm();
        if (!farm || !showOutputStatePicker(windows, *farm, results.decimals(), printedName())) return;
        if (auto* picker = windows.existing<TTVChoixEtatFrm>()) {
            picker->toSpreadsheet = [&results] {
                return results.editor().device() == tarvel::output::OutputDevice::Spreadsheet;
            };
            tarvel::qt::keepBeside(picker, &results);
        }
    };
    wireComparisons(windows, results);
    // The dictionary's picks of mode 124 go into the chart lists, on the axis chosen.
    windows.whenMade<TTVDicoFrm>([&results](TTVDicoFrm& dico) {
        dico.openers.LBGauche = &results.editor().LBGauche;
        dico.openers.LBDroit = &results.editor().LBDroit;
        dico.openers.axis = [&results] { return results.editor().axis; };
        dico.openers.chartStates = [](platform::TreeModel& tree) {
            ResultsWindowEditor::addStates(programEditorServices().data, tree);
        };
    });
}

}  // namespace

void registerResultsWindows(WindowRegistry& windows) {
    windows.add<TAgriAtelierMargeFrm>("AgriAtelierMargeFrm");
    windows.add<TLBMargeFrm>("LBMargeFrm",
                             [&windows](TLBMargeFrm& list) { list.marginsWindow = windows.link<TAgriAtelierMargeFrm>(); });
    windows.add<TQuiUtiliseFrm>("QuiUtiliseFrm");
    windows.add<TAssolFrm>("AssolFrm");
    windows.add<TLesStocksFrm>("LesStocksFrm");
    windows.add<TLBCompAgriFrm>("LBCompAgriFrm");
    windows.add<TTVChoixCompFrm>("TVChoixCompFrm", [&windows](TTVChoixCompFrm& series) {
        series.OuvrirGestion = [](int nature) { services().openManagerOfNature(nature); };
        series.compare = [&windows](CL_EtatSortie& s) {
            if (auto* results = windows.existing<TResultatFrm>()) results->ComparaisonSerie(s);
        };
    });
    windows.add<TResultatFrm>("ResultatFrm", [&windows](TResultatFrm& results) { wireResults(windows, results); });
    // The dictionary's chart lists are the window's: they go with it.
    windows.whenCleared<TTVDicoFrm>([](TTVDicoFrm& dico) {
        dico.openers.LBGauche = dico.openers.LBDroit = nullptr;
        dico.openers.axis = nullptr;
        dico.openers.compare = nullptr;
    });
    windows.whenMade<TAgriSaisieFrm>([&windows](TAgriSaisieFrm& entry) {
        entry.companions.results = [&windows](CL_Agriculteur& farm) { openResults(windows, farm); };
        // The farm window lets its farm go: the results shown on it go with it.
        entry.companions.hideCompanions = [&windows, previous = entry.companions.hideCompanions] {
            if (previous) previous();
            if (auto* results = windows.existing<TResultatFrm>())
                if (CL_Agriculteur* f = results->editor().originalFarm()) results->letGoOfFarm(*f);
        };
        entry.companions.areaTable = [&windows](CL_Agriculteur& farm) { openAreaTable(windows, farm); };
        entry.companions.comparison = [&windows](CL_Agriculteur& farm) { openComparison(windows, farm); };
        entry.refreshControls();
    });
}

void openResults(const WindowRegistry& windows, CL_Agriculteur& farm) {
    if (auto* results = windows.find<TResultatFrm>()) results->openOn(farm);
}

void openComparison(const WindowRegistry& windows, CL_Agriculteur& farm) {
    auto* results = windows.find<TResultatFrm>();
    if (!results) return;
    results->openOn(farm);
    // The set-up just made may have ticked every farm (the first of the run): kept.
    if (auto* list = windows.find<TLBCompAgriFrm>()) refillFarmCheckList(list->list(), programEditorServices().data);
    results->RGUnOuEnsembleUn->setChecked(true);
    results->BtBnComparaisonClick();
    // Set up again at the next activation.
    if (!results->editor().converted()) results->editor().Etat = 0;
}

void writeShownFarmTable(CL_Agriculteur& shown, CL_Agriculteur* original) {
    if (!TQuelExcelCSVFrm::instance().Executer()) return;
    DataSet& data = programEditorServices().data;
    // The converted copy is written as it stands: bound, not computed again.
    calc::dictionaryTree(data, &shown, true);
    Excel.EcrireEnteteTableurAgri(data);
    Excel.EcrireTableurAgri(shown, data);
    GridEntryForm::closeSpreadsheet();
    // The dictionary may not keep pointing into the copy, which goes with the conversion.
    calc::dictionaryTree(data, original, true);
}

void openFarmMargins(const WindowRegistry& windows, CL_Agriculteur& farm, int decimals) {
    if (auto* list = windows.find<TLBMargeFrm>()) list->openFor(&farm, decimals);
}

void openItemUse(const WindowRegistry& windows, CL_Agriculteur& farm) {
    if (auto* table = windows.find<TQuiUtiliseFrm>()) table->openFor(&farm);
}

void openCropAllocation(const WindowRegistry& windows, CL_Agriculteur& farm) {
    if (auto* table = windows.find<TAssolFrm>()) table->showFarm(&farm);
}

void openAreaTable(const WindowRegistry& windows, CL_Agriculteur& farm) {
    auto* table = windows.find<TAssolFrm>();
    if (!table) return;
    // The plantings' yearly areas follow their years as just read back from the grid.
    const int firstYear = farm.firstYear();
    for (auto* plantings : {&farm.LesPerennes, &farm.LesVivriers})
        for (CL_Verger* planting : *plantings)
            if (planting) tarvel::output::CalculAssol(*planting, firstYear);
    table->showFarm(&farm);
}

void openStockTable(const WindowRegistry& windows, CL_Agriculteur& farm) {
    auto* table = windows.find<TLesStocksFrm>();
    if (!table) return;
    calc::CalculAgri(farm);
    table->showFarm(&farm);
}

void sendFarmTable(CL_Agriculteur& farm) {
    if (!TQuelExcelCSVFrm::instance().Executer()) return;
    // The calculation binds every dictionary element to the farm's new results.
    calc::CalculAgri(farm);
    const DataSet& data = programEditorServices().data;
    Excel.EcrireEnteteTableurAgri(data);
    Excel.EcrireTableurAgri(farm, data);
    GridEntryForm::closeSpreadsheet();
}

}  // namespace tarvel::ui
