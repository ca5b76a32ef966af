/*
 * Checks how a treasury line spreads ten years of amounts over a table of 120 months, gathers VAT
 * and fills its grid row. The tests build a line from results or from ready month arrays, call
 * Repartir where keys must be applied, then read the pairs, the caller's arrays or the cells.
 * Month 0 is January of the first year, and month m in the key of year y lands on 12 * y + m - 13;
 * what falls outside the table is dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "model/CL_AgriRes.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "treasury/CL_TresoMens.h"

using namespace tarvel::treasury;

namespace {

// A results line with its own item, VAT rate, unit and keys.
struct Spread {
    CL_Tva rate;
    CL_SystemeUnite unit{"kg", "t", "", 1000, 1};
    CL_Item item;
    // Held through pointers so that the addresses returned by key() stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<CL_Repart>> keys;
    CL_ItemRepart record;
    CL_QuanVal line;

    explicit Spread(float vatRate) {
        rate.Taux = vatRate;
        item.Nom = "Blé";
        item.Tva = vatRate != 0 ? &rate : nullptr;
        item.Systeme = &unit;
        // The parts are tied by raw address, so a Spread must stay where it was built: a moved one
        // would still point into the old object.
        line.Item = &item;
        line.Repart = &record;
    }
    CL_Repart* key(std::vector<CL_IntFloat> pairs) {
        keys.push_back(std::make_unique<CL_Repart>());
        keys.back()->Detail = std::move(pairs);
        return keys.back().get();
    }
    void valueKey(int year, CL_Repart* k) { record.RepartV[year] = k; }
};

// The months of a line as the sums of their pairs.
std::map<int, float> months(const CL_TresoMens& l) {
    // A month starts at 0 on first use, so a pair worth 0 still leaves an entry. LesMois must not
    // be null.
    std::map<int, float> out;
    for (const CL_IntFloat& p : *l.LesMois) out[p.Mois] += p.Valeur;
    return out;
}

TEST(TresoLine, SpreadingFollowsTheKeysYearByYear) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::vector<CL_IntFloat>>> keys;  // year, pairs
        float amount;
        std::map<int, float> expected;
        float vat;  // total VAT at 20 %
    };
    // For the 95 % key, year 3 and month 18 give 12 * 3 + 18 - 13 = 41, and 200 * 0.95 = 190
    // carries 38 of VAT. After the table, month 24 of year 9 is 119 and month 25 would be 120, so
    // only half of the 1000 counts.
    const std::vector<Case> cases = {
        // Month 13 of year 0 is January of the first year.
        {"january", {{0, {{13, 100}}}}, 1200, {{0, 1200}}, 240},
        // Months of the year before the first, and after the last, are dropped with their VAT.
        {"before the table", {{0, {{12, 50}, {13, 50}}}}, 1000, {{0, 500}}, 100},
        {"after the table", {{9, {{24, 50}, {25, 50}}}}, 1000, {{119, 500}}, 100},
        // Year 0's month 25 and year 1's month 13 are both January of year 1.
        {"overlapping years", {{0, {{25, 40}}}, {1, {{13, 60}}}}, 1000, {{12, 1000}}, 200},
        // Percentages are not normalised.
        {"95 % key", {{3, {{18, 95}}}}, 200, {{41, 190}}, 38},
        // A zero amount with a key still makes its month.
        {"zero amount", {{2, {{13, 100}}}}, 0, {{24, 0}}, 0},
    };
    for (const Case& c : cases) {
        Spread s(20);
        // Every year gets the amount, but only years with a key may appear, so spreading a keyless
        // year would fail the comparison.
        for (int y = 0; y < 10; ++y) s.line.Val[y] = c.amount;
        for (const auto& [year, pairs] : c.keys) s.valueKey(year, s.key(pairs));
        CL_TresoMens l(s.line, kValues, 0);
        MonthArray vat = {};
        l.Repartir(vat);
        EXPECT_EQ(l.AvecValeurs, 1) << c.name;
        EXPECT_EQ(months(l), c.expected) << c.name;
        float total = 0;
        for (float v : vat) total += v;
        EXPECT_NEAR(total, c.vat, 1e-3) << c.name;
    }
}

TEST(TresoLine, LineWithoutKeyOrRecordShowsQuestionMarkAndAddsNothing) {
    Spread keyless(20);
    keyless.line.Val[0] = 500;
    Spread recordless(20);
    recordless.line.Repart = nullptr;
    // One line has a record without a key, the other no record at all; both must end the same way.
    for (Spread* s : {&keyless, &recordless}) {
        CL_TresoMens l(s->line, kValues, 1);
        MonthArray vat = {}, sum = {};
        l.Repartir(vat);
        l.AjouterA(sum);
        EXPECT_EQ(l.AvecValeurs, 0);
        EXPECT_EQ(std::count(vat, vat + kMonths, 0.0f), kMonths);
        EXPECT_EQ(std::count(sum, sum + kMonths, 0.0f), kMonths);
        CellTable g(kValueColumns, 2);
        l.AffGrille(g, 1, 0);
        EXPECT_EQ(g.cell(0, 1), "      Blé");
        EXPECT_EQ(g.cell(1, 1), "?");
        for (int c = kFirstValueMonthColumn; c < kValueColumns; ++c) EXPECT_EQ(g.cell(c, 1), "");
    }
}

TEST(TresoLine, QuantitiesUseTheQuantityKeysAndCarryNoVat) {
    Spread s(20);
    s.line.Qte[1] = 30;
    s.line.Val[1] = 900;
    // The two keys name different months on purpose: using the wrong one would give 900 at month
    // 12, not 30 at 12 + 15 - 13 = 14.
    s.record.RepartQ[1] = s.key({{15, 100}});
    s.record.RepartV[1] = s.key({{13, 100}});
    CL_TresoMens l(s.line, kQuantities, 1);
    MonthArray vat = {};
    l.Repartir(vat);
    EXPECT_EQ(months(l), (std::map<int, float>{{14, 30}}));
    EXPECT_EQ(std::count(vat, vat + kMonths, 0.0f), kMonths);
    // The quantity grid shows the unit and never negates.
    CellTable g(kQuantityColumns, 2);
    l.AffGrilleQuant(g, 1, 0);
    EXPECT_EQ(g.cell(1, 1), "t");
    EXPECT_EQ(g.cell(2, 1), "");
    EXPECT_EQ(g.cell(14 + kFirstQuantityMonthColumn, 1), "30");
}

TEST(TresoLine, ConstructorsFromMonthsKeepTheirOrderAndForm) {
    MonthArray in = {}, out = {};
    in[3] = 10;
    in[1] = 5;
    out[2] = 7;
    // Incoming months come first in month order, then the outgoing ones negated. The groups are
    // not merged, and a month at 0 gives no pair.
    CL_TresoMens two("Prêt", in, out, 0, CL_TresoMens::ItemRow);
    ASSERT_TRUE(two.LesMois);
    std::vector<std::pair<int, float>> pairs;
    for (const CL_IntFloat& p : *two.LesMois) pairs.emplace_back(p.Mois, p.Valeur);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, float>>{{1, 5}, {3, 10}, {2, -7}}));

    // Here the outgoing amount comes first, 10000 in month 15, before the 3000 of month 40. An
    // amount of 0, as in onlyIn, gives no pair.
    CL_TresoMens single("Tracteur", 3000, 40, 10000, 15, 0, CL_TresoMens::ItemRow);
    pairs.clear();
    for (const CL_IntFloat& p : *single.LesMois) pairs.emplace_back(p.Mois, p.Valeur);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, float>>{{15, -10000}, {40, 3000}}));
    CL_TresoMens onlyIn("Sub", 2000, 17, 0, 0, 0, CL_TresoMens::ItemRow);
    EXPECT_EQ(onlyIn.LesMois->size(), 1u);

    // The last argument picks the storage: true keeps pairs of the nonzero months in LesMois,
    // false a whole array in ValMois. The other pointer stays null, so readers must handle both
    // forms.
    CL_TresoMens sparse("T", in, 0, CL_TresoMens::GrandTotal, true);
    CL_TresoMens full("T", in, 0, CL_TresoMens::GrandTotal, false);
    EXPECT_EQ(sparse.LesMois->size(), 2u);
    EXPECT_FALSE(sparse.ValMois);
    ASSERT_TRUE(full.ValMois);
    EXPECT_FALSE(full.LesMois);
    // Both sum and copy the same months.
    MonthArray a = {}, b = {};
    sparse.VersTableau(a);
    full.VersTableau(b);
    EXPECT_TRUE(std::equal(a, a + kMonths, b));
    EXPECT_EQ(a[3], 10);

    // A title has neither form, so Repartir must cope with two null pointers; AvecValeurs still
    // ends at 1, unlike a line lacking its key.
    CL_TresoMens title("Finance", 0, CL_TresoMens::SectionTitle);
    EXPECT_FALSE(title.LesMois);
    EXPECT_FALSE(title.ValMois);
    MonthArray vat = {};
    title.Repartir(vat);
    EXPECT_EQ(title.AvecValeurs, 1);
    for (CL_TresoMens* l : {&two, &single, &sparse, &title}) EXPECT_EQ(l->Marque, ' ');
}

TEST(TresoLine, MinMaxOverARange) {
    MonthArray neg = {};
    neg[0] = -5;
    neg[4] = -1;
    float lo, hi;
    // Every month negative: the maximum stays at the smallest positive normal float.
    CL_TresoMens sparse("n", neg, 0, CL_TresoMens::GrandTotal, true);
    sparse.MinMax(lo, hi, 0, kMonths);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, FLT_MIN);
    EXPECT_EQ(FLT_MIN, std::ldexp(1.0f, -126));
    // A full line counts every month of the range, zeros included (which stay below
    // the maximum's start).
    neg[9] = 3;
    CL_TresoMens full("n", neg, 0, CL_TresoMens::GrandTotal, false);
    full.MinMax(lo, hi, 1, 6);
    EXPECT_EQ(lo, -1);
    EXPECT_EQ(hi, FLT_MIN);
    full.MinMax(lo, hi, 0, kMonths);
    EXPECT_EQ(lo, -5);
    EXPECT_EQ(hi, 3);
    // No value in the range: both start values.
    sparse.MinMax(lo, hi, 5, 100);
    EXPECT_EQ(lo, FLT_MAX);
    EXPECT_EQ(hi, FLT_MIN);
    // Pairs of one month read as their sum.
    MonthArray in = {}, out = {};
    in[7] = 100;
    out[7] = 30;
    // Month 7 holds the pairs 100 and -30; read one by one they would give -30 and 100 instead of
    // 70 twice.
    CL_TresoMens both("b", in, out, 0, CL_TresoMens::ItemRow);
    both.MinMax(lo, hi, 0, kMonths);
    EXPECT_EQ(lo, 70);
    EXPECT_EQ(hi, 70);
}

TEST(TresoLine, GridRowsShowTitlesSignsAndDecimals) {
    MonthArray v = {};
    v[0] = 100;
    v[1] = 1234.5f;
    struct Case {
        int type, sign;
        const char* title;
        const char* jan;  // month 0 shown
        const char* feb;
    };
    // The type sets the indent and suffix, and a sign of 1 negates. Both title types stay without
    // figures though they get the same months. With no decimals 1234.5 rounds away from zero to 1
    // 235, not to the even 1 234.
    const Case cases[] = {
        {CL_TresoMens::Subtotal, 1, "   X", "-100", "-1 235"},
        {CL_TresoMens::FamilyTotal, 0, "X Total ht", "100", "1 235"},
        {CL_TresoMens::ItemRow, 0, "      X", "100", "1 235"},
        {CL_TresoMens::GroupTitle, 0, "   X", "", ""},
        {CL_TresoMens::SectionTitle, 0, "X", "", ""},
        {CL_TresoMens::GrandTotal, 1, "X", "-100", "-1 235"},
        {CL_TresoMens::VatRow, 0, "   X", "100", "1 235"},
    };
    for (const Case& c : cases) {
        CL_TresoMens l("X", v, c.sign, c.type, true);
        CellTable g(kValueColumns, 2);
        EXPECT_TRUE(l.AffGrille(g, 1, 0));
        EXPECT_EQ(g.cell(0, 1), c.title) << c.type;
        EXPECT_EQ(g.cell(2, 1), c.jan) << c.type;
        EXPECT_EQ(g.cell(3, 1), c.feb) << c.type;
        EXPECT_EQ(g.cell(4, 1), "") << c.type;
    }
    CL_TresoMens l("X", v, 0, CL_TresoMens::ItemRow, false);
    CellTable g(kValueColumns, 2);
    l.AffGrille(g, 1, 2);
    EXPECT_EQ(g.cell(3, 1), "1 234.50");
    CL_TresoMens odd("X", v, 0, 179, true);
    EXPECT_FALSE(odd.AffGrille(g, 1, 0));
    EXPECT_FALSE(odd.AffGrilleQuant(g, 1, 0));
}

}  // namespace
