#include "treasury/TTresoFrm.h"

#include <algorithm>

#include <QBoxLayout>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>

#include "forms/editor_services.h"
#include "forms/grouped_menu.h"
#include "forms/show_activated.h"

namespace {

using Entry = tarvel::ui::TreasurySession::Entry;

// A menu entry: its group (null at the top), control name, default caption and entry;
// a group heading has no entry of its own.
struct TresoMenuItem {
    const char* group;
    const char* groupCaption;
    const char* name;
    const char* caption;
    Entry entry;
};

constexpr TresoMenuItem kTresoMenu[] = {
    {nullptr, nullptr, "Definition", "Répartitions", Entry::Definition},
    {nullptr, nullptr, "Produits1", "Produits", Entry::Produits},
    {"Charges", "Charges", "Oprationnelles1", "Opérationnelles", Entry::Operationnelles},
    {"Charges", "Charges", "Structure1", "Structure", Entry::Structure},
    {"Troupeaux", "Troupeaux", "BestiauxVente", "Vente", Entry::BestiauxVente},
    {"Troupeaux", "Troupeaux", "BestiauxAchat", "Achat", Entry::BestiauxAchat},
    {"Divers1", "Divers", "Recettes", "Recettes", Entry::DivRecettes},
    {"Divers1", "Divers", "Depenses", "Dépenses", Entry::DivDepenses},
    {nullptr, nullptr, "Externalites", "Externalités", Entry::Externalites},
    {"Immo", "Immobilisations", "Investissement", "Investissement", Entry::Investissement},
    {"Immo", "Immobilisations", "PetitMatriel", "Petit Matériel", Entry::PetitMateriel},
    {nullptr, nullptr, "Finance", "Finance", Entry::Finance},
    {"Prive", "Privé", "PrivRecettes", "Recettes", Entry::PrivRecettes},
    {"Prive", "Privé", "PrivDepenses", "Dépenses", Entry::PrivDepenses},
    {nullptr, nullptr, "EnCours", "EnCours", Entry::EnCours},
    {nullptr, nullptr, "Occc", "Occc", Entry::Occc},
    {"Resultat", "Résultat", "TresoDetail", "Détaillée", Entry::TresoDetail},
    {"Resultat", "Résultat", "TresoSemiDetail", "SemiDétaillée", Entry::TresoSemiDetail},
    {"Resultat", "Résultat", "TresoSynthese", "Synthèse", Entry::TresoSynthese},
    {"Resultat", "Résultat", "Quantite", "Quantités", Entry::Quantite},
};

}  // namespace

TTresoFrm::TTresoFrm(QWidget* parent) : TTresoFrm(tarvel::ui::programEditorServices(), parent) {}

TTresoFrm::TTresoFrm(tarvel::ui::EditorServices services, QWidget* parent)
    : TForme0Frm(parent), session_(std::make_unique<tarvel::ui::TreasurySession>(std::move(services))) {
    setUpWindow("TresoFrm", "Treso", QString::fromUtf8("Tresorerie"), kHelpContext);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    MainMenu1 = new QMenuBar(this);
    MainMenu1->setObjectName("MainMenu1");
    MainMenu1->setNativeMenuBar(false);
    layout->setMenuBar(MainMenu1);
    buildMenu();
    // Wide enough for every entry of the menu to show.
    resize(std::max(640, MainMenu1->sizeHint().width() + 24), 90);
}

TTresoFrm::~TTresoFrm() = default;

void TTresoFrm::buildMenu() {
    // "Troupeaux" is a heading only: its own click does nothing.
    tarvel::ui::GroupedMenu menu(MainMenu1);
    for (const TresoMenuItem& item : kTresoMenu) {
        QAction* a = menu.add(item.group, item.groupCaption, item.caption);
        a->setObjectName(item.name);
        const Entry entry = item.entry;
        connect(a, &QAction::triggered, this, [this, entry] { MenuClick(entry); });
    }
}

QAction* TTresoFrm::menuItem(const char* name) const { return MainMenu1->findChild<QAction*>(name); }

void TTresoFrm::openOn(CL_Agriculteur& farm) {
    session_->openFrom(farm);
    tarvel::ui::showActivated(*this);
}

void TTresoFrm::FormActivate() {
    widenToMenu();
    session_->FormActivate();
}

void TTresoFrm::widenToMenu() {
    // The entries of the language may be wider than those the window was sized for:
    // the last ones ("Ouverture de crédit", "Résultat") would go behind the overflow.
    const int wanted = MainMenu1->sizeHint().width() + 24;
    if (width() < wanted) resize(wanted, height());
}

void TTresoFrm::IniCaption() {
    TForme0Frm::IniCaption();
    // The menu's entries are those of the language now: the window fits them.
    widenToMenu();
}

void TTresoFrm::TexteCaption(CL_Trad& trad) {
    TForme0Frm::TexteCaption(trad);
    session_->table.Textes.TexteCaption(trad);
    valuePrintout.TexteCaption(trad);
    quantityPrintout.TexteCaption(trad);
}

void TTresoFrm::TexteChaine(CL_Trad& trad) {
    tarvel::ui::CaptionedWindow::TexteChaine(trad);
    session_->table.Textes.TexteChaine(trad);
    session_->readTexts();
    valuePrintout.TexteChaine(trad);
    quantityPrintout.TexteChaine(trad);
}

void TTresoFrm::closeEvent(QCloseEvent* event) {
    TForme0Frm::closeEvent(event);
    if (event->isAccepted()) session_->FormClose();
}
