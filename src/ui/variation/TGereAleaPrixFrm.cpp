#include "variation/TGereAleaPrixFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "qt/help_viewer.h"
#include "qt/tree_view.h"
#include "qt/widget_helpers.h"

namespace variation_manager_window_local {

constexpr int kPricesHelp = 1730;
constexpr int kQuantitiesHelp = 1740;

}  // namespace variation_manager_window_local
using namespace variation_manager_window_local;

TGereAleaPrixFrm::TGereAleaPrixFrm(QWidget* parent)
    : TGereAleaPrixFrm(tarvel::variation::kPrices, "GereAleaPrixFrm", "GereAleaPrix", kPricesHelp, parent) {
    setWindowTitle(QString::fromUtf8("Aleas Prix"));
}

TGereAleaRdtFrm::TGereAleaRdtFrm(QWidget* parent)
    : TGereAleaPrixFrm(tarvel::variation::kQuantities, "GereAleaRdtFrm", "GereAleaRdt", kQuantitiesHelp, parent) {
    setWindowTitle(QString::fromUtf8("Alea Quantité"));
}

TGereAleaVariableFrm::TGereAleaVariableFrm(QWidget* parent)
    : TGereAleaPrixFrm(tarvel::variation::kVariables, "GereAleaVariableFrm", "GereAleaVariable", kPricesHelp,
                       parent) {
    setWindowTitle(QString::fromUtf8("Aleas Variables"));
}

TGereAleaPrixFrm::TGereAleaPrixFrm(int grandeur, const char* name, const char* captions, int helpContext,
                                   QWidget* parent)
    : TForme0Frm(parent),
      editor_(std::make_unique<tarvel::ui::VariationManagerEditor>(tarvel::ui::programEditorServices(), grandeur)) {
    setObjectName(name);
    addCaptions(captions);
    build(helpContext);
}

void TGereAleaPrixFrm::build(int helpContext) {
    tarvel::qt::setHelpContext(this, helpContext);
    resize(420, 480);
    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    TVView = new tarvel::qt::TreeView(editor_->TV, body);
    TVView->setObjectName("TV");
    row->addWidget(TVView, 1);
    RGCat = tarvel::qt::makeNamed<QGroupBox>("RGCat", QString::fromUtf8("Catégorie"), body);
    auto* side = new QVBoxLayout(RGCat);
    using tarvel::qt::addButton;
    BtBnCreer = addButton(RGCat, side, "BtBnCreer", QString::fromUtf8("Créer"));
    BtCopier = addButton(RGCat, side, "BtCopier", QString::fromUtf8("Copier"));
    Btsupprimer = addButton(RGCat, side, "Btsupprimer", QString::fromUtf8("Supprimer"));
    BtModifier = addButton(RGCat, side, "BtModifier", QString::fromUtf8("Modif. Nom"));
    side->addStretch(1);
    row->addWidget(RGCat);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, body, 1);

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    LabelModifie = tarvel::qt::makeNamed<QLabel>("LabelModifie", QString::fromUtf8("Modifié !"), Panell);
    LabelModifie->setStyleSheet("color: red");
    LabelModifie->hide();
    bottom->insertWidget(0, LabelModifie);

    using E = tarvel::ui::VariationManagerEditor;
    const std::pair<QPushButton*, bool (E::*)()> buttons[] = {{BtBnCreer, &E::BtBnCreerClick},
                                                              {BtCopier, &E::BtCopierClick},
                                                              {Btsupprimer, &E::BtsupprimerClick},
                                                              {BtModifier, &E::BtModifierClick}};
    for (auto [b, handler] : buttons)
        connect(b, &QPushButton::clicked, this, [this, handler = handler] {
            (editor_.get()->*handler)();
            refreshControls();
        });
    editor_->TV.OnDblClick = [this] {
        editor_->TVDblClick();
        refreshControls();
    };
    refreshControls();
}

TGereAleaPrixFrm::~TGereAleaPrixFrm() {
    editor_->TV.OnDblClick = nullptr;
    // The view observes the editor's tree: it goes first.
    delete TVView;
    TVView = nullptr;
}

void TGereAleaPrixFrm::refreshControls() {
    for (QPushButton* b : {BtBnCreer, BtCopier, Btsupprimer, BtModifier}) b->setEnabled(editor_->ButtonsEnabled);
    LabelModifie->setVisible(editor_->ModifiedShown);
}

void TGereAleaPrixFrm::openFrom(const tarvel::ui::ManagerRequest& request) {
    if (request.clearInitialised) editor_->Initialised = false;
    if (isVisible())
        FormActivate();
    else
        show();
    raise();
    activateWindow();
}

void TGereAleaPrixFrm::FormActivate() {
    editor_->FormActivate();
    refreshControls();
}

bool TGereAleaPrixFrm::FormCloseQuery() { return editor_->FormCloseQuery(); }
