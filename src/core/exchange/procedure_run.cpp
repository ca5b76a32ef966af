#include "exchange/procedure_run.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/files.h"
#include "common/text.h"
#include "exchange/procedure_exchange.h"
#include "exchange/procedure_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"

namespace tarvel::exchange {

namespace procedure_run {

std::string problemCaption() { return sharedOr(&CL_Trad::L_Probleme, "Problème"); }

void show(Dialogs& dialogs, const std::string& text, Dialogs::Icon icon = Dialogs::Icon::Error) {
    dialogs.message(text, problemCaption(), Dialogs::Buttons::Ok, icon);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

std::string outcomeText(const ProgramOutcome& outcome) {
    using K = ProgramOutcome::Kind;
    switch (outcome.kind) {
        case K::Exited: return procedureText(procedure_text::kExitStatus, {shell::integerArg(outcome.status)});
        case K::Signalled: return procedureText(procedure_text::kSignal, {shell::integerArg(outcome.status)});
        case K::TimedOut: return procedureText(procedure_text::kTimeLimit, {shell::integerArg(outcome.limitSeconds)});
        case K::Cancelled: return procedureText(procedure_text::kCancelled);
        case K::NotStarted: break;
    }
    return {};
}

// A link at the exchange path may lead to any file of the user's: the file
// is neither written nor read through one.
bool isLink(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec));
}

}  // namespace procedure_run

ProcedureRunResult Executer(const CL_Procedure& procedure, DataSet& data, const std::vector<CL_Agriculteur*>& farms,
                            const ProgramStarter& start, Dialogs& dialogs) {
    using namespace procedure_run;
    using Stage = ProcedureRunResult::Stage;
    ProcedureRunResult result;
    std::vector<std::string> notices;
    BoundElements bound;
    for (CL_Agriculteur* farm : farms) {
        // A window may hold farms a file read since has deleted.
        const bool present = farm && std::find(data.V_Agriculteur.begin(), data.V_Agriculteur.end(), farm) !=
                                         data.V_Agriculteur.end();
        if (!present) {
            notices.push_back(procedureText(procedure_text::kFarmGone));
            continue;
        }
        result.bound += procedure.CompleteElt(data, farm, bound, &notices);
    }
    if (!notices.empty()) show(dialogs, joined(notices), Dialogs::Icon::Warning);
    result.problems = notices;
    if (result.bound == 0) {
        result.stage = Stage::NoData;
        show(dialogs, sharedOr(&CL_Trad::L_Proc_PasDon, "Pas de données pour la procédure"), Dialogs::Icon::Information);
        return result;
    }

    std::string error;
    if (isLink(procedure.Donnees)) {
        result.stage = Stage::NotWritten;
        result.problems.push_back(procedureText(procedure_text::kExchangeIsLink) + text::pathForMessage(procedure.Donnees));
        show(dialogs, result.problems.back());
        return result;
    }
    if (!files::writeAtomically(procedure.Donnees, exchangeText(bound), error, files::AtLink::Refuse)) {
        result.stage = Stage::NotWritten;
        result.problems.push_back(procedureText(procedure_text::kExchangeNotWritten) +
                                  text::pathForMessage(procedure.Donnees) + "\n" + error);
        show(dialogs, result.problems.back());
        return result;
    }

    const ProgramOutcome outcome = start(procedure.Exe, procedure.Donnees);
    if (outcome.kind == ProgramOutcome::Kind::NotStarted) {
        result.stage = Stage::NotStarted;
        result.problems.push_back(sharedOr(&CL_Trad::L_Probleme, "Problème") + " " + text::pathForMessage(procedure.Exe) +
                                  " " + sharedOr(&CL_Trad::L_Inconnu, "Inconnu"));
        show(dialogs, result.problems.back());
        return result;
    }
    if (outcome.kind != ProgramOutcome::Kind::Exited || outcome.status != 0) {
        result.stage = Stage::ProgramFailed;
        result.problems.push_back(outcomeText(outcome));
        show(dialogs, result.problems.back());
        return result;
    }

    std::string bytes;
    if (!files::readAll(procedure.Donnees, bytes, error, files::AtLink::Refuse)) {
        result.stage = Stage::Unreadable;
        if (isLink(procedure.Donnees))
            result.problems.push_back(procedureText(procedure_text::kExchangeBecameLink) +
                                      text::pathForMessage(procedure.Donnees));
        else
            result.problems.push_back(procedureText(procedure_text::kCannotOpen) + text::pathForMessage(procedure.Donnees) +
                                      procedureText(procedure_text::kAlreadyOpen));
        show(dialogs, result.problems.back());
        return result;
    }
    const ReadBackReport report = LireResultats(bound, bytes);
    // The values read back go into the farms' formulas.
    data.announceStore(model::StoreKind::Formula);
    result.stage = Stage::Read;
    result.linesRead = report.linesRead;
    if (!report.complete()) {
        std::vector<std::string> lines{procedureText(procedure_text::kReadIncomplete)};
        lines.insert(lines.end(), report.problems.begin(), report.problems.end());
        result.problems.insert(result.problems.end(), report.problems.begin(), report.problems.end());
        // A long list is cut in the box; the result keeps it whole.
        constexpr size_t kShown = 20;
        if (lines.size() > kShown + 1) {
            lines.resize(kShown + 1);
            lines.push_back("...");
        }
        show(dialogs, joined(lines), Dialogs::Icon::Warning);
    }
    return result;
}

}  // namespace tarvel::exchange
