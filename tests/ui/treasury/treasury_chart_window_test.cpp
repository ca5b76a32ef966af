/*
 * Drives the treasury chart window with real widget actions and checks the result in three places:
 * the chart's own state, the drawing commands recorded for its canvas, and the painted pixels.
 * Apart from the caption test, a test first calls build to make the treasury table and mark rows,
 * then open to hand those rows to the window. The window changes the attached chart and fills the
 * output table, so the tests read both directly. Rows marked, chart and windows belong to the
 * fixture and are fresh for each test.
 */
#include <gtest/gtest.h>

#include "support/translated_tables.h"

#include "support/qt_test_app.h"

#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "output/TForme01Frm.h"
#include "output/output_table.h"
#include "print_service.h"
#include "qt/drawing_widget.h"
#include "qt/qt_print_service.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "treasury/TTresoGraphFrm.h"
#include "treasury/item_distribution.h"
#include "treasury/treasury_chart.h"
#include "treasury/treasury_table.h"

using namespace tarvel::treasury;
namespace plat = tarvel::platform;

namespace {

// The demonstration's cereal farm computed, its full treasury built, three of its
// item lines marked; the chart window and the output table as the program has them.
class TreasuryChartWindow : public NewDataFile {
protected:
    CL_Agriculteur* farm = nullptr;
    ItemDistribution links;
    TreasuryTable table;
    TreasuryChart chart;
    TForme01Frm months;
    // Declared after the chart and the output table because it works on both of them: members are
    // destroyed in reverse order, so the window goes before what it refers to.
    TTresoGraphFrm w;
    std::vector<int> marked;  // the rows marked

    // A fatal failure here keeps the test body from running, so the tests can use farm without
    // checking it for null.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        ES->dataFilePath = TARVEL_DEMO_FILE;
        // Reads the file named by dataFilePath, so the path has to be set before this call and
        // cleared only after it.
        ASSERT_NO_FATAL_FAILURE(reread());
        ES->dataFilePath.clear();  // nothing is written over the demonstration
        farm = V_Agriculteur.trouveNom("Ferme du Moulin");
        ASSERT_NE(farm, nullptr);
        // Answers OK to the messages the calculation may raise, which would otherwise wait for a
        // person. It lasts until the end of SetUp, so build needs its own.
        ScriptedDialogs d;
        d.okToEveryMessage();
        tarvel::calc::CalculAgri(*farm);
        // The treasury window links the lines to their keys as it opens.
        links.open(programDataSet(), *farm);
        ASSERT_TRUE(links.LierItemRepart());
        // The twelve-month button fills this table, so the tests read its cells straight from
        // months.
        w.outputTable = &months;
        w.attach(chart);
    }
    // The chart window closes first because its closing also unhooks the output table, and both
    // are closed before the base fixture takes down the data they show.
    void TearDown() override {
        w.close();
        months.close();
        NewDataFile::TearDown();
    }

    // Builds the full detailed treasury in values or quantities and marks the first count rows fit
    // to draw. Its assertions only leave this function, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE. Marks add up in marked, which is never emptied: call it once per
    // test.
    void build(int valQuant, int count = 3) {
        ScriptedDialogs d;
        d.okToEveryMessage();
        table.request(kFullTreasury, kDetailed, valQuant);
        ASSERT_TRUE(table.build(tarvel::calc::programContext(*farm)));
        for (int r = 1; r < static_cast<int>(table.rowLines.size()) && static_cast<int>(marked.size()) < count; ++r) {
            const CL_TresoMens* l = table.rowLines[static_cast<size_t>(r)];
            // Rows without a line behind them, rows that are not items and rows without values are
            // passed over, so line(i) always refers to a real item line.
            if (!l || l->TypeLigne != CL_TresoMens::ItemRow || !l->AvecValeurs) continue;
            float lo = 0, hi = 0;
            l->MinMax(lo, hi, 0, kMonths);
            if (hi <= 1) continue;  // lines with something to draw
            // A toggle, not a set: calling it again on the same row removes the mark, which the
            // reopening test uses.
            table.toggleMark(r);
            marked.push_back(r);
        }
        // With fewer suitable rows than asked, the test stops here rather than index marked out of
        // range later.
        ASSERT_EQ(static_cast<int>(marked.size()), count);
    }
    // leftmost is a month position counted from 0 at January of An0, so 15 means April of the
    // second year.
    void open(int leftmost) { w.openOn(table.rowLines, leftmost, table.An0, table.ValQuant, "EUR"); }

