// The rich data set up to the finance group through the real export and import.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "access/access_exchange.h"
#include "access/access_schema.h"
#include "access/db_connection.h"
#include "access_fixture.h"
#include "access_test_support.h"
#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_PolStock.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "support/data_file_titles.h"

namespace tarvel::access::testing {
namespace {

// Every finance table's rows, sorted, one text per row.
std::vector<std::string> financeRows(const std::string& path) {
    DbConnection db;
    EXPECT_TRUE(db.open(path, DbConnection::Mode::ReadOnly)) << db.error();
    std::vector<std::string> out;
    for (const TableDef& table : financeTables()) {
        // A set line's name is its farm's, and the farm group gives series elements
        // back unnamed: the lines are compared without it.
        const std::string columns =
            table.name == "Ens_Eff" ? "IdAgriEff, NoAgri, IdEnsemble, N_X_1, N_X_2, N_X_3, N_X_4, N_X_5, N_X_6, "
                                      "N_X_7, N_X_8, N_X_9, N_X_10"
                                    : "*";
        DbStatement q = db.prepare("SELECT " + columns + " FROM \"" + table.name + "\"");
        EXPECT_TRUE(q.valid()) << db.error();
        std::vector<std::string> rows;
        while (q.valid() && q.step() == DbStatement::Step::Row) {
            std::string row = table.name;
            for (int c = 0; c < q.columnCount(); ++c) row += "|" + (q.isNull(c) ? std::string("NULL") : q.columnText(c));
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

// Answers every box; a fixture farm's calculation should ask nothing.
class SilentDialogs : public Dialogs {
public:
    Answer message(const std::string&, const std::string&, Buttons, Icon) override { return Answer::Ok; }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
};

// A data set with its own data-file object and compiler, as the program's is.
void prepareLikeTheProgram(DataSet& data) {
    CL_ES& es = attachDataFileObject(data);
    attachCompiler(data);
    fillTitles(es.Textes);
    es.creerPostes();
    data.Compilateur->DiagnosticPath.clear();
}

// What the finance rows give each farm's results, the farms in number order.
std::vector<std::vector<float>> financeResults(DataSet& data) {
    std::vector<CL_Agriculteur*> farms(data.V_Agriculteur.begin(), data.V_Agriculteur.end());
    std::sort(farms.begin(), farms.end(), [](const CL_Agriculteur* a, const CL_Agriculteur* b) { return a->No < b->No; });
    std::vector<std::vector<float>> all;
    for (CL_Agriculteur* farm : farms) {
        calc::FarmCalculationHooks hooks;
        ErrorLog trace, log;
        Random random;
        random.seed(17);
        SilentDialogs dialogs;
        calc::calculateFarm(calc::CalculationContext{data, *farm, calc::ResultMode::SingleFarm, *data.Compilateur,
                                                     hooks, trace, log, random, dialogs});
        const CL_AgriRes& r = *farm->Resultat;
        std::vector<float> out{static_cast<float>(farm->No)};
        auto add = [&out](const float* values, int count) { out.insert(out.end(), values, values + count); };
        for (const CL_TotEmp* loans : {r.EmpTotalE, r.EmpTotalP, r.PlactE, r.PlactP}) {
            add(loans->Interet, 10);
            add(loans->Dette, 11);
        }
        for (const CL_TotImmo* assets : {r.ImmoTotal, r.Petit}) {
            add(assets->Amortissement, 10);
            add(assets->VResiduelle, 11);
        }
        add(r.Sub->Repris, 10);
        add(r.Creance->Encours, 11);
        add(r.Dette->Encours, 11);
        add(r.FraisOccc, 10);
        add(r.Solde, 10);
        add(r.SoldeCumule, 10);
        add(r.ResultatCeg, 10);
        all.push_back(out);
    }
    return all;
}

struct FinanceRoundTrip : ::testing::Test {
    TempFolder folder;
    DataSet source;
    DataSet target;
    ExchangeOptions options;

    void SetUp() override {
        prepareLikeTheProgram(source);
        prepareLikeTheProgram(target);
        options.logFolder = folder.path.string();
        addDictionaryFixture(source);
        addActivityFixture(source);
        addFarmFixture(source);
        addFinanceFixture(source);
        // As a read of the data file leaves it.
        source.Es->LesAdresses();
        source.Es->NumeroterVariantes();
    }

    // The source as the database keeps it: whole percentages, costs and largest
    // stored quantities; and, as the dictionary's import gives them, items without a
    // unit in the currency.
    void keptAsTheDatabaseKeepsIt() {
        for (CL_Agriculteur* farm : source.V_Agriculteur) {
            for (CL_Occc* line : farm->LesOccc) {
                line->Pcent = std::round(line->Pcent);
                line->Frais = std::round(line->Frais);
            }
            for (CL_PolStock* policy : farm->LesPolitiquesStockage) policy->MaxiStockable = std::round(policy->MaxiStockable);
        }
        for (CL_Vecteur<CL_Item>* items : {&source.V_Produit, &source.V_Charge, &source.V_Externalite})
            for (CL_Item* i : *items)
                if (!i->Systeme && source.SysMonnaie) {
                    i->Systeme = source.SysMonnaie;
                    i->NoSysteme = source.SysMonnaie->No;
                }
    }
};

// Export, import into a fresh data set, export again: the finance data come back
// whole (modulo what the dump normalises) and the second database's finance tables
// equal the first's row for row.
TEST_F(FinanceRoundTrip, RichFixtureComesBackAndExportsAgainTheSame) {
    ASSERT_GE(source.V_Agriculteur.Nbelt, 2) << "the farm fixture gives the farms";
    const std::string first = folder.file("first.sqlite");
    const ExportOutcome written = exportDatabase(source, first, "Riche", options);
    ASSERT_TRUE(written.written) << written.message;
    // No row of the finance tables is refused (the other groups' own losses aside).
    const auto noFinanceRowRefused = [this] {
        const std::string log = readFile(folder.file("ExportMdb.rap"));
        for (const TableDef& table : financeTables())
            EXPECT_EQ(log.find("dans " + table.name + " ("), std::string::npos) << log;
    };
    noFinanceRowRefused();
    EXPECT_TRUE(written.faults.empty()) << written.faults.front();

    const ImportOutcome read = importDatabase(target, first, options);
    ASSERT_TRUE(read.imported) << read.message;
    EXPECT_EQ(dumpFinance(target), dumpFinance(source));
    // Each set's lines are numbered anew, and later lines take numbers of their own.
    for (const CL_Ensemble* set : target.V_Ensemble) EXPECT_EQ(set->LesAgriEff.NoX, set->LesAgriEff.Nbelt);
    EXPECT_EQ(target.EnsembleEnCours, nullptr);

    const std::string second = folder.file("second.sqlite");
    const ExportOutcome again = exportDatabase(target, second, "Riche", options);
    ASSERT_TRUE(again.written) << again.message;
    noFinanceRowRefused();
    const std::vector<std::string> before = financeRows(first);
    EXPECT_GT(before.size(), 60u);
    const std::vector<std::string> after = financeRows(second);
    std::vector<std::string> onlyBefore, onlyAfter;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(onlyBefore));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(onlyAfter));
    EXPECT_EQ(onlyBefore, std::vector<std::string>{});
    EXPECT_EQ(onlyAfter, std::vector<std::string>{});
}

// Each farm computes the same finance results before and after, once the source
// holds what the database keeps.
TEST_F(FinanceRoundTrip, EachFarmComputesTheSameFinanceResults) {
    const std::string path = folder.file("base.sqlite");
    ASSERT_TRUE(exportDatabase(source, path, "Riche", options).written);
    const ImportOutcome read = importDatabase(target, path, options);
    ASSERT_TRUE(read.imported) << read.message;
    keptAsTheDatabaseKeepsIt();
    const auto before = financeResults(source);
    const auto after = financeResults(target);
    ASSERT_EQ(after.size(), before.size());
    // Stocks, variables and receivables come back in the order of their items: a
    // total of hundreds of millions may add them in another order, to a float's last bits.
    auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), 1.0f); };
    for (size_t i = 0; i < before.size(); ++i) {
        ASSERT_EQ(after[i].size(), before[i].size());
        const auto differs = std::mismatch(before[i].begin(), before[i].end(), after[i].begin(), same);
        EXPECT_EQ(differs.first, before[i].end())
            << "farm " << before[i][0] << ", value " << (differs.first - before[i].begin()) << ": "
            << *differs.first << " before, " << *differs.second << " after";
    }
}

