#pragma once

#include <string>

#include "model/CL_AgriRes.h"
#include "model/CL_Atelier.h"

struct CL_Agriculteur;
struct CL_Item;
struct CL_Tendance;
struct CL_Troupeau;
struct CL_Valeur;
struct CL_Verger;

// Quantities of the activities and herds of a farm over its ten simulated years: the
// items of every crop, animal activity, herd, perennial planting and pluriannual crop
// added into the quantity lines of the farm's results, with the farm's quantity trends
// and, for the products and charges of crops and animal activities, its quantity
// scenarios. Every operation reads the simulation definition of the context's farm and
// writes into its Resultat, which must exist; the trends and scenarios applied go to the
// context's trace, and its generator draws the random scenarios. Each operation that
// takes a farm instead is the same with the program's trace and generator.
namespace tarvel::calc {

struct CalculationContext;

using ItemLines = CL_Vecteur<CL_ItemParAtelier>;
using ResultLines = CL_Vecteur<CL_QuanVal>;
using Years = float[10];

// The whole step, in its order: crops, animal activities, herds, perennials,
// pluriannual crops, then the positive and negative views of the externalities.
void CalculQuantites(const CalculationContext& context);
void CalculQuantites(CL_Agriculteur& farm);

// Products (the activity's product list) or charges of a crop or animal line, with
// trends and scenarios.
void QuantiteProduitsAlea(const CalculationContext& context, const CL_Atelier& atelier, const ItemLines& list,
                          const CL_Tendance* scenarios, const CL_Tendance* trends, int nbPhase,
                          const Years& amounts, ResultLines& result);
void QuantiteProduitsAlea(CL_Agriculteur& farm, const CL_Atelier& atelier, const ItemLines& list,
                          const CL_Tendance* scenarios, const CL_Tendance* trends, int nbPhase,
                          const Years& amounts, ResultLines& result);
// Items of an activity line with trends only.
void QuantiteItems(const CalculationContext& context, const CL_Atelier& atelier, const ItemLines& list,
                   const CL_Tendance* trends, int nbPhase, const Years& amounts, ResultLines& result);
void QuantiteItems(CL_Agriculteur& farm, const CL_Atelier& atelier, const ItemLines& list,
                   const CL_Tendance* trends, int nbPhase, const Years& amounts, ResultLines& result);
// Per-plant items of a crop line.
void QuantiteItemsPied(const CalculationContext& context, const CL_Atelier& atelier, const ItemLines& list,
                       const CL_Tendance* trends, int nbPhase, const Years& areas, ResultLines& result,
                       const float* piedHa);
void QuantiteItemsPied(CL_Agriculteur& farm, const CL_Atelier& atelier, const ItemLines& list,
                       const CL_Tendance* trends, int nbPhase, const Years& areas, ResultLines& result,
                       const float* piedHa);
// Charges that follow the quantity of a product of the same activity.
void QuantiteChargesVolume(const CalculationContext& context, const CL_Atelier& atelier, const ItemLines& list,
                           const CL_Tendance* chargeTrends, const CL_Tendance* productTrends, int nbPhase,
                           const Years& amounts, ResultLines& result);
void QuantiteChargesVolume(CL_Agriculteur& farm, const CL_Atelier& atelier, const ItemLines& list,
                           const CL_Tendance* chargeTrends, const CL_Tendance* productTrends, int nbPhase,
                           const Years& amounts, ResultLines& result);

// Phase and area of each year of a planting.
void PhasesPerenne(const CL_Agriculteur& farm, CL_Verger& verger);
void PhasesVivrier(const CL_Agriculteur& farm, CL_Verger& verger);
void QuantiteItemsPerenne(const CalculationContext& context, const ItemLines& list, ResultLines& result,
                          const CL_Tendance* trends, const CL_Verger& verger);
void QuantiteItemsPerenne(CL_Agriculteur& farm, const ItemLines& list, ResultLines& result,
                          const CL_Tendance* trends, const CL_Verger& verger);
void QuantiteItemsPiedPerenne(const CalculationContext& context, const ItemLines& list, const float* piedHa,
                              const CL_Tendance* trends, const CL_Verger& verger, ResultLines& result);
void QuantiteItemsPiedPerenne(CL_Agriculteur& farm, const ItemLines& list, const float* piedHa,
                              const CL_Tendance* trends, const CL_Verger& verger, ResultLines& result);
void QuantiteChargesVolumePerenne(const CalculationContext& context, const ItemLines& list, ResultLines& result,
                                  const CL_Tendance* chargeTrends, const CL_Tendance* productTrends,
                                  const CL_Verger& verger);
void QuantiteChargesVolumePerenne(CL_Agriculteur& farm, const ItemLines& list, ResultLines& result,
                                  const CL_Tendance* chargeTrends, const CL_Tendance* productTrends,
                                  const CL_Verger& verger);

// The quantity steps of the margins of chosen activities of a farm: the quantities the
// calculation books for them, with the quantity trends alone (no scenario is drawn).
// The crop or animal lines among `rows` that grow the activity; per-plant lines too when
// perPlant (crop lines).
void QuantiteAtelier(const CalculationContext& context, const CL_Atelier& atelier, const CL_Vecteur<CL_Valeur>& rows,
                     bool perPlant, ResultLines& products, ResultLines& charges, ResultLines& externalities);
// The plantings of the activity among `plantings`, their phases set as the calculation
// sets them (by age for perennials, by year for pluriannual crops).
void QuantiteAtelierPerenne(const CalculationContext& context, const CL_Atelier& atelier,
                            CL_Vecteur<CL_Verger>& plantings, bool perennial, ResultLines& products,
                            ResultLines& charges, ResultLines& externalities);
// Each run of consecutive years in which an inventory line of the herd feeds one animal
// activity, with the line's head counts of those years; externalities only when given.
// Without trends the quantities are the plain ones, whatever the simulation asks.
void QuantiteTroupeauAteliers(const CalculationContext& context, const CL_Troupeau& troupeau,
                              ResultLines& products, ResultLines& charges, ResultLines* externalities,
                              bool withTrends = true);

void QuantiteTroupeaux(const CalculationContext& context);
void QuantiteTroupeaux(CL_Agriculteur& farm);
void QuantiteTroupeau(const CalculationContext& context, CL_Troupeau& troupeau);
void QuantiteTroupeau(CL_Agriculteur& farm, CL_Troupeau& troupeau);

// Percentages of a trend for an item of an activity (ten 100 when none applies).
void Tendance(const CalculationContext& context, const CL_Atelier* atelier, const CL_Item* item,
              const CL_Tendance* trends, float (&pcent)[10]);
void Tendance(CL_Agriculteur& farm, const CL_Atelier* atelier, const CL_Item* item,
              const CL_Tendance* trends, float (&pcent)[10]);
// Percentages of a scenario for an item of an activity; gives the letters used, empty
// when there are none (no matching line, or a kind of variation without letters).
std::string Scenario(const CalculationContext& context, const CL_Atelier* atelier, const CL_Item* item,
                     const CL_Tendance* scenarios, float (&pcent)[10]);
std::string Scenario(CL_Agriculteur& farm, const CL_Atelier* atelier, const CL_Item* item,
                     const CL_Tendance* scenarios, float (&pcent)[10]);
// Percentages of given letters for another item of the same activity.
void Scenario2(const CL_Atelier* atelier, const CL_Item* item, const std::string& letters,
               const CL_Tendance* scenarios, float (&pcent)[10]);
// Factors (percentage / 100) of the first trend line of an item, whatever its activity.
void FacteursAnnee(const CL_Agriculteur& farm, const CL_Item* item, const CL_Tendance* trends,
                   float (&factors)[10]);
// Factors (percentage / 100) of the trend line of an item of an activity, as the
// calculation applies them (ten 1.0 without variation or line), with nothing traced.
void FacteursQuantite(const CL_Agriculteur& farm, const CL_Atelier* atelier, const CL_Item* item,
                      const CL_Tendance* trends, float (&factors)[10]);
// Ten values as the trace writes them: mode 0 percentages, mode 3 factors, else nothing.
std::string TraceValeurs(const float (&values)[10], int mode);

// The line of an item in a result vector, made (empty, linked to the item) when missing.
CL_QuanVal* LigneResultat(ResultLines& lines, CL_Item* item);

}  // namespace tarvel::calc
