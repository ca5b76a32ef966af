#pragma once

#include <QMainWindow>
#include <QSize>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>

#include "qt/qt_translations.h"
#include <string>
#include <vector>

#include "shell/DashboardWindow.h"
#include "shell/data_file_session.h"
#include "shell/main_form_layout.h"
#include "shell/manager_board.h"
#include "shell/program_commands.h"
#include "shell/window_link.h"
#include "common/translation_participants.h"

class TAProposFrm;
class TAideFrm;
class TEffacerFrm;
class TMemoireFrm;
struct CL_Agriculteur;

namespace tarvel::shell {
class DataFileTextsParticipant;
}

// The program's main window: the file menu, the language box and the dashboard
// of managers. Its activation starts the program (start-up file, tables,
// reopening the last data file) as long as no data file is open. The commands
// on the data are the program's (ProgramCommands): the window forwards to them
// and shows what came of them.
class TMainForm : public QMainWindow,
                  public tarvel::ui::MainFormControls,
                  public tarvel::shell::MainFormTexts,
                  public tarvel::shell::TranslationParticipant,
                  public tarvel::ui::Dashboard {
    Q_OBJECT
    // First of the members: fields below refer into them.
    tarvel::shell::DataFileSession session_;
    tarvel::shell::ProgramCommands commands_;
    tarvel::ui::ManagerBoard managers_;

public:
    using Manager = tarvel::ui::Manager;

    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- fields other windows read
    std::filesystem::path& NomFicDemarrage;  // the start-up file
    tarvel::ui::DashboardWindow*& GestionOuverte;
    // Captions of section "Main", by key.
    Captions CaptionsMain;
    char& Langue;
    std::string LettresLangue = "FESNP";
    QStringList NomsLangue;
    std::string& Notes;                      // the data file's general notes
    std::filesystem::path RepProgramme;      // the program's folder
    int NbAnSimMax = 10;

    // ---- start-up and shutdown
    void FormActivate();
    // Loads the tables for Langue and translates every window. False when a
    // table is missing: the program is then ending.
    bool ChargerTraduction();
    // Qt's own buttons and dialogs, in the language of the tables.
    tarvel::qt::QtTranslations qtTexts;
    void CBLangueChange(int index);
    void AdapteEcran();
    void StockerNomFichier();
    // The title names the open data file, or says that none is open.
    void showOpenFile();
    // The quit question; Yes stores the open data file. True when the window may close.
    bool FormCloseQuery();
    void FormHelp();

    // ---- file commands, forwarded to the program's commands
    bool FichierOuvert();
    void NouveauClick();
    // tag 0: the whole file; tag 1: its global data only.
    void OuvrirClick(int tag);
    void EnregistrerClick();
    void EnregistrersousClick();
    void ImporterDonneesCSVClick();
    void LireAccessClick();
    void EcrireAccessClick();
    void BtBnXmlClick();
    void AProposClick();
    void Aide1Click();

    // ---- dashboard
    void OuvrirGestion(int nature);
    void BtUniteClick();
    void BtTVAClick();
    void EspecesClick();
    void LBProductionClick(int entry);
    void LBItemAtelierClick(int entry);
    void LBItemEntrepriseClick(int entry);
    void LBItemFamilleClick(int entry);
    void LBItemDiversClick(int entry);
    void LBAleaClick(int entry);
    void BtZoneTypeClick();
    void BtIndicateurClick();
    void BtEtatSortieClick();
    void BtComparaisonClick();
    void BtAgriEnCoursClick();
    void BtAutreAgriClick();
    void BtEnsEnCoursClick();
    void BtAutreEnsembleClick();
    void BtBnEffectifsClick();
    void BtBnNettoyerClick();
    void BtBnNotesClick();
    void BitBtn1Click();

    // ---- translation
    void TexteChaine(CL_Trad& trad) override;
    void TexteCaption(CL_Trad& trad) override;
    void IniCaption() override;

    // ---- wiring of the windows other subsystems build
    void setManager(Manager which, tarvel::ui::DashboardWindow* window) override;
    void offerManager(Manager which, std::function<tarvel::ui::DashboardWindow*()> find) override;
    // The manager, made if it is offered and not made yet; null when there is none.
    tarvel::ui::DashboardWindow* manager(Manager which) const;
    bool hasManager(Manager which) const;
    // Whether the tables of a language are loaded (windows made later take them at once).
    bool tablesLoaded() const { return tablesLoaded_; }
    // The shell's utility windows; a missing one disables its command.
    tarvel::ui::WindowLink<TAideFrm> helpWindow;
    tarvel::ui::WindowLink<TAProposFrm> aboutBox;
    tarvel::ui::WindowLink<TEffacerFrm> purgeWindow;
    tarvel::ui::WindowLink<TMemoireFrm> memoryWindow;
    // The operations of the exchange subsystems; an empty function disables the command.
    // The Access import answers whether it succeeded.
    void setXmlExport(tarvel::shell::ProgramCommands::XmlExporter f);
    void setAccessImport(std::function<bool()> f);
    void setAccessExport(std::function<void()> f);
    // Opens "Import Delta"; offered while a data file is open.
    void setImportDelta(std::function<void()> f);
    void ImportDeltaClick();
    // Windows that the small-screen layout moves.
    enum class SmallScreenPlace { BelowMain, BelowMainIndented, FillMain, RightEdge };
    void addSmallScreenWindow(QWidget* window, SmallScreenPlace place);

    // ---- set-up of the run
    // A data file to open at the first activation, in place of the reopen question.
    void setFileToOpen(std::string path) { fileToOpen_ = std::move(path); }
    // Where the tables and the start-up file lie (the program's folder by default).
    void setFolders(const std::filesystem::path& programFolder, const std::filesystem::path& tablesFolder,
                    const std::filesystem::path& startupFile);
    // The screen's size, as the small-screen layout sees it.
    std::function<QSize()> screenSize;
    // Ends the program with a status (a missing table).
    std::function<void(int)> endProgram;

    tarvel::shell::DataFileSession& session() { return session_; }
    tarvel::shell::ProgramCommands& commands() { return commands_; }

    static constexpr int kHelpContext = 140;

    // Activation of the window as the platform reports it. Activations that
    // follow the start-up sequence's own dialogs are not user activations and
    // start nothing.
    void activationChanged(bool active);
    // Runs the start-up sequence once the events in hand are handled (at most one queued).
    void scheduleActivation();
    // Enables the controls whose windows exist.
    void refreshControls();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectControls();
    // What an entry of a list opens, titled with the entry.
    void openListEntry(QListWidget* list, std::span<const tarvel::ui::EntryRoute> routes, int entry);
    // After a loading of the tables: Qt's texts and the title follow; a missing table ends the program.
    bool languageLoaded(bool found);
    // After a command that may have made a data file current: the title says what is open.
    void showOutcome(tarvel::shell::CommandResult result);

    std::unique_ptr<tarvel::shell::DataFileTextsParticipant> esTexts_;
    bool tablesLoaded_ = false;
    std::function<bool()> accessImport_;
    std::function<void()> accessExport_;
    std::function<void()> importDelta_;
    std::vector<std::pair<QWidget*, SmallScreenPlace>> smallScreenWindows_;
    std::string fileToOpen_;
    bool startingUp_ = false;          // inside the start-up sequence
    bool activationPending_ = false;   // a start-up sequence is queued
    bool sequenceRan_ = false;         // the start-up sequence ran (it runs once a run)
    bool ending_ = false;              // a missing table ends the program
};

extern TMainForm* MainForm;
