/*
 * Checks the printouts of quantities, externalities, output states and comparisons, and the cash
 * synthesis, on a small farm whose results are really calculated. SetUp adds a crop to the base
 * fixture's farm and runs CalculAgri; a test may then alter the results or unit systems before
 * building a printout from source(). The Imp functions return rows that hold numbers, and cell()
 * turns a number into text later. Expected rows are written with small helpers and compared mostly
 * through a text description, so that a failure can be read.
 */
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/calc/farm_calculation_fixture.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Troupeau.h"
#include "output/quantity_printout.h"
#include "output/text_report.h"

using namespace tarvel::output;
using tarvel::calc::CalculAgri;
using tarvel::model::ResultMode;

namespace {

using Values = std::array<float, 10>;

// The indent follows from the kind through rowIndent. Digits of -1 mean that the row has no
// precision of its own and takes the window's.
QuantityRow row(RowKind kind, std::uint32_t colour, std::string title, std::string unit = {}, Values values = {},
                int digits = -1) {
    return {kind, colour, std::move(title), std::move(unit), values, rowIndent(kind), digits};
}
QuantityRow title(std::string text) { return row(RowKind::Title, kRowBlack, std::move(text)); }
QuantityRow subTitle(std::string text) { return row(RowKind::SubTitle, kRowNavy, std::move(text)); }
QuantityRow valueRow(std::string name, std::string unit, Values values, int digits = -1) {
    return row(RowKind::Values, kRowNavy, std::move(name), std::move(unit), values, digits);
}

// Lists the rows as text for readable failures. Colour and indent are left out, which is why some
// tests also compare the rows themselves.
std::string describe(const std::vector<QuantityRow>& rows) {
    std::string out;
    for (const QuantityRow& r : rows) {
        out += std::to_string(static_cast<int>(r.kind)) + " " + r.title + " [" + r.unit + "]";
        for (float v : r.values) out += " " + std::to_string(v);
        out += " d" + std::to_string(r.digits) + "\n";
    }
    return out;
}

// The farm of the calculation tests with a wheat crop (Blé in a unit system of
// farm unit "t" and regional unit "kt", 1000 t to the kt), a herd of cows sold,
// and its results computed.
class QuantityPrintouts : public FarmCalculationTest {
protected:
    void SetUp() override {
        // Must run first, because the farm and the items used below come from the base fixture.
        FarmCalculationTest::SetUp();
        CL_Atelier* crop = activity(V_Culture, "Blé tendre", 15, 3);
        // The three quantities per unit of area count for the year before the crop, its own year
        // and the year after. Straw, at 3 and 1, gives 3 x 10 = 30 in the first year, then 3 x 10
        // + 1 x 10 = 40, then 3 x 12 + 1 x 10 = 46.
        line(crop->V_Produit, ble, {0, 60, 0});
        line(crop->V_Produit, paille, {0, 3, 1});
        line(crop->V_Charge, semence, {2, 1, 0});
        line(crop->V_Charge, engrais, {0, 100, 0});
        line(crop->V_Externalite, co2, {0, 5, 0});
        line(crop->V_Externalite, haies, {1, 0, 0});
        // Areas for the ten years. The gap before the last one makes shifts between years visible:
        // seed, at 2 for the year before the crop, gives 2 x 8 = 16 in the ninth year, when
        // nothing is grown.
        cropRow(crop, {10, 10, 12, 0, 0, 0, 0, 0, 0, 8});
        CalculAgri(*farm);
        // CO2 thus keeps 5 x 10 = 50 under the label t, whereas Blé, which had its unit system
        // during the calculation, went from 60 x 10 = 600 to 60.
        co2->Systeme = quintal;  // after the calculation, which would convert its quantities
    }

