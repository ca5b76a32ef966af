#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The variable trend and scenario editor, joined to the variable picker and to
// the variables manager.
void registerVariableWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
