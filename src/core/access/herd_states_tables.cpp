#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/herd_states_steps.h"
#include "access/next_numbers.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace tarvel::access {

namespace herd_states {

namespace {

constexpr SqlType I = SqlType::Integer;
constexpr SqlType D = SqlType::Double;
constexpr SqlType S = SqlType::String;

std::vector<ColumnDef> columns(std::initializer_list<ColumnDef> list) { return list; }

// A run of yearly columns "An<first>" .. "An<last>" of one type, appended.
void addYears(std::vector<ColumnDef>& to, int first, int last, SqlType type, const char* prefix = "An") {
    for (int k = first; k <= last; ++k) to.push_back({prefix + std::to_string(k), type});
}

const std::vector<std::string> kHerdKey = {"NoAgri", "NoCatBestiau", "NoItem", "NoAnimal"};

constexpr std::array<std::string_view, 10> kHerdYearTables = {
    "Agri_TroupeauEff",      "Agri_TroupeauVal",       "Agri_TroupeauVente",     "Agri_TroupeauAchat",
    "Agri_TroupeauValVente", "Agri_TroupeauValAchat",  "Agri_TroupeauEffMax",    "Agri_TroupeauNoAtelier",
    "Agri_TroupeauPVM",      "Agri_TroupeauVIM",
};

// The output states and the comparison series share their columns.
TableDef stateDefinitionTable(const char* name) {
    return {name,
            columns({{"IdDefinitions", I}, {"IdDefCateg", I}, {"IdEtatSortie", I}, {"IdDefEtatSortie", I},
                     {"Nom", S}}),
            {"IdEtatSortie"},
            {{{"IdDefinitions", "IdDefCateg"}, "Def_Categ", {"IdDefinitions", "IdDefCateg"}}},
            {"IdEtatSortie", "IdDefEtatSortie"}};
}

TableDef stateLineTable(const char* name, const char* definitions) {
    return {name,
            columns({{"IdDefinitions", I}, {"IdDefCateg", I}, {"Item", I}, {"NoElt", I}, {"NoFamille", I},
                     {"NoCateg", I}, {"NoItemElt", I}, {"Digits", I}, {"Couleur", I}, {"Titre", S}}),
            {"Item", "NoElt"},
            {{{"Item"}, definitions, {"IdEtatSortie"}}}};
}

TableDef conversionTable() {
    auto cols = columns({{"IdConversion", I}, {"IdDefinitions", I}, {"NoBase", I}, {"NoSortie", I},
                         {"APartirDe", I}, {"Nom", S}});
    addYears(cols, 1, 10, I, "EVF");
    addYears(cols, 1, 10, I, "FVE");
    return {"Def_Conversion", cols, {"IdConversion"}, {}, {"IdConversion"}};
}

TableDef herdYearTable(std::string_view name) {
    auto cols = columns({{"NoAgri", I}, {"NoCatBestiau", I}, {"NoItem", I}, {"NoAnimal", I}});
    const bool opening = name == "Agri_TroupeauEff" || name == "Agri_TroupeauVal" || name == "Agri_TroupeauVIM";
    addYears(cols, opening ? 0 : 1, 10, D);
    return {std::string(name), cols, kHerdKey, {{kHerdKey, "Agri_Troupeau", kHerdKey}}};
}

}  // namespace

std::span<const std::string_view> herdYearTables() { return kHerdYearTables; }

void raiseInnerNumbers(DataSet& data) {
    for (CL_Agriculteur* farm : data.V_Agriculteur) {
        if (!farm) continue;
        for (CL_Troupeau* herd : farm->LesTroupeaux) raisePast(herd->LesInvAni);
    }
    for (auto* states : {&data.V_EtatSortie, &data.V_SerieComp})
        for (CL_EtatSortie* state : *states)
            if (state && state->LesElts) raisePast(*state->LesElts);
}

}  // namespace herd_states

