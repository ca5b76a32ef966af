#include "dict/TGereCatItemFrm.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/editor_services.h"
#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "datafile/CL_ES.h"
#include "dict/TDefItemFrm.h"
#include "dict/category_rules.h"
#include "forms/ordering_panel.h"
#include "item_list_layout.h"
#include "model/DataSet.h"
#include "print_service.h"
#include "model/CL_Categorie.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"

using tarvel::Dialogs;
using tarvel::qt::fromQString;
using tarvel::qt::toQString;

namespace {

const char* const kCreateEntry = "[...]";

std::string sharedText(const char* key) {
    return messageOrKey("CL_Trad", key);
}

}  // namespace

std::string TGereCatItemFrm::text(const char* key) { return tarvel::ui::CategoryManagerEditor::text(key); }

TGereCatItemFrm::TGereCatItemFrm(QWidget* parent) : TGereCatItemFrm(tarvel::ui::programEditorServices(), parent) {}

TGereCatItemFrm::TGereCatItemFrm(tarvel::ui::EditorServices services, QWidget* parent)
    : TListManagerFrm(parent), editor_(services), Kind(editor_.Kind) {
    setObjectName("GereCatItemFrm");
    addCaptions("GereCatItem");
    LB = tarvel::qt::makeNamed<QListWidget>("LB", this);
    setView(LB);
    auto* ens = new QVBoxLayout(GBEnsemble);
    BtBnImp = tarvel::qt::addButton(GBEnsemble, ens, "BtBnImp", QString::fromUtf8("Imprimer"));
    GBCategorie = new QGroupBox(GBEnsemble);
    auto* cat = new QVBoxLayout(GBCategorie);
    BtBnCreer = tarvel::qt::addButton(GBCategorie, cat, "BtBnCreer", QString::fromUtf8("Créer"));
    BtSupprimer = tarvel::qt::addButton(GBCategorie, cat, "BtSupprimer", QString::fromUtf8("Supprimer"));
    BtBnCopier = tarvel::qt::addButton(GBCategorie, cat, "BtBnCopier", QString::fromUtf8("Copier"));
    BtModifier = tarvel::qt::addButton(GBCategorie, cat, "BtModifier", QString::fromUtf8("Modif. Nom"));
    addOrdering(GBCategorie, cat, [this] { BtClasserClick(); },
                {"BtClAlpha", "A", [this] { BtClAlphaClick(); }, &BtClAlpha},
                {"BtBnFermClasst", "X", [this] { BtBnFermClasstClick(); }, &BtBnFermClasst});
    ens->addWidget(GBCategorie);
    BtBnAide = tarvel::qt::addButton(Panell, Panell->layout(), "BtBnAide", "?");
    // "?" opens the topic of every category manager; F1 that of each manager.
    tarvel::qt::setHelpContext(this, 295);
    tarvel::qt::setHelpContext(BtBnAide, 295);
    tarvel::qt::bindHelpButton(BtBnAide);
    connect(LB, &QListWidget::itemClicked, this, [this] { LBClick(); });
    connect(BtBnImp, &QPushButton::clicked, this, [this] { BtBnImpClick(); });
    connect(BtBnCreer, &QPushButton::clicked, this, [this] { BtBnCreerClick(); });
    connect(BtSupprimer, &QPushButton::clicked, this, [this] { BtSupprimerClick(); });
    connect(BtBnCopier, &QPushButton::clicked, this, [this] { BtBnCopierClick(); });
    connect(BtModifier, &QPushButton::clicked, this, [this] { BtModifierNomClick(); });
    // The list's entries name the categories: those of one gone are never offered.
    editor_.recordWent = [this] {
        if (Initialise != 0) refillKeepingCurrent();
    };
}


void TGereCatItemFrm::openFrom(const tarvel::ui::ManagerRequest& request) {
    if (request.nature) Nature = *request.nature;
    if (request.title) setWindowTitle(*request.title);
    Initialise = 0;
    if (request.customiseNow) Personnaliser();
    show();
    raise();
    FormActivate();
}

void TGereCatItemFrm::Personnaliser() { editor_.chooseNature(Nature); }

void TGereCatItemFrm::fillList(int selection) {
    LB->clear();
    if (Kind.categories)
        for (CL_Categorie* c : *Kind.categories) {
            auto* e = new QListWidgetItem(toQString(c->Nom), LB);
            e->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(c)));
            e->setData(kRecordIdRole, QVariant::fromValue<qulonglong>(c->Id.value()));
        }
    new QListWidgetItem(kCreateEntry, LB);
    if (selection >= 0 && selection < LB->count()) LB->setCurrentRow(selection);
}