    template <class C>
    std::vector<C> drawn() const {
        // Copies the commands of one type out of the canvas drawing, in drawing order. Being
        // copies, they stay valid when the window redraws.
        std::vector<C> out;
        for (const auto& c : w.Dessin->drawing().commands())
            if (auto* p = std::get_if<C>(&c)) out.push_back(*p);
        return out;
    }
    // Matches a whole text command, not a part of one: looking for "1" does not find "12".
    bool drawnText(const std::string& s) const {
        for (const auto& t : drawn<plat::TextCommand>())
            if (t.text == s) return true;
        return false;
    }
    // Pixels of exactly that colour in the window's chart as it is painted.
    int pixelsOf(QColor colour) const {
        // Renders the widget as on screen. Only exact colour matches count, so blended edge pixels
        // are left out, and the total varies with size and screen scale; the tests therefore only
        // compare it with 0.
        const QImage image = w.Dessin->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == colour;
        return n;
    }
    // Turns the i-th mark into its table line. It needs a successful build and i below the number
    // of marks; nothing is checked here.
    const CL_TresoMens& line(size_t i) const { return *table.rowLines[static_cast<size_t>(marked[i])]; }
};

const QColor kRed(255, 0, 0), kBlue(0, 0, 255);

// A month of the 12-month table: empty for 0.
std::string shown(float v, int decimals) { return v == 0 ? "" : tarvel::output::cellText(v, decimals); }

}  // namespace

TEST_F(TreasuryChartWindow, MarkedLinesPaintedAsCurvesThenBars) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    open(15);
    ASSERT_TRUE(w.isVisible());
    // The boxes take the year and month of the table's leftmost month; the chart
    // opens on the ten years.
    ASSERT_EQ(w.CBAn->count(), 10);
    EXPECT_EQ(w.CBAn->itemText(0), QString::number(table.An0));
    // Position 15 is 1 * 12 + 3: second year in the box, and index 3, April, in the month box.
    EXPECT_EQ(w.CBAn->currentIndex(), 1);
    EXPECT_EQ(w.CBMois->currentIndex(), 3);
    EXPECT_TRUE(w.RBToutes->isChecked());
    EXPECT_FALSE(w.CBAn->isEnabled());
    EXPECT_EQ(chart.firstMonth, 0);
    EXPECT_EQ(chart.endMonth, 120);
    ASSERT_EQ(chart.leftLines.size(), 3u);
    // Compares addresses: the chart points at the table's own lines, so the table must stay as
    // built while the chart shows them.
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(chart.leftLines[i], &line(i));
    EXPECT_EQ(w.EditMaxG->text().toStdString(), chart.left.maxText);
    EXPECT_GT(chart.left.max, chart.left.min);

    // Curves: a polyline of 119 strokes a line, the legend with each title.
    int red = 0, blue = 0;
    for (const auto& l : drawn<plat::LineCommand>()) {
        red += l.pen.color == plat::colors::Red;
        blue += l.pen.color == plat::colors::Blue;
    }
    // 120 months joined by strokes give 119. The test asks for at least that many because the
    // legend draws a stroke in the line's colour too.
    EXPECT_GE(red, 119);
    EXPECT_GE(blue, 119);
    EXPECT_TRUE(drawnText("EUR"));
    EXPECT_TRUE(drawnText(std::to_string(table.An0 + 9)));
    EXPECT_GT(pixelsOf(kRed) + pixelsOf(kBlue), 0);
    // A picture for a person to look at when TARVEL_TRESO_CHART_PNG names a file.
    if (const char* out = std::getenv("TARVEL_TRESO_CHART_PNG")) w.grab().save(QString(out) + "-curves.png");
    EXPECT_TRUE(drawn<plat::RectCommand>().size() == 1u);  // the background only

    // Bars: one rectangle a month that is not 0, filled with the line's colour.
    w.SpBtHistoG->click();
    EXPECT_EQ(chart.leftMode, tarvel::output::ChartKind::Histograms);
    MonthArray values;
    // Spreads the line over the 120 months, so the bars can be counted from the data itself.
    line(0).VersTableau(values);
    int months = 0;
    for (float v : values) months += v != 0;
    int redBars = 0;
    for (const auto& r : drawn<plat::RectCommand>()) redBars += r.brush.color == plat::colors::Red;
    // Red belongs to the first marked line. Equality also means that neither the legend nor an
    // empty month adds a red rectangle.
    EXPECT_EQ(redBars, months);
    EXPECT_GT(pixelsOf(kRed), 0);
    if (const char* out = std::getenv("TARVEL_TRESO_CHART_PNG")) w.grab().save(QString(out) + "-bars.png");

    w.SpBtCourbeG->click();
    EXPECT_EQ(chart.leftMode, tarvel::output::ChartKind::Curves);
    // Back to the background alone: the switch redraws from nothing and leaves no bars behind.
    EXPECT_EQ(drawn<plat::RectCommand>().size(), 1u);
}

