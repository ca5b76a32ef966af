#pragma once

#include <string>

#include "common/cell_table.h"

// Fills a table of yearly values row by row from row 1, under the year titles of row
// 0: a title alone in column 0, or a label and its yearly values from column 1, each
// number as `format` writes it with the table's decimals.
class YearRows {
public:
    using Format = std::string (*)(float value, int decimals);

    YearRows(CellTable& table, int years, int decimals, Format format)
        : table_(table), years_(years), decimals_(decimals), format_(format) {}

    void title(const std::string& text) { table_.setCell(0, row_++, text); }
    void values(const std::string& label, const float* v) {
        table_.setCell(0, row_, label);
        for (int y = 0; y < years_; ++y) table_.setCell(1 + y, row_, format_(v[y], decimals_));
        ++row_;
    }
    void skip() { ++row_; }

private:
    CellTable& table_;
    int years_;
    int decimals_;
    Format format_;
    int row_ = 1;
};
