#include "shell/TMainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <utility>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "common/safe_format.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_text.h"
#include "shell/TAProposFrm.h"
#include "shell/TAideFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TMemoireFrm.h"
#include "shell/TarvelLogo.h"
#include "shell/core_participants.h"
#include "shell/data_following.h"
#include "shell/program_participants.h"
#include "shell/program_state.h"
#include "shell/translation_keys.h"
#include "shell/translation_loading.h"
#include "shell/unsaved_edits.h"

using tarvel::Dialogs;
using tarvel::qt::toQString;
using tarvel::shell::CommandResult;
using tarvel::ui::DashboardWindow;
using tarvel::ui::ManagerRequest;
namespace ui = tarvel::ui;

TMainForm* MainForm = nullptr;

namespace {

// Clears a flag when the scope ends, however it ends.
class Raised {
public:
    explicit Raised(bool& flag) : flag_(flag) { flag_ = true; }
    ~Raised() { flag_ = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& flag_;
};

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent),
      session_(*ES),
      commands_(programDataSet(), session_, *this, tarvel::shell::programParticipants()),
      managers_(commands_.data(), *this, commands_),
      NomFicDemarrage(commands_.places.startupFile),
      GestionOuverte(managers_.lastOpened),
      Langue(commands_.language),
      Notes(commands_.data().Document.Notes),
      esTexts_(std::make_unique<tarvel::shell::DataFileTextsParticipant>(ES->Textes)) {
    setObjectName("MainForm");
    tarvel::ui::followDataBeforeCommands(commands_.data());
    // Creation: no notes, no file open, the language box filled.
    Notes.clear();
    FicOuvert = 0;
    NomsLangue = {QString::fromUtf8("Français"), QStringLiteral("English"), QString::fromUtf8("Español"),
                  QStringLiteral("Nederlands"), QString::fromUtf8("Português")};
    buildControls(*this);
    connectControls();
    CBLangue->addItems(NomsLangue);
    CBLangue->setCurrentIndex(-1);
    CBLangue->setPlaceholderText(NomsLangue.front());

    // The program-wide objects made once for the run; the data set and the
    // data-file object exist already, with the fixed externality categories.
    ES->currentVersion = CL_ES::kCurrentVersion;
    tarvel::shell::makeProgramObjects();
    MDebEnCours = 1;

    setWindowIcon(QIcon(tarvelLogo(64)));
    resize(816, 600);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    const std::filesystem::path programFolder =
        tarvel::qt::pathFromQString(QCoreApplication::applicationDirPath());
    setFolders(programFolder, programFolder,
               tarvel::shell::startupFileLocation(programFolder, tarvel::shell::userConfigFolder()));
    screenSize = [] {
        QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->size() : QSize(1280, 1024);
    };
    endProgram = [](int status) { QCoreApplication::exit(status); };

    tarvel::qt::setHelpContext(this, kHelpContext);

    auto& participants = tarvel::shell::programParticipants();
    participants.add("MainForm", this);
    participants.add(DataFileTexts::kSection, esTexts_.get());
    refreshControls();
}

TMainForm::~TMainForm() {
    auto& participants = tarvel::shell::programParticipants();
    participants.remove(this);
    participants.remove(esTexts_.get());
}

void TMainForm::setFolders(const std::filesystem::path& programFolder, const std::filesystem::path& tablesFolder,
                           const std::filesystem::path& startupFile) {
    RepProgramme = programFolder;
    commands_.places = {tablesFolder, startupFile};
}

// ------------------------------------------------------------------ controls

void TMainForm::connectControls() {
    const std::pair<QAction*, void (TMainForm::*)()> actions[] = {
        {Nouveau, &TMainForm::NouveauClick},         {Enregistrer, &TMainForm::EnregistrerClick},
        {Enregistrersous, &TMainForm::EnregistrersousClick}, {ImporterDonneesCSV, &TMainForm::ImporterDonneesCSVClick},
        {LireAccess, &TMainForm::LireAccessClick},   {EcrireAccess, &TMainForm::EcrireAccessClick},
        {APropos, &TMainForm::AProposClick},         {Aide1, &TMainForm::Aide1Click}};
    for (auto [action, handler] : actions) connect(action, &QAction::triggered, this, handler);
    connect(Ouvrir, &QAction::triggered, this, [this] { OuvrirClick(0); });
    connect(ImportDelta, &QAction::triggered, this, &TMainForm::ImportDeltaClick);
    // Whether a data file is open decides "Import Delta" when the menu opens.
    connect(Fichier1, &QMenu::aboutToShow, this, [this] { ImportDelta->setEnabled(importDelta_ && session_.isOpen()); });
    connect(LireDonGlob, &QAction::triggered, this, [this] { OuvrirClick(1); });
    connect(CBLangue, &QComboBox::activated, this, &TMainForm::CBLangueChange);

    const std::pair<QPushButton*, void (TMainForm::*)()> buttons[] = {
        {BtUnite, &TMainForm::BtUniteClick},           {BtTVA, &TMainForm::BtTVAClick},
        {BtPhase, &TMainForm::EspecesClick},           {BtZoneType, &TMainForm::BtZoneTypeClick},
        {BtIndicateur, &TMainForm::BtIndicateurClick}, {BtEtatSortie, &TMainForm::BtEtatSortieClick},
        {BtComparaison, &TMainForm::BtComparaisonClick}, {BtAgriEnCours, &TMainForm::BtAgriEnCoursClick},
        {BtAutreAgri, &TMainForm::BtAutreAgriClick},   {BtEnsEnCours, &TMainForm::BtEnsEnCoursClick},
        {BtAutreEnsemble, &TMainForm::BtAutreEnsembleClick}, {BtBnEffectifs, &TMainForm::BtBnEffectifsClick},
        {BtBnNotes, &TMainForm::BtBnNotesClick},       {BtBnXml, &TMainForm::BtBnXmlClick},
        {BtBnEffacer, &TMainForm::BtBnNettoyerClick},  {BitBtn1, &TMainForm::BitBtn1Click}};
    for (auto [b, handler] : buttons) connect(b, &QPushButton::clicked, this, handler);
    connect(BoutFermer, &QPushButton::clicked, this, &QWidget::close);

    const std::pair<QListWidget*, void (TMainForm::*)(int)> lists[] = {
        {LBItemAtelier, &TMainForm::LBItemAtelierClick}, {LBItemEntreprise, &TMainForm::LBItemEntrepriseClick},
        {LBItemFamille, &TMainForm::LBItemFamilleClick}, {LBItemDivers, &TMainForm::LBItemDiversClick},
        {LBProduction, &TMainForm::LBProductionClick},   {LBAlea, &TMainForm::LBAleaClick}};
    for (auto [list, handler] : lists)
        connect(list, &QListWidget::itemClicked, this,
                [this, list, handler](QListWidgetItem* item) { (this->*handler)(list->row(item)); });
}

void TMainForm::refreshControls() {
    auto has = [this](Manager m) { return hasManager(m); };
    const std::pair<QPushButton*, bool> buttons[] = {
        {BtUnite, has(Manager::SysUnite)},          {BtTVA, has(Manager::Tva)},
        {BtPhase, has(Manager::Espece)},            {BtZoneType, has(Manager::GereCatZone)},
        {BtIndicateur, has(Manager::GereIndic)},    {BtEtatSortie, has(Manager::GereEtat)},
        {BtComparaison, has(Manager::GereComparaison)}, {BtAgriEnCours, has(Manager::AgriSaisie)},
        {BtAutreAgri, has(Manager::GereAgri)},      {BtEnsEnCours, has(Manager::GereEnsemble)},
        {BtAutreEnsemble, has(Manager::GereEnsemble)}, {BtBnEffectifs, has(Manager::NPDef)},
        {BtBnNotes, has(Manager::NoteAgri)},        {BtBnXml, commands_.canExportXml()},
        {BtBnEffacer, purgeWindow.available()},     {BitBtn1, memoryWindow.available()}};
    for (auto [b, enabled] : buttons) b->setEnabled(enabled);
    // An entry whose manager is not part of the program cannot be chosen.
    const std::pair<QListWidget*, std::span<const ui::EntryRoute>> lists[] = {
        {LBItemAtelier, ui::kItemAtelierEntries}, {LBItemEntreprise, ui::kItemEntrepriseEntries},
        {LBItemFamille, ui::kItemFamilleEntries}, {LBItemDivers, ui::kItemDiversEntries},
        {LBProduction, ui::kProductionEntries},   {LBAlea, ui::kAleaEntries}};
    for (auto [list, routes] : lists)
        for (size_t row = 0; row < routes.size(); ++row)
            list->item(static_cast<int>(row))
                ->setFlags(has(routes[row].which) ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags);
    ImporterDonneesCSV->setEnabled(has(Manager::AgriData));
    LireAccess->setEnabled(static_cast<bool>(accessImport_));
    EcrireAccess->setEnabled(static_cast<bool>(accessExport_));
    ImportDelta->setEnabled(importDelta_ && session_.isOpen());
}

void TMainForm::setManager(Manager which, DashboardWindow* window) {
    managers_.set(which, window);
    refreshControls();
}

void TMainForm::offerManager(Manager which, std::function<DashboardWindow*()> find) {
    managers_.offer(which, std::move(find));
    refreshControls();
}

DashboardWindow* TMainForm::manager(Manager which) const { return managers_.find(which); }

bool TMainForm::hasManager(Manager which) const { return managers_.has(which); }

void TMainForm::setXmlExport(tarvel::shell::ProgramCommands::XmlExporter f) {
    commands_.setXmlExporter(std::move(f));
    refreshControls();
}

void TMainForm::setAccessImport(std::function<bool()> f) {
    accessImport_ = std::move(f);
    refreshControls();
}

void TMainForm::setAccessExport(std::function<void()> f) {
    accessExport_ = std::move(f);
    refreshControls();
}

void TMainForm::setImportDelta(std::function<void()> f) {
    importDelta_ = std::move(f);
    refreshControls();
}

void TMainForm::ImportDeltaClick() {
    if (importDelta_ && FichierOuvert()) importDelta_();
}

void TMainForm::addSmallScreenWindow(QWidget* window, SmallScreenPlace place) {
    smallScreenWindows_.emplace_back(window, place);
}

// ------------------------------------------------------------------ start-up

void TMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) activationChanged(isActiveWindow());
}

