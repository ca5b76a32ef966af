#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The quantity picker of variation sets; the quantity editor binds it to its grid.
void registerQuantityWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
