#pragma once

#include <string>
#include <vector>

#include "model/CL_Atelier.h"
#include "model/CL_Espece.h"
#include "model/CL_Vecteur.h"

struct DataSet;

// The reading and checking of one species row of the species grid, without any window,
// and the species' own perennial activities. What writes a species or an activity
// announces it to the data set as a store of dictionary records.
namespace tarvel::dict {

// The texts of a row as typed: name, start of depreciation, duration, then the phase
// years (kMaxPhases cells, an empty text for an empty cell).
struct SpeciesRow {
    std::string name;
    std::string debAmor;
    std::string durAmor;
    std::vector<std::string> phases = std::vector<std::string>(CL_Espece::kMaxPhases);
};

// A problem of a row, in the order the checks find them: what the message is (its key
// in section "EspeceFrm", or PasDebAmor for the fixed text), and whether it stops the store.
struct SpeciesRowIssue {
    enum class Kind { PasEsp, PasDebAmor, Dur100, MisA1, Incoherent } kind;
    bool fails;
};

// The whole part of a typed number, truncated towards zero; 0 for an empty or
// unreadable text.
int wholePart(const std::string& text);

// Checks a row and corrects what may be corrected in it (a missing duration becomes
// "100", a first phase year other than 1 becomes "1"). One Incoherent issue per pair
// of phase years that does not increase.
std::vector<SpeciesRowIssue> checkSpeciesRow(SpeciesRow& row);

// Reads a row into a species of the data set: the name as typed, the whole parts of
// the numbers, the phase years up to the first empty cell (0 from there on), NbPhase
// their count before the first 0.
void readSpeciesRow(DataSet& data, const SpeciesRow& row, CL_Espece& species);

// The trimmed name is not empty and no species has exactly that name.
bool speciesNameFree(const CL_Vecteur<CL_Espece>& species, const std::string& name);

// A new species named `name` (trimmed), appended to the data set's under the next
// free number; null when the name is empty or given.
CL_Espece* createSpecies(DataSet& data, const std::string& name);
// Gives a species of the data set the trimmed name when no species has it; false
// (nothing changed) when it is empty or given.
bool renameSpecies(DataSet& data, CL_Espece& species, const std::string& name);

// A copy of `source` (phases and depreciation) named `name` (trimmed), appended to the
// data set's species under the next free number, with deep copies of its perennial
// activities linked to it, deletable, under their own names. Null when the name is
// refused.
CL_Espece* copySpecies(DataSet& data, const CL_Espece* source, const std::string& name);

// A deep copy of the perennial activity `source` named `name` (trimmed), of the same
// species, deletable, appended to the data set's perennials under the next free number.
CL_Atelier* copyPerennial(DataSet& data, const CL_Atelier& source, const std::string& name);

// A new perennial activity of `species` (nature 16, its depreciation, one period
// more than its phases), appended to the data set's perennials under the next free
// number; null when the trimmed name is empty or already given to a perennial activity.
CL_Atelier* createPerennial(DataSet& data, const std::string& name, CL_Espece* species);

// True when the activity's periods no longer follow its species' phases.
bool periodsOutOfStep(const CL_Atelier& perennial);

}  // namespace tarvel::dict
