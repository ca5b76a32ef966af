#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "access/access_exchange.h"
#include "access_fixture.h"
#include "access_test_support.h"
#include "datafile/CL_ES.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

namespace tarvel::access::dictionary_round_trip_test {

// The rich dictionary written by the export and read back by the import into an
// emptied data set: the same dictionary, the documented losses aside.
TEST(DictionaryRoundTrip, RichDictionaryComesBackEqual) {
    testing::TempFolder folder;
    ExchangeOptions options;
    options.logFolder = folder.path.string();
    const std::string path = folder.file("dictionnaire.sqlite");

    DataSet data;
    attachDataFileObject(data);
    testing::makeRichFixture(data);
    const ExportOutcome out = exportDatabase(data, path, "dictionnaire", options);
    ASSERT_TRUE(out.written) << out.message;
    EXPECT_EQ(out.refusedRows, 0);

    DataSet back;
    attachDataFileObject(back);
    // The shortcuts are not read back: those in place stay.
    auto* shortcuts = new CL_Categorie;
    shortcuts->Nom = "Mes raccourcis";
    back.V_CatDico.insNouveau(shortcuts);
    const ImportOutcome in = importDatabase(back, path, options);
    ASSERT_TRUE(in.imported) << in.message;
    EXPECT_EQ(testing::dumpDictionary(back), testing::dumpDictionary(data));

    ASSERT_EQ(back.V_CatDico.Nbelt, 1);
    EXPECT_EQ(back.V_CatDico[0]->Nom, "Mes raccourcis");

    // Items by category, then number; categories by number.
    std::vector<int> products;
    for (const CL_Item* i : back.V_Produit) products.push_back(i->No);
    EXPECT_EQ(products, (std::vector<int>{1, 2, 3, 0}));
    ASSERT_EQ(back.V_CatExternalite.Nbelt, 2);
    EXPECT_EQ(back.V_CatExternalite[0]->Nom, "Positive");
    // The unit-less product took the currency, as the data file's reader links it.
    const CL_Item* barley = back.V_Produit.trouve(2);
    ASSERT_NE(barley, nullptr);
    EXPECT_EQ(barley->Systeme, back.SysMonnaie);
    // New elements are numbered past those read, periods included.
    EXPECT_EQ(back.V_Produit.NoX, 4);
    const CL_Calendrier* field = back.V_Calendrier.trouve(0);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->V_Periode.NoX, 3);
}

}  // namespace tarvel::access::dictionary_round_trip_test

namespace tarvel::access::dictionary_round_trip_test {

// The demonstration file's dictionary: every row goes in, and comes back equal.
TEST(DictionaryRoundTrip, DemonstrationDictionaryGoesInWholeAndComesBackEqual) {
    testing::TempFolder folder;
    ExchangeOptions options;
    options.logFolder = folder.path.string();
    const std::string path = folder.file("demo.sqlite");

    DataSet demo;
    ASSERT_EQ(attachDataFileObject(demo).lireFichier(TARVEL_DEMO_FILE, true), CL_ES::Read);
    ASSERT_GT(demo.V_Produit.Nbelt, 0);
    const ExportOutcome out = exportDatabase(demo, path, "Demo", options);
    ASSERT_TRUE(out.written) << out.message;
    EXPECT_EQ(out.faults, std::vector<std::string>{});

    DataSet back;
    attachDataFileObject(back);
    const ImportOutcome in = importDatabase(back, path, options);
    ASSERT_TRUE(in.imported) << in.message;
    EXPECT_EQ(testing::dumpDictionary(back), testing::dumpDictionary(demo));
}

}  // namespace tarvel::access::dictionary_round_trip_test
