#include "activity/TGereAtelierFrm.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "common/CL_Trad.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/command_button.h"
#include "grid_entry_form.h"
#include "item_list_layout.h"
#include "model/DataSet.h"
#include "print_service.h"
#include "forms/ordering_panel.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "qt/widget_helpers.h"

using tarvel::platform::TreeNode;
using tarvel::qt::toQString;

std::string TGereAtelierFrm::text(const char* section, const char* key) {
    return messageOrKey(section, key);
}

TGereAtelierFrm::TGereAtelierFrm(QWidget* parent)
    : TGereAtelierFrm(programManager<tarvel::ui::TreeManagerEditor>(), parent) {}

CL_Categorie* TGereAtelierFrm::Categorie() const { return manager_->Categorie(); }

CL_Atelier* TGereAtelierFrm::Atelier() const { return manager_->Atelier(); }

CL_Atelier* TGereAtelierFrm::editedActivity() const { return manager_->editedActivity(); }

TGereAtelierFrm::TGereAtelierFrm(std::unique_ptr<tarvel::ui::TreeManagerEditor> manager, QWidget* parent)
    : TListManagerFrm(parent),
      manager_(std::move(manager)),
      Tree(manager_->Tree),
      Nature(manager_->Nature),
      OrdreModifie(manager_->OrdreModifie),
      Vecteurs(manager_->Vecteurs),
      openActivityEditor(manager_->openActivityEditor),
      closeActivityEditor(manager_->closeActivityEditor),
      CopierDans(manager_->CopierDans) {
    manager_->setView(*this);
    setUpWindow("GereAtelierFrm", "GereAtelier", QString::fromUtf8("Ateliers"), 545);
    TV = tarvel::qt::makeNamed<tarvel::qt::TreeView>("TV", Tree, this);
    setView(TV);
    auto* ens = new QVBoxLayout(GBEnsemble);
    GBCategorie = tarvel::ui::buttonColumn(
        this, GBEnsemble, "GBCategorie", QString::fromUtf8("Catégorie"),
        {{"BtCatCreer", "Créer", [this] { BtCatCreerClick(); }, &BtCatCreer},
         {"BtCatSupprimer", "Supprimer", [this] { BtCatSupprimerClick(); }, &BtCatSupprimer},
         {"BtCatNettoyer", "Nettoyer", [this] { BtCatNettoyerClick(); }, &BtCatNettoyer},
         {"BtCatCopier", "Copier", [this] { BtCatCopierClick(); }, &BtCatCopier},
         {"BtCatModifNom", "Modif. Nom", [this] { BtCatModifNomClick(); }, &BtCatModifNom}});
    ens->addWidget(GBCategorie);
    GBAtelier = tarvel::ui::buttonColumn(
        this, GBEnsemble, "GBAtelier", QString::fromUtf8("Atelier"),
        {{"BtAtelierCreer", "Créer", [this] { BtAtelierCreerClick(); }, &BtAtelierCreer},
         {"BtAtelierSupprimer", "Supprimer", [this] { BtAtelierSupprimerClick(); }, &BtAtelierSupprimer},
         {"BtAtelierCopier", "Copier", [this] { BtAtelierCopierClick(); }, &BtAtelierCopier},
         {"BtAtelierModifNom", "Modif. Nom", [this] { BtAtelierModifClick(); }, &BtAtelierModifNom}});
    ens->addWidget(GBAtelier);
    addOrdering(GBEnsemble, ens, [this] { BtClasserClick(); },
                {"BtBnAlpha", "A", [this] { BtBnAlphaClick(); }, &BtBnAlpha},
                {"BtClasstFin", "X", [this] { BtBnFermClasstClick(); }, &BtClasstFin});
    BtBnExcel = new QPushButton(QString::fromUtf8("Tableur"), GBEnsemble);
    BtBnExcel->setObjectName("BtBnExcel");
    BtBnExcel->setToolTip(QString::fromUtf8("Envoi vers Excel"));
    ens->addWidget(BtBnExcel);
    BtBnExcel->hide();  // until the manager says it has a listing
    connect(BtBnExcel, &QPushButton::clicked, this, [this] { BtBnExcelClick(); });
    BtBnImp = new QPushButton(QString::fromUtf8("Imprimer"), GBEnsemble);
    BtBnImp->setObjectName("BtBnImp");
    ens->addWidget(BtBnImp);
    BtBnImp->hide();
    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClick(); });

    Tree.OnClick = [this] { TVClick(); };
    // A double click does what a click does, once: when its first click chose the
    // node, that click did it (opened the editor, asked a new member's name), and a
    // second time would close what it opened.
    Tree.OnDblClick = [this] {
        if (!Tree.DoubleClickFollowsChoice()) TVClick();
    };
}

TGereAtelierFrm::~TGereAtelierFrm() {
    Tree.OnClick = nullptr;
    Tree.OnDblClick = nullptr;
    // The view watches the tree, which goes before the base deletes its children.
    delete TV;
    TV = nullptr;
}

// The opener usually gives the window the name of the list entry it came from.
void TGereAtelierFrm::openFrom(const tarvel::ui::ManagerRequest& request) {
    if (request.nature) Nature = *request.nature;
    if (request.title) setWindowTitle(*request.title);
    if (request.clearInitialised) Initialise = false;
    // Opened on another nature: the tree of the former one must not stay.
    if (Nature != installedNature_) Initialise = false;
    show();
    raise();
    FormActivate();
}

void TGereAtelierFrm::FormActivate() {
    if (Initialise) return;
    PClasst->hide();
    showModified(false);
    OrdreModifie = false;
    manager_->clearChoice();
    Personnaliser();
    manager_->clearChoice();
    ActiveBtCategorie(false);
    ActiveBtAtelier(false);
    installedNature_ = Nature;
    Initialise = true;
    BtBnExcel->setVisible(manager_->hasListing());
    BtBnImp->setVisible(manager_->hasListing());
}

void TGereAtelierFrm::BtBnExcelClick() {
    if (!manager_->hasListing() || !TQuelExcelCSVFrm::instance().Executer()) return;
    manager_->EcrireListe(Excel);
    tarvel::platform::GridEntryForm::closeSpreadsheet();
}

void TGereAtelierFrm::BtBnImpClick() {
    const auto list = manager_->printout(tarvel::qt::fromQString(windowTitle()).text);
    if (list)
        tarvel::platform::printItemList(*list, SysMonnaie, manager_->services().dialogs, tarvel::platform::printService());
}

void TGereAtelierFrm::click(TreeNode* node) { Tree.userSelect(node); }

// ----- ordering

void TGereAtelierFrm::BtClasserClick() { PClasst->show(); }
void TGereAtelierFrm::BtBnFermClasstClick() { PClasst->hide(); }

int TGereAtelierFrm::TVCompare(const TreeNode& a, const TreeNode& b) {
    if (isCreation(&a)) return 1;
    if (isCreation(&b)) return -1;
    return QString::localeAwareCompare(toQString(a.Text()).toLower(), toQString(b.Text()).toLower());
}

void TGereAtelierFrm::BtBnAlphaClick() { Tree.CustomSort(&TGereAtelierFrm::TVCompare, true); }

bool TGereAtelierFrm::FormCloseQuery() { return manager_->closeQuery(); }
