/*
 * Carries the farms' herds, their inventory lines with the yearly values, and their movements
 * between the model and the Access tables. kYearArrays tells both directions which array a
 * herd-year table holds, so writing and reading stay in step. readHerds builds the herds in local
 * unique_ptrs, fills the years, and hands the herds to their farms only once the tables have been
 * read without failure. readHerdMovements looks for its herds in the farms, so it must run after
 * readHerds.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "access/access_run.h"
#include "access/herd_states_steps.h"
#include "access/record_fields.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace tarvel::access::herd_states {

namespace {

// Which array of an inventory line a herd-year table holds, from which column.
struct YearArray {
    std::string_view table;
    int first;                      // 0: An0..An10, 1: An1..An10
    float* (*values)(CL_InvAni&);   // null for the activity numbers, which are integers
    float fallback;              // the constructor's value of each year
};

// Each accessor returns the start of an array and not its length, so the loops that use it must
// bound themselves by YearArray::first.
float* effectifs(CL_InvAni& l) { return l.effectif; }
float* inventoryValues(CL_InvAni& l) { return l.valeurInv; }
float* headsSold(CL_InvAni& l) { return l.effVendu; }
float* headsBought(CL_InvAni& l) { return l.effAchete; }
float* salesValues(CL_InvAni& l) { return l.valVente; }
float* purchaseValues(CL_InvAni& l) { return l.valAchat; }
float* maximumHeads(CL_InvAni& l) { return l.effMax; }
float* salePrices(CL_InvAni& l) { return l.prixVenteUnitaire; }
float* unitInventoryValues(CL_InvAni& l) { return l.valInvUnitaire; }

// A table added here is read by readHerds at once, while writing it takes a call of
// writeHerdYearTable with the same name. The activity numbers keep their fallback as a float like
// the rest, and the reader casts it back, -1.0f to -1, the value for no activity.
constexpr std::array<YearArray, 10> kYearArrays = {{
    {"Agri_TroupeauEff", 0, effectifs, 0.0f},
    {"Agri_TroupeauVal", 0, inventoryValues, 0.0f},
    {"Agri_TroupeauVente", 1, headsSold, 0.0f},
    {"Agri_TroupeauAchat", 1, headsBought, 0.0f},
    {"Agri_TroupeauValVente", 1, salesValues, 0.0f},
    {"Agri_TroupeauValAchat", 1, purchaseValues, 0.0f},
    {"Agri_TroupeauEffMax", 1, maximumHeads, CL_InvAni::kNoMaximum},
    {"Agri_TroupeauNoAtelier", 1, nullptr, -1.0f},
    {"Agri_TroupeauPVM", 1, salePrices, 0.0f},
    {"Agri_TroupeauVIM", 0, unitInventoryValues, 0.0f},
}};

// An unknown name gives null, which the caller has to test.
const YearArray* yearArray(std::string_view table) {
    for (const YearArray& a : kYearArrays)
        if (a.table == table) return &a;
    return nullptr;
}

// Built on the first call and kept, so that rows do not build the names again. The index is the
// year's number and not the place in a line's array: names[1] is An1 even for a table that starts
// there.
const std::array<std::string, 11>& yearColumns() {
    static const std::array<std::string, 11> names = [] {
        std::array<std::string, 11> n;
        for (int k = 0; k <= 10; ++k) n[static_cast<size_t>(k)] = "An" + std::to_string(k);
        return n;
    }();
    return names;
}

// The four key columns every herd table starts with.
void setLineKey(RowWriter& row, const CL_Agriculteur& farm, const CL_Troupeau& herd, const CL_InvAni& line) {
    // The row stays open: the caller adds its own columns and posts it.
    row.setInt("NoAgri", farm.No)
        .setInt("NoCatBestiau", herd.NoCatBestiau)
        .setInt("NoItem", line.No)
        .setInt("NoAnimal", line.NoAnimal);
}

// Visits the lines in the model's order, farm by farm and herd by herd. An empty place among the
// farms is skipped, while herds and lines are dereferenced untested, so they must not be null. The
// line is passed without const because the accessors of kYearArrays take it so.
template <class Visit>
void forEachLine(DataSet& d, Visit visit) {
    for (const CL_Agriculteur* farm : d.V_Agriculteur) {
        if (!farm) continue;
        for (const CL_Troupeau* herd : farm->LesTroupeaux)
            for (CL_InvAni* line : herd->LesInvAni) visit(*farm, *herd, *line);
    }
}

// One list serves writing and reading, so a field added here travels both ways.
const Field<CL_MvtAni> kMovementFields[] = {{"Ligne", &CL_MvtAni::Ligne},
                                            {"DateMvt", &CL_MvtAni::DateMvt},
                                            {"Type", &CL_MvtAni::Type},
                                            {"Effectif", &CL_MvtAni::Effectif},
                                            {"Info", &CL_MvtAni::Info}};

using LineKey = std::tuple<long long, long long, long long, long long>;  // farm, category, line, kind
struct LineKeyHash {
    // Multiplying before each xor makes the order of the parts count. Where std::hash gives the
    // number itself, first parts 1 and 2 give 1000003 ^ 2 = 1000001, while 2 and 1 give 2000006 ^
    // 1 = 2000007.
    std::size_t operator()(const LineKey& k) const {
        const std::hash<long long> h;
        std::size_t v = h(std::get<0>(k));
        for (const long long part : {std::get<1>(k), std::get<2>(k), std::get<3>(k)})
            v = v * 1000003u ^ h(part);
        return v;
    }
};
using HerdKey = std::pair<long long, long long>;                          // farm, category

}  // namespace

void writeHerdLines(ExportRun& run) {
    RowWriter row(run, "Agri_Troupeau");
    row.deferRows();
    forEachLine(run.data, [&](const CL_Agriculteur& farm, const CL_Troupeau& herd, const CL_InvAni& line) {
        setLineKey(row, farm, herd, line);
        // The letter travels as a flag: 'O' goes as 1 and any other letter as 0, which readHerds
        // turns into 'N'.
        row.setInt("Reproducteur", line.Reproducteur == 'O' ? 1 : 0).post();
        run.rowDone();
    });
}

void writeHerdYearTable(ExportRun& run, std::string_view table) {
    // An unknown name is recorded as a fault before a row writer is made, so no row is started for
    // it.
    const YearArray* array = yearArray(table);
    if (!array) {
        run.faults.push_back("herd-year table unknown: " + std::string(table));
        return;
    }
    const auto& columns = yearColumns();
    RowWriter row(run, table);
    row.deferRows();
    // Eleven tables of a row for each herd line: their columns' places are found once.
    const int farmAt = row.place("NoAgri"), categoryAt = row.place("NoCatBestiau");
    const int itemAt = row.place("NoItem"), animalAt = row.place("NoAnimal");
    std::array<int, 11> yearAt{};
    // Places are kept by the year's number. For a table that starts at An1, yearAt[0] stays 0 and
    // is not used.
    for (int k = array->first; k <= 10; ++k) yearAt[static_cast<size_t>(k)] = row.place(columns[static_cast<size_t>(k)]);
    forEachLine(run.data, [&](const CL_Agriculteur& farm, const CL_Troupeau& herd, CL_InvAni& line) {
        row.setIntAt(farmAt, farm.No).setIntAt(categoryAt, herd.NoCatBestiau);
        row.setIntAt(itemAt, line.No).setIntAt(animalAt, line.NoAnimal);
        const float* values = array->values ? array->values(line) : nullptr;
        // For Agri_TroupeauVente first is 1, so An1 takes values[0] and An10 takes values[9]; for
        // Agri_TroupeauEff first is 0 and An10 takes values[10].
        for (int k = array->first; k <= 10; ++k) {
            const int index = k - array->first;  // eleven values from An0, ten from An1
            const int at = yearAt[static_cast<size_t>(k)];
            if (values)
                row.setRealAt(at, values[index]);
            else
                row.setIntAt(at, line.NoAtelier[index]);
        }
        row.post();
        run.rowDone();
    });
}

void writeHerdMovements(ExportRun& run) {
    RowWriter row(run, "Agri_TroupeauMvt");
    row.deferRows();
    for (const CL_Agriculteur* farm : run.data.V_Agriculteur) {
        if (!farm) continue;
        for (const CL_Troupeau* herd : farm->LesTroupeaux)
            for (const CL_MvtAni* m : herd->LesMvt) {
                // Movements hang from the herd and not from an inventory line, so their key is the
                // farm and the category alone and setLineKey does not serve here.
                row.setInt("NoAgri", farm->No).setInt("NoCatBestiau", herd->NoCatBestiau);
                writeFields(row, run.data, *m, kMovementFields);
                row.post();
                run.rowDone();
            }
    }
}

void readHerds(ImportRun& run) {
    DataSet& d = run.data;
    std::map<long long, CL_Agriculteur*> farms;
    for (CL_Agriculteur* farm : d.V_Agriculteur)
        if (farm) farms.emplace(farm->No, farm);  // the first of a number, as a look-up finds it

    // The herds and their lines in the order of their keys: a farm's herds by their
    // category's number, a herd's lines by their own, whatever the order of the rows.
    struct Herd {
        HerdKey key;
        CL_Agriculteur* farm = nullptr;
        std::vector<std::unique_ptr<CL_InvAni>> lines;
    };
    std::vector<Herd> herds;
    // Holds positions in herds rather than pointers, since push_back may move the elements.
    std::map<HerdKey, size_t> herdIndex;
    {
        RowReader rows(run, "SELECT * FROM Agri_Troupeau NOT INDEXED ORDER BY " +
                                run.keyOrder("Agri_Troupeau", "NoAgri, NoCatBestiau, NoItem, NoAnimal"));
        while (!run.failed() && rows.next()) {
            const HerdKey key{rows.getInt("NoAgri"), rows.getInt("NoCatBestiau")};
            // For a new key this records the position the herd is about to take, 0 for the first
            // one; for a known key it changes nothing and gives the position of the herd met
            // before.
            auto [it, added] = herdIndex.emplace(key, herds.size());
            if (added) {
                Herd h;
                h.key = key;
                auto farm = farms.find(key.first);
                h.farm = farm == farms.end() ? nullptr : farm->second;
                herds.push_back(std::move(h));
            }
            auto line = std::make_unique<CL_InvAni>();
            line->No = rows.getInt("NoItem");
            line->NoAnimal = rows.getInt("NoAnimal");
            line->Animal = d.V_Bestiaux.trouve(line->NoAnimal);
            line->Reproducteur = rows.getInt("Reproducteur") == 1 ? 'O' : 'N';
            herds[it->second].lines.push_back(std::move(line));
        }
    }
    if (run.failed()) return;

    // The lines by key, in the order the tables list them as a rule: a row is first
    // tried against the line after the one before, then looked up.
    std::vector<std::pair<LineKey, CL_InvAni*>> lines;
    // Gives positions in lines, the same numbers that next and done use below. The pointers in
    // lines borrow objects that the herds' unique_ptrs still own.
    std::unordered_map<LineKey, std::size_t, LineKeyHash> lineIndex;
    for (Herd& h : herds) {
        // Stable, so lines with the same number keep the order in which their rows came.
        std::stable_sort(h.lines.begin(), h.lines.end(), [](const auto& a, const auto& b) { return a->No < b->No; });
        // The lines of a herd without a farm stay out of the index, so their year rows find
        // nothing and are passed over.
        if (!h.farm) continue;
        for (auto& line : h.lines) {
            const LineKey key{h.key.first, h.key.second, line->No, line->NoAnimal};
            // The first line of a key is the one that year rows fill. A second line with the same
            // key remains in its herd's list but not in the index, and keeps the constructor's
            // values.
            if (lineIndex.emplace(key, lines.size()).second) lines.emplace_back(key, line.get());
        }
    }

    // Each herd-year table read whole: the first row of a line fills its array;
    // a line without a row keeps the constructor's values.
    const auto& columns = yearColumns();
    for (const YearArray& array : kYearArrays) {
        RowReader rows(run, "SELECT * FROM " + std::string(array.table) + " NOT INDEXED ORDER BY " +
                                run.keyOrder(array.table, "NoAgri, NoCatBestiau, NoItem, NoAnimal"));
        // A row for each herd line: the columns' places are found once.
        const int farmAt = rows.place("NoAgri"), categoryAt = rows.place("NoCatBestiau");
        const int itemAt = rows.place("NoItem"), animalAt = rows.place("NoAnimal");
        std::array<int, 11> yearAt{};
        for (int k = array.first; k <= 10; ++k) yearAt[static_cast<size_t>(k)] = rows.place(columns[static_cast<size_t>(k)]);
        // Started anew for each table, since a line may have a row in every one of them.
        std::vector<bool> done(lines.size(), false);
        std::size_t next = 0;  // the line after the last row's
        while (!run.failed() && rows.next()) {
            const LineKey key{rows.getIntAt(farmAt, "NoAgri"), rows.getIntAt(categoryAt, "NoCatBestiau"),
                              rows.getIntAt(itemAt, "NoItem"), rows.getIntAt(animalAt, "NoAnimal")};
            // With lines A, B, C and rows A, A, B, the first A matches at 0 and sets next to 1.
            // The second A differs from B, is looked up at 0 and skipped as done, and B then
            // matches at 1 without a look-up.
            std::size_t at = next;
            if (at >= lines.size() || lines[at].first != key) {
                const auto found = lineIndex.find(key);
                // A row of a herd whose farm was not read goes with its herd, told below.
                if (found == lineIndex.end()) continue;
                at = found->second;
            }
            // Moved on before the test for a repeated row, so that the row after a repeat is still
            // tried against the right line.
            next = at + 1;
            if (done[at]) continue;
            done[at] = true;
            CL_InvAni& line = *lines[at].second;
            for (int k = array.first; k <= 10; ++k) {
                const int index = k - array.first;
                const int place = yearAt[static_cast<size_t>(k)];
                const std::string& column = columns[static_cast<size_t>(k)];
                if (array.values) {
                    array.values(line)[index] = rows.getFloatAt(place, column, array.fallback);
                } else {
                    // The activity of the year: cut toward zero, linked when it names one.
                    line.NoAtelier[index] = rows.getTruncatedAt(place, column, static_cast<int>(array.fallback));
                    line.Atelier[index] =
                        line.NoAtelier[index] == -1 ? nullptr : d.V_Animaux.trouve(line.NoAtelier[index]);
                }
            }
        }
        // Stopping here leaves the farms as they were: the lines still belong to the unique_ptrs
        // in herds, which free them on return.
        if (run.failed()) return;
    }

    for (Herd& h : herds) {
        if (!h.farm) {
            // Told once for the whole herd, whose lines are then freed with herds.
            run.report(herdWithoutFarmText(h.key.first, h.key.second));
            continue;
        }
        auto herd = std::make_unique<CL_Troupeau>();
        herd->NoCatBestiau = static_cast<int>(h.key.second);
        herd->CatBestiaux = d.V_CatBestiaux.trouve(herd->NoCatBestiau);
        // release() gives up ownership, so from here the line belongs to the herd's list, and the
        // herd to its farm's list below.
        for (auto& line : h.lines) herd->LesInvAni.ins(line.release());
        h.farm->LesTroupeaux.add(herd.release());
    }
}

void readHerdMovements(ImportRun& run) {
    DataSet& d = run.data;
    // Rows are grouped first and attached after, so a failure while reading leaves the herds'
    // lists untouched. Each group keeps the order of the query.
    std::map<HerdKey, std::vector<CL_MvtAni>> movements;
    {
        RowReader rows(run, "SELECT * FROM Agri_TroupeauMvt NOT INDEXED ORDER BY " +
                                run.keyOrder("Agri_TroupeauMvt", "NoAgri, NoCatBestiau, Ligne, DateMvt, Type"));
        while (!run.failed() && rows.next()) {
            std::vector<CL_MvtAni>& list = movements[{rows.getInt("NoAgri"), rows.getInt("NoCatBestiau")}];
            CL_MvtAni m(0, 0, 0, 0, 0.0f);
            readFields(rows, d, m, kMovementFields);
            list.push_back(m);
        }
    }
    if (run.failed()) return;
    // Marks the groups that found at least one herd; the others are reported at the end.
    std::map<HerdKey, bool> joined;
    for (CL_Agriculteur* farm : d.V_Agriculteur) {
        if (!farm) continue;
        for (CL_Troupeau* herd : farm->LesTroupeaux) {
            auto found = movements.find({farm->No, herd->NoCatBestiau});
            if (found == movements.end()) continue;
            joined[found->first] = true;
            // The herd gets its own copies, because the group stays in the map for its size below
            // and for another herd with the same key.
            for (const CL_MvtAni& m : found->second) herd->LesMvt.add(new CL_MvtAni(m));
        }
    }
    // Movements of a herd that has no line (or no farm) have nowhere to go.
    for (const auto& [key, list] : movements)
        if (!joined.count(key))
            run.report(movementsWithoutHerdText(key.first, key.second, static_cast<long long>(list.size())));
}

}  // namespace tarvel::access::herd_states
