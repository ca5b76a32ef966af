#include "forms/record_editors.h"

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "model/held_records.h"

namespace tarvel::ui {

std::string EditorServices::text(std::string_view section, std::string_view key) const {
    return textOr(section, key, key);
}

std::string EditorServices::textOr(std::string_view section, std::string_view key,
                                         std::string_view fallback) const {
    std::string t = texts ? texts(section, key) : std::string();
    return t.empty() ? std::string(fallback) : t;
}

void EditorServices::tell(const std::string& text, const std::string& caption, Dialogs::Icon icon) const {
    dialogs.message(text, caption, Dialogs::Buttons::Ok, icon);
}

bool EditorServices::askYesNo(const std::string& text, const std::string& caption, Dialogs::Icon icon) const {
    return dialogs.message(text, caption, Dialogs::Buttons::YesNo, icon) == Dialogs::Answer::Yes;
}

bool EditorServices::askYesNoOverData(const std::string& text, const std::string& caption, Dialogs::Icon icon) const {
    return ui::askYesNoOverData(dialogs, data, text, caption, icon);
}

bool EditorServices::enterName(const std::string& caption, const std::string& prompt, std::string& name) const {
    return askName && askName(caption, prompt, name);
}

bool EditorServices::writeFile() const { return data.Es && data.Es->ecrireFichier(); }

void EditorServices::markDeletable() const {
    if (data.Es) data.Es->marquerSupprimables();
}

calc::CalculationContext EditorServices::calculation(CL_Agriculteur& farm) const {
    CL_Compil& compiler = data.Compilateur ? *data.Compilateur : attachCompiler(data);
    return {data, farm, calc::resultModeOf(data.ModeResultat), compiler, hooks, trace, log, random, dialogs};
}

EditorServices::NameEntry dataFileNameEntry(DataSet& data) {
    return [&data](const std::string& caption, const std::string& prompt, std::string& name) {
        return data.Es && data.Es->SaisirNom(caption, prompt, name);
    };
}

std::string wentMeanwhileText() {
    return messageOr("CL_Trad", "L_PartiEntreTemps", "Supprim\xe9 ou chang\xe9 entre-temps : rien n'est fait");
}

bool askYesNoOverData(Dialogs& dialogs, const DataSet& data, const std::string& text, const std::string& caption,
                      Dialogs::Icon icon) {
    const model::DataWatch watch(data);
    if (dialogs.message(text, caption, Dialogs::Buttons::YesNo, icon) != Dialogs::Answer::Yes) return false;
    if (!watch.changed(data)) return true;
    dialogs.message(wentMeanwhileText(), caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return false;
}

std::string rowsLeftMessage(std::string_view tableText, const std::string& names) {
    const std::string_view format =
        tableText.find("%s") != std::string_view::npos
            ? tableText
            : "Lignes non stock\xe9" "es retir\xe9" "es, ce qu'elles nommaient a \xe9t\xe9 supprim\xe9 : %s";
    return shell::formatTableText(format, {shell::textArg(names)});
}

}  // namespace tarvel::ui
