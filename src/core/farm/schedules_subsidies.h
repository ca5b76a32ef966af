#pragma once

#include <string>

#include "common/error_log.h"
#include "farm/schedule_dates.h"
#include "model/CL_Plact.h"
#include "model/CL_Sub.h"

// Schedules of subsidies (written back over their duration) and placements.
namespace tarvel::farm {

// Why the row cannot be scheduled, or "" when it can.
ScheduleProblem subsidyProblem(const CL_Sub& subsidy);
ScheduleProblem placementProblem(const CL_Plact& placement);

// A subsidy over the ten simulated years.
struct SubsidyYears {
    bool valid = false;
    float writeBack[10] = {};
    float remaining[11] = {};  // not yet written back: opening, then at the end of each year
};

// Sets subsidy.DecalAn. The first share covers the months from the receipt to the end of
// its accounting year; the last share takes what is left.
SubsidyYears EcheancierSub(CL_Sub& subsidy, int An0, int openingMonth, ErrorLog& log = errorLog());

// A placement over the ten simulated years.
struct PlacementYears {
    bool valid = false;
    float placed[10] = {};
    float returned[10] = {};
    float interest[10] = {};
    float capital[11] = {};  // capital placed: opening, then at the end of each year
};

// 'F': interest added to the capital every year until the term; 'A': interest paid every
// year; under twelve months: prorated interest at the term. Other types give zeros.
PlacementYears EcheancierPlact(const CL_Plact& placement, int An0, int openingMonth, ErrorLog& log = errorLog());

// The placement by calendar month from January of An0. From twelve months on, the returns
// fall on the anniversaries of the month it was made.
void EcheancierPlactMois(const CL_Plact& placement, int An0, float (&returned)[kMonths],
                         float (&placed)[kMonths]);

}  // namespace tarvel::farm
