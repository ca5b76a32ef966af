#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvel::access {

// The logical types of the database's columns. The SQL written for SQLite maps
// String and Memo to TEXT (so '0012' stays text) and keeps the others' names.
enum class SqlType { Integer, Double, String, Memo, Bit, Counter };

struct ColumnDef {
    std::string name;
    SqlType type;
};

// Every key cascades on delete and update.
struct ForeignKeyDef {
    std::vector<std::string> columns;
    std::string table;
    std::vector<std::string> referenced;
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;     // in order
    std::vector<std::string> primaryKey;  // empty: no key (Projet)
    std::vector<ForeignKeyDef> foreignKeys;  // in the order of their declaration
};

// The tables of each group, in any order; each group's file owns its list.
std::vector<TableDef> dictionaryTables();  // reference tables, units, VAT, Def_*, calendars, animal kinds
std::vector<TableDef> activityTables();    // Alea_*, Ate_*, Repart, RepartDetail
std::vector<TableDef> farmTables();        // Agri, Agri_DefSim, formulas, criteria, lines, Agri_RepartItem
std::vector<TableDef> financeTables();     // Agri_Immo .. Agri_PolStock, Ensemble, Ens_Eff
std::vector<TableDef> herdStateTables();   // Def_EtatSortie .. Def_Indicateur, Indicateur, Arbre,
                                           // Reseau, herds, EtatSortie, SerieComp, Projet

// The 74 tables in creation order.
const std::vector<TableDef>& databaseSchema();
// Null when the schema has no such table (exact name).
const TableDef* findTable(std::string_view name);
const ColumnDef* findColumn(const TableDef& table, std::string_view name);

}  // namespace tarvel::access
