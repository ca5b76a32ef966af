// The finance group of the database: the farms' fixed assets, summary lines, loans,
// subsidies, placements, overdraft lines, small equipment, receivables and debts,
// initial stocks and stock policies, and the sets of farms with their head-counts.

#include <string>

#include "access/access_run.h"
#include "access/access_schema.h"
#include "access/finance_steps.h"

namespace tarvel::access {

namespace {

ColumnDef integer(std::string name) { return {std::move(name), SqlType::Integer}; }
ColumnDef real(std::string name) { return {std::move(name), SqlType::Double}; }
// For ordinary strings; the sets' notes are declared as Memo where their table is built.
ColumnDef text(std::string name) { return {std::move(name), SqlType::String}; }

// NoAgri and NoItem, then the ten yearly reals An1 .. An10.
std::vector<ColumnDef> yearlyColumns() {
    std::vector<ColumnDef> columns{integer("NoAgri"), integer("NoItem")};
    // The names count from 1 while the arrays in memory count from 0: An1 belongs to index 0, An10
    // to index 9.
    for (int y = 1; y <= 10; ++y) columns.push_back(real("An" + std::to_string(y)));
    return columns;
}

// The column has another name on each side: NoAgri here refers to IdAgri in the farms' table.
ForeignKeyDef toFarm() { return {{"NoAgri"}, "Agri", {"IdAgri"}}; }

// For tables keyed by farm and row number, with the farm as their only foreign key. The columns
// passed in must include NoAgri and NoItem, since the keys name them.
TableDef farmTable(std::string name, std::vector<ColumnDef> columns) {
    return {std::move(name), std::move(columns), {"NoAgri", "NoItem"}, {toFarm()}};
}

// Receivables and debts share one layout, as their writer and reader share one set of fields.
// NoFamille is outside the key, so product 3 and charge 3 of one farm cannot both be stored in the
// same table.
TableDef outstandingTable(std::string name) {
    return farmTable(std::move(name), {integer("NoAgri"), integer("NoItem"), real("Valeur"), integer("MPaie"),
                                       integer("APaie"), integer("NoFamille")});
}

}  // namespace

// The column names here are the ones the writers set and the readers ask for, so a name changed
// here must change there too. Ensemble stands before Ens_Eff, whose foreign key refers to it.
std::vector<TableDef> financeTables() {
    std::vector<TableDef> tables;
    // Spelled out instead of using farmTable, because it has a second foreign key, to the VAT
    // table.
    tables.push_back({"Agri_Immo",
                      {integer("NoAgri"), integer("NoItem"), text("Nom"), integer("NoTva"), real("ValAchat"),
                       integer("AAchat"), integer("MAchat"), integer("AVente"), integer("MVente"), text("TypeAmor"),
                       integer("Duree"), real("ValVente")},
                      {"NoAgri", "NoItem"},
                      {toFarm(), {{"NoTva"}, "TVA", {"IdTva"}, true}}});
    tables.push_back(farmTable("Agri_ImmoGlobal", yearlyColumns()));
    tables.push_back(farmTable("Agri_FinanceGlobal", yearlyColumns()));
    tables.push_back(farmTable("Agri_EmpCT", {integer("NoAgri"), integer("NoItem"), text("Nom"), real("Montant"),
                                              real("Taux"), text("Type"), integer("AReal"), integer("MReal"),
                                              integer("ARemb"), integer("MRemb"), text("Pour")}));
    tables.push_back(farmTable("Agri_EmpLT", {integer("NoAgri"), integer("NoItem"), text("Nom"), real("Montant"),
                                              integer("Duree"), integer("Duree2"), real("Taux"), real("Taux2"),
                                              text("Type"), integer("AReal"), integer("MReal"), integer("ARemb"),
                                              integer("MRemb"), text("Pour")}));
    tables.push_back(farmTable("Agri_Sub", {integer("NoAgri"), integer("NoItem"), text("Nom"), real("Montant"),
                                            integer("AReal"), integer("MReal"), integer("Duree")}));
    // Pour is an integer here, whereas both loan tables hold it as text.
    tables.push_back(farmTable("Agri_Plact", {integer("NoAgri"), integer("NoItem"), text("Nom"), real("Montant"),
                                              real("Taux"), text("Type"), integer("AReal"), integer("MReal"),
                                              integer("ATerme"), integer("MTerme"), integer("Pour")}));
    // Keyed by the farm and the line's year, not by a row number.
    tables.push_back({"Agri_Occc",
                      {integer("NoAgri"), integer(finance::kYearColumn), integer("Ex"), real("Montant"), real("Taux"),
                       integer("Pcent"), integer("Frais")},
                      {"NoAgri", "Ex"},
                      {toFarm()}});
    // The year is an ordinary column in this table; the rows are told apart by NoItem, unlike
    // those of Agri_Occc.
    tables.push_back(farmTable("Agri_Petit", {integer("NoAgri"), integer("NoItem"), integer(finance::kYearColumn),
                                              real("ValAchat"), integer("NoTva")}));
    tables.push_back(outstandingTable("Agri_EnCoursCreance"));
    tables.push_back(outstandingTable("Agri_EnCoursDette"));
    // NoItem also holds the negative numbers of the cost-price rows, such as -13 for product 12,
    // so it cannot be a foreign key to the products.
    tables.push_back(farmTable("Agri_StockIni", yearlyColumns()));
    // MaxiStockable is an integer although the policy's other amounts are reals, which is why
    // kPolicyFields marks it as a whole number. IdSysUnit has to accept null, which the writer
    // stores when it has no unit number.
    tables.push_back(farmTable("Agri_PolStock", {integer("NoAgri"), integer("NoItem"), real("Prix"),
                                                 integer("IdSysUnit"), real("PcentStock"),
                                                 integer("MaxiStockable"), real("PcentDecote")}));
    tables.push_back(
        {"Ensemble", {integer("IdEnsemble"), text("Nom"), {"Notes", SqlType::Memo}}, {"IdEnsemble"}, {}, {"IdEnsemble"}});
    std::vector<ColumnDef> lineColumns{integer("IdAgriEff"), integer("NoAgri"), integer("IdEnsemble"), text("Nom")};
    // Gives N_X_1 to N_X_10, the names that kCountColumns in finance_sets.cpp spells out; the two
    // must stay the same.
    for (int y = 1; y <= 10; ++y) lineColumns.push_back(integer("N_X_" + std::to_string(y)));
    // The line's id alone is the key, so it may not start again at 0 for each set. A line needs
    // both its farm and its set to exist.
    tables.push_back({"Ens_Eff",
                      std::move(lineColumns),
                      {"IdAgriEff"},
                      {toFarm(), {{"IdEnsemble"}, "Ensemble", {"IdEnsemble"}}},
                      {"IdAgriEff"}});
    return tables;
}

// Turns one table of steps into the two lists of the group, writers and readers, both in the
// table's order, and adds the function that raises the next numbers. Nothing is run here.
GroupSteps financeSteps() {
    using namespace finance;
    // Each table's writer and reader (the variables have only a reader: the farm group
    // writes them); the drivers find the steps by id.
    struct FinanceStep {
        // writer and write are null together for a step that only reads. reader and read must be
        // given in each entry, since the loop below adds them without a test.
        const char* writer;
        void (*write)(ExportRun&);
        const char* reader;
        void (*read)(ImportRun&);
    };

    // The lambdas capture nothing, so they convert to plain function pointers while fixing the
    // kind or table name their function needs. LireEnsemble stands before LireEnsEff, which looks
    // up its sets in the vector that LireEnsemble empties and refills; run the other way round,
    // the lines just read would be lost with the old sets.
    static const FinanceStep kFinanceSteps[] = {
        {"EcrireAgriImmo", EcrireAgriImmo, "LireR_AgriImmo", LireAgriImmo},
        {"EcrireAgriXXXGlobalIMMO", [](ExportRun& run) { EcrireAgriXXXGlobal(run, kFixedAssetSummary); },
         "LireR_AgriXXXGlobal R_Agri_ImmoGlobal",
         [](ImportRun& run) { LireAgriXXXGlobal(run, "R_Agri_ImmoGlobal", kFixedAssetSummary); }},
        {"EcrireAgriXXXGlobalFINANCE", [](ExportRun& run) { EcrireAgriXXXGlobal(run, kFinanceSummary); },
         "LireR_AgriXXXGlobal R_Agri_FinanceGlobal",
         [](ImportRun& run) { LireAgriXXXGlobal(run, "R_Agri_FinanceGlobal", kFinanceSummary); }},
        {"EcrireAgriEmpCT", EcrireAgriEmpCT, "LireR_AgriEmpCT", LireAgriEmpCT},
        {"EcrireAgriEmpLT", EcrireAgriEmpLT, "LireR_AgriEmpLT", LireAgriEmpLT},
        {"EcrireAgriSub", EcrireAgriSub, "LireR_AgriSub", LireAgriSub},
        {"EcrireAgriPlact", EcrireAgriPlact, "LireR_AgriPlact", LireAgriPlact},
        {"EcrireAgriOccc", EcrireAgriOccc, "LireR_AgriOccc", LireAgriOccc},
        {"EcrireAgriPetit", EcrireAgriPetit, "LireR_AgriPetit", LireAgriPetit},
        {"EcrireAgriEnCoursCREANCE", [](ExportRun& run) { EcrireAgriEnCours(run, kReceivables); },
         "LireR_AgriEnCoursCreance", LireAgriEnCoursCreance},
        {"EcrireAgriEnCoursDETTE", [](ExportRun& run) { EcrireAgriEnCours(run, kDebts); }, "LireR_AgriEnCoursDette",
         LireAgriEnCoursDette},
        {"EcrireAgriStockIni", EcrireAgriStockIni, "LireR_AgriStockIni", LireAgriStockIni},
        {"EcrireAgriPolStock", EcrireAgriPolStock, "LireR_AgriPolStock", LireAgriPolStock},
        {"EcrireEnsemble", EcrireEnsemble, "LireR_Ensemble", LireEnsemble},
        {"EcrireEns_Eff", EcrireEns_Eff, "LireR_EnsEff", LireEnsEff},
        {nullptr, nullptr, "LireR_AgriVariable", LireAgriVariable},
    };

    GroupSteps steps;
    for (const FinanceStep& s : kFinanceSteps) {
        // Of the sixteen entries, the variables' one has no writer and is passed over here, which
        // gives fifteen writers and sixteen readers.
        if (s.write) steps.writers.push_back({s.writer, s.write});
        steps.readers.push_back({s.reader, s.read});
    }
    // Needed because some records do not take their number from their position: a farm's only
    // policy may have number 40, its product's, and the next number must then go past 40.
    steps.raiseNextNumbers = raiseFinanceNextNumbers;
    return steps;
}

}  // namespace tarvel::access
