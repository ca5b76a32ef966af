// Formulas drawn at random, with fixed seeds: texts made of the pieces a user or a
// pasted text may put together, and node arrays as a file may hold them. Nothing
// crashes or runs for ever; a text either compiles and prints back to a text that
// compiles to the same program, or is refused with a position inside it; a tree is
// either refused by the check of what files bring, or evaluated and printed.

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "datafile/datafile_program.h"
#include "formula_fixture.h"

namespace {

using C = CL_Compil;

class RandomText {
public:
    RandomText(unsigned seed, bool english) : rng_(seed), english_(english) {}

    // Half the texts are pieces in any order; the others follow the grammar, their
    // pieces glued or set apart by any blank, some with one piece put in or taken out.
    std::string next() {
        if (pick(2) == 0) {
            std::string s;
            const int pieces = 1 + pick(24);
            for (int i = 0; i < pieces; ++i) {
                if (pick(3) == 0) s += blank();
                s += piece();
            }
            return s;
        }
        std::string s = pick(4) == 0 ? condition() : expression(2);
        if (pick(4) == 0 && !s.empty()) {
            const size_t at = static_cast<size_t>(pick(static_cast<int>(s.size())));
            if (pick(2)) s.insert(at, piece());
            else s.erase(at, 1 + static_cast<size_t>(pick(3)));
        }
        return s;
    }

    // A text of about `bytes` bytes, of one of the shapes a long text takes: a long
    // sum, one piece again and again, pieces in any order, one long name, blanks and
    // comments, brackets one in another, a chain of conditions.
    std::string longText(size_t bytes) {
        std::string s;
        const std::string repeated = piece();
        const std::string chain = std::string(english_ ? "IF (N > 1) 1 ELSE " : "SI (N > 1) 1 SINON ");
        const int shape = pick(7);
        while (s.size() < bytes) {
            switch (shape) {
                case 0: s += (s.empty() ? "" : gap() + "+" + gap()) + expression(1); break;
                case 1: s += repeated; break;
                case 2: s += (pick(3) == 0 ? blank() : std::string()) + piece(); break;
                case 3: s += s.empty() ? "Produits : C\xE9r\xE9" "ales : " : std::string(1, static_cast<char>('a' + pick(26))); break;
                case 4: s += pick(2) ? blank() : "[" + blank() + "]"; break;
                case 5: s = std::string(bytes / 2, '(') + "1" + std::string(bytes / 2, ')'); break;
                default: s += chain; break;
            }
        }
        if (shape == 4 || shape == 6) s += "2";
        return s;
    }

private:
    std::string gap() { return pick(3) == 0 ? std::string() : blank(); }

    std::string operand(int depth) {
        static const char* const references[] = {"Produits : Céréales : Blé", "Produits:Céréales:Blé dur",
                                                 "Charges:Engrais:Azote", "Poste : Marge", "Bilan : Trésorerie",
                                                 "Indicateurs : Eco : Ind A", "Cultures : Grandes : Colza"};
        static const char* const years[] = {"", "", "(N)", "(N-2)", "(4)", "( N - 1 )"};
        static const char* const numbers[] = {"0", "1", "12", "3.5", "2,25", "1 000", "0.001", "7 %", "1.2.3"};
        switch (depth <= 0 ? pick(4) : pick(8)) {
            case 0: return numbers[pick(9)];
            case 1: return std::string(references[pick(7)]) + years[pick(6)];
            case 2: return pick(2) ? "N" : (english_ ? "YEAR" : "AN");
            case 3: return pick(2) ? "TOTAL (Produits : Céréales)" : (english_ ? "Total_Crop" : "Total_Culture");
            case 4: return "-" + gap() + operand(depth - 1);
            case 5: return "LOG" + gap() + "(" + expression(depth - 1) + ")";
            default: return "(" + gap() + expression(depth - 1) + gap() + ")";
        }
    }

    std::string expression(int depth) {
        static const char* const ops[] = {"+", "-", "*", "/"};
        std::string s = operand(depth);
        for (int i = pick(4); i > 0; --i) s += gap() + ops[pick(4)] + gap() + operand(depth);
        return s;
    }

