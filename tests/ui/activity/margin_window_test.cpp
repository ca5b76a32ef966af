/*
 * Opens the activity editor's margin windows by real button clicks and checks the figures, titles,
 * printing and CSV output they give. The windows come from a registry, as in the program, and work
 * on the data of the base fixture. "Marge" in the editor leads to a detailed margin for the
 * activity's nature and leaves the result in the editor's Marge, which the summary shows when
 * "Synthese" is clicked. The summary therefore needs a detailed margin to have been opened before
 * it.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"
#include "support/scripted_dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "activity/TAtelierFrm.h"
#include "activity/TAtelierMDetailFrm.h"
#include "activity/TAtelierMargeFrm.h"
#include "activity/activity_windows.h"
#include "activity_editor_fixture.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "grid_printout.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "print_service.h"
#include "qt/qt_text.h"
#include "shell/window_registry.h"

namespace {

// Converts Qt text to the byte string used by the model and the grids, so that the two can be
// compared directly.
std::string cp(const QString& s) { return tarvel::qt::fromQString(s).text; }

// The row whose first cell is `title`, or -1.
int rowTitled(const tarvel::platform::GridModel& g, const std::string& title) {
    for (int r = 0; r < g.RowCount(); ++r)
        if (g.Cells(0, r) == title) return r;
    return -1;
}

// The activity windows as the program makes and wires them, over the fixture's data.
class MarginWindows : public ActivityData {
protected:
    std::unique_ptr<tarvel::ui::WindowRegistry> windows;
    TAtelierFrm* atelier = nullptr;

    // The base fixture works through these two accessors; they are overridden so that it acts on
    // the registered activity window.
    tarvel::platform::GridEntryForm& form() override { return *atelier; }
    Editor& editor() override { return atelier->editor(); }

    void SetUp() override {
        // A fatal failure inside a called function only leaves that function. The wrapper stops
        // this one too, so that no window is built on incomplete data.
        ASSERT_NO_FATAL_FAILURE(ActivityData::SetUp());
        windows = std::make_unique<tarvel::ui::WindowRegistry>();
        tarvel::ui::registerActivityWindows(*windows);
        atelier = windows->find<TAtelierFrm>();
        ASSERT_NE(atelier, nullptr);
        // 5 t of wheat at 200 a tonne, 200 kg of fertiliser at 500 a tonne.
        CL_Atelier* mais = V_Culture[0];
        // Quantities are in kg with one value per phase, and the middle phase is the one used: 5 t
        // * 200 = 1000 of product and 0.2 t * 500 = 100 of charge, a margin of 900.
        addLine(mais->V_Produit, ble, {0, 5000, 0});
        addLine(mais->V_Charge, engrais, {0, 200, 0});
    }
    // The windows go first, since they refer to activities that the base fixture then clears away.
    void TearDown() override {
        windows.reset();
        ActivityData::TearDown();
    }

    // Opens the editor on the activity and clicks "Marge".
    void clickMarge(CL_Atelier* a) {
        atelier->Ouvrir(a, "Groupe", a->Nature, a->Espece);
        atelier->show();
        auto* marge = atelier->findChild<QPushButton*>("BtBnMarge");
        ASSERT_NE(marge, nullptr);
        ASSERT_TRUE(marge->isEnabled());
        QTest::mouseClick(marge, Qt::LeftButton);
    }
    TAtelierMDetailFrm* detail() { return windows->find<TAtelierMDetailFrm>(); }
    TAtelierMDetailPerenneFrm* perennial() { return windows->find<TAtelierMDetailPerenneFrm>(); }
    TAtelierMargeFrm* summary() { return windows->find<TAtelierMargeFrm>(); }
};

TEST_F(MarginWindows, MargeOpensTheDetailOfTheNatureThenSyntheseTheSummary) {
    ASSERT_NO_FATAL_FAILURE(clickMarge(V_Culture[0]));
    TAtelierMDetailFrm* d = detail();
    ASSERT_TRUE(d->isVisible());
    EXPECT_FALSE(perennial()->isVisible());
    EXPECT_EQ(cp(d->LabSais->text()), "Mais");
    EXPECT_TRUE(cp(d->windowTitle()).ends_with("Mais"));
    const tarvel::platform::GridModel& g = d->Grille0;
    // Two columns per phase and six more: 2 * 3 + 6 = 12 for this crop, and 2 * 5 + 6 = 16 for the
    // perennial below.
    EXPECT_EQ(g.ColCount(), 12);
    EXPECT_FALSE(g.Options().editing);
    const int ble = rowTitled(g, "Ble");
    ASSERT_GE(ble, 0);
    EXPECT_EQ(g.Cells(9, ble), "1 000");
    // The editor keeps the margin arrays for the summary.
    EXPECT_EQ(atelier->Marge.name, "Mais");
    // Index 1 is the middle phase, the one that was given quantities: 1000 - 100 = 900.
    EXPECT_NEAR(atelier->Marge.ValMarge[1], 900, 1e-3);

    QTest::mouseClick(d->BtBnSynthese, Qt::LeftButton);
    TAtelierMargeFrm* s = summary();
    ASSERT_TRUE(s->isVisible());
    EXPECT_TRUE(cp(s->windowTitle()).ends_with("  Mais"));
    EXPECT_EQ(s->Grille0.ColCount(), 5);
    // Column 1 of the summary holds the same phase: product in row 1, charge in row 2 and the
    // margin, 1000 - 100, in row 4. Thousands are separated by a space.
    EXPECT_EQ(s->Grille0.Cells(1, 1), "1 000");
    EXPECT_EQ(s->Grille0.Cells(1, 2), "100");
    EXPECT_EQ(s->Grille0.Cells(1, 4), "900");

    // A perennial opens its own detailed margin, over the phases of its species.
    ASSERT_NO_FATAL_FAILURE(clickMarge(V_Perenne[0]));
    ASSERT_TRUE(perennial()->isVisible());
    EXPECT_EQ(perennial()->Grille0.ColCount(), 2 * 5 + 6);
    EXPECT_EQ(perennial()->Grille0.FixedCols(), 2);
    EXPECT_EQ(atelier->Marge.name, "Verger");
}

// The first opening of each detailed margin lays its grid out without a word.
TEST_F(MarginWindows, TheFirstOpeningShowsTheTableAndNoMessage) {
    for (CL_Atelier* a : {V_Culture[0], V_Perenne[0]}) {
        SCOPED_TRACE(a->Nom);
        // No answer is queued; the list of shown messages must still be empty once the window is
        // open.
        ScriptedDialogs none;
        ASSERT_NO_FATAL_FAILURE(clickMarge(a));
        // Nature 16 is a perennial, which has its own window. Both window types can be handled
        // through the common detail type.
        TAtelierMDetailFrm* w = a->Nature == 16 ? perennial() : detail();
        ASSERT_TRUE(w->isVisible());
        EXPECT_EQ(w->Grille0.FixedRows(), 1);
        EXPECT_EQ(w->Grille0.ColCount(), 2 * a->NbPhase + 6);
        EXPECT_NE(w->Grille0.Cells(6, 0), "");
        EXPECT_TRUE(none.shown.empty());
    }
}

TEST_F(MarginWindows, TheSummaryShowsTheActivityOfTheLastComputation) {
    ASSERT_NO_FATAL_FAILURE(clickMarge(V_Culture[0]));
    QTest::mouseClick(detail()->BtBnSynthese, Qt::LeftButton);
    // The editor moves to another activity without a new detailed margin.
    ASSERT_TRUE(atelier->Fermer());
    atelier->Ouvrir(V_Animaux[0], "Groupe", 14, nullptr);
    // The summary reads its figures again when activated. They come from the last computed margin,
    // still that of Mais, and not from the animal activity now open in the editor.
    summary()->FormActivate();
    EXPECT_TRUE(cp(summary()->windowTitle()).ends_with("  Mais"));
    EXPECT_EQ(summary()->Grille0.Cells(1, 1), "1 000");
}

TEST_F(MarginWindows, TheDetailPrintsAndWritesItsRows) {
    ASSERT_NO_FATAL_FAILURE(clickMarge(V_Culture[0]));
    tarvel::platform::RecordingPrintService printer;
    tarvel::platform::setPrintService(&printer);
    QTest::mouseClick(detail()->BtBnImp, Qt::LeftButton);
    // Reset before the checks, because printer is local while the print service is global.
    tarvel::platform::setPrintService(nullptr);
    ASSERT_EQ(printer.previewed.size(), 1u);
    EXPECT_TRUE(tarvel::platform::QRGrille00Frm.TitreEtat.ends_with("Mais"));
    EXPECT_NE(tarvel::platform::QRGrille00Frm.TitreEtat, "Mais");  // "Marge de" before the name
    EXPECT_EQ(tarvel::platform::QRGrille00Frm.TypeCol, "TTTNNNNNNNNNNNN");

    const auto dir = std::filesystem::temp_directory_path() / ("tarvel-margin-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "marge.csv").string();
    TQuelExcelCSVFrm::setFileName(path);
    // Stands in for the user in the modal dialog by setting the mode and pressing OK. It is
    // static, so it is cleared after the click or it would answer for later tests as well.
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    QTest::mouseClick(detail()->BtBnExcel, Qt::LeftButton);
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), {});
    // The folder is removed before the checks, which work on the text already read, so a failed
    // check leaves nothing behind.
    std::filesystem::remove_all(dir);
    EXPECT_NE(csv.find("Mais"), std::string::npos) << csv;
    // The semicolon shows that the name fills a whole cell of its row.
    EXPECT_NE(csv.find("Ble;"), std::string::npos) << csv;
    EXPECT_NE(csv.find("Engrais;"), std::string::npos) << csv;
}

TEST_F(MarginWindows, AnActivityLetGoLeavesTheDetailEmpty) {
    ASSERT_NO_FATAL_FAILURE(clickMarge(V_Culture[0]));
    // Removed by its manager, as it removes an activity: the window finds it gone once
    // that command is over.
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Culture, V_Culture[0]));
    // The window learns of the removal from the event loop, so pending events must run before it
    // is asked for its activity.
    QCoreApplication::processEvents();
    EXPECT_EQ(detail()->Atelier(), nullptr);
    // Activating without an activity has to be possible, and the rows of the former one must not
    // come back: -1 means that no row is titled "Ble".
    detail()->FormActivate();
    EXPECT_EQ(rowTitled(detail()->Grille0, "Ble"), -1);
}

}  // namespace
