#include "sets/TGereEnsembleFrm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/CL_Trad.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "qt/widget_helpers.h"

namespace set_manager_window_local {

constexpr int kSetManagerHelp = 1690;

}  // namespace set_manager_window_local
using namespace set_manager_window_local;

TGereEnsembleFrm::TGereEnsembleFrm(QWidget* parent) : TForme0Frm(parent), SetManagerEditor(Donnees()) {
    setObjectName("GereEnsembleFrm");
    setWindowTitle(QString::fromUtf8("Les Ensembles"));
    addCaptions("GereEnsemble");
    tarvel::qt::setHelpContext(this, kSetManagerHelp);
    resize(560, 440);

    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    PanEnsemble = tarvel::qt::makeNamed<QFrame>("PanEnsemble", body);
    auto* side = new QVBoxLayout(PanEnsemble);
    side->setContentsMargins(2, 2, 2, 2);
    using tarvel::qt::addButton;
    BtResultat = addButton(PanEnsemble, side, "BtResultat", QString::fromUtf8("Resultat"));
    BtUneExp = addButton(PanEnsemble, side, "BtUneExp", QString::fromUtf8("1 Expl. Total"));
    BtUneMoy = addButton(PanEnsemble, side, "BtUneMoy", QString::fromUtf8("1 Expl Moy"));
    BtEffectif = addButton(PanEnsemble, side, "BtEffectif", QString::fromUtf8("Effectifs"));
    BtNouveau = addButton(PanEnsemble, side, "BtNouveau", QString::fromUtf8("Nouveau"));
    BtCopier = addButton(PanEnsemble, side, "BtCopier", QString::fromUtf8("Copier"));
    BtSupprimer = addButton(PanEnsemble, side, "BtSupprimer", QString::fromUtf8("Supprimer"));
    BtRenomme = addButton(PanEnsemble, side, "BtRenomme", QString::fromUtf8("Renommer"));
    BtVariantes = addButton(PanEnsemble, side, "BtVariantes", QString::fromUtf8("Variantes"));
    BtBnEffectifs = addButton(PanEnsemble, side, "BtBnEffectifs", QString::fromUtf8("Evol Effectifs"));
    RGVariante = tarvel::qt::twoChoices(PanEnsemble, "RGVariante", QString::fromUtf8("Variantes"), QString::fromUtf8("Visibles"),
                            QString::fromUtf8("Non Visibles"), VariantesVisibles == 1, RGVariante0, RGVariante1,
                            [this](bool first) { RGVarianteClick(first); });
    side->addWidget(RGVariante);
    RGNote = tarvel::qt::twoChoices(PanEnsemble, "RGNote", QString::fromUtf8("Notes"), QString::fromUtf8("Visible"),
                        QString::fromUtf8("Non Visible"), notesShown, RGNote0, RGNote1,
                        [this](bool first) { RGNoteClick(first); });
    side->addWidget(RGNote);
    side->addStretch(1);
    row->addWidget(PanEnsemble);
    GrilleEnsView = new tarvel::qt::GridView(GrilleEns, body);
    GrilleEnsView->setObjectName("GrilleEns");
    row->addWidget(GrilleEnsView, 1);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, body, 1);

    auto* bottom = static_cast<QHBoxLayout*>(Panell->layout());
    LabelModifie = tarvel::qt::makeNamed<QLabel>("LabelModifie", QString::fromUtf8("Modifié !"), Panell);
    LabelModifie->setStyleSheet("color: red");
    LabelModifie->hide();
    bottom->insertWidget(0, LabelModifie);
    ProgressBar = tarvel::qt::makeNamed<QProgressBar>("ProgressBar", Panell);
    ProgressBar->setRange(0, 100);
    bottom->insertWidget(1, ProgressBar, 1);
    BtBnAide = tarvel::qt::makeNamed<QPushButton>("BtBnAide", QString::fromUtf8("?"), Panell);
    bottom->addWidget(BtBnAide);

    // The variant tree: the set and its variants by number, "[...]" to make one.
    VariantTreeWindow = new QWidget(this, Qt::Tool);
    VariantTreeWindow->setObjectName("VariantTreeWindow");
    VariantTreeWindow->resize(260, 320);
    auto* treeLayout = new QVBoxLayout(VariantTreeWindow);
    TVVariantesView = new tarvel::qt::TreeView(TVVariantes, VariantTreeWindow);
    TVVariantesView->setObjectName("TVVariantes");
    treeLayout->addWidget(TVVariantesView, 1);
    BtCreerVariante = tarvel::qt::makeNamed<QPushButton>("BtCreerVariante", QString::fromUtf8("Créer"),
                                                         VariantTreeWindow);
    treeLayout->addWidget(BtCreerVariante);

    const std::pair<QPushButton*, void (SetManagerEditor::*)()> buttons[] = {
        {BtResultat, &SetManagerEditor::BtResulClick},     {BtUneExp, &SetManagerEditor::BtUneExpClick},
        {BtUneMoy, &SetManagerEditor::BtUneMoyClick},      {BtEffectif, &SetManagerEditor::BtEffectifClick},
        {BtNouveau, &SetManagerEditor::BtNouveauClick},    {BtCopier, &SetManagerEditor::BtCopierClick},
        {BtSupprimer, &SetManagerEditor::BtSupprimerClick}, {BtRenomme, &SetManagerEditor::BtRenommeClick},
        {BtBnEffectifs, &SetManagerEditor::BtBnEffectifsClick}};
    for (auto [b, handler] : buttons)
        connect(b, &QPushButton::clicked, this, [this, handler = handler] {
            (this->*handler)();
            showProgress(progress);
        });
    connect(BtVariantes, &QPushButton::clicked, this, [this] { BtVariantesClick(); });
    connect(BtCreerVariante, &QPushButton::clicked, this, [this] { variantNodeChosen(); });
    tarvel::qt::bindHelpButton(BtBnAide);
    GrilleEns.OnClick = [this] { GrilleEnsClick(); };
    // A click on the row the cursor is on moves nothing, so the grid raises no
    // OnClick: that set is chosen all the same.
    connect(GrilleEnsView, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid() && index.row() >= 1 && index.row() == GrilleEns.Row()) GrilleEnsClick();
    });
    GrilleEns.OnDblClick = [this] { BtEffectifClick(); };
    TVVariantes.OnDblClick = [this] { variantNodeChosen(); };
    refreshControls();
}

