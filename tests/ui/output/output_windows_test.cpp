/*
 * Drives the table window and the chart window by calling their methods and handlers directly,
 * then reads back grid cells, the chart's input, exported files and recorded print documents. The
 * two windows are wired together: the chart writes its series into the table, and the table asks
 * the chart to write them again when the precision changes. The CSV dialog and the print service
 * are reached through program-wide hooks, so a test sets them just before the call that uses them
 * and clears them just after. Grid cells are addressed column first, then row, with the headings
 * in row 0 and the line names in column 0.
 */
#include <gtest/gtest.h>

#include "support/translated_tables.h"

#include "support/qt_test_app.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "grid_printout.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "print_service.h"
#include "qt/grid_view.h"
#include "qt/qt_print_service.h"
#include "qt/drawing_painter.h"

using tarvel::output::ChartKind;
using tarvel::output::ChartSeries;

namespace {


// The process id in the name keeps test processes running side by side out of each other's files.
// The directory is created on each call, so a caller can write into it at once.
std::filesystem::path tempDir() {
    auto dir = std::filesystem::temp_directory_path() / ("tarvel-output-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Binary mode keeps the bytes as written, which matters for the PDF. A file that cannot be opened
// gives an empty string, so the failure shows up in the caller's expectation.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class OutputWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // The link goes both ways: the chart holds a plain pointer to the table, and the table's
        // callback runs the chart's own table button. Without the callback a precision change
        // could not reach the chart's values.
        chart.outputTable = &table;
        table.redoChartTable = [this] { chart.BtTableauClick(); };
    }
    void TearDown() override {
        std::filesystem::remove_all(tempDir());
    }
    // Declared before the chart, so it is destroyed after it and the chart's pointer to it stays
    // valid for the chart's whole life.
    TForme01Frm table;
    TResGraphFrm chart;
};

}  // namespace

TEST_F(OutputWindows, TenYearTableShownExportedAndPrinted) {
    table.show();
    table.FormActivate();
    // Ten years and the name column make the 11 columns expected below. The first year heading is
    // padded to "  2020".
    table.IniSortie("Marges", 10, 2, 2020);
    table.EcritLigne("Ble", {1200.5f, 0, 300, 0, 0, 0, 0, 0, 0, 10});
    // A line may give fewer values than there are years; here two for ten.
    table.EcritLigne("Orge", {5, 6});
    const auto& g = table.Grille0;
    EXPECT_EQ(table.windowTitle(), "Marges");
    EXPECT_EQ(g.ColCount(), 11);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(1, 0), "  2020");
    // 1200.5 is exact in a float, so this pins the rounding of a half: up to 1 201, not to the
    // even 1 200. The zero in the next column shows as an empty cell.
    EXPECT_EQ(g.Cells(1, 1), "1 201");
    EXPECT_EQ(g.Cells(2, 1), "");
    EXPECT_EQ(g.Cells(0, 2), "Orge");
    EXPECT_FALSE(g.Options().editing);
    // Qt's index takes row then column, the reverse of Cells; (1, 1) is the same cell in both.
    QModelIndex value = table.Grille0View->tableModel()->index(1, 1);
    EXPECT_EQ(value.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);
    EXPECT_FALSE(table.BtBnStocker->isVisibleTo(&table));
    EXPECT_TRUE(table.RGPrecision->isVisibleTo(&table));

    if (const char* out = std::getenv("TARVEL_TABLE_PNG")) table.grab().save(out);

    std::string path = (tempDir() / "sortie.csv").string();
    TQuelExcelCSVFrm::setFileName(path);
    // Plays the user's part in the dialog: picks the mode, then presses OK. The hook is static and
    // would act on later dialogs too, hence the reset after the click.
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    table.BtBnExcelClick();
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    std::string csv = readFile(path);
    EXPECT_NE(csv.find("Marges"), std::string::npos);
    // The file has the rounded number without the thousands space, 1201, and two blanks where the
    // grid shows an empty cell for zero.
    EXPECT_NE(csv.find("Ble;1201;  ;300;"), std::string::npos) << csv;

    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    table.BtBnImpClick();
    // Reset before the ASSERT below, which leaves the test on failure: the service is a local
    // object and the global pointer must not outlive it.
    tarvel::platform::setPrintService(nullptr);
    ASSERT_EQ(printer.previewed.size(), 1u);
    EXPECT_EQ(tarvel::platform::QRGrille00Frm.TitreEtat, "Marges");
    // The same pages go to a PDF file.
    tarvel::qt::QtPrintService pdf;
    std::string error, pdfPath = (tempDir() / "sortie.pdf").string();
    ASSERT_TRUE(pdf.writePdf(printer.previewed[0], pdfPath, error)) << error;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // file begins with the PDF signature.
    EXPECT_EQ(readFile(pdfPath).rfind("%PDF", 0), 0u);
}

