#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "farm/depreciation.h"
#include "model/CL_Tva.h"
#include "schedule_test_support.h"

using namespace tarvel::farm;
using namespace tarvel::farm::test;

namespace {

constexpr int An0 = 2020;

CL_Immo makeAsset(float value, char type, int years, int aAchat, int mAchat) {
    CL_Immo a;
    a.Nom = "Tracteur";
    a.ValAchat = value;
    a.TypeAmor = type;
    a.Duree = years;
    a.AAchat = aAchat;
    a.MAchat = mAchat;
    return a;
}

// Depreciation by asset year, written out from the two rules: straight line, and declining
// balance until its amount falls below value / duration, then the rest spread evenly.
std::vector<double> expectedDepreciation(double value, char type, int years, int firstMonths) {
    std::vector<double> out;
    double left = value;
    if (type == 'L') {
        const double l = value / years;
        out.push_back(l * firstMonths / 12);
        left -= out.back();
        while (left > 1e-6) {
            out.push_back(std::min(l, left));
            left -= out.back();
        }
        return out;
    }
    const double coefficient = years < 5 ? 1.5 : years <= 6 ? 2.0 : 2.5;
    const double rate = coefficient / years;
    out.push_back(value * rate * firstMonths / 12);
    left -= out.back();
    int i = 1;
    for (; left * rate >= value / years; ++i) {
        out.push_back(left * rate);
        left -= out.back();
    }
    const double spread = left / (years - i);
    while (left > 1e-6) {
        out.push_back(std::min(spread, left));
        left -= out.back();
    }
    return out;
}

}  // namespace

TEST_F(ScheduleTest, DepreciationMatchesStraightLineAndDecliningBalance) {
    struct Case {
        char type;
        int years;
        int aAchat, mAchat, openingMonth;
    };
    const Case cases[] = {
        {'L', 5, 2020, 1, 1}, {'L', 5, 2020, 7, 1},  {'L', 3, 2020, 4, 1},  {'L', 8, 2015, 10, 7},
        {'D', 5, 2020, 1, 1}, {'D', 10, 2020, 1, 1}, {'D', 4, 2020, 1, 1},  {'D', 7, 2017, 3, 1},
        {'D', 6, 2024, 9, 4}, {'L', 12, 2026, 2, 10}, {'D', 3, 2021, 12, 12},
    };
    for (const Case& c : cases) {
        CL_Immo asset = makeAsset(10000, c.type, c.years, c.aAchat, c.mAchat);
        const AssetYears out = AmortissementImmo(asset, An0, c.openingMonth);
        ASSERT_TRUE(out.valid);
        const int yA = accountingYear(An0, c.openingMonth, c.aAchat, c.mAchat);
        EXPECT_EQ(out.purchaseYear, yA);
        const int firstMonths = 12 - ((c.mAchat - c.openingMonth + 12) % 12);
        const std::vector<double> dep = expectedDepreciation(10000, c.type, c.years, firstMonths);
        double residual = 10000;
        for (int s = 0; s < static_cast<int>(dep.size()) + 2; ++s) {
            const double d = s < static_cast<int>(dep.size()) ? dep[s] : 0;
            residual -= d;
            const int y = yA + s;
            if (y >= 0 && y < 10) {
                EXPECT_AMOUNT(out.depreciation[y], d, 1e4) << c.type << c.years << " year " << y;
                EXPECT_AMOUNT(out.residual[y + 1], std::max(residual, 0.0), 1e4) << c.type << c.years << " y " << y;
            }
            if (y == -1) {
                EXPECT_AMOUNT(out.residual[0], residual, 1e4);
            }
        }
        EXPECT_EQ(asset.ValResiduelle, 0);
    }
}

TEST_F(ScheduleTest, DepreciationWorkedExamples) {
    CL_Immo a = makeAsset(10000, 'D', 5, 2020, 1);
    AssetYears out = AmortissementImmo(a, An0, 1);
    const float d5[] = {4000, 2400, 1200, 1200, 1200, 0};
    for (int y = 0; y < 6; ++y) EXPECT_NEAR(out.depreciation[y], d5[y], 0.01) << y;
    EXPECT_EQ(out.residual[5], 0);

    a = makeAsset(10000, 'D', 10, 2020, 1);
    out = AmortissementImmo(a, An0, 1);
    const float d10[] = {2500, 1875, 1406.25f, 1054.69f, 527.34f};
    for (int y = 0; y < 5; ++y) EXPECT_NEAR(out.depreciation[y], d10[y], 0.01) << y;
    for (int y = 5; y < 10; ++y) EXPECT_NEAR(out.depreciation[y], 527.34f, 0.01) << y;
    EXPECT_NEAR(out.residual[10], 0, 0.01);

    a = makeAsset(10000, 'D', 4, 2020, 1);
    out = AmortissementImmo(a, An0, 1);
    EXPECT_NEAR(out.depreciation[0], 3750, 0.01);
    for (int y = 1; y < 4; ++y) EXPECT_NEAR(out.depreciation[y], 2083.33, 0.01);

    // One-year declining balance: never more than the value.
    a = makeAsset(10000, 'D', 1, 2020, 1);
    out = AmortissementImmo(a, An0, 1);
    EXPECT_EQ(out.depreciation[0], 10000);
    EXPECT_EQ(out.residual[1], 0);
    a = makeAsset(10000, 'D', 1, 2020, 7);
    out = AmortissementImmo(a, An0, 1);
    EXPECT_FLOAT_EQ(out.depreciation[0], 7500);
    EXPECT_FLOAT_EQ(out.depreciation[1], 2500);  // the switch with no year left writes the rest off
    EXPECT_EQ(out.residual[2], 0);
}

