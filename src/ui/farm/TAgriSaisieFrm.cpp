#include "farm/TAgriSaisieFrm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "forms/editor_services.h"
#include "forms/grouped_menu.h"
#include "forms/workbook_button.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::qt::fromQString;
using tarvel::qt::toQString;
namespace section = tarvel::farm::section;

namespace {

// The formula memo: a double click sends its formula into the current cell, Enter
// does so at once, and any other key marks the cell changed.
class AgriFormulaMemo : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> doubleClicked;
    std::function<void(char key)> keyDown;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseDoubleClickEvent(event);
        if (doubleClicked) doubleClicked();
    }
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter) QPlainTextEdit::keyPressEvent(event);
        if (keyDown) keyDown(enter ? '\r' : ' ');
    }
};

enum class AgriLabel { Caption, Window, Shared, Unchanged };

// A menu item: its group (null at the top), name, caption, and what it shows.
struct AgriMenuItem {
    const char* group;
    const char* name;
    const char* caption;
    int section;          // -1: a companion window or the results
    AgriLabel label;          // the section label LabSais
    const char* labelKey;
    const char* titleKey;  // the grid's title; null: the label
    bool titleShared;
    bool command = false;  // on the commands' row
};

constexpr AgriMenuItem kAgriMenu[] = {
    {nullptr, "Definition", "DEFINITION", -1, AgriLabel::Unchanged, nullptr, nullptr, false},
    {"PRODUCTIONS", "Assolement", "Assolement", section::Crops, AgriLabel::Caption, nullptr, "L_Culture", true},
    {"PRODUCTIONS", "Perennes", "Pérennes", section::Perennials, AgriLabel::Caption, nullptr, "L_Perenne", false},
    {"PRODUCTIONS", "Animaux", "Animaux", section::Animals, AgriLabel::Caption, nullptr, "L_Animaux", false},
    {"PRODUCTIONS", "InventaireAnimaux", "Troupeaux", -1, AgriLabel::Unchanged, nullptr, nullptr, false},
    {"PRODUCTIONS", "Vivriers", "PluriAnnuelles", section::Pluriannuals, AgriLabel::Caption, nullptr, "L_Pluri", false},
    {nullptr, "VARIABLES", "VARIABLES", section::Variables, AgriLabel::Window, "L_Variable", nullptr, false},
    {nullptr, "PRODUITS", " PRODUITS", section::Products, AgriLabel::Shared, "L_Produit", nullptr, true},
    {"CHARGES1", "ChargesOpe1", "Operationnelles", section::Charges, AgriLabel::Window, "L_ChOpe", nullptr, false},
    {"CHARGES1", "Structure1", "Structure", section::StructureCharges, AgriLabel::Window, "L_ChStruct", nullptr, false},
    {"DIVERS1", "Produits1", "Recettes", section::MiscReceipts, AgriLabel::Window, "L_RecDiv", nullptr, false},
    {"DIVERS1", "ChargesDivers", "Dépenses", section::MiscExpenses, AgriLabel::Window, "L_DepDiv", nullptr, false},
    {"EXTERNALITES1", "Negatives", "Négatives", section::NegativeExternalities, AgriLabel::Window, "L_ExtNeg", nullptr, false},
    {"EXTERNALITES1", "Positives", "Positives", section::PositiveExternalities, AgriLabel::Window, "L_ExtPos", nullptr, false},
    {"IMMOBILISATION", "Inventaire", "Inventaire", section::Assets, AgriLabel::Window, "L_Immo", nullptr, false},
    {"IMMOBILISATION", "PetitMatriel", "Petit Matériel", section::SmallEquipment, AgriLabel::Window, "L_Petit", nullptr, false},
    {"IMMOBILISATION", "InvSommaire", "Global", section::AssetSummary, AgriLabel::Window, "L_ImmoRap", nullptr, false},
    {"FINANCES", "LongTerme", "Long Terme", section::LongLoans, AgriLabel::Window, "L_EmpLT", nullptr, false},
    {"FINANCES", "CourtTerme", "Court Terme", section::ShortLoans, AgriLabel::Window, "L_EmpCT", nullptr, false},
    {"FINANCES", "Occc", "Occc", section::Overdrafts, AgriLabel::Window, "L_Occc", nullptr, false},
    {"FINANCES", "Subvention", "Subvention", section::Subsidies, AgriLabel::Window, "L_Sub", nullptr, false},
    {"FINANCES", "Placement", "Placement", section::Placements, AgriLabel::Window, "L_Plact", nullptr, false},
    {"FINANCES", "Sommaire", "Global", section::FinanceSummary, AgriLabel::Window, "L_EmpSom", nullptr, false},
    {"PRIVE", "Recettes", "Recettes", section::FamilyReceipts, AgriLabel::Window, "L_RecPriv", nullptr, false},
    {"PRIVE", "Depenses", "Dépenses", section::FamilyExpenses, AgriLabel::Window, "L_DepPriv", nullptr, false},
    {"S1", "PolitiqueStockage1", "Politique Stockage", section::StockPolicies, AgriLabel::Unchanged, nullptr, "L_PolStock", false},
    {"S1", "StockInitial", "Stock Initial", section::InitialStocks, AgriLabel::Window, "L_Stocks", "L_StockIni", false},
    {"S1", "Commercialisation1", "Commercialisation", -1, AgriLabel::Unchanged, nullptr, nullptr, false},
    {"CreancesDettes1", "Creances1", "Creances", section::Receivables, AgriLabel::Window, "L_Creance", nullptr, false},
    {"CreancesDettes1", "Dettes1", "Dettes", section::Debts, AgriLabel::Window, "L_Dettes", nullptr, false},
    {nullptr, "Tva1", "Treso Tva", -1, AgriLabel::Unchanged, nullptr, nullptr, false, true},
    {nullptr, "Passe", "PASSE", section::PastValues, AgriLabel::Window, "L_DonPasse", "L_Passe", false, true},
    {nullptr, "RESULTATS", "RESULTATS", -1, AgriLabel::Unchanged, nullptr, nullptr, false, true},
    {nullptr, "Comparaison", "COMPARAISON", -1, AgriLabel::Unchanged, nullptr, nullptr, false, true},
    {nullptr, "Tresorerie", "TRESORERIE", -1, AgriLabel::Unchanged, nullptr, nullptr, false, true},
};

