// Item lines of the activities (Ate_Item), their plants per hectare (Ate_PiedHa)
// and the link of each charge by volume to the product line it follows.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "access/access_run.h"
#include "access/activities_steps.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::access::activities {

namespace {

// The list of an activity by its number in the database, the numbers of the lists
// in the order of lineVectors(); null for any other.
CL_Vecteur<CL_ItemParAtelier>* lineList(CL_Atelier& a, int list) {
    constexpr int kListNumbers[] = {1, 2, 3, 4, 10, 11};
    for (size_t i = 0; i < std::size(kListNumbers); ++i)
        if (kListNumbers[i] == list) return a.lineVectors()[i];
    return nullptr;
}

// The item kind (IdDefinitions) a list's lines name: a charge by volume is
// named by the product it follows.
int listItemKind(int list) {
    if (list == 2 || list == 11) return 2;
    if (list == 4) return 3;
    return 1;
}

CL_Vecteur<CL_Item>& kindItems(DataSet& d, int itemKind) {
    if (itemKind == 2) return d.V_Charge;
    if (itemKind == 3) return d.V_Externalite;
    return d.V_Produit;
}

const CL_Item* lineItem(DataSet& d, int itemKind, int no, const CL_Item* linked) {
    if (linked && linked->No == no) return linked;
    return kindItems(d, itemKind).trouve(no);
}

void setCategory(RowWriter& row, const char* column, const CL_Item* item) {
    if (item)
        row.setInt(column, item->NoCategorie);
    else
        row.setNull(column);
}

std::unordered_map<int, CL_Atelier*> activitiesByNumber(const CL_Vecteur<CL_Atelier>& activities) {
    std::unordered_map<int, CL_Atelier*> byNo;
    for (CL_Atelier* a : activities)
        if (a) byNo.emplace(a->No, a);
    return byNo;
}

// Visits each row of sql whose IdAteSousCateg names an activity of the kind, with
// that activity; a row naming none is reported and left out. visit returns false
// to stop, and so does this.
template <class Visit>
bool forEachActivityRow(ImportRun& run, const ActivityKind& kind, const std::string& sql, std::string_view table,
                        Visit visit) {
    const std::unordered_map<int, CL_Atelier*> activities = activitiesByNumber(run.data.*kind.activities);
    RowReader row(run, sql);
    while (!run.failed() && row.next()) {
        const int activityNo = row.getInt("IdAteSousCateg");
        const auto found = activities.find(activityNo);
        if (found == activities.end()) {
            if (!run.failed()) run.report(rowWithoutActivityText(table, kind.id, activityNo));
        } else if (!visit(*found->second, row)) {
            return false;
        }
    }
    return true;
}

std::string lineQuery(int kind, int phases) {
    std::string sql = "SELECT Ate_Item.IdAteCateg AS IdAteCateg, Ate_Item.IdAteSousCateg AS IdAteSousCateg, "
                      "Ate_Item.IdAteItem AS IdAteItem, Ate_Item.IdList AS IdList, "
                      "Ate_Item.C1IdDefItem AS C1IdDefItem, Ate_Item.C3IdDefItem AS C3IdDefItem";
    for (int k = 0; k < phases; ++k) sql += ", Ate_Item." + phaseColumn(k) + " AS " + phaseColumn(k);
    sql += " FROM Ate_Item"
           " INNER JOIN Ate_SousCateg ON Ate_SousCateg.IdAteliers = Ate_Item.IdAteliers"
           " AND Ate_SousCateg.IdAteSousCateg = Ate_Item.IdAteSousCateg"
           " INNER JOIN Ate_Categ ON Ate_Categ.IdAteliers = Ate_Item.IdAteliers"
           " AND Ate_Categ.IdAteCateg = Ate_Item.IdAteCateg"
           " INNER JOIN _Ateliers ON _Ateliers.IdAteliers = Ate_Item.IdAteliers"
           " INNER JOIN _Ate_ListItem ON _Ate_ListItem.IdAteListItem = Ate_Item.IdList"
           " LEFT JOIN Def_Item AS C1 ON C1.IdDefinitions = Ate_Item.C1IdDefinitions"
           " AND C1.IdDefItem = Ate_Item.C1IdDefItem"
           " LEFT JOIN Def_Item AS C3 ON C3.IdDefinitions = Ate_Item.C3IdDefinitions"
           " AND C3.IdDefItem = Ate_Item.C3IdDefItem"
           " WHERE Ate_Item.IdAteliers = " + std::to_string(kind) +
           " ORDER BY Ate_Item.IdAteliers, Ate_Item.IdAteCateg, Ate_Item.IdAteSousCateg, Ate_Item.IdList,"
           " Ate_Item.IdAteItem, Ate_Item.C1IdDefinitions, Ate_Item.C1IdDefItem";
    return sql;
}

// A charge by volume read, waiting for the product lines of its activity.
struct PendingVolumeLine {
    CL_Atelier* activity;
    CL_ItemParAtelier* line;
    int productItem;
};

int highestNumber(const CL_Vecteur<CL_ItemParAtelier>& lines) {
    int highest = -1;
    for (const CL_ItemParAtelier* l : lines)
        if (l && l->No > highest) highest = l->No;
    return highest;
}

}  // namespace

