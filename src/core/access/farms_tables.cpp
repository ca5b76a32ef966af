#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/farms_steps.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Repart.h"
#include "model/DataSet.h"

namespace tarvel::access {

namespace farm_group {

namespace {

ColumnDef intColumn(std::string name) { return {std::move(name), SqlType::Integer}; }

void addYearColumns(std::vector<ColumnDef>& columns) {
    for (int y = 1; y <= kYears; ++y) columns.push_back({yearColumn(y), SqlType::Double});
}

ForeignKeyDef keyToFarm(std::string column) { return {{std::move(column)}, "Agri", {"IdAgri"}}; }
ForeignKeyDef keyToItem() { return {{"IdDefinitions", "NoItem"}, "Def_Item", {"IdDefinitions", "IdDefItem"}}; }
ForeignKeyDef keyToActivity() {
    return {{"IdAteliers", "NoAteSousCateg"}, "Ate_SousCateg", {"IdAteliers", "IdAteSousCateg"}};
}

TableDef activityLineTable(std::string name, bool planting, std::string lengthColumn) {
    TableDef t{std::move(name),
               {intColumn("NoAgri"), intColumn("NoItem"), intColumn("IdAteliers"), intColumn("NoAteSousCateg")},
               {"NoAgri", "NoItem", "NoAteSousCateg"},
               {keyToFarm("NoAgri"), keyToActivity()}};
    if (planting) {
        t.columns.push_back(intColumn("AnPlant"));
        t.columns.push_back(intColumn(std::move(lengthColumn)));
        t.columns.push_back({"Surface", SqlType::Double});
    } else {
        addYearColumns(t.columns);
    }
    return t;
}

}  // namespace

std::vector<TableDef> tables() {
    std::vector<TableDef> tables;

    tables.push_back({"Agri",
                      {intColumn("IdAgri"), intColumn("NoVariante"), {"Nom", SqlType::String}, intColumn("OrVar"),
                       intColumn("OrSerie"), intColumn("NoSerie"), intColumn("NbAnSim"), intColumn("An_0"),
                       {"Notes", SqlType::Memo}},
                      {"IdAgri"},
                      {keyToFarm("OrVar"), keyToFarm("OrSerie")}});

    TableDef defSim{"Agri_DefSim", {}, {"NoAgri"}, {keyToFarm("NoAgri")}};
    for (const char* c : {"NoAgri", "An_0", "NbAnSim", "MDeb", "AnCalage", "TypeAlea", "NoPrixProd", "NoPrixCharge",
                          "NoQProd", "NoQCharge", "NoQExt", "TouSPrixProd", "TouSPrixCharge", "TouSQProd",
                          "TouSQCharge", "TouSQExt"})
        defSim.columns.push_back(intColumn(c));
    defSim.columns.push_back({"Chaine", SqlType::String});
    tables.push_back(std::move(defSim));

    TableDef formula{"Agri_Formule",
                     {intColumn("NoAgri"), intColumn("NoFormule"), intColumn("IdDefinitions"), intColumn("IdList"),
                      intColumn("NoItem"), intColumn("Origine")},
                     {"NoAgri", "IdDefinitions", "IdList", "NoItem", "NoFormule"},
                     {keyToFarm("NoAgri"), keyToItem(), {{"IdList"}, "_Agri_ListValeur", {"IdAgriValeur"}}}};
    addYearColumns(formula.columns);
    tables.push_back(std::move(formula));

    TableDef tree{"Agri_FormuleArbre", {}, {"NoAgri", "IdDefinitions", "IdList", "NoItem", "NoFormule", "NoAn", "noBranche"},
                  {keyToItem(), keyToFarm("NoAgri")}};
    for (const char* c : {"NoAgri", "NoFormule", "IdDefinitions", "IdList", "NoItem", "NoAn", "nbrBranche", "noBranche",
                          "code", "arg1", "arg2", "arg3"})
        tree.columns.push_back(intColumn(c));
    tree.columns.push_back({"valeur", SqlType::Double});
    tree.columns.push_back(intColumn("type"));
    tree.columns.push_back(intColumn("dateBranche"));
    tables.push_back(std::move(tree));

    TableDef network{"Agri_FormuleReseau", {}, {"NoAgri", "IdList", "NoItem", "NoFormule", "NoAn", "NoMaille"},
                     {keyToFarm("NoAgri")}};
    for (const char* c : {"NoAgri", "NoFormule", "NoItem", "IdList", "NoAn", "nbrMaille", "NoMaille", "codeReseau",
                          "codeBranche", "apDreseau", "apGreseau"})
        network.columns.push_back(intColumn(c));
    tables.push_back(std::move(network));

    tables.push_back({"Agri_Critere",
                      {intColumn("NoAgri"), intColumn("NoCritere")},
                      {"NoAgri", "NoCritere"},
                      {keyToFarm("NoAgri"), {{"NoCritere"}, "Def_Critere", {"IdDefItem"}}}});

    tables.push_back(activityLineTable("Agri_Assol", false, {}));
    tables.push_back(activityLineTable("Agri_Animaux", false, {}));
    tables.push_back(activityLineTable("Agri_Perenne", true, "AnArr"));
    tables.push_back(activityLineTable("Agri_Vivrier", true, "Duree"));

    TableDef distribution{"Agri_RepartItem",
                          {intColumn("IdRepartItem"), intColumn("NoAgri"), intColumn("NoFamille"), intColumn("Nox"),
                           intColumn("Nb")},
                          {"IdRepartItem", "NoAgri", "NoFamille"},
                          {keyToFarm("NoAgri")}};
    for (int y = 1; y <= kYears; ++y) {
        distribution.columns.push_back(intColumn("NoRepartQ" + std::to_string(y)));
        distribution.columns.push_back(intColumn("NoRepartV" + std::to_string(y)));
    }
    tables.push_back(std::move(distribution));
    return tables;
}

GroupSteps steps() {
    GroupSteps steps;
    auto writer = [&steps](std::string id, std::function<void(ExportRun&)> write) {
        steps.writers.push_back({std::move(id), std::move(write)});
    };
    auto reader = [&steps](std::string id, std::function<void(ImportRun&)> read) {
        steps.readers.push_back({std::move(id), std::move(read)});
    };

    writer("EcrireAgri", writeFarms);
    writer("EcrireAgri_DefSim", writeSimulationDefinitions);
    writer("EcrireAgri_Critere", writeCriteria);
    writer("EcrireAgri_Assol", [](ExportRun& run) { writeActivityLines(run, 15); });
    writer("EcrireAgri_Animaux", [](ExportRun& run) { writeActivityLines(run, 14); });
    writer("EcrireAgri_Perenne", [](ExportRun& run) { writeActivityLines(run, 16); });
    writer("EcrireAgri_Vivrier", [](ExportRun& run) { writeActivityLines(run, 17); });
    const std::pair<const char*, int> formulaWriters[] = {
        {"EcrireAgriFormulePRODUIT", 0}, {"EcrireAgriFormuleCHARGE", 1}, {"EcrireAgriFormuleCHSTRUCT", 9},
        {"EcrireAgriFormuleRECDIV", 5},  {"EcrireAgriFormuleDEPDIV", 6}, {"EcrireAgriFormuleRECFAM", 10},
        {"EcrireAgriFormuleDEPFAM", 11}, {"EcrireAgriFormuleEXTPOS", 3}, {"EcrireAgriFormuleEXTNEG", 4}};
    for (const auto& [id, nature] : formulaWriters)
        writer(id, [nature = nature](ExportRun& run) { writeFormulas(run, nature); });
    writer("EcrireAgriVariable", writeVariables);
    writer("Agri_RepartItem", writeItemDistributions);

    reader("LireR_Agri", readFarms);
    reader("LireR_Agri_DefSim", readSimulationDefinitions);
    reader("LireR_Agri_Critere", readCriteria);
    reader("R_Agri_Assol", [](ImportRun& run) { readActivityLines(run, 15); });
    reader("R_Agri_Animaux", [](ImportRun& run) { readActivityLines(run, 14); });
    reader("R_Agri_Perenne", [](ImportRun& run) { readActivityLines(run, 16); });
    reader("R_Agri_Vivrier", [](ImportRun& run) { readActivityLines(run, 17); });
    const std::pair<const char*, int> formulaReaders[] = {
        {"R_Agri_FormuleProduit", 0}, {"R_Agri_FormuleCharge", 1}, {"R_Agri_FormuleChStruct", 9},
        {"R_Agri_FormuleRecDiv", 5},  {"R_Agri_FormuleDepDiv", 6}, {"R_Agri_FormuleRecFam", 10},
        {"R_Agri_FormuleDepFam", 11}, {"R_Agri_FormuleExtPos", 3}, {"R_Agri_FormuleExtNeg", 4}};
    for (const auto& [id, nature] : formulaReaders)
        reader(id, [nature = nature](ImportRun& run) { readFormulas(run, nature); });
    reader("LireR_AgriRepartItem", readItemDistributions);

    // The lines inside the farms keep the numbers read: new lines must come after them.
    steps.raiseNextNumbers = [](DataSet& data) {
        for (CL_Agriculteur* farm : data.V_Agriculteur) {
            if (!farm) continue;
            raiseNextNumber(farm->Assolement);
            raiseNextNumber(farm->LesAnimaux);
            raiseNextNumber(farm->LesPerennes);
            raiseNextNumber(farm->LesVivriers);
            raiseNextNumber(farm->LesRepartItem);
        }
        raiseNextNumber(data.V_Agriculteur);
        raiseNextNumber(data.V_AgriDefSim);
    };
    return steps;
}

}  // namespace farm_group

std::vector<TableDef> farmTables() { return farm_group::tables(); }

GroupSteps farmSteps() { return farm_group::steps(); }

}  // namespace tarvel::access
