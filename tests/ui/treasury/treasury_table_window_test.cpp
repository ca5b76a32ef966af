#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/CL_Trad.h"
#include "common/numbers.h"
#include "common/text.h"
#include "datafile/CL_ES.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "model/CL_Agriculteur.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "shell/translation_loading.h"
#include "common/translation_participants.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "treasury/TTresoResFrm.h"
#include "treasury/item_distribution.h"
#include "treasury/treasury_table.h"
#include "treasury/treasury_table_editor.h"

using tarvel::treasury::TreasuryTable;
using tarvel::ui::TreasuryTableEditor;
using T = CL_TresoMens;
namespace tt = tarvel::treasury;

namespace {

// ---------------------------------------------------------------- the editor alone

// "+12" and "- 12" from a column, in both grids: the value grid's bounds (110, above 1),
// moved one column right with the quantity grid's months.
TEST(TreasuryTableEditor, TwelveMonthStepsStayWithinTheMonths) {
    struct Case {
        int valQuant, from;
        bool plus;
        int to;
    };
    const Case cases[] = {
        {tt::kValues, 2, true, 14},        {tt::kValues, 98, true, 110},     {tt::kValues, 99, true, 99},
        {tt::kValues, 110, true, 110},     {tt::kValues, 14, false, 2},      {tt::kValues, 13, false, 13},
        {tt::kValues, 2, false, 2},        {tt::kQuantities, 3, true, 15},   {tt::kQuantities, 99, true, 111},
        {tt::kQuantities, 100, true, 100}, {tt::kQuantities, 15, false, 3},  {tt::kQuantities, 14, false, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.valQuant << " " << c.from << (c.plus ? " +12" : " -12"));
        TreasuryTable table;
        table.ValQuant = c.valQuant;
        TreasuryTableEditor editor;
        editor.attach(table);
        editor.setLeftColumn(c.from);
        ASSERT_EQ(editor.leftColumn(), c.from);
        EXPECT_EQ(c.plus ? editor.plus12() : editor.minus12(), c.to != c.from);
        EXPECT_EQ(editor.leftColumn(), c.to);
        EXPECT_EQ(editor.leftmostMonth(), c.to - editor.firstMonthColumn());
    }
}

TEST(TreasuryTableEditor, AScrollStaysOnTheMonthColumns) {
    TreasuryTable table;
    TreasuryTableEditor editor;
    editor.attach(table);
    editor.setLeftColumn(0);
    EXPECT_EQ(editor.leftmostMonth(), 0);
    editor.setLeftColumn(500);
    EXPECT_EQ(editor.leftmostMonth(), 119);
}

// ---------------------------------------------------------------- the window on the demonstration farm

std::string cp(const QString& s) { return tarvel::qt::fromQString(s).text; }

std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The window over the treasury of the demonstration file's cereal farm, computed and
// linked to its distribution records (its wheat has a harvest key), built through the
// hook as the program builds it.
class TreasuryTableWindow : public NewDataFile {
protected:
    using Colour = TreasuryTableEditor::Color;

    CL_Agriculteur* farm = nullptr;
    tarvel::treasury::ItemDistribution records;
    TreasuryTable table;
    std::unique_ptr<TTresoResFrm> w;
    int builds = 0;
    std::vector<int> chartsOpened, printed;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        const auto demo = dir / "Demo.tvl";
        std::filesystem::copy_file(TARVEL_DEMO_FILE, demo);
        ES->dataFilePath = demo.string();
        ASSERT_NO_FATAL_FAILURE(reread());
        for (CL_Agriculteur* f : V_Agriculteur)
            if (f->Nom == "Ferme du Moulin") farm = f;
        ASSERT_TRUE(farm);
        ScriptedDialogs d;
        d.okToEveryMessage();
        tarvel::calc::CalculAgri(*farm);
        records.open(programDataSet(), *farm);
        ASSERT_TRUE(records.LierItemRepart());

        w = std::make_unique<TTresoResFrm>();
        w->build = [this](TreasuryTable& t) {
            ++builds;
            return t.build(tarvel::calc::programContext(*farm));
        };
        w->openChart = [this](int month) { chartsOpened.push_back(month); };
        w->print = [this](int month) { printed.push_back(month); };
        w->attach(table);
    }
    void TearDown() override {
        w.reset();
        ES->dataFilePath.clear();
        NewDataFile::TearDown();
    }

