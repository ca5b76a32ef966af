/*
 * Follows the treasury printout from the table to paper. A small table is filled by hand and shown
 * in its grid, the printout is prepared from the grid's texts for up to twelve months from the
 * leftmost one, and then laid out as pages of drawing commands that can be searched for text. The
 * last tests send it through the report forms to a recording print service and a real PDF, and
 * check the wording in five languages. The table has to be shown before a printout is prepared,
 * since its rows and precision come from the grid.
 */
#include <gtest/gtest.h>

#include "support/translated_tables.h"

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "drawing.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "print_service.h"
#include "qt/drawing_painter.h"
#include "qt/qt_print_service.h"
#include "support/temp_folder.h"
#include "treasury/TQRTresoValFrm.h"
#include "treasury/treasury_printout_editor.h"
#include "treasury/treasury_table.h"

using namespace tarvel::treasury;
using tarvel::ui::TreasuryPrintout;
using tarvel::ui::TreasuryPrintoutTexts;
using T = CL_TresoMens;

namespace {

// A table built by hand from a few lines, shown as the window shows it: a group
// title, a product spread over some months, a charge shown negated, a total.
class PrintedTable : public ::testing::Test {
protected:
    // Months are counted from January of this year, starting at 0: month 15 is 12 + 3, April 2006,
    // and month 119 is December 2014, the last of the ten years.
    static constexpr int kAn0 = 2005;
    TreasuryTable table;
    // The wheat line reaches this through its item, and the quantity printout is expected to show
    // the second name, "q".
    CL_SystemeUnite unit{"kg", "q", "t", 100, 10};
    CL_Item wheat;
    CL_QuanVal wheatLine;
    TreasuryPrintoutTexts texts;

    PrintedTable() {
        wheat.Nom = "Bl\xE9";
        wheat.Systeme = &unit;
        wheatLine.Item = &wheat;
    }

    // Months are given as index and value pairs and the others stay 0. A sign of 1 makes the row
    // show negated. The row is returned so that a results line can be attached; it is held by a
    // unique_ptr, so its address survives when the vector grows.
    T& add(const std::string& title, std::vector<std::pair<int, float>> months, int sign, int type) {
        MonthArray values = {};
        for (auto [m, v] : months) values[m] = v;
        table.Lignes.push_back(std::make_unique<T>(title, values, sign, type, true));
        return *table.Lignes.back();
    }
    void build(int valQuant) {
        table.An0 = kAn0;
        // The year and the request come before the rows, and show() after them, since it is show()
        // that turns the rows into grid texts.
        table.request(kFullTreasury, kDetailed, valQuant);
        add("Produits", {}, 0, T::GroupTitle);
        // April of the second year 1 234.5 (shown rounded half away from zero), March
        // of the third 99.4, April of the third (the thirteenth month from April) 7.
        add("Bl\xE9", {{15, 1234.5f}, {20, 12}, {26, 99.4f}, {27, 7}, {111, 3}, {119, 50}}, 0, T::ItemRow).QuanVal =
            &wheatLine;
        // No results line is attached to this row, unlike the wheat, so the quantity printout has
        // no unit to show for it.
        add("Engrais", {{16, 80}}, 1, T::ItemRow);
        // The total stores its -80 already negative with a sign of 0, whereas the charge above
        // stores 80 with a sign of 1. Both must print as "-80".
        add("Total", {{15, 1234.5f}, {16, -80}, {26, 99.4f}}, 0, T::GrandTotal);
        // The argument is the number of decimals. Because this assertion stands in a helper, tests
        // call build through ASSERT_NO_FATAL_FAILURE to stop when it fails.
        ASSERT_TRUE(table.show(0));
    }
    TreasuryPrintout print(int leftmost) {
        return tarvel::ui::prepareTreasuryPrintout(table, leftmost, "Ferme", "EUR", texts);
    }
};

// Picks the commands of one kind out of a page, in drawing order. get_if gives null for the other
// alternatives of the variant, which are passed over.
template <class C>
std::vector<C> commandsOf(const tarvel::platform::Drawing& d) {
    std::vector<C> out;
    for (const auto& c : d.commands())
        if (auto* p = std::get_if<C>(&c)) out.push_back(*p);
    return out;
}

std::vector<std::string> textsOf(const tarvel::platform::Drawing& d) {
    std::vector<std::string> out;
    for (const auto& t : commandsOf<tarvel::platform::TextCommand>(d)) out.push_back(t.text);
    return out;
}

// Matches a whole text and not a part of one, so looking for "1" is not satisfied by "12".
bool has(const std::vector<std::string>& texts, const std::string& s) {
    return std::find(texts.begin(), texts.end(), s) != texts.end();
}

}  // namespace

