#include <cmath>
#include <string>

#include "calc/calculation_context.h"
#include "calc/calculation_trace.h"
#include "calc/farm_margins.h"
#include "calc/quantities.h"
#include "common/random.h"
#include "farm_calculation_fixture.h"
#include "model/CL_Espece.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"

namespace {

using tarvel::calc::CalculAgri;

class Quantities : public FarmCalculationTest {
protected:
    // A crop of three phases: the year before, the year itself and the year after.
    CL_Atelier* wheatCrop() {
        CL_Atelier* a = activity(V_Culture, "Blé tendre", 15, 3);
        line(a->V_Produit, ble, {0, 60, 0});   // 60 q/ha = 6 t/ha
        line(a->V_Produit, paille, {0, 3, 1});
        line(a->V_Charge, semence, {2, 1, 0});
        line(a->V_Charge, engrais, {0, 100, 0});
        line(a->V_Externalite, co2, {0, 5, 0});
        line(a->V_Externalite, haies, {1, 0, 0});
        line(a->V_Externalite, bruit, {0, 1, 0});
        return a;
    }

    CL_Tendance* trendSet(CL_Vecteur<CL_Tendance>& v) {
        auto* t = new CL_Tendance;
        v.insNouveau(t);
        return t;
    }
    CL_Delta* delta(CL_Tendance* set, CL_Item* it, CL_Atelier* a) {
        auto* d = new CL_Delta;
        d->Item = it;
        d->NoItem = it->No;
        d->Atelier = a;
        d->NoAtelier = a ? a->No : 0;
        d->Nature = a ? a->Nature : 0;
        set->Lines->insNouveau(d);
        return d;
    }
    static void letters(CL_Delta* d, float a, float b, float c, float j) {
        d->Pcent[0] = a;
        d->Pcent[1] = b;
        d->Pcent[2] = c;
        d->Pcent[9] = j;
    }
};

TEST_F(Quantities, CropsOnlyWithThePeriodShift) {
    cropRow(wheatCrop(), {10, 10, 12, 0, 0, 0, 0, 0, 0, 8});
    CalculAgri(*farm);
    CL_AgriRes& r = *farm->Resultat;

    // Phase 1 alone, 60 q over a ratio of 10.
    EXPECT_TRUE(near(quantities(r.QVProduit, ble), {60, 60, 72, 0, 0, 0, 0, 0, 0, 48}));
    // Phase 2 of year 9 falls beyond the horizon.
    EXPECT_TRUE(near(quantities(r.QVProduit, paille), {30, 40, 46, 12, 0, 0, 0, 0, 0, 24}));
    // Phase 0 of year 0 is dropped; phase 0 of year 9 is booked in year 8 and, the area
    // of year 9 being above 0, again in year 9.
    EXPECT_TRUE(near(quantities(r.QVCharge, semence), {30, 34, 12, 0, 0, 0, 0, 0, 16, 24}));
    EXPECT_TRUE(near(quantities(r.QVCharge, engrais), {1000, 1000, 1200, 0, 0, 0, 0, 0, 0, 800}));
    EXPECT_TRUE(near(quantities(r.QVExternalite, co2), {50, 50, 60, 0, 0, 0, 0, 0, 0, 40}));
    EXPECT_TRUE(near(quantities(r.QVExternalite, haies), {10, 12, 0, 0, 0, 0, 0, 0, 8, 0}));
    EXPECT_TRUE(near(quantities(r.QVExternalite, bruit), {10, 10, 12, 0, 0, 0, 0, 0, 0, 8}));

    // The views by category hold the lines of Externalite; Bruit is in neither.
    ASSERT_EQ(r.QVExtNeg->Nbelt, 1);
    EXPECT_EQ((*r.QVExtNeg)[0], resultLine(r.QVExternalite, co2));
    ASSERT_EQ(r.QVExtPos->Nbelt, 1);
    EXPECT_EQ((*r.QVExtPos)[0], resultLine(r.QVExternalite, haies));

    // The default formula values the quantity at the item's price; nothing is stored.
    EXPECT_TRUE(near(tenOf(resultLine(r.QVProduit, ble)->Val), {12000, 12000, 14400, 0, 0, 0, 0, 0, 0, 9600}));
    for (float v : resultLine(r.QVProduit, ble)->Tab11) EXPECT_EQ(v, 0);

    EXPECT_EQ(cereales->Flag, 'O');
    EXPECT_EQ(intrants->Flag, 'O');
    EXPECT_EQ(inutilisee->Flag, 'N');
}

TEST_F(Quantities, WithoutVariationTrendsAreIgnored) {
    CL_Atelier* crop = wheatCrop();
    cropRow(crop, {10, 10, 12, 0, 0, 0, 0, 0, 0, 8});
    CL_Tendance* t = trendSet(V_TendQProd);
    for (float& p : delta(t, ble, crop)->Pcent) p = 300;
    farm->DefSim->TendQProd = t;
    farm->DefSim->TypeAlea = 0;
    CalculAgri(*farm);
    EXPECT_TRUE(near(quantities(farm->Resultat->QVProduit, ble), {60, 60, 72, 0, 0, 0, 0, 0, 0, 48}));
}

TEST_F(Quantities, PerennialPhasesByAgeAndPluriannualCrop) {
    auto* espece = new CL_Espece;
    espece->Nom = "Pommier";
    espece->NbPhase = 3;
    espece->Phase[0] = 1;
    espece->Phase[1] = 3;
    espece->Phase[2] = 6;
    V_Espece.insNouveau(espece);
    CL_Item* pomme = item(V_Produit, "Pomme", cereales, 1.0f);
    CL_Item* bois = item(V_Produit, "Bois", cereales, 1.0f);
    CL_Item* taille = item(V_Charge, "Taille", intrants, 1.0f);
    CL_Atelier* verger = activity(V_Perenne, "Verger", 16, 4);
    verger->Espece = espece;
    line(verger->V_Produit, pomme, {0, 0, 5, 20});
    line(verger->V_Charge, taille, {3, 1, 1, 2});
    line(verger->V_ProdPied, bois, {0, 0.1f, 0.2f, 0.3f});
    verger->PiedHa[0] = 0;
    verger->PiedHa[1] = verger->PiedHa[2] = verger->PiedHa[3] = 100;
    auto* planting = new CL_Verger;
    planting->Atelier = verger;
    planting->Espece = espece;
    planting->AnPlant = 2021;
    planting->AnArr = 2040;
    planting->Surface = 2;
    farm->LesPerennes.insNouveau(planting);

    CL_Item* manioc = item(V_Produit, "Manioc", cereales, 1.0f);
    CL_Atelier* vivrier = activity(V_Vivrier, "Manioc", 17, 4);
    line(vivrier->V_Produit, manioc, {0, 0, 10, 30});
    auto* field = new CL_Verger;
    field->Atelier = vivrier;
    field->AnPlant = 2022;
    field->AnArr = 2025;
    field->Surface = 1;
    farm->LesVivriers.insNouveau(field);

    CalculAgri(*farm);
    CL_AgriRes& r = *farm->Resultat;

    // Planted in 2021: 2020 is the year before (phase 0, no area), 2021 is age 1.
    const int phases[10] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3};
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(planting->Phase[j], phases[j]) << j;
        EXPECT_EQ(planting->SurfaceAn[j], j == 0 ? 0.0f : 2.0f) << j;
    }
    EXPECT_TRUE(near(quantities(r.QVProduit, pomme), {0, 0, 0, 10, 10, 10, 40, 40, 40, 40}));
    EXPECT_TRUE(near(quantities(r.QVCharge, taille), {6, 2, 2, 2, 2, 2, 4, 4, 4, 4}));
    EXPECT_TRUE(near(quantities(r.QVProduit, bois), {0, 20, 20, 40, 40, 40, 60, 60, 60, 60}));

    // The pluriannual crop carries its area from the year before planting (phase 0).
    const int fieldPhases[10] = {-1, 0, 1, 2, 3, -1, -1, -1, -1, -1};
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(field->Phase[j], fieldPhases[j]) << j;
        EXPECT_EQ(field->SurfaceAn[j], fieldPhases[j] == -1 ? 0.0f : 1.0f) << j;
    }
    EXPECT_TRUE(near(quantities(r.QVProduit, manioc), {0, 0, 0, 10, 30, 0, 0, 0, 0, 0}));
}

