#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/translation_participants.h"
#include "shell/purge_unused.h"
#include "shell/startup_file.h"

class CL_Compil;
class CL_ES;
class CL_Trad;
struct DataSet;

namespace tarvel::shell {

class DataFileSession;

// The message texts of the main window's commands, section "MainForm".
#define TARVEL_MAIN_FORM_TEXTS(X)                                                                  \
    X(L_PasMemoire) X(L_AOuvrir) X(L_Ecran) X(L_Affichage) X(L_Ouvrir) X(L_Nouveau) X(L_EcraserQ) \
    X(L_EcraseFic) X(L_SauverSous) X(L_PasFicOuv) X(L_PasAgri) X(L_PasEnsemble) X(L_NouvDef) X(L_Note) \
    X(L_FiltreTarvel) X(L_FiltreXml) X(L_EnvoiXml)

struct MainFormTexts {
#define TARVEL_DECLARE_TEXT(key) std::string key;
    TARVEL_MAIN_FORM_TEXTS(TARVEL_DECLARE_TEXT)
#undef TARVEL_DECLARE_TEXT
    // Takes every text from the message table loaded.
    void readTexts(CL_Trad& trad);
};

// The texts as a participant of the translation, where no main window takes them.
class MainFormTextsParticipant : public TranslationParticipant {
public:
    explicit MainFormTextsParticipant(MainFormTexts& texts) : texts_(texts) {}
    void TexteChaine(CL_Trad& trad) override { texts_.readTexts(trad); }

private:
    MainFormTexts& texts_;
};

// What came of a command.
enum class CommandResult {
    Done,       // carried out
    Cancelled,  // a choice was cancelled, a question answered No, or there was nothing to do: nothing changed
    Refused,    // no data file is open: said so, nothing changed
    Failed,     // tried and failed; what failed said why
};

// Where the program keeps what outlives a data file.
struct ProgramPlaces {
    std::filesystem::path tablesFolder;  // the translation tables
    std::filesystem::path startupFile;   // "tarvel.fic"; the error logs lie beside it
};

// The commands of the main window on the data as a whole, runnable without any
// window: questions, file choices and messages go through the dialogs installed,
// and each command answers what came of it. The window keeps only what it shows
// (its title, its controls, Qt's own texts).
class ProgramCommands {
public:
    // Writes the data set to the file at path; false when nothing was written.
    using XmlExporter = std::function<bool(DataSet& data, const std::string& path)>;

    // The texts are read at each command: they follow the language.
    ProgramCommands(DataSet& data, DataFileSession& session, const MainFormTexts& texts,
                    TranslationParticipants& participants);

    ProgramPlaces places;
    // The language letter in use ('F', 'E', 'S', 'N', 'P'; any other is passed on).
    char language = '\0';

    bool fileOpen() const;
    // True when a data file is open; otherwise the "no file open" refusal, and false.
    bool requireOpenFile();

    // New: a file chosen to save (an existing one confirmed again, No choosing
    // again), emptied and written with the defaults of a new file.
    CommandResult newFile();
    // Open (complete) or read the global data only, of a file chosen.
    CommandResult open(bool complete);
    // Reads the file at path, or creates it when it is missing and the user agrees.
    // Failed leaves no file open.
    CommandResult openFile(const std::string& path, bool complete);
    // Writes the whole data to the open file.
    CommandResult store();
    // Store as: a name chosen, the current path offered.
    CommandResult storeAs();
    // Writes the whole data to path, which becomes the open file; when the write
    // fails the file open before stays open.
    CommandResult storeAsFile(const std::string& path);
    // The quit question; Yes stores the open file (not one read for its global data
    // only). True when the program may end.
    bool close(const std::string& question);
    // Removes the unused elements of the families chosen, in memory only.
    PurgeResult purge(const PurgeChoices& choices);

    // The XML export: a name chosen (the data file's with ".xml" offered), then the exporter.
    void setXmlExporter(XmlExporter exporter) { xmlExporter_ = std::move(exporter); }
    bool canExportXml() const { return static_cast<bool>(xmlExporter_); }
    CommandResult exportXml();
    CommandResult exportXmlTo(const std::string& path);

    // Loads the tables of `language` and applies them to every participant, then
    // the nature codes, the formula keywords and an open file's dictionary follow.
    // Shows the loading's messages. False when a table is missing: the program must end.
    bool loadLanguage();
    // Another letter: loaded as loadLanguage does; the same letter changes nothing.
    CommandResult changeLanguage(char letter);

    // The start-up file, its language taken (French without the file).
    std::optional<StartupFile> readStartupFile();
    // The file named when the program was started, without a question; else the
    // last data file of the start-up file, when the user agrees to reopen it.
    CommandResult reopenLastFile(const std::optional<StartupFile>& start, const std::string& fileToOpen);
    // Records the open file in the start-up file (with the language) and names its spreadsheet file.
    bool recordCurrentFile();

    // Runs an import into the data: stored when it succeeds; when it fails the open
    // file is read again, so that the data are as the file holds them.
    CommandResult importData(const std::function<bool()>& import);
    // Runs an import that changes nothing unless it succeeds: stored when it does;
    // when it fails or is cancelled nothing is stored or read again.
    CommandResult importKeepingData(const std::function<bool()>& import);

    // The data set the commands work on.
    DataSet& data() const { return data_; }

private:
    CL_ES& dataFile() const;
    CL_Compil& compiler() const;
    bool askYes(const std::string& text, const std::string& caption) const;
    CommandResult opened(bool read);

    DataSet& data_;
    DataFileSession& session_;
    const MainFormTexts& texts_;
    TranslationParticipants& participants_;
    XmlExporter xmlExporter_;
};

}  // namespace tarvel::shell