TEST_F(TreasuryChartWindow, OneYearWaitsForOkThenDrawsTwelveMonths) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    open(0);
    // Choosing one year only enables the two boxes; the chart keeps its period until OK.
    w.RBUneAnnee->click();
    EXPECT_TRUE(w.CBAn->isEnabled());
    EXPECT_TRUE(w.CBMois->isEnabled());
    w.CBAn->setCurrentIndex(2);
    w.CBMois->setCurrentIndex(3);
    // Nothing moves until OK, not even on a repaint.
    w.resize(w.width() + 20, w.height());
    EXPECT_EQ(chart.firstMonth, 0);
    EXPECT_EQ(chart.endMonth, 120);
    EXPECT_TRUE(drawnText(std::to_string(table.An0 + 5)));

    w.BtBnOK->click();
    // Third year and April: 2 * 12 + 3 = 27, and the end is exclusive, 27 + 12 = 39.
    EXPECT_EQ(chart.firstMonth, 27);
    EXPECT_EQ(chart.endMonth, 39);
    // The year, then the months from April round to March.
    EXPECT_TRUE(drawnText(std::to_string(table.An0 + 2)));
    // The sixth year was on the axis while all ten were shown, so its absence proves the axis was
    // redrawn for the new period.
    EXPECT_FALSE(drawnText(std::to_string(table.An0 + 5)));
    // Covers both ends of the period and the turn of the year: 27 is April, 35 December, 36
    // January and 38 March.
    for (int m : {4, 12, 1, 3}) EXPECT_TRUE(drawnText(std::to_string(m))) << m;
    int red = 0;
    for (const auto& l : drawn<plat::LineCommand>()) red += l.pen.color == plat::colors::Red;
    EXPECT_EQ(red, 11 + 1);  // the curve's 11 strokes and the legend's

    // Twelve months from July of the last year reach past the 120th: those show nothing.
    w.CBAn->setCurrentIndex(9);
    w.CBMois->setCurrentIndex(6);
    w.BtBnOK->click();
    // Tenth year and July: 9 * 12 + 6 = 114. The period would run to 126, but data stops at 120,
    // leaving six months and so five strokes.
    EXPECT_EQ(chart.firstMonth, 114);
    red = 0;
    for (const auto& l : drawn<plat::LineCommand>()) red += l.pen.color == plat::colors::Red;
    EXPECT_EQ(red, 5 + 1);  // July to December, and the legend
    w.SpBtHistoG->click();
    MonthArray values;
    line(0).VersTableau(values);
    int months = 0;
    for (int m = 114; m < kMonths; ++m) months += values[m] != 0;
    int redBars = 0;
    for (const auto& r : drawn<plat::RectCommand>()) redBars += r.brush.color == plat::colors::Red;
    EXPECT_EQ(redBars, months);

    // Back to all the years.
    w.RBToutes->click();
    EXPECT_FALSE(w.CBAn->isEnabled());
    w.BtBnOK->click();
    EXPECT_EQ(chart.firstMonth, 0);
    EXPECT_EQ(chart.endMonth, 120);
}

