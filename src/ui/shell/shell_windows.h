#pragma once

namespace tarvel::ui {
class WindowRegistry;

// The main window, made first (its constructor makes the program-wide objects),
// with the services it gives every window and its dashboard for the managers.
void createMainWindow(WindowRegistry& windows);
// Released last, after every other window.
void destroyMainWindow();

// The shell's utility windows: help, the message log, the about box, the purge
// of unused data and the memory state.
void registerShellWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