// Years at the ends of int, as only damaged data could hold: the phases are counted
// wide, the planting standing nowhere in the simulated years.
TEST_F(Quantities, PhasesOfYearsAtTheEndsOfIntDoNotOverflow) {
    auto* espece = new CL_Espece;
    espece->NbPhase = 2;
    espece->Phase[0] = 1;
    espece->Phase[1] = 3;
    V_Espece.insNouveau(espece);
    struct Case {
        int an0, planted, uprooted;
    } cases[] = {{2147483646, -2147483647, 2000}, {-2147483647, 2147483000, 2147483647}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.an0);
        farm->DefSim->An_0 = c.an0;
        CL_Verger planting;
        planting.Espece = espece;
        planting.AnPlant = c.planted;
        planting.AnArr = c.uprooted;
        planting.Surface = 2;
        tarvel::calc::PhasesPerenne(*farm, planting);
        tarvel::calc::PhasesVivrier(*farm, planting);
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(planting.Phase[j], -1) << j;
            EXPECT_EQ(planting.SurfaceAn[j], 0.0f) << j;
        }
    }
}

TEST_F(Quantities, HerdRunsOfTheSameActivity) {
    CL_Item* lait = item(V_Produit, "Lait", cereales, 0.4f);
    CL_Item* foin = item(V_Charge, "Foin", intrants, 100.0f);
    CL_Atelier* laitiere = activity(V_Animaux, "Laitière", 14, 2);
    line(laitiere->V_Produit, lait, {0, 5000});
    line(laitiere->V_Charge, foin, {1, 2});
    auto* herd = new CL_Troupeau;
    auto* inv = new CL_InvAni;
    const float heads[10] = {10, 12, 12, 15, 20, 20, 20, 20, 20, 20};
    for (int j = 0; j < 10; ++j) {
        inv->effectif[j] = heads[j];
        inv->Atelier[j] = j == 3 ? nullptr : laitiere;
    }
    herd->LesInvAni.insNouveau(inv);
    farm->LesTroupeaux.add(herd);

    CalculAgri(*farm);
    CL_AgriRes& r = *farm->Resultat;
    EXPECT_TRUE(near(quantities(r.QVProduit, lait),
                     {50000, 60000, 60000, 0, 100000, 100000, 100000, 100000, 100000, 100000}));
    // Each run stands alone: the year before the second run (year 3) gets that run's
    // phase 0 only; the first run ends before year 9, the second adds phase 0 again there.
    EXPECT_TRUE(near(quantities(r.QVCharge, foin), {32, 36, 24, 20, 60, 60, 60, 60, 60, 60}));
}