// The default captions of the menu's groups.
const char* agriGroupCaption(std::string_view group) {
    if (group == "CHARGES1") return "CHARGES";
    if (group == "DIVERS1") return "DIVERS";
    if (group == "EXTERNALITES1") return "EXTERNALITES";
    if (group == "S1") return "STOCK";
    if (group == "CreancesDettes1") return "EN COURS";
    return group.data();
}

std::string agriText(std::string_view key) { return messageOrKey(tarvel::farm::kWindowTexts, key); }
std::string agriShared(std::string_view key) { return messageOrKey(tarvel::farm::kSharedTexts, key); }

}  // namespace

TAgriSaisieFrm::TAgriSaisieFrm(QWidget* parent)
    : TAgriSaisieFrm(tarvel::ui::programFarmEntryServices(&messageOrKey), parent) {}

TAgriSaisieFrm::TAgriSaisieFrm(tarvel::ui::FarmEntryServices services, QWidget* parent)
    : TForme00Frm(parent), FarmEntryEditor(Grille0, std::move(services)) {
    setUpWindow("AgriSaisieFrm", "AgriSaisie", QString::fromUtf8("Saisie Agriculteur"));
    resize(1001, 700);
    tarvel::qt::setHelpContext(this, 900);

    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    // Two rows: in one, the entries of every language are wider than the window and
    // the last ones (the commands a user came for) would go behind the overflow.
    auto* bars = new QWidget(this);
    bars->setObjectName("Menus");
    auto* rows = new QVBoxLayout(bars);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    MainMenu1 = new QMenuBar(bars);
    MainMenu1->setObjectName("MainMenu1");
    MainMenu1->setNativeMenuBar(false);
    MainMenu2 = new QMenuBar(bars);
    MainMenu2->setObjectName("MainMenu2");
    MainMenu2->setNativeMenuBar(false);
    rows->addWidget(MainMenu1);
    rows->addWidget(MainMenu2);
    layout->setMenuBar(bars);
    buildMenu();
    // The workbook commands in the menu: the window has no width left for buttons.
    MenuClasseur = workbookMenu(*this, MainMenu2, [this] {
        showMemo();
        refreshControls();
    });
    MenuClasseur->setObjectName("BtBnClasseur");
    MenuClasseur->setTitle(QString::fromUtf8("Classeur"));
    MainMenu2->addMenu(MenuClasseur);
    addCaptions("Classeur");

    // The section's titles in a row of their own above the commands, each whole: with
    // them the commands are wider than the screen in most languages.
    auto* titles = tarvel::qt::makeNamed<QWidget>("PanTitres", this);
    auto* titleRow = new QHBoxLayout(titles);
    titleRow->setContentsMargins(4, 2, 4, 0);
    LabSais = tarvel::qt::makeNamed<QLabel>("LabSais", QString(), titles);
    LabSais->setStyleSheet("color: navy; font-style: italic");
    LabEnCours = tarvel::qt::makeNamed<QLabel>("LabEnCours", QString(), titles);
    QFont bold = LabEnCours->font();
    bold.setBold(true);
    LabEnCours->setFont(bold);
    titleRow->addWidget(LabSais);
    titleRow->addWidget(LabEnCours);
    titleRow->addStretch(1);
    layout->insertWidget(layout->indexOf(PanHaut), titles);
    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    // "Modifié !" keeps its room while hidden: the window's width does not follow it.
    QSizePolicy mark = LabelModifie->sizePolicy();
    mark.setRetainSizeWhenHidden(true);
    LabelModifie->setSizePolicy(mark);
    auto add = [&](const char* name, const char* text) {
        return tarvel::qt::addButton(PanHaut, top, name, QString::fromUtf8(text));
    };
    BtDonnees = add("BtDonnees", "Données");
    BtDico = add("BtDico", "Dico");
    BtMotCle = add("BtMotCle", "Mot Cle");
    BtBnSup = add("BtBnSup", "Supprimer");
    BtBnVoir = add("BtBnVoir", "Voir");
    BtReportDroit = add("BtReportDroit", "→");
    BtRepToutDroit = add("BtRepToutDroit", "⇒");
    BtReportBas = add("BtReportBas", "↓");
    BtRecopBas = add("BtRecopBas", "⇓");
    BtBnVideTout = add("BtBnVideTout", "Vider");
    BtBnNotes = add("BtBnNotes", "Notes");
    // An arrow needs no more room than its own: the labels of the section keep theirs.
    for (QPushButton* arrow : {BtReportDroit, BtRepToutDroit, BtReportBas, BtRecopBas})
        arrow->setMaximumWidth(arrow->fontMetrics().horizontalAdvance(arrow->text()) * 2 + 24);

    auto* memo = new AgriFormulaMemo(Centre);
    memo->doubleClicked = [this] {
        MemoDblClick();
        showMemo();
    };
    memo->keyDown = [this](char key) {
        MemoKeyDown(key);
        if (key == '\r') showMemo();
    };
    Memo = memo;
    Memo->setObjectName("Memo");
    Memo->setStyleSheet("background: aqua");
    Memo->resize(Memo->width(), 60);
    Memo->hide();
    static_cast<QVBoxLayout*>(Centre->layout())->insertWidget(0, Memo);
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!showingMemo_) setMemoText(fromQString(Memo->toPlainText()).text);
    });

    BoutFermer->setText(QString::fromUtf8("Quitter agriculteur"));
    // The store button stores the section and stays in it.
    BtBnStocker->disconnect();
    connect(BtBnStocker, &QPushButton::clicked, this, [this] { CestBon(); });
    connect(BtBnSup, &QPushButton::clicked, this, [this] { deleteCurrentRow(); });
    // The printout is headed by the farm with its classification and the section title.
    BtBnImp->disconnect();
    connect(BtBnImp, &QPushButton::clicked, this, [this] { printSection(fromQString(windowTitle()).text); });
    connect(BtDonnees, &QPushButton::clicked, this, [this] {
        if (farmWent()) return;
        if (companions.toggleDataPicker) companions.toggleDataPicker(section());
    });
    auto forward = [this](QPushButton* b, std::function<void()> Companions::*hook) {
        connect(b, &QPushButton::clicked, this, [this, hook] {
            if (farmWent()) return;
            if (companions.*hook) (companions.*hook)();
        });
    };
    forward(BtDico, &Companions::dictionary);
    forward(BtMotCle, &Companions::keywords);
    forward(BtBnVoir, &Companions::view);
    forward(BtBnNotes, &Companions::notes);
    auto copy = [this](QPushButton* b, void (FarmEntryEditor::*command)()) {
        connect(b, &QPushButton::clicked, this, [this, command] {
            (this->*command)();
            showMemo();
            refreshControls();
        });
    };
    copy(BtReportDroit, &FarmEntryEditor::BtReportDroitClick);
    copy(BtRepToutDroit, &FarmEntryEditor::BtRepToutDroitClick);
    copy(BtReportBas, &FarmEntryEditor::BtReportBasClick);
    copy(BtRecopBas, &FarmEntryEditor::BtRecopBasClick);
    copy(BtBnVideTout, &FarmEntryEditor::BtBnVideToutClick);
    // "Report Tout" starts checked: a copy overwrites what it meets.
    ChBRepTout->setChecked(true);

    screenChanged = [this] { showScreen(); };
    gridClicked = [this] { refreshDataButton(); };
    // The data were replaced under the window: it names and offers no farm any more.
    dataLetGo = [this] {
        if (companions.hideCompanions) companions.hideCompanions();
        LabSais->clear();
        TitreGrille.clear();
        const std::string plain = caption("LC_AgriSaisieFrm");
        setWindowTitle(plain.empty() ? QString::fromUtf8("Saisie Agriculteur") : toQString(plain));
        refreshControls();
    };
    PrepareEcran();
}

