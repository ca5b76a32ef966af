#pragma once

namespace tarvel::ui {
class WindowRegistry;

// The output table, the chart window and the currency conversions.
void registerOutputWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
