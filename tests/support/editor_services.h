#pragma once

#include <string>

#include "activity/record_editors.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"

// Services for an editor over a data set of the test's own: its dialogs (the name
// entry types through them too), its log, no tables (texts are their keys).
inline tarvel::ui::RecordEditorServices editorServices(DataSet& data, tarvel::Dialogs& dialogs,
                                                       tarvel::ErrorLog& log) {
    return tarvel::ui::RecordEditorServices{
        data,
        dialogs,
        log,
        {},
        [&dialogs](const std::string& caption, const std::string& prompt, std::string& name) {
            return dialogs.inputText(caption, prompt, name);
        },
        tarvel::calc::farmCalculationHooks(),
        log,
        tarvel::programRandom(),
    };
}