TAgriSaisieFrm::~TAgriSaisieFrm() {
    dataLetGo = nullptr;
    screenChanged = nullptr;
    gridClicked = nullptr;
    modifiedChanged = nullptr;
}

QAction* TAgriSaisieFrm::menuItem(const char* name) const {
    for (const MenuEntry& e : items_)
        if (std::string_view(e.name) == name) return e.action;
    return nullptr;
}

void TAgriSaisieFrm::buildMenu() {
    tarvel::ui::GroupedMenu menu(MainMenu1);
    for (size_t i = 0; i < std::size(kAgriMenu); ++i) {
        const AgriMenuItem& item = kAgriMenu[i];
        QAction* a = menu.add(item.group, item.group ? agriGroupCaption(item.group) : nullptr, item.caption,
                              item.command ? MainMenu2 : nullptr);
        a->setObjectName(item.name);
        items_.push_back({a, item.name});
        const std::string_view name = item.name;
        if (item.section >= 0) {
            connect(a, &QAction::triggered, this, [this, &item, i] {
                if (!chooseSection(item.section)) return;
                labelSection(static_cast<int>(i));
            });
        } else if (name == "Definition") {
            connect(a, &QAction::triggered, this, [this] { companion(companions.definition, true); });
        } else if (name == "InventaireAnimaux") {
            connect(a, &QAction::triggered, this, [this] { companion(companions.herd, true); });
        } else if (name == "Commercialisation1") {
            connect(a, &QAction::triggered, this, [this] { companion(companions.sales, true); });
        } else if (name == "Tresorerie") {
            connect(a, &QAction::triggered, this, [this] { companion(companions.treasury, true); });
        } else if (name == "Tva1") {
            connect(a, &QAction::triggered, this, [this] { companion(companions.initialSituation, false); });
        } else if (name == "RESULTATS" || name == "Comparaison") {
            const bool results = name == "RESULTATS";
            connect(a, &QAction::triggered, this, [this, results] {
                if (!farm() || !showResults()) return;
                setSectionLabel({});
                if (auto& open = results ? companions.results : companions.comparison) open(*farm());
            });
        }
    }
}

