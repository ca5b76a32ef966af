#pragma once

#include <optional>
#include <string>

#include "farm/farm_grid.h"
#include "forms/cell_texts.h"

// The control of a farm-grid cell the user changed: the row gets its object
// ('N' new, 'M' changed), the cell is normalised, limits refuse it.
namespace tarvel::farm {

struct CellControl {
    bool accepted = true;
    std::string messageKey;   // a window text to show in a message box
    std::string message;      // a fixed text to show (under `title`)
    std::string title;
    forms::CellError dateError = forms::CellError::None;  // a month-year the base's date messages refuse
    forms::NumberError numberError = forms::NumberError::None;  // a number refused, the cell as typed
    forms::NumberField numberField;                              // the field that refused it
    bool rowAppended = false;  // an empty row was added below the last one
    bool formula = false;      // a formula section: the memo's formula goes into the cell
};

inline constexpr const char* kNoCellControl = "ControleCell Oubli";

// Rates of loans and placements, in %.
inline constexpr double kMaxRate = 200;

// The numeric field of a cell of the section, or nothing for a cell that holds no
// number typed by the user (names, letters, dates, formulas, computed cells).
std::optional<forms::NumberField> numberField(int section, int col, int row);

// Two-digit years typed as planting or uprooting years: 60 or less is 20xx, more 19xx.
int plantingYear(int typed);

// The yearly cost of an overdraft row: amount (column 1) at its rate (column 2, %)
// over its share of the year (column 3, %); nothing while one of them is no number.
std::optional<float> overdraftCost(const FarmGrid& grid, int row);
// The cost as its cell shows it: empty while it cannot be worked out.
std::string overdraftCostText(const FarmGrid& grid, int row);

// ControleCell: `rowsAdded` is the section's switch for appending rows (the screen
// settings), on in the sections where a new row may start below the last one.
CellControl ControleCell(FarmGrid& grid, int col, int row, bool rowsAdded);

}  // namespace tarvel::farm
