// Activity categories and species (Ate_Categ, Ate_CatPhase) and the activities
// of the four kinds (Ate_SousCateg).
#include <memory>
#include <string>

#include "access/access_run.h"
#include "access/activities_steps.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"

namespace tarvel::access::activities {

namespace {

// Species whose activities hold at most 40 phases.
constexpr int kMaxSpeciesPhases = CL_Atelier::kMaxPhases - 1;

// Only categories of one kind are read, and the order by number makes the vector fill from the
// lowest number up.
std::string categoryQuery(int kind) {
    if (kind == 4) return "SELECT IdAteCateg, Nom, DebAmor, DurAmor FROM Ate_Categ WHERE IdAteliers = 4 ORDER BY IdAteCateg";
    return "SELECT IdAteCateg, Nom FROM Ate_Categ WHERE IdAteliers = " + std::to_string(kind) + " ORDER BY IdAteCateg";
}

// Rows come grouped by category, then by activity number, so activity 7 of category 1 enters the
// vector before activity 2 of category 3.
std::string activityQuery(int kind) {
    std::string columns = "IdAteCateg, IdAteSousCateg, Nom, Derobe, ";
    if (kind == 3) columns += "PImmoExiste, PImmoFamExiste, ";
    return "SELECT " + columns + "ValInvRepro, ValInvAutre, Notes FROM Ate_SousCateg WHERE IdAteliers = " +
           std::to_string(kind) + " ORDER BY IdAteCateg, IdAteSousCateg";
}

}  // namespace

// Categories keep neither notes nor depreciation: those columns stay empty.
void writeActivityCategories(ExportRun& run, const ActivityKind& kind) {
    RowWriter row(run, "Ate_Categ");
    for (const CL_Categorie* c : run.data.*kind.categories) {
        if (!c) continue;
        row.setInt("IdAteCateg", c->No).setText("Nom", c->Nom).setInt("IdAteliers", kind.id).post();
    }
}

// Species share Ate_Categ with the ordinary categories and are told apart by IdAteliers 3. The
// rows of Ate_CatPhase and Ate_SousCateg refer to these rows by the pair IdAteliers and
// IdAteCateg, so both columns must be set here.
void writeSpecies(ExportRun& run) {
    RowWriter row(run, "Ate_Categ");
    for (const CL_Espece* e : run.data.V_Espece) {
        if (!e) continue;
        row.setInt("IdAteCateg", e->No).setText("Nom", e->Nom).setInt("IdAteliers", 3);
        row.setInt("DebAmor", e->DebAmor).setInt("DurAmor", e->DurAmor).setInt("NbPhase", e->NbPhase).post();
    }
}

void writeSpeciesPhases(ExportRun& run) {
    RowWriter row(run, "Ate_CatPhase");
    for (const CL_Espece* e : run.data.V_Espece) {
        if (!e) continue;
        row.setInt("IdAteliers", 3).setInt("IdAteCateg", e->No);
        // Columns count from 1 and the array from 0: a species with 3 phases fills Ph1 to Ph3 from
        // Phase[0] to Phase[2]. The second bound keeps the index inside the array when NbPhase is
        // larger than it.
        for (int i = 1; i <= e->NbPhase && i <= CL_Espece::kMaxPhases; ++i)
            row.setInt("Ph" + std::to_string(i), e->Phase[i - 1]);
        // The row is posted even for a species with no phases, because readSpecies joins the two
        // tables and would otherwise drop that species.
        row.post();
    }
}

void writeActivities(ExportRun& run, const ActivityKind& kind) {
    RowWriter row(run, "Ate_SousCateg");
    for (const CL_Atelier* a : run.data.*kind.activities) {
        if (!a) continue;
        row.setInt("IdAteliers", kind.id).setInt("IdAteSousCateg", a->No).setInt("IdAteCateg", activityCategory(*a));
        row.setText("Nom", a->Nom).setText("Notes", a->Notes);
        // Flags are stored strictly as 0 or 1: a value such as 2 or -1 is written as 0.
        row.setInt("Derobe", a->Derobe == 1 ? 1 : 0);
        row.setInt("PImmoExiste", a->PImmoExiste == 1 ? 1 : 0);
        row.setInt("PImmoFamExiste", a->PImmoFamExiste == 1 ? 1 : 0);
        row.setReal("ValInvRepro", a->ValInvRepro).setReal("ValInvAutre", a->ValInvAutre).post();
    }
}

void readActivityCategories(ImportRun& run, const ActivityKind& kind) {
    CL_Vecteur<CL_Categorie>& categories = run.data.*kind.categories;
    categories.purge();
    RowReader row(run, categoryQuery(kind.id));
    while (!run.failed() && row.next()) {
        auto c = new CL_Categorie;
        c->No = row.getInt("IdAteCateg");
        c->Nom = row.getText("Nom");
        categories.ins(c);
    }
}

// A species without its row of phases is not read (inner join).
void readSpecies(ImportRun& run) {
    run.data.V_Espece.purge();
    // Both tables have an IdAteCateg column, so each column gets a plain alias under which the
    // getters below can find it.
    std::string sql = "SELECT Ate_Categ.IdAteCateg AS IdAteCateg, Ate_Categ.Nom AS Nom, Ate_Categ.DebAmor AS DebAmor, "
                      "Ate_Categ.DurAmor AS DurAmor, Ate_Categ.NbPhase AS NbPhase";
    for (int i = 1; i <= CL_Espece::kMaxPhases; ++i) sql += ", Ate_CatPhase.Ph" + std::to_string(i) + " AS Ph" + std::to_string(i);
    sql += " FROM Ate_Categ INNER JOIN Ate_CatPhase ON Ate_Categ.IdAteCateg = Ate_CatPhase.IdAteCateg"
           " WHERE Ate_Categ.IdAteliers = 3 ORDER BY Ate_Categ.IdAteCateg";
    RowReader row(run, sql);
    while (!run.failed() && row.next()) {
        auto e = new CL_Espece;
        e->No = row.getInt("IdAteCateg");
        e->Nom = row.getText("Nom");
        e->DebAmor = row.getInt("DebAmor");
        e->DurAmor = row.getInt("DurAmor");
        e->NbPhase = row.getInt("NbPhase");
        // The check comes before the array is filled, since NbPhase drives that loop. The limit is
        // one below that of an activity because readActivities adds a phase to the species' count.
        // Once the run has failed, the number is not judged and no report is added.
        if (!run.failed() && (e->NbPhase < 0 || e->NbPhase > kMaxSpeciesPhases)) {
            run.report(speciesPhasesText(e->No, e->NbPhase));
            // Until ins takes it, the species belongs to this loop, so each way out before that
            // must delete it.
            delete e;
            continue;
        }
        // Ages are whole years: a real is cut toward zero.
        for (int i = 1; i <= e->NbPhase; ++i)
            if (!row.isNull(phaseColumn(i))) e->Phase[i - 1] = row.getTruncated(phaseColumn(i));
        if (run.failed()) {
            delete e;
            return;
        }
        run.data.V_Espece.ins(e);
    }
}

// Categories or species of the kind must be read first, because each activity is linked here to an
// object already in its vector. Reading them again afterwards would purge the vectors these
// pointers lead to.
void readActivities(ImportRun& run, const ActivityKind& kind) {
    CL_Vecteur<CL_Atelier>& activities = run.data.*kind.activities;
    activities.purge();
    RowReader row(run, activityQuery(kind.id));
    while (!run.failed() && row.next()) {
        // The smart pointer frees the activity on the paths that skip it or leave the function.
        auto a = std::make_unique<CL_Atelier>();
        a->Nature = kind.nature;
        a->No = row.getInt("IdAteSousCateg");
        a->Nom = row.getText("Nom");
        a->Notes = row.getText("Notes");
        const int category = row.getInt("IdAteCateg");
        a->Derobe = row.getInt("Derobe") == 1 ? 1 : 0;
        if (kind.id == 3) {
            a->NoEspece = category;
            a->Espece = run.data.V_Espece.trouve(category);
            // A perennial takes its phases and depreciation from its species, so without one it is
            // reported and skipped. After a failed read only the skip remains, with no second
            // message.
            if (!a->Espece) {
                if (!run.failed()) run.report(activityWithoutSpeciesText(a->No, category));
                continue;
            }
            // The extra phase is Ph0: a species with 7 phases gives an activity 8, held in Ph0 to
            // Ph7.
            a->NbPhase = a->Espece->NbPhase + 1;
            a->DebAmor = a->Espece->DebAmor;
            a->DurAmor = a->Espece->DurAmor;
        } else {
            a->NoCategorie = category;
            // The result is not tested: an activity whose category is not found is kept, with its
            // number in NoCategorie.
            a->Categorie = (run.data.*kind.categories).trouve(category);
            // These kinds have a fixed number of phases: 5 for kind 4, 3 for kinds 1 and 2.
            a->NbPhase = kind.id == 4 ? 5 : 3;
        }
        // Crops and pluriannual crops keep no inventory values.
        if (kind.id == 2 || kind.id == 3) {
            a->ValInvRepro = row.getFloat("ValInvRepro");
            a->ValInvAutre = row.getFloat("ValInvAutre");
        }
        // The immobilised-production flags come with their rows (Ate_ImmoProd).
        if (run.failed()) return;
        // Only an activity read without failure gets here, and release ends the smart pointer's
        // ownership as the vector takes the object.
        activities.ins(a.release());
    }
}

}  // namespace tarvel::access::activities
