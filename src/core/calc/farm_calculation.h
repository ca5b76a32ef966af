#pragma once

#include <functional>

#include "model/CL_Vecteur.h"

struct CL_Agriculteur;
struct CL_Indicateur;
struct DataSet;
class CL_Compil;

// The calculation of one farm over its ten simulated years into its results record:
// quantities, finance and asset totals, item formulas, values, VAT, cash, balance
// sheet and indicators, then the refresh of the output states. The farm data-entry
// window forwards its CalculAgri here.
namespace tarvel::calc {

struct CalculationContext;

// What the user interface adds to a calculation; each is optional (tests leave them
// empty).
struct FarmCalculationHooks {
    // Told the farm whose calendars' yearly labour needs were just computed (the
    // labour window takes it as its farm).
    std::function<void(CL_Agriculteur&)> labour;
    // The element picker's tree, refilled for the farm after the first year.
    std::function<void(CL_Agriculteur&)> fillDictionaryTree;
    // A formula section (4, 5, 9 or 10) got a new line: the window marks it modified.
    std::function<void(int section)> formulaSectionChanged;
};

// The program-wide hooks.
FarmCalculationHooks& farmCalculationHooks();

// Computes the context's farm: it gets complete new results (a set member fills the
// record the caller put in the farm as it is). The program's current farm is left
// alone.
void calculateFarm(const CalculationContext& context);

// Computes the farm over the program's data set: it becomes the current farm, then
// calculateFarm.
void CalculAgri(CL_Agriculteur& farm);

// Marks every item category of products, charges, externalities, structure charges,
// miscellaneous and family receipts and expenses as not used ('N').
void RazUtilise(DataSet& data);

// Binds every dictionary element to the context's farm and clears its marker.
void CompleteToutElt(const CalculationContext& context);

// Indicators of a year not yet computed in that year.
void CalculIndicateurs(CL_Compil& compiler, const CL_Vecteur<CL_Indicateur>& indicators, int year);
// Outside the years of a calculation the indicators marked computed read their values
// as they stand: the years computed since their marks were cleared are forgotten.
void holdIndicatorValues(const CL_Vecteur<CL_Indicateur>& indicators);

// Every non-layout line of every output state takes the names, links and values of the
// first dictionary element with its nature, number and sub-number, bound to the
// context's farm; lines without one keep what they had.
void MajEtatsSortie(const CalculationContext& context);

// The same over the program's data set and compiler.
void CompleteToutElt(CL_Agriculteur& farm);
void MajEtatsSortie(CL_Agriculteur& farm);

}  // namespace tarvel::calc
