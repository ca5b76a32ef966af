/*
 * Describes the tables of the dictionary group (columns, primary keys and foreign keys) and
 * gathers the steps that write and read them. The five reference tables carry their rows with them
 * as spans over the constant arrays, which the reference writers later copy out. The other tables
 * are described by structure alone, their rows coming from the data set. Writers and readers name
 * the columns as plain strings, so a column renamed here must be renamed in their code too.
 */
#include <span>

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

// The rows of the five reference tables.
constexpr FixedRow kDefinitions[] = {
    {1, "Produits", "Outputs"},
    {2, "Charges", "Inputs"},
    {3, "Externalites", "Externalities"},
    {4, "Bestiaux", "Animals"},
    {5, "Calendriers", "Calendars"},
    {6, "ChargesStruct", "Fixed_Assets"},
    {7, "Rec_Div", "Misc_Outputs"},
    {8, "Dep_Div", "Misc_Inputs"},
    {9, "Rec_Fam", "Fam_Outputs"},
    {10, "Dep_Fam", "Fam_Inputs"},
    {11, "Variables", "Variables"},
    {12, "Dico", "Dictionary"},
    {13, "Classification", "Classification"},
    {14, "EtatSortie", "Custom Form"},
    {15, "SerieComp", "ComparForm"},
    {16, "Indicat", "Indicator"},
    {17, "Repart", "Repart"},
    {18, "Conversion", "Conversion"},
};

// Ids 1 to 8 alternate outputs (odd) and inputs (even), prices before quantities and trends before
// scenarios: 3 is the output price scenario, 6 the input quantity trend. Externalities, 9 and 10,
// have quantities only.
constexpr FixedRow kVariationKinds[] = {
    {1, "Prix Prod Tend", "Price Output Tend"},   {2, "Prix Charge Tend", "Price Input Tend"},
    {3, "Prix Prod Scen", "Price Output Scen"},   {4, "Prix Charge Scen", "Price Input Scen"},
    {5, "Qte Prod Tend", "Qty Output Tend"},      {6, "Qte Charge Tend", "Qty Input Tend"},
    {7, "Qte Prod Scen", "Qty Output Scen"},      {8, "Qte Charge Scen", "Qty Input Scen"},
    {9, "Qte Ext Tend", "Qty Ext Tend"},          {10, "Qte Ext Scen", "Qty Ext Scen"},
};

constexpr FixedRow kActivityKinds[] = {
    {1, "Culture", "Annual Crop"},
    {2, "Animaux", "Animals"},
    {3, "Perennes", "Tree_Crops"},
    {4, "Pluriannuelles", "Perennials"},
};

constexpr FixedRow kActivityLists[] = {
    {1, "Produit", "Outputs"},        {2, "Charge", "Inputs"},        {3, "ChargeVolume", "Input_Volume"},
    {4, "Externalite", "Externality"}, {5, "Avance", "Advance"},       {6, "Immo_Ent", "Fix_Ass_Farm"},
    {7, "Immo_Fam", "Fix_Ass_Fam"},   {8, "Travail", "Labour"},       {9, "Pied_Ha", "Tree_ha"},
    {10, "Prod_Pied", "Output_Tree"}, {11, "Ch_Pied", "Input_Tree"},
};

// These ids are separate from those of kActivityLists: 3 is the fixed assets here but the input
// volume there.
constexpr FixedRow kFarmLists[] = {
    {1, "Produits", "Outputs"}, {2, "Charges", "Inputs"},   {3, "ChStruct", "Fixed_Ass"},
    {4, "RecDiv", "Misc_Rev"},  {5, "DepDiv", "Misc_Exp"},  {6, "RecFam", "Fam_Rev"},
    {7, "DepFam", "Fam_Exp"},   {8, "ExtPos", "ExtPos"},    {9, "ExtNeg", "ExtNeg"},
    {10, "Variable", "Variable"}, {11, "StockIni", "StockIni"},
};

// A reference table: its id and a French and an English name, with its fixed rows.
TableDef referenceTable(std::string name, std::string id, std::string french, std::string english,
                        std::span<const FixedRow> rows) {
    // The id is copied twice, as column and as key, so it must not be moved like the other names.
    // The column order matters: writeReferenceTable fills columns 0, 1 and 2 by position with the
    // id, the French and the English name. The rows are only pointed at, so they must be arrays
    // that outlive the table.
    return {std::move(name), {{id, I}, {std::move(french), S}, {std::move(english), S}}, {id}, {}, {}, rows};
}

// A category number means nothing without its kind, so both columns make up the link, in the order
// of Def_Categ's own key.
ForeignKeyDef toCategory() { return {{"IdDefinitions", "IdDefCateg"}, "Def_Categ", {"IdDefinitions", "IdDefCateg"}}; }

