#include "access/access_schema.h"

#include <algorithm>
#include <cstddef>

#include "common/text.h"

namespace tarvel::access {

namespace {

std::vector<TableDef> assembleSchema() {
    std::vector<TableDef> given;
    for (auto* group : {dictionaryTables, activityTables, farmTables, financeTables, herdStateTables}) {
        auto tables = group();
        for (auto& t : tables) given.push_back(std::move(t));
    }
    const auto& order = creationOrder();
    auto rank = [&](const TableDef& t) {
        const auto at = std::find(order.begin(), order.end(), t.name);
        return static_cast<std::size_t>(at - order.begin());
    };
    std::stable_sort(given.begin(), given.end(),
                     [&](const TableDef& a, const TableDef& b) { return rank(a) < rank(b); });
    return given;
}

std::string columnList(const std::vector<std::string>& columns) {
    std::string out;
    for (const auto& c : columns) {
        if (!out.empty()) out += ", ";
        out += quotedIdentifier(c);
    }
    return out;
}

}  // namespace

const std::vector<std::string>& creationOrder() {
    static const std::vector<std::string> order = {
        "_Definitions", "_Aleas", "_Ateliers", "_Ate_ListItem", "_Agri_ListValeur",
        "SystemeUnite", "TVA", "Def_Categ", "Def_Item", "Def_Critere", "Def_Dico",
        "Def_EtatSortie", "Def_SerieComp", "Def_Conversion", "Def_Indicateur",
        "Def_Calendrier", "Def_Bestiaux", "Indicateur", "Arbre", "Reseau",
        "Alea_Categ", "Alea_Item", "Ate_Categ", "Ate_CatPhase", "Ate_SousCateg", "Ate_Item",
        "Ate_PiedHa", "Ate_BesTrav", "Ate_BesTrav_Item", "Ate_Avance", "Ate_ImmoProd",
        "Agri", "Agri_DefSim", "Agri_Formule", "Agri_FormuleArbre", "Agri_FormuleReseau",
        "Agri_Critere", "Agri_Assol", "Agri_Animaux", "Agri_Perenne", "Agri_Vivrier",
        "Agri_Immo", "Agri_ImmoGlobal", "Agri_FinanceGlobal", "Agri_EmpCT", "Agri_EmpLT",
        "Agri_Sub", "Agri_Plact", "Agri_Occc", "Agri_Petit", "Agri_EnCoursCreance",
        "Agri_EnCoursDette", "Agri_StockIni", "Agri_PolStock", "Agri_Troupeau",
        "Agri_TroupeauEff", "Agri_TroupeauVal", "Agri_TroupeauVente", "Agri_TroupeauAchat",
        "Agri_TroupeauValVente", "Agri_TroupeauValAchat", "Agri_TroupeauEffMax",
        "Agri_TroupeauNoAtelier", "Agri_TroupeauPVM", "Agri_TroupeauVIM", "Agri_TroupeauMvt",
        "EtatSortie", "SerieComp", "Ensemble", "Ens_Eff", "Projet", "Repart", "RepartDetail",
        "Agri_RepartItem"};
    return order;
}

const std::vector<TableDef>& databaseSchema() {
    static const std::vector<TableDef> schema = assembleSchema();
    return schema;
}

const TableDef* findTable(std::string_view name) {
    for (const auto& t : databaseSchema())
        if (t.name == name) return &t;
    return nullptr;
}

const ColumnDef* findColumn(const TableDef& table, std::string_view name) {
    for (const auto& c : table.columns)
        if (text::equalsIgnoringAsciiCase(c.name, name)) return &c;
    return nullptr;
}

const char* sqlTypeName(SqlType type) {
    switch (type) {
        case SqlType::Integer: return "INTEGER";
        case SqlType::Double: return "DOUBLE";
        case SqlType::String:
        case SqlType::Memo: return "TEXT";
        case SqlType::Bit: return "BIT";
        case SqlType::Counter: return "INTEGER";
    }
    return "TEXT";
}

const char* declaredTypeName(const TableDef& table, const ColumnDef& column) {
    if (table.primaryKey.size() == 1 && text::equalsIgnoringAsciiCase(table.primaryKey[0], column.name) &&
        (column.type == SqlType::Integer || column.type == SqlType::Counter))
        return "INT";
    return sqlTypeName(column.type);
}

std::string quotedUtf8Identifier(std::string_view utf8) {
    std::string out = "\"";
    for (char c : utf8) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string quotedIdentifier(std::string_view cp1252) { return quotedUtf8Identifier(text::cp1252ToUtf8(cp1252)); }

std::vector<std::string> createSchemaSql(const std::vector<TableDef>& tables) {
    std::vector<std::string> out;
    out.reserve(tables.size());
    for (const auto& t : tables) {
        std::string sql = "CREATE TABLE " + quotedIdentifier(t.name) + " (";
        bool first = true;
        for (const auto& c : t.columns) {
            if (!first) sql += ", ";
            first = false;
            sql += quotedIdentifier(c.name) + ' ' + declaredTypeName(t, c);
            // The other engine refused NULL in a key; SQLite only does when told.
            if (std::any_of(t.primaryKey.begin(), t.primaryKey.end(), [&](const std::string& k) {
                    return text::equalsIgnoringAsciiCase(k, c.name);
                }))
                sql += " NOT NULL";
        }
        if (!t.primaryKey.empty()) sql += ", PRIMARY KEY (" + columnList(t.primaryKey) + ")";
        for (const auto& fk : t.foreignKeys)
            sql += ", FOREIGN KEY (" + columnList(fk.columns) + ") REFERENCES " +
                   quotedIdentifier(fk.table) + " (" + columnList(fk.referenced) +
                   ") ON DELETE CASCADE ON UPDATE CASCADE";
        sql += ")";
        out.push_back(std::move(sql));
    }
    return out;
}

std::vector<std::string> createSchemaSql() { return createSchemaSql(databaseSchema()); }

std::vector<TableDef> withWidenedAleaItem(std::vector<TableDef> tables) {
    for (TableDef& t : tables) {
        if (t.name != kWidenedTable) continue;
        for (int k = 1; k <= kWidenedColumns; ++k) t.columns.push_back({"An" + std::to_string(k), SqlType::Double});
    }
    return tables;
}

}  // namespace tarvel::access
