/*
 * Checks the dictionary group's table definitions against a description kept here by hand. Each
 * definition is flattened to short strings of columns, primary key and foreign keys, so a mismatch
 * shows as two readable texts. A second test needs no expected values: it follows each foreign key
 * to its parent within the group and compares the columns it names with the parent's primary key.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "access/access_schema.h"

namespace {

using namespace tarvel::access;

// One table written by hand: "Name:T,..." columns (I, D, S, M, B), the key
// columns, and each foreign key as "cols>Table(cols)".
struct ExpectedTable {
    const char* name;
    // The order counts here and in the keys, since the joined strings are compared whole.
    const char* columns;
    const char* key;
    std::vector<const char*> foreignKeys;
};

// Def_Item is keyed by definition and number, because item numbers restart in each definition,
// while Def_Critere and Def_Dico are keyed by the number alone. Def_Calendrier needs the category
// in its key, as period numbers restart in each one.
const ExpectedTable kExpected[] = {
    {"_Definitions", "IdDefinitions:I,NomCat:S,NameCat:S", "IdDefinitions", {}},
    {"_Aleas", "IdAleas:I,NomAlea:S,NameHazard:S", "IdAleas", {}},
    {"_Ateliers", "IdAteliers:I,NomAte:S,NameAte:S", "IdAteliers", {}},
    {"_Ate_ListItem", "IdAteListItem:I,NomAteListItem:S,NameAteListItem:S", "IdAteListItem", {}},
    {"_Agri_ListValeur", "IdAgriValeur:I,NomAgriValeur:S,NameAgriVal:S", "IdAgriValeur", {}},
    {"SystemeUnite", "IdSysUnit:I,UAte:S,UEnt:S,UGlobal:S,Ratio21:D,Ratio32:D,Monnaie:B", "IdSysUnit", {}},
    {"TVA", "IdTva:I,Nom:S,Taux:D,Defaut:B,Immo:B", "IdTva", {}},
    {"Def_Categ", "IdDefinitions:I,IdDefCateg:I,Nom:S,Notes:M", "IdDefinitions,IdDefCateg",
     {"IdDefinitions>_Definitions(IdDefinitions)"}},
    {"Def_Item", "IdDefCateg:I,IdDefinitions:I,IdDefItem:I,Nom:S,IdSysUnit:I,Prix:D,IdTva:I", "IdDefinitions,IdDefItem",
     {"IdDefinitions,IdDefCateg>Def_Categ(IdDefinitions,IdDefCateg)", "IdSysUnit>SystemeUnite(IdSysUnit)",
      "IdTva>TVA(IdTva)"}},
    {"Def_Critere", "IdDefCateg:I,IdDefinitions:I,IdDefItem:I,Nom:S", "IdDefItem",
     {"IdDefinitions,IdDefCateg>Def_Categ(IdDefinitions,IdDefCateg)"}},
    {"Def_Dico", "IdDefCateg:I,IdDefinitions:I,IdDefDico:I,Nom:S", "IdDefDico",
     {"IdDefinitions,IdDefCateg>Def_Categ(IdDefinitions,IdDefCateg)"}},
    {"Def_Calendrier", "IdDefCateg:I,IdDefinitions:I,IdPeriode:I,Nom:S,JDeb:I,MDeb:I,JFin:I,MFin:I,PcentDispo:I,HpJ:D",
     "IdPeriode,IdDefCateg", {"IdDefinitions,IdDefCateg>Def_Categ(IdDefinitions,IdDefCateg)"}},
    {"Def_Bestiaux",
     "IdDefCateg:I,IdDefinitions:I,IdBestiaux:I,Nom:S,IdOrigine:I,IdTva:I,Prix:D,Vallnv:D,Donne1:I,DonnePcent1:D,"
     "Donne2:I,DonnePcent2:D,Donne3:I,DonnePcent3:D,Donne4:I,DonnePcent4:D",
     "IdBestiaux", {"IdTva>TVA(IdTva)", "IdDefinitions,IdDefCateg>Def_Categ(IdDefinitions,IdDefCateg)"}},
};

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : ",") + p;
    return out;
}

// Without a default case, a compiler that warns about unhandled enumerators points here when
// SqlType grows. The question mark matches no expected letter, so an unknown type fails the
// comparison.
char letter(SqlType t) {
    switch (t) {
        case SqlType::Integer: return 'I';
        case SqlType::Double: return 'D';
        case SqlType::String: return 'S';
        case SqlType::Memo: return 'M';
        case SqlType::Bit: return 'B';
        case SqlType::Counter: return 'C';
    }
    return '?';
}

TEST(AccessDictionarySchema, TablesColumnsAndKeysAsDeclared) {
    const std::vector<TableDef> tables = dictionaryTables();
    std::map<std::string, const TableDef*> byName;
    for (const TableDef& t : tables) EXPECT_TRUE(byName.emplace(t.name, &t).second) << "twice: " << t.name;
    // With the names unique and the counts equal, finding each expected table below also proves
    // that the group has no other.
    ASSERT_EQ(tables.size(), std::size(kExpected));

    for (const ExpectedTable& e : kExpected) {
        SCOPED_TRACE(e.name);
        // Must stop the test: operator[] on a missing name would insert a null pointer, which the
        // next line would dereference.
        ASSERT_TRUE(byName.count(e.name));
        const TableDef& t = *byName[e.name];
        std::vector<std::string> columns;
        for (const ColumnDef& c : t.columns) columns.push_back(c.name + ":" + letter(c.type));
        EXPECT_EQ(joined(columns), e.columns);
        EXPECT_EQ(joined(t.primaryKey), e.key);
        std::vector<std::string> keys;
        for (const ForeignKeyDef& f : t.foreignKeys) keys.push_back(joined(f.columns) + ">" + f.table + "(" + joined(f.referenced) + ")");
        // Converting the literals to std::string makes the comparison one of contents, not of
        // addresses.
        EXPECT_EQ(keys, std::vector<std::string>(e.foreignKeys.begin(), e.foreignKeys.end()));
    }
}

// Every key of the group names its own tables, and a composite key's parent
// columns are exactly the parent's primary key (the engine refuses others).
TEST(AccessDictionarySchema, ForeignKeysTargetTheParentsPrimaryKey) {
    const std::vector<TableDef> tables = dictionaryTables();
    for (const TableDef& t : tables)
        for (const ForeignKeyDef& f : t.foreignKeys) {
            SCOPED_TRACE(t.name + " -> " + f.table);
            const TableDef* parent = nullptr;
            // Only the group's own tables are searched, so a key that points outside the group
            // leaves parent null and stops the test.
            for (const TableDef& p : tables)
                if (p.name == f.table) parent = &p;
            ASSERT_NE(parent, nullptr);
            // The order must agree as well: a key to Def_Categ names IdDefinitions first, then
            // IdDefCateg.
            EXPECT_EQ(f.referenced, parent->primaryKey);
            EXPECT_EQ(f.columns.size(), f.referenced.size());
        }
}

}  // namespace