    // A request shown as a requester shows it.
    void open(int request, int mode = tt::kDetailed, int valQuant = tt::kValues) {
        table.request(request, mode, valQuant);
        w->show();
        w->FormActivate();
    }
    int rowOf(int kind, int nth = 0) const {
        for (size_t r = 1; r < table.rowLines.size(); ++r)
            if (table.rowLines[r] && table.rowLines[r]->TypeLigne == kind && nth-- == 0) return static_cast<int>(r);
        return -1;
    }
    std::set<int> kindsShown() const {
        std::set<int> kinds;
        for (int r = 1; r < w->SG.RowCount(); ++r)
            if (const T* l = w->SG.Objects<T>(0, r)) kinds.insert(l->TypeLigne);
        return kinds;
    }
    Colour colour(int col, int row) const { return w->editor().cellColour(col, row); }
    // The leftmost month column the view shows after the fixed ones.
    int viewLeftColumn() const {
        int fixed = 0;
        for (int c = 0; c < w->SG.FixedCols(); ++c) fixed += w->SGView->columnWidth(c);
        return w->SGView->columnAt(fixed + 1);
    }
};

bool same(TreasuryTableEditor::Color a, TreasuryTableEditor::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(TreasuryTableWindow, ActivationBuildsTheRequestOnceAndShowsItsRows) {
    open(tt::kFullTreasury);
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(w->windowTitle().toStdString(), "Trésorerie Mensuelle");
    EXPECT_EQ(cp(w->windowTitle()), table.Caption);
    const auto& g = w->SG;
    ASSERT_EQ(g.ColCount(), tt::kValueColumns);
    ASSERT_EQ(g.RowCount(), static_cast<int>(table.Lignes.size()) + 2);  // every line, and the empty row
    EXPECT_EQ(g.FixedCols(), 2);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.Cells(2, 0), table.Textes.monthNames[0] + "  " + std::to_string(table.An0));
    EXPECT_EQ(g.Cells(121, 0), table.Textes.monthNames[11] + "  " + std::to_string(table.An0 + 9));
    for (int r = 0; r < g.RowCount(); ++r) {
        EXPECT_EQ(g.Objects<T>(0, r), table.rowLines[static_cast<size_t>(r)]) << r;
        for (int c = 0; c < g.ColCount(); ++c) ASSERT_EQ(g.Cells(c, r), table.Grille.cell(c, r)) << c << " " << r;
    }
    // The wheat is spread by its harvest key: July and August of the first year.
    const T* wheat = nullptr;
    for (const auto& l : table.Lignes)
        if (l->TypeLigne == T::ItemRow && l->AvecValeurs && l->QuanVal) wheat = l.get();
    ASSERT_TRUE(wheat);
    // Lines without a key show "?" in their mark column.
    EXPECT_NE(std::find_if(table.Lignes.begin(), table.Lignes.end(),
                           [](const auto& l) { return !l->AvecValeurs; }),
              table.Lignes.end());
    // The last line is the balance after placement: the farm has overdraft settings.
    EXPECT_EQ(table.Lignes.back()->TitreLigne, table.Textes["LC_SoldeApPlact"]);
    EXPECT_EQ(w->SG.Col(), 2);
    EXPECT_EQ(w->SG.Row(), 1);

    // Shown again without a new request: nothing is built again.
    w->FormActivate();
    EXPECT_EQ(builds, 1);
    // A new request is built at the next activation.
    open(tt::kFullTreasury, tt::kSynthesis);
    EXPECT_EQ(builds, 2);
}

