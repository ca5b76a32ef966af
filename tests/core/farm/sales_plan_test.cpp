#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "farm/sales_plan.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_QuantPrix.h"
#include "model/DataSet.h"

using tarvel::farm::CL_Comm;
using tarvel::farm::SalesPlan;
using tarvel::farm::SaleTotal;

namespace {

constexpr int kAn0 = 2020;

// A farm starting in 2020 with one product whose sales plan is open.
class SalesPlanTest : public ::testing::Test {
protected:
    void SetUp() override {
        wheat.Nom = "Wheat";
        wheat.No = 1;
        farm.DefSim->An_0 = kAn0;
        plan.open(farm, data);
        comm = plan.TrouveComm(&wheat);
    }
    void sale(int prod, int when, float q, float price = 10) {
        farm.LesVentes.add(new CL_QuantPrix(&wheat, prod, when, q, price));
    }
    std::vector<std::string> sales() const {
        std::vector<std::string> out;
        for (const CL_QuantPrix* s : farm.LesVentes)
            out.push_back(std::to_string(s->AnProd) + ">" + std::to_string(s->AnVente) + ":" +
                          std::to_string(static_cast<int>(s->Quantite)) + "@" + std::to_string(static_cast<int>(s->Prix)));
        return out;
    }
    // Production year of the simulation y (0..9) at index 10 + y.
    void produce(int y, float q, float unitValue = 0) {
        comm->Production[static_cast<size_t>(10 + y)] = q;
        comm->ValInventaire[static_cast<size_t>(10 + y)] = unitValue;
    }

    CL_Item wheat;
    CL_Agriculteur farm;
    DataSet data;
    SalesPlan plan;
    CL_Comm* comm = nullptr;
};

TEST(SaleTotalCheck, ComparesTheTotalWithProductionAndOneUnitOfSlack) {
    struct Case {
        float total, production;
        SaleTotal expected;
    } cases[] = {
        {100, 100, SaleTotal::Equal},    {99.5f, 100, SaleTotal::Short},  {100.5f, 100, SaleTotal::Accepted},
        {101, 100, SaleTotal::Accepted}, {101.5f, 100, SaleTotal::TooMuch}, {0, 0, SaleTotal::Equal},
        {NAN, 100, SaleTotal::TooMuch},  // what is not a number is never accepted
    };
    for (const Case& c : cases)
        EXPECT_EQ(tarvel::farm::checkSaleTotal(c.total, c.production), c.expected) << c.total << " of " << c.production;
}

TEST_F(SalesPlanTest, SoldAndStockArraysFollowTheSaleRecords) {
    comm->Production[9] = 50;  // initial stock of 2019
    comm->ValInventaire[9] = 4;
    produce(0, 100, 5);
    produce(1, 80, 5);
    sale(2019, 2021, 50, 7);
    sale(2020, 2020, 60, 6);
    sale(2020, 2022, 40, 8);
    sale(2021, 2030, 80, 0);  // carried over

    const auto q = comm->QuantiteVendue(farm.LesVentes, kAn0);
    EXPECT_EQ(q[0], 60);
    EXPECT_EQ(q[1], 50);
    EXPECT_EQ(q[2], 40);
    const auto v = comm->ValeurVendue(farm.LesVentes, kAn0);
    EXPECT_EQ(v[0], 360);
    EXPECT_EQ(v[1], 350);
    EXPECT_EQ(v[2], 320);

    const auto s = comm->StockCumule(farm.LesVentes, kAn0);
    EXPECT_EQ(s[9], 50);        // end of 2019
    EXPECT_EQ(s[10], 90);       // 50 + 100 - 60
    EXPECT_EQ(s[11], 120);      // + 80 - 50
    EXPECT_EQ(s[12], 80);       // - 40
    EXPECT_EQ(s[19], 80);       // the carry-over stays in store
    const auto val = comm->ValeurStock(farm.LesVentes, kAn0);
    EXPECT_EQ(val[9], 200);
    EXPECT_EQ(val[10], 200 + 500 - 300);
    EXPECT_EQ(val[11], 400 + 400 - 200);
    EXPECT_EQ(val[12], 600 - 200);
}

TEST_F(SalesPlanTest, StockValueBelowOneUnitsValueCountsAsNone) {
    produce(0, 10, 5);
    produce(1, 0, 5);  // each year compares with its own unit value
    produce(2, 0, 5);
    sale(2020, 2021, 9.5f);
    const auto v = comm->ValeurStock(farm.LesVentes, kAn0);
    EXPECT_EQ(v[10], 50);
    EXPECT_EQ(v[11], 0);  // half a unit left, worth less than one unit at 5
    sale(2020, 2022, -2);  // two units come back: 2.5 units, worth 12.5
    EXPECT_EQ(comm->ValeurStock(farm.LesVentes, kAn0)[12], 12.5f);
}

TEST_F(SalesPlanTest, RestCountsSalesUpToTheHorizonOnly) {
    comm->Production[5] = 30;
    produce(2, 100);
    sale(2015, 2020, 10);
    sale(2022, 2023, 60);
    sale(2022, 2030, 40, 0);  // a carry-over is what is left, not a sale
    sale(2000, 2020, 5);      // a year outside the twenty is ignored
    plan.resetRest(*comm);
    EXPECT_EQ(comm->Reste[5], 20);
    EXPECT_EQ(comm->Reste[12], 40);
    EXPECT_TRUE(SalesPlan::restToCarry(*comm));
}

TEST_F(SalesPlanTest, TheKthSaleOfASaleYearGoesIntoBlockKAndNoneIsHidden) {
    sale(2021, 2022, 1);
    sale(2021, 2023, 2);
    sale(2021, 2022, 3);
    sale(2021, 2030, 4, 0);  // carry-over: outside the grid
    sale(2020, 2022, 9);     // another production year
    const auto shown = plan.shownSales(&wheat, 2021);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].column, 3);
    EXPECT_EQ(shown[0].block, 1);
    EXPECT_EQ(shown[1].column, 4);
    EXPECT_EQ(shown[1].block, 1);
    EXPECT_EQ(shown[2].column, 3);
    EXPECT_EQ(shown[2].block, 2);

    // Storing the year replaces what the grid showed and keeps the carry-over.
    const int at = plan.SupVentesAn(&wheat, 2021);
    EXPECT_EQ(at, 0);
    EXPECT_EQ(sales(), (std::vector<std::string>{"2021>2030:4@0", "2020>2022:9@10"}));
}