TEST_F(PrintedTable, ValuesFromTheLeftmostMonthAsTheTableShowsThem) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    TreasuryPrintout p = print(15);
    EXPECT_FALSE(p.quantities);
    EXPECT_EQ(p.NomAgri, "Ferme");
    // Month 15 is April of 2005 + 1, and the twelfth month printed is 26, March 2007.
    EXPECT_EQ(p.TitreEtat, "Tr\xE9sorerie de Avril  2006 \xE0 Mars  2007");
    EXPECT_EQ(p.valueIn, "Valeur en : EUR");
    EXPECT_EQ(p.documentTitle, "Tr\xE9sorerie Valeurs");
    // The literal is cut after \xE9 because a hex escape takes every hex digit that follows: the c
    // of "Déc" would otherwise be read as part of the number.
    EXPECT_EQ(p.monthLabels, (std::vector<std::string>{"Avril", "Mai", "Juin", "Juil", "Aout", "Sept", "Oct", "Nov",
                                                        "D\xE9""c", "Janv", "Fev", "Mars"}));
    // Every line shown is printed, the grid's empty last row is not.
    ASSERT_EQ(p.rows.size(), 4u);
    // The indentation belongs to the text: three spaces for a group title, six for an item row and
    // none for the grand total.
    EXPECT_EQ(p.rows[0].title, "   Produits");
    EXPECT_EQ(p.rows[1].title, "      Bl\xE9");
    EXPECT_EQ(p.rows[2].title, "      Engrais");
    EXPECT_EQ(p.rows[3].title, "Total");
    for (const auto& row : p.rows) {
        EXPECT_EQ(row.values.size(), 12u);
        EXPECT_TRUE(row.unit.empty());
    }
    const std::vector<std::string>& wheat = p.rows[1].values;
    EXPECT_EQ(wheat[0], "1 235");
    // The value of month 20 is printed at 20 - 15 = 5, counted from the leftmost month.
    EXPECT_EQ(wheat[5], "12");
    EXPECT_EQ(wheat[11], "99");  // March of the third year; April after it is left out
    EXPECT_EQ(wheat[1], "");
    EXPECT_EQ(p.rows[2].values[1], "-80");  // a charge shows negated, as on screen
    EXPECT_EQ(p.rows[3].values[1], "-80");
    // The printed texts are the grid's own, cell for cell.
    for (size_t r = 0; r < p.rows.size(); ++r)
        for (int k = 0; k < 12; ++k)
            EXPECT_EQ(p.rows[r].values[static_cast<size_t>(k)],
                      table.Grille.cell(kFirstValueMonthColumn + 15 + k, static_cast<int>(r) + 1));

    // The precision of the table is the printout's.
    table.show(2);
    // The printout copies the texts of the grid, so showing the table again with two decimals and
    // preparing a new printout is enough to change them. The old one is left as it was.
    EXPECT_EQ(print(15).rows[1].values[0], "1 234.50");
}

TEST_F(PrintedTable, TitlesAndMonthColumnsDownToTheLastMonth) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    struct Case {
        int leftmost;
        std::string title;
        size_t months;
        std::string firstLabel;
    };
    // The first month is held between 0 and 119, so -4 prints like 0 and 130 like 119. The number
    // of columns is then the smaller of 12 and what remains: 120 - 111 = 9, and 120 - 119 = 1.
    const Case cases[] = {
        {0, "Tr\xE9sorerie de Janv  2005 \xE0 D\xE9""c  2005", 12, "Janv"},
        {11, "Tr\xE9sorerie de D\xE9""c  2005 \xE0 Nov  2006", 12, "D\xE9""c"},
        {108, "Tr\xE9sorerie de Janv  2014 \xE0 D\xE9""c  2014", 12, "Janv"},
        // Past the 120th month nothing shows: the printout stops with the table.
        {111, "Tr\xE9sorerie de Avril  2014 \xE0 D\xE9""c  2014", 9, "Avril"},
        {119, "Tr\xE9sorerie de D\xE9""c  2014 \xE0 D\xE9""c  2014", 1, "D\xE9""c"},
        {-4, "Tr\xE9sorerie de Janv  2005 \xE0 D\xE9""c  2005", 12, "Janv"},
        {130, "Tr\xE9sorerie de D\xE9""c  2014 \xE0 D\xE9""c  2014", 1, "D\xE9""c"},
    };
    for (const Case& c : cases) {
        TreasuryPrintout p = print(c.leftmost);
        EXPECT_EQ(p.TitreEtat, c.title) << c.leftmost;
        // Checked with an assertion because the next line reads the first label.
        ASSERT_EQ(p.monthLabels.size(), c.months) << c.leftmost;
        EXPECT_EQ(p.monthLabels[0], c.firstLabel) << c.leftmost;
        for (const auto& row : p.rows) EXPECT_EQ(row.values.size(), c.months) << c.leftmost;
    }
    // The last months' values sit in the last columns.
    TreasuryPrintout end = print(111);
    // Month 111 is column 0 and month 119 is column 8, the last of the nine.
    EXPECT_EQ(end.rows[1].values[0], "3");
    EXPECT_EQ(end.rows[1].values[8], "50");
}

