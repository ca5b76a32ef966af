#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <string>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_PossibOcPlact.h"
#include "support/scripted_dialogs.h"
#include "support/translated_tables.h"
#include "treasury/TTresoDefOcccFrm.h"
#include "treasury/treasury_numbers.h"
#include "treasury/treasury_settings_grid.h"

namespace {

using G = tarvel::treasury::TreasurySettingsGrid;
using tarvel::platform::GridModel;
using tarvel::treasury::kSans;

// The settings window over a farm starting in 2021, opened offscreen.
struct SettingsWindow : ::testing::Test {
    CL_Agriculteur farm;
    G model;
    TTresoDefOcccFrm window;
    int results = 0;

    void SetUp() override {
        farm.DefSim->An_0 = 2021;
        model.showResults = [this] { ++results; };
        window.attach(model);
        window.openOn(farm);
    }
    void TearDown() override { window.hide(); }

    GridModel& grid() { return window.Grille0; }
    const std::string& shown(int col, int row) { return grid().Cells(col, row); }
    // Replaces a cell's text as the user does: the old text erased, the new one typed.
    void retype(int col, int row, const std::string& keys) {
        grid().setCursor(col, row);
        grid().userType(std::string(shown(col, row).size(), '\b') + keys);
    }
    bool markShown() const { return window.LabelModifie->isVisible(); }
};

TEST_F(SettingsWindow, OpeningMakesTheRecordAndShowsItsGrid) {
    ASSERT_NE(farm.PossibOcPlact, nullptr);
    EXPECT_EQ(shown(0, G::kOc1), "Occc 1");
    EXPECT_EQ(shown(0, G::kMaxiPlact), "   Maxi");
    EXPECT_EQ(shown(1, G::kYearRow), "2021");
    EXPECT_EQ(shown(10, G::kYearRow), "2030");
    EXPECT_EQ(shown(4, G::kOc2), "  ...");
    EXPECT_EQ(shown(4, G::kTauxOc2), " ");
    EXPECT_FALSE(markShown());
    EXPECT_TRUE(window.ChBRepTout->isChecked());
    EXPECT_FALSE(window.BtBnImp->isVisible());
}

// The grid's key filter: digits, the decimal point and backspace in the rows of values,
// nothing in the headings.
TEST_F(SettingsWindow, TypingGoesThroughTheKeyFilter) {
    struct Case {
        int col, row;
        std::string keys, cell;
    } cases[] = {
        {1, G::kTauxOc1, "7.5", "7.5"},
        {2, G::kTauxOc1, "-7a,5", "75"},          // minus, letters and comma refused
        {3, G::kMaxiOc1, "1200\b\b50", "1250"},  // backspace takes the last digits off
        {4, G::kOc2, "5", "  ..."},              // a heading takes nothing
    };
    for (const Case& c : cases) {
        retype(c.col, c.row, c.keys);
        EXPECT_EQ(shown(c.col, c.row), c.cell) << c.keys;
        EXPECT_EQ(model.Grille0.cell(c.col, c.row), c.cell) << c.keys;
    }
    // A heading emptied by the editor (Delete, a paste) gets its text back.
    grid().userEdit(4, G::kOc2, "");
    EXPECT_EQ(shown(4, G::kOc2), "  ...");
    EXPECT_TRUE(markShown());
    window.BtBnStocker->click();
    EXPECT_FALSE(markShown());
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxOc1[0], 7.5f);
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxOc1[1], 75);
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->MaxOc1[2], 1250);
    // The stored values shown as the stored ones are: two decimals, thousands apart.
    EXPECT_EQ(shown(1, G::kTauxOc1), "7.50");
    EXPECT_EQ(shown(3, G::kMaxiOc1), "1 250");
}

