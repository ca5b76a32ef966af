#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "common/CL_Trad.h"
#include "common/translation_participants.h"
#include "farm/TErreurImmoSommaireFrm.h"
#include "farm/TTypePaletteFrm.h"
#include "farm/farm_checks.h"
#include "farm/farm_entry_editor.h"
#include "farm/farm_windows.h"
#include "grid_model.h"
#include "qt/beside_keeper.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "shell/translation_loading.h"
#include "shell/window_registry.h"
#include "support/temp_folder.h"

using tarvel::farm::AssetFigures;
using tarvel::farm::FinanceFigures;
using tarvel::platform::GridModel;

namespace {

std::string cp(const QString& s) { return tarvel::qt::fromQString(s).text; }

QStringList lines(const QTextEdit* re) { return re->toPlainText().split('\n'); }

QColor colourOf(const QWidget* w) { return w->palette().color(QPalette::Window); }

// The real tables in one language, loaded into the windows given, until the end of the scope.
class Translated {
public:
    Translated(char letter, std::initializer_list<std::pair<const char*, tarvel::shell::TranslationParticipant*>> windows) {
        for (auto [name, w] : windows) EXPECT_TRUE(participants_.add(name, w)) << name;
        tarvel::shell::installTranslation(std::make_unique<CL_Trad>(TARVEL_TABLES_DIR, log_.path() / "log.txt"),
                                          letter, participants_);
    }
    ~Translated() { Trad = nullptr; }

private:
    TempFolder log_;
    tarvel::shell::TranslationParticipants participants_;
};

// A summary finance grid whose long-term debt is not repaid as typed.
struct FinanceSection {
    GridModel grid{14, 9};
    FinanceFigures rows;
    FinanceSection() {
        rows.debtLT[0] = 1000;
        rows.debtLT[1] = 900;
        for (int y = 2; y <= 10; ++y) rows.debtLT[y] = 900;
    }
};

}  // namespace

// After a failure: "ERREUR" on magenta with the formula; after a success: "PAS
// D'ERREUR" on aqua without it. Both windows show the same.
TEST(SummaryCheckWindows, TheGroupBoxShowsTheOutcome) {
    TErreurImmoSommaireFrm immo;
    TErreurFinSommaireFrm fin;
    FinanceSection s;
    for (TErreurImmoSommaireFrm* w : {&immo, static_cast<TErreurImmoSommaireFrm*>(&fin)}) {
        EXPECT_EQ(colourOf(w), QColor(0x00, 0xFF, 0xFF));
        for (bool failed : {true, false}) {
            if (w == &immo) immo.open(&s.grid, AssetFigures{}, failed);
            else fin.open(&s.grid, s.rows, failed);
            EXPECT_TRUE(w->isVisible());
            EXPECT_EQ(colourOf(w->GB), failed ? QColor(0xFF, 0x00, 0xFF) : QColor(0x00, 0xFF, 0xFF));
            EXPECT_EQ(cp(w->GB->title()), failed ? "ERREUR" : "PAS D'ERREUR");
            EXPECT_EQ(w->RE->isHidden(), !failed);
        }
        w->hide();
    }
}

// Calculer applies the choice to the grid and closes; "Ne rien faire" stays open.
// Both show the data-entry window's "Modifié !".
TEST(SummaryCheckWindows, CalculerWritesTheGridAndCloses) {
    TErreurFinSommaireFrm w;
    int modified = 0;
    w.editor().showModified = [&] { ++modified; };
    FinanceSection s;
    w.open(&s.grid, s.rows, true);
    w.RGItems[1]->click();
    w.BtBnCalculer->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(s.grid.Cells(4, 2), "100");
    EXPECT_EQ(s.grid.Cells(5, 2), " ");
    EXPECT_EQ(modified, 1);

    w.open(&s.grid, s.rows, true);
    w.RGItems[2]->click();
    s.grid.setCell(4, 2, "typed");
    w.BtBnCalculer->click();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(s.grid.Cells(4, 2), "typed");
    EXPECT_EQ(modified, 2);

    TErreurImmoSommaireFrm immo;
    AssetFigures a;
    a.residual[0] = 800;
    a.depreciation[0] = 100;
    GridModel grid(14, 8);
    immo.open(&grid, a, true);
    immo.RGItems[0]->click();
    immo.BtBnCalculer->click();
    EXPECT_FALSE(immo.isVisible());
    EXPECT_EQ(grid.Cells(4, 1), "700");
    EXPECT_EQ(grid.Cells(13, 1), "700");
    w.hide();
}

