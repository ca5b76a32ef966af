#include "access/database_exchange_editor.h"

#include <filesystem>

#include <unistd.h>

#include "access/access_texts.h"
#include "common/dialogs.h"
#include "common/safe_format.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

using tarvel::Dialogs;
using tarvel::access::accessText;
namespace texts = tarvel::access::texts;
using tarvel::shell::formatTableText;
using tarvel::shell::integerArg;
using tarvel::shell::textArg;

constexpr const char* kFilter = "Base de donn\xE9" "es SQLite|*.sqlite";

const std::string& dataFilePath(const DataSet& data) {
    static const std::string none;
    return data.Es ? data.Es->dataFilePath : none;
}

// Whether the file at path can be put aside for a new one: the rename that does
// so needs the folder written (through a link, the folder of the file it leads
// to), and a file that may not be written is not replaced.
bool replaceable(const std::string& path) {
    const std::string target = tarvel::access::exportTarget(path);
    std::filesystem::path folder = std::filesystem::path(target).parent_path();
    if (folder.empty()) folder = ".";
    return ::access(target.c_str(), W_OK) == 0 && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

}  // namespace

std::string DatabaseExchangeEditor::logPath(const char* name) const {
    return logFolder.empty() ? std::string(name) : (std::filesystem::path(logFolder) / name).string();
}

std::string DatabaseExchangeEditor::proposedDatabase() const {
    const std::string& file = dataFilePath(data_);
    if (file.empty()) return ".sqlite";
    return std::filesystem::path(file).replace_extension(".sqlite").string();
}

std::string DatabaseExchangeEditor::projectName() const {
    const std::string& file = dataFilePath(data_);
    if (file.empty()) return {};
    // A path is the file system's bytes; the row holds the model's code page.
    const auto converted = tarvel::text::utf8ToCp1252(std::filesystem::path(file).stem().string());
    return converted.ok ? converted.text : tarvel::text::pathForMessage(std::filesystem::path(file).stem().string());
}

bool DatabaseExchangeEditor::chooseExportFile(std::string& path) const {
    path = proposedDatabase();
    const Dialogs::FileChoice choice{"", kFilter, ".sqlite"};
    for (;;) {
        if (!tarvel::dialogs().chooseFileToSave(choice, path)) return false;
        // Nothing there, or a name that leads nowhere (a loop of links): the export says which.
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return true;
        // A table may lose the blank that joins the text to the path.
        const std::string question = accessText(texts::kReplaceQuestion);
        const auto answer = tarvel::dialogs().message(
            tarvel::text::pathForMessage(path) + (question.starts_with(' ') ? "" : " ") + question,
            accessText(texts::kReplaceCaption), Dialogs::Buttons::YesNo, Dialogs::Icon::Warning);
        if (answer != Dialogs::Answer::Yes) continue;
        // The old file stays whole until the new one is complete; it is only
        // checked here that it can then be replaced.
        if (replaceable(path)) return true;
        tarvel::dialogs().message(accessText(texts::kCannotReplace), "", Dialogs::Buttons::Ok,
                                  Dialogs::Icon::Error);
    }
}

std::string DatabaseExchangeEditor::exportMessage(const tarvel::access::ExportOutcome& out,
                                                  const std::string& path) const {
    if (!out.written) return out.message;
    std::string message = formatTableText(accessText(texts::kWritten), {textArg(tarvel::text::pathForMessage(path))});
    if (out.refusedRows > 0)
        message += "\n" + formatTableText(accessText(texts::kRefusedRows),
                                          {integerArg(out.refusedRows),
                                           textArg(tarvel::text::pathForMessage(logPath("ExportMdb.rap")))});
    // What the tables have no place for, so that no one takes the database for the whole data.
    return message + "\n" + tarvel::access::notCarriedLines();
}

tarvel::access::ExportOutcome DatabaseExchangeEditor::runExport(const std::string& path,
                                                                const tarvel::access::RunProgress& progress) {
    tarvel::access::ExchangeOptions options;
    options.logFolder = logFolder;
    options.progress = progress;
    return tarvel::access::exportDatabase(data_, path, projectName(), options);
}

void DatabaseExchangeEditor::showExportMessage(const tarvel::access::ExportOutcome& out,
                                               const std::string& path) const {
    const bool clean = (out.written && out.refusedRows == 0) || out.cancelled;
    tarvel::dialogs().message(exportMessage(out, path), "", Dialogs::Buttons::Ok,
                              clean ? Dialogs::Icon::Information : Dialogs::Icon::Warning);
}

tarvel::access::ExportOutcome DatabaseExchangeEditor::exportTo(const std::string& path,
                                                               const tarvel::access::RunProgress& progress) {
    auto out = runExport(path, progress);
    showExportMessage(out, path);
    return out;
}

bool DatabaseExchangeEditor::ensureDataFileNamed(const std::function<void()>& newFile) const {
    if (!dataFilePath(data_).empty()) return true;
    tarvel::dialogs().message(accessText(texts::kNameDataFileFirst), "", Dialogs::Buttons::Ok,
                              Dialogs::Icon::Information);
    if (newFile) newFile();
    return !dataFilePath(data_).empty();
}

bool DatabaseExchangeEditor::chooseImportFile(std::string& path) const {
    path = proposedDatabase();
    const Dialogs::FileChoice choice{"", kFilter, ".sqlite"};
    return tarvel::dialogs().chooseFileToOpen(choice, path);
}

tarvel::access::ImportOutcome DatabaseExchangeEditor::runImport(
    const std::string& path, const tarvel::access::RunProgress& progress,
    const std::function<void(DataSet&)>& classificationListRefilled) {
    tarvel::access::ExchangeOptions options;
    options.logFolder = logFolder;
    options.progress = progress;
    options.classificationListRefilled = classificationListRefilled;
    return tarvel::access::importDatabase(data_, path, options);
}

void DatabaseExchangeEditor::showImportMessage(const tarvel::access::ImportOutcome& out,
                                               const std::string& path) const {
    if (!out.imported) {
        tarvel::dialogs().message(out.message, "", Dialogs::Buttons::Ok,
                                  out.cancelled ? Dialogs::Icon::Information : Dialogs::Icon::Warning);
        return;
    }
    std::string message = formatTableText(accessText(texts::kImported), {textArg(tarvel::text::pathForMessage(path))});
    if (!out.problems.empty())
        message += "\n" + formatTableText(accessText(texts::kProblems),
                                          {integerArg(static_cast<long long>(out.problems.size())),
                                           textArg(tarvel::text::pathForMessage(logPath("ImportMdb.rap")))});
    // What the data read could not bring: the data no longer hold it.
    message += "\n" + tarvel::access::notCarriedLines();
    tarvel::dialogs().message(message, "", Dialogs::Buttons::Ok,
                              out.problems.empty() ? Dialogs::Icon::Information : Dialogs::Icon::Warning);
}

bool DatabaseExchangeEditor::importFrom(const std::string& path, const tarvel::access::RunProgress& progress,
                                        const std::function<void(DataSet&)>& classificationListRefilled) {
    const auto out = runImport(path, progress, classificationListRefilled);
    showImportMessage(out, path);
    return out.imported;
}

}  // namespace tarvel::ui
