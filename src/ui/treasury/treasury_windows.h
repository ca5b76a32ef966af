#pragma once

struct CL_Agriculteur;

namespace tarvel::ui {

class WindowRegistry;

// The treasury windows: the treasury menu, the keys and settings windows, the key tree,
// definition and item-key windows, the monthly table, its chart and printouts; the farm
// window's "TRESORERIE" opens the menu on its farm.
void registerTreasuryWindows(WindowRegistry& windows);

// The treasury of a farm: a new opening of the menu window, shown.
void openTreasury(const WindowRegistry& windows, CL_Agriculteur& farm);

}  // namespace tarvel::ui
