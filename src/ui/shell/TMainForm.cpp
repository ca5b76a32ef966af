#include "shell/TMainForm.h"

#include "calc/CL_Compil.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "common/dialogs.h"
#include "common/files.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_dialogs.h"
#include "qt/qt_text.h"
#include "common/CL_Trad.h"
#include "shell/TAProposFrm.h"
#include "shell/TAideFrm.h"
#include "shell/TEffacerFrm.h"
#include "shell/TMemoireFrm.h"
#include "shell/TarvelLogo.h"
#include "shell/core_participants.h"
#include "shell/program_participants.h"
#include "shell/program_state.h"
#include "common/safe_format.h"
#include "shell/startup_file.h"
#include "shell/translation_keys.h"
#include "shell/translation_loading.h"
#include "shell/unsaved_edits.h"

using tarvel::Dialogs;
using tarvel::qt::toQString;
using tarvel::ui::DashboardWindow;
using tarvel::ui::ManagerRequest;

TMainForm* MainForm = nullptr;

namespace {

constexpr const char* kBoxTitle = "Tarvel";

// An arrow that leads the eye from one group of the dashboard to the next.
class Arrow : public QWidget {
public:
    explicit Arrow(Qt::Orientation o, QWidget* parent) : QWidget(parent), orientation_(o) {
        if (o == Qt::Horizontal)
            setFixedSize(28, 18);
        else
            setFixedSize(18, 22);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x2e, 0x8b, 0x57));
        const qreal w = width(), h = height();
        QPolygonF arrow;
        if (orientation_ == Qt::Horizontal)
            arrow << QPointF(0, h * 0.35) << QPointF(w * 0.6, h * 0.35) << QPointF(w * 0.6, 0)
                  << QPointF(w, h / 2) << QPointF(w * 0.6, h) << QPointF(w * 0.6, h * 0.65)
                  << QPointF(0, h * 0.65);
        else
            arrow << QPointF(w * 0.35, 0) << QPointF(w * 0.65, 0) << QPointF(w * 0.65, h * 0.6)
                  << QPointF(w, h * 0.6) << QPointF(w / 2, h) << QPointF(0, h * 0.6)
                  << QPointF(w * 0.35, h * 0.6);
        p.drawPolygon(arrow);
    }

private:
    Qt::Orientation orientation_;
};

// The list as wide as its longest entry, so that no entry is cut.
void fitToEntries(QListWidget* list) { list->setMinimumWidth(list->sizeHintForColumn(0) + 16); }

QListWidget* entryList(QWidget* parent, const char* name, std::initializer_list<const char*> entries) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    for (const char* e : entries) new QListWidgetItem(QString::fromUtf8(e), list);
    list->setFixedHeight(static_cast<int>(entries.size()) * (list->fontMetrics().height() + 6) + 8);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitToEntries(list);
    return list;
}

QPushButton* button(QWidget* parent, const char* name, const char* text) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setMinimumHeight(28);
    return b;
}

QGroupBox* groupOf(QWidget* parent, const char* name, const char* title, QLayout* layout) {
    auto* g = new QGroupBox(QString::fromUtf8(title), parent);
    g->setObjectName(name);
    g->setLayout(layout);
    return g;
}

template <class... W>
QVBoxLayout* column(W*... widgets) {
    auto* l = new QVBoxLayout;
    (l->addWidget(widgets), ...);
    l->addStretch();
    return l;
}

template <class... W>
QHBoxLayout* line(W*... widgets) {
    auto* l = new QHBoxLayout;
    (l->addWidget(widgets), ...);
    return l;
}

// Answers the question of a message box with Yes/No buttons and the exclamation icon.
bool askYes(const std::string& text, const std::string& caption) {
    return tarvel::dialogs().message(text, caption, Dialogs::Buttons::YesNo, Dialogs::Icon::Warning) ==
           Dialogs::Answer::Yes;
}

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
      Notes(Donnees().Document.Notes),
      session_(*ES),
      esTexts_(std::make_unique<tarvel::shell::DataFileTextsParticipant>(ES->Textes)) {
    setObjectName("MainForm");
    // Creation: no notes, no file open, the language box filled.
    Notes.clear();
    FicOuvert = 0;
    NomsLangue = {QString::fromUtf8("Français"), QStringLiteral("English"), QString::fromUtf8("Español"),
                  QStringLiteral("Nederlands"), QString::fromUtf8("Português")};
    buildMenus();
    buildDashboard();
    CBLangue->addItems(NomsLangue);
    CBLangue->setCurrentIndex(-1);
    CBLangue->setPlaceholderText(NomsLangue.front());

    // The program-wide objects made once for the run; the data set and the
    // data-file object exist already, with the fixed externality categories.
    ES->currentVersion = CL_ES::kVersionCourante;
    tarvel::shell::makeProgramObjects();
    MDebEnCours = 1;

    setWindowIcon(QIcon(tarvelLogo(64)));
    resize(816, 600);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    RepProgramme = tarvel::qt::pathFromQString(QCoreApplication::applicationDirPath());
    tablesFolder_ = RepProgramme;
    NomFicDemarrage = tarvel::shell::startupFileLocation(RepProgramme, tarvel::shell::userConfigFolder());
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
    tablesFolder_ = tablesFolder;
    NomFicDemarrage = startupFile;
}

// ------------------------------------------------------------------ building

