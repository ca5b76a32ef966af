#pragma once

#include <functional>
#include <string>

#include "variation/trend_base_editor.h"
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
class VariableTrendEditor : public TrendEditorBase {
public:
    VariableTrendEditor(tarvel::platform::GridModel& grid, EditorServices services);
    ~VariableTrendEditor() override;

    // ----- state (the set, its name, the form of the values: TrendEditorBase;
    // the decimals apply to the base as well)
    // As the variables manager sets it: "Tendance " heads the values with years,
    // any other caption with letters.
    std::string Caption;

    // ----- hook to the window; it does nothing while empty
    std::function<void()> closeWindow;  // after a store by the store button

    // ----- opening, as the variables manager does it
    // Shows a set under a caption, the grid's Tag the kind code (9 trend, 8 scenario)
    // the picker reads.
    void open(CL_Tendance* set, const std::string& caption, int tag);
    // The grid emptied and the current set shown afresh ("Modifié !" hidden).
    void AfficheTendance();
    // The farm whose values are the bases: the current farm.
    CL_Agriculteur* farm() const;

    // ----- template steps
    void Personnaliser() override {}
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel&) override {}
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
    void BtReportDroitClick();
    void BtReportBasClick();
    void BtRecopBasClick();

    // The grid's layout and the headings of the variable and base columns.
    void FormatGrille();
    // The title row again, in the current language.
    void titleGrid();

protected:
    // A value cell is read against the year's farm value.
    float valueBase(const CL_Delta& line, int value) const override;
    void showRow(int row, const CL_Delta& line) override;
    bool storeLines() override { return StockerTendance(); }

private:
    void tellNoValue() const;
};

}  // namespace tarvel::ui