TEST_F(TreasuryChartWindow, ScaleScrollBarsMoveTheBoundsAndARepaintKeepsThem) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    open(0);
    // The opening bounds are kept to measure each move against, and to compare with the scale
    // drawn afresh at the end.
    const float max = chart.left.max, min = chart.left.min, step = chart.left.step;
    ASSERT_GT(step, 0);
    // Stepping up the scroll bar raises the maximum by one scale step, as scrolling up would
    // suggest.
    w.ScrollBarMaxG->triggerAction(QAbstractSlider::SliderSingleStepSub);  // line up
    EXPECT_FLOAT_EQ(chart.left.max, max + step);
    EXPECT_EQ(w.EditMaxG->text().toStdString(), chart.left.maxText);
    w.ScrollBarMinG->triggerAction(QAbstractSlider::SliderSingleStepAdd);  // line down
    EXPECT_FLOAT_EQ(chart.left.min, min - step);
    EXPECT_EQ(w.EditMinG->text().toStdString(), chart.left.minText);
    // Covering, uncovering or resizing the window keeps the bounds chosen.
    w.resize(w.width() - 40, w.height() - 30);
    w.Dessin->repaint();
    EXPECT_FLOAT_EQ(chart.left.max, max + step);
    EXPECT_FLOAT_EQ(chart.left.min, min - step);

    // Narrowing: the maximum never reaches the minimum.
    for (int i = 0; i < 200; ++i) w.ScrollBarMaxG->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_GT(chart.left.max, chart.left.min);
    EXPECT_LE(chart.left.max - chart.left.min, step * 1.0001f);
    // The same limit from the other side: raising the minimum must not reach the maximum either.
    for (int i = 0; i < 200; ++i) w.ScrollBarMinG->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_GT(chart.left.max, chart.left.min);

    // A new period draws a new scale.
    w.BtBnOK->click();
    EXPECT_FLOAT_EQ(chart.left.max, max);
    EXPECT_FLOAT_EQ(chart.left.min, min);
}

TEST_F(TreasuryChartWindow, PrintedInLandscapePreviewedAndAsPdf) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    open(0);
    w.SpBtHistoG->click();
    plat::RecordingPrintService printer;
    // Routes printing to a local recorder that keeps the documents instead of printing them. It is
    // global and points at a local, so it is reset before the assertions that could leave the test
    // early.
    plat::setPrintService(&printer);
    w.BtImp->click();
    TempFolder dir;
    const std::string pdf = (dir.path() / "graphique.pdf").string();
    std::string error;
    EXPECT_TRUE(w.printToPdf(pdf, error));
    plat::setPrintService(nullptr);
    ASSERT_EQ(printer.previewed.size(), 1u);
    ASSERT_EQ(printer.written.size(), 1u);
    EXPECT_EQ(printer.paths[0], pdf);
    for (const plat::PrintDocument* doc : {&printer.previewed[0], &printer.written[0]}) {
        EXPECT_EQ(doc->orientation, plat::Orientation::Landscape);
        ASSERT_EQ(doc->pages.size(), 1u);
        // A4 landscape in points, 842 by 595.
        EXPECT_DOUBLE_EQ(doc->pages[0].width(), 842);
        EXPECT_DOUBLE_EQ(doc->pages[0].height(), 595);
        int bars = 0;
        for (const auto& c : doc->pages[0].commands())
            if (auto* r = std::get_if<plat::RectCommand>(&c)) bars += r->brush.color == plat::colors::Red;
        EXPECT_GT(bars, 0);
    }
    // The window keeps its own drawing.
    EXPECT_LT(w.Dessin->drawing().width(), 842);
    // The recorder only noted the path, so the real service now writes the recorded document,
    // showing that it makes an actual PDF file.
    tarvel::qt::QtPrintService service;
    EXPECT_TRUE(service.writePdf(printer.written[0], pdf, error)) << error;
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
}

