#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calc/currency_conversion.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Conversion.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"

namespace {

using tarvel::calc::ConversionRates;
using tarvel::calc::ConvertirRes;

TEST(ConversionRates, TypedRateKeepsItsInverseAndZeroGivesOne) {
    CL_Conversion c;
    tarvel::calc::setYearRate(c, 0, 3, 2.0f);
    EXPECT_FLOAT_EQ(c.FVE[3], 2.0f);
    EXPECT_FLOAT_EQ(c.EVF[3], 0.5f);
    tarvel::calc::setYearRate(c, 1, 4, 4.0f);
    EXPECT_FLOAT_EQ(c.EVF[4], 4.0f);
    EXPECT_FLOAT_EQ(c.FVE[4], 0.25f);
    tarvel::calc::setYearRate(c, 0, 5, 0.0f);
    EXPECT_FLOAT_EQ(c.FVE[5], 0.0f);
    EXPECT_FLOAT_EQ(c.EVF[5], 1.0f);
    tarvel::calc::setYearRate(c, 0, 10, 9.0f);  // out of the ten years: ignored
    EXPECT_FLOAT_EQ(c.FVE[10], 1.0f);

    c.FVE[9] = 7.0f;
    c.EVF[9] = 3.0f;
    tarvel::calc::confirmRates(c);
    EXPECT_FLOAT_EQ(c.FVE[10], 7.0f);
    EXPECT_FLOAT_EQ(c.EVF[10], 3.0f);
}

// One array of the record, by name, and whether a conversion multiplies it.
struct Member {
    std::string name;
    std::function<float*(CL_AgriRes&)> at;
    int size;
    bool converted;
};

std::vector<Member> members() {
    std::vector<Member> m;
    auto add = [&](std::string n, std::function<float*(CL_AgriRes&)> f, int size, bool conv) {
        m.push_back({std::move(n), std::move(f), size, conv});
    };
    add("TotProduit", [](CL_AgriRes& r) { return r.TotProduit; }, 10, true);
    add("TotCharge", [](CL_AgriRes& r) { return r.TotCharge; }, 10, true);
    add("InvAniRepro", [](CL_AgriRes& r) { return r.Bilan2; }, 11, true);
    add("InvAniAutre", [](CL_AgriRes& r) { return r.Bilan6; }, 11, true);
    add("TotRecDiv", [](CL_AgriRes& r) { return r.TotRecDiv; }, 10, true);
    add("TotDepDiv", [](CL_AgriRes& r) { return r.TotDepDiv; }, 10, true);
    add("TotChStruct", [](CL_AgriRes& r) { return r.TotChStruct; }, 10, true);
    add("TotRecFam", [](CL_AgriRes& r) { return r.TotRecFam; }, 10, true);
    add("TotDepFam", [](CL_AgriRes& r) { return r.TotDepFam; }, 10, true);
    add("FraisOccc", [](CL_AgriRes& r) { return r.FraisOccc; }, 10, true);
    for (auto loan : {&CL_AgriRes::EmpLTE, &CL_AgriRes::EmpCTE, &CL_AgriRes::EmpLTP, &CL_AgriRes::EmpCTP,
                      &CL_AgriRes::AutreEmpLT, &CL_AgriRes::AutreEmpCT, &CL_AgriRes::EmpTotalE,
                      &CL_AgriRes::PlactE, &CL_AgriRes::PlactP}) {
        add("loan.Nouveau", [loan](CL_AgriRes& r) { return (r.*loan)->Nouveau; }, 10, true);
        add("loan.RembCap", [loan](CL_AgriRes& r) { return (r.*loan)->RembCap; }, 10, true);
        add("loan.Interet", [loan](CL_AgriRes& r) { return (r.*loan)->Interet; }, 10, true);
        add("loan.Dette", [loan](CL_AgriRes& r) { return (r.*loan)->Dette; }, 11, true);
        add("loan.Annuite", [loan](CL_AgriRes& r) { return (r.*loan)->Annuite; }, 10, true);
        add("loan.InteretCapitalise", [loan](CL_AgriRes& r) { return (r.*loan)->InteretCapitalise; }, 10, true);
        add("loan.PrepaidInterest", [loan](CL_AgriRes& r) { return (r.*loan)->PrepaidInterest; }, 10, true);
    }
    for (auto assets : {&CL_AgriRes::Immo, &CL_AgriRes::Petit, &CL_AgriRes::ImmoGlobal, &CL_AgriRes::ImmoTotal}) {
        add("assets.Achat", [assets](CL_AgriRes& r) { return (r.*assets)->Achat; }, 10, true);
        add("assets.Vente", [assets](CL_AgriRes& r) { return (r.*assets)->Vente; }, 10, true);
        add("assets.Amortissement", [assets](CL_AgriRes& r) { return (r.*assets)->Amortissement; }, 10, true);
        add("assets.VResiduelle", [assets](CL_AgriRes& r) { return (r.*assets)->VResiduelle; }, 11, true);
        add("assets.ValDetenue", [assets](CL_AgriRes& r) { return (r.*assets)->ValDetenue; }, 10, true);
        add("assets.TvaAchat", [assets](CL_AgriRes& r) { return (r.*assets)->TvaAchat; }, 10, true);
        add("assets.TvaVente", [assets](CL_AgriRes& r) { return (r.*assets)->TvaVente; }, 10, true);
        add("assets.ValCedee", [assets](CL_AgriRes& r) { return (r.*assets)->ValCedee; }, 10, true);
    }
    add("Tva.Encaisse", [](CL_AgriRes& r) { return r.Tva->Encaisse; }, 10, true);
    add("Tva.Solde", [](CL_AgriRes& r) { return r.Tva->Solde; }, 10, true);
    add("Tva.AcompteMai", [](CL_AgriRes& r) { return r.Tva->AcompteMai; }, 10, true);
    // Left as they are: recomputed by the results window, or not in the converted list.
    add("EmpTotalP.Dette", [](CL_AgriRes& r) { return r.EmpTotalP->Dette; }, 11, false);
    add("Sub.Recu", [](CL_AgriRes& r) { return r.Sub->Recu; }, 10, false);
    add("Creance.Encours", [](CL_AgriRes& r) { return r.Creance->Encours; }, 11, false);
    add("Dette.Encours", [](CL_AgriRes& r) { return r.Dette->Encours; }, 11, false);
    add("TotVenteAni", [](CL_AgriRes& r) { return r.Annexe1; }, 10, false);
    add("Stock", [](CL_AgriRes& r) { return r.Bilan4; }, 11, false);
    add("Marge", [](CL_AgriRes& r) { return r.Marge; }, 10, false);
    add("Solde", [](CL_AgriRes& r) { return r.Solde; }, 10, false);
    add("TotDep", [](CL_AgriRes& r) { return r.Annexe5; }, 10, false);
    add("Resultat", [](CL_AgriRes& r) { return r.ResultatCeg; }, 10, false);
    add("TotActif", [](CL_AgriRes& r) { return r.Bilan12; }, 11, false);
    return m;
}

class ConvertResults : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        currency = new CL_SystemeUnite("EUR", "EUR", "kEUR", 1000.0f, 1000.0f);
        kilo = new CL_SystemeUnite("kg", "q", "t", 100.0f, 10.0f);
        V_SystemeUnite.insNouveau(currency);
        V_SystemeUnite.insNouveau(kilo);
        inCurrency.Systeme = currency;
        inKilo.Systeme = kilo;
        for (auto& m : members())
            for (int i = 0; i < m.size; ++i) m.at(r)[i] = 1.0f;
        r.TresoDebut = 5.0f;
        r.QVProduit->ins(line(&inKilo));
        r.QVCharge->ins(line(&inCurrency));
        // The negative half shares its line with the whole externality list.
        CL_QuanVal* ext = line(&inCurrency);
        r.QVExternalite->ins(ext);
        r.QVExtNeg->ins(ext);
        CL_QuanVal* cat = line(nullptr);
        r.CatProduit->ins(cat);
        r.CatExt1->ins(line(nullptr));
    }
    void TearDown() override { programDataSet().reset(); }

    static CL_QuanVal* line(CL_Item* item) {
        auto* l = new CL_QuanVal;
        l->Item = item;
        for (int i = 0; i < 10; ++i) l->Qte[i] = l->Val[i] = 1.0f;
        for (int i = 0; i < 11; ++i) l->Tab11[i] = 1.0f;
        return l;
    }

    CL_SystemeUnite* currency = nullptr;
    CL_SystemeUnite* kilo = nullptr;
    CL_Item inCurrency, inKilo;
    CL_AgriRes r;
};