void TGereCatItemFrm::refillKeepingCurrent() {
    const QListWidgetItem* current = LB->currentItem();
    const QVariant id = current ? current->data(kRecordIdRole) : QVariant();
    const bool creation = current && !current->data(Qt::UserRole).isValid();
    refillList(-1);
    if (!id.isValid() && !creation) return;
    for (int i = 0; i < LB->count(); ++i) {
        const QListWidgetItem* e = LB->item(i);
        if (id.isValid() ? e->data(kRecordIdRole) == id : !e->data(Qt::UserRole).isValid()) {
            LB->setCurrentRow(i);
            return;
        }
    }
}

void TGereCatItemFrm::FormActivate() {
    // Coming back ends the ordering mode: its buttons come back with it.
    BtBnFermClasstClick();
    showModified(false);
    OrdreModifie = false;
    IndexLB = 0;
    Personnaliser();
    fillList(-1);
    Initialise = 1;
}

void TGereCatItemFrm::BtBnImpClick() {
    const auto list = editor_.printout(Nature, fromQString(windowTitle()).text);
    if (list)
        tarvel::platform::printItemList(*list, editor_.dataSet().SysMonnaie, editor_.dialogs(),
                                        tarvel::platform::printService());
}

void TGereCatItemFrm::click(int entry) {
    LB->setCurrentRow(entry);
    LBClick();
}

void TGereCatItemFrm::LBClick() {
    TDefItemFrm* g = grille();
    if (g && g->isVisible() && Categorie() && !g->close()) return;
    void* chosen = clickedElement();
    if (!chosen) return;
    editor_.choose(static_cast<CL_Categorie*>(chosen));
    if (g) g->openCategory(Categorie(), Kind, windowTitle());
}

void* TGereCatItemFrm::clickedElement() {
    const int idx = LB->currentRow();
    if (idx < 0) return nullptr;
    IndexLB = idx;
    QListWidgetItem* e = LB->item(idx);
    if (!e->data(Qt::UserRole).isValid()) {
        if (!CreerCategorie()) return nullptr;
        e = LB->item(idx);
        if (!e || !e->data(Qt::UserRole).isValid()) return nullptr;
    }
    return e->data(Qt::UserRole).value<void*>();
}

bool TGereCatItemFrm::CreerCategorie() {
    std::string name;
    return editor_.askNewCategoryName(name) && StockerCategorie(name, 130);
}

bool TGereCatItemFrm::StockerCategorie(const std::string& name, int mode) {
    if (!editor_.storeCategory(name, mode)) return false;
    showDataChanged();
    fillList(LB->currentRow());
    return true;
}

void TGereCatItemFrm::BtBnCreerClick() {
    IndexLB = LB->count();
    CreerCategorie();
}

void TGereCatItemFrm::BtModifierNomClick() {
    std::string name;
    if (editor_.askNewNameOfChosen(name)) StockerCategorie(name, 132);
}

// A copy takes the name, then the items (or animal kinds) of the category.
void TGereCatItemFrm::BtBnCopierClick() {
    std::string name;
    CL_Categorie* source = editor_.askCopyName(name);
    if (!source || !StockerCategorie(name, 130)) return;
    editor_.copyItems(source, Categorie());
}

void TGereCatItemFrm::BtSupprimerClick() {
    if (editor_.confirmRemoval(deletionLegend())) removeChosenCategory(*Kind.categories);
}

void TGereCatItemFrm::removeChosenCategory(CL_Vecteur<CL_Categorie>& categories) {
    // The item grid over the category removed hides itself at the step after this command.
    editor_.removeChosen(categories);
    afterRemoval();
}

void TGereCatItemFrm::showDataChanged() {
    showModified(true);
    const CL_ES* file = editor_.dataSet().Es;
    changedAtSyncs_ = file ? file->fileSyncs() : 0;
}

bool TGereCatItemFrm::hasUnwrittenChanges() const {
    const CL_ES* file = editor_.dataSet().Es;
    return modifiedShown() && changedAtSyncs_ && file && file->fileSyncs() == *changedAtSyncs_;
}

void TGereCatItemFrm::afterRemoval() {
    editor_.writeDataFile();
    showModified(false);
    refillList(-1);
    LB->setFocus();
}

std::vector<void*> TGereCatItemFrm::listedElements() const {
    std::vector<void*> elements;
    for (int i = 0; i < LB->count(); ++i) {
        QVariant v = LB->item(i)->data(Qt::UserRole);
        if (v.isValid()) elements.push_back(v.value<void*>());
    }
    return elements;
}

void TGereCatItemFrm::BtClasserClick() {
    PClasst->show();
    for (QPushButton* b : {BtBnCreer, BtSupprimer, BtBnCopier, BtModifier}) b->setEnabled(false);
}

