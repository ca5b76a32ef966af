#include <string>
#include <vector>

#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/farms_steps.h"
#include "access/next_numbers.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Formule.h"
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
// A farm's parent or series head: NULL for none.
ForeignKeyDef linkToFarmOrNone(std::string column) { return {{std::move(column)}, "Agri", {"IdAgri"}, true}; }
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

// A table's writer and reader; the variables are read back with the finance group.
struct FarmStep {
    const char* writer;
    void (*write)(ExportRun&);
    const char* reader;
    void (*read)(ImportRun&);
};

constexpr FarmStep kFarmSteps[] = {
    {"EcrireAgri", writeFarms, "LireR_Agri", readFarms},
    {"EcrireAgri_DefSim", writeSimulationDefinitions, "LireR_Agri_DefSim", readSimulationDefinitions},
    {"EcrireAgri_Critere", writeCriteria, "LireR_Agri_Critere", readCriteria},
    {"EcrireAgriVariable", writeVariables, nullptr, nullptr},
    {"Agri_RepartItem", writeItemDistributions, "LireR_AgriRepartItem", readItemDistributions},
};

// The steps of one nature of activity lines or of formulas, for either driver.
struct NatureSteps {
    const char* writer;
    const char* reader;
    int nature;
};

constexpr NatureSteps kLineSteps[] = {{"EcrireAgri_Assol", "R_Agri_Assol", 15},
                                      {"EcrireAgri_Animaux", "R_Agri_Animaux", 14},
                                      {"EcrireAgri_Perenne", "R_Agri_Perenne", 16},
                                      {"EcrireAgri_Vivrier", "R_Agri_Vivrier", 17}};

constexpr NatureSteps kFormulaSteps[] = {
    {"EcrireAgriFormulePRODUIT", "R_Agri_FormuleProduit", 0}, {"EcrireAgriFormuleCHARGE", "R_Agri_FormuleCharge", 1},
    {"EcrireAgriFormuleCHSTRUCT", "R_Agri_FormuleChStruct", 9}, {"EcrireAgriFormuleRECDIV", "R_Agri_FormuleRecDiv", 5},
    {"EcrireAgriFormuleDEPDIV", "R_Agri_FormuleDepDiv", 6},   {"EcrireAgriFormuleRECFAM", "R_Agri_FormuleRecFam", 10},
    {"EcrireAgriFormuleDEPFAM", "R_Agri_FormuleDepFam", 11},  {"EcrireAgriFormuleEXTPOS", "R_Agri_FormuleExtPos", 3},
    {"EcrireAgriFormuleEXTNEG", "R_Agri_FormuleExtNeg", 4}};

}  // namespace

std::vector<TableDef> tables() {
    std::vector<TableDef> tables;

    tables.push_back({"Agri",
                      {intColumn("IdAgri"), intColumn("NoVariante"), {"Nom", SqlType::String}, intColumn("OrVar"),
                       intColumn("OrSerie"), intColumn("NoSerie"), intColumn("NbAnSim"), intColumn("An_0"),
                       {"Notes", SqlType::Memo}},
                      {"IdAgri"},
                      {linkToFarmOrNone("OrVar"), linkToFarmOrNone("OrSerie")},
                      {"IdAgri"}});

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
    tree.announcedCounts = {{"nbrBranche", "noBranche", kMaxProgramNodes}};
    tables.push_back(std::move(tree));

    TableDef network{"Agri_FormuleReseau", {}, {"NoAgri", "IdList", "NoItem", "NoFormule", "NoAn", "NoMaille"},
                     {keyToFarm("NoAgri")}};
    for (const char* c : {"NoAgri", "NoFormule", "NoItem", "IdList", "NoAn", "nbrMaille", "NoMaille", "codeReseau",
                          "codeBranche", "apDreseau", "apGreseau"})
        network.columns.push_back(intColumn(c));
    network.announcedCounts = {{"nbrMaille", "NoMaille", kMaxProgramNodes}};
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

    // The drivers find the steps by id: the order here is free.
    for (const FarmStep& t : kFarmSteps) {
        writer(t.writer, t.write);
        if (t.read) reader(t.reader, t.read);
    }
    for (const NatureSteps& l : kLineSteps) {
        writer(l.writer, [nature = l.nature](ExportRun& run) { writeActivityLines(run, nature); });
        reader(l.reader, [nature = l.nature](ImportRun& run) { readActivityLines(run, nature); });
    }
    for (const NatureSteps& f : kFormulaSteps) {
        writer(f.writer, [nature = f.nature](ExportRun& run) { writeFormulas(run, nature); });
        reader(f.reader, [nature = f.nature](ImportRun& run) { readFormulas(run, nature); });
    }

    // The lines inside the farms keep the numbers read: new lines must come after them.
    steps.raiseNextNumbers = [](DataSet& data) {
        for (CL_Agriculteur* farm : data.V_Agriculteur) {
            if (!farm) continue;
            raisePast(farm->Assolement, farm->LesAnimaux, farm->LesPerennes, farm->LesVivriers, farm->LesRepartItem);
        }
        raisePast(data.V_Agriculteur, data.V_AgriDefSim);
    };
    return steps;
}

}  // namespace farm_group

std::vector<TableDef> farmTables() { return farm_group::tables(); }

GroupSteps farmSteps() { return farm_group::steps(); }

}  // namespace tarvel::access