void TMainForm::activationChanged(bool active) {
    if (!active) return;
    if (startingUp_ || FicOuvert == 1) return;
    // The sequence asks once a run: after it, the file menu opens files.
    if (sequenceRan_) return;
    scheduleActivation();
}

void TMainForm::scheduleActivation() {
    // The sequence asks questions: it runs after the activation event, never inside it.
    if (activationPending_) return;
    activationPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            activationPending_ = false;
            FormActivate();
        },
        Qt::QueuedConnection);
}

void TMainForm::FormActivate() {
    if (sequenceRan_ || FicOuvert == 1 || startingUp_ || ending_) return;
    Raised inSequence(startingUp_);
    sequenceRan_ = true;
    LettresLangue = "FESNP";

    const std::optional<tarvel::shell::StartupFile> start = commands_.readStartupFile();
    const size_t position = LettresLangue.find(Langue);
    if (Langue != '\0' && position != std::string::npos) CBLangue->setCurrentIndex(static_cast<int>(position));
    if (!ChargerTraduction()) return;
    // A file named when the program was started is opened without the question.
    const CommandResult reopened = commands_.reopenLastFile(start, std::exchange(fileToOpen_, {}));
    showOutcome(reopened);
    if (reopened == CommandResult::Done && screenSize().width() < 1024) AdapteEcran();
}

