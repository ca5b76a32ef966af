/*
 * Supplies the wording a change run shows, with one function for each message. Each function hands
 * its key and French wording to text(), which asks messageOr for the key's entry in the run's
 * section and gives the French as the fallback. The lookup is made on every call and nothing is
 * kept here. A new message needs its constant, its entry in kKeys and its function, as
 * changeTextKeys() reports just what kKeys lists.
 */
#include <array>

#include "common/CL_Trad.h"
#include "exchange/change_run.h"

namespace tarvel::exchange {

namespace {

struct ChangeText {
    std::string_view key;
    std::string_view french;
};

// The French texts are those the run always showed; the last ones are ours.
constexpr ChangeText kUnknown{"L_Inconnu", "Inconnu"};
constexpr ChangeText kIncompleteLine{"L_LigneIncomplete", "Ligne Incomplete"};
constexpr ChangeText kUnknownDelta{"L_DeltaInconnu", "Delta Inconnu"};
constexpr ChangeText kReviewSet{"L_ARevoir", "  AgriData  A REVOIR"};
constexpr ChangeText kMissingKey{"L_Manque", "Manque "};
constexpr ChangeText kComparison{"L_ComparaisonAFaire", "Comparaison \xE0 faire"};
constexpr ChangeText kNoFile{"L_PasDeFichier", "Pas de Fichier"};
constexpr ChangeText kFileRead{"L_Lu", "  lu"};
// A hex escape takes in every hex digit after it, so the literal is cut after \xE9 where the next
// letter is c or e. Joined up, "\xE9" and "cimal" would read as one longer escape.
constexpr ChangeText kSeparatorsClash{
    "L_SeparateursEgaux",
    "Le s\xE9parateur CSV et le s\xE9parateur d\xE9" "cimal ne peuvent pas \xEAtre tous deux la virgule"};
constexpr ChangeText kUnreadable{"L_FichierIllisible", "Impossible de lire le fichier "};
constexpr ChangeText kNoFarm{"L_PasDAgriculteur", "Section sans agriculteur avant elle : ses lignes ne changent rien"};
constexpr ChangeText kTooManyYears{"L_PlusDeDixAns", "Plus de dix ann\xE9" "es : ligne ignor\xE9" "e"};

// The size is written out by hand: one key too many does not compile, but one too few leaves an
// empty key at the end.
constexpr std::array<std::string_view, 12> kKeys = {
    kUnknown.key,    kIncompleteLine.key,   kUnknownDelta.key, kReviewSet.key,
    kMissingKey.key, kComparison.key,       kNoFile.key,       kFileRead.key,
    kSeparatorsClash.key, kUnreadable.key, kNoFarm.key,       kTooManyYears.key,
};

std::string text(const ChangeText& t) { return messageOr(kChangeTextSection, t.key, t.french); }

}  // namespace

std::string unknownText() { return text(kUnknown); }
std::string incompleteLineText() { return text(kIncompleteLine); }
std::string unknownDeltaText() { return text(kUnknownDelta); }
std::string reviewSetText() { return text(kReviewSet); }
std::string missingKeyText() { return text(kMissingKey); }
std::string resultsComparisonText() { return text(kComparison); }
std::string noChangeFileText() { return text(kNoFile); }
std::string fileReadText() { return text(kFileRead); }
std::string separatorsClashText() { return text(kSeparatorsClash); }
std::string changeFileUnreadableText() { return text(kUnreadable); }
std::string noFarmText() { return text(kNoFarm); }
std::string tooManyYearsText() { return text(kTooManyYears); }

// The span points into a constant array that lasts as long as the program, so callers may keep it.
std::span<const std::string_view> changeTextKeys() { return kKeys; }

}  // namespace tarvel::exchange