TEST_F(OutputWindows, MonthlyTableAndYearButtons) {
    table.FormActivate();
    table.IniMois("", 121, 1, 2024, 11);
    // An empty title falls back to "Valeurs". The 13 columns are the name and twelve months.
    EXPECT_EQ(table.windowTitle(), "Valeurs");
    EXPECT_EQ(table.Grille0.ColCount(), 13);
    // isVisibleTo asks whether the button would show if the table did, so the check does not
    // depend on the window being on screen.
    EXPECT_FALSE(table.BtBnPlus12->isVisibleTo(&table));  // no treasury chart behind it
    std::vector<float> v(12, 0);
    v[0] = 2500;
    table.NbDecimales = 2;
    table.EcritLigneMois("Ventes", v, 0);
    // The monthly row shows no decimals here although NbDecimales is 2.
    EXPECT_EQ(table.Grille0.Cells(1, 1), "2 500");
    table.BtBnPlus12Click();  // does nothing, safely
    int moved = 0;
    // One counter serves both directions, so a final value of 1 means a single step forward and
    // none back.
    table.AnneeSuivante = [&] { ++moved; };
    table.AnneePrecedente = [&] { --moved; };
    table.IniMois("", 122, 1, 2024, 1);
    EXPECT_TRUE(table.BtBnPlus12->isVisibleTo(&table));
    table.BtBnPlus12Click();
    EXPECT_EQ(moved, 1);
}

TEST_F(OutputWindows, ScheduleTableShowsItsRows) {
    table.FormActivate();
    tarvel::farm::ScheduleTable s{"lt", "Emprunt", {}, {{"2020", {1000, 900, 100, 9100}}, {"Total", {5, 0, 0, 0}}}};
    table.showSchedule(s);
    EXPECT_EQ(table.windowTitle(), "Emprunt");
    EXPECT_EQ(table.Grille0.Cells(1, 0), "Annuit\xE9");  // Windows-1252
    EXPECT_EQ(table.Grille0.Cells(0, 1), "2020");
    EXPECT_EQ(table.Grille0.Cells(4, 1), "9 100");
    EXPECT_EQ(table.Grille0.Cells(0, 2), "Total");
    // The precision writes the schedule shown again; a table shown after it is not rewritten.
    const std::pair<QRadioButton*, const char*> precisions[] = {
        {table.RGPrecision2, "9 100.00"}, {table.RGPrecision0, "9 100"}, {table.RGPrecision2, "9 100.00"}};
    for (auto [button, shown] : precisions) {
        button->click();
        EXPECT_EQ(table.Grille0.Cells(4, 1), shown);
        EXPECT_EQ(table.Grille0.Cells(0, 1), "2020");
    }
    // Starting a new table cuts the link to the schedule. The new line is written with two
    // decimals, and the later click on no decimals must leave it at "1 234.50" and not bring the
    // schedule back.
    table.startTable();
    table.IniSortie("Autre", 10, 1, 2020);
    table.EcritLigne("Ligne", {1234.5f});
    table.RGPrecision0->click();
    EXPECT_EQ(table.Grille0.Cells(1, 1), "1 234.50");
}

// A schedule opens wide enough for its last column, its total row's title included.
TEST_F(OutputWindows, AScheduleShowsAllItsColumns) {
    table.startTable();
    table.showSchedule({"lt", "Emprunt", {}, {{"2020", {14555, 12048, 2506, 77952}}, {"Emprunts long terme", {1, 2, 3, 0}}}});
    // Lets Qt handle its pending events before the column widths are measured.
    QApplication::processEvents();
    tarvel::qt::GridView* view = table.Grille0View;
    EXPECT_GT(view->columnWidth(0), 32);  // widened for the total row's title
    int right = 0;
    for (int c = 0; c < table.Grille0.ColCount(); ++c) right += view->columnWidth(c);
    // The columns together fit in the visible area, so the last one needs no scrolling.
    EXPECT_LE(right, view->viewport()->width());
    table.hide();
}