TEST_F(SalesPlanTest, CarryOverReplacesEarlierOnesOfTheProduct) {
    CL_Item barley;
    barley.No = 2;
    produce(3, 100);
    produce(4, 10);
    sale(2024, 2024, 10.5f);  // oversold by half a unit: nothing to carry
    sale(2023, 2024, 95);
    sale(2023, 2030, 12, 0);  // an earlier carry-over
    farm.LesVentes.add(new CL_QuantPrix(&barley, 2023, 2030, 7, 0));
    plan.resetRest(*comm);
    plan.ReporterReste(*comm);
    EXPECT_EQ(sales(),
              (std::vector<std::string>{"2024>2024:10@10", "2023>2024:95@10", "2023>2030:7@0", "2023>2030:5@0"}));
    EXPECT_EQ(farm.LesVentes[2]->Item, &barley);
    EXPECT_TRUE(tarvel::farm::isCarryOver(*farm.LesVentes[3], kAn0));
}

TEST_F(SalesPlanTest, CopyShiftsBothYearsAndReplacesTheTargetsSales) {
    sale(2021, 2021, 10, 5);
    sale(2021, 2023, 20, 6);
    sale(2021, 2028, 30, 7);  // would fall in 2031: not copied
    sale(2024, 2025, 99);     // the target's own sale goes
    sale(2024, 2030, 3, 0);   // its carry-over stays
    const auto c = plan.copySales(&wheat, 2021, 2024);
    EXPECT_FALSE(c.refused);
    EXPECT_EQ(c.copied, 30);
    EXPECT_EQ(sales(), (std::vector<std::string>{"2021>2021:10@5", "2021>2023:20@6", "2021>2028:30@7",
                                                 "2024>2024:10@5", "2024>2026:20@6", "2024>2030:3@0"}));
}

TEST_F(SalesPlanTest, ACopyThatWouldGiveASaleYearANinthSaleIsRefused) {
    for (int i = 0; i < 8; ++i) sale(2021, 2022, 1);
    sale(2021, 2022, 1);  // a ninth from an old file: neither shown nor removed
    EXPECT_EQ(plan.shownSales(&wheat, 2021).size(), 8u);
    // The target 2022 has nine sales in 2023: its ninth is kept, so eight copied there
    // would make nine again.
    for (int i = 0; i < 9; ++i) sale(2022, 2023, 1);
    const auto before = sales();
    EXPECT_TRUE(plan.copySales(&wheat, 2021, 2022).refused);
    EXPECT_EQ(sales(), before);
    // Without the hidden one the copy goes through.
    farm.LesVentes.removeAt(farm.LesVentes.Count() - 1);
    EXPECT_FALSE(plan.copySales(&wheat, 2021, 2022).refused);
}

TEST_F(SalesPlanTest, CopyToLaterYearsLeavesEachTargetItsProductionLessWhatItReceived) {
    produce(6, 100);
    produce(7, 50);   // less than the copied 80
    produce(8, 0);    // nothing produced: nothing copied
    produce(9, 120);
    sale(2026, 2026, 60, 4);
    sale(2026, 2027, 20, 4);
    ASSERT_TRUE(plan.copyToLaterYears(*comm, 2026));
    EXPECT_EQ(comm->Reste[17], 0);
    EXPECT_EQ(comm->Reste[18], 0);
    EXPECT_EQ(comm->Reste[19], 60);  // 2029 sells 60 in 2029; 2030 is past the horizon
    EXPECT_EQ(sales(), (std::vector<std::string>{"2026>2026:60@4", "2026>2027:20@4", "2027>2027:50@4",
                                                 "2029>2029:60@4"}));
}