// A line's position in its list is its key; a charge by volume names the item of
// the product line it follows (a product of the dictionary) and its charge.
void writeActivityLines(ExportRun& run, const ActivityKind& kind, int list) {
    RowWriter row(run, "Ate_Item");
    row.deferRows();
    const int itemKind = listItemKind(list);
    for (CL_Atelier* a : run.data.*kind.activities) {
        if (!a) continue;
        CL_Vecteur<CL_ItemParAtelier>* lines = lineList(*a, list);
        const int phases = phaseCount(*a);
        for (int position = 0; lines && position < lines->Nbelt; ++position) {
            const CL_ItemParAtelier* line = (*lines)[position];
            if (!line) continue;
            row.setInt("IdAteliers", kind.id).setInt("IdAteSousCateg", a->No).setInt("IdAteCateg", activityCategory(*a));
            row.setInt("IdAteItem", position).setInt("IdList", list).setInt("C1IdDefinitions", itemKind);
            if (list == 3) {
                const CL_ItemParAtelier* followed = a->V_Produit.trouve(line->NoProduit);
                const CL_Item* charge = lineItem(run.data, 2, line->NoCharge, line->Charge);
                // Without its product line the row has no key and is refused, logged.
                if (followed)
                    row.setInt("C1IdDefItem", followed->NoItem);
                else
                    row.setNull("C1IdDefItem");
                setCategory(row, "C1IdDefCateg", charge);
                row.setInt("C3IdDefinitions", 2).setInt("C3IdDefItem", line->NoCharge);
                setCategory(row, "C3IdDefCateg", charge);
            } else {
                row.setInt("C1IdDefItem", line->NoItem);
                setCategory(row, "C1IdDefCateg", lineItem(run.data, itemKind, line->NoItem, line->Item));
            }
            for (int k = 0; k < phases; ++k)
                row.setReal(phaseColumn(k), static_cast<size_t>(k) < line->Valeurs.size() ? line->Valeurs[static_cast<size_t>(k)] : 0.0);
            row.post();
        }
    }
}

void writePlantsPerHectare(ExportRun& run, const ActivityKind& kind) {
    RowWriter row(run, "Ate_PiedHa");
    row.deferRows();
    for (const CL_Atelier* a : run.data.*kind.activities) {
        if (!a) continue;
        row.setInt("IdAteItem", 0).setInt("IdAteliers", kind.id).setInt("IdAteCateg", activityCategory(*a));
        row.setInt("IdAteSousCateg", a->No).setInt("IdList", 9);
        const int phases = std::min(phaseCount(*a), CL_Atelier::kMaxPhases);
        for (int k = 0; k < phases; ++k) row.setReal(phaseColumn(k), a->PiedHa[k]);
        row.post();
    }
}

void linkVolumeCharges(DataSet& data) {
    for (const ActivityKind& kind : activityKinds())
        for (CL_Atelier* a : data.*kind.activities) {
            if (!a) continue;
            for (CL_ItemParAtelier* line : a->V_ChargeVolume)
                if (line) line->LigneProduit = a->V_Produit.trouve(line->NoProduit);
        }
}

// Lines come back by list and item number; each keeps its position as its number.
// A charge by volume follows the first product line of its activity with the
// product it names.
void readActivityLines(ImportRun& run, const ActivityKind& kind) {
    const int phases = kind.id == 3 ? 41 : (kind.id == 4 ? 5 : 3);
    std::vector<PendingVolumeLine> volumeLines;
    auto readLine = [&](CL_Atelier& a, const RowReader& row) {
        const int list = row.getInt("IdList");
        CL_Vecteur<CL_ItemParAtelier>* lines = lineList(a, list);
        if (!lines) return true;
        auto line = std::make_unique<CL_ItemParAtelier>();
        line->No = row.getInt("IdAteItem");
        const int c1 = row.getInt("C1IdDefItem");
        if (list == 3) {
            line->NoCharge = row.getInt("C3IdDefItem");
            line->Charge = run.data.V_Charge.trouve(line->NoCharge);
        } else {
            line->NoItem = c1;
            line->Item = kindItems(run.data, listItemKind(list)).trouve(c1);
        }
        const int n = std::min(phaseCount(a), phases);
        line->Valeurs.assign(static_cast<size_t>(phaseCount(a)), 0.0f);
        for (int k = 0; k < n; ++k) line->Valeurs[static_cast<size_t>(k)] = row.getFloat(phaseColumn(k));
        if (run.failed()) return false;
        // A number met twice in one list (a database not made by the export) is replaced.
        if (lines->trouve(line->No)) line->No = highestNumber(*lines) + 1;
        if (list == 3) volumeLines.push_back({&a, line.get(), c1});
        lines->ins(line.release());
        return true;
    };
    if (!forEachActivityRow(run, kind, lineQuery(kind.id, phases), "Ate_Item", readLine)) return;
    for (const PendingVolumeLine& p : volumeLines) {
        CL_ItemParAtelier* followed = nullptr;
        for (CL_ItemParAtelier* product : p.activity->V_Produit)
            if (product && product->NoItem == p.productItem) {
                followed = product;
                break;
            }
        p.line->LigneProduit = followed;
        p.line->NoProduit = followed ? followed->No : -1;
        if (!followed) run.report(volumeWithoutProductText(p.activity->Nom, p.productItem));
    }
}

// An empty value keeps what the activity held.
void readPlantsPerHectare(ImportRun& run, const ActivityKind& kind) {
    std::string sql = "SELECT * FROM Ate_PiedHa WHERE IdAteliers = " + std::to_string(kind.id) + " ORDER BY IdAteSousCateg, IdAteItem, IdList";
    forEachActivityRow(run, kind, sql, "Ate_PiedHa", [](CL_Atelier& a, const RowReader& row) {
        if (row.getInt("IdList") != 9) return true;
        const int phases = std::min(phaseCount(a), CL_Atelier::kMaxPhases);
        for (int k = 0; k < phases; ++k)
            if (!row.isNull(phaseColumn(k))) a.PiedHa[k] = row.getFloat(phaseColumn(k));
        return true;
    });
}

}  // namespace tarvel::access::activities
