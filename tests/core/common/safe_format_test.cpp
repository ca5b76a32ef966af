#include <gtest/gtest.h>

#include <clocale>
#include <vector>

#include "common/safe_format.h"

using namespace tarvel::shell;

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(SafeFormat, SubstitutesOnlyPlaceholdersOfTheExpectedKind) {
    const Case cases[] = {
        {"Le fichier %s n'existe pas", {textArg("/d/a.tvl")}, "Le fichier /d/a.tvl n'existe pas"},
        {"%s : pas de nom ligne %d", {textArg("Grille"), integerArg(7)}, "Grille : pas de nom ligne 7"},
        {"Version %.2f", {realArg(1.36)}, "Version 1.36"},
        {"Version %f", {realArg(1.21)}, "Version 1.210000"},
        {"Caractère : %c", {charArg('-')}, "Caractère : -"},
        {"%d x %d", {integerArg(800), integerArg(600)}, "800 x 600"},
        // A wrong table: the placeholder stays, the value is not shown, nothing breaks.
        {"Version %s inconnue", {realArg(1.37)}, "Version %s inconnue"},
        {"Ecran %d x %d x %d", {integerArg(800), integerArg(600)}, "Ecran 800 x 600 x %d"},
        {"%s%s%s%s%s%s%n", {}, "%s%s%s%s%s%s%n"},
        // No placeholder: the question is shown without the path.
        {"Le fichier n'existe pas", {textArg("/d/a.tvl")}, "Le fichier n'existe pas"},
        {"100 %% sûr", {}, "100 % sûr"},
        {"taux en % de la marge", {}, "taux en % de la marge"},
        {"Total %", {}, "Total %"},
        {"%5d|%-5d|%05d|%+d", {integerArg(42), integerArg(42), integerArg(-42), integerArg(3)},
         "   42|42   |-0042|+3"},
        {"[%8.3f]", {realArg(-3.14159)}, "[  -3.142]"},
        {"%.3s", {textArg("abcdef")}, "abc"},
        {"%ld %lf", {integerArg(5), realArg(0.5)}, "5 0.500000"},
        // Widths beyond two digits are no placeholder: no huge padding from a table.
        {"%999999999d", {integerArg(1)}, "%999999999d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatTableText(c.format, c.args), c.expected) << c.format;
    }
}

TEST(SafeFormat, RealsUseAPointWhateverTheLocale) {
    const char* set = std::setlocale(LC_ALL, "fr_FR.UTF-8");
    EXPECT_EQ(formatTableText("%.2f", {realArg(1.36)}), "1.36");
    if (set) std::setlocale(LC_ALL, "C");
}

TEST(SafeFormat, SignatureListsPlaceholderKindsInOrder) {
    EXPECT_EQ(placeholderSignature("%s : ligne %d"), "sd");
    EXPECT_EQ(placeholderSignature("Version %.2f et %c"), "fc");
    EXPECT_EQ(placeholderSignature("100 %% en % de %"), "");
    EXPECT_EQ(placeholderSignature("%i %u %e %G"), "ddff");
    EXPECT_EQ(placeholderSignature(""), "");
}

}  // namespace
