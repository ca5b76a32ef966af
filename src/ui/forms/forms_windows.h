#pragma once

namespace tarvel::ui {
class WindowRegistry;

// The shared base instances that every data window and picker uses.
void registerFormsWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
