#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Frequence.h"
#include "model/CL_Tendance.h"

namespace {

int thisYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

CL_Delta* makeLine(int no, float first) {
    auto* d = new CL_Delta;
    d->No = no;
    d->NoItem = 3;
    d->Item = reinterpret_cast<CL_Item*>(0x40);
    d->NoAtelier = 2;
    d->Atelier = reinterpret_cast<CL_Atelier*>(0x50);
    d->Nature = 15;
    d->Pcent[0] = first;
    d->Pcent[99] = 80.0f;
    d->Proba[9] = 30.0f;
    return d;
}

}  // namespace

TEST(DeltaTest, DefaultsMeanNoChange) {
    CL_Delta d;
    EXPECT_EQ(d.No, 0);
    EXPECT_EQ(d.NbValeur, 100);
    EXPECT_EQ(d.NoItem, 0);
    EXPECT_EQ(d.Item, nullptr);
    EXPECT_EQ(d.NoAtelier, 0);
    EXPECT_EQ(d.Atelier, nullptr);
    EXPECT_EQ(d.Nature, 0);
    for (float p : d.Pcent) EXPECT_EQ(p, 100.0f);
    for (float p : d.Proba) EXPECT_EQ(p, 0.0f);
}

TEST(DeltaTest, CopyTakesEveryField) {
    CL_Delta* source = makeLine(5, 110.0f);
    CL_Delta copy(*source);
    delete source;
    EXPECT_EQ(copy.No, 5);
    EXPECT_EQ(copy.NbValeur, 100);
    EXPECT_EQ(copy.NoItem, 3);
    EXPECT_EQ(copy.Item, reinterpret_cast<CL_Item*>(0x40));
    EXPECT_EQ(copy.NoAtelier, 2);
    EXPECT_EQ(copy.Atelier, reinterpret_cast<CL_Atelier*>(0x50));
    EXPECT_EQ(copy.Nature, 15);
    EXPECT_EQ(copy.Pcent[0], 110.0f);
    EXPECT_EQ(copy.Pcent[50], 100.0f);
    EXPECT_EQ(copy.Pcent[99], 80.0f);
    EXPECT_EQ(copy.Proba[9], 30.0f);
}

TEST(TendanceTest, DefaultsHoldAnEmptyLineVector) {
    CL_Tendance t;
    EXPECT_EQ(t.Nom, "");
    EXPECT_EQ(t.Notes, "");
    EXPECT_EQ(t.Supprimable, 1);
    ASSERT_NE(t.Lines, nullptr);
    EXPECT_EQ(t.Lines->Nbelt, 0);
}

TEST(TendanceTest, CopyIsDeepAndIndependent) {
    auto* source = new CL_Tendance;
    source->No = 6;
    source->Nom = "Hausse blé";
    source->Notes = "prix";
    source->Supprimable = 0;
    source->Flag = 'O';
    source->Lines->insNouveau(makeLine(0, 105.0f));
    source->Lines->insNouveau(makeLine(0, 95.0f));
    source->Lines->supNo(0);
    source->Lines->insNouveau(makeLine(0, 120.0f));

    CL_Tendance copy(*source);
    EXPECT_EQ(copy.No, 6);
    EXPECT_EQ(copy.Nom, "Hausse blé");
    EXPECT_EQ(copy.Notes, "prix");
    EXPECT_EQ(copy.Supprimable, 1);
    EXPECT_EQ(copy.Flag, ' ');
    ASSERT_NE(copy.Lines, source->Lines);
    ASSERT_EQ(copy.Lines->Nbelt, 2);
    EXPECT_EQ(copy.Lines->NoX, 3);
    EXPECT_EQ((*copy.Lines)[0]->No, 1);
    EXPECT_EQ((*copy.Lines)[1]->No, 2);
    EXPECT_NE((*copy.Lines)[0], (*source->Lines)[0]);

    (*source->Lines)[0]->Pcent[0] = 1.0f;
    delete source;
    EXPECT_EQ((*copy.Lines)[0]->Pcent[0], 95.0f);
    EXPECT_EQ((*copy.Lines)[1]->Pcent[0], 120.0f);
    EXPECT_EQ((*copy.Lines)[1]->Item, reinterpret_cast<CL_Item*>(0x40));
}

TEST(AgriDefSimTest, DefaultsLinkNothing) {
    CL_AgriDefSim d;
    EXPECT_EQ(d.No, 0);
    EXPECT_EQ(d.Nom, "");
    EXPECT_EQ(d.An_0, thisYear());
    EXPECT_EQ(d.NbAnSim, 10);
    EXPECT_EQ(d.MDeb, 1);
    EXPECT_EQ(d.AnCalage, 0);
    EXPECT_EQ(d.TypeAlea, 0);
    EXPECT_STREQ(d.Chaine, "AAAAAAAAAA");
    for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k) {
        EXPECT_EQ(d.*TrendPositionFields[k], -1);
        EXPECT_EQ(d.*ScenarioPositionFields[k], 0);
        EXPECT_EQ(d.*TrendLinkFields[k], nullptr);
        EXPECT_EQ(d.*ScenarioLinkFields[k], nullptr);
    }
}

