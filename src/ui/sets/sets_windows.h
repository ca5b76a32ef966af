#pragma once

namespace tarvel::ui {
class WindowRegistry;

// The windows of the sets of farms: the sets manager and the set editor.
void registerSetsWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
