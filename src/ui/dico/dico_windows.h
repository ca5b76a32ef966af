#pragma once

namespace tarvel::ui {
class WindowRegistry;

// The list pickers and the element dictionary.
void registerDicoWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
