#pragma once

#include <functional>
#include <string>
#include <vector>

#include "variation/trend_base_editor.h"

struct CL_Delta;
struct CL_Item;
struct CL_Tendance;

namespace tarvel::ui {

// The price trend and scenario editor without any window: one set's item lines
// in a grid (row number, item, category, base price, the first ten values), in
// percent or value form with 0 or 2 decimals; the copies, the geometric
// extension, deletions, the item picks, and the store of the grid into the set.
//
// A line made by a pick belongs to its row until the set takes it at a store.
// A value cell is read back only when its text differs from the one shown: a
// value rounded for display is never stored rounded.
class PriceTrendEditor : public TrendEditorBase {
public:
    static constexpr int kBaseDecimals = 2;

    PriceTrendEditor(tarvel::platform::GridModel& grid, EditorServices services);
    ~PriceTrendEditor() override;

    // ----- state (the set, its name, the form of the values: TrendEditorBase)
    int family = 0;          // 0 products, 1 charges, 21 externalities
    int kind = 1;            // 1 trend, 5 scenario
    std::string familyText;  // heading of the item column
    int firstYear = 0;       // of the first value column of a trend

    // ----- hook to a window made elsewhere; it does nothing while empty
    std::function<void(CL_Tendance&)> openNotes;  // the notes editor on the set

    // ----- opening, as the managers do it
    // Shows a set of a family and kind, the family's name heading the item column.
    void open(CL_Tendance* set, int family, int kind, const std::string& familyText);
    // Shows the current set afresh from its lines ("Modifié !" hidden).
    void AfficheTendance();
    // Layout and headings of the grid for the Tag.
    void IniGrilleTendance();
    virtual void FormatGrille();
    // The set going away (deleted, data read again): nothing of it is kept.
    void forgetSet() override;

    // ----- template steps
    void Personnaliser() override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel&) override { StockerTendance(); }
    void FormActivate() override;
    bool FormCloseQuery() override;

    // The grid into the set's lines, no file write (only while "Modifié !" shows).
    virtual void StockerTendance();

    // ----- commands
    void RGPcentValClick(bool valueChosen);
    void BtBnPcentClick();
    void BtReportDroitClick();
    void BtReportBasClick();
    void BtRecopBasClick();
    void BtSupClick();
    void BtBnVideToutClick();
    void BtBnNotesClick();
    // After the workbook was read back into the grid.
    void readBackFromWorkbook() { showModified(true); }

    // The base of a line, what value mode multiplies by: its item's price here; an
    // editor of quantities gives the activity's quantity.
    virtual float baseOf(const CL_Delta& line) const;
    // The title row again, in the current language.
    void titleGrid();

protected:
    // A value cell is read against the line's base.
    float valueBase(const CL_Delta& line, int) const override { return baseOf(line); }
    void showRow(int row, const CL_Delta& line) override;
    // The cells readable, then StockerTendance.
    bool storeLines() override;
    // Heading of column 3 and what a line shows there: the item's category here.
    virtual std::string thirdColumnHeading() const;
    virtual std::string thirdColumnText(const CL_Delta& line) const;
    // Decimals of the cell the copy to the right rewrites.
    virtual int copyRightDecimals() const { return kBaseDecimals; }
    // Stores what was typed into the lines (no file write), then shows them in
    // the new form. Lines changed and not yet written keep "Modifié !" shown,
    // so that closing asks.
    void redisplayStoring(bool newValueMode, int newDecimals);

private:
    // The first value cell the store would read that holds no number of its field: it
    // is told and chosen; false then.
    bool valueCellsReadable();
    void renumberRows();
    std::string tradText(const char* key, const char* fallback) const;

    std::vector<CL_Delta*> deleted_;  // stored lines deleted in the grid, until the store
};

}  // namespace tarvel::ui
