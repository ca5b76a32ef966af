#include "farm/farm_windows.h"

#include "calc/calculation_trace.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "farm/TAgriSaisieFrm.h"
#include "farm/TErreurImmoSommaireFrm.h"
#include "farm/TSituDepartFrm.h"
#include "farm/TTypePaletteFrm.h"
#include "farm/farm_entry_editor.h"
#include "farm/farm_view_editor.h"
#include "farm/farm_pickers.h"
#include "forms/TTVChoixFrm.h"
#include "forms/editor_services.h"
#include "forms/farm_picker_editor.h"
#include "forms/forms_windows.h"
#include "model/DataSet.h"
#include "output/TForme01Frm.h"
#include "qt/qt_text.h"
#include "qt/beside_keeper.h"
#include "qt/widget_helpers.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

FarmEntryServices programFarmEntryServices(farm::TextLookup texts) {
    return FarmEntryServices{programEditorServices().data, errorLog(), installedDialogs(),
                             calc::farmCalculationHooks(), calc::calculationTrace(), programRandom(),
                             std::move(texts)};
}

namespace {

// Each palette made so far.
template <class F>
void eachMadePalette(const WindowRegistry& windows, F f) {
    if (auto* w = windows.existing<TTypeEmpLTFrm>()) f(*w);
    if (auto* w = windows.existing<TTypeEmpCTFrm>()) f(*w);
    if (auto* w = windows.existing<TTypePlactFrm>()) f(*w);
    if (auto* w = windows.existing<TTypeAmorFrm>()) f(*w);
}

TTypePaletteFrm* paletteOf(const WindowRegistry& windows, TypePalette kind) {
    switch (kind) {
    case TypePalette::LongLoan: return windows.find<TTypeEmpLTFrm>();
    case TypePalette::ShortLoan: return windows.find<TTypeEmpCTFrm>();
    case TypePalette::Placement: return windows.find<TTypePlactFrm>();
    case TypePalette::Depreciation: return windows.find<TTypeAmorFrm>();
    }
    return nullptr;
}

// The tree picker filled with the elements a section's rows choose from; false for a
// section without one.
bool fillFarmPicker(const WindowRegistry& windows, TTVChoixFrm& picker, int s) {
    auto* services = dataWindowServices(windows);
    if (!services) return false;
    DataSet& d = tarvel::ui::programEditorServices().data;
    tarvel::platform::TreeModel& tree = picker.TV;
    namespace sec = tarvel::farm::section;
    switch (s) {
        case sec::Crops: services->RemplirTVAtelier(tree, d.V_CatCulture, d.V_Culture); break;
        case sec::Perennials: services->RemplirTVPerenne(tree, d.V_Espece, d.V_Perenne); break;
        case sec::Animals: services->RemplirTVAtelier(tree, d.V_CatAnimaux, d.V_Animaux); break;
        case sec::Pluriannuals: services->RemplirTVAtelier(tree, d.V_CatVivrier, d.V_Vivrier); break;
        case sec::Variables: services->RemplirTVItem(tree, d.V_CatVar, d.V_Variable); break;
        case sec::Products:
        case sec::InitialStocks:
        case sec::StockPolicies: services->RemplirTVItem(tree, d.V_CatProduit, d.V_Produit); break;
        case sec::Charges: services->RemplirTVItem(tree, d.V_CatCharge, d.V_Charge); break;
        case sec::StructureCharges: services->RemplirTVItem(tree, d.V_CatChStruct, d.V_Chstruct); break;
        case sec::FamilyReceipts: services->RemplirTVItem(tree, d.V_CatRecFam, d.V_RecFam); break;
        case sec::FamilyExpenses: services->RemplirTVItem(tree, d.V_CatDepFam, d.V_DepFam); break;
        case sec::MiscReceipts: services->RemplirTVItem(tree, d.V_CatRecDiv, d.V_Recdiv); break;
        case sec::MiscExpenses: services->RemplirTVItem(tree, d.V_CatDepDiv, d.V_DepDiv); break;
        case sec::Debts: services->RemplirTVDettes(tree); break;
        case sec::Receivables: services->RemplirTVCreances(tree); break;
        default: return false;
    }
    return true;
}

// The farm data-entry window: its form reaches the check windows and palettes, its
// "Données" the tree picker, whose choice goes into the form's rows.
void connectFarmEntryWindow(WindowRegistry& windows, TAgriSaisieFrm& entry) {
    connectFarmEntryEditor(windows, entry, [&entry]() -> QWidget* { return &entry; });
    entry.companions.showPalette = [&windows](int s) { showTypePalette(windows, s); };
    entry.companions.paletteCell = [&windows](int s, int col) {
        auto kind = paletteOfSection(s);
        if (!kind) return;
        TTypePaletteFrm* p = paletteOf(windows, *kind);
        if (!p) return;
        // A palette shown follows the row: it shows that row's letters.
        if (p->isVisible()) p->followRow();
        else if (paletteWritesColumn(*kind, col)) p->showBeside();
    };
    entry.companions.hideCompanions = [&windows] {
        hideTypePalettes(windows);
        if (auto* picker = windows.existing<TTVChoixFrm>()) picker->hide();
    };
    connectFarmView(windows, entry);
    // "Treso Tva": no leave-section check. Closing the farm window hides the window
    // without closing it, and it lets the farm go.
    entry.companions.initialSituation = [&windows](CL_Agriculteur& farm) {
        if (auto* w = windows.find<TSituDepartFrm>()) w->openOn(farm);
    };
    entry.companions.hideCompanions = [&windows, previous = std::move(entry.companions.hideCompanions)] {
        if (previous) previous();
        if (auto* w = windows.existing<TSituDepartFrm>()) {
            w->hide();
            w->editor().forget();
        }
    };
    if (!windows.link<TTVChoixFrm>().available()) return;
    entry.closePickers = [&windows, previous = entry.closePickers] {
        if (previous) previous();
        if (auto* picker = windows.existing<TTVChoixFrm>()) picker->hide();
    };
    entry.companions.toggleDataPicker = [&windows, &entry](int s) {
        TTVChoixFrm* picker = windows.find<TTVChoixFrm>();
        return togglePickerBeside(picker, entry, [&windows, &entry, picker, s] {
            if (!fillFarmPicker(windows, *picker, s)) return false;
            // Titled as the section it serves.
            picker->setWindowTitle(tarvel::qt::toQString(entry.FarmEntryEditor::screen().title));
            picker->choose = [&entry, picker] {
                return entry.choose([picker](tarvel::farm::FarmGrid& grid, int col, int row) {
                    return farmPickerChoice(picker->TV, grid, col, row, true, tarvel::ui::programEditorServices().data);
                });
            };
            return true;
        }) != PickerToggle::Refused;
    };
    windows.whenCleared<TTVChoixFrm>([](TTVChoixFrm& picker) { picker.choose = nullptr; });
}

}  // namespace

