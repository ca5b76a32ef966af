#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "access/access_run.h"

struct DataSet;

// The writers and readers of the herd, output-state, conversion and indicator
// tables, gathered by herdStateSteps().
namespace tarvel::access::herd_states {

// The ten herd-year tables in the order the export fills them.
std::span<const std::string_view> herdYearTables();

// Export steps.
void writeOutputStates(ExportRun& run);        // Def_EtatSortie and EtatSortie
void writeComparisonSeries(ExportRun& run);    // Def_SerieComp and SerieComp
void writeConversions(ExportRun& run);         // Def_Conversion
void writeIndicators(ExportRun& run);          // Indicateur, Arbre, Reseau
void writeHerdLines(ExportRun& run);           // Agri_Troupeau
void writeHerdYearTable(ExportRun& run, std::string_view table);
void writeHerdMovements(ExportRun& run);       // Agri_TroupeauMvt

// Import steps.
void readOutputStates(ImportRun& run);
void readComparisonSeries(ImportRun& run);
void readConversions(ImportRun& run);
void readIndicators(ImportRun& run);
void readHerds(ImportRun& run);                // lines and their ten yearly tables
void readHerdMovements(ImportRun& run);

// Next numbers of the lines inside herds and output states, past the highest read.
void raiseInnerNumbers(DataSet& data);

// The messages the readers report, in the model's code page.
std::string herdWithoutFarmText(long long farm, long long category);
std::string movementsWithoutHerdText(long long farm, long long category, long long count);
// Rows of a table whose owner (a state, an indicator, a herd line) was not read.
std::string orphanRowsText(std::string_view table, long long count);

// The section, keys and French texts (with their placeholders) of those
// messages in the translation tables.
inline constexpr std::string_view kTextSection = "LireAccessFrm";
struct HerdStateText {
    std::string_view key;
    std::string_view french;  // Windows-1252
};
std::span<const HerdStateText> texts();

}  // namespace tarvel::access::herd_states
