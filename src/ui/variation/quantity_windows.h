#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The quantity trend and scenario editor and its picker, joined to the quantity
// sets' manager.
void registerQuantityWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