TEST_F(PrintedTable, QuantitiesCarryTheUnitOfEachItemRow) {
    ASSERT_NO_FATAL_FAILURE(build(kQuantities));
    // Quantities show no totals. A row the table shows without a line (the spare
    // last row, given texts) prints them with a blank unit.
    const int spare = table.Grille.RowCount - 1;
    ASSERT_EQ(spare, 4);
    ASSERT_EQ(table.rowLines[spare], nullptr);
    table.Grille.setCell(0, spare, "Divers");
    // One past the first month column is February 2005, which is why the 5 comes back as values[1]
    // when printing from month 0.
    table.Grille.setCell(kFirstQuantityMonthColumn + 1, spare, "5");

    TreasuryPrintout p = print(0);
    EXPECT_TRUE(p.quantities);
    EXPECT_EQ(p.TitreEtat, "Tr\xE9sorerie de Janv  2005 \xE0 D\xE9""c  2005");
    EXPECT_EQ(p.documentTitle, "Tr\xE9sorerie Quantit\xE9s");
    EXPECT_EQ(p.unitHeader, "Unite");
    EXPECT_TRUE(p.valueIn.empty());
    ASSERT_EQ(p.rows.size(), 4u);
    // A missing unit is a single space here and not an empty text, which in the value printout
    // means that there is no unit at all.
    EXPECT_EQ(p.rows[0].unit, " ");  // a title
    EXPECT_EQ(p.rows[1].unit, "q");  // the item's unit
    EXPECT_EQ(p.rows[2].unit, " ");  // an item row without a results line
    EXPECT_EQ(p.rows[3].title, "Divers");
    EXPECT_EQ(p.rows[3].unit, " ");
    EXPECT_EQ(p.rows[3].values[1], "5");
    // Quantities are never negated; the first month column follows the unit column.
    TreasuryPrintout april = print(15);
    EXPECT_EQ(april.rows[1].values[0], "1 235");
    // The charge's 80 of month 16 keeps its sign, whereas the same row gives "-80" in the value
    // printout.
    EXPECT_EQ(april.rows[2].values[1], "80");
}

TEST_F(PrintedTable, PagesInLandscapeWithHeadingsOnEachPage) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    // Row i has the value i + 1 in month i. Printed from month 0, only the first twelve of these
    // rows show a figure, and Ligne 11 supplies the "12" looked for on the first page.
    for (int i = 0; i < 60; ++i) add("Ligne " + std::to_string(i), {{i, static_cast<float>(i + 1)}}, 0, T::ItemRow);
    table.show(0);
    TreasuryPrintout p = print(0);
    // The four rows from build() plus these sixty. The count is used again at the end, once the
    // rows are spread over the pages.
    ASSERT_EQ(p.rows.size(), 64u);
    tarvel::platform::PrintDocument doc = tarvel::ui::treasuryPrintoutDocument(p, "15/12/2026 10:00");
    EXPECT_EQ(doc.orientation, tarvel::platform::Orientation::Landscape);
    EXPECT_EQ(doc.title, "Tr\xE9sorerie Valeurs");
    // At least two pages are needed, or the checks on repeated headings would prove nothing.
    ASSERT_GE(doc.pages.size(), 2u);
    const std::vector<std::string> first = textsOf(doc.pages[0]);
    for (const char* s : {"15/12/2026 10:00", "Ferme", "Valeur en : EUR", "Janv", "D\xE9""c", "12", "1"})
        EXPECT_TRUE(has(first, s)) << s;
    EXPECT_TRUE(has(first, p.TitreEtat));
    int printedRows = 0;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        const std::vector<std::string> texts = textsOf(doc.pages[i]);
        // A4 landscape in points is 842 wide and 595 high. The limits below leave a margin of 28
        // on the right and at the bottom.
        EXPECT_DOUBLE_EQ(doc.pages[i].width(), 842);
        EXPECT_TRUE(has(texts, "Janv")) << "page " << i + 1;  // the month headings
        EXPECT_TRUE(has(texts, std::to_string(i + 1))) << "page " << i + 1;  // its number
        // The report title belongs to the first page alone, unlike the month headings and the page
        // number, which return on each one.
        EXPECT_EQ(has(texts, p.TitreEtat), i == 0);
        // Adds one for each page on which a row's title is found. A row lost at a page break would
        // lower the total under 64, and a row repeated on the next page would raise it.
        for (const auto& row : p.rows) printedRows += has(texts, row.title);
        // Nothing runs off the page.
        for (const auto& t : commandsOf<tarvel::platform::TextCommand>(doc.pages[i])) {
            EXPECT_LT(t.y, 595 - 28);
            EXPECT_LE(t.x, 842 - 28);
        }
    }
    EXPECT_EQ(printedRows, 64);

    // A picture of the first page for a person to look at when TARVEL_TRESO_PRINT_PNG names a file.
    if (const char* out = std::getenv("TARVEL_TRESO_PRINT_PNG")) {
        // Twice the page size in points, 842 by 595, so the proportions are kept.
        QImage image(1684, 1190, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        tarvel::qt::paintDrawing(painter, doc.pages[0], QRectF(0, 0, 1684, 1190));
        // Painting has to be finished before the image is saved.
        painter.end();
        image.save(out);
    }
}

