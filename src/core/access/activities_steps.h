#pragma once

#include <array>
#include <string>
#include <string_view>

#include "access/access_run.h"
#include "access/activities_texts.h"
#include "model/CL_Vecteur.h"

struct CL_Atelier;
struct CL_Categorie;
struct CL_Tendance;
struct DataSet;

// The steps of the activity group: variation sets, activity categories, species,
// activities with their lines, labour needs, advances, immobilised production and
// distribution keys. Each writer and reader is one step of a driver.
namespace tarvel::access::activities {

// The four kinds of activities, by their id in the database (IdAteliers).
struct ActivityKind {
    int id;                                            // 1 crops, 2 animals, 3 perennials, 4 pluriannual
    int nature;                                        // 15, 14, 16, 17
    CL_Vecteur<CL_Atelier> DataSet::*activities;
    CL_Vecteur<CL_Categorie> DataSet::*categories;     // null for perennials (species)
};
const std::array<ActivityKind, 4>& activityKinds();  // in the order 1, 2, 3, 4
const ActivityKind& activityKind(int id);             // id 1 to 4

// "Ph<k>", k from 0 to 40.
const std::string& phaseColumn(int k);
// The category number an activity's rows carry: the species for perennials.
int activityCategory(const CL_Atelier& a);
// How many phase values an activity's rows hold: its phases, at most Ph0 to Ph40.
int phaseCount(const CL_Atelier& a);

// The ten variation-set vectors by their id in the database (IdAleas 1 to 10).
struct VariationKind {
    int id;
    const char* vectorName;                  // "V_TendPrixProd" ...
    CL_Vecteur<CL_Tendance> DataSet::*sets;
    bool quantity;                           // lines name an activity
    int itemKind;                            // IdDefinitions of the items: 1, 2 or 3
};
const std::array<VariationKind, 10>& variationKinds();

// Export steps.
void writeVariationSets(ExportRun& run, const VariationKind& kind);
void writeVariationLines(ExportRun& run, const VariationKind& kind);
void writeActivityCategories(ExportRun& run, const ActivityKind& kind);
void writeSpecies(ExportRun& run);
void writeActivities(ExportRun& run, const ActivityKind& kind);
void writeActivityLines(ExportRun& run, const ActivityKind& kind, int list);
void writePlantsPerHectare(ExportRun& run, const ActivityKind& kind);
void writeSpeciesPhases(ExportRun& run);
void writeDistributionKeys(ExportRun& run);
void writeLabourNeeds(ExportRun& run, const ActivityKind& kind);
void writeAdvances(ExportRun& run, const ActivityKind& kind);
void writeImmobilisedProduction(ExportRun& run, const ActivityKind& kind);
// Links every charge by volume of the four vectors to the product line it follows.
void linkVolumeCharges(DataSet& data);

// Import steps.
void readActivityCategories(ImportRun& run, const ActivityKind& kind);
void readSpecies(ImportRun& run);
void readActivities(ImportRun& run, const ActivityKind& kind);
void readActivityLines(ImportRun& run, const ActivityKind& kind);
void readPlantsPerHectare(ImportRun& run, const ActivityKind& kind);
void readLabourNeeds(ImportRun& run);
void readAdvances(ImportRun& run);
void readImmobilisedProduction(ImportRun& run);
void readVariationSets(ImportRun& run);
void readVariationLines(ImportRun& run);
void readDistributionKeys(ImportRun& run);

// Next numbers of the vectors this group fills, raised past the highest number.
void raiseActivityNumbers(DataSet& data);


}  // namespace tarvel::access::activities