// A unit system or VAT rate left at none is written NULL.
ForeignKeyDef toUnitOrNone() { return {{"IdSysUnit"}, "SystemeUnite", {"IdSysUnit"}, true}; }
ForeignKeyDef toVatOrNone() { return {{"IdTva"}, "TVA", {"IdTva"}, true}; }

}  // namespace

// Each table comes after those its foreign keys name: _Definitions before Def_Categ, and
// Def_Categ, SystemeUnite and TVA before Def_Item.
std::vector<TableDef> dictionaryTables() {
    std::vector<TableDef> t;
    // The ids of these rows are the values of Kind, which Def_Categ refers to; a kind added there
    // needs its row here.
    t.push_back(referenceTable("_Definitions", "IdDefinitions", "NomCat", "NameCat", kDefinitions));
    t.push_back(referenceTable("_Aleas", "IdAleas", "NomAlea", "NameHazard", kVariationKinds));
    t.push_back(referenceTable("_Ateliers", "IdAteliers", "NomAte", "NameAte", kActivityKinds));
    t.push_back(referenceTable("_Ate_ListItem", "IdAteListItem", "NomAteListItem", "NameAteListItem", kActivityLists));
    t.push_back(referenceTable("_Agri_ListValeur", "IdAgriValeur", "NomAgriValeur", "NameAgriVal", kFarmLists));
    t.push_back({"SystemeUnite",
                 {{"IdSysUnit", I}, {"UAte", S}, {"UEnt", S}, {"UGlobal", S}, {"Ratio21", D}, {"Ratio32", D},
                  {"Monnaie", B}},
                 {"IdSysUnit"},
                 {},
                 {"IdSysUnit"}});
    // Defaut and Immo are separate marks, so one rate can carry both, and readVat keeps the last
    // row marked for each.
    t.push_back({"TVA", {{"IdTva", I}, {"Nom", S}, {"Taux", D}, {"Defaut", B}, {"Immo", B}}, {"IdTva"}, {}, {"IdTva"}});
    // Categories are numbered within their kind: number 1 can exist both under products (1) and
    // under charges (2).
    t.push_back({"Def_Categ",
                 {{"IdDefinitions", I}, {"IdDefCateg", I}, {"Nom", S}, {"Notes", M}},
                 {"IdDefinitions", "IdDefCateg"},
                 {{{"IdDefinitions"}, "_Definitions", {"IdDefinitions"}}},
                 {"IdDefCateg"}});
    // The category is not in the key: item 5 of kind 1 can stand in one category only, while kind
    // 2 may have its own item 5.
    t.push_back({"Def_Item",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdDefItem", I}, {"Nom", S}, {"IdSysUnit", I},
                  {"Prix", D}, {"IdTva", I}},
                 {"IdDefinitions", "IdDefItem"},
                 {toCategory(), toUnitOrNone(), toVatOrNone()},
                 {"IdDefItem"}});
    // The key is the number alone, so it cannot repeat in the table, even under another category
    // or kind.
    t.push_back({"Def_Critere",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdDefItem", I}, {"Nom", S}},
                 {"IdDefItem"},
                 {toCategory()},
                 {"IdDefItem"}});
    t.push_back({"Def_Dico",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdDefDico", I}, {"Nom", S}},
                 {"IdDefDico"},
                 {toCategory()},
                 {"IdDefDico"}});
    // Periods are numbered within their calendar, which is a row of Def_Categ: calendars 1 and 2
    // can each have a period 1.
    t.push_back({"Def_Calendrier",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdPeriode", I}, {"Nom", S}, {"JDeb", I}, {"MDeb", I},
                  {"JFin", I}, {"MFin", I}, {"PcentDispo", I}, {"HpJ", D}},
                 {"IdPeriode", "IdDefCateg"},
                 {toCategory()},
                 {"IdPeriode"}});
    // The inventory value's column is spelled with two lowercase l.
    t.push_back({"Def_Bestiaux",
                 {{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdBestiaux", I}, {"Nom", S}, {"IdOrigine", I},
                  {"IdTva", I}, {"Prix", D}, {"Vallnv", D}, {"Donne1", I}, {"DonnePcent1", D}, {"Donne2", I},
                  {"DonnePcent2", D}, {"Donne3", I}, {"DonnePcent3", D}, {"Donne4", I}, {"DonnePcent4", D}},
                 {"IdBestiaux"},
                 {toVatOrNone(), toCategory()},
                 {"IdBestiaux"}});
    return t;
}

// The adders append, so their order here is the order of the steps: reference tables first, then
// units and VAT rates, then the categories and items that refer to them.
GroupSteps dictionarySteps() {
    GroupSteps steps;
    dictionary::addReferenceWriters(steps);
    dictionary::addUnitAndVatSteps(steps);
    dictionary::addCategoryAndItemSteps(steps);
    dictionary::addCalendarAndAnimalSteps(steps);
    // Only handed over here, not called.
    steps.raiseNextNumbers = dictionary::raiseNextNumbers;
    return steps;
}

}  // namespace tarvel::access