void TGereCatItemFrm::BtClHautClick() { moveEntryTo(tarvel::dict::moveUpIndex(IndexLB, LB->count())); }

void TGereCatItemFrm::BtClBasClick() { moveEntryTo(tarvel::dict::moveDownIndex(IndexLB, LB->count())); }

void TGereCatItemFrm::moveEntryTo(int to) {
    if (to < 0) return;
    showModified(true);
    QListWidgetItem* e = LB->takeItem(IndexLB);
    LB->insertItem(to, e);
    IndexLB = to;
    LB->setCurrentRow(to);
    OrdreModifie = true;
}

// The categories in alphabetical order; the creation entry stays last.
void TGereCatItemFrm::BtClAlphaClick() {
    std::vector<QListWidgetItem*> entries;
    while (LB->count() > 1) entries.push_back(LB->takeItem(0));
    std::stable_sort(entries.begin(), entries.end(), [](QListWidgetItem* a, QListWidgetItem* b) {
        return QString::localeAwareCompare(a->text(), b->text()) < 0;
    });
    for (size_t i = 0; i < entries.size(); ++i) LB->insertItem(static_cast<int>(i), entries[i]);
}

void TGereCatItemFrm::BtBnFermClasstClick() {
    PClasst->hide();
    for (QPushButton* b : {BtBnCreer, BtSupprimer, BtBnCopier, BtModifier}) b->setEnabled(true);
}

void TGereCatItemFrm::OrdreDepuisLB() {
    if (!Kind.categories) return;
    std::vector<CL_Categorie*> order;
    for (void* e : listedElements()) order.push_back(static_cast<CL_Categorie*>(e));
    editor_.writeOrder(order);
    OrdreModifie = false;
}

bool TGereCatItemFrm::FormCloseQuery() {
    // The grid stores or discards its own edits first; while it refuses to
    // close, so does its manager, so no grid is left on a closed manager.
    if (TDefItemFrm* g = grille(); g && g->isVisible() && Categorie() && !g->close()) return false;
    return askBeforeClosing();
}

bool TGereCatItemFrm::askBeforeClosing() {
    if (!modifiedShown()) return true;
    if (editor_.askToStoreOnClose()) {
        if (OrdreModifie) OrdreDepuisLB();
        editor_.writeDataFile();
        showModified(false);
    }
    // An order not stored goes with the window: nothing of it is left to lose.
    OrdreModifie = false;
    return true;
}

// ----- the managers of each kind

TGereCatProduitFrm::TGereCatProduitFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setObjectName("GereCatProduitFrm");
    tarvel::qt::setHelpContext(this, 570);
}

TGereCatChStructFrm::TGereCatChStructFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setObjectName("GereCatChStructFrm");
    tarvel::qt::setHelpContext(this, 490);
}

void TGereCatChStructFrm::Personnaliser() {
    TGereCatItemFrm::Personnaliser();
    const char* key = nullptr;
    switch (Nature) {
        case 3: case 4: key = "L_Exter"; break;
        case 5: key = "L_RecDiv"; break;
        case 6: key = "L_DepDiv"; break;
        case 9: key = "L_ChStruct"; break;
        case 10: key = "L_RecFam"; break;
        case 11: key = "L_DepFam"; break;
        default:
            editor().dialogs().message("Oubli dans TGereCatChStructFrm::Personnaliser", "", Dialogs::Buttons::Ok,
                                       Dialogs::Icon::Warning);
            return;
    }
    // Without the tables the title the opener gave stays.
    const std::string t = Trad ? Trad->Message("GereCatItemFrm", key) : std::string();
    if (!t.empty()) setWindowTitle(toQString(t));
}

TGereCatVariableFrm::TGereCatVariableFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setUpWindow("GereCatVariableFrm", "GereCatVariable", "Variable", 570);
}
TGereCatZoneFrm::TGereCatZoneFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setUpWindow("GereCatZoneFrm", "GereCatZone", "Typologie", 570);
}

void TGereCatZoneFrm::LBClick() {
    // While ordering, a click only chooses the entry the moves act on.
    if (orderingShown()) {
        if (LB->currentRow() >= 0) IndexLB = LB->currentRow();
        return;
    }
    TGereCatItemFrm::LBClick();
}

std::string TGereCatZoneFrm::deletionLegend() const { return sharedText("L_SupT"); }

TGereCatBestiauxFrm::TGereCatBestiauxFrm(QWidget* parent) : TGereCatItemFrm(parent) {
    setObjectName("GereCatBestiauxFrm");
    tarvel::qt::setHelpContext(this, 570);
}

void TGereCatBestiauxFrm::Personnaliser() { editor().chooseHerds(); }
