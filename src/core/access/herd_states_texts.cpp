#include <array>
#include <string>

#include "access/herd_states_steps.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

namespace tarvel::access::herd_states {

namespace {

constexpr HerdStateText kHerdWithoutFarm{
    "L_TroupeauSansAgri", "Troupeau non lu : pas d'agriculteur %d pour la cat\xE9gorie d'animaux %d"};
constexpr HerdStateText kMovementsWithoutHerd{
    "L_MvtSansTroupeau",
    "Mouvements non lus : agriculteur %d sans troupeau de cat\xE9gorie %d (%d)"};
constexpr HerdStateText kOrphanRows{
    "L_LignesOrphelines", "Table %s : %d lignes dont l'\xE9l\xE9ment n'a pas \xE9t\xE9 lu, ignor\xE9" "es"};

constexpr std::array<HerdStateText, 3> kTexts = {kHerdWithoutFarm, kMovementsWithoutHerd, kOrphanRows};

std::string format(const HerdStateText& t, std::initializer_list<shell::FormatArg> args) {
    return shell::formatTableText(messageOr(kTextSection, t.key, t.french), args);
}

}  // namespace

std::string herdWithoutFarmText(long long farm, long long category) {
    return format(kHerdWithoutFarm, {shell::integerArg(farm), shell::integerArg(category)});
}

std::string movementsWithoutHerdText(long long farm, long long category, long long count) {
    return format(kMovementsWithoutHerd,
                  {shell::integerArg(farm), shell::integerArg(category), shell::integerArg(count)});
}

std::string orphanRowsText(std::string_view table, long long count) {
    return format(kOrphanRows, {shell::textArg(table), shell::integerArg(count)});
}

std::span<const HerdStateText> texts() { return kTexts; }

}  // namespace tarvel::access::herd_states
