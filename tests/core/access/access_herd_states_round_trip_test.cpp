#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "../../support/temp_folder.h"
#include "access/access_exchange.h"
#include "access/db_connection.h"
#include "access/herd_states_steps.h"
#include "access_fixture.h"
#include "datafile/CL_ES.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Conversion.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"

namespace {

namespace access = tarvel::access;
namespace fixture = tarvel::access::testing;

// The rows of this group's tables, each table's rows sorted, for comparing two exports.
std::vector<std::string> groupRows(const std::string& path) {
    access::DbConnection db;
    EXPECT_TRUE(db.open(path, access::DbConnection::Mode::ReadOnly)) << db.error();
    std::vector<std::string> out;
    for (const access::TableDef& t : access::herdStateTables()) {
        if (t.name == "Projet") continue;  // one row per export
        std::vector<std::string> rows;
        std::string sql = "SELECT * FROM \"" + t.name + "\"";
        // Movements of a herd without lines are not read back.
        if (t.name == "Agri_TroupeauMvt")
            sql += " m WHERE EXISTS (SELECT 1 FROM Agri_Troupeau t WHERE t.NoAgri = m.NoAgri AND "
                   "t.NoCatBestiau = m.NoCatBestiau)";
        // Herd figures of the older numbering come back as today's.
        if (t.name == "Arbre")
            sql = "SELECT NoIndic, nbrBranche, noBranche, code, arg1, CASE WHEN code = 310 AND arg1 = 40 AND "
                  "arg2 < 160 THEN 161 ELSE arg2 END, arg3, valeur, type, dateBranche FROM Arbre";
        // A line's name is read back for titles only; the next calculation gives
        // the others theirs.
        if (t.name == "EtatSortie" || t.name == "SerieComp")
            sql = "SELECT IdDefinitions, IdDefCateg, Item, NoElt, NoFamille, NoCateg, NoItemElt, Digits, Couleur, "
                  "CASE WHEN NoItemElt = 105 THEN Titre END FROM " + t.name;
        access::DbStatement st = db.prepare(sql);
        EXPECT_TRUE(st.valid()) << sql;
        while (st.step() == access::DbStatement::Step::Row) {
            std::string row = t.name;
            for (int c = 0; c < st.columnCount(); ++c) {
                // A state's former number is not read back: the second export
                // writes its position there.
                if (st.columnName(c) == "IdDefEtatSortie") continue;
                row += "|" + (st.isNull(c) ? std::string("NULL") : st.columnText(c));
            }
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        out.insert(out.end(), rows.begin(), rows.end());
    }
    return out;
}

struct HerdStateRoundTrip : ::testing::Test {
    ::TempFolder folder;
    DataSet source;
    access::ExchangeOptions options;

    void SetUp() override {
        attachDataFileObject(source);
        options.logFolder = folder.path().string();
        fixture::makeRichFixture(source);
    }
    std::string file(const std::string& name) const { return (folder.path() / name).string(); }
};

TEST_F(HerdStateRoundTrip, TheRichFixtureComesBackEqualAndExportsAgainRowForRow) {
    const std::string first = file("first.sqlite");
    const access::ExportOutcome out = access::exportDatabase(source, first, "Riche", options);
    ASSERT_TRUE(out.written) << out.message;
    EXPECT_TRUE(out.faults.empty()) << out.faults.front();
    // Other groups' keys may refuse a row of theirs (each logged); none of this group's.
    const std::string log = folder.read("ExportMdb.rap");
    for (const access::TableDef& t : access::herdStateTables())
        EXPECT_EQ(log.find(" dans " + t.name + " ("), std::string::npos) << log;

    DataSet target;
    attachDataFileObject(target);
    const access::ImportOutcome in = access::importDatabase(target, first, options);
    ASSERT_TRUE(in.imported) << in.message;
    EXPECT_EQ(fixture::dumpHerdStates(target), fixture::dumpHerdStates(source));
    // The herd without lines is the one loss the import tells.
    const std::string lost = access::herd_states::movementsWithoutHerdText(
        source.V_Agriculteur[1]->No, source.V_Agriculteur[1]->LesTroupeaux[0]->NoCatBestiau, 1);
    EXPECT_NE(std::find(in.problems.begin(), in.problems.end(), lost), in.problems.end());

    // What the import renumbers or fills, checked on the objects themselves.
    ASSERT_EQ(target.V_EtatSortie.Nbelt, 2);
    EXPECT_EQ(target.V_EtatSortie[1]->No, source.V_EtatSortie[1]->No);
    EXPECT_GE(target.V_EtatSortie.NoX, 2);
    EXPECT_GE(target.V_EtatSortie[0]->LesElts->NoX, target.V_EtatSortie[0]->LesElts->Nbelt);
    ASSERT_EQ(target.V_Conversion.Nbelt, 2);
    EXPECT_EQ(target.V_Conversion[0]->FVE[0], 6.55957f);
    for (const CL_Indicateur* ind : target.V_Indicateur) EXPECT_EQ(ind->Compile, 1);
    const CL_Troupeau* herd = target.V_Agriculteur[0]->LesTroupeaux[0];
    EXPECT_GE(herd->LesInvAni.NoX, 2);
    EXPECT_EQ(target.V_Agriculteur[1]->LesTroupeaux.Count(), 0);

    // Export, import, export: this group's tables hold the same rows.
    const std::string second = file("second.sqlite");
    ASSERT_TRUE(access::exportDatabase(target, second, "Riche", options).written);
    const std::vector<std::string> before = groupRows(first), after = groupRows(second);
    std::vector<std::string> onlyBefore, onlyAfter;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(onlyBefore));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(onlyAfter));
    EXPECT_EQ(onlyBefore, std::vector<std::string>{});
    EXPECT_EQ(onlyAfter, std::vector<std::string>{});
    EXPECT_EQ(before.size(), after.size());
}

}  // namespace
