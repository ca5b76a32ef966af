#pragma once

#include "activity/record_editors.h"

namespace tarvel::ui {

// The program's data set, dialogs, shared log, tables, name entry and calculation
// parts, for the editors under the windows of the program.
RecordEditorServices programRecordEditorServices();

}  // namespace tarvel::ui
