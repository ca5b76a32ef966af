#pragma once

#include <functional>

#include "forms/TForme00Frm.h"
#include "model/data_follow.h"
#include "model/held_records.h"

class QPushButton;
struct CL_Agriculteur;

namespace tarvel::treasury {
class TreasurySettingsGrid;
}

// "Découvert et placements": the overdraft tiers and the placement of a farm, year by
// year, over the TreasurySettingsGrid the treasury session owns. The window mirrors the
// model's cells in Grille0 and forwards keys, edits and buttons to it.
//
// Hooks: none of its own. "Résultats" runs the model's showResults, which the
// coordinator wires to the treasury table's short list.
class TTresoDefOcccFrm : public TForme00Frm {
    Q_OBJECT
public:
    explicit TTresoDefOcccFrm(QWidget* parent = nullptr);
    ~TTresoDefOcccFrm() override;

    QPushButton* SansMaxi = nullptr;
    QPushButton* BtReportDroit = nullptr;
    QPushButton* BtRepToutDroit = nullptr;
    QPushButton* BtBnCalcul = nullptr;

    // The model the window shows (kept, not owned).
    void attach(tarvel::treasury::TreasurySettingsGrid& model);
    tarvel::treasury::TreasurySettingsGrid* model() const { return model_; }
    // The treasury menu's entry: the settings of this farm, shown.
    void openOn(CL_Agriculteur& farm);

    // Refilled from the farm's record, unless "Modifié !" shows: edits waiting to be
    // read back (say while the short list is looked at) are not thrown away.
    void FormActivate() override;
    // With "Modifié !" shown, the question of every data window: Yes reads the grid
    // back into the record, No drops the typed values, Cancel keeps the window.
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override;
    // Closed without a question, the typed values kept in the record: the farm goes.
    void closeStoring();

    void SansMaxiClick();
    void BtReportDroitClick();
    void BtRepToutDroitClick();
    void BtBnCalculClick();
    // The store button: the grid read back into the record, "Modifié !" hidden.
    void BtBnStockerClick();

    // The model's cells, cursor and mark shown again.
    void refresh();

protected:
    std::string followerName() const override { return "treasury settings"; }

private:
    void cellChanged(int col, int row);

    tarvel::treasury::TreasurySettingsGrid* model_ = nullptr;
    // Held by the grid form's follower: found again before the grid's values are stored.
    tarvel::model::HeldRecord<CL_Agriculteur>& farm_ = follower().record<CL_Agriculteur>();
    // Whether the farm of the grid is still in the data: its values may be stored.
    bool modelFarmHeld() const;
    bool refreshing_ = false;
};
