// Fixed assets, the summary lines of fixed assets and of finance, and the farms'
// variables read back from the formula table.

#include <set>

#include "access/finance_fields.h"
#include "access/finance_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace tarvel::access::finance {

namespace {

CL_Vecteur<CL_FN_Xp1>* summaryLines(CL_Agriculteur& farm, int kind) {
    if (kind == kFixedAssetSummary) return &farm.LesImmoGlobales;
    if (kind == kFinanceSummary) return &farm.LesEmpGlobaux;
    return nullptr;
}

const Field<CL_Immo> kAssetFields[] = {
    {"Nom", &CL_Immo::Nom}, {"NoTva", &CL_Immo::NoTva, &CL_Immo::Tva}, {"ValAchat", &CL_Immo::ValAchat},
    {"AAchat", &CL_Immo::AAchat}, {"MAchat", &CL_Immo::MAchat}, {"AVente", &CL_Immo::AVente},
    {"MVente", &CL_Immo::MVente}, {"TypeAmor", &CL_Immo::TypeAmor, FieldForm::CodeText, ' '},
    {"Duree", &CL_Immo::Duree}, {"ValVente", &CL_Immo::ValVente}};

const FarmTable<CL_Immo> kAssets{"Agri_Immo", &CL_Agriculteur::LesMateriels, kAssetFields};

}  // namespace

void EcrireAgriImmo(ExportRun& run) { writeFarmTable(run, kAssets); }

// Only the first ten values go: the table has ten year columns.
void EcrireAgriXXXGlobal(ExportRun& run, int kind) {
    if (kind != kFixedAssetSummary && kind != kFinanceSummary) return;
    RowWriter row(run, kind == kFixedAssetSummary ? "Agri_ImmoGlobal" : "Agri_FinanceGlobal");
    row.deferRows();
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const CL_FN_Xp1* line : *summaryLines(*farm, kind)) {
            row.setInt("NoAgri", farm->No).setInt("NoItem", rank++);
            writeYears(row, line->Val);
            row.post();
        }
    }
}

// Each variable line takes its item's number as its own: the totals of a set
// match the variables of its farms by number. Lines come back in the order
// written (their rank), so that a second export ranks them alike.
void LireAgriVariable(ImportRun& run) {
    if (!run.mayHoldValue("Agri_Formule", "IdList", 10)) return;
    std::set<std::pair<CL_Agriculteur*, int>> seen;
    forEachFarmRow(
        run, "SELECT * FROM Agri_Formule NOT INDEXED WHERE IdList = 10 ORDER BY NoAgri, NoFormule, NoItem", "Agri_Formule",
        [&](CL_Agriculteur& farm, const RowReader& row) {
            const int item = static_cast<int>(row.getInt("NoItem"));
            if (!seen.emplace(&farm, item).second) {
                reportSkippedRow(run, financeText(finance_text::kDuplicateRow,
                                                  {shell::textArg("Agri_Formule"), shell::textArg(farm.Nom),
                                                   shell::integerArg(item)}));
                return;
            }
            CL_Valeur& line = appendAtPosition(farm.LesVariables);
            line.No = item;
            line.NoVariable = item;
            line.Variable = run.data.V_Variable.trouve(item);
            line.NoAtelier = -1;
            line.Atelier = nullptr;
            readYears(row, line.Valeur);
        });
}

void LireAgriImmo(ImportRun& run) { readFarmTable(run, kAssets); }

// The eleventh value of a line has no column: it comes back 0.
void LireAgriXXXGlobal(ImportRun& run, std::string_view text, int kind) {
    std::string table;
    if (text == "R_Agri_ImmoGlobal")
        table = "Agri_ImmoGlobal";
    else if (text == "R_Agri_FinanceGlobal")
        table = "Agri_FinanceGlobal";
    else
        return;
    if (kind != kFixedAssetSummary && kind != kFinanceSummary) return;
    forEachFarmRow(run,
                   "SELECT NoAgri, NoItem, An1, An2, An3, An4, An5, An6, An7, An8, An9, An10 FROM " + table +
                       " NOT INDEXED ORDER BY NoAgri, NoItem",
                   table, [&](CL_Agriculteur& farm, const RowReader& row) {
                       readYears(row, appendAtPosition(*summaryLines(farm, kind)).Val);
                   });
}

}  // namespace tarvel::access::finance
