#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The simulation definition window, opened by the data-entry window's "Definition"
// entry, joined to the value picker, the variation managers and the farms' going.
void registerDefinitionWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