TGereEnsembleFrm::~TGereEnsembleFrm() {
    GrilleEns.OnClick = nullptr;
    GrilleEns.OnDblClick = nullptr;
    TVVariantes.OnDblClick = nullptr;
    // The views observe their models: they go first.
    delete GrilleEnsView;
    GrilleEnsView = nullptr;
    delete VariantTreeWindow;
    VariantTreeWindow = nullptr;
}

void TGereEnsembleFrm::refreshControls() {
    using C = Command;
    BtResultat->setEnabled(offered(C::Results));
    BtUneExp->setEnabled(offered(C::TotalFarm));
    BtUneMoy->setEnabled(offered(C::MeanFarm));
    BtEffectif->setEnabled(offered(C::HeadCounts));
    BtNouveau->setEnabled(offered(C::New));
    BtCopier->setEnabled(offered(C::Copy));
    BtRenomme->setEnabled(offered(C::Rename));
    BtSupprimer->setEnabled(offered(C::Delete));
    BtBnEffectifs->setEnabled(offered(C::Population));
    RGNote->setEnabled(offered(C::Notes));
}

void TGereEnsembleFrm::showProgress(int percent) { ProgressBar->setValue(percent); }

void TGereEnsembleFrm::openFrom(const tarvel::ui::ManagerRequest& request) {
    if (request.callerTag) VientDe = *request.callerTag;
    if (isVisible())
        FormActivate();
    else
        show();
    raise();
    activateWindow();
}

void TGereEnsembleFrm::FormActivate() {
    refreshControls();
    SetManagerEditor::FormActivate();
    showProgress(progress);
}

void TGereEnsembleFrm::IniCaption() {
    TForme0Frm::IniCaption();
    titleRow();
    VariantTreeWindow->setWindowTitle(tarvel::qt::toQString(text("L_ArbreVariantes")));
}

bool TGereEnsembleFrm::FormCloseQuery() {
    FormClose();
    VariantTreeWindow->hide();
    return true;
}

void TGereEnsembleFrm::BtVariantesClick() {
    CL_Ensemble* set = variantTreeSet();
    if (!set) return;
    fillVariantTree(TVVariantes, *set);
    VariantTreeWindow->setWindowTitle(tarvel::qt::toQString(text("L_ArbreVariantes")));
    VariantTreeWindow->show();
    VariantTreeWindow->raise();
    // Beside the manager, whose buttons it would cover.
    tarvel::qt::keepOffWindow(VariantTreeWindow, this);
}

void TGereEnsembleFrm::variantNodeChosen() { variantTreeChosen(TVVariantes, TVVariantes.Selected()); }

void TGereEnsembleFrm::setGoing(CL_Ensemble& set) {
    for (const tarvel::platform::TreeNode* n : TVVariantes.nodesInOrder()) {
        if (n->Objects<CL_Ensemble>() != &set) continue;
        TVVariantes.Clear();
        VariantTreeWindow->hide();
        return;
    }
}
