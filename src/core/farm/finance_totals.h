#pragma once

#include "common/error_log.h"

struct CL_Agriculteur;
struct CL_TotEmp;

// The finance and asset totals of a farm: every financial row's schedule added into the
// farm's results. Each operation makes the results record when the farm has none and takes
// the first year and the opening month from the farm's simulation definition. A row that
// cannot be scheduled adds nothing and one line to the log (the program's shared log
// unless given).
namespace tarvel::farm {

void TotalEmpLT(CL_Agriculteur& farm, ErrorLog& log = errorLog());      // EmpLTE, EmpLTP
void TotalEmpCT(CL_Agriculteur& farm, ErrorLog& log = errorLog());      // EmpCTE, EmpCTP
void TotalOccc(CL_Agriculteur& farm);       // FraisOccc, each line in the year it stands for
void TotalAutresEmp(CL_Agriculteur& farm);  // AutreEmpLT, AutreEmpCT from the summary lines
void TotalRecap(CL_Agriculteur& farm);      // summary into EmpLTE/EmpCTE; EmpTotalE
void TotalEmpPrives(CL_Agriculteur& farm);  // EmpTotalP
void TotalSub(CL_Agriculteur& farm, ErrorLog& log = errorLog());
void TotalPlact(CL_Agriculteur& farm, ErrorLog& log = errorLog());      // PlactE, PlactP
void TotalImmo(CL_Agriculteur& farm, ErrorLog& log = errorLog());
void TotalPetit(CL_Agriculteur& farm);
void TotalFNXp(CL_Agriculteur& farm, float defaultVatRate);  // ImmoGlobal from the summary lines
void TotalActifs(CL_Agriculteur& farm);     // ImmoTotal

// Receivables into Creance (VAT into Tva->Encaisse), payables into Dette (Tva->Verse);
// an item without a VAT rate takes defaultVatRate.
void TotalEnCours(CL_Agriculteur& farm, float defaultVatRate);

// Marks a loan total as filled when one of its first ten values is above 0.
void MarqueNonVide(CL_TotEmp& total);

// TotalEmpLT to TotalActifs, in the order the farm calculation runs them.
void computeFinanceAndAssetTotals(CL_Agriculteur& farm, float defaultVatRate, ErrorLog& log = errorLog());

}  // namespace tarvel::farm
