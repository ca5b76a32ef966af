/*
 * Builds the messages for rows, activities, species and charges that cannot be fully resolved.
 * Each has a key and a French default; the public functions pass their values to one formatter,
 * which looks the text up by key, falls back to the French, and fills the placeholders.
 */
#include <array>
#include <string>

#include "access/activities_texts.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

namespace tarvel::access::activities {

namespace {

// The literal is split after \xE9 because a hex escape takes in every hex digit that follows, and
// the letter e is one. Before n or r no split is needed.
constexpr ActivityText kRowWithoutActivity{"L_LigneSansAtelier",
                                           "%s : ligne ignor\xE9" "e, pas d'atelier %d de la sorte %d"};
constexpr ActivityText kRowWithoutSet{"L_LigneSansAlea",
                                      "%s : ligne ignor\xE9" "e, pas de tendance ou sc\xE9nario %d de la sorte %d"};
constexpr ActivityText kActivityWithoutSpecies{"L_AtelierSansEspece",
                                               "Atelier p\xE9renne %d ignor\xE9 : pas d'esp\xE8" "ce %d"};
// The 39 is fixed text and must follow kMaxSpeciesPhases if that limit changes.
constexpr ActivityText kSpeciesPhases{"L_EspecePhases",
                                      "Esp\xE8" "ce %d ignor\xE9" "e : %d phases, au plus 39"};
constexpr ActivityText kVolumeWithoutProduct{
    "L_ChargeSansProduit", "Atelier %s : charge proportionnelle sans ligne du produit %d"};

// A new text must be added here too, or activityTexts will not list it.
constexpr std::array<ActivityText, 5> kTexts = {kRowWithoutActivity, kRowWithoutSet, kActivityWithoutSpecies,
                                                kSpeciesPhases, kVolumeWithoutProduct};

std::string format(const ActivityText& t, std::initializer_list<shell::FormatArg> args) {
    return shell::formatTableText(messageOr(kTextSection, t.key, t.french), args);
}

}  // namespace

std::string rowWithoutActivityText(std::string_view table, int kind, int activity) {
    // Arguments follow the placeholders, not the parameters: kind 3, activity 12 reads "atelier 12
    // de la sorte 3".
    return format(kRowWithoutActivity, {shell::textArg(table), shell::integerArg(activity), shell::integerArg(kind)});
}

std::string rowWithoutSetText(std::string_view table, int kind, int set) {
    return format(kRowWithoutSet, {shell::textArg(table), shell::integerArg(set), shell::integerArg(kind)});
}

std::string activityWithoutSpeciesText(int activity, int species) {
    return format(kActivityWithoutSpecies, {shell::integerArg(activity), shell::integerArg(species)});
}

std::string speciesPhasesText(int species, int phases) {
    return format(kSpeciesPhases, {shell::integerArg(species), shell::integerArg(phases)});
}

std::string volumeWithoutProductText(std::string_view activity, int product) {
    return format(kVolumeWithoutProduct, {shell::textArg(activity), shell::integerArg(product)});
}

std::span<const ActivityText> activityTexts() { return kTexts; }

}  // namespace tarvel::access::activities
