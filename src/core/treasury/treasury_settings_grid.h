#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/cell_table.h"
#include "forms/cell_texts.h"
#include "treasury/table_texts.h"

struct CL_Agriculteur;
struct CL_PossibOcPlact;

namespace tarvel::treasury {

// The overdraft and placement settings of a farm as the settings window shows them:
// a grid of 11 columns (the labels, then the ten simulated years) and 10 rows (the
// years, then for overdraft line 1, line 2 and the placement a heading, the rate and
// the maximum), read from and written back into the farm's record. The window forwards
// its grid's keys, edits and buttons here.
class TreasurySettingsGrid {
public:
    static constexpr int kCols = 11;
    static constexpr int kRows = 10;
    // Rows of the grid.
    enum Row { kYearRow = 0, kOc1 = 1, kTauxOc1 = 2, kMaxiOc1 = 3, kOc2 = 4, kTauxOc2 = 5, kMaxiOc2 = 6,
               kPlact = 7, kTauxPlact = 8, kMaxiPlact = 9 };

    // Column 0 labels, French until the window gives the translated ones.
    struct Texts {
        std::string occc1 = "Occc 1", occc2 = "Occc 2", placement = "Placement";
        std::string taux = "   Taux", maxi = "   Maxi";

        // The texts of section "TresoDefOcccFrm"; a key the lookup does not give keeps its
        // French text.
        using Lookup = TableLookup;
        static Texts fromTables(const Lookup& lookup);
    };

    CellTable Grille0{kCols, kRows};
    // "Report Tout": the copies overwrite cells that hold something.
    bool ReportTout = true;
    // The current cell.
    int Col = 1, Row = kTauxOc1;
    Texts texts;
    // "Résultats": the window asks the treasury table for the short list (request 191,
    // display 191, in values) and shows it.
    std::function<void()> showResults;

    // Every activation: "Modifié !" hidden, the farm's record (made, all zero, when the
    // farm has none), the grid laid out and filled from it.
    void FormActivate(CL_Agriculteur& farm);
    CL_Agriculteur* farm() const { return farm_; }
    CL_PossibOcPlact* settings() const;
    bool modifiedShown() const { return modified_; }

    // The record into the grid, the grid back into the record.
    void VersGrille();
    void DeGrille();

    // A value as a cell shows it: 0 is " ", no maximum "  Sans", else 7 significant digits.
    static std::string TexteVal(float value, int decimals);
    // A cell's value: "Sans" is no maximum; otherwise read as every numeric cell is, 0
    // when it is no number (cells are checked as they are typed).
    static float LireVal(std::string_view text);

    // Whether a key typed in a row passes: the digits, the decimal point and backspace
    // ('\b') in the rows of values; nothing in the years, the headings and column 0.
    bool Grille0KeyPress(int col, int row, char key) const;
    // A cell of a row of values takes a text typed or pasted; "Modifié !" shows. False
    // (and nothing changes) elsewhere, and for a text that is no number of the row's
    // field (forms::readCellNumber), "Sans" in a row of maxima aside: `refusal` then
    // says why.
    bool cellEdited(int col, int row, std::string text);
    // Why the last text a cell was given was refused; empty when it was taken.
    std::string refusal;
    // What a cell of a row takes: a rate from 0 to 100, an amount of 0 or more.
    static forms::NumberField fieldOfRow(int row);
    // Whether a cell holds a value the user may change.
    static bool isValueCell(int col, int row);

    // "Sans Maxi": a maximum cell of the current column takes "Sans"; false elsewhere.
    bool SansMaxiClick();
    // Copy to the right of the current cell (when it holds something), and of the
    // current column's cell in every row of values. A cell is overwritten when it holds
    // less than 2 characters, or always with "Report Tout".
    bool BtReportDroitClick();
    bool BtRepToutDroitClick();

    // Closing reads the grid back when it was changed; closing is always allowed.
    bool FormCloseQuery();
    // "Résultats": the grid read back when changed, then showResults.
    void BtBnCalculClick();
    // The store button: the grid read back, "Modifié !" hidden.
    void Stocker();

private:
    float* valuesOfRow(int row) const;
    static int decimalsOfRow(int row);
    bool copyRight(int col, int row, bool checkSource);
    void layOut();

    CL_Agriculteur* farm_ = nullptr;
    bool modified_ = false;
};

}  // namespace tarvel::treasury