    // Heads sold by a herd, as its simulation leaves them.
    void herdSelling(std::initializer_list<std::pair<std::string, Values>> sold) {
        // The heads are set directly after CalculAgri has run, so they reach the printout without
        // a new calculation. The call must come before the printout is built.
        auto* cattle = category(V_CatBestiaux, "Bovins");
        auto* herd = new CL_Troupeau;
        herd->CatBestiaux = cattle;
        for (const auto& [name, heads] : sold) {
            auto* kind = new CL_Bestiaux;
            kind->Nom = name;
            V_Bestiaux.insNouveau(kind);
            auto* inv = new CL_InvAni;
            inv->Animal = kind;
            // Values has ten numbers, those not given being zero, so effVendu is filled for all
            // ten years.
            std::copy(heads.begin(), heads.end(), inv->effVendu);
            herd->LesInvAni.ins(inv);
        }
        farm->LesTroupeaux.add(herd);
    }

    // The farm name printed is the text given here, and the mode decides between farm and regional
    // units.
    PrintoutFarm source(ResultMode mode = ResultMode::SingleFarm, int decimals = 0) {
        return {programDataSet(), *farm, mode, "Ferme (saisie)", decimals};
    }

    QuantityPrintoutTexts texts;
};

TEST_F(QuantityPrintouts, QuantitiesOfProductsHerdsAndCharges) {
    // Génisse sells nothing in the ten years and gets no row.
    herdSelling({{"Vache", {5, 0, 4}}, {"Génisse", {}}});
    const auto p = ImpQuantites(122, source(), texts);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title, "Quantités");
    EXPECT_EQ(p->farmName, "Ferme (saisie)");
    EXPECT_EQ(p->unitHeader, "Unité");
    EXPECT_EQ(p->years, (std::array<int, 10>{2020, 2021, 2022, 2023, 2024, 2025, 2026, 2027, 2028, 2029}));
    // The unused category "Fruits" is left out; no totals.
    const std::vector<QuantityRow> expected = {
        title("Produits"),
        subTitle("Céréales"),
        valueRow("Blé", "t", {60, 60, 72, 0, 0, 0, 0, 0, 0, 48}),
        valueRow("Paille", "", {30, 40, 46, 12, 0, 0, 0, 0, 0, 24}),
        subTitle("Animaux vendus"),
        valueRow("Vache", "têtes", {5, 0, 4}),
        title("Charges"),
        subTitle("Intrants"),
        valueRow("Semence", "", {30, 34, 12, 0, 0, 0, 0, 0, 16, 24}),
        valueRow("Engrais", "", {1000, 1000, 1200, 0, 0, 0, 0, 0, 0, 800}),
    };
    // The seed's last value, 24, is 8 + 2 x 8: for charges, the area after the last year is taken
    // to be the last one again.
    EXPECT_EQ(describe(p->rows), describe(expected));
    // Compared whole as well, for the colour and indent that describe leaves out.
    EXPECT_EQ(p->rows, expected);
}

// A category marked as used shows its sub-title though the farm has no line in it;
// a farm without charges has no charges block.
TEST_F(QuantityPrintouts, UsedCategoriesWithoutLinesAndEmptyBlocks) {
    inutilisee->Flag = 'O';
    // Clears the computed charge lines while the crop keeps its own, so the missing block shows
    // that the printout reads the results and not the activities.
    farm->Resultat->QVCharge->purge();
    const auto p = ImpQuantites(122, source(), texts);
    ASSERT_TRUE(p);
    const std::vector<QuantityRow> expected = {
        title("Produits"),
        subTitle("Céréales"),
        valueRow("Blé", "t", {60, 60, 72, 0, 0, 0, 0, 0, 0, 48}),
        valueRow("Paille", "", {30, 40, 46, 12, 0, 0, 0, 0, 0, 24}),
        subTitle("Fruits"),
    };
    EXPECT_EQ(describe(p->rows), describe(expected));
}