// The formula lines and choices: the defaults, then the texts of the language.
TEST(SummaryCheckWindows, TextsOfTheFormulaAndCaptions) {
    TErreurImmoSommaireFrm immo;
    TErreurFinSommaireFrm fin;
    ASSERT_EQ(lines(immo.RE).size(), 8);
    EXPECT_EQ(cp(lines(immo.RE)[1]), "Valeur R\xe9siduelle[n]=");
    EXPECT_EQ(cp(lines(immo.RE)[7]), "N'EST PAS VERIFIEE !");
    ASSERT_EQ(lines(fin.RE).size(), 7);
    EXPECT_EQ(lines(fin.RE)[5], " ");
    EXPECT_EQ(cp(fin.RGItems[1]->text()), " Remboursement");

    Translated english('E', {{"ErreurImmoSommaireFrm", &immo}, {"ErreurFinSommaireFrm", &fin}});
    EXPECT_EQ(lines(immo.RE),
              (QStringList{"The Formula", "Residual value[n]=", "       Residual value(n-1)", "       -  Depreciation(n)",
                           "       + Purchases(n)", "       - Resales(n)", "       + Capitalised production(n)",
                           "DOES NOT HOLD!"}));
    EXPECT_EQ(immo.RGItems[0]->text(), " Residual values");
    EXPECT_EQ(immo.RGItems[2]->text(), " Do nothing");
    EXPECT_EQ(immo.windowTitle(), "Summary fixed assets");
    EXPECT_EQ(immo.RG->title(), "Choice");
    EXPECT_EQ(immo.BtBnCalculer->text(), "Compute");
    EXPECT_EQ(immo.GB->title(), "Errors");
    EXPECT_EQ(lines(fin.RE), (QStringList{"The Formula", "Debt[n]=", "       Debt(n-1)", "       -  Repayments(n)",
                                          "       + New loans(n)", "DOES NOT HOLD!"}));
    EXPECT_EQ(fin.RGItems[0]->text(), " Debt");
    EXPECT_EQ(fin.windowTitle(), "Summary finance");
    // the finance window shows the same controls under its own title
    EXPECT_EQ(fin.RG->title(), "Choice");
    EXPECT_EQ(fin.BtBnCalculer->text(), "Compute");
    // an opening after the translation shows the outcome again
    GridModel grid(14, 8);
    immo.open(&grid, AssetFigures{}, true);
    EXPECT_EQ(immo.GB->title(), "ERREUR");
    immo.hide();
}

// A palette writes the letters of its radio choices into the current row and
// shows the same choices when it comes back for another row.
TEST(TypePaletteWindows, OkWritesTheChoicesAndTheyStay) {
    TTypeEmpLTFrm lt;
    GridModel grid(12, 4);
    grid.setTag(11);
    grid.setCell(2, 1, "Banque");
    grid.setCell(2, 2, "Cousin");
    int modified = 0;
    lt.editor().grid = &grid;
    lt.editor().showModified = [&] { ++modified; };
    grid.setCursor(3, 1);
    lt.showBeside();
    lt.findChild<QRadioButton*>("RGTypeRemb2")->click();
    lt.findChild<QRadioButton*>("RGFrequence3")->click();
    lt.findChild<QRadioButton*>("RGEP1")->click();
    lt.BtBnOk->click();
    EXPECT_EQ(grid.Cells(8, 1), "DA");
    EXPECT_EQ(grid.Cells(11, 1), "P");
    EXPECT_EQ(modified, 1);
    lt.hide();
    grid.setCursor(3, 2);
    lt.showBeside();
    EXPECT_TRUE(lt.findChild<QRadioButton*>("RGTypeRemb2")->isChecked());
    lt.findChild<QRadioButton*>("RGTypeRemb0")->click();
    lt.BtBnOk->click();
    EXPECT_EQ(grid.Cells(8, 2), "CM");
    EXPECT_EQ(grid.Cells(11, 2), "P");
    grid.setCursor(3, 3);  // no name
    lt.BtBnOk->click();
    EXPECT_EQ(grid.Cells(8, 3), "");
    EXPECT_EQ(modified, 2);
    lt.hide();

    TTypeAmorFrm amor;
    amor.editor().grid = &grid;
    grid.setTag(17);
    grid.setCursor(3, 1);
    amor.findChild<QRadioButton*>("RGAmor1")->click();
    amor.BtBnOk->click();
    EXPECT_EQ(grid.Cells(5, 1), "L");
    EXPECT_FALSE(amor.editor().showAllAssets);
    amor.findChild<QRadioButton*>("RgAffMatAmor1")->click();
    EXPECT_TRUE(amor.editor().showAllAssets);
    EXPECT_EQ(grid.Cells(5, 1), "L");  // "Afficher" writes nothing
}