TEST_F(Quantities, TrendsAndATypedScenarioChain) {
    CL_Atelier* crop = activity(V_Culture, "Essai", 15, 2);
    line(crop->V_Produit, ble, {0, 10});
    line(crop->V_Produit, paille, {0, 1});
    line(crop->V_Charge, semence, {1, 0});
    cropRow(crop, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});

    CL_Tendance* trend = trendSet(V_TendQProd);
    CL_Delta* bleTrend = delta(trend, ble, crop);
    for (int j = 0; j < 10; ++j) bleTrend->Pcent[j] = 100.0f + 10.0f * j;
    CL_Tendance* prodScen = trendSet(V_ScenQProd);
    letters(delta(prodScen, ble, crop), 100, 80, 120, 50);
    letters(delta(prodScen, paille, crop), 100, 90, 110, 70);
    CL_Tendance* chargeScen = trendSet(V_ScenQCharge);
    letters(delta(chargeScen, semence, crop), 100, 50, 200, 10);

    CL_AgriDefSim& def = *farm->DefSim;
    def.TypeAlea = 2;
    std::copy_n("AB0 CCAABJ", 10, def.Chaine);
    def.TendQProd = trend;
    def.ScenQProd = prodScen;
    def.ScenQCharge = chargeScen;

    CalculAgri(*farm);
    CL_AgriRes& r = *farm->Resultat;

    // "0" and a blank mean no change.
    const float bleScen[10] = {100, 80, 100, 100, 120, 120, 100, 100, 80, 50};
    const float pailleScen[10] = {100, 90, 100, 100, 110, 110, 100, 100, 90, 70};
    const float semScen[10] = {100, 50, 100, 100, 200, 200, 100, 100, 50, 10};
    Years expectBle, expectPaille, expectSem(10, 0);
    for (int j = 0; j < 10; ++j) {
        expectBle.push_back(10.0f * (1.0f + 0.1f * j) * bleScen[j] / 100.0f);
        // The second product follows the letters of the first, with its own percentages.
        expectPaille.push_back(10.0f * pailleScen[j] / 100.0f);
    }
    // Phase 0 charges of year j fall in year j - 1 at the factor of year j; year 9 again.
    for (int j = 1; j < 10; ++j) expectSem[static_cast<size_t>(j - 1)] = 10.0f * semScen[j] / 100.0f;
    expectSem[9] = 10.0f * semScen[9] / 100.0f;
    EXPECT_TRUE(near(quantities(r.QVProduit, ble), expectBle));
    EXPECT_TRUE(near(quantities(r.QVProduit, paille), expectPaille));
    EXPECT_TRUE(near(quantities(r.QVCharge, semence), expectSem));

    // Nobody asked for the trace: none was written. Asked for, it says what was
    // applied, the figures the same; a new calculation starts it afresh.
    EXPECT_TRUE(tarvel::calc::calculationTrace().empty());
    tarvel::calc::calculateFarm(tarvel::calc::programContext(*farm, true));
    EXPECT_TRUE(near(quantities(farm->Resultat->QVProduit, ble), expectBle));
    EXPECT_TRUE(near(quantities(farm->Resultat->QVCharge, semence), expectSem));
    const auto& trace = tarvel::calc::calculationTrace().lines();
    ASSERT_FALSE(trace.empty());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Scenario defini"), trace.end());
    EXPECT_NE(std::find(trace.begin(), trace.end(), "AB0 CCAABJ "), trace.end());
    // The price elements of the default formulas trace there too, not in the user's log.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "Sans Tendance"), trace.end());
    EXPECT_TRUE(tarvel::errorLog().empty());
    const size_t count = trace.size();
    tarvel::calc::calculateFarm(tarvel::calc::programContext(*farm, true));
    EXPECT_EQ(tarvel::calc::calculationTrace().lines().size(), count);
    CalculAgri(*farm);
    EXPECT_TRUE(tarvel::calc::calculationTrace().empty());
}

