#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/dialogs.h"

struct CL_Agriculteur;
struct DataSet;

namespace tarvel {
class ErrorLog;
class Random;
namespace calc {
struct CalculationContext;
struct FarmCalculationHooks;
}  // namespace calc
}  // namespace tarvel

namespace tarvel::ui {

// What an editor reaches besides its rows: the data set (its records, data-file
// object and compiler), the message boxes, the shared error log, the parts of a farm
// calculation, the tables' texts and the validated name entry. Nothing else: two
// editors on two data sets never meet. The program's own are given by
// programEditorServices() (forms/editor_services.h); a test or a batch gives its own.
struct EditorServices {
    // A text of the tables by section and key; empty when there is none.
    using Texts = std::function<std::string(std::string_view section, std::string_view key)>;
    // Asks a name: caption, prompt, the name offered in and the one accepted out;
    // false when the user cancels.
    using NameEntry = std::function<bool(const std::string& caption, const std::string& prompt, std::string& name)>;

    DataSet& data;
    Dialogs& dialogs;
    ErrorLog& log;
    const calc::FarmCalculationHooks& hooks;
    ErrorLog& trace;
    Random& random;
    Texts texts = {};
    NameEntry askName = {};

    // The text of a key, or the key itself while the tables have none.
    std::string text(std::string_view section, std::string_view key) const;
    // The text of a key, or the fallback while the tables have none.
    std::string textOr(std::string_view section, std::string_view key, std::string_view fallback) const;

    // A box with an OK button.
    void tell(const std::string& text, const std::string& caption, Dialogs::Icon icon) const;
    // A Yes/No question; true on Yes.
    bool askYesNo(const std::string& text, const std::string& caption, Dialogs::Icon icon) const;
    // The same before acting on records taken before it (askYesNoOverData).
    bool askYesNoOverData(const std::string& text, const std::string& caption, Dialogs::Icon icon) const;
    // A name through the entry; false when cancelled (or when there is no entry).
    bool enterName(const std::string& caption, const std::string& prompt, std::string& name) const;

    // Writes the data set's data file; false when it has no data-file object or the
    // write failed (the writer said why).
    bool writeFile() const;
    // The deletable marks of the data set's elements, computed again.
    void markDeletable() const;
    // A calculation of a farm of the data set, in the data set's result mode, through
    // these services (the data set's compiler, attached when it has none).
    calc::CalculationContext calculation(CL_Agriculteur& farm) const;
};

// The validated name entry of a data set's own data-file object (what a name may
// hold, the refusals); it refuses every name while the data set has none.
EditorServices::NameEntry dataFileNameEntry(DataSet& data);

// What a command was to act on went, or changed, while its question, box or long
// work was open: nothing is done (shared text "L_PartiEntreTemps").
std::string wentMeanwhileText();

// The Yes/No question of a command that then acts on records it took before asking
// (the row's record, the chosen one): true on Yes while nothing was removed from the
// data, nor the data replaced, as the question stood open. A Yes over data that moved
// is told (wentMeanwhileText) and gives false: the command does nothing.
bool askYesNoOverData(Dialogs& dialogs, const DataSet& data, const std::string& text, const std::string& caption,
                      Dialogs::Icon icon);

// The message of rows not stored that left with the records they named (`names`),
// from the table's text "L_LigneRetiree" of the farm window, or in French while the
// tables have none that names them.
std::string rowsLeftMessage(std::string_view tableText, const std::string& names);

}  // namespace tarvel::ui