TEST_F(TreasuryChartWindow, TwelveMonthTableMovesByYearAndGoesWithTheWindow) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    open(15);  // April of the second year
    w.BtTableau->click();
    ASSERT_TRUE(months.isVisible());
    EXPECT_EQ(months.Origine, "TresoGraph");
    EXPECT_TRUE(months.BtBnPlus12->isVisible());
    EXPECT_TRUE(months.BtBnMoin12->isVisible());
    const auto& g = months.Grille0;
    ASSERT_EQ(g.RowCount(), 1 + 3 + 1 + 2);  // headings, the lines, the total, two spare rows
    // Checks the whole table for one year position. Columns run from April because the window
    // opened on April: position 1 starts at 12 + 3 = 15. Cells takes the column first, then the
    // row.
    auto expectYear = [&](int yearPosition) {
        EXPECT_EQ(chart.yearShown, table.An0 + yearPosition);
        const int start = 12 * yearPosition + 3;
        std::vector<float> total(12, 0.0f);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(g.Cells(0, static_cast<int>(i) + 1), line(i).TitreLigne);
            MonthArray values;
            line(i).VersTableau(values);
            for (int k = 0; k < 12; ++k) {
                // In the last year start is 111, so columns for months 120 to 122 have no data and
                // must be blank. The total row is compared only up to month 119.
                const float v = start + k < kMonths ? values[start + k] : 0.0f;
                total[static_cast<size_t>(k)] += v;
                EXPECT_EQ(g.Cells(1 + k, static_cast<int>(i) + 1),
                          shown(v, 0))
                    << "line " << i << " month " << start + k;
            }
        }
        EXPECT_EQ(g.Cells(0, 4), "Total");
        for (int k = 0; k < 12 && start + k < kMonths; ++k)
            EXPECT_EQ(g.Cells(1 + k, 4), shown(total[static_cast<size_t>(k)], 0)) << k;
    };
    expectYear(1);
    months.BtBnPlus12->click();
    expectYear(2);
    // From position 2, ten clicks would reach 12; the move stops at 9.
    for (int i = 0; i < 10; ++i) months.BtBnPlus12->click();
    expectYear(9);  // no further than the last year
    months.BtBnMoin12->click();
    expectYear(8);
    // From position 8, ten clicks back would go below zero; the move stops at 0.
    for (int i = 0; i < 10; ++i) months.BtBnMoin12->click();
    expectYear(0);

    // Closing frees the lists and leaves the table without a chart to move.
    w.close();
    EXPECT_TRUE(chart.leftLines.empty());
    EXPECT_FALSE(months.BtBnPlus12->isVisible());
    // The move callback must be empty as well as the button hidden, since it would act on a chart
    // whose lists are gone.
    EXPECT_FALSE(static_cast<bool>(months.AnneeSuivante));
}

TEST_F(TreasuryChartWindow, QuantitiesShowTheUnitOnTheAxisAndInTheTable) {
    // The demonstration spreads values only: its products spread their quantities
    // by the same keys here.
    for (CL_QuanVal* l : *farm->Resultat->QVProduit)
        if (l->Repart)
            for (int y = 0; y < 10; ++y) l->Repart->RepartQ[y] = l->Repart->RepartV[y];
    ASSERT_NO_FATAL_FAILURE(build(kQuantities, 1));
    open(0);
    ASSERT_EQ(chart.leftLines.size(), 1u);
    // Checks each pointer on the way to the unit, so that a missing link fails the test instead of
    // crashing it.
    ASSERT_TRUE(line(0).QuanVal && line(0).QuanVal->Item && line(0).QuanVal->Item->Systeme);
    EXPECT_EQ(chart.unitText, line(0).QuanVal->Item->Systeme->UTrans);
    EXPECT_FALSE(chart.unitText.empty());
    EXPECT_TRUE(drawnText(chart.unitText));
    EXPECT_FALSE(drawnText("EUR"));
    w.BtTableau->click();
    // In quantities the first column after the title holds the unit, where the values table has
    // its first month.
    EXPECT_EQ(months.Grille0.Cells(1, 1), chart.unitText);
    EXPECT_EQ(months.Grille0.Cells(0, 2), "Total");
}