// Fixed cells light green; section titles, family totals and totals light blue on
// every column, subtotals green; the other rows white past the fixed columns.
TEST_F(TreasuryTableWindow, CellsTakeTheColourOfTheirRow) {
    open(tt::kFullTreasury);
    const Colour fixed{193, 255, 193}, blue{188, 224, 241}, green{0, 255, 64}, white{255, 255, 255};
    struct Case {
        int kind, col;
        Colour expected;
    };
    const Case cases[] = {
        {T::SectionTitle, 0, blue}, {T::SectionTitle, 50, blue}, {T::FamilyTotal, 1, blue},
        {T::GrandTotal, 0, blue},   {T::GrandTotal, 121, blue},  {T::Subtotal, 0, green},
        {T::Subtotal, 7, green},    {T::ItemRow, 0, fixed},      {T::ItemRow, 1, fixed},
        {T::ItemRow, 2, white},     {T::GroupTitle, 0, fixed},   {T::VatRow, 30, white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " column " << c.col);
        const int row = rowOf(c.kind);
        ASSERT_GT(row, 0);
        EXPECT_TRUE(same(colour(c.col, row), c.expected));
    }
    EXPECT_TRUE(same(colour(40, 0), fixed));  // month headers
    const int last = w->SG.RowCount() - 1;     // the empty row
    EXPECT_TRUE(same(colour(0, last), fixed));
    EXPECT_TRUE(same(colour(5, last), white));
    if (const char* out = std::getenv("TARVEL_TREASURY_PNG")) w->grab().save(out);
}

// Each display mode shows its kinds of lines; the quantity table has the unit column
// and puts the cursor on its first month.
TEST_F(TreasuryTableWindow, DisplayModesShowTheirKindsOfLines) {
    struct Case {
        const char* what;
        int mode, valQuant;
        std::set<int> hidden;
        int fixedCols;
    };
    const Case cases[] = {
        {"detailed", tt::kDetailed, tt::kValues, {}, 2},
        {"semi-detailed", tt::kSemiDetailed, tt::kValues, {T::ItemRow, T::GroupTitle, T::VatRow}, 2},
        {"synthesis",
         tt::kSynthesis,
         tt::kValues,
         {T::ItemRow, T::GroupTitle, T::VatRow, T::SectionTitle, T::Subtotal},
         2},
        {"quantities", tt::kDetailed, tt::kQuantities, {T::Subtotal, T::FamilyTotal, T::GrandTotal}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(tt::kFullTreasury, c.mode, c.valQuant);
        const std::set<int> shown = kindsShown();
        ASSERT_FALSE(shown.empty());
        for (int kind : c.hidden) EXPECT_FALSE(shown.count(kind)) << kind;
        EXPECT_EQ(w->SG.FixedCols(), c.fixedCols);
        EXPECT_EQ(w->SG.Col(), c.fixedCols);
        EXPECT_EQ(w->SG.Row(), 1);
        EXPECT_EQ(w->SG.ColCount(), c.fixedCols + tt::kMonths);
        EXPECT_EQ(w->leftmostMonth(), 0);
    }
    // The quantity table: its unit column beside the titles, its mark column third.
    EXPECT_EQ(w->SG.ColWidths(1), 32);
    EXPECT_EQ(w->SG.ColWidths(2), 12);
    const int row = rowOf(T::ItemRow);
    w->SGClick(row);
    EXPECT_EQ(w->SG.Cells(2, row), "X");
}

TEST_F(TreasuryTableWindow, AnUnknownRequestIsToldAndLeavesTheGridEmpty) {
    ScriptedDialogs d;
    d.then(tarvel::Dialogs::Answer::Ok);
    open(999);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "TresoRepart Oubli/Nature ???");
    EXPECT_EQ(w->SG.RowCount(), 2);
    for (int c = 0; c < w->SG.ColCount(); ++c) EXPECT_EQ(w->SG.Cells(c, 0), "");
    w->SGClick(1);
    EXPECT_TRUE(w->markedRows().empty());
}

