#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The herd window and its two pickers; the farm window's "Troupeaux" opens it.
void registerHerdWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
