#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QPoint>

#include "forms/TForme0Frm.h"
#include "grid_model.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
struct CL_Repart;

namespace tarvel::qt {
class GridView;
}
namespace tarvel::treasury {
class TreasuryKeysGrid;
}

// "Répartition par élément et par année": the distribution keys of one list of the
// farm's result lines, item by year, over the TreasuryKeysGrid the treasury session
// owns. The window mirrors the model's cells in SG and forwards its buttons to it.
//
// Hooks, wired by the coordinator:
// - firstYear: the farm's first simulated year, for the year headings at each build;
// - showItemKey: a double click on a cell that has a key: the key window of that item
//   and year, given the key (keyOfCurrentCell) and the year heading (currentYearHeading);
// - chooseKey: a double click on a year cell of an item without a key: the key tree in
//   choose mode (the key window is set up on the same item and year first);
// - backToTreasury: the close button shows the treasury window again;
// - treasuryTopLeft: where the treasury window stands; each build puts this window
//   50 pixels below its top, at its left;
// - keyTreeToChoose: each build puts the key tree in choose mode.
// "Résultats" runs the model's showResults; the data file is written on closing by the
// model's writeDataFile. A key given from the key windows goes through the model's
// setKey; refresh() then shows it.
class TTresoRepartFrm : public TForme0Frm {
    Q_OBJECT
public:
    explicit TTresoRepartFrm(QWidget* parent = nullptr);
    ~TTresoRepartFrm() override;

    std::function<int()> firstYear;
    std::function<void()> showItemKey;
    std::function<void()> chooseKey;
    std::function<void()> backToTreasury;
    std::function<QPoint()> treasuryTopLeft;
    std::function<void()> keyTreeToChoose;

    tarvel::platform::GridModel SG;
    tarvel::qt::GridView* SGView = nullptr;
    QGroupBox* RGRepart = nullptr;
    QRadioButton* RGRepartValeur = nullptr;
    QRadioButton* RGRepartQuantite = nullptr;
    QCheckBox* ChBRepTout = nullptr;
    QPushButton *BtRepBas = nullptr, *BtReportDroit = nullptr, *BtRepToutDroit = nullptr;
    QPushButton *BtBnSup = nullptr, *BtBnVideTout = nullptr, *BtBnCalculVal = nullptr;
    QLabel* LabelModifie = nullptr;

    // The model the window shows (kept, not owned).
    void attach(tarvel::treasury::TreasuryKeysGrid& model);
    tarvel::treasury::TreasuryKeysGrid* model() const { return model_; }

    // "Valeur"/"Quantité" shown only for the lists whose keys may be either (the
    // treasury window says so when it chooses a list).
    void setRepartitionShown(bool shown);

    // Builds the grid at the first activation after a list was chosen, and shows the
    // model's cells at every activation (keys may have been given meanwhile).
    void FormActivate() override;
    // The data file written when keys changed; closing is always allowed.
    bool FormCloseQuery() override;
    bool hasUnsavedChanges() const override;

    void SGDblClick();
    void BtRepBasClick();
    void BtReportDroitClick();
    void BtRepToutDroitClick();
    void BtBnSupClick();
    void BtBnVideToutClick();
    void RGRepartClick();
    void BtBnCalculValClick();
    void BoutFermerClick();

    // The key of the current cell (null for none) and its year heading, for the key windows.
    CL_Repart* keyOfCurrentCell() const;
    std::string currentYearHeading() const;

    // The model's cells, title, switch, cursor and mark shown again.
    void refresh();

private:
    int switchItem() const;
    void toModelCursor();

    tarvel::treasury::TreasuryKeysGrid* model_ = nullptr;
};
