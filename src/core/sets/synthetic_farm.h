#pragma once

#include <string>

#include "sets/set_results.h"

struct CL_Agriculteur;
struct CL_Ensemble;

// The synthetic farm of a set: one ordinary farm whose data are the member farms' data
// weighted by their yearly head-counts, summed (total) or averaged (mean), so that it can
// be opened, computed and edited like any farm.
namespace tarvel::sets {

enum class SyntheticMode {
    Total = 1,  // weights: the head-counts
    Mean = 2,   // weights: head-count / total head-count of the year
};

// The name of a set's synthetic farm: the prefixes the result mode of a farm is read
// from ("TOTAL", "MOYEN"), whatever the language, then the set's name.
std::string syntheticFarmName(const CL_Ensemble& set, SyntheticMode mode);

// Yearly total head-counts of the lines with a farm and a head-count: wide, as the
// counts of many lines may pass the largest int.
using HeadCountTotals = std::array<long long, 10>;
HeadCountTotals totalHeadCounts(const CL_Ensemble& set);

// Weights of one line in the mode, given the yearly totals.
Weights syntheticWeights(const CL_AgriEff& line, SyntheticMode mode, const HeadCountTotals& totals);

// Merges one member into the synthetic farm: crop and animal lines, plantings, herds,
// item formulas, loans and assets as summary lines, subsidies, variables, opening
// cash. The member is left as it was; schedules are worked out from its start year, the
// plantings' yearly areas against the synthetic farm's. The divisor is that of the herds'
// values (1 in mean mode, the regional ratio of the currency in total mode).
bool FusionAgri(const CL_Agriculteur& member, CL_Agriculteur& synthetic, const Weights& w, float herdDivisor,
                ErrorLog& log);

struct SyntheticFarm {
    SetRun run = SetRun::Done;
    CL_Agriculteur* farm = nullptr;  // the synthetic farm, in the data set's farms, when done
    bool replaced = false;           // an existing farm of that name was rebuilt in place
};

// Builds the set's synthetic farm. Refused, with the farms untouched, when no member line
// has a farm (no start year) or no member farm has a head-count. A farm of the same name
// already among the farms is rebuilt in place: same object, number and position. In total
// mode, the variables whose category is not named `surfaceCategory` (ignoring case) are
// divided by the year's total head-count. Cancelled, or records gone or the data replaced
// during a progress step (RecordsWent): nothing changes. The data file is not written here.
SyntheticFarm CreeAgriEnsemble(const SetCalculation& calc, CL_Ensemble& set, SyntheticMode mode,
                               const std::string& surfaceCategory, const SetProgress& progress = {});

}  // namespace tarvel::sets