// A click toggles the row's mark; "Efface Selection" clears every mark; the chart
// opens only with a line other than a title marked, from the leftmost visible month.
TEST_F(TreasuryTableWindow, MarksDecideWhetherTheChartOpens) {
    open(tt::kFullTreasury);
    const int item = rowOf(T::ItemRow), total = rowOf(T::GrandTotal), section = rowOf(T::SectionTitle);
    ASSERT_GT(item, 0);
    {
        ScriptedDialogs d;
        d.then(tarvel::Dialogs::Answer::Ok);
        w->BtBnGraphique->click();
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, "Aucune ligne n'est coch\xe9" "e");
    }
    // A title alone does not count.
    w->SGClick(section);
    EXPECT_EQ(w->SG.Cells(1, section), "X");
    {
        ScriptedDialogs d;
        d.then(tarvel::Dialogs::Answer::Ok);
        w->BtBnGraphiqueClick();
        EXPECT_EQ(d.shown.size(), 1u);
    }
    EXPECT_TRUE(chartsOpened.empty());

    w->SGClick(item);
    w->SGClick(total);
    std::vector<int> marked{section, item, total};
    std::sort(marked.begin(), marked.end());
    EXPECT_EQ(w->markedRows(), marked);
    EXPECT_EQ(table.rowLines[static_cast<size_t>(total)]->Marque, 'G');
    w->SGClick(total);  // again: unmarked
    EXPECT_EQ(w->SG.Cells(1, total), " ");
    EXPECT_EQ(table.rowLines[static_cast<size_t>(total)]->Marque, ' ');
    w->BtBnPlus12->click();
    w->BtBnGraphique->click();
    EXPECT_EQ(chartsOpened, (std::vector<int>{12}));

    // A mouse click on a row's title marks it, as does a click on one of its months.
    QTableView* left = w->SGView->frozenLeft();
    ASSERT_TRUE(left && left->isVisible());
    w->SGView->scrollTo(w->SGView->tableModel()->index(total, 20));
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, left->visualRect(left->model()->index(total, 0)).center());
    EXPECT_EQ(w->SG.Cells(1, total), "X");
    const int other = rowOf(T::GrandTotal, 1);
    w->SG.userMoveTo(30, other);
    EXPECT_EQ(w->SG.Cells(1, other), "X");

    w->BtBnEffSelection->click();
    EXPECT_TRUE(w->markedRows().empty());
    for (int r = 1; r < w->SG.RowCount() - 1; ++r) {
        EXPECT_NE(w->SG.Cells(1, r), "X") << r;
        EXPECT_EQ(table.rowLines[static_cast<size_t>(r)]->Marque, ' ');
    }
}

// "+12" and "- 12" scroll the grid a year at a time within the months; the printout
// starts from the leftmost visible month.
TEST_F(TreasuryTableWindow, YearButtonsScrollTheGridAndThePrintoutFollows) {
    open(tt::kFullTreasury);
    w->resize(1000, 500);
    QApplication::processEvents();
    EXPECT_EQ(viewLeftColumn(), 2);
    for (int i = 0; i < 12; ++i) w->BtBnPlus12->click();
    EXPECT_EQ(w->leftmostColumn(), 110);
    EXPECT_EQ(w->SG.Col(), 110);
    w->BtBnMoin12->click();
    EXPECT_EQ(w->leftmostColumn(), 98);
    EXPECT_EQ(viewLeftColumn(), 98);
    w->BtBnImp->click();
    EXPECT_EQ(printed, (std::vector<int>{96}));
    for (int i = 0; i < 12; ++i) w->BtBnMoin12->click();
    EXPECT_EQ(w->leftmostColumn(), 2);
    EXPECT_EQ(viewLeftColumn(), 2);

    // The user's own scroll moves the leftmost month too.
    QScrollBar* bar = w->SGView->horizontalScrollBar();
    bar->setValue(w->SGView->columnViewportPosition(26) - w->SGView->columnViewportPosition(2));
    EXPECT_EQ(w->leftmostColumn(), 26);
    w->BtBnImp->click();
    EXPECT_EQ(printed.back(), 24);
}

