// Distribution keys (Repart, one row per month in RepartDetail) and the next
// numbers of what the group reads.
#include <algorithm>
#include <memory>
#include <string>

#include "access/access_run.h"
#include "access/activities_steps.h"
#include "access/next_numbers.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Repart.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::access::activities {

namespace {

// The distribution keys' kind of category.
constexpr int kKeyKind = 17;

}  // namespace

// A key whose category is gone is written without one rather than refused with
// every month it holds.
void writeDistributionKeys(ExportRun& run) {
    RowWriter key(run, "Repart");
    RowWriter month(run, "RepartDetail");
    for (const CL_Repart* k : run.data.V_Repart) {
        if (!k) continue;
        key.setInt("IdRepart", k->No).setText("NomRepart", k->Nom).setInt("IdDefinitions", kKeyKind);
        if (run.data.V_CatRepart.trouve(k->NoCategorie))
            key.setInt("IdDefCateg", k->NoCategorie);
        else
            key.setNull("IdDefCateg");
        // The key row is posted before its months, so each RepartDetail row follows the Repart row
        // that its IdRepart names.
        key.post();
        for (const CL_IntFloat& pair : k->Detail)
            month.setInt("IdRepart", k->No).setInt("DateRepart", pair.Mois).setReal("ValeurRepart", pair.Valeur).post();
    }
}

// Replaces the whole list of keys, running one query for the keys and a further one per key for
// its months. V_CatRepart must be filled beforehand, because the category pointer is looked up
// there as each key is read.
void readDistributionKeys(ImportRun& run) {
    run.data.V_Repart.purge();
    RowReader key(run, "SELECT * FROM Repart NOT INDEXED ORDER BY " + run.keyOrder("Repart", "IdRepart"));
    while (!run.failed() && key.next()) {
        auto k = std::make_unique<CL_Repart>();
        k->No = key.getInt("IdRepart");
        k->NoCategorie = key.getInt("IdDefCateg", -1);
        k->Categorie = run.data.V_CatRepart.trouve(k->NoCategorie);
        k->Nom = key.getText("NomRepart");
        // Stops before the month query, which would otherwise be bound to a number from a failed
        // read.
        if (run.failed()) return;
        RowReader month(run, "SELECT * FROM RepartDetail WHERE IdRepart = ? ORDER BY DateRepart");
        month.bindInt(1, k->No);
        while (!run.failed() && month.next())
            k->Detail.emplace_back(month.getInt("DateRepart"), month.getFloat("ValeurRepart"));
        if (run.failed()) return;
        // The key joins the list only once its months are read without failure. Until then the
        // unique_ptr owns it, so an early return frees it and leaves no half-filled key behind.
        run.data.V_Repart.ins(k.release());
    }
}

// Works on what the lists already hold, so it belongs after the readers. Lines and advances sit in
// lists inside each activity, and variation lines inside each set, so the loops pass those inner
// lists to raisePast as well as the outer ones.
void raiseActivityNumbers(DataSet& d) {
    raisePast(d.V_CatCulture, d.V_CatAnimaux, d.V_CatVivrier, d.V_Espece, d.V_Repart);
    for (const ActivityKind& kind : activityKinds()) {
        CL_Vecteur<CL_Atelier>& activities = d.*kind.activities;
        raisePast(activities);
        for (CL_Atelier* a : activities) {
            if (!a) continue;
            for (CL_Vecteur<CL_ItemParAtelier>* lines : a->lineVectors()) raisePast(*lines);
            raisePast(a->V_EEF);
        }
    }
    for (const VariationKind& kind : variationKinds()) {
        CL_Vecteur<CL_Tendance>& sets = d.*kind.sets;
        raisePast(sets);
        for (CL_Tendance* t : sets)
            if (t && t->Lines) raisePast(*t->Lines);
    }
}

}  // namespace tarvel::access::activities
