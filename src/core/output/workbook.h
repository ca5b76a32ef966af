#pragma once

#include <string>
#include <string_view>

#include "common/cell_table.h"

// A grid sent to a real .xlsx workbook for the desktop's spreadsheet program, and
// read back from it. Texts of the grid are Windows-1252; the workbook holds UTF-8.
namespace tarvel::output {

// The cell name of (row, column), both from 0: "A1" for (0, 0), "AA1" for column
// 26, "AZ" for 51, "BA" for 52.
std::string NomCellule(int row, int column);

// A text beginning with a digit loses its non-breaking spaces (code 160), the
// thousands separators of some number texts; any other text is left as it is.
void NettoieNombre(std::string& text);

// The workbook of a data file: its folder, "Excel", its name without extension,
// ".xlsx" (/fermes/ouest.tvl gives /fermes/Excelouest.xlsx). "" for no data file.
std::string workbookPathFor(const std::string& dataFilePath);

// True when the text is one number as the program writes numbers (an optional
// minus sign, the whole part plain or in groups of three digits separated by a
// space, then an optional decimal point and decimals), with at most 15
// significant digits so that the workbook keeps it exactly.
bool writtenNumber(std::string_view text, double& value);

// The shortest text that reads back as exactly this value, without exponent.
std::string shortestNumberText(double value);

// Writes every cell of the table to the first worksheet of a new workbook at path,
// each cell after NettoieNombre: a number as writtenNumber sees it goes as a
// number, any other text as a string; empty cells stay empty. The workbook is
// made beside path and put in its place only once whole. False with a reason
// (not for the user) when it could not be written.
bool writeWorkbook(const CellTable& table, const std::string& path, std::string& reason);

enum class WorkbookReadError {
    None,
    CannotOpen,   // missing or unreadable
    NotWorkbook,  // not a zip, or no worksheet in it
    BadCell,      // a cell whose text the grid cannot hold
};

struct WorkbookRead {
    WorkbookReadError error = WorkbookReadError::None;
    std::string cell;  // the cell name, for BadCell
    bool ok() const { return error == WorkbookReadError::None; }
};

// Reads the first worksheet of the workbook at path into the cells of table that
// it covers (its size is kept): shared and inline strings as they are, numbers in
// their shortest exact form, a cell missing from the sheet as "". On failure the
// table is left as it was.
WorkbookRead readWorkbook(const std::string& path, CellTable& table);

}  // namespace tarvel::output