PickerToggle togglePickerBeside(QWidget* picker, QWidget& entry, const std::function<bool()>& ready) {
    if (!picker) return PickerToggle::Refused;
    if (picker->isVisible()) {
        picker->hide();
        return PickerToggle::Hidden;
    }
    if (!ready()) return PickerToggle::Refused;
    // Beside the farm window, the section's type palette left in sight.
    tarvel::qt::keepBeside(picker, &entry);
    picker->show();
    return PickerToggle::Shown;
}

void registerFarmWindows(WindowRegistry& windows) {
    windows.add<TErreurImmoSommaireFrm>("ErreurImmoSommaireFrm");
    windows.add<TErreurFinSommaireFrm>("ErreurFinSommaireFrm");
    windows.add<TTypeEmpLTFrm>("TypeEmpLTFrm");
    windows.add<TTypeEmpCTFrm>("TypeEmpCTFrm");
    windows.add<TTypePlactFrm>("TypePlactFrm");
    windows.add<TTypeAmorFrm>("TypeAmorFrm");
    windows.add<TSituDepartFrm>("SituDepartFrm");
    windows.addManager<TAgriSaisieFrm>("AgriSaisieFrm", Manager::AgriSaisie, [&windows](TAgriSaisieFrm& entry) {
        connectFarmEntryWindow(windows, entry);
        connectFarmPickers(windows, entry);
    });
}

// The check windows and palettes take the form's links when they are made.
void connectFarmEntry(WindowRegistry& windows, const FarmEntryLinks& links) {
    windows.whenMade<TErreurImmoSommaireFrm>(
        [links](TErreurImmoSommaireFrm& w) { w.editor().showModified = links.showModified; });
    windows.whenMade<TErreurFinSommaireFrm>(
        [links](TErreurFinSommaireFrm& w) { w.editor().showModified = links.showModified; });
    auto palette = [links](TTypePaletteFrm& p) {
        p.editor().grid = links.grid;
        p.editor().showModified = links.showModified;
        p.entryWindow = links.window;
    };
    windows.whenMade<TTypeEmpLTFrm>(palette);
    windows.whenMade<TTypeEmpCTFrm>(palette);
    windows.whenMade<TTypePlactFrm>(palette);
    windows.whenMade<TTypeAmorFrm>(palette);
}

