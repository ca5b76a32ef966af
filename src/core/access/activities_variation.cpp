// Variation sets: the sets in Alea_Categ, their lines in Alea_Item with one column
// per year (An1 .. An100, added to the table by the export).
#include <algorithm>
#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/activities_steps.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"

namespace tarvel::access::activities {

namespace {

const std::string& yearColumn(int year) {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int k = 1; k <= CL_Delta::NbPcent; ++k) n.push_back("An" + std::to_string(k));
        return n;
    }();
    return names[static_cast<size_t>(year - 1)];
}

CL_Vecteur<CL_Item>& variationItems(DataSet& d, int itemKind) {
    if (itemKind == 1) return d.V_Produit;
    if (itemKind == 2) return d.V_Charge;
    return d.V_Externalite;
}

CL_Vecteur<CL_Atelier>* activitiesOfNature(DataSet& d, int nature) {
    for (const ActivityKind& k : activityKinds())
        if (k.nature == nature) return &(d.*k.activities);
    return nullptr;
}

// Adds the yearly columns the table lacks; false (with the fault kept) when the
// engine refuses one.
bool addYearColumns(ExportRun& run) {
    std::vector<std::string> present;
    DbStatement info = run.db.prepare("PRAGMA table_info(Alea_Item)");
    const int nameColumn = info.valid() ? info.columnIndex("name") : -1;
    while (info.valid() && info.step() == DbStatement::Step::Row) present.push_back(info.columnText(nameColumn < 0 ? 1 : nameColumn));
    for (int k = 1; k <= CL_Delta::NbPcent; ++k) {
        const std::string& column = yearColumn(k);
        if (std::find(present.begin(), present.end(), column) != present.end()) continue;
        run.columnsChanged();
        if (!run.db.exec("ALTER TABLE Alea_Item ADD " + column + " DOUBLE")) {
            run.faults.push_back("Alea_Item " + column + ": " + run.db.error());
            return false;
        }
    }
    return true;
}

}  // namespace

void writeVariationSets(ExportRun& run, const VariationKind& kind) {
    RowWriter row(run, "Alea_Categ");
    for (const CL_Tendance* set : run.data.*kind.sets) {
        if (!set) continue;
        row.setInt("IdAleaCateg", set->No).setText("Nom", set->Nom).setInt("IdAleas", kind.id);
        row.setText("Notes", set->Notes).post();
    }
}

// The yearly columns are added to the table before its first line.
void writeVariationLines(ExportRun& run, const VariationKind& kind) {
    if (!addYearColumns(run)) return;
    RowWriter row(run, "Alea_Item");
    for (const CL_Tendance* set : run.data.*kind.sets) {
        if (!set || !set->Lines) continue;
        for (const CL_Delta* line : *set->Lines) {
            if (!line) continue;
            // A quantity line is known by its activity within its set.
            row.setInt("IdAleaItem", kind.quantity ? line->NoAtelier : line->No).setInt("IdDefinitions", kind.itemKind);
            row.setInt("IdDefItem", line->NoItem).setInt("IdAleaCateg", set->No).setInt("atelier", line->Nature);
            row.setInt("IdAleas", kind.id);
            for (int k = 1; k <= CL_Delta::NbPcent; ++k) row.setReal(yearColumn(k), line->Pcent[k - 1]);
            row.post();
        }
    }
}

void readVariationSets(ImportRun& run) {
    for (const VariationKind& k : variationKinds()) (run.data.*k.sets).purge();
    RowReader row(run, "SELECT IdAleas, IdAleaCateg, Nom, Notes FROM Alea_Categ ORDER BY IdAleas, IdAleaCateg");
    while (!run.failed() && row.next()) {
        const long long id = row.getInt("IdAleas");
        auto set = new CL_Tendance;
        set->No = row.getInt("IdAleaCateg");
        set->Nom = row.getText("Nom");
        set->Notes = row.getText("Notes");
        if (id < 1 || id > 10 || run.failed()) {
            delete set;
            continue;
        }
        (run.data.*variationKinds()[static_cast<size_t>(id - 1)].sets).ins(set);
    }
}

// Lines come back in the order of their keys: a price line by its number, a
// quantity line by its activity's. A quantity line has no number in the database:
// it is numbered by its place in its set, so that every line keeps a number of its
// own (the letter probabilities are stored by line number).
void readVariationLines(ImportRun& run) {
    RowReader row(run, "SELECT * FROM Alea_Item NOT INDEXED ORDER BY " +
                               run.keyOrder("Alea_Item", "IdAleas, IdAleaCateg, IdAleaItem"));
    while (!run.failed() && row.next()) {
        const long long id = row.getInt("IdAleas");
        if (id < 1 || id > 10) continue;
        const VariationKind& kind = variationKinds()[static_cast<size_t>(id - 1)];
        const int setNo = row.getInt("IdAleaCateg");
        CL_Tendance* set = (run.data.*kind.sets).trouve(setNo);
        if (!set) {
            run.report(rowWithoutSetText("Alea_Item", kind.id, setNo));
            continue;
        }
        auto line = new CL_Delta;
        line->NoItem = row.getInt("IdDefItem");
        line->Item = variationItems(run.data, kind.itemKind).trouve(line->NoItem);
        const int lineId = row.getInt("IdAleaItem");
        line->Nature = row.getInt("atelier");
        if (kind.quantity) line->NoAtelier = lineId;
        if (CL_Vecteur<CL_Atelier>* activities = activitiesOfNature(run.data, line->Nature))
            line->Atelier = activities->trouve(line->NoAtelier);
        // A year left empty means no change.
        for (int k = 1; k <= CL_Delta::NbPcent; ++k) line->Pcent[k - 1] = row.getFloat(yearColumn(k), 100.0f);
        if (run.failed()) {
            delete line;
            return;
        }
        if (!set->Lines) set->Lines = new CL_Vecteur<CL_Delta>;
        if (kind.quantity) {
            set->Lines->insNouveau(line);
        } else {
            line->No = lineId;
            set->Lines->ins(line);
        }
    }
}

}  // namespace tarvel::access::activities
