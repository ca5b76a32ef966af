#include <gtest/gtest.h>

#include "forms/dictionary_picks.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"

namespace {

using namespace tarvel::forms;

TEST(DictionaryPicks, InsertionGoesAtTheCaretOrAtTheEndWhenTheCaretIsAtTheStart) {
    struct Case {
        std::string text;
        int caret;
        std::string expected;
    } cases[] = {
        {"abcdef", 0, "abcdef+"},  // at the start: appended
        {"abcdef", 3, "abc+def"},
        {"abcdef", 6, "abcdef+"},
        {"abcdef", 40, "abcdef+"},  // a caret beyond the text: the end
        {"", 0, "+"},
    };
    for (const Case& c : cases) EXPECT_EQ(insertAtCaret(c.text, c.caret, "+"), c.expected) << c.caret;
}

TEST(DictionaryPicks, KeywordsFollowTheLanguageLetter) {
    const auto designed = keywordEntries();
    ASSERT_EQ(designed.size(), 25u);
    const auto english = keywordEntries('E');
    for (auto [i, word] : {std::pair{12, "YEAR"}, {18, "IF( )"}, {19, "ELSEIF( )"}, {20, "ELSE"},
                           {22, "AND"}, {23, "OR"}})
        EXPECT_EQ(english[static_cast<size_t>(i)], word);
    EXPECT_EQ(keywordEntries('F')[18], "SI( )");
    EXPECT_EQ(keywordEntries('S'), designed);
    EXPECT_EQ(designed[12], " AN");
    EXPECT_EQ(designed[18], " SI ( )");
    EXPECT_EQ(designed[10], "");
    EXPECT_EQ(indicatorKeywordEntries().size(), 19u);
}

TEST(DictionaryPicks, ReferencesByKindOfElement) {
    CL_Categorie cat("Céréales", 1);
    CL_Elt item;
    item.Nature = 0;
    item.Categorie = &cat;
    item.NomPoste = "Produits";
    item.NomCat = "Céréales";
    item.Nom = "Blé";
    EXPECT_EQ(referenceText(item), "Produits:Céréales:Blé  ");

    CL_Elt total;
    total.Nature = 100;
    total.NomPoste = "Totaux";
    total.Nom = "Produits";
    EXPECT_EQ(referenceText(total), "Totaux:Produits  ");

    CL_Elt herd = item;
    herd.Nature = 40;
    herd.Code2 = 161;
    herd.NomPoste = "Troupeaux";
    herd.NomCat = "Bovins";
    herd.Nom = "Vache";
    EXPECT_EQ(referenceText(herd), "Troupeaux:Bovins:Eff Vendus:Vache");
    EXPECT_EQ(referenceText(herd, false), "Troupeaux:Bovins:Vache  ");
    EXPECT_EQ(NomDonneeTroupeau(165), "Val Inv");
    EXPECT_EQ(NomDonneeTroupeau(166), "");
}

}  // namespace
