#pragma once

#include "common/cell_table.h"
#include "forms/TForme00Frm.h"
#include "forms/precision_switch.h"
#include "output/crop_allocation.h"
#include "model/data_follow.h"
#include "model/held_records.h"

struct CL_Agriculteur;

// The crop allocation of one farm over its ten simulated years: a read-only grid of
// eleven columns under a row of years, shown with 0 or 2 decimals. The opener sets the
// farm and shows it; the grid is filled (VersGrille) at every activation and when the
// precision changes. The stock table derives from it and fills the grid its own way.
class TAssolFrm : public TForme00Frm, public tarvel::ui::PrecisionRadios {
    Q_OBJECT
public:
    explicit TAssolFrm(QWidget* parent = nullptr);

    // The farm shown, then the window on its table.
    void showFarm(CL_Agriculteur* farm);
    // The farm shown, found again; none once it went (removed, or the data replaced).
    CL_Agriculteur* shownFarm() const;
    int decimals() const { return precisionDecimals(); }
    void RGPrecisionClick();

    bool FormCloseQuery() override { return true; }
    void DefinirLesGrilles() override;
    void Personnaliser() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void TexteChaine(CL_Trad& trad) override;
    // The shared captions, then the table's own title over the data-entry one.
    void IniCaption() override;

    tarvel::output::CropAllocationTexts texts;

protected:
    // The table into the grid, the fixed row and the column widths kept.
    void showTable(const CellTable& table);

    // The crop allocation takes its caption from its texts; a derived table has its own.
    bool titledByTexts_ = true;

    std::string followerName() const override { return "crop allocation"; }

private:
    // Held by the grid form's follower; the grid is filled again at each activation.
    tarvel::model::HeldRecord<CL_Agriculteur>& shown_ = follower().record<CL_Agriculteur>();
};
