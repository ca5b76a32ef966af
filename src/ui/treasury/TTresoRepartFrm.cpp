#include "treasury/TTresoRepartFrm.h"
#include "treasury/treasury_session_editor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "qt/help_viewer.h"

#include "common/CL_Trad.h"
#include "forms/widget_tables.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "qt/widget_helpers.h"
#include "treasury/treasury_grid_window.h"
#include "treasury/treasury_keys_grid.h"
#include "treasury/treasury_keys_window_editor.h"

using tarvel::qt::makeNamed;
using tarvel::qt::toQString;
using tarvel::treasury::TreasuryKeysGrid;
using tarvel::ui::forwardAtCell;
using tarvel::ui::glyphButton;

TTresoRepartFrm::TTresoRepartFrm(QWidget* parent) : TForme0Frm(parent), SG(TreasuryKeysGrid::kCols, 2, 1, 1) {
    setObjectName("TresoRepartFrm");
    tarvel::qt::setHelpContext(this, tarvel::ui::kTreasuryHelpContext);
    addCaptions("TresoRepart");
    setWindowTitle(QString::fromUtf8("Répartition par élément et par année"));
    resize(1100, 600);
    auto* layout = static_cast<QVBoxLayout*>(this->layout());

    auto* top = makeNamed<QWidget>("PanHaut", this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 2, 4, 2);
    RGRepart = tarvel::ui::radioGroup(
        top, "RGRepart", "Repartition",
        {{"RGRepartValeur", "Valeur", &RGRepartValeur}, {"RGRepartQuantite", "Quantité", &RGRepartQuantite}});
    ChBRepTout = makeNamed<QCheckBox>("ChBRepTout", QString::fromUtf8("Report Tout"), top);
    ChBRepTout->setToolTip(QString::fromUtf8("Report tout ou seult si Vide"));
    ChBRepTout->setChecked(true);
    BtRepBas = glyphButton(top, "BtRepBas", "↓", "Report vers le Bas", this, [this] { BtRepBasClick(); });
    BtReportDroit =
        glyphButton(top, "BtReportDroit", "→", "Report à droite", this, [this] { BtReportDroitClick(); });
    BtRepToutDroit =
        glyphButton(top, "BtRepToutDroit", "⇉", "Recopie Tout a Droite", this, [this] { BtRepToutDroitClick(); });
    BtBnSup = glyphButton(top, "BtBnSup", "✕", "Supprimer la ligne", this, [this] { BtBnSupClick(); });
    BtBnVideTout = glyphButton(top, "BtBnVideTout", "∅", "Vide le Tableau", this, [this] { BtBnVideToutClick(); });
    BtBnCalculVal = makeNamed<QPushButton>("BtBnCalculVal", QString::fromUtf8("Résultats"), top);
    LabelModifie = makeNamed<QLabel>("LabelModifie", QString::fromUtf8("Modifié !"), top);
    QFont f = LabelModifie->font();
    f.setBold(true);
    LabelModifie->setFont(f);
    LabelModifie->setStyleSheet("color: red");
    LabelModifie->hide();
    for (QWidget* w : {static_cast<QWidget*>(RGRepart), static_cast<QWidget*>(ChBRepTout),
                       static_cast<QWidget*>(BtRepBas), static_cast<QWidget*>(BtReportDroit),
                       static_cast<QWidget*>(BtRepToutDroit), static_cast<QWidget*>(BtBnSup),
                       static_cast<QWidget*>(BtBnVideTout), static_cast<QWidget*>(BtBnCalculVal),
                       static_cast<QWidget*>(LabelModifie)})
        row->addWidget(w);
    row->addStretch(1);
    layout->insertWidget(0, top);

    SG.setName("SG");
    tarvel::platform::GridOptions o = SG.Options();
    o.editing = false;  // keys are given by the key windows and the copies, never typed
    o.alwaysShowEditor = false;
    o.drawFocusSelected = true;
    SG.setOptions(o);
    SG.setColWidth(0, 128);
    SGView = new tarvel::qt::GridView(SG, this);
    SGView->setObjectName("SG");
    fillBody(SGView);
    SG.OnDblClick = [this] { SGDblClick(); };

    connect(ChBRepTout, &QCheckBox::toggled, this, [this](bool on) {
        if (model_) model_->ReportTout = on;
    });
    connect(RGRepartValeur, &QRadioButton::clicked, this, [this] { RGRepartClick(); });
    connect(RGRepartQuantite, &QRadioButton::clicked, this, [this] { RGRepartClick(); });
    connect(BtBnCalculVal, &QPushButton::clicked, this, [this] { BtBnCalculValClick(); });
    connect(BoutFermer, &QPushButton::clicked, this, [this] { BoutFermerClick(); });
}

