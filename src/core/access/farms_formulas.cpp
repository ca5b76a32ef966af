#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "access/access_run.h"
#include "access/access_texts.h"
#include "access/table_checks.h"
#include "access/farms_steps.h"
#include "access/farms_texts.h"
#include "model/program_parts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"

namespace tarvel::access::farm_group {

namespace {

struct FormulaKind {
    int nature;
    int idDefinitions;
    int idList;
    CL_Vecteur<CL_Formule> CL_Agriculteur::* formulas;
    CL_Vecteur<CL_Item> DataSet::* items;
};

constexpr FormulaKind kFormulaKinds[] = {
    {0, 1, 1, &CL_Agriculteur::LesProduits, &DataSet::V_Produit},
    {1, 2, 2, &CL_Agriculteur::LesCharges, &DataSet::V_Charge},
    {9, 6, 3, &CL_Agriculteur::LesChargesStruct, &DataSet::V_Chstruct},
    {5, 7, 4, &CL_Agriculteur::LesRecettesDiverses, &DataSet::V_Recdiv},
    {6, 8, 5, &CL_Agriculteur::LesDepensesDiverses, &DataSet::V_DepDiv},
    {10, 9, 6, &CL_Agriculteur::LesRecettesFamiliales, &DataSet::V_RecFam},
    {11, 10, 7, &CL_Agriculteur::LesDepensesFamiliales, &DataSet::V_DepFam},
    {3, 3, 8, &CL_Agriculteur::LesExternalitesPositives, &DataSet::V_Externalite},
    {4, 3, 9, &CL_Agriculteur::LesExternalitesNegatives, &DataSet::V_Externalite},
};

constexpr int kVariableDefinitions = 11;
constexpr int kVariableList = 10;

const FormulaKind* formulaKindOf(int nature) {
    for (const FormulaKind& k : kFormulaKinds)
        if (k.nature == nature) return &k;
    return nullptr;
}

// The formula language's undefined value and beyond, like 0, go as NULL and read 0.
bool storedAsNull(float v) { return v == 0.0f || v >= 1e20f || v <= -1e20f; }

// The key of a formula's rows in the node and network tables.
struct FormulaKey {
    int farm;
    int rank;
    int idDefinitions;
    int item;
    int idList;
};

void writeNodes(RowWriter& row, const FormulaKey& key, int year, const CL_Arbre& tree) {
    for (int i = 0; i < tree.BrancheX; ++i) {
        const Branche& b = tree.Nodes[i];
        row.setInt("NoAgri", key.farm).setInt("NoFormule", key.rank).setInt("IdDefinitions", key.idDefinitions);
        row.setInt("NoItem", key.item).setInt("IdList", key.idList).setInt("NoAn", year);
        row.setInt("nbrBranche", tree.BrancheX).setInt("noBranche", i).setInt("code", b.code);
        row.setInt("arg1", b.arg[0]).setInt("arg2", b.arg[1]).setInt("arg3", b.arg[2]);
        if (storedAsNull(b.valeur))
            row.setNull("valeur");
        else
            row.setReal("valeur", b.valeur);
        row.setInt("type", b.type).setInt("dateBranche", b.date);
        row.post();
    }
}

void writeNetwork(RowWriter& row, const FormulaKey& key, int year, const CL_Reseau& network) {
    for (int i = 0; i < network.MailleX; ++i) {
        const Maille& m = network.Cells[i];
        row.setInt("NoAgri", key.farm).setInt("NoFormule", key.rank).setInt("NoItem", key.item);
        row.setInt("IdList", key.idList).setInt("NoAn", year).setInt("nbrMaille", network.MailleX);
        row.setInt("NoMaille", i).setInt("codeReseau", m.code).setInt("codeBranche", m.branche);
        row.setInt("apDreseau", m.apD).setInt("apGreseau", m.apG);
        row.post();
    }
}

}  // namespace

// Years sharing one program each write its nodes under their own year. The
// network of a formula with conditions goes too, so that it evaluates the same
// once read back.
void writeFormulas(ExportRun& run, int nature) {
    const FormulaKind* kind = formulaKindOf(nature);
    if (!kind) return;
    RowWriter formulaRow(run, "Agri_Formule");
    RowWriter nodeRow(run, "Agri_FormuleArbre");
    RowWriter meshRow(run, "Agri_FormuleReseau");
    for (RowWriter* w : {&formulaRow, &nodeRow, &meshRow}) w->deferRows();
    // A row for every formula of every farm: the columns' places are found once.
    const int farmAt = formulaRow.place("NoAgri"), rankAt = formulaRow.place("NoFormule");
    const int definitionsAt = formulaRow.place("IdDefinitions"), listAt = formulaRow.place("IdList");
    const int itemAt = formulaRow.place("NoItem"), originAt = formulaRow.place("Origine");
    const YearPlaces yearsAt = yearPlaces(formulaRow);
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        if (!farm) continue;
        int rank = 0;
        for (CL_Formule* f : farm->*(kind->formulas)) {
            if (!f) continue;
            const FormulaKey key{farm->No, rank++, kind->idDefinitions, f->Item ? f->Item->No : f->No, kind->idList};
            formulaRow.setIntAt(farmAt, key.farm).setIntAt(rankAt, key.rank);
            formulaRow.setIntAt(definitionsAt, key.idDefinitions).setIntAt(listAt, key.idList);
            formulaRow.setIntAt(itemAt, key.item).setIntAt(originAt, static_cast<unsigned char>(f->Origine));
            setYears(formulaRow, yearsAt, f->Valeur);
            formulaRow.post();
            for (int y = 0; y < CL_Formule::NbAnnees; ++y) {
                const CL_Prog* p = f->Prog[y];
                if (!p || !p->Arbre) continue;
                writeNodes(nodeRow, key, y, *p->Arbre);
                if (p->Reseau && p->Reseau->MailleX > 0) writeNetwork(meshRow, key, y, *p->Reseau);
            }
            run.rowDone();
        }
    }
}