void connectFarmEntryEditor(WindowRegistry& windows, FarmEntryEditor& editor, std::function<QWidget*()> window) {
    tarvel::platform::GridModel* grid = &editor.grid();
    connectFarmEntry(windows, {grid, [&editor] { editor.showModified(true); }, std::move(window)});
    editor.showFinanceSummaryCheck = [&windows](tarvel::platform::GridModel& g, const tarvel::farm::FinanceFigures& f) {
        openFinanceSummaryCheck(windows, &g, f, true);
    };
    editor.showAssetSummaryCheck = [&windows](tarvel::platform::GridModel& g, const tarvel::farm::AssetFigures& f) {
        openAssetSummaryCheck(windows, &g, f, true);
    };
    editor.closePickers = [&windows, previous = editor.closePickers] {
        if (previous) previous();
        hideTypePalettes(windows);
    };
}

void openFinanceSummaryCheck(WindowRegistry& windows, tarvel::platform::GridModel* grid,
                             const tarvel::farm::FinanceFigures& rows, bool failed) {
    if (auto* w = windows.find<TErreurFinSommaireFrm>()) w->open(grid, rows, failed);
}

void openAssetSummaryCheck(WindowRegistry& windows, tarvel::platform::GridModel* grid,
                           const tarvel::farm::AssetFigures& rows, bool failed) {
    if (auto* w = windows.find<TErreurImmoSommaireFrm>()) w->open(grid, rows, failed);
}

bool openSummaryCheck(WindowRegistry& windows, tarvel::platform::GridModel* grid, int section,
                      const tarvel::farm::SectionCheck& check) {
    if (section == tarvel::farm::section::FinanceSummary)
        openFinanceSummaryCheck(windows, grid, check.finance, !check.ok);
    else if (section == tarvel::farm::section::AssetSummary)
        openAssetSummaryCheck(windows, grid, check.assets, !check.ok);
    else
        return false;
    return true;
}

void showTypePalette(WindowRegistry& windows, int section) {
    if (auto kind = paletteOfSection(section))
        if (TTypePaletteFrm* p = paletteOf(windows, *kind)) p->showBeside();
}

void hideTypePalettes(WindowRegistry& windows) {
    eachMadePalette(windows, [](TTypePaletteFrm& p) { p.hide(); });
}

bool showsAllAssets(const WindowRegistry& windows) {
    auto* w = windows.find<TTypeAmorFrm>();
    return w && w->editor().showAllAssets;
}

// ----- "Voir"
namespace {

// The output table brought up for a new table.
TForme01Frm* freshOutputTable(const WindowRegistry& windows) {
    TForme01Frm* table = windows.find<TForme01Frm>();
    if (!table) return nullptr;
    table->startTable();
    table->raise();
    return table;
}

void writeStockTable(TForme01Frm& table, const StockTable& stocks) {
    table.IniSortie(stocks.title, 11, 3 * static_cast<int>(stocks.lines.size()), stocks.firstYear);
    for (const StockTable::Line& line : stocks.lines) {
        table.EcritTitre(line.product);
        table.EcritLigne(stocks.stocksLabel, line.stocks);
        table.EcritLigneCol2(stocks.salesLabel, line.sales);
    }
}

}  // namespace

void showFarmView(WindowRegistry& windows, const FarmView& view, FarmEntryEditor& editor) {
    TForme01Frm* table = windows.find<TForme01Frm>();
    if (table && !view.kind.empty()) table->TypeEcheancier = view.kind;
    switch (view.show) {
        case FarmView::Show::Schedule:
            if ((table = freshOutputTable(windows))) table->showSchedule(view.schedule);
            break;
        case FarmView::Show::AllAssets:
            if ((table = freshOutputTable(windows)) && editor.farm()) table->AfficheImmos(*editor.farm(), 150);
            break;
        case FarmView::Show::Stocks:
            if ((table = freshOutputTable(windows))) writeStockTable(*table, view.stocks);
            break;
        case FarmView::Show::SummaryCheck: openSummaryCheck(windows, &editor.grid(), view.section, view.check); break;
        case FarmView::Show::Nothing:
        case FarmView::Show::Errors: break;
    }
}

void connectFarmView(WindowRegistry& windows, TAgriSaisieFrm& entry) {
    entry.companions.view = [&windows, &entry] { showFarmView(windows, entry.view(showsAllAssets(windows)), entry); };
    // The farm window closing takes the table it showed with it.
    entry.companions.hideCompanions = [&windows, previous = std::move(entry.companions.hideCompanions)] {
        if (previous) previous();
        if (auto* table = windows.existing<TForme01Frm>()) table->hide();
    };
}

}  // namespace tarvel::ui
