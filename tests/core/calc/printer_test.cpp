#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "formula_fixture.h"

namespace {

using C = CL_Compil;

class Printer : public FormulaTest {
protected:
    std::string printed(const std::string& text) {
        std::unique_ptr<CL_Prog> p(compileOrFail(text));
        if (!p) return "<refused>";
        Compil->EcritProg(p.get());
        return p->Texte;
    }

    // compile(print(compile(text))) gives the program compile(text) gave.
    void expectRoundTrip(const std::string& text) {
        std::unique_ptr<CL_Prog> first(Compil->takeProgram(text));
        ASSERT_TRUE(first) << "refused: " << text << "\n" << logText();
        CL_Prog copy(*first);
        Compil->EcritProg(&copy);
        std::unique_ptr<CL_Prog> second(Compil->takeProgram(copy.Texte));
        ASSERT_TRUE(second) << "printed text refused: " << text << "\nprinted: " << copy.Texte << "\n"
                            << logText();
        EXPECT_TRUE(samePrograms(*first, *second)) << text << "\nprinted: " << copy.Texte;
    }
};

TEST_F(Printer, PrintsNumbersAndOperatorsAsTheLanguageWritesThem) {
    struct Case {
        std::string text, printed;
    };
    const std::vector<Case> cases = {
        {"2", " 2.00"},
        {"1234.5", " 1 234.50"},
        {"5 %", " 5.00%"},
        {"0.1", " 0.10"},
        {"3.14159", " 3.14159"},
        {"1234567.9", " 1 234 567.90"},
        {"123456789012", " 123 456 790 528.00"},
        {"340282350000000000000000000000000000000", " 340 282 346 638 528 859 811 704 183 484 516 925 440"},
        {"N", " N "},
        {"AN", " AN "},
        {"Total_Culture", " TOTAL_Culture "},
        {"N + 2 * 3", " N  + 2.00  *  3.00"},
        {"(N + 2) * 3", " ( N  + 2.00)   *  3.00"},
        {"N - (2 + 3)", " N  - ( 2.00 + 3.00) "},
        {"N / (2 * 3)", " N   /  ( 2.00  *  3.00) "},
        {"N - 2 + 3", " N  - 2.00 + 3.00"},
        {"-(N + 2)", "  - ( N  + 2.00) "},
        {"LOG(N + 1)", "  LOG( ( N  + 1.00) )"},
        {"EXP 2", "  EXP( 2.00)"},
        {"Produits : Céréales : Blé(N-2)", " Produits : Céréales : Blé(N-2)  "},
        {"Produits : Céréales : Blé(N) + Produits : Céréales : Blé(4)",
         " Produits : Céréales : Blé(N) + Produits : Céréales : Blé(4)"},
        {"Poste : Marge", " Totaux : Marge"},
        {"Mvt_Animaux : Bovins : Eff_Vendus : Vache", " Mvt_Animaux : Bovins : Eff Vendus : Vache"},
        {"TOTAL (Produits : Fruits)", " TOTAL ( Produits : Fruits )"},
        {"SI (N <= 2) 1", "SI     " + std::string(8, ' ') + "( N  <= 2.00) 1.00\r\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(printed(c.text), c.printed) << c.text;
    Compil->Langue = 'E';
    EXPECT_EQ(printed("YEAR"), " YEAR ");
}

TEST_F(Printer, PrintsConditionsWithTheirBranches) {
    EXPECT_EQ(printed("SI (N > 0) N * 2 SINON 0"),
              "SI     " + std::string(8, ' ') + "( N   >  0.00) N   *  2.00\r\nSINON    0.00");
    EXPECT_EQ(printed("SI (N > 0) 1"), "SI     " + std::string(8, ' ') + "( N   >  0.00) 1.00\r\n");
    EXPECT_EQ(printed("SI (N < 3) 1 SINON SI (N < 6) 2 SINON 3"),
              "SI     " + std::string(8, ' ') +
                  "( N   <  3.00) 1.00\r\nSINONSI( N   <  6.00) 2.00\r\nSINON    3.00");
    EXPECT_EQ(printed("SI (N > 0 ET N < 3 OU N = 9) 1"),
              "SI     " + std::string(8, ' ') + "( N   >  0.00 ET N   <  3.00 OU N   =  9.00) 1.00\r\n");
    EXPECT_EQ(printed("SI (1 < N < 3) 1"),
              "SI     " + std::string(8, ' ') + "( 1.00  <  N  ET N   <  3.00) 1.00\r\n");
    Compil->Langue = 'E';
    EXPECT_EQ(printed("IF (N > 0 AND N < 3) 1 ELSE 2"),
              "IF     " + std::string(8, ' ') + "( N   >  0.00 AND N   <  3.00) 1.00\r\nELSE    2.00");
}

// Every ET and OU prints as its two sides around the word, comparisons written as a
// chain included; the text compiles back to the same program.
TEST_F(Printer, PrintsEveryEtAndOuBetweenItsTwoSides) {
    struct Case {
        char langue;
        std::string text, printed;  // printed with its blanks squeezed
    };
    const std::vector<Case> cases = {
        {'F', "SI (2 < N < 6) N SINON 0", "SI ( 2.00 < N ET N < 6.00) N SINON 0.00"},
        {'F', "SI (N > 2 ET 2 < N) 1 SINON 0", "SI ( N > 2.00 ET 2.00 < N ) 1.00 SINON 0.00"},
        {'F', "SI (N = 1 ET 2 < N < 5 < 9) 1", "SI ( N = 1.00 ET 2.00 < N ET N < 5.00 ET 5.00 < 9.00) 1.00"},
        {'F', "SI (2 < N <= 5 ET N # 4) 1", "SI ( 2.00 < N ET N <= 5.00 ET N # 4.00) 1.00"},
        {'F', "SI (N < 2 OU 4 < N < 6 OU N > 8) 1 SINON 0",
         "SI ( N < 2.00 OU 4.00 < N ET N < 6.00 OU N > 8.00) 1.00 SINON 0.00"},
        {'F', "SI (1 < Produits : Céréales : Blé < 5) 1",
         "SI ( 1.00 < ( Produits : Céréales : Blé) ET Produits : Céréales : Blé < 5.00) 1.00"},
        {'E', "IF (2 < N < 6 OR N = 9) 1 ELSE 0", "IF ( 2.00 < N AND N < 6.00 OR N = 9.00) 1.00 ELSE 0.00"},
        {'E', "IF (N > 2 AND 2 < N) 1", "IF ( N > 2.00 AND 2.00 < N ) 1.00"},
    };
    auto squeezed = [](const std::string& text) {
        std::string out;
        for (char c : text) {
            const bool blank = c == ' ' || c == '\r' || c == '\n';
            if (!blank)
                out += c;
            else if (!out.empty() && out.back() != ' ')
                out += ' ';
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Compil->Langue = c.langue;
        std::unique_ptr<CL_Prog> first(compileOrFail(c.text));
        ASSERT_TRUE(first);
        CL_Prog copy(*first);
        Compil->EcritProg(&copy);
        EXPECT_EQ(squeezed(copy.Texte), c.printed);
        std::unique_ptr<CL_Prog> second(compileOrFail(copy.Texte));
        ASSERT_TRUE(second) << copy.Texte;
        EXPECT_TRUE(samePrograms(*first, *second)) << copy.Texte;
        std::vector<float> a(10), b(10);
        EXPECT_TRUE(Compil->Calcul(first.get(), 0, 10, a.data()));
        EXPECT_TRUE(Compil->Calcul(second.get(), 0, 10, b.data()));
        EXPECT_EQ(a, b);
    }
}

// Older versions compiled a chain inside ET as its right side, ET(N = 1, ET(2 < N, N < 5)),
// and data files keep such programs: they print without a chain and what the text
// compiles to gives the same values.
TEST_F(Printer, PrintsAStoredChainInsideEtSoThatItGivesTheSameValues) {
    std::unique_ptr<CL_Prog> stored(compileOrFail("SI (N = 1 ET 2 < N ET N < 5) 1 SINON 0"));
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->Arbre->BrancheX, 10);
    ASSERT_EQ(stored->Reseau->Cells[0].branche, 8);
    auto node = [](int code, int a0, int a1, float valeur, int type) {
        Branche b;
        b.code = code, b.arg[0] = a0, b.arg[1] = a1, b.valeur = valeur, b.type = type;
        return b;
    };
    Branche* n = stored->Arbre->Nodes;  // 0 N, 1 1.00, 2 N = 1, 3 2.00, 4 2 < N, 9 0.00
    n[5] = node(C::TokNombre, -1, -1, 5, C::TokNum);
    n[6] = node('<', 0, 5, 0, C::TokBooleen);
    n[7] = node(C::TokEt, 4, 6, 0, C::TokBooleen);
    n[8] = node(C::TokEt, 2, 7, 0, C::TokBooleen);
    std::vector<float> before(10), after(10);
    ASSERT_TRUE(Compil->Calcul(stored.get(), 0, 10, before.data()));
    EXPECT_EQ(before, std::vector<float>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    n[2] = node('<', 1, 0, 0, C::TokBooleen);  // 1 < N: true from the second year
    ASSERT_TRUE(Compil->Calcul(stored.get(), 0, 10, before.data()));
    EXPECT_EQ(before, std::vector<float>({0, 0, 1, 1, 0, 0, 0, 0, 0, 0}));

    Compil->EcritProg(stored.get());
    EXPECT_NE(stored->Texte.find("1.00  <  N  ET 2.00  <  N  ET N   <  5.00"), std::string::npos) << stored->Texte;
    std::unique_ptr<CL_Prog> again(compileOrFail(stored->Texte));
    ASSERT_TRUE(again);
    ASSERT_TRUE(Compil->Calcul(again.get(), 0, 10, after.data()));
    EXPECT_EQ(after, before);
    CL_Prog reprinted(*again);
    Compil->EcritProg(&reprinted);
    EXPECT_EQ(reprinted.Texte, stored->Texte);
}

TEST_F(Printer, EnclosesAnElementReferenceBeforeEtOrOu) {
    EXPECT_EQ(printed("SI (N > (Produits : Céréales : Blé) ET N < 3) 1"),
              "SI     " + std::string(8, ' ') + "( N   >  ( Produits : Céréales : Blé)  ET N   <  3.00) 1.00\r\n");
    expectRoundTrip("SI (N > (Produits : Céréales : Blé) ET N < 3) 1");
    expectRoundTrip("SI (N > 1 + (Bilan : Trésorerie) OU N < 3) 1");
}

TEST_F(Printer, FoldsLongExpressionsBeforeThePlusSigns) {
    std::string sum = "Produits : Céréales : Blé dur";
    for (int i = 0; i < 6; ++i) sum += " + Produits : Céréales : Orge * " + std::to_string(i + 2);
    const std::string text = printed(sum);
    EXPECT_GT(text.size(), 100u);
    EXPECT_NE(text.find("\n+ "), std::string::npos) << text;
    EXPECT_EQ(text.find("\n-"), std::string::npos);
    expectRoundTrip(sum);
    EXPECT_EQ(printed("N + 1 + Produits : Céréales : Blé").find('\n'), std::string::npos);
}

// A tree as deep as it is long, as a file may hold one, prints without recursion
// into a text that compiles back to it; one that would print without end (each node
// the one before twice) stops at the bound of a program's terms.
TEST_F(Printer, PrintsAnyDepthOfTreeAndStopsAtTheBoundOfTerms) {
    auto node = [](int code, int left, int right, float value) {
        Branche b;
        b.code = code;
        b.arg[0] = left;
        b.arg[1] = right;
        b.valeur = value;
        b.type = C::TokNum;
        return b;
    };
    CL_Prog chain;
    chain.Arbre = new CL_Arbre(100000, 10);
    chain.Arbre->addNode(node(C::TokNombre, -1, -1, 1));
    for (int i = 1; i < 100000; ++i) chain.Arbre->addNode(node('+', i - 1, 0, 0));
    Compil->EcritProg(&chain);
    EXPECT_EQ(chain.Texte.substr(0, 13), " 1.00\n+ 1.00\n");  // a line a term, so long it is
    std::unique_ptr<CL_Prog> back(Compil->takeProgram(chain.Texte));
    ASSERT_TRUE(back) << firstError();
    EXPECT_TRUE(samePrograms(chain, *back));

    CL_Prog doubled;
    doubled.Arbre = new CL_Arbre(64, 64);
    doubled.Arbre->addNode(node(C::TokNombre, -1, -1, 1));
    for (int i = 1; i < 64; ++i) doubled.Arbre->addNode(node('+', i - 1, i - 1, 0));
    Compil->EcritProg(&doubled);
    EXPECT_LT(doubled.Texte.size(), 10 * static_cast<size_t>(kMaxProgramTerms));
}

TEST_F(Printer, ShowsTheCurrentNames) {
    std::unique_ptr<CL_Prog> p(compileOrFail("Produits : Céréales : Blé * 2"));
    ble->Nom = "Froment";
    Compil->EcritProg(p.get());
    EXPECT_EQ(p->Texte, " Produits : Céréales : Froment  *  2.00");
}

TEST_F(Printer, HandlesProgramsWithoutNodes) {
    CL_Prog empty;
    empty.Arbre = new CL_Arbre(1, 1);
    Compil->EcritProg(&empty);
    EXPECT_EQ(empty.Texte, " ");
    CL_Prog nothing;
    nothing.Texte = "kept";
    Compil->EcritProg(&nothing);
    EXPECT_EQ(nothing.Texte, "kept");
    Compil->EcritProg(nullptr);
}

TEST_F(Printer, ShowsAMissingElementAndPrintsNothingForIt) {
    ScriptedDialogs boxes;
    boxes.okToEveryMessage();
    std::unique_ptr<CL_Prog> p(compileOrFail("Produits : Fruits : Pomme + 1"));
    V_Elt.sup(V_Elt[3]);  // Pomme
    Compil->EcritProg(p.get());
    EXPECT_EQ(p->Texte, "  + 1.00");
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "ecritElt elt=NULL noItem=  4");
}

TEST_F(Printer, WritesTheNodeTableOfTheLastPrintedProgram) {
    const auto folder = std::filesystem::temp_directory_path() / ("tarvel_compil_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Compil->DiagnosticPath = (folder / "compil.txt").string();
    std::unique_ptr<CL_Prog> p(compileOrFail("Produits : Céréales : Blé(N-1) + 2.5"));
    EXPECT_EQ(std::filesystem::file_size(Compil->DiagnosticPath), 0u);  // each compilation empties it
    Compil->EcritProg(p.get());
    std::ifstream in(Compil->DiagnosticPath, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_EQ(content.str(),
              "ARBRE   \n"
              "  0 IDENT            0    1    1  NUM        1    0.00\n"
              "  1 NOMBRE          -1   -1   -1  NUM        0    2.50\n"
              "  2    +             0    1   -1  NUM        0    0.00\n");
    Compil->DiagnosticPath.clear();
    std::filesystem::remove_all(folder);
}

// Every formula of the evaluator's table and of the grammar's cases.
TEST_F(Printer, EveryPrintedFormulaCompilesBackToTheSameProgram) {
    const std::vector<std::string> table = {
        "",
        "N",
        "AN",
        "2 + 3 * 4",
        "(2 + 3) * 4",
        "10 - 4 - 3",
        "10 - (4 - 3)",
        "2 + (3 - 4)",
        "2 * (3 / 4)",
        "2 * (3 * 4)",
        "2 / (3 / 4)",
        "- 2 * 3",
        "- (2 * 3)",
        "- (2 + 3)",
        "- - 2",
        "2 * - 3",
        "LOG 2 + 3",
        "LOG(2 + 3)",
        "5 %",
        "200 * 5 % - 1",
        "LOG(AN )",
        "EXP(LOG(N ))",
        "Produits : Céréales : Blé(N-7) + Produits : Céréales : Blé(N) - Produits : Céréales : Blé(10)",
        "TOTAL (Produits : Céréales) / Total_Culture",
        "TOTAL (Totaux : ) + Calendrier : Moisson",
        "Mvt_Animaux : Bovins : Eff_Vendus : Vache * Mvt_Animaux : Bovins : Effectifs : Vache",
        "Poste : Marge - Bilan : Trésorerie + Subventions : Subventions reçues",
        "Indicateurs : Eco : Ind A(N-1) + Indicateurs : Eco : Ind A",
        "SI (N > 5) 1 SINON 2",
        "SI (Charges : Engrais : Azote) 1 SINON 2",
        "SI (N < 3) 1 SINONSI (N < 6) 2 SINON 3",
        "SI (N < 5) SI (N < 3) 1 SINON 2 SINON 3",
        "SI (N < 5) SI (N < 3) 1",
        "SI (N > 2 ET N < 8) 1 SINON 0",
        "SI (N < 2 OU N > 8 ET N # 4) 1 SINON 0",
        "SI (2 < N < 5) 1 SINON 0",
        "SI (N = 1 ET 2 < N < 5 < 9) 1",
        "SI (2 < N < 5 ET N < 9) 1",
        "SI (N)",
        "SI (N <= 3) 1 SINON SI (N >= 9) 2 SINON SI (N = 5) 3 SINON SI (N # 6) 4",
    };
    for (const std::string& text : table) expectRoundTrip(text);
    Compil->Langue = 'E';
    expectRoundTrip("IF (N > 2 AND N < 8 OR YEAR = 2020) Total_Crop ELSEIF (N) 2 ELSE 3");
}

// Formulas drawn at random from the grammar.
class RandomFormula {
public:
    explicit RandomFormula(unsigned seed, bool english) : rng_(seed), english_(english) {}

    std::string formula() {
        if (pick(2) == 0) return expression(3);
        return word("SI", "IF") + " " + block(2);
    }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    std::string word(const char* fr, const char* en) const { return english_ ? en : fr; }

    std::string number() {
        std::string s = std::to_string(pick(100000));
        switch (pick(5)) {
            case 0: s += "." + std::to_string(pick(1000)); break;
            case 1: s += "," + std::to_string(pick(10)) + std::to_string(pick(1000000)); break;
            case 2: s = "1 " + std::to_string(100 + pick(900)) + " " + std::to_string(100 + pick(900)); break;
            case 3: s += std::to_string(pick(1000000000)) + std::to_string(pick(1000000000)); break;
            default: break;
        }
        if (pick(6) == 0) s += " %";
        return s;
    }

    std::string element() {
        static const char* const refs[] = {
            "Produits : Céréales : Blé", "Produits : Céréales : Blé dur", "Produits : Fruits : Pomme",
            "Charges : Engrais : Azote", "Poste : Marge", "Calendrier : Moisson", "Bilan : Trésorerie",
            "Subventions : Subventions reçues", "Indicateurs : Eco : Ind A",
            "Mvt_Animaux : Bovins : Eff_Vendus : Vache", "Mvt_Animaux : Bovins : Effectifs : Vache",
            "Cultures : Grandes : Colza",
        };
        std::string ref = refs[pick(12)];
        switch (pick(5)) {
            case 0: return ref + "(N)";
            case 1: return ref + "(N-" + std::to_string(1 + pick(14)) + ")";
            case 2: return ref + "(" + std::to_string(1 + pick(10)) + ")";
            default: return "(" + ref + ")";
        }
    }

    std::string factor(int depth) {
        switch (depth <= 0 ? pick(5) : pick(11)) {
            case 0: return number();
            case 1: return "N ";
            case 2: return element();
            case 3: return word("AN ", "YEAR ");
            case 4: return pick(2) ? word("Total_Culture ", "Total_Crop ") : "TOTAL (Produits : Céréales)";
            case 5: return "- " + factor(depth - 1);
            case 6: return "LOG(" + expression(depth - 1) + ")";
            case 7: return "EXP " + factor(depth - 1);
            case 8: return "[note] (" + expression(depth - 1) + ")";
            default: return "(" + expression(depth - 1) + ")";
        }
    }

    std::string expression(int depth) {
        std::string s = factor(depth - 1);
        const int terms = depth > 0 ? pick(4) : 0;
        static const char ops[] = {'+', '-', '*', '/'};
        for (int i = 0; i < terms; ++i) s += std::string(" ") + ops[pick(4)] + " " + factor(depth - 1);
        return s;
    }

    std::string comparison(int depth) {
        static const char* const ops[] = {"<", ">", "=", "#", "<=", ">="};
        std::string s = expression(depth);
        const int links = 1 + (pick(3) == 0 ? 1 + pick(2) : 0);
        for (int i = 0; i < links; ++i) s += std::string(" ") + ops[pick(6)] + " " + expression(depth);
        return s;
    }

    std::string condition(int depth) {
        if (pick(6) == 0) return expression(depth);
        std::string s = comparison(depth);
        for (int i = pick(3); i > 0; --i)
            s += " " + (pick(2) ? word("ET", "AND") : word("OU", "OR")) + " " + comparison(depth);
        return s;
    }

    std::string block(int depth) {
        std::string s = "(" + condition(2) + ") ";
        s += depth > 0 && pick(4) == 0 ? word("SI", "IF") + " " + block(depth - 1) : expression(2);
        switch (depth > 0 ? pick(4) : pick(2)) {
            case 0: break;
            case 1: s += " " + word("SINON", "ELSE") + " " + expression(2); break;
            case 2: s += " " + word("SINONSI", "ELSEIF") + " " + block(depth - 1); break;
            default: s += " " + word("SINON SI", "ELSE IF") + " " + block(depth - 1); break;
        }
        return s;
    }

    std::mt19937 rng_;
    bool english_;
};

TEST_F(Printer, RandomFormulasCompileBackToTheSameProgram) {
    for (bool english : {false, true}) {
        Compil->Langue = english ? 'E' : 'F';
        RandomFormula draw(english ? 4242u : 1717u, english);
        for (int i = 0; i < 1500; ++i) {
            expectRoundTrip(draw.formula());
            if (HasFatalFailure() || HasNonfatalFailure()) return;
        }
    }
}

}  // namespace
