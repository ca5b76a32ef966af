#include "common/error_log.h"

namespace tarvel {

ErrorLog& errorLog() {
    static ErrorLog log;
    return log;
}

}  // namespace tarvel