void TAgriSaisieFrm::labelSection(int entry) {
    sectionEntry_ = entry;
    const auto at = static_cast<size_t>(entry);
    const AgriMenuItem& item = kAgriMenu[at];
    switch (item.label) {
        case AgriLabel::Caption: setSectionLabel(fromQString(items_[at].action->text().remove('&')).text); break;
        case AgriLabel::Window: setSectionLabel(agriText(item.labelKey)); break;
        case AgriLabel::Shared: setSectionLabel(agriShared(item.labelKey)); break;
        case AgriLabel::Unchanged: break;
    }
    if (item.titleKey)
        TitreGrille = item.titleShared ? agriShared(item.titleKey) : agriText(item.titleKey);
    else
        TitreGrille = fromQString(LabSais->text().toUpper()).text;
}

void TAgriSaisieFrm::companion(const std::function<void(CL_Agriculteur&)>& open, bool check) {
    if (!open || !farm()) return;
    if (check && !CestBon()) return;
    open(*farm());
}

bool TAgriSaisieFrm::chooseSection(int s) {
    if (!farm()) return false;
    if (!showSection(s)) return false;
    if (companions.showPalette) companions.showPalette(s);
    showMemo();
    refreshControls();
    return true;
}

void TAgriSaisieFrm::setSectionLabel(const std::string& text) { LabSais->setText(toQString(text)); }

