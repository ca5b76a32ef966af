#pragma once

#include <span>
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
    // The export leaves the link NULL where the record links to nothing; any
    // other link names a row, and a reader given NULL there would make one up.
    bool mayBeEmpty = false;
};

// A row of a reference table, as every export writes it: its id and its French
// and English names, in the table's first three columns.
struct FixedRow {
    int id;
    const char* french;
    const char* english;
};

// A column that announces how many rows its group holds (a formula's nodes or
// cells), beside the column numbering each row within the group from 0.
struct AnnouncedCount {
    std::string count;
    std::string number;
    long long most;  // the most a group may hold
};

struct TableDef {
    std::string name;
    std::vector<ColumnDef> columns;     // in order
    std::vector<std::string> primaryKey;  // empty: no key (Projet)
    std::vector<ForeignKeyDef> foreignKeys;  // in the order of their declaration
    // The columns holding records' own numbers, which the model never makes
    // negative: a record numbered -1 would answer every link left at none (-1).
    std::vector<std::string> recordNumbers = {};
    // A reference table's rows: the table holds these and no other.
    std::span<const FixedRow> fixedRows = {};
    // Counts that, once read, cannot be met: more than the most, or not above the
    // number of the row announcing it. A negative count announces nothing.
    std::vector<AnnouncedCount> announcedCounts = {};
};

// The tables of each group, in any order; each group's file owns its list.
std::vector<TableDef> dictionaryTables();  // reference tables, units, VAT, Def_*, calendars, animal kinds
std::vector<TableDef> activityTables();    // Alea_*, Ate_*, Repart, RepartDetail
std::vector<TableDef> farmTables();        // Agri, Agri_DefSim, formulas, criteria, lines, Agri_RepartItem
std::vector<TableDef> financeTables();     // Agri_Immo .. Agri_PolStock, Ensemble, Ens_Eff
std::vector<TableDef> herdStateTables();   // Def_EtatSortie .. Def_Indicateur, Indicateur, Arbre,
                                           // Reseau, herds, EtatSortie, SerieComp, Projet

// Names of tables and columns are spelled as the core spells its texts (narrow
// literals, Windows-1252: "Ann\xE9e"); the SQL and the column lookups of the row
// writer and reader convert them to the database's UTF-8.

// The 74 names of the database's tables in creation order.
const std::vector<std::string>& creationOrder();

// The tables the groups give, in creation order (a group's table that the order
// lacks comes after the others).
const std::vector<TableDef>& databaseSchema();
// Null when the schema has no such table (exact name).
const TableDef* findTable(std::string_view name);
// Compared without regard to ASCII case, as the writers spell "AN0" for An0.
const ColumnDef* findColumn(const TableDef& table, std::string_view name);

// The SQL type that a logical type is declared with: String and Memo as TEXT (a
// NUMERIC affinity would turn '0012' into 12), Counter as INTEGER numbered by the
// export (an INTEGER PRIMARY KEY would give Projet a key), the others by name.
const char* sqlTypeName(SqlType type);
// The type a column is declared with in its table: sqlTypeName, except that the
// column of a one-column integer key is declared INT. Declared INTEGER it would
// become the engine's row number: a missing key numbered instead of refused, and
// rows read back in key order instead of the order written.
const char* declaredTypeName(const TableDef& table, const ColumnDef& column);

// One CREATE TABLE statement per table, in the order given: the columns, NOT NULL
// on the primary key's columns, the primary key and the foreign keys inline, each
// key cascading on delete and update. Identifiers are quoted.
std::vector<std::string> createSchemaSql(const std::vector<TableDef>& tables);
std::vector<std::string> createSchemaSql();  // the whole schema

// The hundred further year columns An1 .. An100 (DOUBLE) of Alea_Item, declared
// after its own columns in its CREATE: added one by one afterwards, each would
// make the engine read the whole schema again.
inline constexpr const char* kWidenedTable = "Alea_Item";
inline constexpr int kWidenedColumns = 100;
std::vector<TableDef> withWidenedAleaItem(std::vector<TableDef> tables);

// An identifier as SQL quotes it: "name" (Windows-1252 converted to UTF-8).
std::string quotedIdentifier(std::string_view cp1252);
// The same for a name already in UTF-8, as the database spells it.
std::string quotedUtf8Identifier(std::string_view utf8);

}  // namespace tarvel::access
