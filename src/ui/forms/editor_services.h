#pragma once

#include "forms/record_editors.h"

namespace tarvel::ui {

// The program's data set, log, calculation hooks, trace and generator, the tables'
// texts, the data file's name entry, and the message boxes installed at the time of
// each message.
EditorServices programEditorServices();

// Passes each message to the dialogs installed when it is shown: a window made
// before the application or a test installs its own keeps no stale ones.
Dialogs& installedDialogs();

}  // namespace tarvel::ui
