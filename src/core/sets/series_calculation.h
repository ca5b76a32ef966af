#pragma once

#include <functional>

struct CL_Agriculteur;
struct DataSet;

// The calculation of a long-duration series, decade after decade.
namespace tarvel::sets {

// Computes the decades 0 to `last` of the farm's series in order (every decade when
// -1), making the missing copies first, each from the decade before: each decade
// takes its rank, and from decade 1 on starts with the cash the decade before held at
// the end of its tenth year. `compute` computes one farm (the farm calculation when
// empty). Gives the farm of decade `last`; null when the series has no such decade.
CL_Agriculteur* CalculSerie(CL_Agriculteur& farm, DataSet& data, int last = -1,
                            const std::function<void(CL_Agriculteur&)>& compute = {});

}  // namespace tarvel::sets
