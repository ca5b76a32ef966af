#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The notes editors: the shared notes editor (the dashboard's "Notes" and every
// window's notes button open it on their object) and the notes of a set of farms.
void registerNotesWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
