#include <string>
#include <vector>

#include "formula_fixture.h"
#include "model/CL_Poste.h"

namespace {

class Lexer : public FormulaTest {
protected:
    // Every token of a text up to the end or the first error.
    std::vector<int> tokens(const std::string& text, char langue = 'F') {
        Compil->Langue = langue;
        Compil->CreeMotsCles();
        Compil->Texte = text;
        Compil->Pos = 0;
        Compil->ErrorFlag = 0;
        std::vector<int> out;
        for (int i = 0; i < 50; ++i) {
            int t = Compil->Lexeme();
            out.push_back(t);
            if (t == CL_Compil::TokFin || t == CL_Compil::TokErreur) break;
        }
        return out;
    }
    static std::string lastMessage() {
        const auto& lines = tarvel::errorLog().lines();
        return lines.empty() ? std::string() : lines.back();
    }
};

using C = CL_Compil;

TEST_F(Lexer, ReadsTheTokensOfTheLanguage) {
    struct Case {
        std::string text;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"N + 1", {C::TokN, '+', C::TokNombre, 0}},
        {"N-1", {C::TokN, '-', C::TokNombre, 0}},
        {"(N)", {'(', C::TokN, ')', 0}},
        {"N", {C::TokN, 0}},
        {"n < 2", {C::TokN, '<', C::TokNombre, 0}},
        {"1 <= 2 >= 3", {C::TokNombre, C::TokInfEg, C::TokNombre, C::TokSupEg, C::TokNombre, 0}},
        {"1 <> 2", {C::TokNombre, '<', '>', C::TokNombre, 0}},
        {"# % * / = { }", {'#', '%', '*', '/', '=', '{', '}', 0}},
        {"SI Si si", {C::TokSi, C::TokSi, C::TokSi, 0}},
        {"SI(", {C::TokSi, '(', 0}},
        {"sinon sinonsi et ou an log exp total", {C::TokSinon, C::TokSinonSi, C::TokEt, C::TokOu, C::TokAn,
                                                  C::TokLog, C::TokExp, C::TokTotal, 0}},
        {"Total_Culture", {C::TokTotalCulture, 0}},
        {"LOG(AN )", {C::TokLog, '(', C::TokAn, ')', 0}},
        {"[note] 3", {C::TokNombre, 0}},
        {"[a [b] c] 3", {C::TokNombre, 0}},
        {"\t3\r\n", {C::TokNombre, 0}},
        {"\xA0\v3\f\xA0", {C::TokNombre, 0}},
        {"3\xA0+", {C::TokNombre, '+', 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(tokens(c.text), c.expected) << c.text;
}

TEST_F(Lexer, EnglishHasItsOwnKeywordsOnly) {
    EXPECT_EQ(tokens("if else elseif and or year Total_Crop", 'E'),
              (std::vector<int>{C::TokSi, C::TokSinon, C::TokSinonSi, C::TokEt, C::TokOu, C::TokAn,
                                C::TokTotalCulture, 0}));
    // SI is no English keyword: it is read as an element reference, which is unknown.
    EXPECT_EQ(tokens("SI", 'E').back(), C::TokErreur);
}

TEST_F(Lexer, ReadsNumbersWithThousandsAndEitherDecimalMark) {
    struct Case {
        std::string text;
        float value;
    };
    const std::vector<Case> cases = {
        {"1 234,5", 1234.5f}, {"1.2.3", 1.2f}, {"0.1", 0.1f}, {"12", 12.0f}, {"3,25", 3.25f},
        {"340282350000000000000000000000000000000", 3.4028235e38f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens(c.text).front(), C::TokNombre) << c.text;
        EXPECT_EQ(Compil->ValNombre, c.value) << c.text;
    }
    EXPECT_EQ(tokens(std::string(39, '1')).front(), C::TokNombre);
    EXPECT_EQ(tokens(std::string(40, '1')).front(), C::TokErreur);
    EXPECT_EQ(lastMessage(), "Nombre trop long à la position 1 : « 11111111111111111111... »");
    // Larger than any value.
    EXPECT_EQ(tokens(std::string(39, '9')).front(), C::TokErreur);
}

TEST_F(Lexer, ReportsItsErrorsWithTheTextAndTheMessage) {
    struct Case {
        std::string text, message;
    };
    const std::vector<Case> cases = {
        {"!", "Caractère non reconnu à la position 1 : « ! »"},
        {",5", "Caractère non reconnu à la position 1 : « ,5 »"},
        {"[open", "Commentaire non fermé à la position 1 : « [open »"},
        {"Produits : Céréales : Seigle", "Produits : Céréales : rien ne s'appelle Seigle à la position 23 : « Seigle »"},
        {"Poste : Rien", "Poste  Rien inconnu à la position 9 : « Rien »"},
        {"  Bilan : Rien", "Bilan  :  Rien inconnu à la position 11 : « Rien »"},
        {"Mvt_Animaux : Bovins : Effectifs : Chèvre",
         "Mvt_Animaux : Bovins : rien ne s'appelle Chèvre à la position 36 : « Chèvre »"},
        {"Mvt_Animaux:Ovins:Effectifs:Vache", "Mvt_Animaux : rien ne s'appelle Ovins à la position 13 : « Ovins:Effectifs:Vach... »"},
    };
    for (const Case& c : cases) {
        tarvel::errorLog().clear();
        EXPECT_EQ(tokens(c.text).back(), C::TokErreur) << c.text;
        ASSERT_EQ(tarvel::errorLog().lines().size(), 2u) << c.text;
        EXPECT_EQ(tarvel::errorLog().lines()[0], c.text);
        EXPECT_EQ(tarvel::errorLog().lines()[1], c.message) << c.text;
        EXPECT_EQ(Compil->ErrorFlag, 1);
    }
}

TEST_F(Lexer, ResolvesElementReferencesToTheirCodes) {
    struct Case {
        std::string text;
        int nature, sousNo, item, effectif;
    };
    const std::vector<Case> cases = {
        {"Produits : Céréales : Blé dur", 0, 1, 2, 0},
        {"Produits:Céréales:Blé", 0, 1, 1, 0},
        {"  Produits : Céréales : Blé ", 0, 1, 1, 0},
        {"PRODUITS : céréales : BLé", 0, 1, 1, 0},
        {"Poste : Marge", 100, -1, 2, 0},
        {"Calendrier : Moisson", 126, -1, 0, 0},
        {"Bilan : Trésorerie", 51, -1, 10, 0},
        {"Subvention : Subventions reçues", 1490, -1, 152, 0},
        {"Subventions : Subventions reçues", 1490, -1, 152, 0},
        {"Totaux : Marge", 100, -1, 2, 0},
        {"Mvt_Animaux : Bovins : Eff_Vendus : Vache", 40, 0, 7, 161},
        {"Mvt_Animaux : Bovins : Eff Vendus : Vache", 40, 0, 7, 161},
        {"Mvt_Animaux : Bovins : Autre : Vache", 40, 0, 7, 160},
        {"Indicateurs : Eco : Ind A", 19, 0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tokens(c.text), (std::vector<int>{C::TokIdent, 0})) << c.text << "\n" << lastMessage();
        EXPECT_EQ(Compil->IdNature, c.nature) << c.text;
        EXPECT_EQ(Compil->IdSousNo, c.sousNo) << c.text;
        EXPECT_EQ(Compil->IdNoItem, c.item) << c.text;
        EXPECT_EQ(Compil->IdEffectif, c.effectif) << c.text;
    }
}

// A calendar is named with the French word, in which formulas were always written,
// or with the name its nature code takes in the language loaded.
TEST_F(Lexer, ACalendarIsNamedInFrenchOrInTheLanguage) {
    V_Poste.ins(new CL_Poste(126, "Calendar"));
    for (const char* text : {"Calendrier : Moisson", "Calendar : Moisson", "CALENDAR:Moisson"}) {
        EXPECT_EQ(tokens(text, 'E'), (std::vector<int>{C::TokIdent, 0})) << text << "\n" << lastMessage();
        EXPECT_EQ(Compil->IdNature, 126) << text;
    }
    EXPECT_EQ(tokens("Kalender : Moisson", 'E').back(), C::TokErreur);
}

TEST_F(Lexer, EndsAReferenceWhereTheLanguageSays) {
    // A reference beginning with N is a reference.
    EXPECT_EQ(tokens("N+1").front(), C::TokErreur);
    // A reference ends before an operator, a parenthesis and a line break.
    EXPECT_EQ(tokens("Produits : Céréales : Blé(N-1)"),
              (std::vector<int>{C::TokIdent, '(', C::TokN, '-', C::TokNombre, ')', 0}));
    EXPECT_EQ(tokens("Produits : Céréales : Blé\r\n+ 1"),
              (std::vector<int>{C::TokIdent, '+', C::TokNombre, 0}));
    // In French " ET " stays inside a reference; a number ends before it.
    EXPECT_EQ(tokens("Produits : Céréales : Blé ET N > 0").front(), C::TokErreur);
    EXPECT_EQ(tokens("0 ET N"), (std::vector<int>{C::TokNombre, C::TokEt, C::TokN, 0}));
    EXPECT_EQ(tokens("Produits : Céréales : Blé ET"), (std::vector<int>{C::TokIdent, C::TokEt, 0}));
    // In English " AND" always ends a reference.
    EXPECT_EQ(tokens("Produits : Céréales : Blé AND N > 0", 'E'),
              (std::vector<int>{C::TokIdent, C::TokEt, C::TokN, '>', C::TokNombre, 0}));
    // ")" does not end a keyword: "AN)" is a reference.
    EXPECT_EQ(tokens("LOG(AN)"), (std::vector<int>{C::TokLog, '(', C::TokErreur}));
}

TEST_F(Lexer, NamesTokensInTheCurrentLanguage) {
    Compil->Langue = 'F';
    EXPECT_EQ(Compil->NomToken(C::TokSi), "SI     ");
    EXPECT_EQ(Compil->NomToken(C::TokSinon), "SINON  ");
    EXPECT_EQ(Compil->NomToken(C::TokSinonSi), "SINONSI");
    EXPECT_EQ(Compil->NomToken(C::TokInfEg), "INFEG");
    EXPECT_EQ(Compil->NomToken('+'), "   +     ");
    EXPECT_EQ(Compil->NomToken(999), "????");
    Compil->Langue = 'E';
    EXPECT_EQ(Compil->NomToken(C::TokSi), "IF     ");
    EXPECT_EQ(Compil->NomToken(C::TokSinon), "ELSE  ");
    EXPECT_EQ(Compil->NomToken(C::TokInfEg), " <= ");
    EXPECT_EQ(Compil->NomToken(C::TokTotalCulture), "TOTAL_Crop");
}

}  // namespace
