#include <gtest/gtest.h>

#include "dict/dictionary_checks.h"

using namespace tarvel::dict;

namespace {

// Each key stands for its own text, with the row placeholder where it has one.
std::string keyText(const std::string& key) {
    if (key == "L_PasMonnaie" || key == "L_PlusMonnaie" || key.rfind("LC_", 0) == 0) return key;
    return key + " %d";
}

UnitSystemRow good(int row, const char* currency = "  N") {
    return {row, "q", "q", "T", "1", "10", currency};
}

}  // namespace

TEST(UnitSystemChecks, ValidRowsWithOneCurrencyPass) {
    EXPECT_TRUE(checkUnitSystems({good(1, "  O"), good(2), {3, "L", "1000L", "1000L", "1000", "1", "n"}}, keyText)
                    .empty());
}

TEST(UnitSystemChecks, EachMissingOrZeroCellIsReportedWithItsRow) {
    struct Case {
        UnitSystemRow row;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {{4, "", "b", "c", "2", "3", "O"}, {"L_PasUniteAtelier 4"}},
        {{4, "a", " ", "c", "2", "3", "O"}, {"L_PasUniteEntreprise 4"}},
        {{4, "a", "b", "", "2", "3", "O"}, {"L_Pas_UniteRegion 4"}},
        {{4, "a", "b", "c", "", "3", "O"}, {"L_PasRatio21 4"}},
        {{4, "a", "b", "c", "0", "3", "O"}, {"L_Ratio21Nul 4"}},
        {{4, "a", "b", "c", "2", "", "O"}, {"L_PasRatio31 4"}},
        {{4, "a", "b", "c", "2", "0", "O"}, {"L_Ratio31Nul 4"}},
        // a ratio that is no number is told, never read as the digits it holds
        {{4, "a", "b", "c", "12abc", "3", "O"}, {"4  12abc  Ce n'est pas un nombre"}},
        {{4, "a", "b", "c", "2", "1e300", "O"}, {"4  1e300  Ce n'est pas un nombre"}},
        {{4, "a", "b", "c", "-1", "3", "O"}, {"4  -1  Nombre hors limites : de 0 \xE0 1 000 000 000 000 000"}},
        {{4, "a", "b", "b", "2", "1x", "O"}, {"4  1x  Ce n'est pas un nombre", "L_Ratio32Pas1 4"}},
    };
    for (const auto& c : cases) EXPECT_EQ(checkUnitSystems({c.row}, keyText), c.lines);
}

TEST(UnitSystemChecks, SameUnitOnTwoLevelsNeedsRatioOne) {
    auto lines = checkUnitSystems({{2, "kg", "kg", "t", "1.5", "1000", "O"}}, keyText);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "L_Ratio21Pas1 2");
    EXPECT_TRUE(checkUnitSystems({{2, "kg", "kg", "t", "1", "1000", "O"}}, keyText).empty());
    lines = checkUnitSystems({{3, "kg", "t", " t ", "1000", "2", "O"}}, keyText);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "L_Ratio32Pas1 3");
}

TEST(UnitSystemChecks, ExactlyOneCurrency) {
    EXPECT_EQ(checkUnitSystems({good(1), good(2)}, keyText), std::vector<std::string>{"L_PasMonnaie"});
    EXPECT_EQ(checkUnitSystems({good(1, "o"), good(2, " O")}, keyText), std::vector<std::string>{"L_PlusMonnaie"});
    EXPECT_EQ(checkUnitSystems({}, keyText), std::vector<std::string>{"L_PasMonnaie"});
}

TEST(UnitSystemChecks, CurrencyCellAndPickerLine) {
    EXPECT_TRUE(marksCurrency("  O"));
    EXPECT_TRUE(marksCurrency("oui"));
    EXPECT_FALSE(marksCurrency("  N"));
    EXPECT_FALSE(marksCurrency(""));
    EXPECT_EQ(unitSystemPickerLine("L", "1000L", "hectolitre"), "L      1000L  hectol");
}

// Headings and lines share their columns: each column as wide as its heading
// and at least 6; a caption that is not three words stands whole.
TEST(UnitSystemChecks, PickerHeadingsStandOverTheirColumns) {
    const UnitPickerColumns c = unitPickerColumns("Atelier        Entreprise         R\xE9gion");
    EXPECT_EQ(c.headings, (std::vector<std::string>{"Atelier", "Entreprise", "R\xE9gion"}));
    EXPECT_EQ(unitPickerHeading(c), "Atelier Entreprise R\xE9gion");
    EXPECT_EQ(unitSystemPickerLine("hectolitre", "L", "kL", c), "hectol  L          kL    ");
    const UnitPickerColumns odd = unitPickerColumns("Units of activity, farm, region");
    EXPECT_EQ(unitPickerHeading(odd), "Units of activity, farm, region");
    EXPECT_EQ(unitSystemPickerLine("L", "1000L", "hectolitre", odd), "L      1000L  hectol");
}

TEST(VatChecks, RowsAndProgramWideRates) {
    EXPECT_TRUE(checkVatRates({{1, "Normal", "20"}, {2, "Nul", "0"}}, true, true, keyText).empty());
    EXPECT_EQ(checkVatRates({{3, "", ""}}, true, true, keyText),
              (std::vector<std::string>{"LC_PasNom  3 ", "LC_PasTaux  3 "}));
    EXPECT_EQ(checkVatRates({}, false, false, keyText),
              (std::vector<std::string>{"LC_PasTvaDefaut ", "LC_PasTvaImmo "}));
    // A rate is a percentage: no letters, nothing beyond 100, never read as its digits.
    EXPECT_EQ(checkVatRates({{4, "A", "19.6%"}, {5, "B", "1e300"}, {6, "C", "120"}, {7, "D", "5,5"}}, true, true,
                            keyText),
              (std::vector<std::string>{"4  19.6%  Ce n'est pas un nombre", "5  1e300  Ce n'est pas un nombre",
                                        "6  120  Nombre hors limites : de 0 \xE0 100"}));
}

#include "dict/vector_order.h"
#include "model/CL_Tva.h"

TEST(VectorOrder, GridOrderFirstNothingLostNothingDoubled) {
    CL_Vecteur<CL_Tva> v;
    CL_Tva *a = new CL_Tva, *b = new CL_Tva, *c = new CL_Tva;
    v.insNouveau(a);
    v.insNouveau(b);
    v.insNouveau(c);
    CL_Tva stranger;
    tarvel::dict::reorderLike(v, {c, &stranger, a, c});
    ASSERT_EQ(v.Nbelt, 3);
    EXPECT_EQ(v[0], c);
    EXPECT_EQ(v[1], a);
    EXPECT_EQ(v[2], b);
    v.purge();
}
