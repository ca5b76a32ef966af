#include "common/error_log.h"

#include "common/CL_Trad.h"
#include "common/safe_format.h"

namespace tarvel {

ErrorLog& errorLog() {
    static ErrorLog log;
    return log;
}

bool ErrorLog::tellCounted(const std::string& line, bool showsCount) {
    if (runs_ == 0) {
        const std::size_t before = lines_.size();
        add(line);
        return lines_.size() != before;
    }
    if (const auto known = told_.find(line); known != told_.end()) {
        ++times_[known->second];
        if (showsCount) recounted_ = true;
        return false;
    }
    if (lines_.size() >= kMaxLines) {
        ++dropped_;
        return false;
    }
    told_.emplace(line, lines_.size());
    keep(line);
    return true;
}

void ErrorLog::endRun() {
    if (runs_ == 0) return;
    if (--runs_ == 0) told_.clear();
    if (recounted_) show();
}

std::string shownLine(const ErrorLog& log, std::size_t i) {
    if (i >= log.lines().size()) return {};
    const std::size_t times = log.timesTold(i);
    if (times <= 1) return log.lines()[i];
    const std::string format = ::messageOr("ErreurFrm", "L_LigneRedite", "%s   (%d fois)");
    return shell::formatTableText(format, {shell::textArg(log.lines()[i]), shell::integerArg(static_cast<long long>(times))});
}

std::string droppedLinesNote(const ErrorLog& log) {
    if (log.dropped() == 0) return {};
    const std::string format =
        ::messageOr("ErreurFrm", "L_LignesNonGardees", "%d lignes de plus non gard\xE9" "es");
    return shell::formatTableText(format, {shell::integerArg(static_cast<long long>(log.dropped()))});
}

}  // namespace tarvel
