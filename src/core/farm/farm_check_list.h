#pragma once

#include <string>
#include <vector>

struct CL_Agriculteur;
struct CL_Ensemble;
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

// One entry of a check list of sets of farms.
struct SetCheckEntry {
    std::string text;
    CL_Ensemble* set = nullptr;
};

// RemplirChLBEnsembles: every set that is not a variant (its number becomes 0),
// each followed by its variants, depth first, numbered 1, 2, ... and n x 10 + k
// below variant n; a variant's text is its top set's name, six blanks per digit
// of its number and the number. The numbers are written into the variants.
std::vector<SetCheckEntry> RemplirChLBEnsembles(DataSet& data);

}  // namespace tarvel::farm
