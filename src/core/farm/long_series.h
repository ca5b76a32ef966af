#pragma once

#include "farm/farm_list.h"

struct CL_Agriculteur;
struct DataSet;

// The long-duration series of a farm simulated over more than ten years: the farm
// stands for its first decade and a copy of it for each further decade, ten years
// later each. Every farm of a series holds the same list of entries (number and
// farm, entry 0 the first farm); the operations below keep those lists in step.
// Copies are made lazily, each from the decade before it, when a caller needs them.
namespace tarvel::farm {

// The number an entry holds while its decade has no farm yet, as the data file writes it.
inline constexpr int kNoSeriesFarm = -1;

// The first farm of the farm's series (the farm itself when it has none).
CL_Agriculteur& seriesHead(CL_Agriculteur& farm);

// The farm of decade k of the farm's series; null when not made yet or outside it.
CL_Agriculteur* seriesFarm(CL_Agriculteur& farm, int decade);

// Whether the farm, simulated over `years`, keeps every decade's first year among
// those the data file takes: a copy starting past them could not be stored.
bool seriesYearsHeld(const CL_Agriculteur& farm, int years);

// The farm simulates `years` (20 to 100) and gets a new series: itself, then one
// entry without farm per further decade. False, nothing changed, when a decade
// would start past the years the data file takes (seriesYearsHeld).
bool CreerSerie(CL_Agriculteur& farm, int years);

// Every crop area and animal activity of the copy takes, in each of its ten
// years, the tenth-year value of the same line of the previous farm.
void CopierActivites(CL_Agriculteur& copy, const CL_Agriculteur& previous);

// Makes the farm of entry `entry` from the farm of the decade before it: a deep copy
// ten years later, carrying the last year's areas and herds, numbered and appended to
// the farms, without results. Gives the copy.
CL_Agriculteur& NouvelAgriSerie(CL_Agriculteur& previous, int entry, DataSet& data);
// The same in the series of `head`, for a previous farm whose own list may lag.
CL_Agriculteur& NouvelAgriSerie(CL_Agriculteur& head, CL_Agriculteur& previous, int entry, DataSet& data);

// Lengthens the farm's series to `years`: each new decade is a copy of the first farm
// with its own ten years; every farm of the series then starts 10 years per decade
// after the first, simulates `years` and has its results dropped. False, nothing
// changed, when the last decade would start past the years the data file takes.
bool AllongerSerie(CL_Agriculteur& farm, int years, DataSet& data);

// Shortens the farm's series to `years`: the copies of the decades cut are deleted
// with their variants, and no variant list, series place or current farm keeps them
// (removeFarm). A set using a copy cut, or a variant of one, refuses the whole change:
// nothing changes, keptForSet says so and keptBy names the set that lists a copy cut
// itself. Ten years leave no series list, as reading gives none.
FarmRemoval RaccourcirSerie(CL_Agriculteur& farm, int years, DataSet& data);

// Makes the missing farms of decades 1 to `last` (every decade when -1), each from
// the decade before it. Gives the farm of decade `last` (the last decade when -1);
// null when the farm has no such decade.
CL_Agriculteur* completeSeries(CL_Agriculteur& farm, DataSet& data, int last = -1);

// Removes farms that are copies of a series (entry 1 on), each with its variants,
// through removeFarm (their places emptied, their set lines gone, population types
// without them). Gives what removeFarm did.
FarmRemoval removeSeriesCopies(const std::vector<CL_Agriculteur*>& copies, DataSet& data);

// The long-duration table: decade k of a series shows in columns first .. first + 9,
// first = 10 k + firstValueColumn (1 for the statements, 2 with the unit column).
struct DecadeColumns {
    int first = 0;
    int last = 0;
};
DecadeColumns decadeColumns(int decade, int firstValueColumn = 1);
// The calendar year of a column of that table.
int yearOfColumn(int startYear, int column, int firstValueColumn = 1);

}  // namespace tarvel::farm