bool TMainForm::ChargerTraduction() { return languageLoaded(commands_.loadLanguage()); }

bool TMainForm::languageLoaded(bool found) {
    if (!found) {
        // Without its tables the program cannot speak: it asks the quit question, then ends.
        ending_ = true;
        FormCloseQuery();
        hide();
        endProgram(tarvel::shell::kMissingTableExitStatus);
        return false;
    }
    tablesLoaded_ = true;
    qtTexts.choose(Langue);
    // A title that says no file is open says it in the new language.
    if (!windowTitle().isEmpty()) showOpenFile();
    return true;
}

void TMainForm::CBLangueChange(int index) {
    // Text typed in the box selects no entry: nothing to change.
    if (index < 0 || index >= static_cast<int>(LettresLangue.size())) return;
    const CommandResult changed = commands_.changeLanguage(LettresLangue[static_cast<size_t>(index)]);
    if (changed == CommandResult::Cancelled || !languageLoaded(changed == CommandResult::Done)) return;
    // A help window made later takes the language when it is made.
    if (auto* help = helpWindow.ifMade()) help->ChoisirLangue(Langue);
}

void TMainForm::AdapteEcran() {
    const QSize screen = screenSize();
    std::string text = tarvel::shell::formatTableText(
        L_Ecran, {tarvel::shell::integerArg(screen.width()), tarvel::shell::integerArg(screen.height())});
    tarvel::dialogs().message(text, L_Affichage, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    for (auto [window, place] : smallScreenWindows_) {
        switch (place) {
            case SmallScreenPlace::BelowMain: window->move(x(), y() + 40); break;
            case SmallScreenPlace::BelowMainIndented: window->move(x() + 5, y() + 40); break;
            case SmallScreenPlace::FillMain: window->resize(width(), height()); break;
            case SmallScreenPlace::RightEdge: window->move(screen.width() - window->width(), window->y()); break;
        }
    }
}

void TMainForm::StockerNomFichier() {
    showOpenFile();
    commands_.recordCurrentFile();
}

void TMainForm::showOpenFile() {
    ImportDelta->setEnabled(importDelta_ && session_.isOpen());
    if (session_.isOpen())
        // The file's name is the system's text, the words before it the tables'.
        setWindowTitle(toQString("TarvelInter" + messageOr("MainForm", "L_FichierTitre", "  fichier : ")) +
                       tarvel::qt::pathToQString(ES->dataFileName));
    else
        setWindowTitle(QStringLiteral("TarvelInter  ") + toQString(L_PasFicOuv));
}

void TMainForm::showOutcome(CommandResult result) {
    if (result == CommandResult::Done || result == CommandResult::Failed) showOpenFile();
}

bool TMainForm::FormCloseQuery() {
    // Edits a window has not stored yet are named in the question: they go with the
    // program. What is in the data goes to the file, unless none can be written.
    return commands_.close(tarvel::ui::quitQuestion(session_.storesOnQuit() ? tarvel::ui::QuitKind::Storing
                                                                            : tarvel::ui::QuitKind::WithoutStoring));
}

void TMainForm::closeEvent(QCloseEvent* event) {
    if (!ending_ && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    event->accept();
    // The other windows of the program go with the main one.
    if (!ending_) QCoreApplication::quit();
}

void TMainForm::FormHelp() { tarvel::qt::requestHelp(kHelpContext); }

// ------------------------------------------------------------------ file commands

bool TMainForm::FichierOuvert() { return commands_.requireOpenFile(); }

void TMainForm::NouveauClick() { showOutcome(commands_.newFile()); }

void TMainForm::OuvrirClick(int tag) { showOutcome(commands_.open(tag == 0)); }

void TMainForm::EnregistrerClick() { commands_.store(); }

void TMainForm::EnregistrersousClick() {
    // A store that failed leaves the file open before as it was, title and all.
    if (commands_.storeAs() == CommandResult::Done) showOpenFile();
}

void TMainForm::ImporterDonneesCSVClick() {
    if (DashboardWindow* w = manager(Manager::AgriData)) w->openFrom({});
}

void TMainForm::LireAccessClick() {
    if (!accessImport_) return;
    // The database import reads into data of its own and changes nothing unless it
    // succeeds: a failure or a cancel leaves the data, and the file, as they were.
    if (commands_.importKeepingData(accessImport_) == CommandResult::Done) {
        FicOuvert = 1;
        showOpenFile();
        refreshControls();
    }
}

void TMainForm::EcrireAccessClick() {
    if (accessExport_) accessExport_();
}

void TMainForm::BtBnXmlClick() { commands_.exportXml(); }

void TMainForm::AProposClick() {
    if (auto* about = aboutBox.get()) about->showModal();
}

void TMainForm::Aide1Click() { tarvel::qt::requestHelp(0); }

// ------------------------------------------------------------------ dashboard

void TMainForm::BtUniteClick() { managers_.openGuarded(Manager::SysUnite); }
void TMainForm::BtTVAClick() { managers_.openGuarded(Manager::Tva); }
void TMainForm::EspecesClick() { managers_.openGuarded(Manager::Espece); }

void TMainForm::openListEntry(QListWidget* list, std::span<const ui::EntryRoute> routes, int entry) {
    QListWidgetItem* item = list->item(entry);
    managers_.openEntry(routes, entry, item ? item->text() : QString());
}

void TMainForm::LBProductionClick(int entry) { openListEntry(LBProduction, ui::kProductionEntries, entry); }
void TMainForm::LBItemAtelierClick(int entry) { openListEntry(LBItemAtelier, ui::kItemAtelierEntries, entry); }
void TMainForm::LBItemEntrepriseClick(int entry) { openListEntry(LBItemEntreprise, ui::kItemEntrepriseEntries, entry); }
void TMainForm::LBItemFamilleClick(int entry) { openListEntry(LBItemFamille, ui::kItemFamilleEntries, entry); }
void TMainForm::LBItemDiversClick(int entry) { openListEntry(LBItemDivers, ui::kItemDiversEntries, entry); }

void TMainForm::LBAleaClick(int entry) {
    if (entry < 0 || entry >= static_cast<int>(std::size(ui::kAleaEntries))) return;
    // Before the manager opened before is closed: its editors size their grids from it.
    NbAnSimMax = tarvel::shell::longestSimulationLength(commands_.data());
    ManagerRequest r;
    r.clearInitialised = true;
    managers_.open(ui::kAleaEntries[entry].which, r, true);
}

void TMainForm::BtZoneTypeClick() { managers_.openNature(Manager::GereCatZone, 8, BtZoneType->text(), false); }
void TMainForm::BtIndicateurClick() { managers_.openNature(Manager::GereIndic, 19, BtIndicateur->text(), true); }
void TMainForm::BtEtatSortieClick() { managers_.openNature(Manager::GereEtat, 20, BtEtatSortie->text(), true); }
void TMainForm::BtComparaisonClick() {
    managers_.openNature(Manager::GereComparaison, 28, BtComparaison->text(), true);
}

void TMainForm::BtAgriEnCoursClick() { managers_.openCurrentFarm(); }

void TMainForm::BtAutreAgriClick() {
    ManagerRequest r;
    r.clearInitialised = true;
    managers_.openGuarded(Manager::GereAgri, r);
}

void TMainForm::BtEnsEnCoursClick() { managers_.openCurrentSet(); }

void TMainForm::BtAutreEnsembleClick() {
    ManagerRequest r;
    r.callerTag = "Main";
    managers_.openGuarded(Manager::GereEnsemble, r);
}

void TMainForm::BtBnEffectifsClick() { managers_.openPopulation(); }

void TMainForm::BtBnNettoyerClick() {
    auto* purge = purgeWindow.get();
    if (!purge) return;
    purge->show();
    purge->raise();
}

void TMainForm::BtBnNotesClick() {
    ManagerRequest r;
    r.callerTag = "Main";
    r.title = toQString(L_Note);
    managers_.open(Manager::NoteAgri, r);
}

void TMainForm::BitBtn1Click() {
    auto* memory = memoryWindow.get();
    if (!memory) return;
    memory->show();
    memory->raise();
    memory->Actualiser();
}

void TMainForm::OuvrirGestion(int nature) {
    // The comparison series open as their button opens them, guard and closing rule included.
    if (nature == 28)
        BtComparaisonClick();
    else
        managers_.openOfNature(nature);
}

// ------------------------------------------------------------------ translation

void TMainForm::TexteChaine(CL_Trad& trad) { readTexts(trad); }

void TMainForm::TexteCaption(CL_Trad& trad) {
    CaptionsMain.clear();
    for (std::string_view key : tarvel::shell::mainCaptionKeys())
        CaptionsMain[std::string(key)] = trad.TrouveCaption("Main", key);
}

void TMainForm::IniCaption() {
    applyCaptions(CaptionsMain, Trad);
    if (auto* memory = memoryWindow.ifMade()) memory->translateTexts();
}
