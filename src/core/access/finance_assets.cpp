// Fixed assets, the summary lines of fixed assets and of finance, and the farms'
// variables read back from the formula table.

#include <map>
#include <set>
#include <utility>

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

// A line's first ten values go in its row; the table has no eleventh year column,
// so an eleventh value (the closing balance of an opening line) that is not 0 goes
// in An1 of a row of its own, keyed by an NoItem no line holds: -(rank + 1).
int eleventhValueItem(int rank) { return -(rank + 1); }

}  // namespace

void EcrireAgriImmo(ExportRun& run) { writeFarmTable(run, kAssets); }

void EcrireAgriXXXGlobal(ExportRun& run, int kind) {
    if (kind != kFixedAssetSummary && kind != kFinanceSummary) return;
    RowWriter row(run, kind == kFixedAssetSummary ? "Agri_ImmoGlobal" : "Agri_FinanceGlobal");
    row.deferRows();
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const CL_FN_Xp1* line : *summaryLines(*farm, kind)) {
            row.setInt("NoAgri", farm->No).setInt("NoItem", rank);
            writeYears(row, line->Val);
            row.post();
            if (line->Val[10] != 0.0f) {
                row.setInt("NoAgri", farm->No).setInt("NoItem", eleventhValueItem(rank));
                row.setReal("An1", line->Val[10]).post();
            }
            ++rank;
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
        run, "SELECT * FROM Agri_Formule NOT INDEXED WHERE IdList = 10 ORDER BY NoAgri, NoFormule, NoItem, IdDefinitions", "Agri_Formule",
        [&](CL_Agriculteur& farm, const RowReader& row) {
            const int item = row.getInt("NoItem");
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

// A line's eleventh value comes from its own row (EcrireAgriXXXGlobal), 0 without one.
void LireAgriXXXGlobal(ImportRun& run, std::string_view text, int kind) {
    std::string table;
    if (text == "R_Agri_ImmoGlobal")
        table = "Agri_ImmoGlobal";
    else if (text == "R_Agri_FinanceGlobal")
        table = "Agri_FinanceGlobal";
    else
        return;
    if (kind != kFixedAssetSummary && kind != kFinanceSummary) return;
    // The eleventh values come first, in key order: kept until their lines are read.
    std::map<std::pair<CL_Agriculteur*, int>, float> eleventh;
    std::map<std::pair<CL_Agriculteur*, int>, CL_FN_Xp1*> lines;
    forEachFarmRow(run,
                   "SELECT NoAgri, NoItem, An1, An2, An3, An4, An5, An6, An7, An8, An9, An10 FROM " + table +
                       " NOT INDEXED ORDER BY " + run.keyOrder(table, "NoAgri, NoItem"),
                   table, [&](CL_Agriculteur& farm, const RowReader& row) {
                       const int item = row.getInt("NoItem");
                       if (item < 0) {
                           eleventh[{&farm, item}] = row.getFloat("An1");
                           return;
                       }
                       CL_FN_Xp1& line = appendAtPosition(*summaryLines(farm, kind));
                       readYears(row, line.Val);
                       lines[{&farm, item}] = &line;
                   });
    for (const auto& [key, value] : eleventh) {
        // The mapping is its own inverse: the item of the line the row completes.
        const auto line = lines.find({key.first, eleventhValueItem(key.second)});
        if (line != lines.end()) {
            line->second->Val[10] = value;
        } else {
            reportSkippedRow(run, financeText(finance_text::kValueWithoutLine,
                                              {shell::textArg(table), shell::textArg(key.first->Nom),
                                               shell::integerArg(key.second)}));
        }
    }
}

}  // namespace tarvel::access::finance
