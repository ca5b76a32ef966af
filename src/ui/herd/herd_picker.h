#pragma once

namespace tarvel::ui {

class HerdWindowEditor;

// What the floating pickers of the herd window share: the herd window's editor,
// which takes their choices.
struct HerdPicker {
    // Set at registration; while null a choice does nothing.
    HerdWindowEditor* editor = nullptr;
};

}  // namespace tarvel::ui
