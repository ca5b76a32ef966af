// The sets of farms and their lines with the yearly head-counts.

#include <memory>
#include <string>
#include <unordered_map>

#include "access/finance_steps.h"
#include "access/finance_texts.h"
#include "datafile/datafile_records.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"

namespace tarvel::access::finance {

namespace {

constexpr std::string_view kCountColumns[10] = {"N_X_1", "N_X_2", "N_X_3", "N_X_4", "N_X_5",
                                                "N_X_6", "N_X_7", "N_X_8", "N_X_9", "N_X_10"};

}  // namespace

void EcrireEnsemble(ExportRun& run) {
    RowWriter row(run, "Ensemble");
    for (const CL_Ensemble* set : run.data.V_Ensemble) {
        row.setInt("IdEnsemble", set->No).setText("Nom", set->Nom).setText("Notes", set->Notes);
        row.post();
    }
}

// Each set numbers its own lines while the table's key is the line's id alone: the
// ids run on across all sets, in the sets' order and each set's line order.
void EcrireEns_Eff(ExportRun& run) {
    RowWriter row(run, "Ens_Eff");
    long long id = 0;
    for (const CL_Ensemble* set : run.data.V_Ensemble) {
        for (const CL_AgriEff* line : set->LesAgriEff) {
            row.setInt("IdAgriEff", id++)
                .setInt("NoAgri", line->Agri ? line->Agri->No : line->NoAgri)
                .setInt("IdEnsemble", set->No)
                .setText("Nom", line->Nom);
            for (int y = 0; y < 10; ++y) row.setInt(kCountColumns[y], line->N_X[y]);
            row.post();
        }
    }
}

// The sets are made anew: each with a new total farm and no population scenario.
void LireEnsemble(ImportRun& run) {
    run.data.V_Ensemble.purge();
    run.data.EnsembleEnCours = nullptr;
    RowReader q(run, "SELECT IdEnsemble, Nom, Notes FROM Ensemble NOT INDEXED ORDER BY " +
                         run.keyOrder("Ensemble", "IdEnsemble"));
    if (!q.ok()) return;
    while (!run.failed() && q.next()) {
        auto set = std::make_unique<CL_Ensemble>();
        // Its total farm was made while the program's rates held.
        if (set->AgriTotal) datafile::takeFixedAssetRateOf(run.data, *set->AgriTotal);
        set->No = q.getInt("IdEnsemble");
        set->Nom = q.getText("Nom");
        set->Notes = q.getText("Notes");
        run.data.V_Ensemble.ins(set.get());
        set.release();
    }
}

// Each set's lines are numbered 0, 1, 2 ... in the order of their ids.
void LireEnsEff(ImportRun& run) {
    RowReader q(run, "SELECT * FROM Ens_Eff ORDER BY IdEnsemble, IdAgriEff");
    if (!q.ok()) return;
    std::unordered_map<long long, CL_Ensemble*> sets;
    for (CL_Ensemble* set : run.data.V_Ensemble)
        if (set) sets.emplace(set->No, set);
    const FarmIndex farms(run.data);
    while (!run.failed() && q.next()) {
        const long long setNumber = q.getInt("IdEnsemble", -1);
        auto found = sets.find(setNumber);
        if (found == sets.end()) {
            if (!run.failed())
                reportSkippedRow(run, financeText(finance_text::kMissingSet,
                                                  {shell::textArg("Ens_Eff"), shell::integerArg(setNumber)}));
            continue;
        }
        CL_Agriculteur* farm = farmOfRow(run, farms, q, "Ens_Eff");
        if (!farm) continue;
        CL_AgriEff& line = appendAtPosition(found->second->LesAgriEff);
        line.Nom = q.getText("Nom");
        line.NoAgri = farm->No;
        line.Agri = farm;
        for (int y = 0; y < 10; ++y) line.N_X[y] = q.getInt(kCountColumns[y]);
    }
}

}  // namespace tarvel::access::finance
