#pragma once

#include <string>
#include <vector>

#include "model/CL_Emprunt.h"
#include "model/CL_Immo.h"
#include "model/CL_Plact.h"
#include "model/CL_Sub.h"

// The schedule of one financial row as a table of values, for the output window to show.
namespace tarvel::farm {

struct ScheduleRow {
    std::string label;          // the year, or the title of the total row
    std::vector<float> values;  // one per heading; the window leaves zeros empty
};

struct ScheduleTable {
    std::string kind;  // "lt", "ct", "sub", "plact" or "immo"
    std::string title; // the row's name
    std::vector<std::string> headings;
    std::vector<ScheduleRow> rows;  // An0 - 1 (opening balance only), then the ten years
};

// The headings of a schedule kind's value columns, in the current language.
std::vector<std::string> scheduleHeadings(const std::string& kind);

// Long-term loan: annuity paid, capital, interest, debt; then a total row (Montant +
// TotInteret, Montant, TotInteret) titled totalLabel.
ScheduleTable AfficheEmpLT(CL_EmpLT& loan, int An0, int openingMonth, const std::string& totalLabel);
// Short-term loan: received, repaid, interest, debt.
ScheduleTable AfficheEmpCT(const CL_EmpCT& loan, int An0, int openingMonth);
// Subsidy: written back, left to write back.
ScheduleTable AfficheSub(CL_Sub& subsidy, int An0, int openingMonth);
// Placement: placed, interest, returned, capital.
ScheduleTable AffichePlact(const CL_Plact& placement, int An0, int openingMonth);
// Fixed asset: depreciation, book value.
ScheduleTable AfficheImmo(CL_Immo& asset, int An0, int openingMonth);

}  // namespace tarvel::farm
