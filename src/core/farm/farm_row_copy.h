#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "farm/farm_grid.h"

struct CL_Sub;
struct CL_Plact;
struct CL_Immo;
struct CL_EnCours;

// Copying one row of the farm grid into its record: the read-back and the row
// checks (which try the record on the schedules) share it.
namespace tarvel::farm {

// The number a cell gives its record: the record's own value while the cell still
// shows what the filling wrote, else the cell's number; a text that is no number
// within a cell's bounds (the row checks refuse it) keeps the record's value too,
// so nothing refused or infinite is ever stored.
float storedNumber(const FarmGrid& grid, int col, int row, float current);
int storedWhole(const FarmGrid& grid, int col, int row, int current);

// Reads the cells of one row. A cell that still shows what the filling wrote
// keeps the record's value.
class RowReader {
public:
    // With `rewrite`, a choice cell holding no allowed letter is rewritten with the
    // letter taken, and the message goes to `messages`.
    RowReader(FarmGrid& grid, int row, bool rewrite, std::vector<std::string>* messages = nullptr)
        : grid_(grid), row_(row), rewrite_(rewrite), messages_(messages) {}

    float number(int col, float current) const;
    int whole(int col, int current) const;
    std::string text(int col) const;  // trimmed
    char letter(int col) const;       // first character, a blank when empty
    void monthYear(int col, int& year, int& month) const;
    char choice(int col, std::string_view allowed, char current);

private:
    FarmGrid& grid_;
    int row_;
    bool rewrite_;
    std::vector<std::string>* messages_;
};

void copyRow(RowReader& in, CL_EmpLT& e);
void copyRow(RowReader& in, CL_EmpCT& e);
void copyRow(RowReader& in, CL_Sub& e);
void copyRow(RowReader& in, CL_Plact& e);
void copyRow(RowReader& in, CL_Immo& e);

}  // namespace tarvel::farm
