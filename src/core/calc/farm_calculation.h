#pragma once

#include <functional>

struct CL_Agriculteur;

// The calculation of one farm over its ten simulated years into its results record:
// quantities, finance and asset totals, item formulas, values, VAT, cash, balance
// sheet and indicators, then the refresh of the output states. The farm data-entry
// window forwards its CalculAgri here.
namespace tarvel::calc {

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

// Computes the farm: it becomes the current farm and gets complete new results (in
// result mode 3 the record the caller put in the farm is filled as it is).
void CalculAgri(CL_Agriculteur& farm);

// Marks every item category of products, charges, externalities, structure charges,
// miscellaneous and family receipts and expenses as not used ('N').
void RazUtilise();

// Binds every dictionary element to the farm's values (through the compiler's binding
// hook, when installed) and clears its marker.
void CompleteToutElt(CL_Agriculteur& farm);

// Indicators of a year not yet computed in that year.
void CalculIndicateurs(int year);

// Every non-layout line of every output state takes the names, links and values of the
// first dictionary element with its nature, number and sub-number; lines without one
// keep what they had.
void MajEtatsSortie(CL_Agriculteur& farm);

}  // namespace tarvel::calc
