#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "access/access_schema.h"
#include "access/db_connection.h"

namespace tarvel::access::testing {

// A folder of its own for one test, removed at its end.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvel_access_XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// Two linked tables in the shape of the real ones: a parent keyed by one number,
// a child keyed by its parent and a number, cascading.
inline std::vector<TableDef> twoTableSchema() {
    return {
        {"Parent",
         {{"IdParent", SqlType::Integer}, {"Nom", SqlType::String}, {"Prix", SqlType::Double},
          {"Actif", SqlType::Bit}, {"Notes", SqlType::Memo}},
         {"IdParent"},
         {}},
        {"Enfant",
         {{"IdParent", SqlType::Integer}, {"IdEnfant", SqlType::Integer},
          {"Ann\xE9" "e", SqlType::Integer}, {"Valeur", SqlType::Double}},
         {"IdParent", "IdEnfant"},
         {{{"IdParent"}, "Parent", {"IdParent"}}}},
    };
}

inline bool createTables(DbConnection& db, const std::vector<TableDef>& tables) {
    for (const auto& sql : createSchemaSql(tables))
        if (!db.exec(sql)) return false;
    return true;
}

// The first column of the first row of a query, as text ("" when none).
inline std::string scalar(DbConnection& db, const std::string& sql) {
    auto q = db.prepare(sql);
    if (q.step() != DbStatement::Step::Row) return {};
    return q.columnText(0);
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace tarvel::access::testing