std::vector<TableDef> herdStateTables() {
    using namespace herd_states;
    std::vector<TableDef> tables;
    tables.push_back(stateDefinitionTable("Def_EtatSortie"));
    tables.push_back(stateDefinitionTable("Def_SerieComp"));
    tables.push_back(conversionTable());
    // Made with the schema; nothing writes or reads it.
    tables.push_back({"Def_Indicateur",
                      columns({{"IdDefCateg", I}, {"IdDefinitions", I}, {"IdDefItem", I}, {"Nom", S},
                               {"Notes", SqlType::Memo}}),
                      {"IdDefItem"},
                      {}});
    tables.push_back({"Indicateur",
                      columns({{"NoIndic", I}, {"Nom", S}, {"NoCateg", I}, {"IdDefinitions", I}, {"type", I},
                               {"NoSys", I}, {"NbBranche", I}, {"NbBoucle", I}, {"Notes", S}}),
                      {"NoIndic"},
                      {{{"IdDefinitions", "NoCateg"}, "Def_Categ", {"IdDefinitions", "IdDefCateg"}}},
                      {"NoIndic"}});
    tables.push_back({"Arbre",
                      columns({{"NoIndic", I}, {"nbrBranche", I}, {"noBranche", I}, {"code", I}, {"arg1", I},
                               {"arg2", I}, {"arg3", I}, {"valeur", D}, {"type", I}, {"dateBranche", I}}),
                      {"NoIndic", "noBranche"},
                      {{{"NoIndic"}, "Indicateur", {"NoIndic"}}},
                      {},
                      {},
                      {{"nbrBranche", "noBranche", kMaxProgramNodes}}});
    tables.push_back({"Reseau",
                      columns({{"NoIndic", I}, {"nbrMaille", I}, {"NoMaille", I}, {"codeReseau", I},
                               {"codeBranche", I}, {"apDreseau", I}, {"apGreseau", I}}),
                      {"NoIndic", "NoMaille"},
                      {{{"NoIndic"}, "Indicateur", {"NoIndic"}}},
                      {},
                      {},
                      {{"nbrMaille", "NoMaille", kMaxProgramNodes}}});
    tables.push_back({"Agri_Troupeau",
                      columns({{"NoAgri", I}, {"NoCatBestiau", I}, {"NoItem", I}, {"NoAnimal", I},
                               {"Reproducteur", I}}),
                      kHerdKey,
                      {{{"NoAgri"}, "Agri", {"IdAgri"}}, {{"NoAnimal"}, "Def_Bestiaux", {"IdBestiaux"}}}});
    for (std::string_view name : kHerdYearTables) tables.push_back(herdYearTable(name));
    tables.push_back({"Agri_TroupeauMvt",
                      columns({{"NoAgri", I}, {"NoCatBestiau", I}, {"Ligne", I}, {"DateMvt", I}, {"Type", I},
                               {"Effectif", I}, {"Info", D}}),
                      {"NoAgri", "NoCatBestiau", "Ligne", "DateMvt", "Type"},
                      {{{"NoAgri"}, "Agri", {"IdAgri"}}}});
    tables.push_back(stateLineTable("EtatSortie", "Def_EtatSortie"));
    tables.push_back(stateLineTable("SerieComp", "Def_SerieComp"));
    // One row per export, written by the export itself; no key.
    tables.push_back({"Projet",
                      columns({{"NoProjet", SqlType::Counter}, {"NomFichier", S}, {"Auteur", S}, {"Pays", S}}),
                      {},
                      {}});
    return tables;
}

GroupSteps herdStateSteps() {
    using namespace herd_states;
    GroupSteps steps;
    steps.writers = {
        {"EcrireDef_EtatSortieV_EtatSortie", writeOutputStates},
        {"EcrireDef_EtatSortieV_SerieComp", writeComparisonSeries},
        {"Agri_Troupeau", writeHerdLines},
    };
    for (std::string_view table : kHerdYearTables)
        steps.writers.push_back({std::string(table), [table](ExportRun& run) { writeHerdYearTable(run, table); }});
    steps.writers.push_back({"Agri_TroupeauMvt", writeHerdMovements});
    steps.writers.push_back({"EcrireConversion", writeConversions});
    steps.writers.push_back({"EcrireIndicateur", writeIndicators});
    steps.readers = {
        {"LireR_AgriTroupeau", readHerds},
        {"LireR_AgriTroupeauMVT", readHerdMovements},
        {"LireR_DefSerieComp", readComparisonSeries},
        {"LireR_DefEtatSortie", readOutputStates},
        {"LireR_Indicateur", readIndicators},
        {"LireR_DefConversion", readConversions},
    };
    steps.raiseNextNumbers = raiseInnerNumbers;
    return steps;
}

}  // namespace tarvel::access
