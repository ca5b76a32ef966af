#include "output/output_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/CL_Trad.h"
#include "common/numbers.h"
#include "farm/depreciation.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Immo.h"

namespace tarvel::output {

const std::array<std::string, 12> OutputTable::kShortMonths = {
    "janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."};

namespace {

// The table's fixed texts in the current language; French where the tables have none.
std::string fixedText(const char* key, const char* french) { return messageOr("TForme01Frm", key, french); }

}  // namespace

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
    cells.setCell(0, 0, fixedText("L_Nom", "Nom"));
    int year = nbCols > 10 ? firstYear - 1 : firstYear;
    for (int c = 1; c <= nbCols; ++c) cells.setCell(c, 0, "  " + std::to_string(year++));
    row = 1;
}

void OutputTable::IniMois(int mode, int nbRows, int year, int month,
                          const std::array<std::string, 12>& shortMonths) {
    nbRows = std::max(nbRows, 0);
    caption = mode == 121 ? fixedText("L_Valeurs", "Valeurs") : fixedText("L_Quantites", "Quantités");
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
    cells.setCell(0, 0, fixedText("L_Nom", "Nom"));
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
    std::vector<std::string> headings = farm::scheduleHeadings(kind);
    headings.insert(headings.begin(), "");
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

namespace {

// Day and month of a day offset from a start date, by the civil calendar.
void dayMonth(int year, int month, int day, int offset, int& outDay, int& outMonth) {
    // Days from 1970-01-01 and back (Howard Hinnant's civil algorithms).
    auto toDays = [](int y, int m, int d) {
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe - 719468;
    };
    int z = toDays(year, month, day) + offset + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    outDay = doy - (153 * mp + 2) / 5 + 1;
    outMonth = mp < 10 ? mp + 3 : mp - 9;
}

float at(const std::vector<float>& v, size_t i) { return i < v.size() ? v[i] : 0.0f; }

}  // namespace

void OutputTable::IniBesoinsTravail(const LabourNeeds& n) {
    const int periods = static_cast<int>(n.periods.size());
    const int activities = static_cast<int>(n.activities.size());
    precisionShown = false;
    yearButtonsShown = false;
    scheduleYears = false;
    cells = CellTable();
    resize(periods + 2, activities + 9);
    colWidths[0] = 128;
    caption = fixedText("L_BesoinsTravail", "Besoins en Travail") + "  " + std::to_string(n.year);
    cells.setCell(0, 0, fixedText("L_Nom", "Nom"));
    cells.setCell(1, 0, fixedText("L_Total", "Total"));
    for (int p = 0; p < periods; ++p) {
        int d1, m1, d2, m2;
        const LabourNeeds::Period& per = n.periods[static_cast<size_t>(p)];
        dayMonth(n.startYear, n.startMonth, n.startDay, per.firstDay, d1, m1);
        dayMonth(n.startYear, n.startMonth, n.startDay, per.lastDay, d2, m2);
        char text[32];
        std::snprintf(text, sizeof text, "%2d/%2d %2d/%2d", d1, m1, d2, m2);
        cells.setCell(2 + p, 0, text);
    }
    row = 1;
    float grandTotal = 0;
    for (const LabourNeeds::Activity& a : n.activities) {
        cells.setCell(0, row, a.name);
        float total = 0;
        for (int p = 0; p < periods; ++p) {
            float h = at(a.hours, static_cast<size_t>(p));
            total += h;
            put(2 + p, h, 0, false);
        }
        put(1, total, 0, false);
        grandTotal += total;
        ++row;
    }
    ++row;  // an empty row before the summary
    auto summary = [&](int label, auto valueOf, int decimals) {
        cells.setCell(0, row, n.labels[static_cast<size_t>(label)]);
        for (int p = 0; p < periods; ++p) put(2 + p, valueOf(static_cast<size_t>(p)), decimals, false);
        ++row;
    };
    put(1, grandTotal, 0, false);
    summary(0, [&](size_t p) { return at(n.needs, p); }, 0);
    summary(1, [&](size_t p) { return at(n.hoursPerWorker, p); }, 0);
    summary(2, [&](size_t p) { return at(n.workersNeeded, p); }, 2);
    cells.setCell(0, row, n.labels[3]);
    for (int p = 0; p < periods; ++p) cells.setCell(2 + p, row, std::to_string(n.workers));
    ++row;
    auto available = [&](size_t p) { return static_cast<float>(n.workers) * at(n.hoursPerWorker, p); };
    summary(4, available, 0);
    summary(5, [&](size_t p) { return available(p) <= at(n.needs, p) ? at(n.needs, p) - available(p) : 0.0f; }, 0);
    summary(6, [&](size_t p) { return available(p) > at(n.needs, p) ? available(p) - at(n.needs, p) : 0.0f; }, 0);
}

void OutputTable::AfficheImmos(CL_Agriculteur& farm, int mode) {
    const int assets = farm.LesMateriels.Nbelt;
    const int An0 = farm.firstYear();
    const int openingMonth = farm.DefSim ? farm.DefSim->MDeb : 1;
    precisionShown = false;
    scheduleYears = false;
    cells = CellTable();
    resize(12, assets + 3);
    colWidths[0] = 32;
    colWidths[1] = 128;
    cells.setCell(1, 0, fixedText("L_Immobilisation", "Immobilisation"));
    for (int k = 0; k < 10; ++k) cells.setCell(2 + k, 0, "  " + std::to_string(An0 + k));
    rowObjects.assign(static_cast<size_t>(assets + 3), nullptr);
    float totals[10] = {};
    row = 1;
    for (int i = 0; i < assets; ++i, ++row) {
        CL_Immo* asset = farm.LesMateriels[i];
        rowObjects[static_cast<size_t>(row)] = asset;
        cells.setCell(0, row, std::to_string(i + 1));
        if (!asset) continue;
        cells.setCell(1, row, asset->Nom);
        farm::AssetYears years = farm::AmortissementImmo(*asset, An0, openingMonth);
        for (int k = 0; k < 10; ++k) {
            float v = mode == 150 ? years.depreciation[k] : years.residual[k];
            totals[k] += v;
            put(2 + k, v, 0, false);
        }
    }
    ++row;
    cells.setCell(1, row, fixedText("L_Total", "Total"));
    for (int k = 0; k < 10; ++k) put(2 + k, totals[k], 0, false);
    ++row;
}

void OutputTable::showSchedule(const farm::ScheduleTable& table) {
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