TEST(AgriDefSimTest, KindTablesFollowTheOrderOfTheKinds) {
    CL_AgriDefSim d;
    EXPECT_EQ(&(d.*TrendPositionFields[0]), &d.NoTPProd);
    EXPECT_EQ(&(d.*TrendPositionFields[3]), &d.NoTQCharge);
    EXPECT_EQ(&(d.*ScenarioPositionFields[2]), &d.NoSQProd);
    EXPECT_EQ(&(d.*ScenarioPositionFields[4]), &d.NoSQExt);
    EXPECT_EQ(&(d.*TrendLinkFields[1]), &d.TendPrixCharge);
    EXPECT_EQ(&(d.*ScenarioLinkFields[3]), &d.ScenQCharge);
}

TEST(AgriDefSimTest, CopyKeepsSettingsPositionsAndBothKindsOfLinks) {
    CL_Tendance trends[5], scenarios[5];
    CL_AgriDefSim d;
    d.No = 9;
    d.Nom = "def";
    d.An_0 = 2010;
    d.NbAnSim = 30;
    d.MDeb = 9;
    d.AnCalage = 2008;
    d.TypeAlea = 2;
    std::memcpy(d.Chaine, "ABCDEFGHIJ", 11);
    for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k) {
        d.*TrendPositionFields[k] = k + 1;
        d.*ScenarioPositionFields[k] = k + 2;
        d.*TrendLinkFields[k] = &trends[k];
        d.*ScenarioLinkFields[k] = &scenarios[k];
    }

    CL_AgriDefSim c(d);
    EXPECT_EQ(c.No, 0);
    EXPECT_EQ(c.Nom, "");
    EXPECT_EQ(c.An_0, 2010);
    EXPECT_EQ(c.NbAnSim, 30);
    EXPECT_EQ(c.MDeb, 9);
    EXPECT_EQ(c.AnCalage, 2008);
    EXPECT_EQ(c.TypeAlea, 2);
    EXPECT_STREQ(c.Chaine, "ABCDEFGHIJ");
    for (int k = 0; k < CL_AgriDefSim::NbKinds; ++k) {
        EXPECT_EQ(c.*TrendPositionFields[k], k + 1);
        EXPECT_EQ(c.*ScenarioPositionFields[k], k + 2);
        EXPECT_EQ(c.*TrendLinkFields[k], &trends[k]) << "kind " << k;
        EXPECT_EQ(c.*ScenarioLinkFields[k], &scenarios[k]) << "kind " << k;
    }
}

TEST(AgriDefSimTest, MarksLinkedTrendsAndScenariosUsed) {
    CL_Tendance a, b, unused;
    CL_AgriDefSim d;
    d.TendQExt = &a;
    d.ScenPrixProd = &b;
    d.marquerUtilises();
    EXPECT_EQ(a.Supprimable, 0);
    EXPECT_EQ(b.Supprimable, 0);
    EXPECT_EQ(unused.Supprimable, 1);
}

TEST(AgriDefSimTest, LinksComeFromPositionsInVectorOrderNotNumbers) {
    CL_Vecteur<CL_Tendance> vectors[10];
    const CL_Vecteur<CL_Tendance>* trends[5];
    const CL_Vecteur<CL_Tendance>* scenarios[5];
    for (int k = 0; k < 5; ++k) {
        trends[k] = &vectors[k];
        scenarios[k] = &vectors[5 + k];
    }
    for (int no : {0, 4, 7}) {  // trends of charge prices numbered 0, 4, 7
        auto* t = new CL_Tendance;
        t->No = no;
        vectors[1].ins(t);
    }
    vectors[8].insNouveau(new CL_Tendance);  // one scenario of charge quantities

    CL_AgriDefSim d;
    d.NoTPCharge = 2;   // the second trend: numbered 4
    d.NoTQCharge = 1;   // its vector is empty
    d.NoSQCharge = 1;
    d.NoTPProd = -1;
    d.NoSPCharge = 4;   // beyond the count
    d.TendQExt = vectors[1][0];  // stale link, cleared by a position of -1
    d.setLinksFromPositions(trends, scenarios);

    ASSERT_NE(d.TendPrixCharge, nullptr);
    EXPECT_EQ(d.TendPrixCharge->No, 4);
    EXPECT_EQ(d.ScenQCharge, vectors[8][0]);
    EXPECT_EQ(d.TendQCharge, nullptr);
    EXPECT_EQ(d.TendPrixProd, nullptr);
    EXPECT_EQ(d.ScenPrixCharge, nullptr);
    EXPECT_EQ(d.TendQExt, nullptr);
    EXPECT_EQ(d.ScenPrixProd, nullptr);

    const CL_Vecteur<CL_Tendance>* none[5] = {};
    d.setLinksFromPositions(none, none);
    EXPECT_EQ(d.TendPrixCharge, nullptr);

    for (auto& v : vectors) v.purge();
}

TEST(FrequenceTest, Defaults) {
    CL_Frequence f;
    EXPECT_EQ(f.Nom, "  ");
    for (float p : f.Pcent) EXPECT_EQ(p, 0.0f);
}