// The palettes' titles, groups and items take the captions of the language.
TEST(TypePaletteWindows, Captions) {
    TTypeEmpLTFrm lt;
    TTypeEmpCTFrm ct;
    TTypePlactFrm plact;
    TTypeAmorFrm amor;
    EXPECT_EQ(cp(lt.RGFrequence->title()), "Fr\xe9qence");
    Translated english('E', {{"TypeEmpLTFrm", &lt}, {"TypeEmpCTFrm", &ct}, {"TypePlactFrm", &plact},
                             {"TypeAmorFrm", &amor}});
    EXPECT_EQ(lt.RGTypeRemb->title(), "Repayment");
    EXPECT_EQ(lt.findChild<QRadioButton*>("RGTypeRemb2")->text(), "Deferred");
    EXPECT_EQ(lt.RGFrequence->title(), "Frequency");
    EXPECT_EQ(lt.findChild<QRadioButton*>("RGFrequence1")->text(), "Half-yearly");
    EXPECT_EQ(lt.findChild<QRadioButton*>("RGEP1")->text(), "Private");
    EXPECT_EQ(lt.windowTitle(), "Long-term loan type");
    EXPECT_EQ(ct.windowTitle(), "Short-term loan type");
    EXPECT_EQ(plact.windowTitle(), "Placement type");
    EXPECT_EQ(amor.windowTitle(), "Depreciation type");
    EXPECT_EQ(ct.RGInteret->title(), "Interest");
    EXPECT_EQ(ct.findChild<QRadioButton*>("RGInteret1")->text(), "Paid in advance");
    EXPECT_EQ(plact.findChild<QRadioButton*>("RGInteret1")->text(), "At the end");
    EXPECT_EQ(plact.RGEP->title(), "E/P");
    EXPECT_EQ(amor.RGAmor->title(), "Depreciation");
    EXPECT_EQ(amor.findChild<QRadioButton*>("RGAmor0")->text(), "Declining balance");
    EXPECT_EQ(amor.RgAffMatAmor->title(), "Show");
    EXPECT_EQ(amor.findChild<QRadioButton*>("RgAffMatAmor1")->text(), "All");
}

