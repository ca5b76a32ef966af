#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The database export and import windows (the File menu's "Write Database" and
// "Read Database").
void registerAccessWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