void writeVariables(ExportRun& run) {
    RowWriter row(run, "Agri_Formule");
    row.deferRows();
    for (CL_Agriculteur* farm : run.data.V_Agriculteur) {
        if (!farm) continue;
        int rank = 0;
        for (CL_Valeur* v : farm->LesVariables) {
            if (!v) continue;
            row.setInt("NoAgri", farm->No).setInt("NoFormule", rank++);
            row.setInt("IdDefinitions", kVariableDefinitions).setInt("IdList", kVariableList);
            row.setInt("NoItem", v->Variable ? v->Variable->No : v->NoVariable);
            setYears(row, v->Valeur);
            row.post();
            run.rowDone();
        }
    }
}

namespace {

// The keys of the formulas that have rows in a node or mesh table, found in one
// pass over the table: a formula outside them has no row there and is not asked
// for its rows (tens of thousands of empty look-ups). A row's key must be whole
// numbers to equal a formula's; a row whose key is not cannot belong to any.
using OwnerKey = std::array<long long, 5>;
using Owners = std::set<OwnerKey>;

// Null when the table cannot be read: each formula then asks, as it would anyway.
const Owners* rowOwners(ImportRun& run, const std::string& table, const std::vector<std::string>& keyColumns) {
    const std::string memo = "farms_formulas " + table;
    if (const auto known = run.memos.find(memo); known != run.memos.end())
        return static_cast<const Owners*>(known->second.get());
    // The table's keys, as the checks read them.
    if (auto checked = std::make_shared<Owners>();
        run.checked && run.checked->forEachRow(table, keyColumns, [&](const long long* v) {
            OwnerKey key{};
            std::copy_n(v, keyColumns.size(), key.begin());
            checked->insert(key);
        })) {
        run.memos.emplace(memo, checked);
        return checked.get();
    }
    std::string sql = "SELECT DISTINCT ";
    for (std::size_t i = 0; i < keyColumns.size(); ++i) {
        if (i) sql += ", ";
        sql += keyColumns[i];
    }
    sql += " FROM ";
    sql += table;
    DbStatement rows = run.db.prepare(sql);
    std::shared_ptr<Owners> owners;
    if (rows.valid()) {
        owners = std::make_shared<Owners>();
        DbStatement::Step step;
        while ((step = rows.step()) == DbStatement::Step::Row) {
            OwnerKey key{};
            bool whole = true;
            for (std::size_t i = 0; i < keyColumns.size(); ++i) {
                const int c = static_cast<int>(i);
                whole = whole && rows.columnType(c) == SQLITE_INTEGER;
                if (whole) key[i] = rows.columnInt(c);
            }
            if (whole) owners->insert(key);
        }
        if (step != DbStatement::Step::Done) owners.reset();
    }
    run.memos.emplace(memo, owners);
    return owners.get();
}

bool mayOwnRows(const Owners* owners, const OwnerKey& key) { return !owners || owners->count(key) > 0; }

// A formula holds a program for each of its years, no more: a row of another year
// belongs to none, and is refused rather than left behind unseen.
bool yearInRange(const RowReader& rows, int year) {
    if (year >= 0 && year < CL_Formule::NbAnnees) return true;
    rows.refuseValue("NoAn", tarvel::access::texts::kAYearIndex);
    return false;
}

// The node rows of one formula, year by year, in year and node order, each node with
// its number: its program is made and checked from them (ProgramParts).
void readNodes(ImportRun& run, const FormulaKey& key, std::map<int, model::ProgramParts>& years, bool& queried) {
    RowReader rows(run,
                   "SELECT * FROM Agri_FormuleArbre WHERE NoAgri = ?1 AND NoFormule = ?2 AND NoItem = ?3 "
                   "AND IdList = ?4 AND IdDefinitions = ?5 ORDER BY NoAn, noBranche");
    rows.bindInt(1, key.farm).bindInt(2, key.rank).bindInt(3, key.item).bindInt(4, key.idList);
    rows.bindInt(5, key.idDefinitions);
    queried = rows.ok();
    while (rows.next()) {
        if (run.failed()) break;
        const int year = rows.getInt("NoAn");
        if (!yearInRange(rows, year)) break;
        model::ProgramParts& parts = years[year];
        if (!parts.hasNodes()) parts.announceNodes(rows.getInt("nbrBranche", -1));
        // Past the bound, announced or given, the program is refused (and the import
        // with it): no more of its rows are read.
        if (parts.tooLarge()) break;
        Branche b;
        b.code = rows.getInt("code");
        if (!run.failed() && !compilerMakesNode(b.code)) {
            rows.refuseValue("code", tarvel::access::texts::kANodeCode);
            break;
        }
        b.arg[0] = rows.getInt("arg1", -1);
        b.arg[1] = rows.getInt("arg2", -1);
        b.arg[2] = rows.getInt("arg3", -1);
        b.valeur = rows.getFloat("valeur", 0.0f);
        b.type = rows.getInt("type");
        b.date = rows.getInt("dateBranche");
        parts.node(b, rows.getInt("noBranche"));
    }
}

void readNetworks(ImportRun& run, const FormulaKey& key, std::map<int, model::ProgramParts>& years) {
    RowReader rows(run,
                   "SELECT * FROM Agri_FormuleReseau WHERE NoAgri = ?1 AND NoFormule = ?2 AND NoItem = ?3 "
                   "AND IdList = ?4 ORDER BY NoAn, NoMaille");
    rows.bindInt(1, key.farm).bindInt(2, key.rank).bindInt(3, key.item).bindInt(4, key.idList);
    while (rows.next()) {
        if (run.failed()) break;
        const int year = rows.getInt("NoAn");
        if (!yearInRange(rows, year)) break;
        model::ProgramParts& parts = years[year];
        if (!parts.hasCells()) parts.announceCells(rows.getInt("nbrMaille", -1));
        if (parts.tooLarge()) break;
        Maille m;
        m.code = rows.getInt("codeReseau");
        m.branche = rows.getInt("codeBranche", -1);
        m.apD = rows.getInt("apDreseau", -1);
        m.apG = rows.getInt("apGreseau", -1);
        parts.cell(m, rows.getInt("NoMaille"));
    }
}

}  // namespace

