/*
 * Builds statements by hand, has them laid out as pages and checks the drawn texts and rules. A
 * statement holds headings, a column count and rows whose kind decides how they are drawn;
 * statementDocument turns it and the print options into pages, and reports rows it passes over
 * through the dialogs. The last test starts from a farm's results instead and goes through
 * printStatement up to the recorded preview.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "output/statement.h"
#include "print_service.h"
#include "statement_layout.h"

using namespace tarvel::platform;
using tarvel::output::CL_QrDon;
using tarvel::output::Statement;

namespace statement_layout_tests {

// Keeps the texts of the messages in order and answers Ok at once, so a test can check what was
// said without stopping. A request for input is always declined.
class RecordedDialogs : public tarvel::Dialogs {
public:
    std::vector<std::string> shown;
    Answer message(const std::string& text, const std::string&, Buttons, Icon) override {
        shown.push_back(text);
        return Answer::Ok;
    }
    bool inputText(const std::string&, const std::string&, std::string&) override { return false; }
};

// The values fill the row from its first cell and must not outnumber the cells of Valeur, since
// the copy does not check. The indent is derived from the kind, as the layout expects it ready in
// the row.
CL_QrDon row(int kind, const std::string& title, std::vector<float> values = {},
             std::uint32_t colour = tarvel::output::kTextBlack) {
    CL_QrDon r;
    r.Genre = kind;
    r.Intitule = title;
    r.Couleur = colour;
    r.Retrait = tarvel::output::indentOf(kind);
    std::copy(values.begin(), values.end(), r.Valeur);
    return r;
}

// With 2020 as the first year, eleven columns are titled from 2019 on, while with ten the opening
// column has no title.
Statement statement(int columns, int rows) {
    Statement s;
    s.TitreEtat = "Bilan";
    s.NomAgri = "Ferme";
    s.ValeurEn = "Valeur en";
    s.UniteMonnaie = "EUR";
    s.columns = columns;
    s.EnTete(2020);
    // Values start at 1, not 0, because a zero is printed as an empty cell.
    for (int i = 0; i < rows; ++i) s.rows.push_back(row(1, "Ligne " + std::to_string(i), {float(i + 1)}));
    return s;
}

// Returns copies in drawing order, so unlike the pointers from find they stay valid without the
// page.
std::vector<TextCommand> texts(const Drawing& page) {
    std::vector<TextCommand> out;
    for (const DrawCommand& c : page.commands())
        if (auto t = std::get_if<TextCommand>(&c)) out.push_back(*t);
    return out;
}

// The first text drawn with exactly that text, or null.
const TextCommand* find(const Drawing& page, const std::string& text) {
    for (const DrawCommand& c : page.commands())
        if (auto t = std::get_if<TextCommand>(&c); t && t->text == text) return t;
    return nullptr;
}

int count(const Drawing& page, const std::string& prefix) {
    int n = 0;
    for (const TextCommand& t : texts(page)) n += t.text.rfind(prefix, 0) == 0;
    return n;
}

TEST(StatementLayout, LandscapeTitleOnFirstPageHeaderAndNumberOnEvery) {
    // The options are, in order, the decimals, whether quantities are printed instead of values,
    // the date, and the title of the unit column.
    PrintDocument doc = statementDocument(statement(11, 80), {0, false, "15/12/2026 10:00", ""});
    EXPECT_EQ(doc.orientation, Orientation::Landscape);
    EXPECT_EQ(doc.title, "Bilan");
    ASSERT_GE(doc.pages.size(), 2u);
    int rows = 0;
    for (size_t p = 0; p < doc.pages.size(); ++p) {
        const Drawing& page = doc.pages[p];
        EXPECT_EQ(page.width(), 842);
        EXPECT_EQ(page.height(), 595);
        EXPECT_EQ(find(page, "Bilan") != nullptr, p == 0) << p;
        EXPECT_EQ(find(page, "Ferme") != nullptr, p == 0) << p;
        EXPECT_EQ(find(page, "Valeur en : EUR") != nullptr, p == 0) << p;
        EXPECT_EQ(find(page, "15/12/2026 10:00") != nullptr, p == 0) << p;
        EXPECT_NE(find(page, "2019"), nullptr) << p;  // the column header on every page
        EXPECT_NE(find(page, "2029"), nullptr) << p;
        EXPECT_NE(find(page, std::to_string(p + 1)), nullptr) << p;
        rows += count(page, "Ligne ");
        // Nothing below the footer's band.
        for (const TextCommand& t : texts(page)) EXPECT_LT(t.y, 595 - StatementGeometry::kMargin) << t.text;
    }
    EXPECT_EQ(rows, 80);  // every row once, in order
    EXPECT_NE(find(doc.pages.back(), "Ligne 79"), nullptr);
    // The rows follow each other down the page.
    const TextCommand* a = find(doc.pages[0], "Ligne 0");
    const double y0 = a->y;
    const TextCommand* b = find(doc.pages[0], "Ligne 1");
    EXPECT_GT(b->y, y0);
}

TEST(StatementLayout, EmptyStatementStillPrintsItsHeading) {
    PrintDocument doc = statementDocument(statement(10, 0), {});
    // No rows still makes one page, so the reader sees the headings and not an empty document.
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_NE(find(doc.pages[0], "Bilan"), nullptr);
    EXPECT_NE(find(doc.pages[0], "2020"), nullptr);
    EXPECT_EQ(find(doc.pages[0], "2019"), nullptr);  // ten columns: the first untitled
}

TEST(StatementLayout, CellsUnderTheirYearsByKind) {
    Statement s = statement(10, 0);
    // Kind 1 starts at the first year: 1234.56 belongs under 2020, the zero under 2021 and -5
    // under 2022.
    s.rows.push_back(row(1, "Un", {1234.56f, 0, -5}));
    // Kind 2 has one value more in front: 7 goes into the opening column and 8 under 2020.
    s.rows.push_back(row(2, "Deux", {7, 8}));
    s.rows.push_back(row(5, ""));
    s.rows.push_back(row(7, ""));
    s.rows.push_back(row(3, "Titre", {}, tarvel::output::kTextRed));
    for (int decimals : {0, 2}) {
        PrintDocument doc = statementDocument(s, {decimals, false, "", ""});
        const Drawing& page = doc.pages[0];
        const TextCommand* year1 = find(page, "2020");
        const TextCommand* year3 = find(page, "2022");
        ASSERT_TRUE(year1 && year3);
        const double x2020 = year1->x, x2022 = year3->x;
        // Without decimals 1234.56 is rounded up to 1 235, not cut to 1 234.
        const TextCommand* v = find(page, decimals ? "1 234.56" : "1 235");
        ASSERT_NE(v, nullptr) << decimals;
        // Heading and figure share the same x and the figure is right-aligned, so figures of
        // different lengths line up.
        EXPECT_EQ(v->x, x2020);
        EXPECT_EQ(v->align, TextAlign::TopRight);
        v = find(page, decimals ? "-5.00" : "-5");
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->x, x2022);
        EXPECT_EQ(find(page, decimals ? "0.00" : "0"), nullptr);  // zero: an empty cell
        // An eleven-value row fills the untitled opening column.
        v = find(page, decimals ? "7.00" : "7");
        ASSERT_NE(v, nullptr);
        EXPECT_LT(v->x, x2020);
        EXPECT_EQ(find(page, decimals ? "8.00" : "8")->x, x2020);
        const TextCommand* title = find(page, "Titre");
        EXPECT_EQ(title->font.color, colors::Red);
        EXPECT_LT(title->x, find(page, "Un")->x);  // titles are not indented, value rows are
    }
    // One rule across the page for the kind-7 row, besides the header's two.
    PrintDocument doc = statementDocument(s, {});
    int lines = 0;
    for (const DrawCommand& c : doc.pages[0].commands()) lines += std::holds_alternative<LineCommand>(c);
    // Two for the header and one for kind 7; the kind 5 row adds none.
    EXPECT_EQ(lines, 3);
}

TEST(StatementLayout, UnknownKindIsPassedOverWithAMessage) {
    Statement s = statement(10, 0);
    // Kind 6 stands before a good row, to show that the layout carries on after passing over it.
    s.rows.push_back(row(6, "Six", {1}));
    s.rows.push_back(row(1, "Un", {2}));
    RecordedDialogs dialogs;
    PrintDocument doc = statementDocument(s, {}, &dialogs);
    // Exactly one message, so the known kind after it raises none.
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"Oubli Complete Donnees"});
    EXPECT_EQ(find(doc.pages[0], "Six"), nullptr);
    EXPECT_NE(find(doc.pages[0], "Un"), nullptr);
}

TEST(StatementLayout, QuantitiesShowUnitsAndEachRowsDecimals) {
    Statement s = statement(11, 0);
    CL_QrDon q = row(1, "Ble", {2.5f});
    q.LibUnite = "q";
    // The row's own decimals win over the 0 in the print options: 2.5 is printed as "2.50".
    q.Digits = 2;
    s.rows.push_back(q);
    // A row of eleven values needs the opening column, which a quantity printout does not have, so
    // it is left out and one message tells of it.
    s.rows.push_back(row(2, "Onze", {9}));
    RecordedDialogs dialogs;
    PrintDocument doc = statementDocument(s, {0, true, "", ""}, &dialogs);
    const Drawing& page = doc.pages[0];
    EXPECT_NE(find(page, "q"), nullptr);
    EXPECT_NE(find(page, "2.50"), nullptr);
    EXPECT_EQ(find(page, "2019"), nullptr);  // no opening column
    EXPECT_EQ(find(page, "Valeur en : EUR"), nullptr);
    EXPECT_EQ(find(page, "Onze"), nullptr);
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// The unit column is titled on every page of a quantity printout, and only there.
TEST(StatementLayout, UnitColumnTitledInQuantityPrintoutsOnly) {
    Statement s = statement(10, 0);
    // Sixty rows are enough to go over one page, which the check on every page depends on.
    for (int i = 0; i < 60; ++i) s.rows.push_back(row(1, "Ble", {1}));
    const PrintDocument quantities = statementDocument(s, {0, true, "", "Unit\xe9"});
    ASSERT_GT(quantities.pages.size(), 1u);
    for (const Drawing& page : quantities.pages) EXPECT_NE(find(page, "Unit\xe9"), nullptr);
    // The same title is passed again with quantities off: the option alone must not bring up the
    // column.
    const PrintDocument values = statementDocument(s, {0, false, "", "Unit\xe9"});
    EXPECT_EQ(find(values.pages[0], "Unit\xe9"), nullptr);
}

TEST(StatementLayout, PrintStatementPreviewsOrSaysWhyNot) {
    DataSet data;
    CL_Agriculteur farm;
    farm.DefSim->An_0 = 2020;
    farm.Resultat = new CL_AgriRes;
    // One recognisable figure in the first year, to be found again on the printed page.
    farm.Resultat->TotRecFam[0] = 42;
    tarvel::output::StatementTexts texts;
    tarvel::ErrorLog log;
    RecordingPrintService printer;
    RecordedDialogs dialogs;
    const tarvel::output::StatementRequest request{data, farm, "Ferme", texts, log};

    // 55 is not a statement it can print: it returns false, shows the L_11 text and sends nothing
    // to the printer.
    EXPECT_FALSE(printStatement(55, request, {}, dialogs, printer));
    EXPECT_TRUE(printer.previewed.empty());
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{texts["L_11"]});

    // The same request then succeeds with 53, so the refusal left nothing behind that would stop a
    // later print.
    EXPECT_TRUE(printStatement(53, request, {}, dialogs, printer));
    ASSERT_EQ(printer.previewed.size(), 1u);
    EXPECT_EQ(printer.previewed[0].title, texts["L_4"]);
    EXPECT_NE(find(printer.previewed[0].pages[0], "42"), nullptr);
}

}  // namespace statement_layout_tests
