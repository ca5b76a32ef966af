#pragma once

#include "common/cell_table.h"
#include "forms/TForme00Frm.h"
#include "forms/precision_switch.h"

class QGroupBox;
class QRadioButton;
struct CL_Agriculteur;

// A read-only table of one farm over its ten simulated years: one grid of eleven
// columns under a row of years, shown with 0 or 2 decimals. The opener sets the farm
// and shows it; a derived table fills the grid (VersGrille) at every activation and
// when the precision changes.
class TAssolFrm : public TForme00Frm {
    Q_OBJECT
public:
    explicit TAssolFrm(QWidget* parent = nullptr);

    CL_Agriculteur* Agri = nullptr;
    QGroupBox* RGPrecision = nullptr;
    QRadioButton* RGPrecision0 = nullptr;
    QRadioButton* RGPrecision2 = nullptr;

    // The farm shown, then the window on its table.
    void showFarm(CL_Agriculteur* farm);
    // Agri while the data it belongs to are those loaded when it was given; none once
    // a file read or a purge replaced them.
    CL_Agriculteur* shownFarm() const;
    int decimals() const { return precision_.decimals(); }
    void RGPrecisionClick();

    bool FormCloseQuery() override { return true; }
    void DefinirLesGrilles() override;
    void Personnaliser() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;

protected:
    // The table into the grid, the fixed row and the column widths kept.
    void showTable(const CellTable& table);

private:
    tarvel::ui::PrecisionSwitch precision_;
    unsigned long farmGeneration_ = 0;
};
