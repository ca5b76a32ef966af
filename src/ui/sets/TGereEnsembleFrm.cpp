#include "forms/editor_services.h"
#include "qt/beside_keeper.h"
#include "sets/TGereEnsembleFrm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/CL_Trad.h"
#include "forms/grid_teardown.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "qt/widget_helpers.h"

namespace set_manager_window_local {

constexpr int kSetManagerHelp = 1690;

}  // namespace set_manager_window_local
using namespace set_manager_window_local;

TGereEnsembleFrm::TGereEnsembleFrm(QWidget* parent)
    : TManagerFrm(parent), SetManagerEditor(tarvel::ui::programEditorServices().data) {
    setUp("GereEnsembleFrm", "GereEnsemble", "Les Ensembles", kSetManagerHelp, 560, 440);

    QVBoxLayout* side = sidePanel(PanEnsemble, "PanEnsemble",
                                  {{&BtResultat, "BtResultat", "Resultat"},
                                   {&BtUneExp, "BtUneExp", "1 Expl. Total"},
                                   {&BtUneMoy, "BtUneMoy", "1 Expl Moy"},
                                   {&BtEffectif, "BtEffectif", "Effectifs"},
                                   {&BtNouveau, "BtNouveau", "Nouveau"},
                                   {&BtCopier, "BtCopier", "Copier"},
                                   {&BtSupprimer, "BtSupprimer", "Supprimer"},
                                   {&BtRenomme, "BtRenomme", "Renommer"},
                                   {&BtVariantes, "BtVariantes", "Variantes"},
                                   {&BtBnEffectifs, "BtBnEffectifs", "Evol Effectifs"}});
    addListSwitches(PanEnsemble, side, VariantesVisibles == 1, "Notes", notesShown,
                    [this](bool first) { RGVarianteClick(first); }, [this](bool first) { RGNoteClick(first); });
    GrilleEnsView = new tarvel::qt::GridView(GrilleEns, bodyWidget());
    GrilleEnsView->setObjectName("GrilleEns");
    addList(GrilleEnsView);

    addModifiedLabel(0);
    ProgressBar = tarvel::qt::makeNamed<QProgressBar>("ProgressBar", Panell);
    ProgressBar->setRange(0, 100);
    bottomRow()->insertWidget(1, ProgressBar, 1);
    addHelpButton();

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
    tarvel::ui::dropGridView(GrilleEns, GrilleEnsView);
    // The tree's view, in its window, observes it too.
    TVVariantes.OnDblClick = nullptr;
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
    bringForward();
}

void TGereEnsembleFrm::FormActivate() {
    refreshControls();
    SetManagerEditor::FormActivate();
    showProgress(progress);
}

void TGereEnsembleFrm::IniCaption() {
    TManagerFrm::IniCaption();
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
    // Beside the manager, whose buttons it would cover.
    tarvel::qt::keepBeside(VariantTreeWindow, this);
    VariantTreeWindow->show();
    VariantTreeWindow->raise();
}

void TGereEnsembleFrm::variantNodeChosen() {
    variantTreeChosen(TVVariantes, TVVariantes.Selected());
    // A tree emptied because its sets went has nothing left to show.
    if (TVVariantes.Count() == 0) VariantTreeWindow->hide();
}
