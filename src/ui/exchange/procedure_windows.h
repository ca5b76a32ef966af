#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The procedures' manager, definition window and element trees, the rule editor
// with its action list, and the main window's "Procédures" menu that opens them.
void registerProcedureWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