TEST_F(Quantities, RandomScenariosDrawFromTheProgramGenerator) {
    CL_Atelier* crop = activity(V_Culture, "Essai", 15, 2);
    line(crop->V_Produit, ble, {0, 10});
    line(crop->V_Produit, paille, {0, 1});
    line(crop->V_Charge, semence, {0, 1});
    line(crop->V_Charge, engrais, {0, 1});
    cropRow(crop, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});

    CL_Tendance* prodScen = trendSet(V_ScenQProd);
    CL_Tendance* chargeScen = trendSet(V_ScenQCharge);
    struct Spec {
        CL_Tendance* set;
        CL_Item* item;
        float pcent[3];
        float proba[3];
    };
    // Engrais's probabilities total 40: a draw above keeps no letter and no change.
    const Spec specs[] = {{prodScen, ble, {100, 50, 150}, {30, 30, 40}},
                          {prodScen, paille, {100, 60, 140}, {30, 30, 40}},
                          {chargeScen, semence, {100, 80, 120}, {30, 30, 40}},
                          {chargeScen, engrais, {100, 70, 130}, {20, 20, 0}}};
    for (const Spec& s : specs) {
        CL_Delta* d = delta(s.set, s.item, crop);
        for (int l = 0; l < 3; ++l) {
            d->Pcent[l] = s.pcent[l];
            d->Proba[l] = s.proba[l];
        }
    }
    farm->DefSim->TypeAlea = 3;
    farm->DefSim->ScenQProd = prodScen;
    farm->DefSim->ScenQCharge = chargeScen;

    // Ten draws for the first product (the second takes its letters), then ten for each
    // charge, in list order.
    tarvel::Random reference;
    reference.seed(4242);
    auto drawLetters = [&](const float (&proba)[3]) {
        std::vector<int> letters;
        for (int j = 0; j < 10; ++j) {
            const int r = reference.draw() % 100;
            int chosen = -1;
            float total = 0;
            for (int l = 0; l < 10 && chosen < 0; ++l) {
                total += l < 3 ? proba[l] : 0.0f;
                if (total > static_cast<float>(r)) chosen = l;
            }
            letters.push_back(chosen);
        }
        return letters;
    };
    auto expected = [](const std::vector<int>& letters, const float (&pcent)[3]) {
        Years q;
        for (int l : letters) q.push_back(10.0f * (l < 0 ? 100.0f : l < 3 ? pcent[l] : 100.0f) / 100.0f);
        return q;
    };
    const std::vector<int> productLetters = drawLetters(specs[0].proba);
    const std::vector<int> semenceLetters = drawLetters(specs[2].proba);
    const std::vector<int> engraisLetters = drawLetters(specs[3].proba);

    tarvel::programRandom().seed(4242);
    CalculAgri(*farm);
    CL_AgriRes& r = *farm->Resultat;
    EXPECT_TRUE(near(quantities(r.QVProduit, ble), expected(productLetters, specs[0].pcent)));
    EXPECT_TRUE(near(quantities(r.QVProduit, paille), expected(productLetters, specs[1].pcent)));
    EXPECT_TRUE(near(quantities(r.QVCharge, semence), expected(semenceLetters, specs[2].pcent)));
    EXPECT_TRUE(near(quantities(r.QVCharge, engrais), expected(engraisLetters, specs[3].pcent)));
    EXPECT_EQ(tarvel::programRandom().state(), reference.state()) << "thirty draws, no more";

    // The same seed gives the same farm again.
    const Years first = quantities(r.QVCharge, engrais);
    tarvel::programRandom().seed(4242);
    CalculAgri(*farm);
    EXPECT_EQ(quantities(farm->Resultat->QVCharge, engrais), first);
}