// A pasted text that is no number of its row's field is refused with its message and
// the cell shows again what the model holds.
TEST_F(SettingsWindow, APastedTextThatIsNoNumberIsRefusedWithItsMessage) {
    ScriptedDialogs dialogs;
    dialogs.then(tarvel::Dialogs::Answer::Ok).then(tarvel::Dialogs::Answer::Ok);
    grid().userEdit(2, G::kTauxOc1, "999");
    grid().userEdit(2, G::kMaxiOc1, "nan");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, "Nombre hors limites : de 0 \xe0 100");
    EXPECT_EQ(dialogs.shown[1].text, "Ce n'est pas un nombre");
    EXPECT_EQ(shown(2, G::kTauxOc1), " ");
    EXPECT_EQ(shown(2, G::kMaxiOc1), " ");
    EXPECT_FALSE(markShown());
}

TEST_F(SettingsWindow, SansMaxiOnlyInTheMaximumRows) {
    grid().setCursor(5, G::kTauxOc1);
    window.SansMaxi->click();
    EXPECT_EQ(shown(5, G::kTauxOc1), " ");
    EXPECT_FALSE(markShown());
    grid().setCursor(5, G::kMaxiOc2);
    window.SansMaxi->click();
    EXPECT_EQ(shown(5, G::kMaxiOc2), "Sans");
    EXPECT_TRUE(markShown());
    ScriptedDialogs d;
    d.then(tarvel::Dialogs::Answer::Yes);
    window.close();
    EXPECT_EQ(farm.PossibOcPlact->MaxOc2[4], kSans);
}

TEST_F(SettingsWindow, CopiesToTheRightFollowReportTout) {
    retype(2, G::kMaxiOc1, "500");
    retype(6, G::kMaxiOc1, "1000");
    window.ChBRepTout->setChecked(false);
    grid().setCursor(2, G::kMaxiOc1);
    window.BtReportDroit->click();
    // Without "Report Tout" a cell that holds 2 characters or more is kept.
    for (int c = 3; c <= 10; ++c) EXPECT_EQ(shown(c, G::kMaxiOc1), c == 6 ? "1000" : "500") << c;
    window.ChBRepTout->setChecked(true);
    grid().setCursor(2, G::kMaxiOc1);
    window.BtReportDroit->click();
    EXPECT_EQ(shown(6, G::kMaxiOc1), "500");
    // The whole column to the right, every row of values, the headings untouched.
    retype(8, G::kTauxPlact, "3");
    retype(8, G::kTauxOc1, "9");
    grid().setCursor(8, G::kTauxOc1);
    window.BtRepToutDroit->click();
    for (int c = 9; c <= 10; ++c) {
        EXPECT_EQ(shown(c, G::kTauxPlact), "3");
        EXPECT_EQ(shown(c, G::kTauxOc1), "9");
        EXPECT_EQ(shown(c, G::kMaxiOc1), "500");
        EXPECT_EQ(shown(c, G::kPlact), "  ...");
    }
    window.BtBnStocker->click();
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->MaxOc1[9], 500);
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxPlact[9], 3);
}

// Coming back to the window (from the short list say) keeps what is typed while
// "Modifié !" shows; once stored, the record is what the grid shows again.
TEST_F(SettingsWindow, ActivationKeepsUnstoredEditsAndResultsReadThemBack) {
    retype(1, G::kTauxOc2, "12");
    window.BtBnCalcul->click();
    EXPECT_EQ(results, 1);
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxOc2[0], 12);
    retype(2, G::kTauxOc2, "8");
    window.FormActivate();
    EXPECT_EQ(shown(2, G::kTauxOc2), "8");
    EXPECT_TRUE(markShown());
    window.BtBnStocker->click();
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxOc2[1], 8);
    // Nothing waiting: the record is shown again at the next activation.
    farm.PossibOcPlact->TauxOc2[1] = 4;
    window.FormActivate();
    EXPECT_EQ(shown(2, G::kTauxOc2), "4.00");
}