TEST_F(TreasuryChartWindow, ReopenedOnOtherMarksMakesNewLists) {
    ASSERT_NO_FATAL_FAILURE(build(kValues));
    open(0);
    ASSERT_EQ(chart.leftLines.size(), 3u);
    table.toggleMark(marked[1]);  // unmarked in the table
    // The caption arrives as single-byte Latin-1 text, and the title must still show the accents.
    // The literal is split because the "a" of "ales" would otherwise be read as part of the hex
    // escape.
    w.farmCaption = [] { return std::string("Ferme du Moulin (c\xE9r\xE9""ales)"); };  // a model text
    w.setWindowTitle("ancien");
    // Opened again without closing: the lists must be replaced, giving 2 lines and not 3 + 2.
    // Position 30 is 2 * 12 + 6, July of the third year.
    open(30);
    EXPECT_EQ(chart.leftLines.size(), 2u);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Ferme du Moulin (céréales)"));
    EXPECT_EQ(w.CBAn->currentIndex(), 2);
    EXPECT_EQ(w.CBMois->currentIndex(), 6);
    w.close();
    EXPECT_TRUE(chart.leftLines.empty());
    // After a close has emptied the lists, the marks still held by the table are enough to fill
    // them again.
    open(0);
    EXPECT_EQ(chart.leftLines.size(), 2u);
}

TEST_F(TreasuryChartWindow, CaptionsInTheFiveLanguages) {
    struct Case {
        char language;
        const char *window, *display, *oneYear, *years, *january;
    };
    const Case cases[] = {
        {'F', "Graphique Tr\u00e9sorerie", "Affichage", "Une Ann\u00e9e", "Nombre d'ann\u00e9es", "Janv"},
        {'E', "Treasury chart", "Display", "One year", "Number of years", "Jan"},
        {'S', "Gr\u00e1fico de tesorer\u00eda", "Visualizaci\u00f3n", "Un a\u00f1o", "N\u00famero de a\u00f1os", "Ene"},
        {'N', "Liquiditeitsgrafiek", "Weergave", "E\u00e9n jaar", "Aantal jaren", "Jan"},
        {'P', "Gr\u00e1fico de tesouraria", "Visualiza\u00e7\u00e3o", "Um ano", "N\u00famero de anos", "Jan"},
    };
    for (const Case& c : cases) {
        // A new window for each language, so no caption can be left over from the one before. It
        // is never opened and needs no chart or farm data.
        TTresoGraphFrm chartWindow;
        TranslatedTables tables(c.language, {{"TresoGraphFrm", &chartWindow}});
        EXPECT_EQ(chartWindow.windowTitle(), QString::fromUtf8(c.window)) << c.language;
        EXPECT_EQ(chartWindow.GBAff->title(), QString::fromUtf8(c.display)) << c.language;
        EXPECT_EQ(chartWindow.RBUneAnnee->text(), QString::fromUtf8(c.oneYear)) << c.language;
        EXPECT_EQ(chartWindow.RGNbAnnee->title(), QString::fromUtf8(c.years)) << c.language;
        EXPECT_EQ(chartWindow.CBMois->itemText(0), QString::fromUtf8(c.january)) << c.language;
        // Translating the month names must replace the entries, not append to them.
        EXPECT_EQ(chartWindow.CBMois->count(), 12) << c.language;
    }
}