// The precision shows every row again with 0 or 2 decimals, marks kept; it survives
// showing the window again.
TEST_F(TreasuryTableWindow, PrecisionRewritesTheValuesAndKeepsTheMarks) {
    open(tt::kFullTreasury);
    // A total with a value in some month.
    int total = -1, month = -1;
    float v = 0;
    for (int nth = 0; month < 0; ++nth) {
        total = rowOf(T::GrandTotal, nth);
        ASSERT_GT(total, 0);
        for (int m = 0; m < tt::kMonths && month < 0; ++m)
            if (table.rowLines[static_cast<size_t>(total)]->monthValue(m, v) && v != 0) month = m;
    }
    const T& line = *table.rowLines[static_cast<size_t>(total)];
    const float shown = line.Signe == 1 ? -v : v;
    w->SGClick(total);
    const int rows = w->SG.RowCount();
    EXPECT_EQ(w->SG.Cells(month + 2, total), tarvel::numbers::formatNumber(shown, 0));

    w->RGPrecision.two->click();
    EXPECT_EQ(w->SG.Cells(month + 2, total), tarvel::numbers::formatNumber(shown, 2));
    EXPECT_NE(w->SG.Cells(month + 2, total), tarvel::numbers::formatNumber(shown, 0));
    EXPECT_EQ(w->SG.RowCount(), rows);
    EXPECT_EQ(w->SG.Cells(1, total), "X");
    w->hide();
    w->show();
    w->FormActivate();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(w->SG.Cells(month + 2, total), tarvel::numbers::formatNumber(shown, 2));
    EXPECT_EQ(w->SG.Cells(1, total), "X");
    EXPECT_TRUE(w->RGPrecision.two->isChecked());

    // A new request shows with the precision chosen.
    open(tt::kFullTreasury, tt::kSynthesis);
    const int synthesisTotal = rowOf(T::GrandTotal);
    EXPECT_EQ(table.shownDecimals, 2);
    w->RGPrecision.zero->click();
    EXPECT_EQ(table.shownDecimals, 0);
    EXPECT_EQ(w->SG.Cells(1, synthesisTotal), table.Grille.cell(1, synthesisTotal));
}

// The spreadsheet gets the grid as shown, with no title; a cancelled dialog writes nothing.
TEST_F(TreasuryTableWindow, SpreadsheetOutputWritesTheGridAsShown) {
    open(tt::kFullTreasury, tt::kSynthesis);
    const auto path = dir / "treso.csv";
    TQuelExcelCSVFrm::setFileName(path.string());
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) { dlg.BtBnAnnulerClick(); };
    w->BtBnExcel->click();
    EXPECT_FALSE(std::filesystem::exists(path));

    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    w->BtBnExcelClick();
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    const std::string csv = readFile(path);
    ASSERT_FALSE(csv.empty());
    // The month headers, then one line a row, in the grid's order.
    const std::string headers = ";;" + w->SG.Cells(2, 0) + ";" + w->SG.Cells(3, 0) + ";";
    EXPECT_NE(csv.find(headers), std::string::npos) << csv.substr(0, 400);
    size_t at = csv.find(headers);
    for (int r = 1; r < w->SG.RowCount() - 1; ++r) {
        if (w->SG.rowIsBlank(r, 1)) continue;  // a row without values is left out
        const size_t next = csv.find("\n" + tarvel::text::trimmed(w->SG.Cells(0, r)) + ";", at);
        ASSERT_NE(next, std::string::npos) << w->SG.Cells(0, r);
        at = next + 1;
    }
}

// The window's own captions in the five languages.
TEST_F(TreasuryTableWindow, CaptionsInEveryLanguage) {
    struct Case {
        char letter;
        const char *effSelection, *chart, *window;
    };
    const Case cases[] = {
        {'F', "Efface Selection", "Graphique", "Trésorerie Mensuelle"},
        {'E', "Clear selection", "Chart", "Monthly treasury"},
        {'S', "Borrar selección", "Gráfico", "Tesorería mensual"},
        {'N', "Selectie wissen", "Grafiek", "Maandelijkse liquiditeit"},
        {'P', "Limpar seleção", "Gráfico", "Tesouraria mensal"},
    };
    TempFolder log;
    struct Untranslate {
        ~Untranslate() { Trad = nullptr; }
    } untranslate;
    tarvel::shell::TranslationParticipants none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        tarvel::shell::installTranslation(std::make_unique<CL_Trad>(TARVEL_TABLES_DIR, log.path() / "log.txt"),
                                          c.letter, none);
        w->TexteCaption(*Trad);
        w->IniCaption();
        EXPECT_EQ(w->BtBnEffSelection->text().toStdString(), c.effSelection);
        EXPECT_EQ(w->BtBnGraphique->text().toStdString(), c.chart);
        EXPECT_EQ(w->windowTitle().toStdString(), c.window);
        EXPECT_EQ(w->BtBnPlus12->text().toStdString(), "+12");
        EXPECT_FALSE(w->BtBnExcel->toolTip().isEmpty());
    }
}

}  // namespace
