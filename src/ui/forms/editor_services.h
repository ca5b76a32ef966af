#pragma once

#include "forms/record_editors.h"

namespace tarvel::ui {

// The program's data set, log, calculation hooks, trace and generator, the tables'
// texts, the data file's name entry, and the message boxes installed at the time of
// each message.
EditorServices programEditorServices();

}  // namespace tarvel::ui
