#include "activity/TGereAtelierFrm.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "common/CL_Trad.h"
#include "forms/ordering_panel.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "qt/widget_helpers.h"

using tarvel::platform::TreeNode;
using tarvel::qt::toQString;

std::string TGereAtelierFrm::text(const char* section, const char* key) {
    return messageOrKey(section, key);
}

TGereAtelierFrm::TGereAtelierFrm(QWidget* parent)
    : TGereAtelierFrm(std::make_unique<tarvel::ui::TreeManagerEditor>(tarvel::ui::programEditorServices()),
                      parent) {}

TGereAtelierFrm::TGereAtelierFrm(std::unique_ptr<tarvel::ui::TreeManagerEditor> manager, QWidget* parent)
    : TListManagerFrm(parent),
      manager_(std::move(manager)),
      Tree(manager_->Tree),
      Nature(manager_->Nature),
      Categorie(manager_->Categorie),
      Atelier(manager_->Atelier),
      OrdreModifie(manager_->OrdreModifie),
      Vecteurs(manager_->Vecteurs),
      openActivityEditor(manager_->openActivityEditor),
      closeActivityEditor(manager_->closeActivityEditor),
      forgetActivity(manager_->forgetActivity),
      CopierDans(manager_->CopierDans),
      editedActivity(manager_->editedActivity) {
    manager_->setView(*this);
    setObjectName("GereAtelierFrm");
    addCaptions("GereAtelier");
    setWindowTitle(QString::fromUtf8("Ateliers"));
    tarvel::qt::setHelpContext(this, 545);
    TV = tarvel::qt::makeNamed<tarvel::qt::TreeView>("TV", Tree, this);
    setView(TV);
    auto* ens = new QVBoxLayout(GBEnsemble);
    GBCategorie = tarvel::qt::makeNamed<QGroupBox>("GBCategorie", QString::fromUtf8("Catégorie"), GBEnsemble);
    auto* cat = new QVBoxLayout(GBCategorie);
    BtCatCreer = tarvel::qt::addButton(GBCategorie, cat, "BtCatCreer", QString::fromUtf8("Créer"));
    BtCatSupprimer = tarvel::qt::addButton(GBCategorie, cat, "BtCatSupprimer", QString::fromUtf8("Supprimer"));
    BtCatNettoyer = tarvel::qt::addButton(GBCategorie, cat, "BtCatNettoyer", QString::fromUtf8("Nettoyer"));
    BtCatCopier = tarvel::qt::addButton(GBCategorie, cat, "BtCatCopier", QString::fromUtf8("Copier"));
    BtCatModifNom = tarvel::qt::addButton(GBCategorie, cat, "BtCatModifNom", QString::fromUtf8("Modif. Nom"));
    ens->addWidget(GBCategorie);
    GBAtelier = tarvel::qt::makeNamed<QGroupBox>("GBAtelier", QString::fromUtf8("Atelier"), GBEnsemble);
    auto* at = new QVBoxLayout(GBAtelier);
    BtAtelierCreer = tarvel::qt::addButton(GBAtelier, at, "BtAtelierCreer", QString::fromUtf8("Créer"));
    BtAtelierSupprimer = tarvel::qt::addButton(GBAtelier, at, "BtAtelierSupprimer", QString::fromUtf8("Supprimer"));
    BtAtelierCopier = tarvel::qt::addButton(GBAtelier, at, "BtAtelierCopier", QString::fromUtf8("Copier"));
    BtAtelierModifNom = tarvel::qt::addButton(GBAtelier, at, "BtAtelierModifNom", QString::fromUtf8("Modif. Nom"));
    ens->addWidget(GBAtelier);
    addOrdering(GBEnsemble, ens, [this] { BtClasserClick(); },
                {"BtBnAlpha", "A", [this] { BtBnAlphaClick(); }, &BtBnAlpha},
                {"BtClasstFin", "X", [this] { BtBnFermClasstClick(); }, &BtClasstFin});

    Tree.OnClick = [this] { TVClick(); };
    Tree.OnDblClick = [this] { TVClick(); };
    connect(BtCatCreer, &QPushButton::clicked, this, [this] { BtCatCreerClick(); });
    connect(BtCatSupprimer, &QPushButton::clicked, this, [this] { BtCatSupprimerClick(); });
    connect(BtCatNettoyer, &QPushButton::clicked, this, [this] { BtCatNettoyerClick(); });
    connect(BtCatCopier, &QPushButton::clicked, this, [this] { BtCatCopierClick(); });
    connect(BtCatModifNom, &QPushButton::clicked, this, [this] { BtCatModifNomClick(); });
    connect(BtAtelierCreer, &QPushButton::clicked, this, [this] { BtAtelierCreerClick(); });
    connect(BtAtelierSupprimer, &QPushButton::clicked, this, [this] { BtAtelierSupprimerClick(); });
    connect(BtAtelierCopier, &QPushButton::clicked, this, [this] { BtAtelierCopierClick(); });
    connect(BtAtelierModifNom, &QPushButton::clicked, this, [this] { BtAtelierModifClick(); });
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
