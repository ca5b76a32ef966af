#include <memory>
#include <string>

#include "access/access_run.h"
#include "access/farms_steps.h"
#include "access/farms_texts.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"

namespace tarvel::access::farm_group {

namespace {

struct LineTable {
    int nature;
    const char* table;
    int idAteliers;
    CL_Vecteur<CL_Valeur> CL_Agriculteur::* values;   // crops and animal activities
    CL_Vecteur<CL_Verger> CL_Agriculteur::* plantings;  // perennials and pluriannual crops
    CL_Vecteur<CL_Atelier> DataSet::* activities;
    const char* lengthColumn;  // uprooting year or duration of a planting
};

constexpr LineTable kLineTables[] = {
    {15, "Agri_Assol", 1, &CL_Agriculteur::Assolement, nullptr, &DataSet::V_Culture, nullptr},
    {14, "Agri_Animaux", 2, &CL_Agriculteur::LesAnimaux, nullptr, &DataSet::V_Animaux, nullptr},
    {16, "Agri_Perenne", 3, nullptr, &CL_Agriculteur::LesPerennes, &DataSet::V_Perenne, "AnArr"},
    {17, "Agri_Vivrier", 4, nullptr, &CL_Agriculteur::LesVivriers, &DataSet::V_Vivrier, "Duree"},
};

const LineTable* lineTableOf(int nature) {
    for (const LineTable& t : kLineTables)
        if (t.nature == nature) return &t;
    return nullptr;
}

int activityNumber(const CL_Atelier* activity, int stored) { return activity ? activity->No : stored; }

}  // namespace

void writeActivityLines(ExportRun& run, int nature) {
    const LineTable* t = lineTableOf(nature);
    if (!t) return;
    auto setKey = [t](RowWriter& row, const CL_Agriculteur& farm, const auto& line) {
        row.setInt("NoAgri", farm.No).setInt("NoItem", line.No).setInt("IdAteliers", t->idAteliers);
        row.setInt("NoAteSousCateg", activityNumber(line.Atelier, line.NoAtelier));
    };
    if (t->values) {
        writeFarmLists(run, t->table, t->values,
                       [&](RowWriter& row, const CL_Agriculteur& farm, const CL_Valeur& line) {
                           setKey(row, farm, line);
                           setYears(row, line.Valeur);
                       });
    } else {
        writeFarmLists(run, t->table, t->plantings,
                       [&](RowWriter& row, const CL_Agriculteur& farm, const CL_Verger& line) {
                           setKey(row, farm, line);
                           row.setInt("AnPlant", line.AnPlant).setInt(t->lengthColumn, line.AnArr);
                           row.setReal("Surface", line.Surface);
                       });
    }
}

// A planting keeps its row's NoItem as its number, as crop and animal lines do,
// so that a second export keeps the rows apart.
void readActivityLines(ImportRun& run, int nature) {
    const LineTable* t = lineTableOf(nature);
    if (!t) return;
    const CL_Vecteur<CL_Atelier>& activities = run.data.*(t->activities);
    std::string sql = "SELECT * FROM ";
    sql += t->table;
    sql += " NOT INDEXED ORDER BY NoAgri, NoAteSousCateg, NoItem";
    RowReader rows(run, sql);
    const YearPlaces yearsAt = yearPlaces(rows);
    while (rows.next()) {
        if (run.failed()) return;
        long long farmNo = 0;
        CL_Agriculteur* farm = farmOfRow(run, rows, t->table, farmNo);
        if (!farm) continue;
        const int no = rows.getInt("NoItem");
        const int activityNo = rows.getInt("NoAteSousCateg");
        CL_Atelier* activity = activities.trouve(activityNo);
        if (t->values) {
            auto line = std::make_unique<CL_Valeur>();
            line->No = no;
            line->NoAtelier = activityNo;
            line->Atelier = activity;
            LireAnnees(rows, yearsAt, line->Valeur);
            if (run.failed()) return;
            (farm->*(t->values)).ins(line.release());
            continue;
        }
        if (!activity)
            run.report(farmText(farm_text::kNoActivity,
                                {shell::textArg(t->table), shell::integerArg(farmNo), shell::integerArg(activityNo)}));
        auto line = std::make_unique<CL_Verger>();
        line->No = no;
        line->NoAtelier = activityNo;
        line->Atelier = activity;
        if (nature == 16 && activity && activity->Espece) {
            line->Espece = activity->Espece;
            line->NoEspece = activity->Espece->No;
        }
        line->AnPlant = rows.getInt("AnPlant");
        line->AnArr = rows.getInt(t->lengthColumn);
        line->Surface = rows.getFloat("Surface");
        if (run.failed()) return;
        (farm->*(t->plantings)).ins(line.release());
    }
}

}  // namespace tarvel::access::farm_group
