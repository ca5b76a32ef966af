/*
 * Checks the semicolon-separated text through which a procedure trades values with an outside
 * program, in both directions. CompleteElt binds the named elements of a farm into BoundElements,
 * exchangeText turns these into a header and data lines, and LireResultats takes a text of the
 * same layout and stores its numbers back through the same bound copies. Binding has to come
 * before both writing and reading, since lines are matched to bound copies by position and not by
 * name.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "exchange/procedure_exchange.h"
#include "procedure_fixture.h"

namespace {

using namespace tarvel::exchange;

// The last value is followed by the separator too, as the data lines need: tenValues(1) gives 1;2;
// and so on up to 10; with its semicolon.
std::string tenValues(float start, const char* separator = ";") {
    std::string out;
    for (int y = 0; y < 10; ++y) out += exchangeReal(start + static_cast<float>(y)) + separator;
    return out;
}

// %g turns 1234567 into 1.23457e+06, which reads back as 1234570, so a longer text is expected
// there, while 1e6f keeps the short 1e+06 because nothing is lost. The literal 16777217.0f has no
// float of its own and is already 16777216 before exchangeReal sees it.
TEST(ProcedureExchangeFile, RealsAsPercentGUnlessThatLosesTheValue) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        {0.0f, "0"},          {1.5f, "1.5"},     {-2.25f, "-2.25"},      {123456.0f, "123456"},
        {1e6f, "1e+06"},      {1e-5f, "1e-05"},  {0.1f, "0.1"},          {1234567.0f, "1234567"},
        {12345678.0f, "12345678"}, {1234.5677f, "1234.5677"}, {16777217.0f, "16777216"},
    };
    for (const Case& c : cases) EXPECT_EQ(exchangeReal(c.value), c.text) << c.value;
    // Every value comes back as the same float, and as %g whenever %g keeps it.
    for (float v : {3.14159274f, 2.0f / 3.0f, 1e-20f, 3.4e38f, -0.000123456789f, 98765.4321f}) {
        const std::string text = exchangeReal(v);
        float back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        EXPECT_EQ(back, v) << text;
        char six[32];
        std::snprintf(six, sizeof six, "%g", static_cast<double>(v));
        float sixBack = 0;
        std::from_chars(six, six + std::string(six).size(), sixBack);
        // Of the six values only 1e-20f and 3.4e38f survive six digits, so their text must be the
        // %g one exactly; 2.0f / 3.0f would come back as 0.666667 and is held to the round trip
        // alone.
        if (sixBack == v) { EXPECT_EQ(text, six); }
    }
}

// The farm of a run: a crop line, a formula and a set whose first member has
// two crop lines and whose second has none.
struct ExchangeRun : ProcedureFarms {
    // The initialisers run in declaration order, after the base with its data set, so a member may
    // use only those above it: wheatLine needs both agri and wheat.
    CL_Categorie* cat = category("Cereales");
    CL_Atelier* wheat = activity("Ble", cat);
    CL_Atelier* maize = activity("Mais", cat);
    CL_Item* grain = item("Grain", cat);
    CL_Agriculteur* agri = farm("Ferme", 2021);
    CL_Agriculteur* neighbour = farm("Voisin");
    CL_Valeur* wheatLine = line(agri->Assolement, wheat, 1);
    CL_Valeur* maizeLine = line(agri->Assolement, maize, 0.5f);
    CL_Formule* grainFormula = formula(agri->LesProduits, grain, 100);
    CL_Ensemble* group = set("Groupe");
    CL_Procedure procedure{"P"};
    BoundElements bound;

    ExchangeRun() {
        member(group, agri, 3);
        member(group, neighbour, 7);
        procedure.ajouteElt("Ble", "Cereales", "Assolement", "Production");
        procedure.ajouteElt("Grain", "Cereales", "Produits", "Formule");
        procedure.ajouteElt("Groupe", " ", "Ensemble", "Effectifs et Assolements");
        procedure.CompleteElt(data, agri, bound);
    }
};

TEST(ProcedureExchangeFile, WritesTheHeaderThenEachBoundCopyAsItsLines) {
    ExchangeRun run;
    ASSERT_EQ(run.bound.size(), 3u);
    // The header's years start at the first year of the farm given to CompleteElt, 2021, and not
    // at the neighbour's 2020. The two blanks before some semicolons of the set's lines are part
    // of the expected bytes.
    const std::string expected =
        "Agri_variante;Nom;Categorie;Famille;Nature;2021;2022;2023;2024;2025;2026;2027;2028;2029;2030;\r\n"
        "Ferme;Ble;Cereales;Assolement;Production;" + tenValues(1) + "\r\n"
        "Ferme;Grain;Cereales;Produits;Formule;" + tenValues(100) + "\r\n"
        "Ferme  ;Groupe  ;Effectif  ;   ;Ensemble  ;3  ;4  ;5  ;6  ;7  ;8  ;9  ;10  ;11  ;12  ;\r\n"
        "Voisin  ;Groupe  ;Effectif  ;   ;Ensemble  ;7  ;8  ;9  ;10  ;11  ;12  ;13  ;14  ;15  ;16  ;\r\n"
        "Ferme  ;Ble;Cereales;Assolement;Production;" + tenValues(1, "  ;") + "\r\n"
        "Ferme  ;Mais;Cereales;Assolement;Production;" + tenValues(0.5f, "  ;") + "\r\n";
    EXPECT_EQ(exchangeText(run.bound), expected);
    EXPECT_EQ(exchangeText(BoundElements{}), "");
}

// The file as written with the values of every data line doubled, its layout kept.
std::string doubled(const std::string& text) {
    // Plays the outside program, splitting the text itself instead of relying on the reader under
    // test. Each line has to end in a line feed, because that is what moves start forward.
    std::string out;
    size_t start = 0;
    bool header = true;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        std::string line = text.substr(start, end - start + 1);
        start = end + 1;
        if (header) {
            out += line;
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        size_t from = 0;
        // When the loop ends, from stands just past the last semicolon, so the CR LF can be put
        // back unchanged after the fields.
        for (size_t semi; (semi = line.find(';', from)) != std::string::npos; from = semi + 1)
            fields.push_back(line.substr(from, semi - from));
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i >= 5 && i < 15) {
                // Set lines pad their numbers, so the blanks are kept aside and put back after the
                // new number: 3 with two blanks becomes 6 with two blanks.
                const size_t blanks = fields[i].find(' ');
                const std::string tail = blanks == std::string::npos ? "" : fields[i].substr(blanks);
                fields[i] = exchangeReal(2 * std::stof(fields[i])) + tail;
            }
            out += fields[i] + ";";
        }
        out += line.substr(from);
    }
    return out;
}

// A semicolon in a name would shift the later fields of its line, and a line end would push the
// following lines down, which matters as reading goes by position. The writer is expected to put a
// comma for the semicolon and a blank for each of CR and LF.
TEST(ProcedureExchangeFile, NamesCannotMoveTheValuesOfTheirLine) {
    ExchangeRun run;
    run.agri->Nom = "Ferme;du\r\nNord";
    run.wheat->Nom = "Ble;dur";
    // Elements find their activity by name, so the element is renamed along with it; otherwise the
    // wheat would no longer be bound.
    run.procedure.LesElts[0]->NomElt = "Ble;dur";
    run.bound.clear();
    run.procedure.CompleteElt(run.data, run.agri, run.bound);
    const std::string text = exchangeText(run.bound);
    EXPECT_NE(text.find("\r\nFerme,du  Nord;Ble,dur;Cereales;Assolement;Production;1;2;"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nFerme,du  Nord  ;Ble,dur;Cereales;Assolement;Production;1  ;"), std::string::npos);
    const ReadBackReport report = LireResultats(run.bound, doubled(text));
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(run.wheatLine->Valeur[9], 20.0f);
}

TEST(ProcedureReadBack, ADoubledFileDoublesEveryBoundValue) {
    ExchangeRun run;
    const ReadBackReport report = LireResultats(run.bound, doubled(exchangeText(run.bound)));
    EXPECT_TRUE(report.complete()) << report.problems.front();
    EXPECT_EQ(report.linesRead, 6);
    for (int y = 0; y < 10; ++y) {
        SCOPED_TRACE(y);
        EXPECT_EQ(run.wheatLine->Valeur[y], 2 * (1.0f + y));
        EXPECT_EQ(run.maizeLine->Valeur[y], 2 * (0.5f + y));
        EXPECT_EQ(run.grainFormula->Valeur[y], 2 * (100.0f + y));
        // A formula holds each number in Valeur and again in that year's program, and read-back
        // has to change both: for y = 0 the value is 200, the tree is a single node holding 200
        // and the text is "200". The ASSERT lines stop the test before a null program is followed.
        ASSERT_NE(run.grainFormula->Prog[y], nullptr);
        ASSERT_EQ(run.grainFormula->Prog[y]->Arbre->BrancheX, 1);
        EXPECT_EQ(run.grainFormula->Prog[y]->Arbre->Nodes[0].valeur, 2 * (100.0f + y));
        EXPECT_EQ(run.grainFormula->Prog[y]->Texte, std::to_string(2 * (100 + y)));
        EXPECT_EQ(run.group->LesAgriEff[0]->N_X[y], 2 * (3 + y));
        EXPECT_EQ(run.group->LesAgriEff[1]->N_X[y], 2 * (7 + y));
    }
    // Plain numbers again: the next run binds the formula again.
    EXPECT_TRUE(CL_Procedure::FormuleEnValeurs(*run.grainFormula));
}

TEST(ProcedureReadBack, AFileLeftAsWrittenChangesNothing) {
    ExchangeRun run;
    // Changed after the binding was made: bound copies refer to the line's own numbers, so the
    // text must carry these values, or read-back would store the old 5 and 6 over them.
    run.wheatLine->Valeur[4] = 1234567.0f;
    run.wheatLine->Valeur[5] = 0.1f;
    const ReadBackReport report = LireResultats(run.bound, exchangeText(run.bound));
    EXPECT_TRUE(report.complete());
    EXPECT_EQ(run.wheatLine->Valeur[4], 1234567.0f);
    EXPECT_EQ(run.wheatLine->Valeur[5], 0.1f);
    EXPECT_EQ(run.wheatLine->Valeur[9], 10.0f);
}

// Read-back of one crop line: how each kind of line is taken.
TEST(ProcedureReadBack, LinesByPositionWithTheirProblems) {
    const std::string header = "Agri_variante;Nom;Categorie;Famille;Nature;1;2;3;4;5;6;7;8;9;10;\r\n";
    struct Case {
        const char* name;
        std::string text;
        std::vector<float> values;  // the line's ten values after reading (from 1..10)
        std::vector<std::string> problems;
    };
    const std::vector<Case> cases = {
        {"CR LF", header + "F;Ble;C;A;P;10;20;30;40;50;60;70;80;90;100;\r\n",
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {}},
        {"LF alone", "h\nF;Ble;C;A;P;10;20;30;40;50;60;70;80;90;100;\n", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {}},
        {"no last separator nor line end", "h\nF;Ble;C;A;P;10;20;30;40;50;60;70;80;90;100",
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {}},
        {"0 is a value and the line goes on", header + "F;Ble;C;A;P;0;20;0;40;50;60;70;80;90;0;\r\n",
         {0, 20, 0, 40, 50, 60, 70, 80, 90, 0}, {}},
        {"empty text fields keep the values in place", header + ";;;;;10;20;30;40;50;60;70;80;90;100;\r\n",
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {}},
        {"blanks, a sign and exponents", header + "F;Ble;C;A;P; 10 ;+20;3e1;  40  ;5E+01;60.0;70;80;90;1e2;;extra;\r\n",
         {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {}},
        {"short line", header + "F;Ble;C;A;P;10;20;30;\r\n", {10, 20, 30, 4, 5, 6, 7, 8, 9, 10},
         {"Ligne 2 : 3 valeurs sur 10"}},
        {"a run of separators among the values", header + "F;Ble;C;A;P;10;;;40;50;60;70;80;90;100;\r\n",
         {10, 2, 3, 40, 50, 60, 70, 80, 90, 100},
         {"Ligne 2, année 2 : \"\" n'est pas un nombre", "Ligne 2, année 3 : \"\" n'est pas un nombre"}},
        {"not numbers", header + "F;Ble;C;A;P;10;abc;30;4,5;50;nan;inf;80;90;100;\r\n",
         {10, 2, 30, 4, 50, 6, 7, 80, 90, 100},
         {"Ligne 2, année 2 : \"abc\" n'est pas un nombre", "Ligne 2, année 4 : \"4,5\" n'est pas un nombre",
          "Ligne 2, année 6 : \"nan\" n'est pas un nombre", "Ligne 2, année 7 : \"inf\" n'est pas un nombre"}},
        {"beyond a cell's bounds", header + "F;Ble;C;A;P;10;20;1e20;40;50;60;70;80;90;-2000000000000000;\r\n",
         {10, 20, 3, 40, 50, 60, 70, 80, 90, 10},
         {"Ligne 2, année 3 : \"1e20\" : Nombre hors limites : de -1 000 000 000 000 000 \xE0 1 000 000 000 000 000",
          "Ligne 2, année 10 : \"-2000000000000000\" : Nombre hors limites : de -1 000 000 000 000 000 \xE0 1 000 000 000 000 000"}},
        {"missing line", header, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {"Ligne 2 absente : Ferme / Ble"}},
        {"empty file", "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {"Ligne 2 absente : Ferme / Ble"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProcedureFarms f;
        CL_Atelier* wheat = f.activity("Ble", f.category("C"));
        CL_Agriculteur* agri = f.farm("Ferme");
        CL_Valeur* crop = ProcedureFarms::line(agri->Assolement, wheat, 1);
        CL_Procedure procedure("P");
        procedure.ajouteElt("Ble", "C", "Assolement", "Production");
        BoundElements bound;
        ASSERT_EQ(procedure.CompleteElt(f.data, agri, bound), 1);
        const ReadBackReport report = LireResultats(bound, c.text);
        EXPECT_EQ(std::vector<float>(crop->Valeur, crop->Valeur + 10), c.values);
        EXPECT_EQ(report.problems, c.problems);
    }
}

TEST(ProcedureReadBack, FormulaAndSetYearsNotGivenKeepTheirValues) {
    ExchangeRun run;
    // Remembered to show that a year the file does not give keeps the program itself, not one
    // rebuilt with the same number.
    CL_Prog* oldYear5 = run.grainFormula->Prog[5];
    // The formula's line gives five years; the second member's line is cut
    // after two; the crop lines of the set are missing.
    const std::string text =
        "header\r\n"
        "Ferme;Ble;Cereales;Assolement;Production;1;2;3;4;5;6;7;8;9;10;\r\n"
        "Ferme;Grain;Cereales;Produits;Formule;7;8;0;9;10;\r\n"
        "Ferme  ;Groupe  ;Effectif  ;   ;Ensemble  ;2.9  ;-1.5  ;0  ;1e3  ;5  ;5  ;5  ;5  ;5  ;5  ;\r\n"
        "Voisin  ;Groupe  ;Effectif  ;   ;Ensemble  ;1  ;2  ;\r\n";
    const ReadBackReport report = LireResultats(run.bound, text);
    EXPECT_EQ(std::vector<float>(run.grainFormula->Valeur, run.grainFormula->Valeur + 10),
              (std::vector<float>{7, 8, 0, 9, 10, 105, 106, 107, 108, 109}));
    EXPECT_EQ(run.grainFormula->Prog[2]->Arbre->Nodes[0].valeur, 0.0f);
    EXPECT_EQ(run.grainFormula->Prog[5], oldYear5);
    // Head counts are what the set editor takes: whole, none below 0.
    EXPECT_EQ(std::vector<int>(run.group->LesAgriEff[0]->N_X, run.group->LesAgriEff[0]->N_X + 4),
              (std::vector<int>{3, 4, 0, 1000}));
    // No stale buffer: the second member keeps its own years 3 to 10.
    EXPECT_EQ(std::vector<int>(run.group->LesAgriEff[1]->N_X, run.group->LesAgriEff[1]->N_X + 10),
              (std::vector<int>{1, 2, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(run.wheatLine->Valeur[9], 10.0f);
    EXPECT_EQ(run.maizeLine->Valeur[0], 0.5f);
    // Problems come in file order, and a refused field is quoted without its padding blanks. It
    // leaves its year alone: the farm's first two counts stay 3 and 4 where the text has 2.9 and
    // -1.5, while 1e3 is whole and is taken as 1000.
    EXPECT_EQ(report.problems, (std::vector<std::string>{"Ligne 3 : 5 valeurs sur 10",
                                                         "Ligne 4, année 1 : \"2.9\" : Un nombre entier est attendu",
                                                         "Ligne 4, année 2 : \"-1.5\" : Un nombre entier est attendu",
                                                         "Ligne 5 : 2 valeurs sur 10",
                                                         "Ligne 6 absente : Ferme / Ble",
                                                         "Ligne 7 absente : Ferme / Mais"}));
}

}  // namespace