    std::string condition() {
        static const char* const ops[] = {"<", ">", "=", "#", "<=", ">="};
        std::string s = english_ ? "IF" : "SI";
        s += gap() + "(" + expression(1) + gap() + ops[pick(6)] + gap() + expression(1);
        if (pick(3) == 0) s += " " + std::string(english_ ? "AND" : "ET") + " N " + ops[pick(6)] + " 3";
        s += ")" + gap() + expression(1);
        if (pick(2)) s += " " + std::string(english_ ? "ELSE" : "SINON") + " " + expression(1);
        return s;
    }

    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    // Every blank and space of the code page: blank, no-break space, tab, line feed,
    // carriage return, vertical tab, form feed.
    std::string blank() {
        static const char* const blanks[] = {" ", "\xA0", "\t", "\n", "\r", "\v", "\f", "  ", "\r\n", " \xA0 "};
        return blanks[pick(10)];
    }

    std::string piece() {
        static const char* const operators[] = {"+", "-", "*", "/", "<", ">", "=", "#", "<=", ">=", "%", "<>"};
        static const char* const brackets[] = {"(", ")", "(", ")", "[", "]", "{", "}", "[note]", "(N)", "(N-1)", "(3)",
                                               "(N-", "(11)"};
        static const char* const wordsF[] = {"SI", "SINON", "SINONSI", "ET", "OU", "AN", "LOG", "EXP", "TOTAL",
                                             "Total_Culture", "N", "n", "si", "et"};
        static const char* const wordsE[] = {"IF", "ELSE", "ELSEIF", "AND", "OR", "YEAR", "LOG", "EXP", "TOTAL",
                                             "Total_Crop", "N", "n", "if", "and"};
        static const char* const references[] = {
            "Produits : Céréales : Blé", "Produits:Céréales:Blé dur", "Produits : Fruits : Pomme",
            "Charges:Engrais:Azote", "Charges : Engrais : Inconnu", "Poste : Marge", "Calendrier:Moisson",
            "Bilan : Trésorerie", "Subventions : Subventions reçues", "Indicateurs : Eco : Ind A",
            "Mvt_Animaux : Bovins : Eff_Vendus : Vache", "Cultures : Grandes : Colza", "Produits", "Céréales",
            "Blé", ":", "TOTAL (Produits : Céréales)", "TOTAL(Produits:Fruits)", "Variables : Divers : Libre",
        };
        static const char* const numbers[] = {"0", "1", "12", "3.5", "2,25", "1 000", "0.001", "1.2.3",
                                              "1e5", "7E-2", "100000000000000000000000000000000000000",
                                              "99999999999999999999999999999999999999999", "5 %"};
        switch (pick(10)) {
            case 0: case 1: return operators[pick(12)];
            case 2: case 3: return brackets[pick(14)];
            case 4: return english_ ? wordsE[pick(14)] : wordsF[pick(14)];
            case 5: case 6: return references[pick(19)];
            case 7: case 8: return numbers[pick(13)];
            default: {
                // Any other byte, zero excepted: the text ends there as the language says.
                const char c = static_cast<char>(1 + pick(255));
                return std::string(1, c);
            }
        }
    }