// A total or a set prints its product and charge quantities under the regional unit as
// computed, but its externalities brought to the regional unit.
TEST_F(QuantityPrintouts, ExternalitiesInFarmAndInRegionalUnits) {
    // Output 21 has two titles and no category sub-titles. Hedges count 1 for the year before the
    // crop, so the ninth year gets the last area, 8. Their last value is 0: unlike seed, they
    // assume no area after the ten years.
    const auto single = ImpQuantites(21, source(), texts);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->title, "Externalités");
    EXPECT_EQ(describe(single->rows), describe({
                                          title("Externalités négatives"),
                                          valueRow("CO2", "t", {50, 50, 60, 0, 0, 0, 0, 0, 0, 40}),
                                          title("Externalités positives"),
                                          valueRow("Haies", "", {10, 12, 0, 0, 0, 0, 0, 0, 8, 0}),
                                      }));

    // Both modes follow the same rule: 50 t of CO2 divided by 1000 gives 0.05 kt. Hedges have no
    // unit system and keep their numbers.
    for (ResultMode regional : {ResultMode::Total, ResultMode::SetMember}) {
        const auto total = ImpQuantites(21, source(regional), texts);
        ASSERT_TRUE(total);
        EXPECT_EQ(describe(total->rows), describe({
                                             title("Externalités négatives"),
                                             valueRow("CO2", "kt", {0.05f, 0.05f, 0.06f, 0, 0, 0, 0, 0, 0, 0.04f}),
                                             title("Externalités positives"),
                                             valueRow("Haies", "", {10, 12, 0, 0, 0, 0, 0, 0, 8, 0}),
                                         }));
        const auto quantities = ImpQuantites(122, source(regional), texts);
        ASSERT_TRUE(quantities);
        // Row 2 is the first item, after the title and the sub-title. Its label becomes kt but the
        // 60 is not divided.
        EXPECT_EQ(quantities->rows[2], valueRow("Blé", "kt", {60, 60, 72, 0, 0, 0, 0, 0, 0, 48}));
    }
    // A unit system without a regional ratio leaves the quantities as computed.
    quintal->Ratio32 = 0;
    const auto noRatio = ImpQuantites(21, source(ResultMode::Total), texts);
    ASSERT_TRUE(noRatio);
    EXPECT_EQ(noRatio->rows[1], valueRow("CO2", "kt", {50, 50, 60, 0, 0, 0, 0, 0, 0, 40}));
}

TEST_F(QuantityPrintouts, OnlyQuantitiesAndExternalities) {
    // 20, 121 and 123 are neighbours of the two accepted numbers, 21 and 122, and must give
    // nothing.
    for (int output : {0, 20, 50, 121, 123}) EXPECT_FALSE(ImpQuantites(output, source(), texts)) << output;
}

TEST_F(QuantityPrintouts, CellsTakeTheRowsDecimalsOrTheWindows) {
    QuantityPrintout p;
    const QuantityRow own = valueRow("x", "", {1234.567f, 0, -0.5f}, 1);
    // This row follows the window, so 1234.567 gives 1 235 at 0 decimals and 1 234.57 at 2, while
    // the row above gives 1 234.6 at both. A zero prints as an empty cell in either.
    const QuantityRow window = valueRow("y", "", {1234.567f, 0, -1234567.0f});
    struct Case {
        const QuantityRow& row;
        int decimals, year;
        const char* text;
    } cases[] = {
        {own, 0, 0, "1 234.6"}, {own, 2, 0, "1 234.6"}, {own, 0, 1, ""},   {own, 0, 2, "-0.5"},
        {window, 0, 0, "1 235"}, {window, 2, 0, "1 234.57"}, {window, 2, 1, ""}, {window, 0, 2, "-1 234 567"},
    };
    for (const Case& c : cases) {
        p.decimals = c.decimals;
        EXPECT_EQ(p.cell(c.row, c.year), c.text) << c.row.title << " " << c.decimals << " " << c.year;
    }
    p.decimals = 2;
    // A rule shows no figure, even with a value of 5 in the row.
    EXPECT_EQ(p.cell(row(RowKind::Rule, kRowBlack, "", "", {5}), 0), "");
}

