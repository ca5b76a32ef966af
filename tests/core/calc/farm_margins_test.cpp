#include <string>
#include <vector>

#include "calc/calculation_context.h"
#include "calc/farm_margins.h"
#include "farm_calculation_fixture.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"

namespace {

using tarvel::calc::CalculAgri;
using tarvel::calc::FarmMarginQuantities;

// A computed farm: a wheat crop on two lines, a maize crop that is not chosen, and a herd
// of cows feeding a dairy activity for five years, with sales and purchases.
class FarmMargins : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        wheat = activity(V_Culture, "Blé tendre", 15, 3);
        line(wheat->V_Produit, ble, {0, 60, 0});  // 60 q/ha over a ratio of 10
        line(wheat->V_Produit, paille, {0, 3, 1});
        line(wheat->V_Charge, semence, {2, 1, 0});
        line(wheat->V_Charge, engrais, {0, 100, 0});
        line(wheat->V_Externalite, co2, {0, 5, 0});
        cropRow(wheat, {10, 10, 0, 0, 0, 0, 0, 0, 0, 0});
        cropRow(wheat, {0, 4, 6, 0, 0, 0, 0, 0, 0, 0});
        maize = activity(V_Culture, "Maïs", 15, 3);
        line(maize->V_Produit, ble, {0, 80, 0});
        cropRow(maize, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5});

        aliments = category(V_CatCharge, "Aliments");
        lait = item(V_Produit, "Lait", cereales, 0.4f);
        foin = item(V_Charge, "Foin", aliments, 100.0f);
        dairy = activity(V_Animaux, "Laitière", 14, 2);
        line(dairy->V_Produit, lait, {0, 5000});
        line(dairy->V_Charge, foin, {1, 2});
        bovins = category(V_CatBestiaux, "Bovins");
        vache = new CL_Bestiaux;
        vache->Nom = "Vache";
        V_Bestiaux.insNouveau(vache);
        auto* herd = new CL_Troupeau;
        herd->CatBestiaux = bovins;
        auto* inv = new CL_InvAni;
        inv->Animal = vache;
        for (int j = 0; j < 10; ++j) {
            inv->effectif[j] = j < 5 ? 10.0f : 0.0f;
            inv->Atelier[j] = j < 5 ? dairy : nullptr;
        }
        inv->valVente[2] = 3000;
        inv->valAchat[0] = 1500;
        herd->LesInvAni.insNouveau(inv);
        farm->LesTroupeaux.add(herd);
        CalculAgri(*farm);
    }

    std::unique_ptr<FarmMarginQuantities> margins(const std::vector<const CL_Atelier*>& chosen) {
        return tarvel::calc::MargeAteliers(tarvel::calc::programContext(*farm), chosen, "Atelier");
    }

    static Years line(const CL_Vecteur<CL_QuanVal>& lines, const std::string& name, bool values) {
        for (const CL_QuanVal* l : lines)
            if (l->Item && l->Item->Nom == name) return tenOf(values ? l->Val : l->Qte);
        return {};
    }
    using FarmCalculationTest::line;

    CL_Atelier *wheat = nullptr, *maize = nullptr, *dairy = nullptr;
    CL_Categorie *aliments = nullptr, *bovins = nullptr;
    CL_Item *lait = nullptr, *foin = nullptr;
    CL_Bestiaux* vache = nullptr;
    tarvel::calc::HerdActivities herds;
};

TEST_F(FarmMargins, EachActivityOnceThenOneEntryPerHerdCategory) {
    // A second herd of the same category is gathered under the same entry.
    auto* second = new CL_Troupeau;
    second->CatBestiaux = bovins;
    farm->LesTroupeaux.add(second);
    auto entries = tarvel::calc::RemplirChLBAteliers(*farm, herds);
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    // The dairy activity has no line of its own: the herd feeds it.
    ASSERT_EQ(names, (std::vector<std::string>{"Blé tendre", "Maïs", "Bovins"}));
    EXPECT_EQ(entries[0].atelier, wheat);
    ASSERT_EQ(herds.size(), 1u);
    EXPECT_EQ(entries[2].atelier, herds[0].get());
    EXPECT_EQ(herds[0]->Nature, tarvel::calc::kNatureTroupeau);
    // A new fill frees the pseudo-activities of the last one.
    tarvel::calc::RemplirChLBAteliers(*farm, herds);
    EXPECT_EQ(herds.size(), 1u);
}

