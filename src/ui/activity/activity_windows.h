#pragma once

namespace tarvel::ui {
class WindowRegistry;

// The activities: the tree managers, the activity editor and its pickers, the
// work calendars and the labour window.
void registerActivityWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