void TMainForm::buildMenus() {
    Fichier1 = menuBar()->addMenu(QStringLiteral("&Fichier"));
    Fichier1->setObjectName("Fichier1");
    auto add = [this](const char* name, const char* text) {
        QAction* a = Fichier1->addAction(QString::fromUtf8(text));
        a->setObjectName(name);
        return a;
    };
    Nouveau = add("Nouveau", "&Nouveau");
    Ouvrir = add("Ouvrir", "&Ouvrir...");
    Enregistrer = add("Enregistrer", "&Enregistrer");
    Enregistrersous = add("Enregistrersous", "En&registrer sous...");
    Fichier1->addSeparator();
    LireDonGlob = add("LireDonGlob", "Lire Données Globales");
    ImporterDonneesCSV = add("ImporterDonneesCSV", "Importer Données");
    Fichier1->addSeparator();
    LireAccess = add("LireAccess", "Lire Access");
    EcrireAccess = add("EcrireAccess", "Ecrire Access");
    Nouveau->setShortcut(QKeySequence::New);
    Ouvrir->setShortcut(QKeySequence::Open);
    Enregistrer->setShortcut(QKeySequence::Save);
    APropos = menuBar()->addAction(QStringLiteral("&Infos"));
    APropos->setObjectName("APropos");
    Aide1 = menuBar()->addAction(QStringLiteral("?"));
    Aide1->setObjectName("Aide1");

    connect(Nouveau, &QAction::triggered, this, &TMainForm::NouveauClick);
    connect(Ouvrir, &QAction::triggered, this, [this] { OuvrirClick(0); });
    connect(Enregistrer, &QAction::triggered, this, &TMainForm::EnregistrerClick);
    connect(Enregistrersous, &QAction::triggered, this, &TMainForm::EnregistrersousClick);
    connect(LireDonGlob, &QAction::triggered, this, [this] { OuvrirClick(1); });
    connect(ImporterDonneesCSV, &QAction::triggered, this, &TMainForm::ImporterDonneesCSVClick);
    connect(LireAccess, &QAction::triggered, this, &TMainForm::LireAccessClick);
    connect(EcrireAccess, &QAction::triggered, this, &TMainForm::EcrireAccessClick);
    connect(APropos, &QAction::triggered, this, &TMainForm::AProposClick);
    connect(Aide1, &QAction::triggered, this, &TMainForm::Aide1Click);
}

