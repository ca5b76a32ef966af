#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The output-state definition window and the managers of output states and
// comparison series.
void registerStatesWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
