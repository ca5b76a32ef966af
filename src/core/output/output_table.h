#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/cell_table.h"
#include "farm/schedule_tables.h"

struct CL_Agriculteur;

namespace tarvel::output {

// The labour needs of a farm's activities per sub-period of a work calendar.
struct LabourNeeds {
    struct Activity {
        std::string name;
        std::vector<float> hours;  // one per period
    };
    struct Period {
        int firstDay = 0, lastDay = 0;  // day offsets from the start date
    };
    std::vector<Activity> activities;
    std::vector<Period> periods;
    std::vector<float> needs, hoursPerWorker, workersNeeded;  // one per period
    int workers = 0;
    int year = 0;
    int startYear = 2000, startMonth = 1, startDay = 1;  // the start date
    // Row labels of the summary: needs, time per worker, workers needed, workers
    // available, hours available, hours missing, hours in excess.
    std::array<std::string, 7> labels;
};

}  // namespace tarvel::output

// The generic read-only output table as plain data: the set-ups give its size,
// column widths, headings and caption; the row writers fill the current row and
// move down. The window only shows it.
namespace tarvel::output {

struct OutputTable {
    CellTable cells;
    std::vector<int> colWidths;
    std::string caption;
    int row = 1;          // where the next row writer writes
    int NbDecimales = 0;  // 0 or 2
    bool precisionShown = true;
    bool yearButtonsShown = false;  // "- 12" and "+12"
    bool scheduleYears = false;     // column 0 holds years written as plain integers

    // French short month names (the headings "mmm  yy" of the monthly table).
    static const std::array<std::string, 12> kShortMonths;

    // Table by years: nbCols value columns from firstYear (the year before it
    // when nbCols is above 10: a column for the opening value).
    void IniSortie(const std::string& title, int nbCols, int nbRows, int firstYear);
    // Twelve months from (month, year); mode 121 shows values, any other mode
    // quantities with a unit column 1.
    void IniMois(int mode, int nbRows, int year, int month,
                 const std::array<std::string, 12>& shortMonths = kShortMonths);
    // A financial schedule of kind "lt", "ct", "plact", "sub" or "immo".
    void IniEcheancier(const std::string& kind, const std::string& title);

    // Row writers: each writes the current row and moves down.
    void EcritTitre(const std::string& label);
    void EcritLigne(const std::string& label, const std::vector<float>& values);
    void EcritLigneCol2(const std::string& label, const std::vector<float>& values);
    void EcritValeurs(const std::vector<float>& values);
    void EcritLigneEntiers(const std::string& label, const std::vector<int>& values);
    void EcritLigneMois(const std::string& label, const std::vector<float>& values, int start);
    void EcritLigneMois2Textes(const std::string& label, const std::string& second,
                               const std::vector<float>& values, int start);

    // The labour needs, filled at once.
    void IniBesoinsTravail(const LabourNeeds& needs);
    // The fixed assets of a farm over the ten simulated years: mode 150 the yearly
    // depreciation, 151 the book values from the opening one; then a total row.
    void AfficheImmos(CL_Agriculteur& farm, int mode);
    // The row objects of the fixed-asset matrix (row r holds asset r - 1).
    std::vector<const void*> rowObjects;

    // A whole schedule (set up, then one row per year and the total rows).
    void showSchedule(const farm::ScheduleTable& table);

    int colCount() const { return cells.ColCount; }
    int rowCount() const { return cells.RowCount; }
    const std::string& cell(int col, int r) const { return cells.cell(col, r); }

private:
    void resize(int cols, int rows);  // keeps the cells that still fit
    void put(int col, float v, int decimals, bool writeZero);
};

// A value as the table shows it: " " for 0, else thousands grouped by ' ',
// 7 significant digits, the decimals given.
std::string cellText(float v, int decimals);

}  // namespace tarvel::output
