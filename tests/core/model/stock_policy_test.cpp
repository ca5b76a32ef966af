#include <gtest/gtest.h>

#include <cstring>

#include "common/error_log.h"
#include "model/CL_Item.h"
#include "model/CL_PolStock.h"
#include "model/binary_io.h"

using tarvel::io::BinaryReader;
using tarvel::io::BinaryWriter;

namespace {

class StockPolicy : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* nom : {"Blé", "Orge", "Colza"}) {
            auto* p = new CL_Item;
            p->Nom = nom;
            products.insNouveau(p);
        }
        policy.Item = products[2];
        policy.NoItem = 2;
        policy.PcentStock = 33.3f;
        policy.MaxiStockable = 1234.567f;
        policy.Prix = 104.1f;
        policy.PcentDecote = 0.7f;
    }
    void TearDown() override { products.purge(); }

    CL_Vecteur<CL_Item> products;
    CL_PolStock policy;
};

TEST_F(StockPolicy, RecordIsTwentyBytesAndReadsBackExactly) {
    BinaryWriter w;
    policy.Ecrire(w);
    ASSERT_EQ(w.size(), 20u);
    int32_t number = 0;
    std::memcpy(&number, w.bytes().data(), 4);
    EXPECT_EQ(number, 2);

    CL_PolStock back;
    BinaryReader r(w.bytes());
    back.Lire(r, products);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(back.NoItem, 2);
    EXPECT_EQ(back.Item, products[2]);
    EXPECT_EQ(back.PcentStock, policy.PcentStock);
    EXPECT_EQ(back.MaxiStockable, policy.MaxiStockable);
    EXPECT_EQ(back.Prix, policy.Prix);
    EXPECT_EQ(back.PcentDecote, policy.PcentDecote);

    // The product is gone: the policy keeps its values and has no product.
    products.supNo(2);
    CL_PolStock orphan;
    BinaryReader again(w.bytes());
    orphan.Lire(again, products);
    EXPECT_EQ(orphan.Item, nullptr);
    EXPECT_EQ(orphan.PcentStock, policy.PcentStock);
}

TEST_F(StockPolicy, CopyTakesTheProductsNumberAndRazEmpties) {
    policy.NoItem = 7;  // stale: the product's number wins
    const CL_PolStock copy(policy);
    EXPECT_EQ(copy.NoItem, 2);
    EXPECT_EQ(copy.Item, products[2]);
    EXPECT_EQ(copy.MaxiStockable, policy.MaxiStockable);
    EXPECT_EQ(copy.PcentDecote, policy.PcentDecote);

    policy.Raz();
    const CL_PolStock empty;
    for (const CL_PolStock* p : {static_cast<const CL_PolStock*>(&policy), &empty}) {
        EXPECT_EQ(p->NoItem, -1);
        EXPECT_EQ(p->Item, nullptr);
        EXPECT_EQ(p->PcentStock + p->MaxiStockable + p->Prix + p->PcentDecote, 0.0f);
    }
}

TEST_F(StockPolicy, StoredPercentageAboveOneHundredIsRefused) {
    tarvel::ErrorLog log;
    EXPECT_TRUE(policy.Controle(100.0f, log));
    EXPECT_TRUE(policy.Controle(0.0f, log));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(policy.Controle(100.5f, log));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "Colza % Stocké > 100");
}

}  // namespace