void TAgriSaisieFrm::refreshControls() {
    const tarvel::ui::FarmScreen& sc = FarmEntryEditor::screen();
    const bool hasFarm = farm() != nullptr;
    for (const MenuEntry& e : items_) {
        const std::string_view n = e.name;
        bool on = hasFarm;
        if (n == "Definition") on = on && companions.definition;
        else if (n == "InventaireAnimaux") on = on && companions.herd;
        else if (n == "Commercialisation1") on = on && companions.sales;
        else if (n == "Tresorerie") on = on && companions.treasury;
        else if (n == "Tva1") on = on && companions.initialSituation;
        else if (n == "RESULTATS") on = on && companions.results;
        else if (n == "Comparaison") on = on && companions.comparison;
        e.action->setEnabled(on);
    }
    const bool inSection = hasFarm && sc.section != section::None && sc.section != section::Results;
    BtDonnees->setEnabled(inSection && companions.toggleDataPicker && dataButtonEnabled());
    BtDico->setEnabled(inSection && static_cast<bool>(companions.dictionary));
    BtMotCle->setEnabled(inSection && static_cast<bool>(companions.keywords));
    BtBnVoir->setEnabled(inSection && static_cast<bool>(companions.view));
    BtBnNotes->setEnabled(hasFarm && static_cast<bool>(companions.notes));
    BtBnSup->setEnabled(inSection && sc.deleteEnabled);
    for (QPushButton* b : {BtReportDroit, BtRepToutDroit, BtReportBas, BtRecopBas, BtBnVideTout})
        b->setEnabled(inSection && sc.modifiable);
    BtBnStocker->setEnabled(inSection);
    // Without a farm's section there is no table to print, write or send.
    for (QPushButton* b : {BtBnImp, BtBnExcel, BtClasser}) b->setEnabled(inSection);
    MenuClasseur->menuAction()->setEnabled(inSection);
}