// Closed with "Modifié !" shown (the frame's close box, Alt+F4), the window asks as
// every data window does: Cancel keeps it open with what was typed, No drops it.
TEST_F(SettingsWindow, ClosingWithChangesAsksCancelKeepsNoDrops) {
    retype(3, G::kTauxPlact, "2.5");
    ASSERT_TRUE(markShown());
    {
        ScriptedDialogs d;
        d.then(tarvel::Dialogs::Answer::Cancel);
        EXPECT_FALSE(window.close());
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].buttons, tarvel::Dialogs::Buttons::YesNoCancel);
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(markShown());
    EXPECT_EQ(shown(3, G::kTauxPlact), "2.5");
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxPlact[2], 0);
    {
        ScriptedDialogs d;
        d.then(tarvel::Dialogs::Answer::No);
        EXPECT_TRUE(window.close());
    }
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxPlact[2], 0);
    EXPECT_FALSE(window.hasUnsavedChanges());
    window.openOn(farm);
    EXPECT_EQ(shown(3, G::kTauxPlact), " ");
    // Nothing changed: closing asks nothing.
    ScriptedDialogs d;
    EXPECT_TRUE(window.close());
}

TEST_F(SettingsWindow, ClosingStoresAndReopeningShowsTheStoredValues) {
    retype(3, G::kTauxPlact, "2.5");
    grid().setCursor(3, G::kMaxiPlact);
    window.SansMaxi->click();
    {
        ScriptedDialogs d;
        d.then(tarvel::Dialogs::Answer::Yes);
        EXPECT_TRUE(window.close());
    }
    EXPECT_FLOAT_EQ(farm.PossibOcPlact->TauxPlact[2], 2.5f);
    EXPECT_EQ(farm.PossibOcPlact->Plact[2], kSans);
    EXPECT_FALSE(window.hasUnsavedChanges());
    window.openOn(farm);
    EXPECT_EQ(shown(3, G::kTauxPlact), "2.50");
    EXPECT_EQ(shown(3, G::kMaxiPlact), "  Sans");
    EXPECT_FALSE(markShown());
    // Another farm gets its own record, even with changes waiting on the first.
    retype(1, G::kTauxOc1, "5");
    CL_Agriculteur other;
    other.DefSim->An_0 = 2030;
    window.openOn(other);
    EXPECT_NE(other.PossibOcPlact, nullptr);
    EXPECT_EQ(shown(1, G::kYearRow), "2030");
    EXPECT_EQ(shown(1, G::kTauxOc1), " ");
}

TEST_F(SettingsWindow, CaptionsInTheFiveLanguages) {
    struct Case {
        char letter;
        const char *title, *sansMaxi, *results, *occc1;
    } cases[] = {
        {'F', "Découvert et placements", "Sans Maxi", "Résultat", "Occc 1"},
        {'E', "Overdraft and investments", "No maximum", "Result", "Overdraft 1"},
        {'S', "Descubierto y colocaciones", "Sin máximo", "Resultado", "Descubierto 1"},
        {'N', "Rood staan en beleggingen", "Geen maximum", "Resultaat", "Rood staan 1"},
        {'P', "Descoberto e aplicações", "Sem máximo", "Resultado", "Descoberto 1"},
    };
    for (const Case& c : cases) {
        TTresoDefOcccFrm fresh;
        G freshModel;
        fresh.attach(freshModel);
        TranslatedTables tables(c.letter, {{"TresoDefOcccFrm", &fresh}});
        fresh.openOn(farm);
        EXPECT_EQ(fresh.windowTitle(), QString::fromUtf8(c.title)) << c.letter;
        EXPECT_EQ(fresh.SansMaxi->text(), QString::fromUtf8(c.sansMaxi)) << c.letter;
        EXPECT_EQ(fresh.BtBnCalcul->text(), QString::fromUtf8(c.results)) << c.letter;
        EXPECT_FALSE(fresh.BtReportDroit->toolTip().isEmpty()) << c.letter;
        EXPECT_EQ(fresh.Grille0.Cells(0, G::kOc1), c.occc1) << c.letter;
        fresh.hide();
    }
}

}  // namespace
