#include "treasury/TTresoDefOcccFrm.h"
#include "treasury/treasury_session_editor.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "qt/help_viewer.h"

#include "common/CL_Trad.h"
#include "common/dialogs.h"
#include "forms/show_activated.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/widget_helpers.h"
#include "treasury/treasury_settings_grid.h"
#include "treasury/treasury_grid_window.h"

using tarvel::qt::makeNamed;
using tarvel::treasury::TreasurySettingsGrid;
using tarvel::ui::forwardAtCell;
using tarvel::ui::glyphButton;

TTresoDefOcccFrm::TTresoDefOcccFrm(QWidget* parent) : TForme00Frm(parent) {
    setObjectName("TresoDefOcccFrm");
    tarvel::qt::setHelpContext(this, tarvel::ui::kTreasuryHelpContext);
    addCaptions("TresoDefOccc");
    setWindowTitle(QString::fromUtf8("Découvert et placements"));
    resize(1000, 420);

    Grille0.setColCount(TreasurySettingsGrid::kCols);
    Grille0.setRowCount(TreasurySettingsGrid::kRows);
    Grille0.setFixedCols(1);
    Grille0.setFixedRows(1);
    Grille0.setColWidth(0, 128);
    Grille0View->tableModel()->ValuesRightAligned = true;
    // Every typed key goes to the model's filter, with the row it is typed in.
    for (int c = 1; c < TreasurySettingsGrid::kCols; ++c)
        Grille0.setKeyFilter(c, [this, c](char& key) {
            if (!model_ || !model_->Grille0KeyPress(c, Grille0.Row(), key)) key = 0;
        });
    Grille0.OnCellChanged = [this](int col, int row) { cellChanged(col, row); };

    // This window neither prints, exports nor orders its rows.
    BtBnImp->hide();
    BtBnExcel->hide();
    BtClasser->hide();
    PClasst->hide();
    ChBRepTout->setChecked(true);
    ReportTout = true;

    auto* top = static_cast<QHBoxLayout*>(PanHaut->layout());
    SansMaxi = makeNamed<QPushButton>("SansMaxi", QString::fromUtf8("Sans Maxi"), PanHaut);
    BtReportDroit =
        glyphButton(PanHaut, "BtReportDroit", "→", "Recopie à droite", this, [this] { BtReportDroitClick(); });
    BtRepToutDroit = glyphButton(PanHaut, "BtRepToutDroit", "⇉", "Recopie Tout a Droite", this,
                                 [this] { BtRepToutDroitClick(); });
    BtBnCalcul = makeNamed<QPushButton>("BtBnCalcul", QString::fromUtf8("Résultats"), PanHaut);
    int at = 1;  // after "Modifié !"
    for (QWidget* w : {static_cast<QWidget*>(SansMaxi), static_cast<QWidget*>(BtReportDroit),
                       static_cast<QWidget*>(BtRepToutDroit), static_cast<QWidget*>(BtBnCalcul)})
        top->insertWidget(at++, w);

    // The base's store step knows nothing of this model: the button is this window's.
    BtBnStocker->disconnect(this);
    connect(BtBnStocker, &QPushButton::clicked, this, [this] { BtBnStockerClick(); });
    connect(ChBRepTout, &QCheckBox::toggled, this, [this](bool on) {
        if (model_) model_->ReportTout = on;
    });
    connect(SansMaxi, &QPushButton::clicked, this, [this] { SansMaxiClick(); });
    connect(BtBnCalcul, &QPushButton::clicked, this, [this] { BtBnCalculClick(); });
}

TTresoDefOcccFrm::~TTresoDefOcccFrm() {
    Grille0.OnCellChanged = nullptr;
    Grille0.clearKeyFilters();
}

void TTresoDefOcccFrm::attach(TreasurySettingsGrid& model) {
    model_ = &model;
    model_->ReportTout = ChBRepTout->isChecked();
}

void TTresoDefOcccFrm::openOn(CL_Agriculteur& farm) {
    farm_.hold(&farm, watchedData());
    tarvel::ui::showActivated(*this);
}

void TTresoDefOcccFrm::FormActivate() {
    // The farm may have gone since (deleted, or the data replaced).
    CL_Agriculteur* farm = farm_.find(watchedData());
    if (!model_ || !farm) return;
    if (!(model_->modifiedShown() && model_->farm() == farm)) {
        model_->texts = TreasurySettingsGrid::Texts::fromTables(tarvel::ui::treasuryTableText);
        model_->FormActivate(*farm);
    }
    refresh();
}

void TTresoDefOcccFrm::refresh() {
    if (!model_) return;
    refreshing_ = true;
    for (int r = 0; r < TreasurySettingsGrid::kRows; ++r)
        for (int c = 0; c < TreasurySettingsGrid::kCols; ++c)
            if (Grille0.Cells(c, r) != model_->Grille0.cell(c, r)) Grille0.setCell(c, r, model_->Grille0.cell(c, r));
    refreshing_ = false;
    showModified(model_->modifiedShown());
}

void TTresoDefOcccFrm::cellChanged(int col, int row) {
    if (refreshing_ || !model_) return;
    // A cell the model does not take goes back to what the model holds.
    if (!model_->cellEdited(col, row, Grille0.Cells(col, row))) {
        refreshing_ = true;
        Grille0.setCell(col, row, model_->Grille0.cell(col, row));
        refreshing_ = false;
        if (!model_->refusal.empty())
            tarvel::dialogs().message(model_->refusal, "", tarvel::Dialogs::Buttons::Ok, tarvel::Dialogs::Icon::Warning);
    }
    showModified(model_->modifiedShown());
}

void TTresoDefOcccFrm::SansMaxiClick() { forwardAtCell(*this, model_, Grille0, &TreasurySettingsGrid::SansMaxiClick); }
void TTresoDefOcccFrm::BtReportDroitClick() {
    forwardAtCell(*this, model_, Grille0, &TreasurySettingsGrid::BtReportDroitClick);
}
void TTresoDefOcccFrm::BtRepToutDroitClick() {
    forwardAtCell(*this, model_, Grille0, &TreasurySettingsGrid::BtRepToutDroitClick);
}

void TTresoDefOcccFrm::BtBnCalculClick() {
    if (!model_) return;
    model_->BtBnCalculClick();
    refresh();
}

bool TTresoDefOcccFrm::modelFarmHeld() const {
    // The grid's farm, by address only: stored into only while the data set holds it.
    return model_ && model_->farm() && farm_.find(watchedData()) == model_->farm();
}

void TTresoDefOcccFrm::BtBnStockerClick() {
    if (!modelFarmHeld()) return;
    model_->Stocker();
    refresh();
}

bool TTresoDefOcccFrm::FormCloseQuery() {
    if (!model_) return true;
    if (model_->modifiedShown() && modelFarmHeld()) {
        switch (askToStoreChanges()) {
            case tarvel::Dialogs::Answer::Yes: model_->Stocker(); break;
            case tarvel::Dialogs::Answer::No:
                // The typed values go: the grid is the record's again.
                if (CL_Agriculteur* farm = farm_.find(watchedData())) model_->FormActivate(*farm);
                break;
            default: return false;
        }
    }
    const bool closes = model_->FormCloseQuery();
    refresh();
    return closes;
}

bool TTresoDefOcccFrm::hasUnsavedChanges() const { return model_ && model_->modifiedShown(); }

void TTresoDefOcccFrm::closeStoring() {
    if (modelFarmHeld() && model_->modifiedShown()) model_->Stocker();
    refresh();
    hide();
}