    std::mt19937 rng_;
    bool english_;
};

class RandomFormulas : public FormulaTest {
protected:
    void SetUp() override {
        FormulaTest::SetUp();
        boxes_.okToEveryMessage();
    }
    ScriptedDialogs boxes_;
};

TEST_F(RandomFormulas, EveryTextCompilesAndPrintsBackOrIsRefusedAtAPlaceInIt) {
    int compiled = 0, refused = 0;
    for (bool english : {false, true}) {
        Compil->Langue = english ? 'E' : 'F';
        RandomText draw(english ? 78031u : 78017u, english);
        for (int i = 0; i < 4000; ++i) {
            const std::string text = draw.next();
            SCOPED_TRACE(testing::Message() << (english ? "E" : "F") << " " << i << " [" << text << "]");
            std::unique_ptr<CL_Prog> first(Compil->takeProgram(text));
            if (!first) {
                ++refused;
                const int at = Compil->ErrorPosition;
                const int length = static_cast<int>(text.substr(0, text.find('\0')).size());
                ASSERT_GE(at, 0) << logText();
                ASSERT_LE(at, length) << logText();
                continue;
            }
            ++compiled;
            float values[10];
            Compil->Calcul(first.get(), 0, 10, values);
            for (float v : values) ASSERT_TRUE(std::isfinite(v)) << v;
            CL_Prog copy(*first);
            Compil->EcritProg(&copy);
            std::unique_ptr<CL_Prog> second(Compil->takeProgram(copy.Texte));
            ASSERT_TRUE(second) << "printed [" << copy.Texte << "]\n" << logText();
            ASSERT_TRUE(samePrograms(*first, *second)) << "printed [" << copy.Texte << "]";
        }
    }
    // The draws give both outcomes in good number.
    EXPECT_GT(compiled, 400);
    EXPECT_GT(refused, 400);
}

// Long texts of every shape, up to 64 KB: each compiles and prints back, or is refused
// at a place in it, its message quoting no more than the start of a long name.
TEST_F(RandomFormulas, EveryLongTextCompilesOrIsRefusedAndTheMessageStaysShort) {
    int compiled = 0, refused = 0;
    for (bool english : {false, true}) {
        Compil->Langue = english ? 'E' : 'F';
        RandomText draw(english ? 87031u : 87017u, english);
        for (int i = 0; i < 40; ++i) {
            const size_t bytes = size_t{1} << (10 + i % 7);  // 1 to 64 KB
            const std::string text = draw.longText(bytes);
            SCOPED_TRACE(testing::Message() << (english ? "E" : "F") << " " << i << " [" << text.substr(0, 80) << "...]");
            std::unique_ptr<CL_Prog> first(Compil->takeProgram(text));
            if (!first) {
                ++refused;
                const int at = Compil->ErrorPosition;
                ASSERT_GE(at, 0);
                ASSERT_LE(at, static_cast<int>(text.substr(0, text.find('\0')).size()));
                const auto& lines = tarvel::errorLog().lines();
                for (size_t k = 1; k < lines.size(); ++k) ASSERT_LT(lines[k].size(), 400u) << lines[k].substr(0, 200);
                continue;
            }
            ++compiled;
            float values[10];
            Compil->Calcul(first.get(), 0, 10, values);
            for (float v : values) ASSERT_TRUE(std::isfinite(v)) << v;
            CL_Prog copy(*first);
            Compil->EcritProg(&copy);
            std::unique_ptr<CL_Prog> second(Compil->takeProgram(copy.Texte));
            ASSERT_TRUE(second) << logText().substr(0, 400);
            ASSERT_TRUE(samePrograms(*first, *second));
        }
    }
    EXPECT_GT(compiled, 5);
    EXPECT_GT(refused, 5);
}

// A name the dictionary does not hold is quoted by its start when it is long.
TEST_F(RandomFormulas, ALongUnknownNameIsQuotedByItsStart) {
    const std::string name(5000, 'x');
    EXPECT_EQ(Compil->takeProgram("Produits : C\xE9r\xE9" "ales : " + name + " + 1"), nullptr);
    const std::string start(60, 'x');
    EXPECT_EQ(firstError().rfind("Produits : C\xE9r\xE9" "ales : rien ne s'appelle " + start + "\x85 \xE0 la position 23", 0), 0u)
        << firstError().substr(0, 200);
    // "Produit:" written 4,000 times, one name of 32 KB.
    std::string glued;
    for (int i = 0; i < 4000; ++i) glued += "Produit:";
    EXPECT_EQ(Compil->takeProgram(glued), nullptr);
    EXPECT_LT(firstError().size(), 200u);
}

// Node arrays and networks with every code, operand and link, sound or not.
class RandomTree {
public:
    explicit RandomTree(unsigned seed) : rng_(seed) {}

    std::unique_ptr<CL_Prog> next() {
        auto p = std::make_unique<CL_Prog>();
        const int n = pick(5) == 0 ? 0 : 1 + pick(40);
        if (n > 0 || pick(2)) p->Arbre = new CL_Arbre(1, 1);
        for (int i = 0; i < n; ++i) p->Arbre->addNode(node(i));
        if (pick(3) == 0) {
            const int m = 1 + pick(8);
            p->Reseau = new CL_Reseau(1, 1);
            for (int c = 0; c < m; ++c) {
                static const int codes[] = {C::TokNum, C::TokSi, C::TokPont, C::TokNum, C::TokSi, 999};
                Maille cell;
                cell.code = codes[pick(6)];
                cell.branche = pick(n + 2) - 1;
                cell.apG = link(c, m);
                cell.apD = link(c, m);
                p->Reseau->addCell(cell);
            }
        }
        return p;
    }

private:
    int pick(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }

    // Mostly forward, as compiled networks are; now and then anywhere.
    int link(int c, int m) {
        if (pick(4) == 0) return -1;
        if (pick(6) == 0) return pick(m + 2) - 1;
        return c + 1 < m ? c + 1 + pick(m - c - 1) : -1;
    }

    // Mostly operands before the node, as compiled trees are; now and then anywhere.
    int operand(int i) {
        if (i > 0 && pick(8) != 0) return pick(i);
        return pick(i + 4) - 2;
    }

    Branche node(int i) {
        static const int codes[] = {C::TokNombre, C::TokN,      C::TokIdent, C::TokTotal,  C::TokAn,   C::TokTotalCulture,
                                    C::TokMUnaire, C::TokLog,   C::TokExp,   '+',          '-',        '*',
                                    '/',           '<',         '>',         '=',          '#',        C::TokInfEg,
                                    C::TokSupEg,   C::TokEt,    C::TokOu,    C::TokIdent,  C::TokNombre, 4242};
        static const float values[] = {0.0f, 1.0f, -2.5f, 1e30f, C::Undefined, -C::Undefined,
                                       std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
        // Keys of the fixture's dictionary, and some it does not hold.
        static const int keys[][3] = {{0, 1, 1}, {0, 1, 3}, {1, 1, 1}, {100, -1, 2}, {51, -1, 10},
                                      {19, 0, 0}, {19, 0, 3}, {40, 161, 7}, {15, 0, 2}, {119, 0, 5}, {0, 1, 99}};
        Branche b;
        b.code = codes[pick(24)];
        b.type = pick(2) ? C::TokNum : C::TokBooleen;
        if (b.code == C::TokIdent || b.code == C::TokTotal) {
            const int* k = keys[pick(11)];
            b.arg[0] = k[0];
            b.arg[1] = k[1];
            b.arg[2] = b.code == C::TokIdent ? k[2] : -1;
            static const int dates[] = {0, 0, 1, 5, 14, 100, 101, 110, 99, 111, -3};
            b.date = b.code == C::TokIdent ? dates[pick(11)] : 0;
        } else {
            b.arg[0] = b.code == C::TokNombre ? (pick(4) == 0 ? '%' : -1) : operand(i);
            b.arg[1] = operand(i);
        }
        b.valeur = b.code == C::TokNombre ? values[pick(8)] : 0.0f;
        return b;
    }

    std::mt19937 rng_;
};

TEST_F(RandomFormulas, EveryTreeIsRefusedByTheCheckOrEvaluatedAndPrinted) {
    // Indicators the trees may read, one of them reading itself.
    indicator(0, "Ind A", "N * 2");
    indicator(1, "Ind B", "Indicateurs : Eco : Ind B + 1");
    RandomTree draw(7878u);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 3000; ++i) {
        std::unique_ptr<CL_Prog> p = draw.next();
        SCOPED_TRACE(i);
        // As a file brings it: checked first.
        tarvel::model::ProgramParts parts;
        if (p->Arbre)
            for (int k = 0; k < p->Arbre->BrancheX; ++k) parts.node(p->Arbre->Nodes[k]);
        if (p->Reseau)
            for (int k = 0; k < p->Reseau->MailleX; ++k) parts.cell(p->Reseau->Cells[k]);
        std::string damage;
        std::unique_ptr<CL_Prog> checked = parts.make([] { return std::string("arbre"); }, damage);
        float values[10];
        for (CL_Indicateur* ind : V_Indicateur) ind->Flag = 0;
        if (!checked) {
            ++refused;
            ASSERT_FALSE(damage.empty());
            // The evaluator survives an unchecked tree too.
            Compil->Calcul(p.get(), 0, 10, values);
            continue;
        }
        ++accepted;
        Compil->beginCalculation();
        Compil->Calcul(checked.get(), 0, 10, values);
        Compil->endCalculation();
        Compil->EcritProg(checked.get());
        ASSERT_LE(checked->Texte.size(), 64u * static_cast<size_t>(kMaxProgramTerms));
    }
    EXPECT_GT(accepted, 300);
    EXPECT_GT(refused, 300);
}

}  // namespace
