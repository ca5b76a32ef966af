/*
 * Compares the table definitions of the group with a list written out by hand: names, column
 * counts, key sizes and the tables their foreign keys point to. The comparison goes by position,
 * so the order of herdStateTables() is part of what is checked, and the type checks at the end
 * rely on the same positions. A table added or moved in the schema needs the same change in the
 * list and in those indexes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/access_schema.h"

namespace {

using tarvel::access::SqlType;
using tarvel::access::TableDef;

// The group's tables as the schema gives them: columns, key and foreign keys.
TEST(HerdStateSchema, TablesColumnsAndKeys) {
    struct Expected {
        const char* name;
        size_t columns;
        size_t keyColumns;
        std::vector<std::string> references;  // referenced table of each foreign key, in order
    };
    // The counts follow from the layout. A herd-year table has four key columns plus ten years, or
    // eleven with the opening year: 14 or 15. Def_Conversion has six columns and twenty factors:
    // 26. Agri_TroupeauMvt refers to Agri and not to Agri_Troupeau, which leaves room for
    // movements of a herd that has no lines.
    const std::vector<Expected> expected = {
        {"Def_EtatSortie", 5, 1, {"Def_Categ"}},
        {"Def_SerieComp", 5, 1, {"Def_Categ"}},
        {"Def_Conversion", 26, 1, {}},
        {"Def_Indicateur", 5, 1, {}},
        {"Indicateur", 9, 1, {"Def_Categ"}},
        {"Arbre", 10, 2, {"Indicateur"}},
        {"Reseau", 7, 2, {"Indicateur"}},
        {"Agri_Troupeau", 5, 4, {"Agri", "Def_Bestiaux"}},
        {"Agri_TroupeauEff", 15, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauVal", 15, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauVente", 14, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauAchat", 14, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauValVente", 14, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauValAchat", 14, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauEffMax", 14, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauNoAtelier", 14, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauPVM", 14, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauVIM", 15, 4, {"Agri_Troupeau"}},
        {"Agri_TroupeauMvt", 7, 5, {"Agri"}},
        {"EtatSortie", 10, 2, {"Def_EtatSortie"}},
        {"SerieComp", 10, 2, {"Def_SerieComp"}},
        {"Projet", 4, 0, {}},
    };
    const std::vector<TableDef> tables = tarvel::access::herdStateTables();
    // Stops the test on a different size, because the loop and the fixed indexes after it would
    // read past the end.
    ASSERT_EQ(tables.size(), expected.size());
    for (size_t k = 0; k < tables.size(); ++k) {
        SCOPED_TRACE(expected[k].name);
        EXPECT_EQ(tables[k].name, expected[k].name);
        EXPECT_EQ(tables[k].columns.size(), expected[k].columns);
        EXPECT_EQ(tables[k].primaryKey.size(), expected[k].keyColumns);
        std::vector<std::string> references;
        for (const auto& fk : tables[k].foreignKeys) {
            references.push_back(fk.table);
            // A key must pair each of its columns with one in the table it refers to.
            EXPECT_EQ(fk.columns.size(), fk.referenced.size());
        }
        EXPECT_EQ(references, expected[k].references);
        // Every key column is a column of the table.
        for (const std::string& key : tables[k].primaryKey) EXPECT_NE(tarvel::access::findColumn(tables[k], key), nullptr) << key;
    }
    // The types the exchange relies on: factors in whole-number columns, Notes of
    // indicators a short text, the project's counter.
    EXPECT_EQ(tables[2].columns[6].name, "EVF1");
    // Index 2 is Def_Conversion, whose factors start after six columns.
    EXPECT_EQ(tables[2].columns[6].type, SqlType::Integer);
    EXPECT_EQ(tables[4].columns[8].type, SqlType::String);
    EXPECT_EQ(tables[3].columns[4].type, SqlType::Memo);
    EXPECT_EQ(tables[21].columns[0].type, SqlType::Counter);
}

}  // namespace