TEST_F(PrintedTable, PreviewedAndWrittenAsPdfByTheReportOfTheTable) {
    ASSERT_NO_FATAL_FAILURE(build(kQuantities));
    TQRTresoValFrm values;
    TQRTresoQuantFrm quantities;
    // A fixed date and time, so that the printed text can be compared.
    values.dateTime = quantities.dateTime = [] { return std::string("01/01/2026 08:00"); };
    // The table's own ValQuant decides which of the two forms is returned. It is a reference to
    // one of them, so the address tells which was chosen.
    TQRTresoValFrm& report = treasuryPrintoutFor(table, values, quantities);
    EXPECT_EQ(&report, &quantities);

    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    std::string error;
    // An empty path asks for a preview and a given path for a PDF file, which is why one document
    // ends up in each list of the recording service.
    EXPECT_TRUE(report.print(table, 15, "Ferme", "EUR", "", error));
    EXPECT_TRUE(report.print(table, 15, "Ferme", "EUR", "/tmp/out.pdf", error));
    // The service is registered by pointer and the recorder is a local variable, so it must be
    // unregistered before the test ends.
    tarvel::platform::setPrintService(nullptr);
    ASSERT_EQ(printer.previewed.size(), 1u);
    ASSERT_EQ(printer.written.size(), 1u);
    EXPECT_EQ(printer.paths[0], "/tmp/out.pdf");
    EXPECT_EQ(printer.previewed[0].orientation, tarvel::platform::Orientation::Landscape);
    const std::vector<std::string> texts = textsOf(printer.previewed[0].pages[0]);
    EXPECT_TRUE(has(texts, "01/01/2026 08:00"));
    EXPECT_TRUE(has(texts, "Unite"));
    EXPECT_TRUE(has(texts, "q"));

    // The program's own service writes a real file.
    TempFolder dir;
    const std::string pdf = (dir.path() / "tresorerie.pdf").string();
    tarvel::qt::QtPrintService service;
    // The report still holds what the last print call prepared, so its document can be written
    // again without going back to the table. The size check below rules out an empty file.
    EXPECT_TRUE(service.writePdf(report.document(), pdf, error)) << error;
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

    // Changing the switch alone is enough to select the other form; the table is not rebuilt.
    table.ValQuant = kValues;
    EXPECT_EQ(&treasuryPrintoutFor(table, values, quantities), &values);
}

TEST_F(PrintedTable, TextsInTheFiveLanguages) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    struct Case {
        char language;
        std::string title, april, unit, document;
    };
    const Case cases[] = {
        {'F', "Tr\xE9sorerie de Avril  2006 \xE0 Mars  2007", "Avril", "Unite", "Tr\xE9sorerie Valeurs"},
        {'E', "Treasury from Apr  2006 to Mar  2007", "Apr", "Unit", "Treasury values"},
        {'S', "Tesorer\xED""a de Abr  2006 a Mar  2007", "Abr", "Unidad", "Tesorer\xED""a valores"},
        {'N', "Liquiditeit van Apr  2006 tot Mrt  2007", "Apr", "Eenheid", "Liquiditeit waarden"},
        {'P', "Tesouraria de Abr  2006 a Mar  2007", "Abr", "Unidade", "Tesouraria valores"},
    };
    for (const Case& c : cases) {
        TQRTresoValFrm values;
        TQRTresoQuantFrm quantities;
        // Each form is filled under its own table name, and both are made anew for each language
        // so that no text carries over.
        TranslatedTables tables(c.language, {{"QRTresoValFrm", &values}, {"QRTresoQuantFrm", &quantities}});
        // Prepares the report without printing, so no print service is needed.
        values.Preparer(table, 15, "Ferme", "EUR");
        EXPECT_EQ(values.report().TitreEtat, c.title) << c.language;
        EXPECT_EQ(values.report().monthLabels[0], c.april) << c.language;
        EXPECT_EQ(values.report().documentTitle, c.document) << c.language;
        // The unit heading is read from the form's texts, because the table here shows values and
        // its printout has no unit column.
        EXPECT_EQ(quantities.texts.unitHeader, c.unit) << c.language;
    }
}