TEST_F(ScheduleTest, SaleOfAnAsset) {
    // Linear 10 000 over 5 years bought in January 2020, sold in July 2022.
    CL_Immo a = makeAsset(10000, 'L', 5, 2020, 1);
    a.AVente = 2022, a.MVente = 7, a.ValVente = 6000;
    AssetYears out = AmortissementImmo(a, An0, 1);
    EXPECT_FLOAT_EQ(out.depreciation[2], 1000);
    EXPECT_FLOAT_EQ(a.ValResiduelle, 5000);
    EXPECT_EQ(out.residual[3], 0);
    EXPECT_EQ(out.depreciation[3], 0);
    EXPECT_EQ(out.saleYear, 2);

    // Sold in the first simulated year, bought before.
    a = makeAsset(10000, 'L', 5, 2018, 1);
    a.AVente = 2020, a.MVente = 4;
    out = AmortissementImmo(a, An0, 1);
    EXPECT_FLOAT_EQ(out.residual[0], 6000);
    EXPECT_FLOAT_EQ(out.depreciation[0], 500);
    EXPECT_FLOAT_EQ(a.ValResiduelle, 5500);
    EXPECT_EQ(out.residual[1], 0);

    // Bought and sold in the same accounting year: depreciated for the months held.
    a = makeAsset(12000, 'L', 2, 2021, 2);
    a.AVente = 2021, a.MVente = 8;
    out = AmortissementImmo(a, An0, 1);
    EXPECT_FLOAT_EQ(out.depreciation[1], 3000);
    EXPECT_FLOAT_EQ(a.ValResiduelle, 9000);
    EXPECT_EQ(out.residual[2], 0);
    EXPECT_EQ(out.depreciation[2], 0);

    // Sold before the simulation: out of it altogether.
    a = makeAsset(10000, 'L', 10, 2010, 1);
    a.AVente = 2019, a.MVente = 6;
    out = AmortissementImmo(a, An0, 1);
    EXPECT_TRUE(out.valid);
    EXPECT_FALSE(out.inSimulation);
    for (int y = 0; y < 10; ++y) EXPECT_EQ(out.depreciation[y] + out.residual[y], 0);

    // Sold before it was bought: refused, one log line.
    a = makeAsset(10000, 'L', 10, 2022, 1);
    a.AVente = 2021, a.MVente = 6;
    out = AmortissementImmo(a, An0, 1);
    EXPECT_FALSE(out.valid);
    EXPECT_EQ(tarvel::errorLog().lines().size(), 1u);
}

TEST_F(ScheduleTest, AssetsWithoutDepreciation) {
    CL_Immo a = makeAsset(8000, 'N', 0, 2018, 5);
    AssetYears out = AmortissementImmo(a, An0, 1);
    EXPECT_EQ(a.Duree, 10);
    for (int k = 0; k <= 10; ++k) EXPECT_EQ(out.residual[k], 8000);
    a.AVente = 2024, a.MVente = 3;
    out = AmortissementImmo(a, An0, 1);
    EXPECT_EQ(out.residual[4], 8000);
    EXPECT_EQ(out.residual[5], 0);
    EXPECT_EQ(a.ValResiduelle, 8000);

    // A new asset without a type gives zeros; linear or declining without duration is refused.
    a = makeAsset(8000, ' ', 5, 2021, 1);
    out = AmortissementImmo(a, An0, 1);
    EXPECT_TRUE(out.valid);
    EXPECT_EQ(out.residual[3] + out.depreciation[1], 0);
    EXPECT_TRUE(tarvel::errorLog().empty());
    for (char type : {'L', 'D'}) {
        tarvel::errorLog().clear();
        a = makeAsset(8000, type, 0, 2021, 1);
        out = AmortissementImmo(a, An0, 1);
        EXPECT_FALSE(out.valid);
        EXPECT_EQ(out.depreciation[1], 0);
        EXPECT_EQ(tarvel::errorLog().lines().size(), 1u);
    }
}

TEST_F(ScheduleTest, AssetPurchaseAndSaleByMonth) {
    CL_Tva vat;
    vat.Taux = 20;
    CL_Immo a = makeAsset(10000, 'L', 5, 2021, 3);
    a.Tva = &vat;
    int saleMonth = -99, purchaseMonth = -99;
    float saleAmount = 1, saleVat = 1, purchaseAmount = 1, purchaseVat = 1;
    EcheancierImmoMois(a, An0, saleMonth, saleAmount, saleVat, purchaseMonth, purchaseAmount, purchaseVat);
    EXPECT_EQ(purchaseMonth, 14);
    EXPECT_EQ(purchaseAmount, 10000);
    EXPECT_EQ(purchaseVat, 2000);
    EXPECT_EQ(saleMonth, -99);  // no sale price: left as given
    EXPECT_EQ(saleAmount + saleVat, 0);

    a.AVente = 2025, a.MVente = 6, a.ValVente = 4000;
    EcheancierImmoMois(a, An0, saleMonth, saleAmount, saleVat, purchaseMonth, purchaseAmount, purchaseVat);
    EXPECT_EQ(saleMonth, 65);
    EXPECT_EQ(saleAmount, 4000);
    EXPECT_EQ(saleVat, 800);

    a.AAchat = 2015;
    EcheancierImmoMois(a, An0, saleMonth, saleAmount, saleVat, purchaseMonth, purchaseAmount, purchaseVat);
    EXPECT_EQ(purchaseMonth, -58);
    EXPECT_EQ(purchaseAmount + purchaseVat, 0);
}