// The fixed headings of the tables are the system's French ones, and each language's own.
TEST_F(OutputWindows, FixedHeadingsSpeakTheLanguage) {
    struct Case {
        char letter;
        const char *annuity, *capital, *owed, *name;
    } cases[] = {
        {'E', "Instalment", "of which capital", "Still owed", "Name"},
        {'S', "Anualidad", "de ello capital", "Pendiente", "Nombre"},
        {'F', "Annuit\xE9", "dont Capital", "reste Du", "Nom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        // The language must be in place before the tables are filled, since the headings are
        // written then. The object lives for one pass of the loop.
        TranslatedTables tables(c.letter, {});
        table.startTable();
        table.showSchedule({"lt", "Emprunt", {}, {{"2020", {1000, 900, 100, 9100}}}});
        EXPECT_EQ(table.Grille0.Cells(1, 0), c.annuity);
        EXPECT_EQ(table.Grille0.Cells(2, 0), c.capital);
        EXPECT_EQ(table.Grille0.Cells(4, 0), c.owed);
        table.startTable();
        table.IniSortie("Indicateurs", 10, 1, 2020);
        EXPECT_EQ(table.Grille0.Cells(0, 0), c.name);
    }
}

TEST_F(OutputWindows, ChartScalesTableAndPrecisionSwitch) {
    chart.setWindowTitle("Ferme");
    chart.An0 = 2020;
    chart.LBGauche = {ChartSeries{"Produit", "EUR", {120, 450, 980, 300, 300, 300, 300, 300, 300, 300}}};
    chart.LBDroit = {ChartSeries{"Marge", "EUR", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    // Cleared so that the scales are worked out from the series just given. Left values from 120
    // to 980 give bounds of 120 and 1 000 with a step of 40.
    chart.EchellesCalculees = false;
    chart.FormActivate();
    EXPECT_EQ(chart.EditMaxG->text(), "1 000");
    EXPECT_EQ(chart.EditMinG->text(), "120");
    EXPECT_EQ(chart.input().left.scale.step, 40);

    // One scroll moves the upper bound by one step: 1000 + 40 = 1040.
    chart.ScrollMax('G', true);
    EXPECT_EQ(chart.input().left.scale.max, 1040);
    chart.resize(900, 500);  // a resize keeps the moved bound
    EXPECT_EQ(chart.input().left.scale.max, 1040);

    chart.BtTableauClick();
    EXPECT_EQ(table.Origine, "Graph");
    EXPECT_EQ(table.Grille0.RowCount(), 4);
    EXPECT_EQ(table.Grille0.Cells(0, 1), "Produit");
    EXPECT_EQ(table.Grille0.Cells(3, 1), "980");
    EXPECT_EQ(table.Grille0.Cells(0, 2), "Marge");
    // setChecked does not emit clicked, so the handler is called by hand on the next line.
    table.RGPrecision2->setChecked(true);
    table.RGPrecisionClick();  // the chart writes its table again with 2 decimals
    EXPECT_EQ(table.Grille0.Cells(3, 1), "980.00");
    EXPECT_EQ(table.Grille0.Cells(1, 2), "1.00");
}

// A chart shown already draws the series given next, with their scale; a bound of
// a million shows whole in its box, from its first digit.
TEST_F(OutputWindows, AShownChartTakesNewSeriesAndAMillionFitsItsBox) {
    chart.LBGauche = {ChartSeries{"Produit", "EUR", {120, 450, 980, 300, 300, 300, 300, 300, 300, 300}}};
    chart.EchellesCalculees = false;
    chart.show();
    ASSERT_EQ(chart.EditMaxG->text(), "1 000");
    chart.LBGauche = {ChartSeries{"Pommes", "EUR", {1050000, 900000, 0, 0, 0, 0, 0, 0, 0, 0}}};
    // Cleared again for the new series; the scale must come from the apples, not from the earlier
    // 980.
    chart.EchellesCalculees = false;
    chart.show();
    chart.Dessine();
    ASSERT_EQ(chart.input().left.series.size(), 1u);
    EXPECT_EQ(chart.input().left.series[0].label, "Pommes");
    const std::string maxText = tarvel::output::axisScaleOf(chart.LBGauche).maxText;
    EXPECT_EQ(chart.input().left.scale.maxText, maxText);
    const QString shown = chart.EditMaxG->text();
    EXPECT_EQ(shown.toStdString(), maxText);
    // The upper bound is at least 1 050 000, which takes nine characters with its spaces.
    EXPECT_GE(shown.size(), 9);
    // A line edit scrolls to keep its cursor in view, so a cursor at 0 keeps the first digit
    // visible.
    EXPECT_EQ(chart.EditMaxG->cursorPosition(), 0);
    EXPECT_LE(QFontMetrics(chart.EditMaxG->font()).horizontalAdvance(shown) + 8, chart.EditMaxG->width())
        << chart.EditMaxG->width();
    chart.hide();
}

TEST_F(OutputWindows, ThresholdCountsAndPrint) {
    chart.An0 = 2020;
    chart.LBGauche = {ChartSeries{"Solde", "EUR", {}}};
    chart.TypeGauche = ChartKind::Histograms;
    chart.FormActivate();
    chart.EdVal->setText("50");
    // Stands in for the real count and echoes its arguments: 3 appears only if the kind is "supA",
    // and 50 only if the threshold typed in the box arrives. The name it sets goes into the row's
    // title.
    chart.CompterSupInf = [](const std::string& kind, float threshold, std::string& name) {
        name = "Solde";
        return std::vector<int>{kind == "supA" ? 3 : 0, static_cast<int>(threshold)};
    };
    chart.BtBnSupAClick(true);
    EXPECT_EQ(table.Grille0.Cells(0, 1), "Nb  Solde > 50");
    EXPECT_EQ(table.Grille0.Cells(1, 1), "3");
    EXPECT_EQ(table.Grille0.Cells(2, 1), "50");

    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    chart.BtImpClick();
    tarvel::platform::setPrintService(nullptr);
    // The series has no values, yet the chart still prints, as one landscape page.
    ASSERT_EQ(printer.previewed.size(), 1u);
    const auto& doc = printer.previewed[0];
    EXPECT_EQ(doc.orientation, tarvel::platform::Orientation::Landscape);
    ASSERT_EQ(doc.pages.size(), 1u);
    EXPECT_DOUBLE_EQ(doc.pages[0].width(), 842);
    tarvel::qt::QtPrintService pdf;
    std::string error;
    EXPECT_TRUE(pdf.writePdf(doc, (tempDir() / "graphe.pdf").string(), error)) << error;
}

// Leaves a picture of a chart for a person to look at when TARVEL_CHART_PNG is set.
TEST_F(OutputWindows, ChartPicture) {
    chart.An0 = 2020;
    chart.LBGauche = {ChartSeries{"Produit brut", "EUR", {120, 450, 980, 300, 520, 610, 700, 650, 800, 900}},
                      ChartSeries{"Charges", "EUR", {100, 200, 300, 250, 260, 280, 300, 320, 340, 360}}};
    chart.LBDroit = {ChartSeries{"Marge", "%", {10, 12, 15, 9, 8, 11, 14, 13, 12, 16}}};
    chart.TypeDroite = ChartKind::Histograms;
    chart.FormActivate();
    tarvel::platform::Drawing d = chart.drawing(800, 552);
    // A loose floor, enough to tell a drawn chart from a nearly empty one without tying the test
    // to the exact drawing.
    EXPECT_GT(d.commands().size(), 50u);
    if (const char* out = std::getenv("TARVEL_CHART_PNG")) {
        QImage image(800, 552, QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the background is filled before painting.
        image.fill(Qt::white);
        QPainter p(&image);
        tarvel::qt::paintDrawing(p, d, QRectF(0, 0, 800, 552));
        p.end();
        image.save(out);
    }
}

TEST_F(OutputWindows, LabourNeedsKeptOnReturnThenReplacedCleanly) {
    table.FormActivate();
    table.L_BesTrav = "Besoins";
    tarvel::output::LabourNeeds n;
    // One activity over two periods, so the total needs equal its own figures. The lists run in
    // parallel, one entry for each period.
    n.activities = {{"Vigne", {50, 400}}};
    n.periods = {{0, 30}, {31, 58}};
    n.needs = {50, 400};
    n.hoursPerWorker = {120, 150};
    n.workers = 1;
    n.year = 2024;
    n.startYear = 2024;
    table.IniBesoinsTravail(n);
    EXPECT_FALSE(table.RGPrecision->isVisibleTo(&table));
    EXPECT_EQ(table.Grille0.Cells(0, 3), "Besoins");
    table.FormActivate();  // coming back keeps the table
    // 450 is 50 + 400: both periods are added in this column.
    EXPECT_EQ(table.Grille0.Cells(1, 1), "450");
    // A year table set up over the labour table must start blank, with no figure or name left from
    // it.
    table.IniSortie("Ans", 10, 1, 2020);
    EXPECT_EQ(table.Grille0.Cells(1, 1), "");
    EXPECT_EQ(table.Grille0.Cells(0, 1), "");
}
