#pragma once

#include <string>
#include <string_view>

#include "access/access_run.h"
#include "model/CL_Vecteur.h"

struct CL_Agriculteur;
struct DataSet;

// The steps of the farm tables, shared by the files of that group only.
namespace tarvel::access::farm_group {

inline constexpr int kYears = 10;

// "An1" .. "An10".
std::string yearColumn(int year);

// Sets An1..An10 from ten values.
void setYears(RowWriter& row, const float* values);
// The ten yearly columns of the current row into values; an empty column reads 0.
void LireAnnees(const RowReader& rows, float* values);

// The farm numbered no, or null (the row is then skipped and reported).
CL_Agriculteur* farmNumbered(const DataSet& data, int no);
// Reports a row of table skipped because no farm has the number.
void reportMissingFarm(ImportRun& run, std::string_view table, long long farmNo);

// Raises NoX of a vector past the highest number it holds.
template <class T>
void raiseNextNumber(CL_Vecteur<T>& v) {
    for (T* e : v)
        if (e && e->No >= v.NoX) v.NoX = e->No + 1;
}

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
