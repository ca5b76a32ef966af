#pragma once

#include <array>
#include <string>
#include <string_view>

#include "access/access_run.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Vecteur.h"
#include "model/DataSet.h"

// The steps of the farm tables, shared by the files of that group only.
namespace tarvel::access::farm_group {

inline constexpr int kYears = 10;
// The longest simulation: a series of ten decades.
inline constexpr int kMostSimulatedYears = 100;

// "An1" .. "An10".
std::string yearColumn(int year);

// Sets An1..An10 from ten values.
void setYears(RowWriter& row, const float* values);
// The same, by the columns' places in the writer's rows (yearPlaces), for a writer
// of many rows.
using YearPlaces = std::array<int, kYears>;
YearPlaces yearPlaces(RowWriter& row);
void setYears(RowWriter& row, const YearPlaces& places, const float* values);
// The ten yearly columns of the current row into values, by their places in the
// reader's rows (yearPlaces); an empty column reads 0.
YearPlaces yearPlaces(const RowReader& rows);
void LireAnnees(const RowReader& rows, const YearPlaces& places, float* values);

// The farm numbered no, or null (the row is then skipped and reported).
CL_Agriculteur* farmNumbered(const DataSet& data, int no);
// Reports a row of table skipped because no farm has the number.
void reportMissingFarm(ImportRun& run, std::string_view table, long long farmNo);
// The farm of the row's NoAgri (its number into farmNo); a row naming none is
// reported and gives null.
CL_Agriculteur* farmOfRow(ImportRun& run, const RowReader& rows, std::string_view table, long long& farmNo);

// One row per record of a list of each farm (CL_Vecteur or vector of links), filled
// by fill(row, farm, record); a null farm or record is passed over.
template <class List, class Fill>
void writeFarmLists(ExportRun& run, std::string_view table, List CL_Agriculteur::*list, Fill fill) {
    RowWriter row(run, table);
    row.deferRows();
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        if (!farm) continue;
        for (const auto* record : farm->*list) {
            if (!record) continue;
            fill(row, *farm, *record);
            row.post();
            run.rowDone();
        }
    }
}

// Whether the farm's first simulated year and number of years are ones the data
// file and the calculation take; if not the run fails, naming the table and farm.
bool simulationYearsHold(ImportRun& run, std::string_view table, const CL_Agriculteur& farm, bool seriesHead);

// Farms and simulation definitions.
void writeFarms(ExportRun& run);
void writeSimulationDefinitions(ExportRun& run);
void readFarms(ImportRun& run);
void readSimulationDefinitions(ImportRun& run);

// Crop, animal and planting lines: nature 15, 14, 16 or 17.
void writeActivityLines(ExportRun& run, int nature);
void readActivityLines(ImportRun& run, int nature);

// Item formulas of one kind (nature 0, 1, 9, 5, 6, 10, 11, 3, 4), their node arrays
// and networks; the variables.
void writeFormulas(ExportRun& run, int nature);
void readFormulas(ImportRun& run, int nature);
void writeVariables(ExportRun& run);

// Classification values and item distributions.
void writeCriteria(ExportRun& run);
void readCriteria(ImportRun& run);
void writeItemDistributions(ExportRun& run);
void readItemDistributions(ImportRun& run);

}  // namespace tarvel::access::farm_group
