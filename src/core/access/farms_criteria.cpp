/*
 * Moves two per-farm lists between the model and the SQLite tables Agri_Critere and
 * Agri_RepartItem, with one writer and one reader for each. The writers only say which list to
 * walk and how an element fills its columns; writeFarmLists is handed both. The readers run one
 * ordered query over all farms, find each row's farm and append to its list, so farms, V_TypeZone
 * and V_Repart must be loaded first.
 */
#include <memory>
#include <string>

#include "access/access_run.h"
#include "access/farms_steps.h"
#include "access/farms_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/DataSet.h"

namespace tarvel::access::farm_group {

void writeCriteria(ExportRun& run) {
    writeFarmLists(run, "Agri_Critere", &CL_Agriculteur::LstCritere,
                   [](RowWriter& row, const CL_Agriculteur& farm, const CL_Item& value) {
                       row.setInt("NoAgri", farm.No).setInt("NoCritere", value.No);
                   });
}

// A value the classification list does not hold leaves no empty entry: it is
// reported and left out.
void readCriteria(ImportRun& run) {
    // The inner join passes only rows whose NoCritere exists in Def_Critere. The sort decides the
    // order of each farm's list: by category, then by item.
    RowReader rows(run,
                   "SELECT a.NoAgri AS NoAgri, d.IdDefCateg AS IdDefCateg, d.IdDefItem AS IdDefItem "
                   "FROM Agri_Critere a INNER JOIN Def_Critere d ON d.IdDefItem = a.NoCritere "
                   "ORDER BY a.NoAgri, d.IdDefCateg, d.IdDefItem");
    while (rows.next()) {
        if (run.failed()) return;
        const long long farmNo = rows.getInt("NoAgri");
        const long long valueNo = rows.getInt("IdDefItem");
        // Tested again after the reads, so that a failure there does not go on to a lookup with an
        // unusable number.
        if (run.failed()) return;
        CL_Agriculteur* farm = run.farmIndex().find(static_cast<int>(farmNo));
        if (!farm) {
            reportMissingFarm(run, "Agri_Critere", farmNo);
            continue;
        }
        CL_Item* value = run.data.V_TypeZone.trouve(static_cast<int>(valueNo));
        if (!value) {
            ++run.skippedRows;
            run.report(farmText(farm_text::kNoClassValue, {shell::integerArg(farmNo), shell::integerArg(valueNo)}));
            continue;
        }
        // The list shares the item found in V_TypeZone; nothing is copied here.
        farm->LstCritere.push_back(value);
    }
}

void writeItemDistributions(ExportRun& run) {
    writeFarmLists(run, "Agri_RepartItem", &CL_Agriculteur::LesRepartItem,
                   [](RowWriter& row, const CL_Agriculteur& farm, const CL_ItemRepart& r) {
                       row.setInt("IdRepartItem", r.NoItem).setInt("NoAgri", farm.No).setInt("NoFamille", r.NoFamille);
                       // These two belong to the whole list, so each of a farm's rows repeats
                       // them.
                       row.setInt("Nox", farm.LesRepartItem.NoX).setInt("Nb", farm.LesRepartItem.Nbelt);
                       for (int y = 0; y < CL_ItemRepart::kYears; ++y) {
                           // Columns count years from 1, the arrays from 0: y = 0 fills NoRepartQ1
                           // and NoRepartV1.
                           const std::string year = std::to_string(y + 1);
                           row.setInt("NoRepartQ" + year, r.NoRepartQ[y]).setInt("NoRepartV" + year, r.NoRepartV[y]);
                       }
                   });
}

// One query for every farm, so that a row naming no farm is reported rather than
// never looked at; each farm's rows come in nature and item order.
void readItemDistributions(ImportRun& run) {
    const CL_Vecteur<CL_Repart>& keys = run.data.V_Repart;
    RowReader rows(run, "SELECT * FROM Agri_RepartItem NOT INDEXED ORDER BY NoAgri, NoFamille, IdRepartItem");
    while (rows.next()) {
        if (run.failed()) return;
        long long farmNo = 0;
        CL_Agriculteur* farm = farmOfRow(run, rows, "Agri_RepartItem", farmNo);
        if (!farm) continue;
        auto r = std::make_unique<CL_ItemRepart>(rows.getInt("IdRepartItem"),
                                                 rows.getInt("NoFamille"));
        for (int y = 0; y < CL_ItemRepart::kYears; ++y) {
            const std::string year = std::to_string(y + 1);
            r->NoRepartQ[y] = rows.getInt("NoRepartQ" + year, -1);
            r->NoRepartV[y] = rows.getInt("NoRepartV" + year, -1);
            // -1 means no distribution: the pointer is null without a lookup.
            r->RepartQ[y] = r->NoRepartQ[y] != -1 ? keys.trouve(r->NoRepartQ[y]) : nullptr;
            r->RepartV[y] = r->NoRepartV[y] != -1 ? keys.trouve(r->NoRepartV[y]) : nullptr;
        }
        // A failure in any year's columns drops the entry here, still owned by r, before the
        // farm's list takes it.
        if (run.failed()) return;
        farm->LesRepartItem.insNouveau(r.release());
    }
}

}  // namespace tarvel::access::farm_group