void TMainForm::buildDashboard() {
    auto* central = new QWidget(this);
    central->setObjectName("Dashboard");
    setCentralWidget(central);
    central->setStyleSheet(QStringLiteral(
        "QWidget#Dashboard { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #f4f9f1, stop:1 #e3efdc); }"
        "QGroupBox { font-weight: bold; border: 1px solid #9bb58c; border-radius: 6px; margin-top: 10px;"
        "  background: rgba(255,255,255,150); }"
        "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: #2f5d1e; }"
        "QListWidget { font-weight: normal; border: 1px solid #c5d5bb; background: white; }"
        "QListWidget::item { padding: 2px 4px; }"
        "QListWidget::item:hover { background: #e6f2dd; }"
        "QListWidget::item:disabled { color: #9a9a9a; }"
        "QPushButton { font-weight: normal; }"));

    auto* logo = new QLabel(central);
    logo->setObjectName("Logo");
    logo->setPixmap(tarvelLogo(72));
    LabNom = new QLabel(central);
    LabNom->setObjectName("LabNom");

    CBLangue = new QComboBox(central);
    CBLangue->setObjectName("CBLangue");
    GBLangue = groupOf(central, "GBLangue", "Langue", column(CBLangue));
    connect(CBLangue, &QComboBox::activated, this, &TMainForm::CBLangueChange);

    BtUnite = button(central, "BtUnite", "Unités");
    BtTVA = button(central, "BtTVA", "TVA");
    auto* panUniTva = groupOf(central, "PanUniTva", "", line(BtUnite, BtTVA));

    LBItemAtelier = entryList(central, "LBItemAtelier",
                              {"Produits", "Charges", "Externalités", "Troupeaux", "Périodes Travail"});
    LBItemEntreprise =
        entryList(central, "LBItemEntreprise", {"Charges  Structure", "Dépenses Divers", "Recettes  Divers"});
    LBItemFamille = entryList(central, "LBItemFamille", {"Recettes Famille", "Dépenses Famille"});
    LBItemDivers = entryList(central, "LBItemDivers", {"Variables"});
    GBItemAtelier = groupOf(central, "GBItemAtelier", "Pour Ateliers", column(LBItemAtelier));
    GBItemAgri = groupOf(central, "GBItemAgri", "Pour Entreprise", column(LBItemEntreprise));
    GBItemFamille = groupOf(central, "GBItemFamille", "Pour Famille", column(LBItemFamille));
    GBDivers = groupOf(central, "GBDivers", "Divers", column(LBItemDivers));
    auto* definitions = new QGridLayout;
    definitions->addWidget(GBItemAtelier, 0, 0, 2, 1);
    definitions->addWidget(GBItemAgri, 0, 1);
    definitions->addWidget(GBItemFamille, 1, 1);
    definitions->addWidget(GBDivers, 2, 0);
    GBDefinition = groupOf(central, "GBDefinition", "Définitions", definitions);

    BtPhase = button(central, "BtPhase", "Phases");
    BtPhase->setToolTip(QString::fromUtf8("Pour les cultures Pérennes et Vivrières"));
    LBProduction = entryList(central, "LBProduction", {"Cultures", "Animaux", "Pérennes", "Pluriannuelles"});
    GBProduction = groupOf(central, "GBProduction", "Productions", column(LBProduction));
    GBAtelier = groupOf(central, "GBAtelier", "Ateliers", column(BtPhase, GBProduction));

    LBAlea = entryList(central, "LBAlea", {"Prix", "Quantités", "Variables"});
    GBAlea = groupOf(central, "GBAlea", "Aleas", column(LBAlea));

    BtAgriEnCours = button(central, "BtAgriEnCours", "En Cours");
    BtAutreAgri = button(central, "BtAutreAgri", "Autre");
    BtBnMargeAteliers = button(central, "BtBnMargeAteliers", "Marge Ateliers");
    BtBnQuiUtilise = button(central, "BtBnQuiUtilise", "Qui Utilise");
    BtBnLesStocks = button(central, "BtBnLesStocks", "Les Stocks");
    BtBnTableur = button(central, "BtBnTableur", "Tableur");
    GBAgri = groupOf(central, "GBAgri", "Agriculteurs",
                     column(BtAgriEnCours, BtAutreAgri, BtBnMargeAteliers, BtBnQuiUtilise, BtBnLesStocks,
                            BtBnTableur));
    BtEnsEnCours = button(central, "BtEnsEnCours", "EnCours");
    BtAutreEnsemble = button(central, "BtAutreEnsemble", "Autre");
    BtBnEffectifs = button(central, "BtBnEffectifs", "Evol Effectifs");
    GBEnsemble = groupOf(central, "GBEnsemble", "Ensembles", column(BtEnsEnCours, BtAutreEnsemble, BtBnEffectifs));

    BtZoneType = button(central, "BtZoneType", "Classification");
    BtZoneType->setToolTip(QString::fromUtf8("Clés de Classification"));
    auto* panClassif = groupOf(central, "PanClassif", "", column(BtZoneType));
    BtIndicateur = button(central, "BtIndicateur", "Indicateur");
    BtEtatSortie = button(central, "BtEtatSortie", "Etat de Sortie");
    BtComparaison = button(central, "BtComparaison", "Comparaison");
    auto* panIndic = groupOf(central, "PanIndic", "", column(BtIndicateur, BtEtatSortie, BtComparaison));

    BtBnNotes = button(central, "BtBnNotes", "Notes");
    BtBnXml = button(central, "BtBnXml", "Fichier Xml");
    BtBnXml->setToolTip(QString::fromUtf8("Crée fichier .txt avec les données"));
    BtBnEffacer = button(central, "BtBnEffacer", "Nettoyer");
    BitBtn1 = button(central, "BitBtn1", "BtBnMemoire");
    BoutFermer = button(central, "BoutFermer", "Quitter");
    BoutFermer->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));

    // Left: the program, its language and its units; middle: what activities are
    // made of; right: the activities and their risks; below: farms, sets and results.
    auto* top = new QHBoxLayout;
    top->addWidget(logo);
    top->addWidget(LabNom);
    top->addStretch();
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(GBLangue);
    left->addWidget(panUniTva);
    left->addWidget(new Arrow(Qt::Vertical, central), 0, Qt::AlignHCenter);
    left->addWidget(panClassif);
    left->addStretch();

    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->setHorizontalSpacing(6);
    grid->addLayout(left, 0, 0);
    grid->addWidget(new Arrow(Qt::Horizontal, central), 0, 1, Qt::AlignVCenter);
    grid->addWidget(GBDefinition, 0, 2);
    grid->addWidget(new Arrow(Qt::Horizontal, central), 0, 3, Qt::AlignVCenter);
    auto* right = new QVBoxLayout;
    right->addWidget(GBAtelier);
    right->addWidget(new Arrow(Qt::Vertical, central), 0, Qt::AlignHCenter);
    right->addWidget(GBAlea);
    right->addStretch();
    grid->addLayout(right, 0, 4);

    auto* farms = new QHBoxLayout;
    farms->addWidget(GBAgri);
    farms->addWidget(new Arrow(Qt::Horizontal, central));
    farms->addWidget(GBEnsemble);
    farms->addWidget(panIndic);
    grid->addLayout(farms, 1, 0, 1, 5);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(BtBnNotes);
    bottom->addWidget(BtBnXml);
    bottom->addWidget(BtBnEffacer);
    bottom->addWidget(BitBtn1);
    bottom->addStretch();
    bottom->addWidget(BoutFermer);
    grid->addLayout(bottom, 2, 0, 1, 5);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 5);
    grid->setColumnStretch(4, 3);

    connect(BtUnite, &QPushButton::clicked, this, &TMainForm::BtUniteClick);
    connect(BtTVA, &QPushButton::clicked, this, &TMainForm::BtTVAClick);
    connect(BtPhase, &QPushButton::clicked, this, &TMainForm::EspecesClick);
    connect(BtZoneType, &QPushButton::clicked, this, &TMainForm::BtZoneTypeClick);
    connect(BtIndicateur, &QPushButton::clicked, this, &TMainForm::BtIndicateurClick);
    connect(BtEtatSortie, &QPushButton::clicked, this, &TMainForm::BtEtatSortieClick);
    connect(BtComparaison, &QPushButton::clicked, this, &TMainForm::BtComparaisonClick);
    connect(BtAgriEnCours, &QPushButton::clicked, this, &TMainForm::BtAgriEnCoursClick);
    connect(BtAutreAgri, &QPushButton::clicked, this, &TMainForm::BtAutreAgriClick);
    connect(BtBnMargeAteliers, &QPushButton::clicked, this, &TMainForm::BtBnMargeAteliersClick);
    connect(BtBnQuiUtilise, &QPushButton::clicked, this, &TMainForm::BtBnQuiUtiliseClick);
    connect(BtBnLesStocks, &QPushButton::clicked, this, &TMainForm::BtBnLesStocksClick);
    connect(BtBnTableur, &QPushButton::clicked, this, &TMainForm::BtBnTableurClick);
    connect(BtEnsEnCours, &QPushButton::clicked, this, &TMainForm::BtEnsEnCoursClick);
    connect(BtAutreEnsemble, &QPushButton::clicked, this, &TMainForm::BtAutreEnsembleClick);
    connect(BtBnEffectifs, &QPushButton::clicked, this, &TMainForm::BtBnEffectifsClick);
    connect(BtBnNotes, &QPushButton::clicked, this, &TMainForm::BtBnNotesClick);
    connect(BtBnXml, &QPushButton::clicked, this, &TMainForm::BtBnXmlClick);
    connect(BtBnEffacer, &QPushButton::clicked, this, &TMainForm::BtBnNettoyerClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TMainForm::BitBtn1Click);
    connect(BoutFermer, &QPushButton::clicked, this, &QWidget::close);

    const std::pair<QListWidget*, void (TMainForm::*)(int)> lists[] = {
        {LBItemAtelier, &TMainForm::LBItemAtelierClick}, {LBItemEntreprise, &TMainForm::LBItemEntrepriseClick},
        {LBItemFamille, &TMainForm::LBItemFamilleClick}, {LBItemDivers, &TMainForm::LBItemDiversClick},
        {LBProduction, &TMainForm::LBProductionClick},   {LBAlea, &TMainForm::LBAleaClick}};
    for (auto [list, handler] : lists) {
        connect(list, &QListWidget::itemClicked, this,
                [this, list, handler](QListWidgetItem* item) { (this->*handler)(list->row(item)); });
        list->installEventFilter(this);
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    auto* list = qobject_cast<QListWidget*>(watched);
    if (!list) return QMainWindow::eventFilter(watched, event);
    // Leaving a list clears its choice, so that the same entry opens its manager again.
    if (event->type() == QEvent::FocusOut) list->clearSelection();
    // Return or Space on an entry opens its manager as a click does.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            QListWidgetItem* item = list->currentItem();
            if (item && (item->flags() & Qt::ItemIsEnabled)) emit list->itemClicked(item);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::refreshControls() {
    auto has = [this](Manager m) { return hasManager(m); };
    const std::pair<QPushButton*, bool> buttons[] = {
        {BtUnite, has(Manager::SysUnite)},
        {BtTVA, has(Manager::Tva)},
        {BtPhase, has(Manager::Espece)},
        {BtZoneType, has(Manager::GereCatZone)},
        {BtIndicateur, has(Manager::GereIndic)},
        {BtEtatSortie, has(Manager::GereEtat)},
        {BtComparaison, has(Manager::GereComparaison)},
        {BtAgriEnCours, has(Manager::AgriSaisie)},
        {BtAutreAgri, has(Manager::GereAgri)},
        {BtBnMargeAteliers, static_cast<bool>(farmMargins_)},
        {BtBnQuiUtilise, static_cast<bool>(itemUse_)},
        {BtBnLesStocks, static_cast<bool>(stockTable_)},
        {BtBnTableur, static_cast<bool>(farmTable_)},
        {BtEnsEnCours, has(Manager::GereEnsemble)},
        {BtAutreEnsemble, has(Manager::GereEnsemble)},
        {BtBnEffectifs, has(Manager::NPDef)},
        {BtBnNotes, has(Manager::NoteAgri)},
        {BtBnXml, static_cast<bool>(xmlExport_)},
        {BtBnEffacer, purgeWindow.available()},
        {BitBtn1, memoryWindow.available()},
    };
    for (auto [b, enabled] : buttons) b->setEnabled(enabled);
    auto entries = [](QListWidget* list, std::initializer_list<bool> enabled) {
        int row = 0;
        for (bool e : enabled) {
            QListWidgetItem* item = list->item(row++);
            item->setFlags(e ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::NoItemFlags);
        }
    };
    entries(LBItemAtelier, {has(Manager::GereCatProduit), has(Manager::GereCatProduit), has(Manager::GereCatVariable),
                            has(Manager::GereCatBestiaux), has(Manager::GereCalendrier)});
    const bool chStruct = has(Manager::GereCatChStruct);
    entries(LBItemEntreprise, {chStruct, chStruct, chStruct});
    entries(LBItemFamille, {chStruct, chStruct});
    entries(LBItemDivers, {has(Manager::GereCatVariable)});
    entries(LBProduction, {has(Manager::GereAtelier), has(Manager::GereAtelier), has(Manager::GereEspece),
                           has(Manager::GereAtelier)});
    entries(LBAlea, {has(Manager::GereAleaPrix), has(Manager::GereAleaRdt), has(Manager::GereAleaVariable)});
    ImporterDonneesCSV->setEnabled(has(Manager::AgriData));
    LireAccess->setEnabled(static_cast<bool>(accessImport_));
    EcrireAccess->setEnabled(static_cast<bool>(accessExport_));
}

void TMainForm::setManager(Manager which, DashboardWindow* window) {
    if (window)
        managers_[static_cast<size_t>(which)] = [window] { return window; };
    else
        managers_[static_cast<size_t>(which)] = nullptr;
    refreshControls();
}

void TMainForm::offerManager(Manager which, std::function<DashboardWindow*()> find) {
    managers_[static_cast<size_t>(which)] = std::move(find);
    refreshControls();
}

DashboardWindow* TMainForm::manager(Manager which) const {
    const auto& find = managers_[static_cast<size_t>(which)];
    return find ? find() : nullptr;
}

bool TMainForm::hasManager(Manager which) const { return static_cast<bool>(managers_[static_cast<size_t>(which)]); }

void TMainForm::setFarmOutputs(std::function<void(CL_Agriculteur&)> margins,
                               std::function<void(CL_Agriculteur&)> itemUse) {
    farmMargins_ = std::move(margins);
    itemUse_ = std::move(itemUse);
    refreshControls();
}

void TMainForm::setFarmTables(std::function<void(CL_Agriculteur&)> stocks,
                              std::function<void(CL_Agriculteur&)> spreadsheet) {
    stockTable_ = std::move(stocks);
    farmTable_ = std::move(spreadsheet);
    refreshControls();
}

void TMainForm::setXmlExport(std::function<void(const std::string&)> f) {
    xmlExport_ = std::move(f);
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

    std::optional<tarvel::shell::StartupFile> start = tarvel::shell::readStartupFile(NomFicDemarrage);
    std::string path;
    if (!start) {
        Langue = 'F';
        CBLangue->setCurrentIndex(0);
        if (!ChargerTraduction()) return;
        if (fileToOpen_.empty()) return;
    } else {
        if (start->letter) Langue = *start->letter;
        size_t position = LettresLangue.find(Langue);
        if (Langue != '\0' && position != std::string::npos) CBLangue->setCurrentIndex(static_cast<int>(position));
        if (!ChargerTraduction()) return;
        path = start->dataFilePath;
    }

    if (!fileToOpen_.empty()) {
        // A file named when the program was started: opened without the question.
        path = std::move(fileToOpen_);
        fileToOpen_.clear();
    } else if (!askYes(L_AOuvrir + "\n\n" + tarvel::qt::pathForMessage(path),
                       tarvel::qt::pathForMessage(std::filesystem::path(path).filename().string()))) {
        return;
    }
    if (session_.open(path, true) == tarvel::shell::OpenOutcome::NotRead) {
        showOpenFile();
        return;
    }
    StockerNomFichier();
    const QSize screen = screenSize();
    if (screen.width() < 1024) AdapteEcran();
}

bool TMainForm::ChargerTraduction() {
    // The logs go beside the start-up file, never into the folder the program was started from.
    const std::filesystem::path logFolder = NomFicDemarrage.parent_path();
    auto trad = std::make_unique<CL_Trad>(tablesFolder_, logFolder / tarvel::shell::kErrorLogFile);
    tarvel::shell::TranslationLoad load =
        tarvel::shell::installTranslation(std::move(trad), Langue, tarvel::shell::programParticipants());
    for (const std::string& message : load.messages)
        tarvel::dialogs().message(message, kBoxTitle, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    if (!load.tablesFound) {
        // Without its tables the program cannot speak: it asks the quit question, then ends.
        ending_ = true;
        FormCloseQuery();
        hide();
        endProgram(tarvel::shell::kMissingTableExitStatus);
        return false;
    }
    tablesLoaded_ = true;
    QtTextes.choose(Langue);
    ES->creerPostes();
    // Formula keywords follow the language; an open file's dictionary takes the new names.
    Compil->Langue = Langue;
    Compil->DiagnosticPath = (logFolder / CL_Compil::kDiagnosticFile).string();
    Compil->CreeMotsCles();
    if (FicOuvert == 1) ES->IniV_Elt();
    // A title that says no file is open says it in the new language.
    if (!windowTitle().isEmpty()) showOpenFile();
    return true;
}

void TMainForm::CBLangueChange(int index) {
    // Text typed in the box selects no entry: nothing to change.
    if (index < 0 || index >= static_cast<int>(LettresLangue.size())) return;
    char letter = LettresLangue[static_cast<size_t>(index)];
    if (letter == Langue) return;
    Langue = letter;
    if (!ChargerTraduction()) return;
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
    session_.recordCurrentFile(NomFicDemarrage, Langue);
}

void TMainForm::showOpenFile() {
    if (session_.isOpen())
        // The file's name is the system's text, the words before it the tables'.
        setWindowTitle(toQString("TarvelInter" + messageOr("MainForm", "L_FichierTitre", "  fichier : ")) +
                       tarvel::qt::pathToQString(ES->dataFileName));
    else
        setWindowTitle(QStringLiteral("TarvelInter  ") + toQString(L_PasFicOuv));
}

bool TMainForm::FormCloseQuery() {
    // Edits a window has not stored yet are named in the question: they go with the program.
    const std::string question = tarvel::ui::quitQuestion();
    const std::string title = Trad ? Trad->L_QuitT : std::string();
    if (!askYes(question, title)) return false;
    session_.storeOnQuit();
    return true;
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

bool TMainForm::FichierOuvert() {
    if (FicOuvert == 1) return true;
    tarvel::dialogs().message(L_PasFicOuv, Trad ? Trad->L_Impo : std::string(), Dialogs::Buttons::Ok,
                              Dialogs::Icon::Stop);
    return false;
}

void TMainForm::NouveauClick() {
    Dialogs::FileChoice choice{L_Nouveau, L_FiltreTarvel, ".tvl", true};
    std::string path;
    for (;;) {
        if (!tarvel::dialogs().chooseFileToSave(choice, path)) return;
        if (!tarvel::files::exists(path)) break;
        if (askYes(tarvel::qt::pathForMessage(path) + L_EcraserQ, L_EcraseFic)) break;
    }
    if (!session_.createNew(path)) {
        showOpenFile();
        return;
    }
    StockerNomFichier();
}

void TMainForm::OuvrirClick(int tag) {
    Dialogs::FileChoice choice{L_Ouvrir, L_FiltreTarvel, ".tvl", false};
    std::string path;
    if (!tarvel::dialogs().chooseFileToOpen(choice, path)) return;
    if (session_.open(path, tag == 0) == tarvel::shell::OpenOutcome::NotRead) {
        showOpenFile();
        return;
    }
    StockerNomFichier();
}

void TMainForm::EnregistrerClick() {
    if (FicOuvert == 1)
        session_.store();
    else
        FichierOuvert();
}

void TMainForm::EnregistrersousClick() {
    if (!FichierOuvert()) return;
    Dialogs::FileChoice choice{L_SauverSous, L_FiltreTarvel, ".tvl", true};
    std::string path = ES->dataFilePath;
    if (!tarvel::dialogs().chooseFileToSave(choice, path)) return;
    if (session_.storeAs(path)) StockerNomFichier();
}

void TMainForm::ImporterDonneesCSVClick() {
    if (DashboardWindow* w = manager(Manager::AgriData)) w->openFrom({});
}

void TMainForm::LireAccessClick() {
    if (!accessImport_) return;
    if (accessImport_()) {
        session_.store();
        return;
    }
    // An import that failed leaves the file as it was, and the data as the file holds them.
    if (FicOuvert == 1 && !ES->dataFilePath.empty()) {
        std::string path = ES->dataFilePath;
        session_.open(path, !ES->globalDataOnly);
        showOpenFile();
    }
}

void TMainForm::EcrireAccessClick() {
    if (accessExport_) accessExport_();
}

void TMainForm::BtBnXmlClick() {
    if (!xmlExport_) return;
    std::string path =
        ES->dataFilePath.empty() ? std::string(".xml") : tarvel::files::withExtension(ES->dataFilePath, ".xml");
    Dialogs::FileChoice choice{L_EnvoiXml, L_FiltreXml, ".xml", true};
    if (!tarvel::dialogs().chooseFileToSave(choice, path)) return;
    xmlExport_(path);
}

void TMainForm::AProposClick() {
    if (auto* about = aboutBox.get()) about->showModal();
}

void TMainForm::Aide1Click() { tarvel::qt::requestHelp(0); }

// ------------------------------------------------------------------ dashboard

void TMainForm::tell(const std::string& text) {
    tarvel::dialogs().message(text, kBoxTitle, Dialogs::Buttons::Ok, Dialogs::Icon::None);
}

void TMainForm::closeOpenedManager() {
    if (GestionOuverte && GestionOuverte->window()->isVisible()) GestionOuverte->window()->close();
}

void TMainForm::openManager(Manager which, const ManagerRequest& request, bool closes) {
    DashboardWindow* w = manager(which);
    if (!w) return;
    if (closes) {
        closeOpenedManager();
        GestionOuverte = w;
    }
    w->openFrom(request);
}

void TMainForm::guarded(Manager which, const ManagerRequest& request, bool closes) {
    if (!FichierOuvert()) return;
    openManager(which, request, closes);
}

namespace {

ManagerRequest natureRequest(int nature, const QString& title) {
    ManagerRequest r;
    r.nature = nature;
    r.clearInitialised = true;
    r.title = title;
    return r;
}

QString entryText(QListWidget* list, int entry) {
    QListWidgetItem* item = list->item(entry);
    return item ? item->text() : QString();
}

}  // namespace

void TMainForm::BtUniteClick() { guarded(Manager::SysUnite, {}, false); }
void TMainForm::BtTVAClick() { guarded(Manager::Tva, {}, false); }
void TMainForm::EspecesClick() { guarded(Manager::Espece, {}, false); }

void TMainForm::LBProductionClick(int entry) {
    static constexpr int natures[] = {15, 14, 16, 17};
    if (entry < 0 || entry > 3) return;
    Manager which = entry == 2 ? Manager::GereEspece : Manager::GereAtelier;
    guarded(which, natureRequest(natures[entry], entryText(LBProduction, entry)), true);
}

void TMainForm::LBItemAtelierClick(int entry) {
    const QString title = entryText(LBItemAtelier, entry);
    switch (entry) {
        case 0: guarded(Manager::GereCatProduit, natureRequest(0, title), true); break;
        case 1: guarded(Manager::GereCatProduit, natureRequest(1, title), true); break;
        case 2: guarded(Manager::GereCatVariable, natureRequest(3, title), true); break;
        case 3: guarded(Manager::GereCatBestiaux, natureRequest(45, title), true); break;
        case 4: {
            ManagerRequest r;
            r.clearInitialised = true;
            r.title = title;
            guarded(Manager::GereCalendrier, r, false);
            break;
        }
        default: break;
    }
}

void TMainForm::LBItemEntrepriseClick(int entry) {
    static constexpr int natures[] = {9, 6, 5};
    if (entry < 0 || entry > 2) return;
    guarded(Manager::GereCatChStruct, natureRequest(natures[entry], entryText(LBItemEntreprise, entry)), true);
}

void TMainForm::LBItemFamilleClick(int entry) {
    static constexpr int natures[] = {10, 11};
    if (entry < 0 || entry > 1) return;
    guarded(Manager::GereCatChStruct, natureRequest(natures[entry], entryText(LBItemFamille, entry)), true);
}

void TMainForm::LBItemDiversClick(int entry) {
    if (entry != 0) return;
    guarded(Manager::GereCatVariable, natureRequest(119, entryText(LBItemDivers, 0)), true);
}

void TMainForm::LBAleaClick(int entry) {
    static constexpr Manager managers[] = {Manager::GereAleaPrix, Manager::GereAleaRdt, Manager::GereAleaVariable};
    if (entry < 0 || entry > 2) return;
    // Before the manager opened before is closed: its editors size their grids from it.
    NbAnSimMax = tarvel::shell::longestSimulationLength();
    ManagerRequest r;
    r.clearInitialised = true;
    openManager(managers[entry], r, true);
}

void TMainForm::BtZoneTypeClick() { guarded(Manager::GereCatZone, natureRequest(8, BtZoneType->text()), false); }
void TMainForm::BtIndicateurClick() { guarded(Manager::GereIndic, natureRequest(19, BtIndicateur->text()), true); }
void TMainForm::BtEtatSortieClick() { guarded(Manager::GereEtat, natureRequest(20, BtEtatSortie->text()), true); }
void TMainForm::BtComparaisonClick() {
    guarded(Manager::GereComparaison, natureRequest(28, BtComparaison->text()), true);
}

void TMainForm::BtAgriEnCoursClick() {
    if (!FichierOuvert()) return;
    if (!AgriEnCours) {
        tell(L_PasAgri);
        return;
    }
    openManager(Manager::AgriSaisie, {}, false);
}

void TMainForm::forCurrentFarm(const std::function<void(CL_Agriculteur&)>& output) {
    if (!FichierOuvert()) return;
    if (!AgriEnCours) {
        tell(L_PasAgri);
        return;
    }
    if (output) output(*AgriEnCours);
}

void TMainForm::BtBnMargeAteliersClick() { forCurrentFarm(farmMargins_); }

void TMainForm::BtBnQuiUtiliseClick() { forCurrentFarm(itemUse_); }

void TMainForm::BtBnLesStocksClick() { forCurrentFarm(stockTable_); }

void TMainForm::BtBnTableurClick() { forCurrentFarm(farmTable_); }

void TMainForm::BtAutreAgriClick() {
    ManagerRequest r;
    r.clearInitialised = true;
    guarded(Manager::GereAgri, r, false);
}

void TMainForm::BtEnsEnCoursClick() {
    if (!FichierOuvert()) return;
    if (!EnsembleEnCours) {
        tell(L_PasEnsemble);
        return;
    }
    ManagerRequest r;
    r.callerTag = "Main";
    openManager(Manager::GereEnsemble, r, false);
}

void TMainForm::BtAutreEnsembleClick() {
    ManagerRequest r;
    r.callerTag = "Main";
    guarded(Manager::GereEnsemble, r, false);
}

void TMainForm::BtBnEffectifsClick() {
    if (!EnsembleEnCours) {
        tell(L_PasEnsemble);
        return;
    }
    openManager(Manager::NPDef, {}, false);
}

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
    openManager(Manager::NoteAgri, r, false);
}

void TMainForm::BitBtn1Click() {
    auto* memory = memoryWindow.get();
    if (!memory) return;
    memory->show();
    memory->raise();
    memory->Actualiser();
}

void TMainForm::OuvrirGestion(int nature) {
    ManagerRequest r;
    r.nature = nature;
    Manager which = Manager::Count;
    switch (nature) {
        case 0:
        case 1:
            which = Manager::GereCatProduit;
            r.customiseNow = true;
            break;
        case 3: case 5: case 6: case 9: case 10: case 11: which = Manager::GereCatChStruct; break;
        case 14: case 15: case 17: which = Manager::GereAtelier; break;
        case 16: which = Manager::GereEspece; break;
        case 28: BtComparaisonClick(); return;
        case 119: which = Manager::GereCatVariable; break;
        default: tell(L_NouvDef); return;
    }
    if (!hasManager(which)) {
        // Its manager is not part of this program yet.
        tell(L_NouvDef);
        return;
    }
    openManager(which, r, false);
}

// ------------------------------------------------------------------ translation

void TMainForm::TexteChaine(CL_Trad& trad) {
#define TARVEL_LOOKUP_TEXT(key) key = trad.TrouveTexte("MainForm", #key);
    TARVEL_MAIN_FORM_TEXTS(TARVEL_LOOKUP_TEXT)
#undef TARVEL_LOOKUP_TEXT
}

void TMainForm::TexteCaption(CL_Trad& trad) {
    CaptionsMain.clear();
    for (std::string_view key : tarvel::shell::mainCaptionKeys())
        CaptionsMain[std::string(key)] = trad.TrouveCaption("Main", key);
}

void TMainForm::IniCaption() {
    auto main = [this](const char* key) { return toQString(CaptionsMain[key]); };
    Fichier1->setTitle(main("LC_Fichier1"));
    Nouveau->setText(main("LC_Nouveau"));
    Ouvrir->setText(main("LC_Ouvrir"));
    Enregistrer->setText(main("LC_Enregistrer"));
    Enregistrersous->setText(main("LC_Enregistrersous"));
    LireDonGlob->setText(main("LC_LireDonGlob"));
    ImporterDonneesCSV->setText(main("LC_ImportDon"));
    LireAccess->setText(main("LC_LireAccess"));
    EcrireAccess->setText(main("LC_EcrireAccess"));
    APropos->setText(main("LC_APropos"));
    BtAgriEnCours->setText(main("LC_BtAgriEnCours"));
    BtBnMargeAteliers->setText(main("LC_BtBnMargeAteliers"));
    BtBnQuiUtilise->setText(main("LC_BtBnQuiUtilise"));
    BtBnLesStocks->setText(main("LC_BtBnLesStocks"));
    BtBnTableur->setText(main("LC_BtBnTableurAgri"));
    BtBnXml->setText(main("LC_BtBnXml"));
    GBItemAtelier->setTitle(main("LC_GBItemAtelier"));
    GBItemAgri->setTitle(main("LC_GBItemAgri"));
    GBItemFamille->setTitle(main("LC_GBItemFamille"));
    GBProduction->setTitle(main("LC_Atelier"));
    GBDivers->setTitle(main("LC_Divers"));
    if (Trad) {
        const CL_Trad& t = *Trad;
        GBAgri->setTitle(toQString(t.LC_GBAgri));
        GBAlea->setTitle(toQString(t.LC_GBAlea));
        GBAtelier->setTitle(toQString(t.LC_GBAtelier));
        BtAutreAgri->setText(toQString(t.LC_BtAutreAgri));
        BtAutreEnsemble->setText(toQString(t.LC_BtAutreAgri));
        BtZoneType->setText(toQString(t.LC_LabZone));
        BtComparaison->setText(toQString(t.LC_GereComparaisonFrm));
        GBDefinition->setTitle(toQString(t.LC_GBDefinition));
        BtEnsEnCours->setText(toQString(t.LC_BtEnsEnCours));
        GBEnsemble->setTitle(toQString(t.LC_GBEnsemble));
        BtEtatSortie->setText(toQString(t.LC_DefEtatSortieFrm));
        BtIndicateur->setText(toQString(t.LC_LabIndicateur));
        BtBnEffacer->setText(toQString(t.LC_BtBnEffacer));
        BtBnNotes->setText(toQString(t.LC_BtBnNotes));
        BtPhase->setText(toQString(t.LC_EspeceFrm));
        BoutFermer->setText(toQString(t.LC_BtBnQuitter));
        BtTVA->setText(toQString(t.LC_BtBnTva));
        BtUnite->setText(toQString(t.LC_BtBnUnite));
    }
    auto entries = [&main](QListWidget* list, std::initializer_list<const char*> keys) {
        int row = 0;
        for (const char* key : keys) list->item(row++)->setText(main(key));
    };
    entries(LBItemAtelier, {"LC_Produits", "LC_Charges", "LC_Exter", "LC_Troupeaux", "LC_PerTrav"});
    entries(LBItemEntreprise, {"LC_ChStruct", "LC_DepDiv", "LC_RecDiv"});
    entries(LBItemFamille, {"LC_RecFam", "LC_DepFam"});
    entries(LBItemDivers, {"LC_Var"});
    entries(LBProduction, {"LC_Cultures", "LC_Animaux", "LC_Perennes", "LC_Pluri"});
    entries(LBAlea, {"LC_Prix", "LC_Quant"});
    LBAlea->item(2)->setText(main("LC_Var"));
    for (QListWidget* list : {LBItemAtelier, LBItemEntreprise, LBItemFamille, LBItemDivers, LBProduction, LBAlea})
        fitToEntries(list);
    GBLangue->setTitle(main("LC_GBLangue"));
    BtBnEffectifs->setText(main("LC_BtBnEffectifs"));
    BitBtn1->setText(main("LC_BitBtn1"));
    BtPhase->setToolTip(main("LC_BtPhase_Hint"));
    BtZoneType->setToolTip(main("LC_BtZoneType_Hint"));
    BtBnXml->setToolTip(main("LC_BtBnXml_Hint"));
    Aide1->setToolTip(main("LC_Aide1_Hint"));
    if (auto* memory = memoryWindow.ifMade()) memory->translateTexts();
    LabNom->setText(QStringLiteral("<span style='font-size:22pt; font-weight:bold; color:#2e8b57;'>Tarvel</span>"
                                   "<br><span style='color:#4d6b3c;'>%1</span>")
                        .arg(main("LC_LabNom").toHtmlEscaped()));
}
