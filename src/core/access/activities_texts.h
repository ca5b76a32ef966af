#pragma once

#include <span>
#include <string>
#include <string_view>

// The texts the import of the activity group reports, in the tables' language,
// French when there is none.
namespace tarvel::access::activities {

inline constexpr std::string_view kTextSection = "AccessAteliers";

struct ActivityText {
    std::string_view key;
    std::string_view french;  // Windows-1252, with the placeholders callers fill
};
// Every text of the section.
std::span<const ActivityText> activityTexts();

// A row of table whose activity (kind, number) was not read.
std::string rowWithoutActivityText(std::string_view table, int kind, int activity);
// A row of table whose variation set (IdAleas, number) was not read.
std::string rowWithoutSetText(std::string_view table, int kind, int set);
// A perennial activity whose species was not read.
std::string activityWithoutSpeciesText(int activity, int species);
// A species whose number of phases no activity can hold.
std::string speciesPhasesText(int species, int phases);
// A charge by volume whose product has no line in its activity.
std::string volumeWithoutProductText(std::string_view activity, int product);

}  // namespace tarvel::access::activities
