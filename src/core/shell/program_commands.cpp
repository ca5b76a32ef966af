#include "shell/program_commands.h"

#include <memory>

#include "calc/CL_Compil.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/files.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "shell/data_file_session.h"
#include "shell/translation_loading.h"

namespace tarvel::shell {

namespace {

constexpr const char* kBoxTitle = "Tarvel";
constexpr const char* kDataFileExtension = ".tvl";
constexpr const char* kXmlExtension = ".xml";

}  // namespace

void MainFormTexts::readTexts(CL_Trad& trad) {
#define TARVEL_LOOKUP_TEXT(key) key = trad.TrouveTexte("MainForm", #key);
    TARVEL_MAIN_FORM_TEXTS(TARVEL_LOOKUP_TEXT)
#undef TARVEL_LOOKUP_TEXT
}

ProgramCommands::ProgramCommands(DataSet& data, DataFileSession& session, const MainFormTexts& texts,
                                 TranslationParticipants& participants)
    : data_(data), session_(session), texts_(texts), participants_(participants) {}

CL_ES& ProgramCommands::dataFile() const { return data_.Es ? *data_.Es : attachDataFileObject(data_); }

CL_Compil& ProgramCommands::compiler() const {
    return data_.Compilateur ? *data_.Compilateur : attachCompiler(data_);
}

bool ProgramCommands::askYes(const std::string& text, const std::string& caption) const {
    return dialogs().message(text, caption, Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) == Dialogs::Answer::Yes;
}

bool ProgramCommands::fileOpen() const { return session_.isOpen(); }

bool ProgramCommands::requireOpenFile() {
    if (fileOpen()) return true;
    dialogs().message(texts_.L_PasFicOuv, Trad ? Trad->L_Impo : std::string(), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Stop);
    return false;
}

bool ProgramCommands::recordCurrentFile() { return session_.recordCurrentFile(places.startupFile, language); }

CommandResult ProgramCommands::opened(bool read) {
    if (!read) return CommandResult::Failed;
    recordCurrentFile();
    return CommandResult::Done;
}

CommandResult ProgramCommands::newFile() {
    Dialogs::FileChoice choice{texts_.L_Nouveau, texts_.L_FiltreTarvel, kDataFileExtension, true};
    std::string path;
    for (;;) {
        if (!dialogs().chooseFileToSave(choice, path)) return CommandResult::Cancelled;
        if (!files::exists(path)) break;
        // The dialog's own question came first: replacing a data file is asked twice.
        if (askYes(text::pathForMessage(path) + texts_.L_EcraserQ, texts_.L_EcraseFic)) break;
    }
    return opened(session_.createNew(path));
}

CommandResult ProgramCommands::open(bool complete) {
    Dialogs::FileChoice choice{texts_.L_Ouvrir, texts_.L_FiltreTarvel, kDataFileExtension, false};
    std::string path;
    if (!dialogs().chooseFileToOpen(choice, path)) return CommandResult::Cancelled;
    return openFile(path, complete);
}

CommandResult ProgramCommands::openFile(const std::string& path, bool complete) {
    return opened(session_.open(path, complete) != OpenOutcome::NotRead);
}

CommandResult ProgramCommands::store() {
    if (!requireOpenFile()) return CommandResult::Refused;
    return session_.store() ? CommandResult::Done : CommandResult::Failed;
}

CommandResult ProgramCommands::storeAs() {
    if (!requireOpenFile()) return CommandResult::Refused;
    Dialogs::FileChoice choice{texts_.L_SauverSous, texts_.L_FiltreTarvel, kDataFileExtension, true};
    std::string path = dataFile().dataFilePath;
    if (!dialogs().chooseFileToSave(choice, path)) return CommandResult::Cancelled;
    return storeAsFile(path);
}

CommandResult ProgramCommands::storeAsFile(const std::string& path) {
    if (!requireOpenFile()) return CommandResult::Refused;
    return opened(session_.storeAs(path));
}

bool ProgramCommands::close(const std::string& question) {
    if (!askYes(question, Trad ? Trad->L_QuitT : std::string())) return false;
    session_.storeOnQuit();
    return true;
}

PurgeResult ProgramCommands::purge(const PurgeChoices& choices) { return Nettoyer(choices, dataFile()); }

CommandResult ProgramCommands::exportXml() {
    if (!canExportXml()) return CommandResult::Failed;
    const std::string& dataPath = dataFile().dataFilePath;
    std::string path = dataPath.empty() ? std::string(kXmlExtension) : files::withExtension(dataPath, kXmlExtension);
    Dialogs::FileChoice choice{texts_.L_EnvoiXml, texts_.L_FiltreXml, kXmlExtension, true};
    if (!dialogs().chooseFileToSave(choice, path)) return CommandResult::Cancelled;
    return exportXmlTo(path);
}

CommandResult ProgramCommands::exportXmlTo(const std::string& path) {
    if (!canExportXml()) return CommandResult::Failed;
    return xmlExporter_(data_, path) ? CommandResult::Done : CommandResult::Failed;
}

bool ProgramCommands::loadLanguage() {
    // The logs go beside the start-up file, never into the folder the program was started from.
    const std::filesystem::path logFolder = places.startupFile.parent_path();
    TranslationLoad load = installTranslation(
        std::make_unique<CL_Trad>(places.tablesFolder, logFolder / kErrorLogFile), language, participants_);
    for (const std::string& message : load.messages)
        dialogs().message(message, kBoxTitle, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    if (!load.tablesFound) return false;
    CL_ES& es = dataFile();
    es.creerPostes();
    // Formula keywords follow the language; an open file's dictionary takes the new names.
    CL_Compil& formulas = compiler();
    formulas.Langue = language;
    formulas.DiagnosticPath = (logFolder / CL_Compil::kDiagnosticFile).string();
    formulas.CreeMotsCles();
    if (fileOpen()) es.IniV_Elt();
    return true;
}

CommandResult ProgramCommands::changeLanguage(char letter) {
    if (letter == language) return CommandResult::Cancelled;
    language = letter;
    return loadLanguage() ? CommandResult::Done : CommandResult::Failed;
}

std::optional<StartupFile> ProgramCommands::readStartupFile() {
    std::optional<StartupFile> start = shell::readStartupFile(places.startupFile);
    if (!start)
        language = 'F';
    else if (start->letter)
        language = *start->letter;
    return start;
}

CommandResult ProgramCommands::reopenLastFile(const std::optional<StartupFile>& start,
                                              const std::string& fileToOpen) {
    if (!fileToOpen.empty()) return openFile(fileToOpen, true);
    if (!start) return CommandResult::Cancelled;
    const std::string& path = start->dataFilePath;
    const std::string name = std::filesystem::path(path).filename().string();
    if (!askYes(texts_.L_AOuvrir + "\n\n" + text::pathForMessage(path), text::pathForMessage(name)))
        return CommandResult::Cancelled;
    return openFile(path, true);
}

CommandResult ProgramCommands::importData(const std::function<bool()>& import) {
    if (!import) return CommandResult::Failed;
    if (import()) return session_.store() ? CommandResult::Done : CommandResult::Failed;
    // An import that failed leaves the file as it was, and the data as the file holds them.
    CL_ES& es = dataFile();
    if (fileOpen() && !es.dataFilePath.empty()) {
        const std::string path = es.dataFilePath;
        if (session_.open(path, !es.globalDataOnly) != OpenOutcome::Read) {
            // Half-imported data must never be stored over the file: nothing stays open.
            session_.close();
        }
    }
    return CommandResult::Failed;
}

CommandResult ProgramCommands::importKeepingData(const std::function<bool()>& import) {
    if (!import || !import()) return CommandResult::Failed;
    return session_.store() ? CommandResult::Done : CommandResult::Failed;
}

}  // namespace tarvel::shell
