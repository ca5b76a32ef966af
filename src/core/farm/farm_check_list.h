#pragma once

#include <string>
#include <vector>

struct CL_Agriculteur;
struct DataSet;

namespace tarvel::farm {

// One entry of a check list of farms: its text and the farm it stands for.
struct FarmCheckEntry {
    std::string text;
    CL_Agriculteur* farm = nullptr;
};

// RemplirChLBAgri: every farm that is neither a variant nor a later element of a
// long-duration series, followed by its variants, depth first. A farm with a series
// gives one entry per element of it (the farm's name, its variant number when above
// 9, a blank and the element's first year); a farm without one gives its name.
std::vector<FarmCheckEntry> RemplirChLBAgri(const DataSet& data);

}  // namespace tarvel::farm
