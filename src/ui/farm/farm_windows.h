#pragma once

#include <functional>

#include "farm/farm_checks.h"

class QWidget;
class TAgriSaisieFrm;

namespace tarvel::platform {
class GridModel;
}

namespace tarvel::ui {
class FarmEntryEditor;
class WindowRegistry;

// The windows around the farm data entry: the summary check windows and the
// type palettes of the financial sections.
void registerFarmWindows(WindowRegistry& windows);

// What the data-entry window gives these windows once it exists: its grid, its
// "Modifié !" and itself, for the palettes to stand beside it.
struct FarmEntryLinks {
    tarvel::platform::GridModel* grid = nullptr;
    std::function<void()> showModified;
    std::function<QWidget*()> window;
};
void connectFarmEntry(WindowRegistry& windows, const FarmEntryLinks& links);
// The same for the farm form: its grid and "Modifié !", and its section checks of
// 16 and 19 opening the check windows; a new section hides the palettes.
void connectFarmEntryEditor(WindowRegistry& windows, FarmEntryEditor& editor, std::function<QWidget*()> window);

// The check window of the summary finance (16) or fixed-asset (19) section, on
// the section grid with the rows its check copied, as the check went.
void openFinanceSummaryCheck(WindowRegistry& windows, tarvel::platform::GridModel* grid,
                             const tarvel::farm::FinanceFigures& rows, bool failed);
void openAssetSummaryCheck(WindowRegistry& windows, tarvel::platform::GridModel* grid,
                           const tarvel::farm::AssetFigures& rows, bool failed);
// The same from the check of the grid's section: the window of section 16 or 19,
// showing whether the check passed; false for the other sections, which have none.
bool openSummaryCheck(WindowRegistry& windows, tarvel::platform::GridModel* grid, int section,
                      const tarvel::farm::SectionCheck& check);

// The palette of a section (11, 12, 14, 17) shown beside the data entry; the
// other sections have none. Hiding closes the four.
void showTypePalette(WindowRegistry& windows, int section);
void hideTypePalettes(WindowRegistry& windows);
// "Afficher" of the fixed-asset palette: "Voir" shows every asset.
bool showsAllAssets(const WindowRegistry& windows);

// The data picker that the entry's "Données" shows and hides: hidden when it
// shows; otherwise readied by `ready` (false: it cannot serve, and stays hidden)
// and shown beside the entry window (qt::keepBeside). A null picker cannot serve.
enum class PickerToggle { Refused, Hidden, Shown };
PickerToggle togglePickerBeside(QWidget* picker, QWidget& entry, const std::function<bool()>& ready);

// "Voir" of the data-entry window: the form decides, the output table or the check
// window shows what it gave.
struct FarmView;
void showFarmView(WindowRegistry& windows, const FarmView& view, FarmEntryEditor& editor);
void connectFarmView(WindowRegistry& windows, TAgriSaisieFrm& entry);

}  // namespace tarvel::ui
