#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The farm sorting by classification and the value picker of the classification cells.
void registerClassingWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
