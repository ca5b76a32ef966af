// Labour needs (Ate_BesTrav with their non-zero cells in Ate_BesTrav_Item),
// advances (Ate_Avance) and immobilised production (Ate_ImmoProd) of activities.
#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "access/access_run.h"
#include "access/activities_steps.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"

namespace tarvel::access::activities {

namespace {

// The calendars' kind of category.
constexpr int kCalendarKind = 5;

// The activity of a row: kind by IdAteliers, number by IdAteSousCateg; null
// (with the row reported) when there is none.
CL_Atelier* rowActivity(ImportRun& run, const RowReader& row, std::string_view table) {
    const long long kind = row.getInt("IdAteliers");
    const int no = row.getInt("IdAteSousCateg");
    if (run.failed()) return nullptr;
    // The range test comes first because kind is raw database content and activityKind is only
    // asked for 1 to 4. A row with kind 7 gives null without any lookup and is reported like one
    // whose activity number is unknown.
    CL_Atelier* a = kind >= 1 && kind <= 4 ? (run.data.*activityKind(static_cast<int>(kind)).activities).trouve(no) : nullptr;
    if (!a) run.report(rowWithoutActivityText(table, static_cast<int>(kind), no));
    return a;
}

// Phase values of the current row into values (n of them); an empty column keeps 0.
void readPhaseValues(const RowReader& row, std::vector<float>& values, int n) {
    // The vector gets its full length before any column is read, so old values are dropped and a
    // negative n gives an empty one.
    values.assign(static_cast<size_t>(std::max(n, 0)), 0.0f);
    // Reading stops at phase 40 whatever n is. With n at 45 the vector has 45 values, and the last
    // four stay 0.
    for (int k = 0; k < n && k <= 40; ++k)
        if (!row.isNull(phaseColumn(k))) values[static_cast<size_t>(k)] = row.getFloat(phaseColumn(k));
}

}  // namespace

void writeLabourNeeds(ExportRun& run, const ActivityKind& kind) {
    RowWriter need(run, "Ate_BesTrav");
    RowWriter cell(run, "Ate_BesTrav_Item");
    for (const CL_Atelier* a : run.data.*kind.activities) {
        if (!a) continue;
        for (const CL_BesTrav* b : a->V_BesTrav) {
            if (!b) continue;
            need.setInt("IdAteliers", kind.id).setInt("IdAteSousCateg", a->No).setInt("IdDefCateg", b->NoCalendrier);
            need.setInt("IdDefinitions", kCalendarKind).setInt("NbPhase", b->NbPhase).setInt("NbPeriodeCal", b->NbPeriodeCal);
            need.post();
            const CL_Matrice* m = b->Besoins;
            // A need without a matrix still has its Ate_BesTrav row but writes no cells.
            for (int i = 0; m && i < m->NbLigne; ++i)
                for (int j = 0; j < m->NbCol; ++j) {
                    // Zero cells can be left out because the reader starts from a matrix sized by
                    // NbPhase and NbPeriodeCal and sets only the cells it finds.
                    if (m->Val(i, j) == 0.0f) continue;
                    cell.setInt("IdAteliers", kind.id).setInt("IdAteSousCateg", a->No).setInt("IdDefCateg", b->NoCalendrier);
                    cell.setInt("IdDefinitions", kCalendarKind).setInt("iX", i).setInt("jX", j);
                    cell.setReal("Valeur", m->Val(i, j)).post();
                }
        }
    }
}

void writeAdvances(ExportRun& run, const ActivityKind& kind) {
    RowWriter row(run, "Ate_Avance");
    for (const CL_Atelier* a : run.data.*kind.activities) {
        if (!a) continue;
        for (int j = 0; j < a->V_EEF.Nbelt; ++j) {
            const CL_EEF* e = a->V_EEF[j];
            if (!e) continue;
            // Item is the position in the list, not the advance's own number. A null entry leaves
            // a gap, which is harmless since the reader uses Item only for ordering.
            row.setInt("IdAteliers", kind.id).setInt("IdAteSousCateg", a->No).setInt("Item", j);
            row.setInt("Debut", e->Debut).setInt("Fin", e->Fin).setReal("Valeur", e->Valeur).post();
        }
    }
}

void writeImmobilisedProduction(ExportRun& run, const ActivityKind& kind) {
    RowWriter row(run, "Ate_ImmoProd");
    for (const CL_Atelier* a : run.data.*kind.activities) {
        if (!a) continue;
        const std::pair<char, const std::vector<float>*> arrays[] = {{a->PImmoExiste, &a->PImmo},
                                                                     {a->PImmoFamExiste, &a->PImmoFam}};
        // PImmo is list 6 and PImmoFam list 7. The counter advances even when a flag is off, so
        // PImmoFam alone is still written as 7, the number the reader expects for it.
        int list = 6;
        for (const auto& [flag, values] : arrays) {
            if (flag == 1) {
                row.setInt("IdAteliers", kind.id).setInt("IdAteSousCateg", a->No).setInt("IdList", list).setInt("Item", 0);
                // Bounded by both the activity's phases and the array's length, so a shorter array
                // is not read past its end.
                const int n = std::min(phaseCount(*a), static_cast<int>(values->size()));
                for (int k = 0; k < n; ++k) row.setReal(phaseColumn(k), (*values)[static_cast<size_t>(k)]);
                row.post();
            }
            ++list;
        }
    }
}

// Consecutive cells of one activity, calendar and shape make one need; a need
// whose cells are all 0 has no cell row and comes back empty. A calendar not
// read leaves the need with its number, for the link step to settle.
void readLabourNeeds(ImportRun& run) {
    // The left join keeps a need that has no cells, as a single row with null iX and jX. The
    // ordering matters: it brings the cells of one need together, which the grouping below relies
    // on.
    RowReader row(run,
                  "SELECT Ate_BesTrav.IdAteliers AS IdAteliers, Ate_BesTrav.IdAteSousCateg AS IdAteSousCateg,"
                  " Ate_BesTrav.IdDefCateg AS IdDefCateg, Ate_BesTrav.NbPhase AS NbPhase,"
                  " Ate_BesTrav.NbPeriodeCal AS NbPeriodeCal, Ate_BesTrav_Item.iX AS iX, Ate_BesTrav_Item.jX AS jX,"
                  " Ate_BesTrav_Item.Valeur AS Valeur"
                  " FROM Ate_BesTrav LEFT JOIN Ate_BesTrav_Item ON Ate_BesTrav.IdAteliers = Ate_BesTrav_Item.IdAteliers"
                  " AND Ate_BesTrav.IdAteSousCateg = Ate_BesTrav_Item.IdAteSousCateg"
                  " AND Ate_BesTrav.IdDefCateg = Ate_BesTrav_Item.IdDefCateg"
                  " AND Ate_BesTrav.IdDefinitions = Ate_BesTrav_Item.IdDefinitions"
                  " ORDER BY Ate_BesTrav.IdAteliers, Ate_BesTrav.IdAteSousCateg, Ate_BesTrav.IdDefCateg,"
                  " Ate_BesTrav.IdDefinitions, Ate_BesTrav_Item.iX, Ate_BesTrav_Item.jX");
    // Identifies the need a row belongs to. It holds the values as stored, before any clamping, so
    // rows are compared on what the database says.
    struct Group {
        long long kind = -1, activity = -1, phases = -1, periods = -1, calendar = -1;
        bool operator==(const Group&) const = default;
    };
    Group current;
    CL_BesTrav* need = nullptr;  // of the current group; null when its activity is missing
    bool started = false;
    while (!run.failed() && row.next()) {
        Group g{row.getInt("IdAteliers"), row.getInt("IdAteSousCateg"), row.getInt("NbPhase"), row.getInt("NbPeriodeCal"),
                row.getInt("IdDefCateg")};
        if (run.failed()) return;
        // The started flag forces a group on the first row, even if its values all equal the -1
        // defaults. The activity is looked up once per group, so a missing one is reported once
        // and not for every cell.
        if (!started || !(g == current)) {
            started = true;
            current = g;
            need = nullptr;
            if (CL_Atelier* a = rowActivity(run, row, "Ate_BesTrav")) {
                auto b = std::make_unique<CL_BesTrav>();
                // Sizes from the database are clamped before the matrix is allocated. A stored
                // NbPhase of 50 becomes 41 and a negative one becomes 0.
                b->NbPhase = static_cast<int>(std::clamp<long long>(g.phases, 0, 41));
                b->NbPeriodeCal = static_cast<int>(std::clamp<long long>(g.periods, 0, CL_Matrice::kMaxRows));
                b->NoCalendrier = static_cast<int>(g.calendar);
                b->Calendrier = run.data.V_Calendrier.trouve(b->NoCalendrier);
                // Rows are calendar periods and columns are phases, matching iX and jX as written
                // by the export.
                b->Besoins = new CL_Matrice(b->NbPeriodeCal, b->NbPhase);
                need = b.get();
                // The activity's list takes over the need here, while the plain pointer goes on
                // filling its matrix from the following rows.
                a->V_BesTrav.ins(b.release());
            }
        }
        // Skips the rows of a need whose activity is missing, and the lone row of a need without
        // cells.
        if (!need || row.isNull("iX")) continue;
        const long long i = row.getInt("iX");
        const long long j = row.getInt("jX");
        const float value = row.getFloat("Valeur");
        if (run.failed()) return;
        // Cells outside the clamped matrix are dropped silently. With 12 periods and 3 phases, iX
        // 0 to 11 and jX 0 to 2 are kept, while a cell at iX 12 is ignored.
        if (i >= 0 && j >= 0 && i < need->Besoins->NbLigne && j < need->Besoins->NbCol)
            need->Besoins->MetVal(static_cast<int>(i), static_cast<int>(j), value);
    }
}

// Runs come back in the order of their place, numbered afresh from 0.
void readAdvances(ImportRun& run) {
    RowReader row(run, "SELECT * FROM Ate_Avance ORDER BY IdAteliers, IdAteSousCateg, Item");
    while (!run.failed() && row.next()) {
        CL_Atelier* a = rowActivity(run, row, "Ate_Avance");
        // Null means either a missing activity, already reported, or a failed run. In the second
        // case the loop condition ends the reading.
        if (!a) continue;
        auto e = std::make_unique<CL_EEF>();
        e->Debut = row.getInt("Debut");
        e->Fin = row.getInt("Fin");
        e->Valeur = row.getFloat("Valeur");
        if (run.failed()) return;
        // insNouveau does the numbering, so gaps or repeats in Item do not carry over into the
        // list.
        a->V_EEF.insNouveau(e.release());
    }
}

// The rows are the only source of the two flags.
void readImmobilisedProduction(ImportRun& run) {
    RowReader row(run, "SELECT * FROM Ate_ImmoProd ORDER BY IdAteliers, IdAteSousCateg, Item, IdList");
    while (!run.failed() && row.next()) {
        CL_Atelier* a = rowActivity(run, row, "Ate_ImmoProd");
        if (!a) continue;
        const long long list = row.getInt("IdList");
        if (list == 6) {
            // The flag is set by the row's presence alone, even if all its phase columns are
            // empty. The values are then zeros, one per phase.
            a->PImmoExiste = 1;
            readPhaseValues(row, a->PImmo, a->NbPhase);
        } else if (list == 7) {
            a->PImmoFamExiste = 1;
            readPhaseValues(row, a->PImmoFam, a->NbPhase);
        }
    }
}

}  // namespace tarvel::access::activities