TTresoRepartFrm::~TTresoRepartFrm() {
    SG.OnDblClick = nullptr;
    // The view observes the grid: it goes first.
    delete SGView;
}

void TTresoRepartFrm::attach(TreasuryKeysGrid& model) {
    model_ = &model;
    model_->ReportTout = ChBRepTout->isChecked();
}

void TTresoRepartFrm::setRepartitionShown(bool shown) { RGRepart->setVisible(shown); }

int TTresoRepartFrm::switchItem() const { return RGRepartQuantite->isChecked() ? 1 : 0; }

void TTresoRepartFrm::FormActivate() {
    if (!model_) return;
    if (!model_->activated()) {
        model_->texts = TreasuryKeysGrid::Texts::fromTables(tarvel::ui::treasuryTableText);
        if (keyTreeToChoose) keyTreeToChoose();
        model_->FormActivate(firstYear ? firstYear() : 0);
        if (treasuryTopLeft) move(treasuryTopLeft() + QPoint(0, 50));
    }
    refresh();
}

void TTresoRepartFrm::refresh() {
    if (!model_) return;
    const CellTable& cells = model_->SG;
    if (SG.RowCount() != cells.RowCount) SG.setRowCount(cells.RowCount);
    for (int r = 0; r < cells.RowCount; ++r)
        for (int c = 0; c < TreasuryKeysGrid::kCols; ++c)
            if (SG.Cells(c, r) != cells.cell(c, r)) SG.setCell(c, r, cells.cell(c, r));
    if (!model_->title.empty()) setWindowTitle(toQString(model_->title));
    // The list of the externalities and of the small equipment set the switch themselves.
    const bool quantities = model_->ValQuant == tarvel::treasury::kQuantite;
    if (RGRepartQuantite->isChecked() != quantities) (quantities ? RGRepartQuantite : RGRepartValeur)->setChecked(true);
    if (ChBRepTout->isChecked() != model_->ReportTout) ChBRepTout->setChecked(model_->ReportTout);
    if (SG.contains(model_->Col, model_->Row)) SG.setCursor(model_->Col, model_->Row);
    LabelModifie->setVisible(model_->modifiedShown());
}

void TTresoRepartFrm::toModelCursor() {
    model_->Col = SG.Col();
    model_->Row = SG.Row();
}

CL_Repart* TTresoRepartFrm::keyOfCurrentCell() const { return model_ ? model_->keyOf(SG.Col(), SG.Row()) : nullptr; }

std::string TTresoRepartFrm::currentYearHeading() const {
    return model_ ? tarvel::ui::keyCellYear(*model_, SG.Col()) : std::string();
}

void TTresoRepartFrm::SGDblClick() {
    if (!model_) return;
    toModelCursor();
    switch (tarvel::ui::keyCellAction(*model_, SG.Col(), SG.Row())) {
        case tarvel::ui::KeyCellAction::ShowItemKey:
            if (showItemKey) showItemKey();
            break;
        case tarvel::ui::KeyCellAction::ChooseKey:
            if (chooseKey) chooseKey();
            break;
        case tarvel::ui::KeyCellAction::None: break;
    }
}

void TTresoRepartFrm::BtRepBasClick() { forwardAtCell(*this, model_, SG, &TreasuryKeysGrid::BtRepBasClick); }
void TTresoRepartFrm::BtReportDroitClick() { forwardAtCell(*this, model_, SG, &TreasuryKeysGrid::BtReportDroitClick); }
void TTresoRepartFrm::BtRepToutDroitClick() {
    forwardAtCell(*this, model_, SG, &TreasuryKeysGrid::BtRepToutDroitClick);
}
void TTresoRepartFrm::BtBnSupClick() { forwardAtCell(*this, model_, SG, &TreasuryKeysGrid::BtBnSupClick); }
void TTresoRepartFrm::BtBnVideToutClick() { forwardAtCell(*this, model_, SG, &TreasuryKeysGrid::BtBnVideToutClick); }

void TTresoRepartFrm::RGRepartClick() {
    if (!model_) return;
    model_->RGRepartClick(switchItem());
    refresh();
}

void TTresoRepartFrm::BtBnCalculValClick() {
    if (!model_) return;
    model_->BtBnCalculValClick(switchItem());
    refresh();
}

void TTresoRepartFrm::BoutFermerClick() {
    if (backToTreasury) backToTreasury();
}

bool TTresoRepartFrm::FormCloseQuery() {
    if (!model_) return true;
    const bool closes = model_->FormCloseQuery();
    refresh();
    return closes;
}

bool TTresoRepartFrm::hasUnsavedChanges() const { return model_ && model_->modifiedShown(); }