// A target's sales the grid does not show stay and count; its carry-over takes the
// rest left; the rest is never below 0.
TEST_F(SalesPlanTest, ACopyCountsWhatTheTargetSellsOutsideTheGridAndReplacesItsCarryOver) {
    produce(1, 100);
    produce(4, 100);
    sale(2021, 2021, 70, 5);
    sale(2021, 2023, 50, 6);
    sale(2024, 2019, 40, 9);  // before the simulation: not in the grid
    sale(2024, 2030, 100, 0); // the whole year carried over
    EXPECT_EQ(plan.soldOutsideGrid(&wheat, 2024), 40);
    struct Case {
        bool limited;
        std::vector<std::string> sales;
        float rest;
        double restBeforeFloor;
    } cases[] = {
        // Limited: 60 left after the 40, so 60 of the 70 and nothing of the 50.
        {true, {"2021>2021:70@5", "2021>2023:50@6", "2024>2019:40@9", "2024>2024:60@5"}, 0, 0},
        // Not limited: 160 sold of 100; the carry-over goes.
        {false, {"2021>2021:70@5", "2021>2023:50@6", "2024>2019:40@9", "2024>2024:70@5", "2024>2026:50@6"}, 0, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limited);
        const auto out = plan.copyYear(*comm, 2021, 2024, c.limited);
        EXPECT_EQ(sales(), c.sales);
        EXPECT_EQ(comm->Reste[14], c.rest);
        EXPECT_EQ(out.rest, c.restBeforeFloor);
        farm.LesVentes.add(new CL_QuantPrix(&wheat, 2024, 2030, 100, 0));
    }
    // A year past the twenty: nothing copied.
    const auto before = sales();
    plan.copyYear(*comm, 2021, 2031, false);
    EXPECT_EQ(sales(), before);
    // A carry-over left with less to carry is cut to the rest.
    farm.LesVentes.clear();
    sale(2024, 2024, 30);
    sale(2024, 2030, 70, 0);
    plan.replaceCarryOver(&wheat, 2024, 25);
    EXPECT_EQ(sales(), (std::vector<std::string>{"2024>2024:30@10", "2024>2030:25@0"}));
    sale(2024, 2025, 200);
    plan.resetRest(*comm);
    EXPECT_EQ(comm->Reste[14], 0);
}

TEST_F(SalesPlanTest, DeletingOneProductOrAll) {
    CL_Item barley;
    barley.No = 2;
    sale(2020, 2021, 1);
    farm.LesVentes.add(new CL_QuantPrix(&barley, 2020, 2021, 2, 0));
    plan.deleteProduct(&wheat);
    ASSERT_EQ(farm.LesVentes.Count(), 1);
    EXPECT_EQ(farm.LesVentes[0]->Item, &barley);
    sale(2020, 2021, 1);
    plan.deleteAll();
    EXPECT_TRUE(farm.LesVentes.empty());
}

// Each change the plan makes to the farm's sales is a store of the farm's sales plan,
// said to the data set for that farm; what only reads them says nothing.
TEST_F(SalesPlanTest, EveryChangeOfTheSalesIsAStoreOfTheFarmsSalesPlan) {
    produce(1, 100);
    produce(4, 100);
    sale(2021, 2021, 70, 5);
    sale(2021, 2030, 30, 0);
    struct Case {
        const char* what;
        std::function<void()> act;
        bool changes;
    };
    const std::vector<Case> cases = {
        {"the rest worked out", [&] { plan.resetRest(*comm); }, false},
        {"the shown sales listed", [&] { (void)plan.shownSales(&wheat, 2021); }, false},
        {"a sale inserted", [&] { plan.insertSale(0, &wheat, 2021, 2022, 10, 5); }, true},
        {"a carry-over replaced", [&] { plan.replaceCarryOver(&wheat, 2021, 20); }, true},
        {"the shown sales of a year removed", [&] { plan.SupVentesAn(&wheat, 2021); }, true},
        {"a year's sales copied", [&] { plan.copyYear(*comm, 2021, 2024, true); }, true},
        {"the rests carried over", [&] { plan.ReporterReste(*comm); }, true},
        {"the carry-overs dropped", [&] { plan.dropCarryOvers(&wheat); }, true},
        {"a product's sales deleted", [&] { plan.deleteProduct(&wheat); }, true},
        {"every sale deleted", [&] { plan.deleteAll(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const unsigned long farmStores = farm.Stores;
        const unsigned long stores = data.storesOf(tarvel::model::StoreKind::SalesPlan);
        c.act();
        EXPECT_EQ(farm.Stores > farmStores, c.changes);
        EXPECT_EQ(data.storesOf(tarvel::model::StoreKind::SalesPlan) > stores, c.changes);
    }
}

}  // namespace
