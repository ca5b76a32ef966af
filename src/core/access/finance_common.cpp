// The rules the finance group's writers and readers share.

#include <algorithm>
#include <cmath>

#include "access/finance_steps.h"
#include "access/next_numbers.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_EnCours.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Immo.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"
#include "access/finance_texts.h"

namespace tarvel::access::finance {

namespace {
constexpr std::string_view kYearColumns[10] = {"An1", "An2", "An3", "An4", "An5",
                                               "An6", "An7", "An8", "An9", "An10"};
}  // namespace

void reportSkippedRow(ImportRun& run, const std::string& text) {
    ++run.skippedRows;
    run.report(text);
}

CL_Agriculteur* farmOfRow(ImportRun& run, const FarmIndex& farms, const RowReader& row, std::string_view table) {
    const long long number = row.getInt("NoAgri", -1);
    CL_Agriculteur* farm = farms.find(number);
    if (!farm && !run.failed())
        reportSkippedRow(run, financeText(finance_text::kMissingFarm,
                                          {shell::textArg(table), shell::integerArg(number)}));
    return farm;
}

void readYears(const RowReader& row, float* values) {
    for (int y = 0; y < 10; ++y) values[y] = row.getFloat(kYearColumns[y], 0.0f);
}

void writeYears(RowWriter& row, const float* values) {
    for (int y = 0; y < 10; ++y) row.setReal(kYearColumns[y], values[y]);
}

void raiseFinanceNextNumbers(DataSet& data) {
    for (CL_Agriculteur* f : data.V_Agriculteur) {
        if (!f) continue;
        raisePast(f->LesVariables, f->LesMateriels, f->LesImmoGlobales, f->LesEmpGlobaux, f->LesEmpruntsLT,
                  f->LesEmpruntsCT, f->LesSubventions, f->LesPlacements, f->LesOccc, f->LesPetitsMateriels,
                  f->LesCreances, f->LesDettes, f->LesStocks, f->LesPolitiquesStockage);
    }
    raisePast(data.V_Ensemble);
    for (CL_Ensemble* s : data.V_Ensemble)
        if (s) raisePast(s->LesAgriEff);
}

}  // namespace tarvel::access::finance
