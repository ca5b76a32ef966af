#include "farm/farm_windows.h"

#include "farm/TErreurImmoSommaireFrm.h"
#include "farm/TTypePaletteFrm.h"
#include "farm/farm_entry_editor.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

namespace {

template <class F>
void eachPalette(const WindowRegistry& windows, F f) {
    if (auto* w = windows.find<TTypeEmpLTFrm>()) f(*w);
    if (auto* w = windows.find<TTypeEmpCTFrm>()) f(*w);
    if (auto* w = windows.find<TTypePlactFrm>()) f(*w);
    if (auto* w = windows.find<TTypeAmorFrm>()) f(*w);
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

}  // namespace

void registerFarmWindows(WindowRegistry& windows) {
    windows.make<TErreurImmoSommaireFrm>("ErreurImmoSommaireFrm");
    windows.make<TErreurFinSommaireFrm>("ErreurFinSommaireFrm");
    windows.make<TTypeEmpLTFrm>("TypeEmpLTFrm");
    windows.make<TTypeEmpCTFrm>("TypeEmpCTFrm");
    windows.make<TTypePlactFrm>("TypePlactFrm");
    windows.make<TTypeAmorFrm>("TypeAmorFrm");
}

void connectFarmEntry(WindowRegistry& windows, const FarmEntryLinks& links) {
    if (auto* w = windows.find<TErreurImmoSommaireFrm>()) w->editor().showModified = links.showModified;
    if (auto* w = windows.find<TErreurFinSommaireFrm>()) w->editor().showModified = links.showModified;
    eachPalette(windows, [&](TTypePaletteFrm& p) {
        p.editor().grid = links.grid;
        p.editor().showModified = links.showModified;
        p.entryWindow = links.window;
    });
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
    eachPalette(windows, [](TTypePaletteFrm& p) { p.hide(); });
}

bool showsAllAssets(const WindowRegistry& windows) {
    auto* w = windows.find<TTypeAmorFrm>();
    return w && w->editor().showAllAssets;
}

}  // namespace tarvel::ui