// An output state: layout lines as rules, blank rows and titles; every other element
// bound to the farm, its values copied into the row.
TEST_F(QuantityPrintouts, AnOutputStatesRows) {
    CL_EtatSortie state;
    state.Nom = "Mon état";
    // Returns the element it inserts, so that the test can go on filling it in once it has joined
    // the state.
    auto add = [&](CL_Elt* e) {
        state.LesElts->ins(e);
        return e;
    };
    add(CL_Elt::forLayout(CL_Elt::LayoutTitle))->Nom = "Récolte";
    CL_Elt* wheatQuantity = add(new CL_Elt);
    wheatQuantity->Nature = 22;
    wheatQuantity->NoItemElt = ble->No;
    wheatQuantity->Item = ble;
    // displayName joins this text and the item's name, giving Quantité :Blé.
    wheatQuantity->NomPoste = "Quantité";
    add(CL_Elt::forLayout(CL_Elt::LayoutRule));
    add(CL_Elt::forLayout(104));
    add(CL_Elt::forLayout(106));  // a layout kind no printout has: nothing
    CL_Elt* strawQuantity = add(new CL_Elt);
    strawQuantity->Nature = 22;
    strawQuantity->NoItemElt = paille->No;
    strawQuantity->Item = paille;
    strawQuantity->NomPoste = "Quantité";
    // Wheat leaves Digits alone and its row gets 0; straw asks for 2. Both rows then carry their
    // own precision, so the window's 2 decides neither.
    strawQuantity->Digits = 2;

    std::vector<std::string> bound;
    // The caller supplies the binding. ImpEtat calls it on the elements that are not layout, in
    // the state's order, before their values go into the rows; here it completes them from the
    // computed farm.
    const auto p = ImpEtat(
        state, source(ResultMode::SingleFarm, 2),
        [&](CL_Elt& e) {
            bound.push_back(e.displayName());
            tarvel::calc::CompleteElt(programDataSet(), e, farm);
        },
        texts);
    EXPECT_EQ(bound, (std::vector<std::string>{"Quantité :Blé", "Quantité :Paille"}));
    EXPECT_EQ(p.title, "Mon état");
    EXPECT_EQ(p.farmName, "Ferme (saisie)");
    EXPECT_EQ(p.decimals, 2);
    const std::vector<QuantityRow> expected = {
        title("Récolte"),
        valueRow("Quantité :Blé", "t", {60, 60, 72, 0, 0, 0, 0, 0, 0, 48}, 0),
        row(RowKind::Rule, kRowBlack, ""),
        row(RowKind::Blank, kRowBlack, ""),
        valueRow("Quantité :Paille", "  ", {30, 40, 46, 12, 0, 0, 0, 0, 0, 24}, 2),
    };
    EXPECT_EQ(describe(p.rows), describe(expected));
    EXPECT_EQ(p.rows, expected);
    // The rows keep their values when the results change.
    resultLine(farm->Resultat->QVProduit, ble)->Qte[0] = 1;
    EXPECT_EQ(p.rows[1].values[0], 60);
}

TEST_F(QuantityPrintouts, AnOutputStateOfLayoutLinesOnly) {
    CL_EtatSortie state;
    state.Nom = "Vide";
    // Kinds 105, 103 and 104 become a title, a rule and a blank row. The title is empty because
    // Nom is not set.
    for (int kind : {105, 103, 104}) state.LesElts->ins(CL_Elt::forLayout(kind));
    int bound = 0;
    const auto p = ImpEtat(state, source(), [&](CL_Elt&) { ++bound; }, texts);
    // There is nothing to bind, so the callback is not called, yet the years are still filled in.
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(p.years[0], 2020);
    EXPECT_EQ(p.rows, (std::vector<QuantityRow>{title(""), row(RowKind::Rule, kRowBlack, ""),
                                                row(RowKind::Blank, kRowBlack, "")}));
}