// Each year gets a program of its own, with no text: the formula window prints it
// back from its nodes. A formula without node rows gets its values as programs.
// A farm's formulas come back in the order written (their rank), so that a second
// export numbers them as the first did.
void readFormulas(ImportRun& run, int nature) {
    const FormulaKind* kind = formulaKindOf(nature);
    if (!kind) return;
    if (!run.mayHoldValue("Agri_Formule", "IdList", kind->idList)) return;
    const CL_Vecteur<CL_Item>& items = run.data.*(kind->items);
    const Owners* nodeOwners =
        rowOwners(run, "Agri_FormuleArbre", {"NoAgri", "NoFormule", "NoItem", "IdList", "IdDefinitions"});
    const Owners* meshOwners = rowOwners(run, "Agri_FormuleReseau", {"NoAgri", "NoFormule", "NoItem", "IdList"});
    // Rows written in that order, as an export writes them, are read so without a sort.
    const bool ordered = run.checked && run.checked->inOrder("Agri_Formule", "IdList", kind->idList,
                                                             {"NoAgri", "NoFormule", "NoItem", "IdDefinitions"});
    RowReader rows(run, std::string("SELECT * FROM Agri_Formule NOT INDEXED WHERE IdList = ?1 ORDER BY ") +
                            (ordered ? "rowid" : "NoAgri, NoFormule, NoItem, IdDefinitions"));
    rows.bindInt(1, kind->idList);
    const YearPlaces yearsAt = yearPlaces(rows);
    while (rows.next()) {
        if (run.failed()) return;
        const long long farmNo = rows.getInt("NoAgri");
        CL_Agriculteur* farm = run.farmIndex().find(static_cast<int>(farmNo));
        if (!farm) {
            reportMissingFarm(run, "Agri_Formule", farmNo);
            continue;
        }
        const FormulaKey key{farm->No, rows.getInt("NoFormule"), kind->idDefinitions,
                             rows.getInt("NoItem"), kind->idList};
        auto f = std::make_unique<CL_Formule>();
        f->No = key.item;
        f->Item = items.trouve(key.item);
        f->Nature = nature;
        f->Origine = static_cast<char>(rows.getInt("Origine", ' '));
        LireAnnees(rows, yearsAt, f->Valeur);
        if (run.failed()) return;

        bool queried = true;
        std::map<int, model::ProgramParts> years;
        if (mayOwnRows(nodeOwners, {key.farm, key.rank, key.item, key.idList, key.idDefinitions}))
            readNodes(run, key, years, queried);
        if (mayOwnRows(meshOwners, {key.farm, key.rank, key.item, key.idList, 0})) readNetworks(run, key, years);
        if (run.failed()) return;
        bool anyNodes = false;
        for (auto& [year, parts] : years) {
            if (!parts.hasNodes() && !parts.tooLarge()) continue;
            anyNodes = true;
            std::string damage;
            std::unique_ptr<CL_Prog> p = parts.make(
                [&, year = year] {
                    const int first = farm->firstYear();
                    return farm->Nom + ", " + (f->Item ? f->Item->Nom : std::to_string(key.item)) + ", " +
                           std::to_string(first + year);
                },
                damage);
            if (!p) {
                run.fail(damage);
                return;
            }
            f->Prog[year] = p.release();
        }
        if (queried && !anyNodes)
            for (int y = 0; y < CL_Formule::NbAnnees; ++y)
                f->Prog[y] = tarvel::model::numberProgram(f->Valeur[y]).release();
        for (auto& [year, parts] : years) {
            if (parts.hasNodes() || !parts.hasCells()) continue;
            // A network without nodes is left out, as it would compute nothing.
            run.report(farmText(farm_text::kNetworkWithoutNodes,
                                {shell::integerArg(key.farm), shell::integerArg(key.item), shell::integerArg(year)}));
        }
        (farm->*(kind->formulas)).ins(f.release());
    }
}

}  // namespace tarvel::access::farm_group
