#pragma once

#include <span>
#include <string>
#include <string_view>

#include "access/access_run.h"

struct DataSet;
struct CL_Item;
struct CL_Categorie;
template <class T>
class CL_Vecteur;

// The dictionary group of the database exchange: the reference tables, unit
// systems, VAT rates, categories, items, classification values, dictionary
// shortcuts, work calendars and animal kinds. Each adder appends its steps.
namespace tarvel::access::dictionary {

void addReferenceWriters(GroupSteps& steps);
void addUnitAndVatSteps(GroupSteps& steps);
void addCategoryAndItemSteps(GroupSteps& steps);
void addCalendarAndAnimalSteps(GroupSteps& steps);

// The periods of the calendars numbered past the highest period read.
void raiseNextNumbers(DataSet& data);

// The dictionary kinds (IdDefinitions) of the reference table, as the other groups
// write them.
enum Kind : int {
    kProducts = 1,
    kCharges = 2,
    kExternalities = 3,
    kAnimals = 4,
    kCalendars = 5,
    kStructureCharges = 6,
    kMiscReceipts = 7,
    kMiscExpenses = 8,
    kFamilyReceipts = 9,
    kFamilyExpenses = 10,
    kVariables = 11,
    kShortcuts = 12,
    kClassification = 13,
    kOutputStates = 14,
    kComparisonSeries = 15,
    kIndicators = 16,
    kDistributionKeys = 17,
    kConversions = 18,
};

// The trace of the shortcut categories' count, rewritten by every export beside
// its step log: "la " + the count right-aligned on three characters + " " + CR LF.
inline constexpr std::string_view kShortcutTraceName = "exportDefDico.txt";
std::string shortcutTraceLine(int categoryCount);

// The database value of a link number: NULL (absent) for a negative number.
void setLink(RowWriter& row, std::string_view column, int number);

// Texts of this group's messages, in the language in use.
std::string outOfRangeText(std::string_view table, std::string_view column, long long value);
std::string availableShareText(int percent, const std::string& period);
std::string itemWithoutCategoryText(const std::string& item, int number);
inline constexpr std::string_view kTextSection = "LireAccessFrm";
struct DictionaryText {
    std::string_view key;
    std::string_view french;
};
std::span<const DictionaryText> dictionaryTexts();

// A whole number of an int column; a value outside int fails the run, named.
int readInt(ImportRun& run, const RowReader& row, std::string_view table, std::string_view column,
            int ifNull = 0);

}  // namespace tarvel::access::dictionary
