#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "formula_fixture.h"

namespace {

using C = CL_Compil;

class Compiler : public FormulaTest {
protected:
    const Branche& node(int i) const { return Compil->Arbre->Nodes[i]; }
    const Maille& cell(int i) const { return Compil->Reseau->Cells[i]; }
    bool compiles(const std::string& text) {
        Compil->ErrorFlag = 0;
        Compil->Compiler(text);
        return Compil->ErrorFlag == 0;
    }
};

TEST_F(Compiler, BuildsNodesRootLastAndSharesIdenticalOnes) {
    ASSERT_TRUE(compiles(""));
    EXPECT_EQ(Compil->Arbre->BrancheX, 0);
    EXPECT_EQ(Compil->Reseau->MailleX, 0);

    ASSERT_TRUE(compiles("3 + 4"));
    ASSERT_EQ(Compil->Arbre->BrancheX, 3);
    EXPECT_EQ(node(2).code, '+');
    EXPECT_EQ(node(2).arg[0], 0);
    EXPECT_EQ(node(2).arg[1], 1);
    EXPECT_EQ(node(0).valeur, 3.0f);
    EXPECT_EQ(node(0).type, C::TokNum);

    ASSERT_TRUE(compiles("Produits : Céréales : Blé + Produits : Céréales : Blé"));
    ASSERT_EQ(Compil->Arbre->BrancheX, 2);
    EXPECT_EQ(node(0).code, C::TokIdent);
    EXPECT_EQ(node(0).arg[0], 0);
    EXPECT_EQ(node(0).arg[1], 1);
    EXPECT_EQ(node(0).arg[2], 1);
    EXPECT_EQ(node(1).arg[0], 0);
    EXPECT_EQ(node(1).arg[1], 0);

    ASSERT_TRUE(compiles("5 %"));
    ASSERT_EQ(Compil->Arbre->BrancheX, 1);
    EXPECT_EQ(node(0).arg[0], '%');
    EXPECT_EQ(node(0).valeur, 5.0f);

    // A herd figure carries its figure where other elements carry their category.
    ASSERT_TRUE(compiles("Mvt_Animaux : Bovins : Eff_Vendus : Vache"));
    EXPECT_EQ(node(0).arg[0], 40);
    EXPECT_EQ(node(0).arg[1], 161);
    EXPECT_EQ(node(0).arg[2], 7);
}

TEST_F(Compiler, GivesPrecedenceAndAssociativity) {
    ASSERT_TRUE(compiles("1 + 2 * 3"));
    EXPECT_EQ(node(Compil->Arbre->BrancheX - 1).code, '+');
    ASSERT_TRUE(compiles("1 - 2 - 3"));  // (1 - 2) - 3
    EXPECT_EQ(node(4).code, '-');
    EXPECT_EQ(node(4).arg[0], 2);
    ASSERT_TRUE(compiles("- 2 * 3"));  // (-2) * 3
    EXPECT_EQ(node(Compil->Arbre->BrancheX - 1).code, '*');
    ASSERT_TRUE(compiles("LOG 2 + 3"));  // LOG(2) + 3
    EXPECT_EQ(node(Compil->Arbre->BrancheX - 1).code, '+');
}

TEST_F(Compiler, ReadsYearCodes) {
    struct Case {
        std::string year;
        int date;
    };
    const std::vector<Case> cases = {
        {"(N-1)", 1}, {"(N)", 100}, {"(3)", 103}, {"(10)", 110}, {"(1)", 101},
        {"(N-2.7)", 2}, {"(N-14)", 14}, {"", 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(compiles("Produits : Céréales : Blé" + c.year)) << c.year << "\n" << logText();
        EXPECT_EQ(node(0).date, c.date) << c.year;
    }
}

// Each refusal says, once and after the formula, what is wrong and where.
TEST_F(Compiler, RefusesWhatTheGrammarDoesNotAcceptSayingWhatAndWhere) {
    struct Case {
        std::string text, message;
    };
    const std::string ble = "Produits : Céréales : Blé";  // 25 characters
    const std::string expected = "un nombre, un élément ou une parenthèse ouvrante est attendu";
    const std::string end = " à la fin de la formule";
    const std::string year = "année hors limites : (1) à (10), ou (N) à (N-14)";
    const std::string badYear = "année mal écrite : (N), (N-k) ou (k) est attendu";
    const std::string condition = "une comparaison est attendue de chaque côté de ET et de OU";
    const std::string missing = "opérateur manquant";
    const std::vector<Case> cases = {
        {"3 +", expected + end},
        {"*", expected + " à la position 1 : « * »"},
        {"- SI", expected + " à la position 3 : « SI »"},
        {"(3 + 4", "Il manque une parenthèse fermante" + end},
        {"3 * (N > 1)", "Il manque une parenthèse fermante à la position 8 : « > 1) »"},
        {"N > 1", "la suite de la formule n'est pas comprise à la position 3 : « > 1 »"},
        // The part of a reference the dictionary does not hold is the one told, glued or not.
        {"Produits : Céréales : Seigle + 1", "Produits : Céréales : rien ne s'appelle Seigle à la position 23 : « Seigle + 1 »"},
        {"Charges:Engrais:Inconnu", "Charges : Engrais : rien ne s'appelle Inconnu à la position 17 : « Inconnu »"},
        {"2 * Charges : Potasse : Azote", "Charges : rien ne s'appelle Potasse à la position 15 : « Potasse : Azote »"},
        {"Récoltes : Céréales : Blé", "Récoltes  Identificateur inconnu à la position 1 : « Récoltes : Céréales... »"},
        // A number is its digits: an exponent is said to be one.
        {"1e300 * 10", "un nombre s'écrit sans exposant : ses chiffres, sans e à la position 1 : « 1e300 * 10 »"},
        {"2,5E-3", "un nombre s'écrit sans exposant : ses chiffres, sans e à la position 1 : « 2,5E-3 »"},
        // A closing parenthesis that closes nothing is refused where it stands.
        {"2 * 3 + 4)", "cette parenthèse fermante ne ferme aucune parenthèse ouvrante à la position 10 : « ) »"},
        {"2 + 3)", "cette parenthèse fermante ne ferme aucune parenthèse ouvrante à la position 6 : « ) »"},
        {"(2 + 3))", "cette parenthèse fermante ne ferme aucune parenthèse ouvrante à la position 8 : « ) »"},
        {"SI (N > 1) 2 SINON 3)", "cette parenthèse fermante ne ferme aucune parenthèse ouvrante à la position 21 : « ) »"},
        {"N + 1 }", "la suite de la formule n'est pas comprise à la position 7 : « } »"},
        {ble + "(11)", year + " à la position 27 : « 11) »"},
        {ble + "(0)", year + " à la position 27 : « 0) »"},
        {ble + "(N-15)", year + " à la position 29 : « 15) »"},
        {ble + "(N-200)", year + " à la position 29 : « 200) »"},
        {ble + "(N-)", badYear + " à la position 29 : « ) »"},
        {ble + "(+)", badYear + " à la position 27 : « +) »"},
        {ble + "(N", "il manque la parenthèse fermante de l'année" + end},
        {ble + "(3 4)", year + " à la position 27 : « 3 4) »"},
        {"SI N > 0", "la condition doit être entre parenthèses : il manque la parenthèse ouvrante à la position 4 : « N > 0 »"},
        {"SI (N > 0", "il manque la parenthèse fermante de la condition" + end},
        {"SI (N + 1 ET N < 1) 1", condition + " à la position 11 : « ET N < 1) 1 »"},
        {"SI (N < 1 OU N) 1", condition + " à la position 11 : « OU N) 1 »"},
        // TOTAL's parentheses: the one missing is named
        {"TOTAL 3", "Il manque une parenthèse ouvrante à la position 7 : « 3 »"},
        {"TOTAL (Produits : Légumes)", "Identificateur inconnu à la position 8 : « Produits : Légumes) »"},
        {"TOTAL (Produits : Céréales", "Il manque une parenthèse fermante" + end},
        // Two operands one after the other: the operator is missing where the second begins,
        // a reference glued on or set apart by blanks, a number or a year's keyword.
        {ble + "Produits : Céréales : Orge", missing + " à la position 26 : « Produits : Céréales... »"},
        {ble + "  Produits : Céréales : Orge * 2", missing + " à la position 28 : « Produits : Céréales... »"},
        {ble + " 2", missing + " à la position 27 : « 2 »"},
        {"2 " + ble, missing + " à la position 3 : « Produits : Céréales... »"},
        {"(2 N)", missing + " à la position 4 : « N) »"},
        // A name that only begins like an element stays unknown.
        {ble + " durs", "Produits : Céréales : rien ne s'appelle Blé durs à la position 23 : « Blé durs »"},
        // So many brackets, signs or conditions one inside another are refused, not followed.
        {std::string(300, '(') + "1" + std::string(300, ')'),
         "trop de parenthèses, de signes ou de conditions les uns dans les autres à la position 201 : « ((((((((((((((((((((... »"},
        {std::string(250, '-') + "1",
         "trop de parenthèses, de signes ou de conditions les uns dans les autres à la position 201 : « --------------------... »"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(compiles(c.text)) << c.text;
        // The formula once, then one line.
        ASSERT_EQ(tarvel::errorLog().lines().size(), 2u) << c.text << "\n" << logText();
        EXPECT_EQ(tarvel::errorLog().lines()[0], c.text);
        EXPECT_EQ(firstError(), c.message) << c.text << "\n" << logText();
    }
}

TEST_F(Compiler, ErrorsSpeakTheLanguageOfTheTables) {
    auto& section = trad_.MessageTexts["CL_Compil"];
    section["L_ErrAttendu"] = "a number, an element or an opening parenthesis is expected";
    section["L_ErrFin"] = "at the end of the formula";
    section["L_ErrPosition"] = "at position %d: \"%s\"";
    EXPECT_FALSE(compiles("3 +"));
    EXPECT_EQ(firstError(), "a number, an element or an opening parenthesis is expected at the end of the formula");
    EXPECT_FALSE(compiles("* 2"));
    EXPECT_EQ(firstError(), "a number, an element or an opening parenthesis is expected at position 1: \"* 2\"");
}

TEST_F(Compiler, ChecksThatTheWholeTextWasRead) {
    EXPECT_FALSE(compiles("N + 1 )"));
    EXPECT_EQ(tarvel::errorLog().lines().back(),
              "cette parenthèse fermante ne ferme aucune parenthèse ouvrante à la position 7 : « ) »");
    EXPECT_FALSE(compiles("N + 1 ) 2"));
    EXPECT_EQ(tarvel::errorLog().lines().back(),
              "cette parenthèse fermante ne ferme aucune parenthèse ouvrante à la position 7 : « ) 2 »");
    EXPECT_FALSE(compiles("SI (N > 1) 1 ) 2"));
    EXPECT_EQ(tarvel::errorLog().lines().back(),
              "cette parenthèse fermante ne ferme aucune parenthèse ouvrante à la position 14 : « ) 2 »");
}

// Every blank of the code page separates tokens as a blank does: a no-break space
// after a number, with or without what follows.
TEST_F(Compiler, ReadsEveryBlankAsABlank) {
    for (const std::string& text : {std::string("2\xA0+ 1"), std::string("2 +\xA0" "1"), std::string("2\v+\f1"),
                                    std::string("\xA0" "2\xA0\xA0+\t1\xA0")}) {
        std::unique_ptr<CL_Prog> p(Compil->takeProgram(text));
        ASSERT_TRUE(p) << logText();
        float v[10] = {};
        Compil->Calcul(p.get(), 0, 1, v);
        EXPECT_EQ(v[0], 3.0f);
    }
    std::unique_ptr<CL_Prog> alone(Compil->takeProgram("2\xA0"));
    ASSERT_TRUE(alone) << logText();
    EXPECT_EQ(alone->Arbre->BrancheX, 1);
}

TEST_F(Compiler, BuildsTheDecisionNetwork) {
    struct Expected {
        int code, apG, apD;
    };
    struct Case {
        std::string text;
        std::vector<Expected> cells;
    };
    const std::vector<Case> cases = {
        {"SI (N > 0) N * 2 SINON 0",
         {{C::TokSi, 1, 2}, {C::TokNum, 3, -1}, {C::TokNum, 3, -1}, {C::TokPont, -1, -1}}},
        {"SI (N > 0) 1", {{C::TokSi, 1, 2}, {C::TokNum, 2, -1}, {C::TokPont, -1, -1}}},
        {"SI (N > 0)", {{C::TokSi, 1, 1}, {C::TokPont, -1, -1}}},
        // The three writings of an else-if give one network.
        {"SI (N < 3) 1 SINONSI (N < 6) 2 SINON 3",
         {{C::TokSi, 1, 2}, {C::TokNum, 6, -1}, {C::TokSi, 3, 4}, {C::TokNum, 5, -1}, {C::TokNum, 5, -1},
          {C::TokPont, 6, -1}, {C::TokPont, -1, -1}}},
        {"SI (N < 3) 1 SINON SI (N < 6) 2 SINON 3",
         {{C::TokSi, 1, 2}, {C::TokNum, 6, -1}, {C::TokSi, 3, 4}, {C::TokNum, 5, -1}, {C::TokNum, 5, -1},
          {C::TokPont, 6, -1}, {C::TokPont, -1, -1}}},
        {"SI (N < 3) 1 SI (N < 6) 2 SINON 3",
         {{C::TokSi, 1, 2}, {C::TokNum, 6, -1}, {C::TokSi, 3, 4}, {C::TokNum, 5, -1}, {C::TokNum, 5, -1},
          {C::TokPont, 6, -1}, {C::TokPont, -1, -1}}},
        // A SINON after a nested SI belongs to the innermost block.
        {"SI (N < 3) SI (N < 2) 1 SINON 2",
         {{C::TokSi, 1, 5}, {C::TokSi, 2, 3}, {C::TokNum, 4, -1}, {C::TokNum, 4, -1}, {C::TokPont, 5, -1},
          {C::TokPont, -1, -1}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(compiles(c.text)) << c.text << "\n" << logText();
        ASSERT_EQ(Compil->Reseau->MailleX, static_cast<int>(c.cells.size())) << c.text;
        for (size_t i = 0; i < c.cells.size(); ++i) {
            EXPECT_EQ(cell(static_cast<int>(i)).code, c.cells[i].code) << c.text << " cell " << i;
            EXPECT_EQ(cell(static_cast<int>(i)).apG, c.cells[i].apG) << c.text << " cell " << i;
            EXPECT_EQ(cell(static_cast<int>(i)).apD, c.cells[i].apD) << c.text << " cell " << i;
        }
    }
}

TEST_F(Compiler, BuildsConditions) {
    ASSERT_TRUE(compiles("SI (N > 0 ET N < 1) 1"));
    EXPECT_EQ(node(cell(0).branche).code, C::TokEt);
    EXPECT_EQ(node(cell(0).branche).type, C::TokBooleen);
    ASSERT_TRUE(compiles("SI (N > 0 OU N < 1) 1"));
    EXPECT_EQ(node(cell(0).branche).code, C::TokOu);
    // OU is below ET.
    ASSERT_TRUE(compiles("SI (N > 0 OU N < 1 ET N = 3) 1"));
    const Branche& ou = node(cell(0).branche);
    EXPECT_EQ(ou.code, C::TokOu);
    EXPECT_EQ(node(ou.arg[1]).code, C::TokEt);
    // a < b < c is a < b ET b < c, b shared.
    ASSERT_TRUE(compiles("SI (1 < N < 5) 1"));
    const Branche& chain = node(cell(0).branche);
    EXPECT_EQ(chain.code, C::TokEt);
    EXPECT_EQ(node(chain.arg[0]).arg[1], node(chain.arg[1]).arg[0]);
    // A chain after ET joins the conditions before it, as when written with ET.
    for (const auto& [chained, written] :
         {std::pair<std::string, std::string>{"SI (N = 1 ET 2 < N < 5) 1", "SI (N = 1 ET 2 < N ET N < 5) 1"},
          {"SI (N = 1 ET 2 < N < 5 ET N # 3) 1", "SI (N = 1 ET 2 < N ET N < 5 ET N # 3) 1"}}) {
        std::unique_ptr<CL_Prog> a(Compil->takeProgram(chained)), b(Compil->takeProgram(written));
        ASSERT_TRUE(a && b) << chained;
        EXPECT_TRUE(samePrograms(*a, *b)) << chained;
    }
    // A numeric condition tests for non-zero.
    ASSERT_TRUE(compiles("SI (N) 1 SINON 2"));
    EXPECT_EQ(node(cell(0).branche).code, C::TokN);
}

TEST_F(Compiler, TakeProgramCopiesOnlyASuccessfulCompilation) {
    std::unique_ptr<CL_Prog> p(Compil->takeProgram("SI (N > 1) 2"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Texte, "SI (N > 1) 2");
    ASSERT_TRUE(p->Reseau);
    EXPECT_EQ(p->Reseau->Nalloc, p->Reseau->MailleX);
    std::unique_ptr<CL_Prog> plain(Compil->takeProgram("2"));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Reseau, nullptr);
    EXPECT_EQ(Compil->takeProgram("2 +"), nullptr);
}

TEST_F(Compiler, MakesTheDefaultProgramsOfDataEntryRows) {
    std::unique_ptr<CL_Prog> product(Compil->CreeProg(0, bleItem_));
    ASSERT_EQ(product->Arbre->BrancheX, 3);
    EXPECT_EQ(product->Arbre->Nalloc, 3);
    EXPECT_EQ(product->Arbre->Nodes[0].arg[0], 22);
    EXPECT_EQ(product->Arbre->Nodes[1].arg[0], 24);
    EXPECT_EQ(product->Arbre->Nodes[1].arg[1], bleItem_->NoCategorie);
    EXPECT_EQ(product->Arbre->Nodes[1].arg[2], bleItem_->No);
    EXPECT_EQ(product->Arbre->Nodes[2].code, '*');
    EXPECT_EQ(product->Reseau, nullptr);
    std::unique_ptr<CL_Prog> charge(Compil->CreeProg(1, bleItem_));
    EXPECT_EQ(charge->Arbre->Nodes[0].arg[0], 23);
    std::unique_ptr<CL_Prog> externality(Compil->CreeProg(4, bleItem_));
    ASSERT_EQ(externality->Arbre->BrancheX, 1);
    EXPECT_EQ(externality->Arbre->Nodes[0].arg[0], 4);
    ScriptedDialogs boxes;
    boxes.okToEveryMessage();
    std::unique_ptr<CL_Prog> other(Compil->CreeProg(7, bleItem_));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "oubli CreeProg Compilateur");
    // A program with a node array and no node: printed as one blank, evaluated as 0
    // without error.
    ASSERT_NE(other->Arbre, nullptr);
    EXPECT_EQ(other->Arbre->BrancheX, 0);
    EXPECT_EQ(other->Arbre->Nalloc, 10);
    EXPECT_EQ(other->Reseau, nullptr);
    Compil->EcritProg(other.get());
    EXPECT_EQ(other->Texte, " ");
    float values[10];
    std::fill(std::begin(values), std::end(values), 7.0f);
    EXPECT_TRUE(Compil->Calcul(other.get(), 0, 10, values));
    EXPECT_EQ(std::vector<float>(values, values + 10), std::vector<float>(10, 0.0f));
}

}  // namespace
