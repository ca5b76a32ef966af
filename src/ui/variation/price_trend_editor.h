#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "forms/grid_editors.h"
#include "variation/item_pick_editor.h"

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
class PriceTrendEditor : public SingleGridEditor, public ItemPickTarget {
public:
    static constexpr int kBaseDecimals = 2;

    PriceTrendEditor(tarvel::platform::GridModel& grid, EditorServices services);
    ~PriceTrendEditor() override;

    // ----- state
    CL_Tendance* Tendance = nullptr;  // the set shown; null when none
    int family = 0;                   // 0 products, 1 charges, 21 externalities
    int kind = 1;                     // 1 trend, 5 scenario
    std::string familyText;           // heading of the item column
    std::string LabTitre;             // the set's name above the grid
    bool valueMode = false;           // "valeur" chosen in place of "pcent"
    int decimals = 0;                 // of the values: 0 or 2
    int firstYear = 0;                // of the first value column of a trend

    // ----- hooks to windows made elsewhere; each does nothing while empty
    std::function<void(CL_Tendance&)> openNotes;  // the notes editor on the set
    std::function<void()> hidePicker;             // the item picker hides
    std::function<void()> togglePicker;           // the item picker shows or hides

    // ----- opening, as the managers do it
    // Shows a set of a family and kind, the family's name heading the item column.
    void open(CL_Tendance* set, int family, int kind, const std::string& familyText);
    // Shows the current set afresh from its lines ("Modifié !" hidden).
    void AfficheTendance();
    // Layout and headings of the grid for the Tag.
    void IniGrilleTendance();
    virtual void FormatGrille();
    // The set going away (deleted, data read again): nothing of it is kept.
    void forgetSet();
    // False (and the set forgotten) when the data were read again since the opening:
    // the set shown is gone with them.
    bool setStillThere();

    // ----- template steps
    void Personnaliser() override;
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel&) override {}
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel&) override { StockerTendance(); }
    void EntreeCell(int col, int row) override;
    bool Stocker() override;
    void FormActivate() override;
    bool FormCloseQuery() override;

    // The grid into the set's lines, no file write (only while "Modifié !" shows).
    virtual void StockerTendance();

    // ----- commands
    void RGPcentValClick(bool valueChosen);
    virtual void RGPrecisionClick(bool twoChosen);
    void BtBnPcentClick();
    void BtReportDroitClick();
    void BtReportBasClick();
    void BtRecopBasClick();
    void BtSupClick();
    void BtBnVideToutClick();
    void BtBnNotesClick();
    // After the workbook was read back into the grid.
    void readBackFromWorkbook() { showModified(true); }

    // ----- the item pick into the current row (the price picker's double click)
    PickResult pickItem(CL_Item* item) override;

    tarvel::platform::GridModel& Grille() const override { return *grid_; }
    // The line of a row, null when it holds none.
    CL_Delta* lineOf(int row) const;
    // The base of a line, what value mode multiplies by: its item's price here; an
    // editor of quantities gives the activity's quantity.
    virtual float baseOf(const CL_Delta& line) const;
    // The title row again, in the current language.
    void titleGrid();

protected:
    bool checkRows() override { return true; }
    // A value cell takes a number of its field (var::trendCellField on the line's base).
    bool ControleCell(int col, int row) override;

    // Writes a row's base and ten values from its line, remembering the texts shown.
    virtual void showRow(int row, const CL_Delta& line);
    // The texts a row shows now count as unchanged.
    void remember(int row);
    // Heading of column 3 and what a line shows there: the item's category here.
    virtual std::string thirdColumnHeading() const;
    virtual std::string thirdColumnText(const CL_Delta& line) const;
    // Decimals of the cell the copy to the right rewrites.
    virtual int copyRightDecimals() const { return kBaseDecimals; }
    // Stores what was typed into the lines (no file write), then shows them in
    // the new form. Lines changed and not yet written keep "Modifié !" shown,
    // so that closing asks.
    void redisplayStoring(bool newValueMode, int newDecimals);
    // The set's lines changed in memory: "Modifié !" shows until the file is written.
    void linesChangedInMemory();

private:
    // The first value cell the store would read that holds no number of its field: it
    // is told and chosen; false then.
    bool valueCellsReadable();
    void renumberRows();
    void copyDown(int col);
    std::string tradText(const char* key, const char* fallback) const;

    std::vector<CL_Delta*> deleted_;  // stored lines deleted in the grid, until the store
    // The value texts each line shows, to tell which cells the user changed.
    std::map<const CL_Delta*, std::array<std::string, 10>> shown_;
    bool unwritten_ = false;  // lines changed in memory, the data file not yet written
    unsigned long openedGeneration_ = 0;
};

}  // namespace tarvel::ui
