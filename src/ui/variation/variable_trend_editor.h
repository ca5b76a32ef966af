#pragma once

#include <functional>
#include <map>
#include <string>

#include "forms/grid_editors.h"
#include "variation/item_pick_editor.h"
#include "variation/variable_values.h"

struct CL_Agriculteur;
struct CL_Delta;
struct CL_Item;
struct CL_Tendance;

namespace tarvel::ui {

// The variable trend and scenario editor without any window: one set's variable
// lines in a grid (row number, variable, category, the current farm's value of
// year 1 as base, the first ten values), in percent or value form with 0 or 2
// decimals; the copies, the variable picks, and the store of the grid into the
// set, all or nothing.
//
// In value mode a cell shows the farm's value of its year times the line's
// percentage; a value cell is read back only when its text differs from the
// one shown, so a value rounded for display is never stored rounded.
class VariableTrendEditor : public SingleGridEditor, public ItemPickTarget {
public:
    VariableTrendEditor(tarvel::platform::GridModel& grid, EditorServices services);
    ~VariableTrendEditor() override;

    // ----- state
    CL_Tendance* Tendance = nullptr;  // the set shown; null when none
    // As the variables manager sets it: "Tendance " heads the values with years,
    // any other caption with letters.
    std::string Caption;
    std::string LabTitre;    // the set's name above the grid
    bool valueMode = false;  // "valeur" chosen in place of "pcent"
    int decimals = 0;        // of the base and the values: 0 or 2

    // ----- hooks to the window and the picker; each does nothing while empty
    std::function<void()> hidePicker;    // the variable picker hides
    std::function<void()> togglePicker;  // the variable picker shows or hides
    std::function<void()> closeWindow;   // after a store by the store button

    // ----- opening, as the variables manager does it
    // Shows a set under a caption, the grid's Tag the kind code (9 trend, 8 scenario)
    // the picker reads.
    void open(CL_Tendance* set, const std::string& caption, int tag);
    // The grid emptied and the current set shown afresh ("Modifié !" hidden).
    void AfficheTendance();
    // The set going away (deleted, data read again): nothing of it is kept.
    void forgetSet();
    // False (and the set forgotten) when the data were read again since the opening.
    bool setStillThere();
    // The farm whose values are the bases: the current farm.
    CL_Agriculteur* farm() const;

    // ----- template steps
    void Personnaliser() override {}
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel&) override {}
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel&) override {}
    void EntreeCell(int col, int row) override;
    // Stores the grid and writes the data file; false when either was refused
    // ("Modifié !" then stays).
    bool Stocker() override;
    void FormActivate() override;
    // Yes/No/Cancel when the grid holds changes, as every data window does.
    bool FormCloseQuery() override;

    // The grid into the set's lines, all or nothing, no file write (only while
    // "Modifié !" shows). In value mode a variable the current farm has no values
    // for, with cells to read, refuses the whole store with "Aucune valeur" and
    // its row becomes the current one; false then.
    bool StockerTendance();

    // ----- commands
    // With a change: store, write the data file, close. Without one: nothing.
    void BtBnStockerClick();
    // False when the grid could not be stored as read in the mode left: the mode stays.
    bool RGPcentValClick(bool valueChosen);
    void RGPrecisionClick(bool twoChosen);
    void BtReportDroitClick();
    void BtReportBasClick();
    void BtRecopBasClick();

    // ----- the variable pick into the current row (the picker's double click)
    PickResult pickItem(CL_Item* item) override;
    tarvel::platform::GridModel& Grille() const override { return *grid_; }
    // The line of a row, null when it holds none.
    CL_Delta* lineOf(int row) const;
    // The grid's layout and the headings of the variable and base columns.
    void FormatGrille();
    // The title row again, in the current language.
    void titleGrid();

protected:
    bool checkRows() override { return true; }
    // A value cell takes a number of its field (var::trendCellField on the year's farm value).
    bool ControleCell(int col, int row) override;

private:
    // Writes a row's base and ten values from its line, remembering the texts shown.
    void showRow(int row, const CL_Delta& line);
    void remember(int row);
    void copyDown(int col);
    void tellNoValue() const;

    // The value texts each line shows, to tell which cells the user changed.
    std::map<const CL_Delta*, variation::RowValueTexts> shown_;
    bool unwritten_ = false;  // lines changed in memory, the data file not yet written
    unsigned long openedGeneration_ = 0;
};

}  // namespace tarvel::ui