TEST_F(FarmMargins, ChosenActivitiesMatchTheCalculationsQuantities) {
    auto entries = tarvel::calc::RemplirChLBAteliers(*farm, herds);
    auto q = margins({wheat, herds[0].get()});
    EXPECT_EQ(q->Label, "Atelier :   Blé tendre + Bovins");
    CL_AgriRes& r = *farm->Resultat;

    // Both lines of the wheat count; the maize's wheat does not.
    EXPECT_TRUE(near(line(q->Produits, "Blé", false), {60, 84, 36, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(quantities(r.QVProduit, ble), {100, 124, 76, 40, 40, 40, 40, 40, 40, 40}));
    // Items of the chosen activities alone: the calculation's own quantities.
    for (CL_Item* it : {paille, lait})
        EXPECT_TRUE(near(line(q->Produits, it->Nom, false), quantities(r.QVProduit, it))) << it->Nom;
    for (CL_Item* it : {semence, engrais, foin})
        EXPECT_TRUE(near(line(q->Charges, it->Nom, false), quantities(r.QVCharge, it))) << it->Nom;
    EXPECT_TRUE(near(line(q->Produits, "Paille", false), {30, 52, 32, 6, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(line(q->Charges, "Semence", false), {38, 26, 6, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(line(q->Charges, "Foin", false), {30, 30, 30, 30, 20, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(near(line(q->Externalites, "CO2", false), {50, 70, 30, 0, 0, 0, 0, 0, 0, 0}));

    // The herd's sales and purchases come last, at a price of 1.
    ASSERT_EQ(q->Produits.Nbelt, 4);
    EXPECT_EQ(q->Produits[3]->Item->Nom, "Vache");
    EXPECT_EQ(q->Charges[q->Charges.Nbelt - 1]->Item->Nom, "Vache");
    EXPECT_EQ(q->TemporaryItems.size(), 2u);

    const auto t = tarvel::calc::Valoriser(*farm, *q);
    // Year 2: wheat 36 x 200, straw 32 x 30, milk 50 000 x 0.4, cows sold 3000.
    EXPECT_FLOAT_EQ(t.TotProduit[2], 36 * 200.0f + 32 * 30.0f + 50000 * 0.4f + 3000);
    // Year 0: seed 38 x 50, fertiliser 1000 x 2, hay 30 x 100, cows bought 1500.
    EXPECT_FLOAT_EQ(t.TotCharge[0], 38 * 50.0f + 1000 * 2.0f + 30 * 100.0f + 1500);
    EXPECT_FLOAT_EQ(t.MargeAn[0], t.TotProduit[0] - t.TotCharge[0]);
    EXPECT_FLOAT_EQ(t.TotProduit[5], 0);
}

TEST_F(FarmMargins, PriceTrendAppliesWhenTheSimulationVaries) {
    auto* trend = new CL_Tendance;
    V_TendPrixProd.insNouveau(trend);
    auto* d = new CL_Delta;
    d->Item = paille;
    d->NoItem = paille->No;
    for (int j = 0; j < 10; ++j) d->Pcent[j] = 100.0f + 10.0f * j;
    trend->Lines->insNouveau(d);
    farm->DefSim->TendPrixProd = trend;

    auto q = margins({wheat});
    tarvel::calc::Valoriser(*farm, *q);
    // Without variation asked, the plain price.
    EXPECT_TRUE(near(line(q->Produits, "Paille", true), {900, 1560, 960, 180, 0, 0, 0, 0, 0, 0}));
    farm->DefSim->TypeAlea = 2;
    tarvel::calc::Valoriser(*farm, *q);
    EXPECT_TRUE(near(line(q->Produits, "Paille", true), {900, 1716, 1152, 234, 0, 0, 0, 0, 0, 0}));
    // A product without a line keeps its price (index 100).
    EXPECT_TRUE(near(line(q->Produits, "Blé", true), {12000, 16800, 7200, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(FarmMargins, DetailAndSynthesisTables) {
    tarvel::calc::RemplirChLBAteliers(*farm, herds);
    auto q = margins({wheat, herds[0].get()});
    const auto t = tarvel::calc::Valoriser(*farm, *q);
    const tarvel::calc::FarmMarginTexts texts{"Produits", "Charges", "Marge", "Total Produits", "Total Charges"};

    const CellTable detail = tarvel::calc::AfficherDetail(*q, t, V_CatCharge, texts, 2, 2020);
    auto column0 = [](const CellTable& g) {
        std::vector<std::string> v;
        for (int r = 0; r < g.RowCount; ++r) v.push_back(g.cell(0, r));
        return v;
    };
    // Sized to its content: the cows bought, in no category, get their own row.
    EXPECT_EQ(column0(detail),
              (std::vector<std::string>{"", "Produits", "Blé", "Paille", "Lait", "Vache", "Total Produits", "Charges",
                                        "Intrants", "Aliments", "Vache", "Total Charges", "", "Marge"}));
    EXPECT_EQ(detail.ColCount, 11);
    EXPECT_EQ(detail.cell(1, 0), "  2020");
    EXPECT_EQ(detail.cell(10, 0), "  2029");
    EXPECT_EQ(detail.cell(1, 2), "12 000.00");
    EXPECT_EQ(detail.cell(10, 2), "0.00");  // 0 included
    EXPECT_EQ(detail.cell(1, 8), "3 900.00");  // seed 38 x 50 + fertiliser 1000 x 2
    EXPECT_EQ(detail.cell(1, 10), "1 500.00");
    EXPECT_EQ(detail.cell(1, 7), "");

    const CellTable synthesis = tarvel::calc::AfficherSynthese(*q, t, texts, 2020);
    EXPECT_EQ(column0(synthesis),
              (std::vector<std::string>{"", "Produits", "Total Produits", "Charges", "Total Charges", "", "Marge"}));
    EXPECT_EQ(synthesis.cell(1, 1), "");
    EXPECT_EQ(synthesis.cell(1, 4), "8 400");
}

TEST_F(FarmMargins, NothingChosenGivesAZeroMargin) {
    auto q = margins({});
    EXPECT_EQ(q->Label, "Atelier : ");
    const auto t = tarvel::calc::Valoriser(*farm, *q);
    const tarvel::calc::FarmMarginTexts texts{"P", "C", "Marge", "TP", "TC"};
    const CellTable detail = tarvel::calc::AfficherDetail(*q, t, V_CatCharge, texts, 0, 2020);
    ASSERT_EQ(detail.RowCount, 3);
    EXPECT_EQ(detail.cell(0, 1), "");
    EXPECT_EQ(detail.cell(0, 2), "Marge");
    EXPECT_EQ(detail.cell(5, 2), "0");
}

}  // namespace
