#include "farm/set_commands.h"

#include "common/CL_Trad.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "forms/editor_services.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

constexpr const char* kSection = "SetCommands";

std::string text(const char* section, const char* key, const char* fallback) {
    if (Trad) {
        if (std::string t = Trad->Message(section, key); !t.empty()) return t;
    }
    return fallback;
}

std::string refusal(sets::SetRun run) {
    switch (run) {
        case sets::SetRun::NoMemberFarm:
            return text(kSection, "L_NoMemberFarm", "Aucune ligne de l'ensemble n'a d'exploitation");
        case sets::SetRun::NoContributor:
            return text(kSection, "L_NoContributor", "Aucune exploitation de l'ensemble n'a d'effectif");
        case sets::SetRun::Cancelled:
            return text(kSection, "L_Stopped", "Calcul interrompu");
        case sets::SetRun::RecordsWent:
            return text(kSection, "L_RecordsWent",
                        "Donn\xe9" "es supprim\xe9" "es ou remplac\xe9" "es pendant le calcul : arr\xea" "t\xe9, "
                        "rien n'a chang\xe9");
        case sets::SetRun::Done: break;
    }
    return {};
}

}  // namespace

SetCommandResult runSetResults(CL_Ensemble& set, const sets::SetProgress& progress) {
    SetCommandResult out;
    const ErrorLog& log = tarvel::errorLog();
    const size_t before = log.added();
    out.run = sets::CalculEnsemble(sets::programSetCalculation(), set, progress);
    if (!out.done()) {
        out.message = refusal(out.run);
        return out;
    }
    DataSet& data = tarvel::ui::programEditorServices().data;
    data.EnsembleEnCours = &set;
    out.farm = set.AgriTotal;
    // Only what this run wrote opens the log, not what an earlier command left there.
    out.showErrorLog = !log.empty() && log.added() != before;
    return out;
}

SetCommandResult runSyntheticFarm(CL_Ensemble& set, sets::SyntheticMode mode, const sets::SetProgress& progress) {
    tarvel::errorLog().clear();
    DataSet& data = tarvel::ui::programEditorServices().data;
    const int modeBefore = data.ModeResultat;
    data.ModeResultat = static_cast<int>(mode);
    const std::string surface = text("AgriSaisieFrm", "L_Surface", "Surfaces");
    const sets::SyntheticFarm built =
        sets::CreeAgriEnsemble(sets::programSetCalculation(), set, mode, surface, progress);
    SetCommandResult out;
    out.run = built.run;
    out.showErrorLog = !tarvel::errorLog().empty();
    if (!out.done()) {
        data.ModeResultat = modeBefore;
        out.message = refusal(out.run);
        return out;
    }
    out.farm = built.farm;
    data.AgriEnCours = built.farm;
    built.farm->ModeResultat(data);
    out.fileWritten = data.Es && !data.Es->dataFilePath.empty() && data.Es->ecrireFichier();
    if (data.Es && !data.Es->dataFilePath.empty() && !out.fileWritten)
        out.message = text(kSection, "L_FileNotWritten", "Le fichier n'a pas pu etre ecrit");
    return out;
}

}  // namespace tarvel::ui
