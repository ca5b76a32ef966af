#pragma once

namespace tarvel::ui {
class WindowRegistry;

// The reference dictionaries: unit systems, VAT rates, their pickers, the item
// grids, the category managers that open them, and the species.
void registerDictWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