// Registered windows reached through the functions the data-entry window calls.
TEST(FarmWindows, RegisteredAndReachedByTheDataEntry) {
    tarvel::ui::WindowRegistry windows;
    tarvel::ui::registerFarmWindows(windows);
    for (const char* name : {"ErreurImmoSommaireFrm", "ErreurFinSommaireFrm", "TypeEmpLTFrm", "TypeEmpCTFrm",
                             "TypePlactFrm", "TypeAmorFrm"})
        EXPECT_NE(windows.find(name), nullptr) << name;
    GridModel grid(12, 3);
    grid.setTag(11);
    grid.setCell(2, 1, "Banque");
    grid.setCursor(3, 1);
    // A data-entry window: its commands above its grid.
    QWidget entry;
    auto* layout = new QVBoxLayout(&entry);
    auto* store = new QPushButton("Stocker", &entry);
    layout->addWidget(store);
    auto* view = new tarvel::qt::GridView(grid, &entry);
    layout->addWidget(view, 1);
    entry.setGeometry(50, 60, 600, 400);  // within the screen
    entry.show();
    int modified = 0;
    tarvel::ui::connectFarmEntry(windows, {&grid, [&] { ++modified; }, [&] { return &entry; }});

    tarvel::ui::showTypePalette(windows, 11);
    auto* lt = windows.find<TTypeEmpLTFrm>();
    ASSERT_TRUE(lt->isVisible());
    QApplication::processEvents();
    // Beside the window, over none of its cells or commands.
    EXPECT_EQ(tarvel::qt::keptBeside(*lt).served, &entry);
    const QRect palette = lt->frameGeometry();
    for (const QRect& control : tarvel::qt::enabledControls(entry))
        EXPECT_FALSE(control.intersects(palette)) << control.x() << "," << control.y() << " under the palette at "
                                                  << palette.x() << "," << palette.y() << " " << palette.width() << "x"
                                                  << palette.height();
    // A list shown beside the window (the VAT rates) keeps clear of the palette.
    QWidget list(nullptr, Qt::Tool);
    list.resize(200, 400);
    ASSERT_EQ(tarvel::ui::togglePickerBeside(&list, entry, [] { return true; }), tarvel::ui::PickerToggle::Shown);
    // The palette places again beside the list, and the list beside the palette: both
    // placements are posted.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_FALSE(list.frameGeometry().intersects(lt->frameGeometry()));
    list.hide();
    lt->BtBnOk->click();
    EXPECT_EQ(grid.Cells(8, 1), "CA");
    EXPECT_EQ(modified, 1);
    // The depreciation palette opens on the type of the row it stands for: a
    // straight-line row shows L, not the palette's first choice.
    grid.setTag(17);
    grid.setCell(5, 1, "L");
    tarvel::ui::showTypePalette(windows, 17);
    auto* amor = windows.find<TTypeAmorFrm>();
    EXPECT_TRUE(amor->isVisible());
    EXPECT_TRUE(amor->findChild<QRadioButton*>("RGAmor1")->isChecked());
    EXPECT_FALSE(amor->findChild<QRadioButton*>("RGAmor0")->isChecked());
    tarvel::ui::showTypePalette(windows, 13);  // no palette for subsidies
    tarvel::ui::hideTypePalettes(windows);
    EXPECT_FALSE(lt->isVisible());
    EXPECT_FALSE(windows.find<TTypeAmorFrm>()->isVisible());
    EXPECT_FALSE(tarvel::ui::showsAllAssets(windows));
    windows.find<TTypeAmorFrm>()->findChild<QRadioButton*>("RgAffMatAmor1")->click();
    EXPECT_TRUE(tarvel::ui::showsAllAssets(windows));

    FinanceSection s;
    tarvel::ui::openFinanceSummaryCheck(windows, &s.grid, s.rows, true);
    auto* fin = windows.find<TErreurFinSommaireFrm>();
    ASSERT_TRUE(fin->isVisible());
    fin->RGItems[2]->click();
    fin->BtBnCalculer->click();
    EXPECT_EQ(modified, 2);
    tarvel::ui::openAssetSummaryCheck(windows, &s.grid, AssetFigures{}, false);
    EXPECT_EQ(cp(windows.find<TErreurImmoSommaireFrm>()->GB->title()), "PAS D'ERREUR");
    // from a section's check: its outcome and its figures
    tarvel::farm::SectionCheck check;
    check.ok = false;
    check.assets.residual[0] = 10;
    EXPECT_TRUE(tarvel::ui::openSummaryCheck(windows, &s.grid, 19, check));
    EXPECT_EQ(cp(windows.find<TErreurImmoSommaireFrm>()->GB->title()), "ERREUR");
    EXPECT_EQ(windows.find<TErreurImmoSommaireFrm>()->editor().assets().residual[0], 10);
    check.ok = true;
    check.finance.debtLT[0] = 20;
    EXPECT_TRUE(tarvel::ui::openSummaryCheck(windows, &s.grid, 16, check));
    EXPECT_EQ(cp(fin->GB->title()), "PAS D'ERREUR");
    EXPECT_EQ(fin->financeEditor().finance().debtLT[0], 20);
    EXPECT_FALSE(tarvel::ui::openSummaryCheck(windows, &s.grid, 11, check));
    windows.clear();
}