void TAgriSaisieFrm::showScreen() {
    const tarvel::ui::FarmScreen& sc = FarmEntryEditor::screen();
    Grille0View->setVisible(sc.gridVisible && sc.section != section::None && sc.section != section::Results);
    if (sc.memoShown) {
        if (HauteurMemo <= 0) HauteurMemo = Memo->height();
        Memo->setFixedHeight(HauteurMemo);
    }
    Memo->setVisible(sc.memoShown);
    Memo->setReadOnly(!sc.modifiable);
    BtDonnees->setVisible(sc.dataButtonShown);
    BtDonnees->setText(toQString(sc.dataButtonCaption));
    BtDico->setVisible(sc.dicoShown);
    BtDico->setText(toQString(sc.dicoCaption));
    BtMotCle->setVisible(sc.keywordShown);
    BtMotCle->setText(toQString(sc.keywordCaption));
    BtBnVoir->setVisible(sc.viewShown);
    BtClasser->setVisible(sc.orderShown);
    BtReportDroit->setVisible(sc.copyRightEnabled);
    BtRepToutDroit->setVisible(sc.copyRightEnabled);
    BtReportBas->setVisible(sc.copyDownEnabled);
    BtRecopBas->setVisible(sc.copyRowEnabled);
    LabEnCours->setText(toQString(sc.title));
    if (sc.sectionLabelCleared) LabSais->clear();
    showMemo();
    refreshControls();
}

void TAgriSaisieFrm::showMemo() {
    if (!Memo) return;
    const QString text = toQString(memoText());
    if (Memo->toPlainText() == text) return;
    showingMemo_ = true;
    Memo->setPlainText(text);
    showingMemo_ = false;
}

void TAgriSaisieFrm::EntreeCell(int col, int row) {
    FarmEntryEditor::EntreeCell(col, row);
    showMemo();
    if (companions.paletteCell) companions.paletteCell(section(), col);
}

void TAgriSaisieFrm::refreshDataButton() {
    BtDonnees->setEnabled(!BtDonnees->isHidden() && companions.toggleDataPicker && dataButtonOn());
}

void TAgriSaisieFrm::modifiedShownChanged(bool shown) {
    TForme00Frm::modifiedShownChanged(shown);
    FarmEntryEditor::modifiedShownChanged(shown);
}

void TAgriSaisieFrm::openOn(CL_Agriculteur& f) {
    recompute_ = false;
    tarvel::ui::programEditorServices().data.AgriEnCours = &f;
    openFarm(f);
    LabSais->clear();
    TitreGrille.clear();
    show();
    raise();
    activateWindow();
    FormActivate();
}

void TAgriSaisieFrm::openFrom(const tarvel::ui::ManagerRequest&) {
    CL_Agriculteur* current = tarvel::ui::programEditorServices().data.AgriEnCours;
    if (!current) return;
    if (current != farm() || recompute_) {
        openOn(*current);
        return;
    }
    show();
    raise();
    activateWindow();
    FormActivate();
}

void TAgriSaisieFrm::FormActivate() {
    FarmEntryEditor::FormActivate();
    if (recompute_ && farm()) {
        recompute_ = false;
        openFarm(*farm());
    }
    if (CL_Agriculteur* f = farm()) {
        if (HauteurMemo <= 0) HauteurMemo = Memo->height();
        tarvel::ui::programEditorServices().data.AgriEnCours = f;
        setWindowTitle(toQString(f->NomAvecCriteres()));
    }
    refreshControls();
}

void TAgriSaisieFrm::IniCaption() {
    TForme00Frm::IniCaption();
    if (CL_Agriculteur* f = farm()) setWindowTitle(toQString(f->NomAvecCriteres()));
    // The section open takes the new language at once (its grid by titleGrids), not
    // at its next opening: the captions just set give way to the section's own.
    if (!farm() || section() == section::None || section() == section::Results) return;
    showScreen();
    if (sectionEntry_ >= 0 && kAgriMenu[static_cast<size_t>(sectionEntry_)].section == section())
        labelSection(sectionEntry_);
}

bool TAgriSaisieFrm::FormCloseQuery() {
    if (!farm()) return true;
    if (!CestBon()) return false;
    if (tarvel::dialogs().message(agriText("L_QuitAgri"), agriText("L_Att"), tarvel::Dialogs::Buttons::YesNo,
                          tarvel::Dialogs::Icon::Warning) != tarvel::Dialogs::Answer::Yes)
        return false;
    if (!leaveFarm()) return false;
    if (companions.hideCompanions) companions.hideCompanions();
    return true;
}
