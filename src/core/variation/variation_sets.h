#pragma once

#include <string>
#include <vector>

#include "model/CL_Vecteur.h"

struct CL_AgriDefSim;
struct CL_Tendance;
struct DataSet;

namespace tarvel::variation {

// What a variation set varies: the managers' trees carry these codes (Grandeur).
inline constexpr int kPrices = 12;
inline constexpr int kQuantities = 122;
inline constexpr int kVariables = 0;
// Families (Famille) and kinds (Genre).
inline constexpr int kProducts = 0;
inline constexpr int kCharges = 1;
inline constexpr int kExternalities = 21;
inline constexpr int kTrend = 1;
inline constexpr int kScenario = 5;

// One of the twelve vectors of variation sets: where it lives and how its editor
// is titled. captionKey and headingKey are keys of section "GereAleaPrixFrm";
// the variables' editor takes fixedCaption and fixedHeading as they stand.
struct VariationVector {
    int grandeur;
    int famille;
    int genre;
    CL_Vecteur<CL_Tendance> DataSet::* vector;
    const char* captionKey;    // null: fixedCaption
    const char* fixedCaption;  // French default, or the variables' fixed caption
    const char* headingKey;    // null: fixedHeading
    const char* fixedHeading;
    int gridTag;               // the editor grid's kind code
};

inline constexpr const char* kVariationSection = "GereAleaPrixFrm";

// The twelve, prices first, then quantities, then variables.
const std::vector<VariationVector>& variationVectors();
// The entry of a (grandeur, famille, genre); null outside the table.
const VariationVector* findVariationVector(int grandeur, int famille, int genre);

// Modes of the name step.
inline constexpr int kNewSet = 130;
inline constexpr int kCopySet = 131;
inline constexpr int kRenameSet = 132;

enum class NameOutcome {
    Done,        // made, copied or renamed
    EmptyName,   // nothing but blanks
    ControlInName,  // a control character (names::checkName)
    NameTaken,   // a set of the vector already has exactly this name
    NoSet,       // copy or rename without a current set
    Unchanged,   // rename to the name the set has: nothing to do
};

struct NameStep {
    NameOutcome outcome = NameOutcome::NoSet;
    CL_Tendance* set = nullptr;  // the set made, copied or renamed
};

// The shared creation (130), copy (131) and renaming (132) step on one vector.
// The name is trimmed; names are unique within the vector, compared exactly. A new
// set is empty; a copy takes the current set's notes and every line, independent of
// it; both get the vector's next number and go last.
NameStep TraiteNomTendance(CL_Vecteur<CL_Tendance>& vector, CL_Tendance* current, const std::string& name,
                           int mode);

// Every simulation definition of the data set: those of the farms, of their series
// copies, of the sets' total farms and the loose ones; each once.
std::vector<CL_AgriDefSim*> simulationDefinitions(DataSet& data);

// A farm's simulation definition links the set, or its deletable flag is clear.
bool variationSetUsed(DataSet& data, const CL_Tendance& set);

enum class DeleteOutcome { Deleted, Used, NotFound };

// Removes the set from its vector and deletes it, unless a farm uses it. The
// definitions keep their links: their stored positions are taken again from the
// links, since the sets after the deleted one move up a place. The data set counts
// the removal: a window listing the set lets it go before its next command.
DeleteOutcome deleteVariationSet(DataSet& data, CL_Vecteur<CL_Tendance>& vector, CL_Tendance* set);

// The positions of a definition taken from its links (a definition without a link
// for a kind keeps its position).
void positionsFromLinks(CL_AgriDefSim& definition, const DataSet& data);

}  // namespace tarvel::variation
