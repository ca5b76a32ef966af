#include "forms/editor_services.h"
#include "qt/beside_keeper.h"
#include "sales/TCommercialisationFrm.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "forms/show_activated.h"
#include "forms/widget_tables.h"
#include "model/CL_Item.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "model/held_records.h"
#include "output/TForme01Frm.h"
#include "qt/grid_view.h"
#include "shell/help_book.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "tree_model.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;
using tarvel::ui::clickButton;
using tarvel::ui::SalesPlanEditor;

namespace {

// Tells the editor which grid has the focus.
class FocusWatcher : public QObject {
public:
    FocusWatcher(QObject* parent, std::function<void()> entered) : QObject(parent), entered_(std::move(entered)) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) entered_();
        return false;
    }

private:
    std::function<void()> entered_;
};

}  // namespace

TCommercialisationFrm::TCommercialisationFrm(QWidget* parent)
    : TForme0Frm(parent), editor_(tarvel::ui::programEditorServices().data) {
    setUpWindow("CommercialisationFrm", "Commercialisation", QString::fromUtf8("Commercialisation"),
                tarvel::shell::kSalesPlanHelpContext);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    auto* top = makeNamed<QFrame>("PanelHaut", this);
    auto* topLayout = new QHBoxLayout(top);
    LabProduit = makeNamed<QLabel>("LabProduit", QString::fromUtf8("Produit"), top);
    LabNomProduit = makeNamed<QLabel>("LabNomProduit", QString(), top);
    QFont bold = LabNomProduit->font();
    bold.setBold(true);
    LabNomProduit->setFont(bold);
    BtBnProduit = clickButton(top, "BtBnProduit", "Produits", this, [this] { BtBnProduitClick(); });
    LabAnnee = makeNamed<QLabel>("LabAnnee", QString::fromUtf8("Année"), top);
    CBAn = makeNamed<QComboBox>("CBAn", top);
    LabelModifie = makeNamed<QLabel>("LabelModifie", QString::fromUtf8("Modifié !"), top);
    LabelModifie->setStyleSheet("color: red");
    LabelModifie->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{LabProduit, LabNomProduit, BtBnProduit, LabAnnee, CBAn})
        topLayout->addWidget(w);
    topLayout->addStretch(1);
    topLayout->addWidget(LabelModifie);
    layout->insertWidget(0, top);

    GrilleProdView = new tarvel::qt::GridView(editor_.GrilleProd, this);
    GrilleProdView->setObjectName("GrilleProd");
    GrilleProdView->tableModel()->ValuesRightAligned = true;
    GrilleProdView->setMaximumHeight(140);
    layout->insertWidget(1, GrilleProdView);

    auto* commands = makeNamed<QFrame>("PanelCommandes", this);
    auto* cmd = new QHBoxLayout(commands);
    BtBnReportDroit = clickButton(commands, "BtBnReportDroit", "Report A Droite", this,
                                  [this] { editor_.BtBnReportDroitClick(); });
    ChBRepTout = makeNamed<QCheckBox>("ChBRepTout", QString::fromUtf8("Report Tout"), commands);
    BtBnReste = clickButton(commands, "BtBnReste", "Reste", this, [this] { editor_.BtBnResteClick(); });
    CBAnCopie = makeNamed<QComboBox>("CBAnCopie", commands);
    BtBnCopier = clickButton(commands, "BtBnCopier", "Copier Vers", this, [this] { editor_.BtBnCopierClick(); });
    BtBnCopieTout =
        clickButton(commands, "BtBnCopieTout", "Copie Vers Tout", this, [this] { editor_.BtBnCopieToutClick(); });
    auto* tables = makeNamed<QGroupBox>("S1", QString::fromUtf8("Synthèse"), commands);
    auto* tablesLayout = new QGridLayout(tables);
    LabQuant = makeNamed<QLabel>("LabQuant", QString::fromUtf8("Quantité"), tables);
    LabVal = makeNamed<QLabel>("LabVal", QString::fromUtf8("Valeur"), tables);
    BtBnVenteQ = clickButton(tables, "BtBnVenteQ", "Vente", this, [this] { BtBnVenteClick(false); });
    BtBnVenteVal = clickButton(tables, "BtBnVenteVal", "Vente", this, [this] { BtBnVenteClick(true); });
    BtBnStockQ = clickButton(tables, "BtBnStockQ", "Stock", this, [this] { BtBnStockClick(false); });
    BtBnStockVal = clickButton(tables, "BtBnStockVal", "Stock", this, [this] { BtBnStockClick(true); });
    tablesLayout->addWidget(LabQuant, 0, 0);
    tablesLayout->addWidget(BtBnVenteQ, 0, 1);
    tablesLayout->addWidget(BtBnStockQ, 0, 2);
    tablesLayout->addWidget(LabVal, 1, 0);
    tablesLayout->addWidget(BtBnVenteVal, 1, 1);
    tablesLayout->addWidget(BtBnStockVal, 1, 2);
    RgSupprime = tarvel::ui::radioGroup(
        commands, "RgSupprime", "Supprimer",
        {{"RgSupprime0", "Produit En Cours", &RgSupprime0}, {"RgSupprime1", "Tous", &RgSupprime1}}, -1, true);
    // The carrying and copying commands in two rows beside the two groups: on one
    // line, longer captions (Dutch, Portuguese) made the window wider than the screen.
    auto* copying = new QGridLayout;
    copying->addWidget(BtBnReportDroit, 0, 0);
    copying->addWidget(ChBRepTout, 0, 1);
    copying->addWidget(BtBnReste, 0, 2);
    copying->addWidget(CBAnCopie, 1, 0);
    copying->addWidget(BtBnCopier, 1, 1);
    copying->addWidget(BtBnCopieTout, 1, 2);
    cmd->addLayout(copying);
    cmd->addWidget(tables);
    cmd->addWidget(RgSupprime);
    cmd->addStretch(1);
    layout->insertWidget(2, commands);

    GrilleCommView = new tarvel::qt::GridView(editor_.GrilleComm, this);
    GrilleCommView->setObjectName("GrilleComm");
    GrilleCommView->tableModel()->ValuesRightAligned = true;
    layout->insertWidget(3, GrilleCommView, 1);
    if (QLayoutItem* stretch = layout->takeAt(4)) delete stretch;

    GrilleProdView->installEventFilter(new FocusWatcher(this, [this] { editor_.enterGrid(true); }));
    GrilleCommView->installEventFilter(new FocusWatcher(this, [this] { editor_.enterGrid(false); }));
    editor_.stateChanged = [this] { refresh(); };
    CBAn->setToolTip(toQString(SalesPlanEditor::yearListText()));

    connect(CBAn, qOverload<int>(&QComboBox::activated), this, [this](int i) {
        if (editor_.CBAnClick(i)) scrollProduction();
    });
    connect(CBAnCopie, qOverload<int>(&QComboBox::activated), this, [this](int i) { editor_.CBAnCopieClick(i); });
    connect(ChBRepTout, &QCheckBox::toggled, this, [this](bool on) { editor_.ReportTout = on; });
    connect(RgSupprime0, &QRadioButton::clicked, this, [this] { RgSupprimeClick(0); });
    connect(RgSupprime1, &QRadioButton::clicked, this, [this] { RgSupprimeClick(1); });
    refresh();
}