// The farm form's checks of the summary sections open the check windows on its grid,
// Calculer marks the form modified, and a new section hides the palettes.
TEST(FarmWindows, TheFarmFormReachesTheCheckWindowsAndPalettes) {
    tarvel::ui::WindowRegistry windows;
    tarvel::ui::registerFarmWindows(windows);
    GridModel grid(14, 9);
    tarvel::ui::FarmEntryEditor editor(grid, tarvel::ui::programFarmEntryServices({}));
    int closed = 0;
    editor.closePickers = [&] { ++closed; };
    QWidget entry;
    tarvel::ui::connectFarmEntryEditor(windows, editor, [&] { return &entry; });

    FinanceSection s;
    editor.showFinanceSummaryCheck(editor.grid(), s.rows);
    auto* fin = windows.find<TErreurFinSommaireFrm>();
    ASSERT_TRUE(fin->isVisible());
    EXPECT_EQ(cp(fin->GB->title()), "ERREUR");
    EXPECT_FALSE(editor.LabelModifieVisible());
    fin->RGItems[2]->click();
    fin->BtBnCalculer->click();
    EXPECT_TRUE(editor.LabelModifieVisible());
    editor.showAssetSummaryCheck(editor.grid(), AssetFigures{});
    EXPECT_EQ(cp(windows.find<TErreurImmoSommaireFrm>()->GB->title()), "ERREUR");

    tarvel::ui::showTypePalette(windows, 11);
    ASSERT_TRUE(windows.find<TTypeEmpLTFrm>()->isVisible());
    editor.closePickers();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(windows.find<TTypeEmpLTFrm>()->isVisible());
    windows.clear();
}

// A row the schedules cannot compute is explained, in the log of an English user, in
// English: the reason too, not only the line that gives the row.
TEST(FarmRowCheckLines, TheScheduleProblemIsGivenInTheLanguage) {
    TempFolder folder;
    CL_Trad english(TARVEL_TABLES_DIR, folder.path() / "log.txt");
    ASSERT_TRUE(english.LireFichier("Texte", 'E'));
    auto texts = [&](std::string_view section, std::string_view key) { return english.Message(section, key); };
    using Cells = std::vector<std::string>;
    struct Case {
        int section;
        Cells row;
        const char* line;
    };
    namespace section = tarvel::farm::section;
    const Case cases[] = {
        {section::LongLoans, {"1", "", "Loan", "1000", "2", "5", "", "", "CA", "1 2020", "1 2023", "E"},
         "Row 1: no schedule can be computed (first repayment after the end of the loan)"},
        {section::LongLoans, {"1", "", "Loan", "1000", "0", "5", "", "", "CA", "1 2020", "1 2021", "E"},
         "Row 1: no schedule can be computed (duration zero or negative)"},
        {section::LongLoans, {"1", "", "Loan", "1000", "5", "5", "", "", "CX", "1 2020", "1 2021", "E"},
         "Row 1: no schedule can be computed (unknown repayment frequency)"},
        {section::LongLoans, {"1", "", "Loan", "1000", "5", "5", "", "", "DA", "1 2020", "6 2020", "E"},
         "Row 1: no schedule can be computed (deferred loan repaid in the year it is taken out)"},
        {section::Subsidies, {"1", "", "Grant", "1000", "1 2020", "0"},
         "Row 1: no schedule can be computed (duration zero or negative)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        tarvel::farm::FarmGrid g = tarvel::farm::IniGrille(c.section, 2020, texts);
        g.setRowCount(4);
        for (int col = 0; col < static_cast<int>(c.row.size()); ++col) g.set(col, 1, c.row[col]);
        const tarvel::farm::SectionCheck check = tarvel::farm::VerifGrille(g);
        ASSERT_EQ(check.messages.size(), 1u);
        EXPECT_EQ(tarvel::farm::checkLine(check.messages[0], texts), c.line);
    }
}
