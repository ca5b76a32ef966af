#include "output/output_table.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"

namespace tarvel::output {

const std::array<std::string, 12> OutputTable::kShortMonths = {
    "janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."};

std::string cellText(float v, int decimals) {
    if (v == 0) return " ";
    return numbers::formatNumber(v, decimals);
}

void OutputTable::resize(int cols, int rows) {
    CellTable next(cols, rows);
    for (int r = 0; r < std::min(rows, cells.RowCount); ++r)
        for (int c = 0; c < std::min(cols, cells.ColCount); ++c) next.setCell(c, r, cells.cell(c, r));
    cells = std::move(next);
    colWidths.assign(static_cast<size_t>(std::max(cols, 0)), 64);
}

void OutputTable::put(int col, float v, int decimals, bool writeZero) {
    if (v == 0 && !writeZero) return;
    cells.setCell(col, row, cellText(v, decimals));
}

void OutputTable::IniSortie(const std::string& title, int nbCols, int nbRows, int firstYear) {
    nbCols = std::max(nbCols, 0);
    nbRows = std::max(nbRows, 0);
    precisionShown = true;
    scheduleYears = false;
    resize(nbCols + 1, nbRows + 2);
    colWidths[0] = 128;
    caption = title;
    cells.setCell(0, 0, "Nom");
    int year = nbCols > 10 ? firstYear - 1 : firstYear;
    for (int c = 1; c <= nbCols; ++c) cells.setCell(c, 0, "  " + std::to_string(year++));
    row = 1;
}

void OutputTable::IniMois(int mode, int nbRows, int year, int month,
                          const std::array<std::string, 12>& shortMonths) {
    nbRows = std::max(nbRows, 0);
    caption = mode == 121 ? "Valeurs" : "Quantités";
    precisionShown = true;
    yearButtonsShown = true;
    scheduleYears = false;
    const bool values = mode == 121;
    resize(values ? 13 : 14, nbRows + 3);
    colWidths[0] = 128;
    const int first = values ? 1 : 2;
    if (!values) {
        colWidths[1] = 32;
        cells.setCell(1, 0, "");
    }
    cells.setCell(0, 0, "Nom");
    // Months out of 1..12 are taken into the year they fall in.
    int index = (year * 12) + (month - 1);
    for (int k = 0; k < 12; ++k, ++index) {
        int y = numbers::floorDiv(index, 12);
        int m = numbers::floorMod(index, 12);
        std::string yy = std::to_string(numbers::floorMod(y, 100));
        if (yy.size() < 2) yy = "0" + yy;
        cells.setCell(first + k, 0, shortMonths[static_cast<size_t>(m)] + "  " + yy);
    }
    row = 1;
}

void OutputTable::IniEcheancier(const std::string& kind, const std::string& title) {
    std::vector<std::string> headings;
    if (kind == "lt")
        headings = {"", "Annuité", "dont Capital", "dont Intérêt", "reste Du"};
    else if (kind == "ct")
        headings = {"", "Capital", "Remboursement", "Intérêt", "reste Du"};
    else if (kind == "plact")
        headings = {"", "Capital", "Interet", "Disponible", "Créance"};
    else
        headings = {"", "Amortissement", "Valeur Résiduelle"};
    resize(static_cast<int>(headings.size()), 14);
    colWidths[0] = 32;
    for (size_t c = 0; c < headings.size(); ++c) cells.setCell(static_cast<int>(c), 0, headings[c]);
    caption = title;
    scheduleYears = true;
    row = 1;
}

void OutputTable::EcritTitre(const std::string& label) {
    cells.setCell(0, row, label);
    ++row;
}

void OutputTable::EcritLigne(const std::string& label, const std::vector<float>& values) {
    cells.setCell(0, row, label);
    for (int c = 1; c < colCount() && static_cast<size_t>(c - 1) < values.size(); ++c)
        put(c, values[static_cast<size_t>(c - 1)], NbDecimales, false);
    ++row;
}

void OutputTable::EcritLigneCol2(const std::string& label, const std::vector<float>& values) {
    cells.setCell(0, row, label);
    for (int c = 2; c < colCount() && static_cast<size_t>(c - 2) < values.size(); ++c)
        put(c, values[static_cast<size_t>(c - 2)], NbDecimales, true);
    ++row;
}

void OutputTable::EcritValeurs(const std::vector<float>& values) {
    for (int c = 0; c < colCount() && static_cast<size_t>(c) < values.size(); ++c) {
        float v = values[static_cast<size_t>(c)];
        // A schedule's year is a year, not an amount: no separator, no decimals.
        if (c == 0 && scheduleYears) {
            if (v != 0) cells.setCell(0, row, std::to_string(static_cast<int>(std::lround(v))));
            continue;
        }
        put(c, v, NbDecimales, false);
    }
    ++row;
}

void OutputTable::EcritLigneEntiers(const std::string& label, const std::vector<int>& values) {
    cells.setCell(0, row, label);
    for (int c = 1; c < colCount() && static_cast<size_t>(c - 1) < values.size(); ++c) {
        int n = values[static_cast<size_t>(c - 1)];
        if (n != 0) cells.setCell(c, row, std::to_string(n));
    }
    ++row;
}

void OutputTable::EcritLigneMois(const std::string& label, const std::vector<float>& values, int start) {
    cells.setCell(0, row, label);
    for (int k = 0; k < 12; ++k) {
        size_t i = static_cast<size_t>(start + k);
        if (start + k >= 0 && i < values.size()) put(1 + k, values[i], 0, false);
    }
    ++row;
}

void OutputTable::EcritLigneMois2Textes(const std::string& label, const std::string& second,
                                        const std::vector<float>& values, int start) {
    cells.setCell(0, row, label);
    cells.setCell(1, row, second);
    for (int k = 0; k < 12; ++k) {
        size_t i = static_cast<size_t>(start + k);
        if (start + k >= 0 && i < values.size()) put(2 + k, values[i], 0, false);
    }
    ++row;
}

void OutputTable::AfficheEcheancier(const farm::ScheduleTable& table) {
    IniEcheancier(table.kind, table.title);
    // Longer schedules get the rows they need.
    int needed = static_cast<int>(table.rows.size()) + 1;
    if (needed > rowCount()) {
        std::vector<int> widths = colWidths;
        resize(colCount(), needed);
        colWidths = widths;
    }
    for (const farm::ScheduleRow& r : table.rows) {
        cells.setCell(0, row, r.label);
        for (int c = 1; c < colCount() && static_cast<size_t>(c - 1) < r.values.size(); ++c)
            put(c, r.values[static_cast<size_t>(c - 1)], NbDecimales, false);
        ++row;
    }
}

}  // namespace tarvel::output