// A comparison: the elements the caller prepared, named by their own text; more than
// two decimals become none, in the element too.
TEST_F(QuantityPrintouts, AComparisonsRowsAndHeading) {
    CL_EtatSortie series;
    series.Nom = "Rendements";
    // Owns the elements, while the list given to ImpComparaison holds plain pointers. When this
    // vector grows it moves the owners, not the elements, so those pointers stay valid.
    std::vector<std::unique_ptr<CL_Elt>> owned;
    // Makes an element that carries its own figures, since a comparison has no binding callback to
    // fetch them. The item still provides the unit, t.
    auto element = [&](std::string name, int digits, Values values) {
        auto e = std::make_unique<CL_Elt>();
        e->Nature = 22;
        e->Item = ble;
        e->Nom = std::move(name);
        e->Digits = digits;
        e->useOwnValues();
        std::copy(values.begin(), values.end(), e->OwnValeur);
        owned.push_back(std::move(e));
        return owned.back().get();
    };
    std::unique_ptr<CL_Elt> heading(CL_Elt::forLayout(CL_Elt::LayoutTitle));
    heading->Nom = "Blé";
    std::vector<CL_Elt*> elements = {heading.get(), element("Ferme A", 3, {1.5f, 2}), element("Ferme B", 1, {7}),
                                     element("Ferme C", 2, {})};
    const QuantityPrintout p = ImpComparaison(series, elements, source(), texts);
    // The heading comes from the texts, not from the farm name in source().
    EXPECT_EQ(p.farmName, "Comparaison");
    EXPECT_EQ(p.title, "Rendements");
    EXPECT_EQ(p.years[9], 2029);
    // Ferme C keeps its row though its values are all zero, unlike a kind of animal with no sales.
    EXPECT_EQ(describe(p.rows), describe({
                                    title("Blé"),
                                    valueRow("Ferme A", "t", {1.5f, 2}, 0),
                                    valueRow("Ferme B", "t", {7}, 1),
                                    valueRow("Ferme C", "t", {}, 2),
                                }));
    // The 3 is reset in the caller's element and not just in the row. The 1 is within the limit
    // and stays.
    EXPECT_EQ(elements[1]->Digits, 0);
    EXPECT_EQ(elements[2]->Digits, 1);
}

}  // namespace

namespace {

// The cash synthesis of the same computed farm: the category totals and the margin
// are the calculation's own, under the rows they add up.
TEST_F(QuantityPrintouts, TheCashSynthesisOfTheComputedFarm) {
    TextReport report;
    report.Initialise("", "");
    report.EcrireSynthese({programDataSet(), *farm, ResultMode::SingleFarm, nullptr});
    std::vector<std::string> rows;
    // Keeps the rows with figures: set in Courier, with a label starting after six blanks and text
    // beyond position 43. The first 43 characters hold the label and the first value.
    for (const TextReportLine& l : report.lines())
        if (l.font == "Courier" && l.text.size() > 43 && l.text[0] == ' ' && l.text[6] != ' ')
            rows.push_back(l.text.substr(0, 43));
    auto row = [](const std::string& label, const std::string& value) {
        // Six blanks, then 37 characters shared by the label and the right-aligned value, which
        // matches the 43 kept above.
        return std::string(6, ' ') + label + std::string(37 - label.size() - value.size(), ' ') + value;
    };
    // The totals follow from the rows: 12 000 + 900 = 12 900 and 1 500 + 2 000 = 3 500, so the
    // margin is 12 900 - 3 500 = 9 400.
    const std::vector<std::string> expected = {
        row("Blé", "12 000"), row("Paille", "900"), row("total", "12 900"), row("TOTAL", "12 900"),
        row("Semence", "1 500"), row("Engrais", "2 000"), row("total", "3 500"), row("TOTAL", "3 500"),
        row("MARGE", "9 400"),
    };
    // Asserted before the comparison, which copies the first nine rows and would run past the end
    // of a shorter list.
    ASSERT_GE(rows.size(), expected.size()) << report.plainText();
    EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + static_cast<long>(expected.size())), expected)
        << report.plainText();
}

}  // namespace

namespace {

// A farm not computed yet: the headings, no rows, nothing read from results it has not.
TEST_F(QuantityPrintouts, AFarmWithoutResults) {
    delete farm->Resultat;
    // Null is how the farm shows that it has no results; left at the deleted address, the pointer
    // would be followed by the printouts.
    farm->Resultat = nullptr;
    for (int output : {21, 122}) {
        const auto p = ImpQuantites(output, source(), texts);
        ASSERT_TRUE(p);
        // The printout itself exists and has its years, which therefore do not depend on the
        // results.
        EXPECT_TRUE(p->rows.empty()) << output;
        EXPECT_EQ(p->years[0], 2020);
    }
    TextReport report;
    report.Initialise("", "date");
    report.EcrireSynthese({programDataSet(), *farm, ResultMode::SingleFarm, nullptr});
    // The year line, starting at 2020, is the last of the four; nothing follows it without
    // results.
    ASSERT_EQ(report.lines().size(), 4u);
    EXPECT_EQ(report.lines()[3].text, TextReport::yearLineText(2020));
}

}  // namespace
