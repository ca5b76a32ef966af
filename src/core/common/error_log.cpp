#include "common/error_log.h"

#include "common/CL_Trad.h"
#include "common/safe_format.h"

namespace tarvel {

ErrorLog& errorLog() {
    static ErrorLog log;
    return log;
}

std::string droppedLinesNote(const ErrorLog& log) {
    if (log.dropped() == 0) return {};
    const std::string format =
        ::messageOr("ErreurFrm", "L_LignesNonGardees", "%d lignes de plus non gard\xE9" "es");
    return shell::formatTableText(format, {shell::integerArg(static_cast<long long>(log.dropped()))});
}

}  // namespace tarvel
