/*
 * Shows the tree of trends and scenarios of one quantity, with buttons to create, copy, delete and
 * rename. The three public classes differ only in the arguments they pass to the protected
 * constructor, which makes the VariationManagerEditor and then the widgets. Each button or double
 * click runs an editor method and then refreshControls, which copies the editor's flags to the
 * widgets. The window holds no data of its own: the tree belongs to the editor and the view only
 * observes it.
 */
#include "variation/TGereAleaPrixFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "qt/tree_view.h"
#include "qt/widget_helpers.h"

namespace variation_manager_window_local {

// Help contexts of the managers; the variables manager shares the one for prices.
constexpr int kPricesHelp = 1730;
constexpr int kQuantitiesHelp = 1740;

}  // namespace variation_manager_window_local
using namespace variation_manager_window_local;

TGereAleaPrixFrm::TGereAleaPrixFrm(QWidget* parent)
    : TGereAleaPrixFrm(tarvel::variation::kPrices, "GereAleaPrixFrm", "GereAleaPrix", "Aleas Prix", kPricesHelp,
                       parent) {}

TGereAleaRdtFrm::TGereAleaRdtFrm(QWidget* parent)
    : TGereAleaPrixFrm(tarvel::variation::kQuantities, "GereAleaRdtFrm", "GereAleaRdt", "Alea Quantité",
                       kQuantitiesHelp, parent) {}

TGereAleaVariableFrm::TGereAleaVariableFrm(QWidget* parent)
    : TGereAleaPrixFrm(tarvel::variation::kVariables, "GereAleaVariableFrm", "GereAleaVariable", "Aleas Variables",
                       kPricesHelp, parent) {}

// The editor is made in the initialiser list because build binds the view to its tree and reads
// its flags.
TGereAleaPrixFrm::TGereAleaPrixFrm(int grandeur, const char* name, const char* captions, const char* title,
                                   int helpContext, QWidget* parent)
    : TManagerFrm(parent),
      editor_(std::make_unique<tarvel::ui::VariationManagerEditor>(tarvel::ui::programEditorServices(), grandeur)) {
    setUp(name, captions, title, helpContext, 420, 480);
    build();
}

void TGereAleaPrixFrm::build() {
    QHBoxLayout* row = bodyRow();
    QWidget* body = bodyWidget();
    TVView = new tarvel::qt::TreeView(editor_->TV, body);
    TVView->setObjectName("TV");
    row->addWidget(TVView, 1);
    RGCat = tarvel::qt::makeNamed<QGroupBox>("RGCat", QString::fromUtf8("Catégorie"), body);
    QVBoxLayout* side = buttonColumn(RGCat, {{&BtBnCreer, "BtBnCreer", "Créer"},
                                             {&BtCopier, "BtCopier", "Copier"},
                                             {&Btsupprimer, "Btsupprimer", "Supprimer"},
                                             {&BtModifier, "BtModifier", "Modif. Nom"}});
    side->addStretch(1);
    row->addWidget(RGCat);
    addModifiedLabel(0);

    using E = tarvel::ui::VariationManagerEditor;
    // The handlers return a bool that is not used here: the controls are refreshed whatever the
    // outcome, since a command may change the editor's flags either way.
    const std::pair<QPushButton*, bool (E::*)()> buttons[] = {{BtBnCreer, &E::BtBnCreerClick},
                                                              {BtCopier, &E::BtCopierClick},
                                                              {Btsupprimer, &E::BtsupprimerClick},
                                                              {BtModifier, &E::BtModifierClick}};
    for (auto [b, handler] : buttons)
        connect(b, &QPushButton::clicked, this, [this, handler = handler] {
            (editor_.get()->*handler)();
            refreshControls();
        });
    // This is a plain callback on the editor's tree, not a Qt connection, so Qt does not drop it
    // with the window; the destructor clears it.
    editor_->TV.OnDblClick = [this] {
        editor_->TVDblClick();
        refreshControls();
    };
    refreshControls();
}

// The callback captures this window, so it is cleared before anything is torn down. The editor,
// and the tree with it, is a member and goes before QWidget deletes its children, hence the
// explicit delete of the view.
TGereAleaPrixFrm::~TGereAleaPrixFrm() {
    editor_->TV.OnDblClick = nullptr;
    // The view observes the editor's tree: it goes first.
    delete TVView;
    TVView = nullptr;
}

// One editor flag governs all four buttons together; the modified mark follows another.
void TGereAleaPrixFrm::refreshControls() {
    for (QPushButton* b : {BtBnCreer, BtCopier, Btsupprimer, BtModifier}) b->setEnabled(editor_->ButtonsEnabled);
    LabelModifie->setVisible(editor_->ModifiedShown);
}

// The flag is cleared before the window comes forward, so that an activation brought on by showing
// it already finds it cleared.
void TGereAleaPrixFrm::openFrom(const tarvel::ui::ManagerRequest& request) {
    if (request.clearInitialised) editor_->Initialised = false;
    bringForward();
}

void TGereAleaPrixFrm::FormActivate() {
    editor_->FormActivate();
    refreshControls();
}

bool TGereAleaPrixFrm::FormCloseQuery() { return editor_->FormCloseQuery(); }
