#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/dictionary_steps.h"

namespace tarvel::access {

namespace {

constexpr SqlType I = SqlType::Integer;
constexpr SqlType D = SqlType::Double;
constexpr SqlType S = SqlType::String;
constexpr SqlType M = SqlType::Memo;
constexpr SqlType B = SqlType::Bit;

// A reference table: its id and a French and an English name.
TableDef referenceTable(std::string name, std::string id, std::string french, std::string english) {
    return {std::move(name), {{id, I}, {std::move(french), S}, {std::move(english), S}}, {id}, {}};
}

ForeignKeyDef toCategory() { return {{"IdDefinitions", "IdDefCateg"}, "Def_Categ", {"IdDefinitions", "IdDefCateg"}}; }

}  // namespace

std::vector<TableDef> dictionaryTables() {
    std::vector<TableDef> t;
    t.push_back(referenceTable("_Definitions", "IdDefinitions", "NomCat", "NameCat"));
    t.push_back(referenceTable("_Aleas", "IdAleas", "NomAlea", "NameHazard"));
    t.push_back(referenceTable("_Ateliers", "IdAteliers", "NomAte", "NameAte"));
    t.push_back(referenceTable("_Ate_ListItem", "IdAteListItem", "NomAteListItem", "NameAteListItem"));
    t.push_back(referenceTable("_Agri_ListValeur", "IdAgriValeur", "NomAgriValeur", "NameAgriVal"));
    t.push_back({"SystemeUnite",
                 {{"IdSysUnit", I}, {"UAte", S}, {"UEnt", S}, {"UGlobal", S}, {"Ratio21", D}, {"Ratio32", D},
                  {"Monnaie", B}},
                 {"IdSysUnit"},
                 {}});
    t.push_back({"TVA", {{"IdTva", I}, {"Nom", S}, {"Taux", D}, {"Defaut", B}, {"Immo", B}}, {"IdTva"}, {}});
    t.push_back({"Def_Categ",
                 {{"IdDefinitions", I}, {"IdDefCateg", I}, {"Nom", S}, {"Notes", M}},
                 {"IdDefinitions", "IdDefCateg"},
                 {{{"IdDefinitions"}, "_Definitions", {"IdDefinitions"}}}});
    t.push_back({"Def_Item",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdDefItem", I}, {"Nom", S}, {"IdSysUnit", I},
                  {"Prix", D}, {"IdTva", I}},
                 {"IdDefinitions", "IdDefItem"},
                 {toCategory(), {{"IdSysUnit"}, "SystemeUnite", {"IdSysUnit"}}, {{"IdTva"}, "TVA", {"IdTva"}}}});
    t.push_back({"Def_Critere",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdDefItem", I}, {"Nom", S}},
                 {"IdDefItem"},
                 {toCategory()}});
    t.push_back({"Def_Dico",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdDefDico", I}, {"Nom", S}},
                 {"IdDefDico"},
                 {toCategory()}});
    t.push_back({"Def_Calendrier",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdPeriode", I}, {"Nom", S}, {"JDeb", I}, {"MDeb", I},
                  {"JFin", I}, {"MFin", I}, {"PcentDispo", I}, {"HpJ", D}},
                 {"IdPeriode", "IdDefCateg"},
                 {toCategory()}});
    // The inventory value's column is spelled with two lowercase l.
    t.push_back({"Def_Bestiaux",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdBestiaux", I}, {"Nom", S}, {"IdOrigine", I},
                  {"IdTva", I}, {"Prix", D}, {"Vallnv", D}, {"Donne1", I}, {"DonnePcent1", D}, {"Donne2", I},
                  {"DonnePcent2", D}, {"Donne3", I}, {"DonnePcent3", D}, {"Donne4", I}, {"DonnePcent4", D}},
                 {"IdBestiaux"},
                 {{{"IdTva"}, "TVA", {"IdTva"}}, toCategory()}});
    return t;
}

GroupSteps dictionarySteps() {
    GroupSteps steps;
    dictionary::addReferenceWriters(steps);
    dictionary::addUnitAndVatSteps(steps);
    dictionary::addCategoryAndItemSteps(steps);
    dictionary::addCalendarAndAnimalSteps(steps);
    steps.raiseNextNumbers = dictionary::raiseNextNumbers;
    return steps;
}

}  // namespace tarvel::access
