#pragma once

#include <string>

#include "forms/record_editors.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"

// Services for an editor over a data set of the test's own: its dialogs (the name
// entry types through them too), its log, no tables (texts are their keys).
inline tarvel::ui::EditorServices editorServices(DataSet& data, tarvel::Dialogs& dialogs,
                                                       tarvel::ErrorLog& log) {
    return tarvel::ui::EditorServices{
        data,
        dialogs,
        log,
        tarvel::calc::farmCalculationHooks(),
        log,
        tarvel::programRandom(),
        {},
        [&dialogs](const std::string& caption, const std::string& prompt, std::string& name) {
            return dialogs.inputText(caption, prompt, name);
        },
    };
}
