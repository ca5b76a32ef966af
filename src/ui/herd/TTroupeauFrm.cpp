#include "herd/TTroupeauFrm.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "forms/editor_services.h"
#include "forms/workbook_button.h"
#include "common/CL_Trad.h"
#include "output/TForme01Frm.h"
#include "qt/grid_view.h"
#include "qt/help_viewer.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "qt/tree_view.h"
#include "qt/named_widgets.h"
#include "qt/widget_helpers.h"

using tarvel::platform::GridModel;
using tarvel::platform::TreeModel;
using tarvel::platform::TreeNode;
using tarvel::qt::toQString;
using Editor = tarvel::ui::HerdWindowEditor;

namespace {

constexpr int kHerdHelpContext = 750;

}  // namespace

TTroupeauFrm::TTroupeauFrm(QWidget* parent)
    : TForme00Frm(parent),
      editor_(*this, tarvel::ui::programEditorServices()),
      showMovementEditor(editor_.showMovementEditor),
      showCategoryPicker(editor_.showCategoryPicker),
      closeCategoryPicker(editor_.closeCategoryPicker) {
    setUpWindow("TroupeauFrm", "Troupeau", QString::fromUtf8("Troupeaux"), kHerdHelpContext);
    Grille0View->hide();

    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    auto* labNom = tarvel::qt::makeNamed<QLabel>("LabNomTroupeau", QString::fromUtf8("Nom du Troupeau"), PanHaut);
    top->insertWidget(1, labNom);
    LabNom = tarvel::qt::boldLabel("LabNom", PanHaut);
    top->insertWidget(2, LabNom);
    top->addWidget(tarvel::qt::radioRow(
        PanHaut, "RGCouS", QString::fromUtf8("Effectifs"),
        {{"RGCouSAvec", "Avec Mouvement", &RGCouSAvec}, {"RGCouSConstant", "Constant", &RGCouSConstant}}));
    BtBnSimuler = tarvel::qt::addButton(PanHaut, top, "BtBnSimuler", QString::fromUtf8("Simuler"));
    BtBnMazVenteAchat = tarvel::qt::addButton(PanHaut, top, "BtBnMazVenteAchat", QString::fromUtf8("Maz VenteAchat"));
    BtBnMazMvt = tarvel::qt::addButton(PanHaut, top, "BtBnMazMvt", QString::fromUtf8("Maz Mvt décidés"));
    BtBnAide = tarvel::qt::addButton(PanHaut, top, "BtBnAide", QString::fromUtf8("?"));

    PC = tarvel::qt::makeNamed<QTabWidget>("PC", Centre);
    static_cast<QVBoxLayout*>(Centre->layout())->addWidget(PC, 1);
    struct PageDef {
        const char* name;
        const char* caption;
        const char* grid;
        const char* titleName;
    } defs[Editor::kPageCount] = {
        {"TSNature", "Nature", nullptr, nullptr},
        {"TSMaxi", "Maxi", "GrilleMaxi", "LabEffMax"},
        {"TSPrix", "Prix Vente", "GrillePrix", "LabPrix"},
        {"TSValInv", "Val. Inventaire", "GrilleValInv", "LabValInv"},
        {"TSAchat", "Achat", "GrilleAchat", "LabAchat"},
        {"TSPrixAchat", "Prix Achat", "GrillePrixAchat", "LabPrixAchat"},
        {"TSMouvement", "Mouvement", "GrilleMvt", "LabFinAnnee"},
        {"TSProCha", "Produits/Charges", "GrilleProCha", "LabProChaT"},
        {"TSResultats", "Resultats", nullptr, nullptr},
    };
    GridModel* grids[Editor::kGridCount] = {};
    int tag = 0;
    for (int p = 0; p < Editor::kPageCount; ++p) {
        auto* page = new QWidget(PC);
        page->setObjectName(defs[p].name);
        pages_[p] = page;
        auto* box = new QVBoxLayout(page);
        if (defs[p].grid) {
            titles_[tag] = tarvel::qt::boldLabel(defs[p].titleName, page);
            titles_[tag]->setText(toQString(editor_.texts.gridTitles[tag]));
            box->addWidget(titles_[tag]);
            auto* row = new QHBoxLayout;
            tarvel::qt::GridView* view = newGrid(defs[p].grid, page);
            grids[tag] = &view->grid();
            row->addWidget(view, 1);
            if (p == Editor::kMouvement) {
                auto* res = tarvel::qt::makeNamed<QGroupBox>("LabResTroupeau", QString::fromUtf8("Résultats"), page);
                auto* rl = new QVBoxLayout(res);
                TVEffectifView = new tarvel::qt::TreeView(TVEffectif, res);
                TVEffectifView->setObjectName("TVEffectif");
                TVValeurView = new tarvel::qt::TreeView(TVValeur, res);
                TVValeurView->setObjectName("TVValeur");
                rl->addWidget(TVEffectifView);
                rl->addWidget(TVValeurView);
                res->setFixedWidth(170);
                row->addWidget(res);
            }
            box->addLayout(row, 1);
            ++tag;
        } else if (p == Editor::kNature) {
            auto* group = tarvel::qt::makeNamed<QGroupBox>("GroupBox1", QString::fromUtf8("Les Troupeaux"), page);
            auto* gl = new QVBoxLayout(group);
            LBTroupeauView = new tarvel::qt::ListBoxView(editor_.LBTroupeau, group);
            LBTroupeauView->setObjectName("LBTroupeau");
            gl->addWidget(LBTroupeauView, 1);
            BtBnSup = tarvel::qt::addButton(group, gl, "BtBnSup", QString::fromUtf8("Supprimer"));
            group->setFixedWidth(260);
            box->addWidget(group, 1, Qt::AlignLeft);
        } else {
            auto* row = new QHBoxLayout;
            auto* kept = tarvel::qt::makeNamed<QGroupBox>("GBTrARetenir", QString::fromUtf8("Troupeaux à Retenir"), page);
            auto* kl = new QVBoxLayout(kept);
            ChLBView = new tarvel::qt::ListBoxView(editor_.ChLBTrARetenir, kept);
            ChLBView->setObjectName("ChLBTrARetenir");
            kl->addWidget(ChLBView);
            TVResultatView = new tarvel::qt::TreeView(TVResultat, page);
            TVResultatView->setObjectName("TVResultat");
            auto* out = tarvel::qt::makeNamed<QGroupBox>("GBSortie", QString::fromUtf8("Sortie sur"), page);
            auto* ol = new QVBoxLayout(out);
            RBEcran = tarvel::qt::makeNamed<QRadioButton>("RBEcran", QString::fromUtf8("Ecran"), out);
            RBImp = tarvel::qt::makeNamed<QRadioButton>("RBImp", QString::fromUtf8("Imprimante"), out);
            RBExcel = tarvel::qt::makeNamed<QRadioButton>("RBExcel", QString::fromUtf8("Tableur"), out);
            RBEcran->setChecked(true);
            for (QRadioButton* b : {RBEcran, RBImp, RBExcel}) ol->addWidget(b);
            ol->addStretch(1);
            row->addWidget(kept);
            row->addWidget(TVResultatView);
            row->addWidget(out);
            box->addLayout(row, 1);
        }
        PC->addTab(page, QString::fromUtf8(defs[p].caption));
    }
    editor_.setGrids(grids);
    IniArbresResultat();

    // The commands of the page shown, on a line of their own under the pages: on
    // the bottom panel they made the window wider than the screen.
    auto* commands = new QHBoxLayout;
    commands->setContentsMargins(0, 0, 0, 0);
    static_cast<QVBoxLayout*>(Centre->layout())->addLayout(commands);
    auto button = [&](const char* name, const char* caption, const char* hint) {
        QPushButton* b = tarvel::qt::addButton(Centre, commands, name, QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    BtBnSansBorne = button("BtBnSansBorne", "Sans Borne", "Pas de maximum");
    BtBnRien = button("BtBnRien", "Rien", "Vide la cellule");
    BtBnProcha = button("BtBnProcha", "Produits Charges", "Ateliers animaux");
    BtReportDroit = button("BtReportDroit", "→", "Report A Droite");
    BtReportBas = button("BtReportBas", "↓", "Recopie En Bas");
    commands->addStretch(1);
    // The page's grid to a workbook, as it shows.
    addSendToWorkbookButton(*this);

    connect(PC, &QTabWidget::currentChanged, this, [this](int index) {
        if (!refreshing_) choosePage(static_cast<Editor::Page>(index));
    });
    connect(RGCouSAvec, &QRadioButton::clicked, this, [this] { editor_.RGCouSClick(0); });
    connect(RGCouSConstant, &QRadioButton::clicked, this, [this] { editor_.RGCouSClick(1); });
    connect(BtBnSimuler, &QPushButton::clicked, this, [this] { editor_.BtBnSimulerClick(); });
    connect(BtBnMazVenteAchat, &QPushButton::clicked, this, [this] { editor_.BtBnMazVenteAchatClick(); });
    connect(BtBnMazMvt, &QPushButton::clicked, this, [this] { editor_.BtBnMazMvtClick(); });
    connect(BtBnSansBorne, &QPushButton::clicked, this, [this] { editor_.BtBnSansBorneClick(); });
    connect(BtBnRien, &QPushButton::clicked, this, [this] { editor_.BtBnRienClick(); });
    connect(BtReportDroit, &QPushButton::clicked, this, [this] { editor_.BtReportDroitClick(); });
    connect(BtReportBas, &QPushButton::clicked, this, [this] { editor_.BtReportBasClick(); });
    connect(BtBnSup, &QPushButton::clicked, this, [this] { editor_.BtBnSupClick(); });
    tarvel::qt::bindHelpButton(BtBnAide);
    connect(BtBnProcha, &QPushButton::clicked, this, [this] {
        if (showActivityPicker) showActivityPicker();
    });
    connect(RBEcran, &QRadioButton::clicked, this, [this] { editor_.sortie = Editor::Target::Screen; });
    connect(RBImp, &QRadioButton::clicked, this, [this] { editor_.sortie = Editor::Target::Report; });
    connect(RBExcel, &QRadioButton::clicked, this, [this] { editor_.sortie = Editor::Target::Spreadsheet; });
    TVResultat.OnClick = [this] { resultClicked(TVResultat, 0, false); };
    TVEffectif.OnClick = [this] { resultClicked(TVEffectif, 0, true); };
    TVValeur.OnClick = [this] { resultClicked(TVValeur, 3, true); };

    editor_.refresh = [this] { refresh(); };
    editor_.showTable = [this](const tarvel::ui::HerdTable& t) {
        TForme01Frm* table = outputTable.get();
        if (!table) return;
        // A fresh table: the chart's last one must not be redrawn over it.
        table->startTable();
        table->raise();
        t.writeTo(*table);
    };
    refresh();
}

TTroupeauFrm::~TTroupeauFrm() {
    editor_.refresh = nullptr;
    TVResultat.OnClick = nullptr;
    TVEffectif.OnClick = nullptr;
    TVValeur.OnClick = nullptr;
    delete LBTroupeauView;
    delete ChLBView;
    delete TVResultatView;
    delete TVEffectifView;
    delete TVValeurView;
}

void TTroupeauFrm::openOn(CL_Agriculteur& farm) {
    editor_.open(farm);
    show();
    raise();
    activateWindow();
    FormActivate();
}

void TTroupeauFrm::FormActivate() {
    if (!editor_.Initialise) RGCouSAvec->setChecked(!editor_.sim.Constant);
    editor_.activate();
    refresh();
}

bool TTroupeauFrm::FormCloseQuery() { return editor_.closeQuery(); }

bool TTroupeauFrm::hasUnsavedChanges() const { return LabelModifieVisible() || editor_.AStocker; }

void TTroupeauFrm::choosePage(Editor::Page page) {
    editor_.choosePage(page);
    refresh();
}

void TTroupeauFrm::movementConfirmed() { editor_.movementConfirmed(); }

void TTroupeauFrm::FormHelp() { tarvel::qt::requestHelp(kHerdHelpContext); }

void TTroupeauFrm::refresh() {
    refreshing_ = true;
    {
        QSignalBlocker block(PC);
        PC->setCurrentIndex(editor_.page);
    }
    LabNom->setText(toQString(editor_.LabNomTroupeau));
    const bool report = editor_.reportShown;
    BtReportDroit->setVisible(report);
    BtReportBas->setVisible(report);
    ChBRepTout->setVisible(report);
    BtBnSansBorne->setVisible(editor_.sansBorneShown);
    BtBnProcha->setEnabled(static_cast<bool>(showActivityPicker));
    if (LBTroupeauView) LBTroupeauView->syncFromList();
    refreshing_ = false;
}

// ----- result trees

void TTroupeauFrm::IniArbresResultat() {
    const auto cap = [this](const char* key, const char* french) {
        const std::string c = caption(key);
        return c.empty() ? std::string(french) : c;
    };
    const std::string effectif = cap("LC_Effectif", "Effectif"), achat = cap("LC_Achat", "Achat"),
                      vente = cap("LC_Vente", "Vente"), valeur = cap("LC_Valeur", "Valeur"),
                      inventaire = cap("LC_Inventaire", "Inventaire"), prodCha = cap("LC_ProdCha", "Produits/Charges"),
                      quantite = cap("LC_Quantite", "Quantit\xe9");
    auto fill = [&](TreeModel& tree, bool numbers, bool values, bool productsCharges) {
        tree.Clear();
        if (numbers) {
            TreeNode* n = tree.AddChild(nullptr, effectif);
            tree.AddChild(n, achat);
            tree.AddChild(n, vente);
        }
        if (values) {
            TreeNode* v = tree.AddChild(nullptr, valeur);
            tree.AddChild(v, achat);
            tree.AddChild(v, vente);
            tree.AddChild(v, inventaire);
        }
        if (productsCharges) {
            TreeNode* p = tree.AddChild(nullptr, prodCha);
            tree.AddChild(p, quantite);
            tree.AddChild(p, valeur);
        }
    };
    fill(TVResultat, true, true, true);
    fill(TVEffectif, true, false, false);
    fill(TVValeur, false, true, false);
    for (TreeModel* tree : {&TVResultat, &TVEffectif, &TVValeur}) tree->FullExpand();
}

void TTroupeauFrm::resultClicked(TreeModel& tree, int offset, bool movementPage) {
    const TreeNode* chosen = tree.Selected();
    int position = offset;
    if (!chosen) return;
    for (const TreeNode* n : tree.nodesInOrder()) {
        if (n == chosen) break;
        ++position;
    }
    TVResultatClick(position, movementPage);
}

// ----- captions

void TTroupeauFrm::TexteCaption(CL_Trad& trad) {
    TForme00Frm::TexteCaption(trad);
    Editor::Texts& t = editor_.texts;
    const auto take = [this](std::string& into, const char* key) {
        const std::string c = caption(key);
        if (!c.empty()) into = c;
    };
    take(t.nom, "LC_Nom");
    take(t.debut, "LC_Debut");
    take(t.repro, "LC_Repro");
    take(t.total, "LC_Total");
    take(t.totalRepro, "LC_TotalRepro");
    take(t.totalAutres, "LC_TotalAutres");
    take(t.effAchat, "LC_EffAchat");
    take(t.effVente, "LC_EffVente");
    take(t.valAchat, "LC_ValAchat");
    take(t.valVente, "LC_ValVente");
    take(t.valInv, "LC_ValInv");
    take(t.gridTitles[Editor::gMaxi], "LC_LabEffMax");
    take(t.gridTitles[Editor::gPrix], "LC_LabPrix");
    take(t.gridTitles[Editor::gValInv], "LC_LabValInv");
    take(t.gridTitles[Editor::gAchat], "LC_LabAchat");
    take(t.gridTitles[Editor::gPrixAchat], "LC_LabPrixAchat");
    take(t.gridTitles[Editor::gMvt], "LC_LabFinAnnee");
    take(t.gridTitles[Editor::gProCha], "LC_ProChaT");
}

void TTroupeauFrm::IniCaption() {
    TForme00Frm::IniCaption();
    // The base titles the grids only once they are set up; the labels above them follow the language at once.
    showGridTitles();
    IniArbresResultat();
}

void TTroupeauFrm::showGridTitles() {
    for (int t = 0; t < Editor::kGridCount; ++t)
        if (titles_[t]) titles_[t]->setText(toQString(editor_.texts.gridTitles[t]));
}

void TTroupeauFrm::titleGrids() {
    showGridTitles();
    for (int t = 0; t < Editor::kGridCount; ++t) editor_.IniGrille(editor_.grid(t));
}