TEST_F(ConvertResults, RateOfYearThreeMultipliesExactlyTheListedArrays) {
    ConversionRates rates;
    for (float& x : rates) x = 1.0f;
    rates[2] = 2.0f;
    rates[10] = 3.0f;
    ConvertirRes(r, rates, currency);

    for (auto& m : members()) {
        SCOPED_TRACE(m.name);
        const float* a = m.at(r);
        EXPECT_FLOAT_EQ(a[0], 1.0f);
        EXPECT_FLOAT_EQ(a[2], m.converted ? 2.0f : 1.0f);
        if (m.size == 11) {
            EXPECT_FLOAT_EQ(a[10], m.converted ? 3.0f : 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(r.TresoDebut, 5.0f);  // first-year rate only

    CL_QuanVal* product = (*r.QVProduit)[0];
    EXPECT_FLOAT_EQ(product->Qte[2], 1.0f);  // counted in kilograms
    EXPECT_FLOAT_EQ(product->Val[2], 2.0f);
    EXPECT_FLOAT_EQ(product->Tab11[2], 2.0f);
    EXPECT_FLOAT_EQ(product->Tab11[10], 1.0f);  // only the first ten further values
    CL_QuanVal* charge = (*r.QVCharge)[0];
    EXPECT_FLOAT_EQ(charge->Qte[2], 2.0f);  // counted in the currency
    CL_QuanVal* ext = (*r.QVExternalite)[0];
    EXPECT_FLOAT_EQ(ext->Val[2], 2.0f);  // shared line converted once
    EXPECT_FLOAT_EQ((*r.CatProduit)[0]->Val[2], 2.0f);
    EXPECT_FLOAT_EQ((*r.CatProduit)[0]->Qte[2], 1.0f);
    EXPECT_FLOAT_EQ((*r.CatExt1)[0]->Val[2], 1.0f);
}

TEST_F(ConvertResults, OpeningTreasuryTakesTheFirstYearRateAndUnitRatesChangeNothing) {
    ConversionRates ones;
    for (float& x : ones) x = 1.0f;
    CL_AgriRes before(r);
    ConvertirRes(r, ones, currency);
    for (auto& m : members())
        for (int i = 0; i < m.size; ++i) EXPECT_EQ(m.at(r)[i], m.at(before)[i]) << m.name;

    ConversionRates rates;
    for (float& x : rates) x = 10.0f;
    rates[0] = 0.5f;
    ConvertirRes(r, rates, currency);
    EXPECT_FLOAT_EQ(r.TresoDebut, 2.5f);
}

TEST_F(ConvertResults, ItemsOfTheOutputSystemGoBackToTheSavedCurrency) {
    auto* wheat = new CL_Item;
    wheat->Systeme = kilo;
    wheat->NoSysteme = kilo->No;
    auto* seed = new CL_Item;
    seed->Systeme = kilo;
    auto* straw = new CL_Item;
    straw->Systeme = currency;
    V_Produit.insNouveau(wheat);
    V_Produit.insNouveau(straw);
    V_Charge.insNouveau(seed);
    tarvel::calc::RemplaceSysUnit(programDataSet(), kilo, currency);
    EXPECT_EQ(wheat->Systeme, currency);
    EXPECT_EQ(wheat->NoSysteme, kilo->No);  // the stored number is left alone
    EXPECT_EQ(seed->Systeme, currency);
    EXPECT_EQ(straw->Systeme, currency);
}

}  // namespace