TCommercialisationFrm::~TCommercialisationFrm() {
    editor_.stateChanged = nullptr;
    // The views watch the editor's grids, members that go before the base deletes its children.
    delete GrilleProdView;
    delete GrilleCommView;
}

void TCommercialisationFrm::refresh() {
    if (refreshing_) return;
    refreshing_ = true;
    LabNomProduit->setText(toQString(editor_.productLabel()));
    LabelModifie->setVisible(editor_.modifiedShown());
    const auto& items = editor_.yearItems();
    if (CBAn->count() != static_cast<int>(items.size()) ||
        (!items.empty() && CBAn->itemText(0) != toQString(items.front()))) {
        CBAn->clear();
        CBAnCopie->clear();
        for (const std::string& y : items) {
            CBAn->addItem(toQString(y));
            CBAnCopie->addItem(toQString(y));
        }
    }
    if (CBAn->currentIndex() != editor_.yearIndex()) CBAn->setCurrentIndex(editor_.yearIndex());
    if (CBAnCopie->currentIndex() != editor_.copyIndex()) CBAnCopie->setCurrentIndex(editor_.copyIndex());
    BtBnReportDroit->setEnabled(editor_.prodGridFocused());
    refreshing_ = false;
}

void TCommercialisationFrm::scrollProduction() {
    // The first column shown: the first simulated year, or the year chosen before it.
    const QModelIndex last = GrilleProdView->model()->index(0, GrilleProdView->model()->columnCount() - 1);
    GrilleProdView->scrollTo(last);
    GrilleProdView->scrollTo(GrilleProdView->model()->index(0, editor_.prodLeftColumn()));
}

