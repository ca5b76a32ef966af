// Fixed assets, the summary lines of fixed assets and of finance, and the farms'
// variables read back from the formula table.

#include <set>

#include "access/finance_steps.h"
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

}  // namespace

void EcrireAgriImmo(ExportRun& run) {
    RowWriter row(run, "Agri_Immo");
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        int rank = 0;
        for (const CL_Immo* asset : farm->LesMateriels) {
            row.setInt("NoAgri", farm->No).setInt("NoItem", rank++).setText("Nom", asset->Nom);
            setVatNumber(row, run.data, asset->Tva, asset->NoTva);
            row.setReal("ValAchat", asset->ValAchat)
                .setInt("AAchat", asset->AAchat)
                .setInt("MAchat", asset->MAchat)
                .setInt("AVente", asset->AVente)
                .setInt("MVente", asset->MVente)
                .setText("TypeAmor", characterCodeText(asset->TypeAmor))
                .setInt("Duree", asset->Duree)
                .setReal("ValVente", asset->ValVente);
            row.post();
        }
    }
}

// Only the first ten values go: the table has ten year columns.
void EcrireAgriXXXGlobal(ExportRun& run, int kind) {
    if (kind != kFixedAssetSummary && kind != kFinanceSummary) return;
    RowWriter row(run, kind == kFixedAssetSummary ? "Agri_ImmoGlobal" : "Agri_FinanceGlobal");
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
    RowReader q(run, "SELECT * FROM Agri_Formule WHERE IdList = 10 ORDER BY NoAgri, NoFormule, NoItem");
    if (!q.ok()) return;
    const FarmIndex farms(run.data);
    std::set<std::pair<CL_Agriculteur*, int>> seen;
    while (!run.failed() && q.next()) {
        CL_Agriculteur* farm = farmOfRow(run, farms, q, "Agri_Formule");
        if (!farm) continue;
        const int item = static_cast<int>(q.getInt("NoItem"));
        if (!seen.emplace(farm, item).second) {
            reportSkippedRow(run, financeText(finance_text::kDuplicateRow,
                                              {shell::textArg("Agri_Formule"), shell::textArg(farm->Nom),
                                               shell::integerArg(item)}));
            continue;
        }
        CL_Valeur& line = appendAtPosition(farm->LesVariables);
        line.No = item;
        line.NoVariable = item;
        line.Variable = run.data.V_Variable.trouve(item);
        line.NoAtelier = -1;
        line.Atelier = nullptr;
        readYears(q, line.Valeur);
    }
}

void LireAgriImmo(ImportRun& run) {
    RowReader q(run,
                "SELECT NoAgri, NoItem, Nom, NoTva, ValAchat, AAchat, MAchat, AVente, MVente, TypeAmor, Duree, "
                "ValVente FROM Agri_Immo ORDER BY NoAgri, NoItem");
    if (!q.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && q.next()) {
        CL_Agriculteur* farm = farmOfRow(run, farms, q, "Agri_Immo");
        if (!farm) continue;
        CL_Immo& asset = appendAtPosition(farm->LesMateriels);
        asset.Nom = q.getText("Nom");
        asset.NoTva = vatNumberOf(q);
        asset.Tva = run.data.V_Tva.trouve(asset.NoTva);
        asset.ValAchat = q.getFloat("ValAchat");
        asset.AAchat = static_cast<int>(q.getInt("AAchat"));
        asset.MAchat = static_cast<int>(q.getInt("MAchat"));
        asset.AVente = static_cast<int>(q.getInt("AVente"));
        asset.MVente = static_cast<int>(q.getInt("MVente"));
        asset.TypeAmor = characterOfCode(q.getInt("TypeAmor", ' '), ' ');
        asset.Duree = static_cast<int>(q.getInt("Duree"));
        asset.ValVente = q.getFloat("ValVente");
    }
}

// The eleventh value of a line has no column: it comes back 0.
void LireAgriXXXGlobal(ImportRun& run, std::string_view text, int kind) {
    std::string table;
    if (text == "R_Agri_ImmoGlobal")
        table = "Agri_ImmoGlobal";
    else if (text == "R_Agri_FinanceGlobal")
        table = "Agri_FinanceGlobal";
    else
        return;
    RowReader q(run, "SELECT NoAgri, NoItem, An1, An2, An3, An4, An5, An6, An7, An8, An9, An10 FROM " + table +
                         " ORDER BY NoAgri, NoItem");
    if (!q.ok()) return;
    const FarmIndex farms(run.data);
    while (!run.failed() && q.next()) {
        CL_Agriculteur* farm = farmOfRow(run, farms, q, table);
        if (!farm) continue;
        CL_Vecteur<CL_FN_Xp1>* lines = summaryLines(*farm, kind);
        if (!lines) return;
        CL_FN_Xp1& line = appendAtPosition(*lines);
        readYears(q, line.Val);
    }
}

}  // namespace tarvel::access::finance
