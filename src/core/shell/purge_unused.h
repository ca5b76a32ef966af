#pragma once

#include <array>

class CL_ES;

namespace tarvel::shell {

// The families of elements ticked for the purge of unused data, by line of the
// purge window's lists.
struct PurgeChoices {
    // 0 unit systems, 1 VAT rates.
    std::array<bool, 2> units{};
    // 0 products, 1 charges, 2 externalities, 3 animal kinds, 4 work calendars,
    // 6 structure charges, 7 miscellaneous expenses, 8 miscellaneous receipts,
    // 10 family receipts, 11 family expenses, 13 variables; 5, 9 and 12 are blank lines.
    std::array<bool, 14> definitions{};
    // 0 crops, 1 animal activities, 2 species, 3 perennials, 4 pluriannual crops.
    std::array<bool, 5> activities{};
    // 0 price trends and scenarios, 1 quantity trends and scenarios.
    std::array<bool, 2> variations{};
    bool farms = false;
    bool sets = false;
    bool classification = false;
    bool typology = false;
    // 0 indicators, 1 output states, 2 comparison categories.
    std::array<bool, 3> indicators{};
};

struct PurgeResult {
    // The classification step ran: every list of chosen classification kinds is emptied.
    bool classificationKindsCleared = false;
    // The farms or the sets were purged: windows showing one must let it go.
    bool farmsPurged = false;
    bool setsPurged = false;
};

// Removes from the data in memory the unused elements of the chosen families,
// members before their categories and users before what they use, recomputing
// the deletable flags between the steps so that what only a removed element
// used goes in the same run. Writes nothing: the next store takes the purged data.
PurgeResult Nettoyer(const PurgeChoices& choices, CL_ES& es);

}  // namespace tarvel::shell