// Without the overdraft table the database is refused, naming it: read, it would
// have left every farm without its overdraft and placement lines.
TEST_F(FinanceRoundTrip, ADatabaseWithoutTheOverdraftTableIsRefusedWithTheDataAsTheyWere) {
    const std::string path = folder.file("base.sqlite");
    ASSERT_TRUE(exportDatabase(source, path, "Riche", options).written);
    {
        DbConnection db;
        ASSERT_TRUE(db.open(path, DbConnection::Mode::Create));
        ASSERT_TRUE(db.exec("DROP TABLE Agri_Occc")) << db.error();
    }
    const std::string before = dumpFinance(source);
    const ImportOutcome read = importDatabase(source, path, options);
    EXPECT_FALSE(read.imported);
    EXPECT_NE(read.message.find("Agri_Occc"), std::string::npos) << read.message;
    EXPECT_EQ(dumpFinance(source), before);
}

// Small equipment goes to the place its row's number gives, the year it stands
// for, whatever the order of the rows: a place without a row is an empty row, a
// number beyond the ten places is left out and told.
TEST_F(FinanceRoundTrip, SmallEquipmentIsPlacedByItsNumber) {
    const std::string path = folder.file("base.sqlite");
    ASSERT_TRUE(exportDatabase(source, path, "Riche", options).written);
    const CL_Agriculteur* farm = nullptr;
    for (const CL_Agriculteur* f : source.V_Agriculteur)
        if (f->LesPetitsMateriels.Nbelt == 10 && f->LesPetitsMateriels[9]->ValAchat > 0) farm = f;
    ASSERT_NE(farm, nullptr);
    const std::string no = std::to_string(farm->No);
    {
        DbConnection db;
        ASSERT_TRUE(db.open(path, DbConnection::Mode::Create));
        // The farm's rows written back last first, its fourth row gone, one beyond the ten.
        ASSERT_TRUE(db.exec("PRAGMA foreign_keys = OFF; CREATE TABLE zz AS SELECT * FROM Agri_Petit ORDER BY rowid DESC;"
                            "DELETE FROM Agri_Petit; INSERT INTO Agri_Petit SELECT * FROM zz; DROP TABLE zz;"
                            "DELETE FROM Agri_Petit WHERE NoAgri = " + no + " AND NoItem = 3;"
                            "INSERT INTO Agri_Petit VALUES (" + no + ", 12, 2030, 99.5, NULL)"))
            << db.error();
    }
    const ImportOutcome read = importDatabase(target, path, options);
    ASSERT_TRUE(read.imported) << read.message;
    EXPECT_EQ(read.skippedRows, 1);
    ASSERT_FALSE(read.problems.empty());
    EXPECT_NE(read.problems.back().find("12"), std::string::npos) << read.problems.back();
    const CL_Agriculteur* back = target.V_Agriculteur.trouve(farm->No);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->LesPetitsMateriels.Nbelt, 10);
    for (int k = 0; k < 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(back->LesPetitsMateriels[k]->ValAchat, k == 3 ? 0.0f : farm->LesPetitsMateriels[k]->ValAchat);
        EXPECT_EQ(back->LesPetitsMateriels[k]->No, k);
    }
}

}  // namespace
}  // namespace tarvel::access::testing
