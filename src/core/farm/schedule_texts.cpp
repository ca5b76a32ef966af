#include "common/CL_Trad.h"
#include "common/error_log.h"
#include "common/safe_format.h"
#include "farm/schedule_dates.h"

namespace tarvel::farm {

namespace {

// The line's format, section "Echeancier" of the tables, and its French.
struct LineText {
    std::string_view key;
    std::string_view french;
};

LineText lineText(ScheduledRow row) {
    switch (row) {
    case ScheduledRow::LongLoan: return {"L_SansEchEmpLT", "Emprunt LT %s : %s, pas d'échéancier"};
    case ScheduledRow::ShortLoan: return {"L_SansEchEmpCT", "Emprunt CT %s : %s, pas d'échéancier"};
    case ScheduledRow::Subsidy: return {"L_SansEchSub", "Subvention %s : %s, pas d'échéancier"};
    case ScheduledRow::Placement: return {"L_SansEchPlact", "Placement %s : %s, pas d'échéancier"};
    case ScheduledRow::Asset: break;
    }
    return {"L_SansAmorImmo", "Immobilisation %s : %s, pas d'amortissement"};
}

}  // namespace

std::string noScheduleLine(ScheduledRow row, const std::string& name, ScheduleProblem problem) {
    const LineText line = lineText(row);
    // The reasons are the farm window's, which its row checks show too.
    const std::string why = messageOr("AgriSaisieFrm", problem.key, problem.text);
    return shell::formatTableText(messageOr("Echeancier", line.key, line.french),
                                  {shell::textArg(name), shell::textArg(why)});
}

bool schedulable(bool& valid, ScheduledRow row, const std::string& name, ScheduleProblem rowProblem, int An0,
                 int openingMonth, ErrorLog& log) {
    ScheduleProblem problem = farmStartProblem(An0, openingMonth);
    if (problem.empty()) problem = rowProblem;
    valid = problem.empty();
    if (!valid) log.tellMade([&] { return noScheduleLine(row, name, problem); });
    return valid;
}

}  // namespace tarvel::farm