TEST_F(Quantities, ATrendLineReadsTheFarmsYearsInItsSeries) {
    CL_Atelier* crop = activity(V_Culture, "Essai", 15, 2);
    line(crop->V_Produit, paille, {0, 1});
    cropRow(crop, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    CL_Tendance* trend = trendSet(V_TendQProd);
    CL_Delta* d = delta(trend, paille, crop);
    for (int p = 0; p < 100; ++p) d->Pcent[p] = static_cast<float>(100 + p);
    farm->DefSim->TypeAlea = 2;
    farm->DefSim->TendQProd = trend;
    farm->NoSerie = 2;
    CalculAgri(*farm);
    Years expected;
    for (int j = 0; j < 10; ++j) expected.push_back(10.0f * (100.0f + 20.0f + j) / 100.0f);
    EXPECT_TRUE(near(quantities(farm->Resultat->QVProduit, paille), expected));
    // A rank beyond the hundred places reads no change rather than outside the line.
    farm->NoSerie = 12;
    CalculAgri(*farm);
    EXPECT_TRUE(near(quantities(farm->Resultat->QVProduit, paille), Years(10, 10.0f)));
}

// Pruning of 0.5 then 1 per plant, 200 plants per hectare, on 2 ha: the charges per
// plant reach the farm's charges and its margins, following the charge trend (not
// the product trend, which names the same item to show it is not the one read).
TEST_F(Quantities, PerPlantChargesOfAPlantingFollowTheChargeTrend) {
    auto* espece = new CL_Espece;
    espece->Nom = "Poirier";
    espece->NbPhase = 2;
    espece->Phase[0] = 1;
    espece->Phase[1] = 3;
    V_Espece.insNouveau(espece);
    CL_Item* taille = item(V_Charge, "Taille", intrants, 3.0f);
    CL_Item* poire = item(V_Produit, "Poire", cereales, 1.0f);
    CL_Atelier* verger = activity(V_Perenne, "Poires", 16, 3);
    verger->Espece = espece;
    line(verger->V_ChPied, taille, {0, 0.5f, 1});
    line(verger->V_ProdPied, poire, {0, 10, 20});
    verger->PiedHa[1] = verger->PiedHa[2] = 200;
    auto* planting = new CL_Verger;
    planting->Atelier = verger;
    planting->Espece = espece;
    planting->AnPlant = 2020;
    planting->AnArr = 2040;
    planting->Surface = 2;
    farm->LesPerennes.insNouveau(planting);
    // A pluriannual crop takes no per-plant lines, charges no more than products.
    CL_Atelier* vivrier = activity(V_Vivrier, "Ananas", 17, 3);
    line(vivrier->V_ChPied, taille, {5, 5, 5});
    vivrier->PiedHa[0] = vivrier->PiedHa[1] = vivrier->PiedHa[2] = 1000;
    auto* field = new CL_Verger;
    field->Atelier = vivrier;
    field->AnPlant = 2021;
    field->AnArr = 2023;
    field->Surface = 1;
    farm->LesVivriers.insNouveau(field);

    CL_Tendance* chargeTrend = trendSet(V_TendQCharge);
    CL_Delta* d = delta(chargeTrend, taille, verger);
    for (float& p : d->Pcent) p = 100;
    d->Pcent[3] = 150;
    CL_Tendance* productTrend = trendSet(V_TendQProd);
    for (float& p : delta(productTrend, taille, verger)->Pcent) p = 300;
    farm->DefSim->TypeAlea = 2;
    farm->DefSim->TendQCharge = chargeTrend;
    farm->DefSim->TendQProd = productTrend;

    CalculAgri(*farm);
    CL_AgriRes& r = *farm->Resultat;
    const Years pruning = {200, 200, 400, 600, 400, 400, 400, 400, 400, 400};
    EXPECT_TRUE(near(quantities(r.QVCharge, taille), pruning));
    Years value;
    for (float q : pruning) value.push_back(3 * q);
    EXPECT_TRUE(near(tenOf(resultLine(r.QVCharge, taille)->Val), value));
    // The products per plant as before, with the product trend alone.
    EXPECT_TRUE(near(quantities(r.QVProduit, poire), {4000, 4000, 8000, 8000, 8000, 8000, 8000, 8000, 8000, 8000}));

    // The farm margins of the orchard count the same charges.
    tarvel::calc::HerdActivities herds;
    tarvel::calc::RemplirChLBAteliers(*farm, herds);
    auto q = tarvel::calc::MargeAteliers(tarvel::calc::programContext(*farm), {verger}, "Atelier");
    ASSERT_EQ(q->Charges.Nbelt, 1);
    EXPECT_TRUE(near(tenOf(q->Charges[0]->Qte), pruning));
    const auto totals = tarvel::calc::Valoriser(*farm, *q);
    for (int j = 0; j < 10; ++j) EXPECT_FLOAT_EQ(totals.TotCharge[j], value[static_cast<size_t>(j)]) << j;
}

}  // namespace
