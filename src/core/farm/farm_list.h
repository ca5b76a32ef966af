#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/CL_Vecteur.h"

struct CL_AgriDefSim;
struct CL_Agriculteur;
struct CL_Categorie;
struct CL_Ensemble;
struct DataSet;

// The rules of the farm list: which farms it shows and in what order, and how
// farms and their variants are deleted and pruned without leaving a link, a
// simulation definition or the current farm on a farm that is gone.
namespace tarvel::farm {

// A set of farms lists the farm, or one of its later series elements.
bool usedBySet(const CL_Agriculteur& farm, const DataSet& data);

// No set uses the farm, nor what would go with it: the later elements of its series
// and, at any depth, their variants.
bool ToutSupprimable(const CL_Agriculteur& farm, const DataSet& data);

// The first set of the data set that lists the farm itself; null when none does.
const CL_Ensemble* setListing(const CL_Agriculteur& farm, const DataSet& data);

// What a deletion or a pruning did.
struct FarmRemoval {
    int removed = 0;         // farms deleted, later series elements included
    bool keptForSet = false; // a farm stayed because a set uses it or one of its variants
    bool currentReset = false;  // AgriEnCours was among them and is now null
    // The set that kept a farm it lists itself, when the caller looked for it.
    const CL_Ensemble* keptBy = nullptr;
};

// Every farm removal goes through here. Deletes one farm with the later elements of
// the series it heads and, at any depth, the variants of them all (callers that must
// keep a variant a set uses check first: see ToutSupprimable). No reference to a farm
// gone is left (forgetFarms), and the data set counts the removal: a window holding
// one of them lets it go before its next command.
void removeFarm(CL_Agriculteur& farm, DataSet& data, FarmRemoval& done);

// Clears every reference to farms about to be deleted: entries of variant lists,
// parents, series places (emptied, numbered -1), set lines (removed), population
// types (without farm), their simulation definitions in the list, AgriEnCours.
void forgetFarms(const std::vector<CL_Agriculteur*>& gone, DataSet& data, FarmRemoval* done = nullptr);

// Forgets the simulation definitions of farms about to be deleted: the farms own
// them, the vector only lists them. Its NoX stays.
void forgetDefinitionsOf(const std::vector<CL_Agriculteur*>& farms, CL_Vecteur<CL_AgriDefSim>& definitions);

// Prunes the farm: every variant, depth first, goes with its whole subtree when no
// set uses any farm of it. The farm itself goes only when it is a variant.
FarmRemoval Elaguer(CL_Agriculteur& farm, DataSet& data);

// The list's delete command once the user said yes. A farm without variants is
// deleted; a farm with variants is pruned, then deleted when no variant is left.
FarmRemoval deleteFarm(CL_Agriculteur& farm, DataSet& data);

// Orders the farms by name without regard to case (`compare`, negative when a
// comes first; ASCII case folding when none); of equal names the later farm comes
// first. Every farm stays exactly once; Nbelt and NoX do not change.
using TextCompare = std::function<int(std::string_view a, std::string_view b)>;
void TriAlpha(CL_Vecteur<CL_Agriculteur>& farms, const TextCompare& compare = {});

// ----- the rows of the list

// The farms the list shows, in order: the farms that are neither variants nor
// later series elements, each followed (when `withVariants`) by its variants,
// depth first in the order of its variant links.
std::vector<CL_Agriculteur*> listedFarms(const DataSet& data, bool withVariants);

// The variant number the user sees: the farm's in a tree of variants (a root with
// variants is 1, its variants 11, 12...), 0 for a farm with no variant and no parent,
// as a copy shows, though reading the file numbers it 1.
int variantNumberShown(const CL_Agriculteur& farm);

// Column 0 name, 1 direct variant count, 2 variant number (variantNumberShown), 3 simulated years,
// then one cell per classification kind.
inline constexpr int kFarmListFixedColumns = 4;
inline constexpr const char* kNoClassification = "???";
std::vector<std::string> farmListCells(const CL_Agriculteur& farm, const CL_Vecteur<CL_Categorie>& kinds);

}  // namespace tarvel::farm