void TCommercialisationFrm::openOn(CL_Agriculteur& farm) {
    editor_.openOn(farm);
    tarvel::ui::showActivated(*this);
}

void TCommercialisationFrm::FormActivate() {
    const bool wasPrepared = editor_.prepared();
    editor_.FormActivate();
    if (!wasPrepared && editor_.prepared()) {
        scrollProduction();
        if (auto* p = picker.get()) p->hide();
    }
    refresh();
}

void TCommercialisationFrm::IniCaption() {
    TForme0Frm::IniCaption();
    if (auto* p = picker.get()) p->setWindowTitle(BtBnProduit->text());
    CBAn->setToolTip(toQString(SalesPlanEditor::yearListText()));
}

bool TCommercialisationFrm::FormCloseQuery() { return editor_.FormCloseQuery(); }

void TCommercialisationFrm::closeEvent(QCloseEvent* event) {
    TForme0Frm::closeEvent(event);
    if (event->isAccepted())
        if (auto* p = picker.get()) p->hide();
}

void TCommercialisationFrm::ChoixProduit(CL_Item* product) {
    editor_.ChoixProduit(product);
    refresh();
}

void TCommercialisationFrm::BtBnProduitClick() {
    if (!editor_.BtBnProduitClick()) return;
    TTVChoixProduitFrm* p = picker.get();
    if (!p || !editor_.farm()) return;
    RemplirTVProduitsUtilises(p->TV, *editor_.farm());
    p->chosen = [this](CL_Item* product) { ChoixProduit(product); };
    // Beside the window: over it, it hid the current year's Production and Reste.
    // Given its window before it shows: it shows as that window's.
    tarvel::qt::keepBeside(p, this);
    p->show();
    p->raise();
}

void TCommercialisationFrm::showTable(SalesPlanEditor::Table kind) {
    auto t = editor_.table(kind);
    refresh();
    TForme01Frm* out = outputTable.get();
    if (!t || !out) return;
    out->startTable();
    t->writeTo(*out);
    out->raise();
}

void TCommercialisationFrm::BtBnVenteClick(bool value) {
    showTable(value ? SalesPlanEditor::Table::ValueSold : SalesPlanEditor::Table::QuantitySold);
}

void TCommercialisationFrm::BtBnStockClick(bool value) {
    showTable(value ? SalesPlanEditor::Table::StockValue : SalesPlanEditor::Table::StockQuantity);
}

void TCommercialisationFrm::RgSupprimeClick(int item) {
    editor_.RgSupprimeClick(item);
    // The group goes back to no choice.
    RgSupprime0->setAutoExclusive(false);
    RgSupprime1->setAutoExclusive(false);
    RgSupprime0->setChecked(false);
    RgSupprime1->setChecked(false);
    RgSupprime0->setAutoExclusive(true);
    RgSupprime1->setAutoExclusive(true);
    refresh();
}

// ---------------------------------------------------------------- TTVChoixProduitFrm

TTVChoixProduitFrm::TTVChoixProduitFrm(QWidget* parent) : TTVChoixFrm(parent) {
    setObjectName("TVChoixProduitFrm");
    setWindowTitle(QString::fromUtf8("Produits"));
    TV.OnClick = [this] { TVClick(); };
}

void TTVChoixProduitFrm::TVClick() {
    tarvel::platform::TreeNode* node = TV.Selected();
    if (!node || node->Level() < 1 || !chosen) return;
    // A product deleted since the tree was filled is chosen no more.
    if (auto* product = tarvel::model::foundAgain(tarvel::ui::programEditorServices().data, node->Objects<CL_Item>(),
                                                  node->Data().recordId()))
        chosen(product);
}
