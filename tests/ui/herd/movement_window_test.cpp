#include <gtest/gtest.h>

#include "forms/editor_services.h"
#include "support/qt_test_app.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "common/text.h"
#include "core/farm/herd_fixture.h"
#include "herd/TMvtAnneeFrm.h"
#include "model/CL_Agriculteur.h"
#include "qt/grid_view.h"
#include "qt/list_views.h"
#include "qt/qt_text.h"
#include "shell/window_registry.h"
#include "support/scripted_dialogs.h"
#include "support/translated_tables.h"

namespace {

using tarvel::platform::GridKey;
using tarvel::platform::GridModel;
using Editor = tarvel::ui::MovementWindowEditor;
namespace hm = herd_movement;

std::string shown(const GridModel& g, int col, int row) { return tarvel::text::trimmed(g.Cells(col, row)); }

// Ewes, lambs and rams; 20 ewes and 5 lambs at the start. In the first year the
// ewes sell 3 at 100, buy 2 at 150, lose 1 and send 2 to the rams.
struct MovementWindow : HerdFixture {
    void SetUp() override {
        HerdFixture::SetUp();
        kind("Brebis", 100, 80);
        kind("Agneaux", 40, 30);
        kind("Beliers", 200, 150);
        makeHerd();
        farm.LesTroupeaux.add(herd);
        lineOf(1)->effectif[0] = 20;
        lineOf(2)->effectif[0] = 5;
        move(1, 0, hm::kSale, 3, 100);
        move(1, 0, hm::kPurchase, 2, 150);
        move(1, 0, hm::kDeaths, 1, 0);
        move(1, 0, hm::kTransfer, 2, 3);
        build();
        window.firstYear = [] { return 2020; };
        window.confirmed = [this] { ++confirmations; };
        window.negativeRefused = [this] { ++refusals; };
    }
    void TearDown() override {
        window.close();
        // The fixture deletes its herd.
        farm.LesTroupeaux.release(0);
        HerdFixture::TearDown();
    }

    Editor& ed() { return window.editor(); }
    // Replaces the text of a cell as the user does: the old one erased, the new one typed.
    static void retype(GridModel& g, int col, int row, const std::string& text) {
        g.setCursor(col, row);
        g.userType(std::string(g.Cells(col, row).size(), '\b') + text);
    }

    CL_Agriculteur farm;  // the herd's
    TMvtAnneeFrm window;
    int confirmations = 0;
    int refusals = 0;
};

TEST_F(MovementWindow, ShowingACellFillsEveryControl) {
    window.showCell(sim, 1, 0, &farm);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.LabNom->text(), "Brebis");
    EXPECT_EQ(window.windowTitle(), "2020");
    const GridModel& g = ed().GrMvt;
    const char* values[] = {"20", "3", "2", "0", "1", "0", "2", "16"};
    for (int r = 0; r < Editor::kRows; ++r) EXPECT_EQ(shown(g, 1, r), values[r]) << "row " << r;
    EXPECT_EQ(ed().rowTitles()[0], "D\xe9" "but");
    EXPECT_EQ(g.Cells(0, 0), ed().rowTitles()[0]);
    EXPECT_EQ(shown(ed().SGVente, 0, 0), "3");
    EXPECT_EQ(shown(ed().SGVente, 0, 1), "100.00");
    EXPECT_EQ(shown(ed().SGVente, 1, 0), "");
    EXPECT_EQ(shown(ed().SGAchat, 0, 0), "2");
    EXPECT_EQ(shown(ed().SGAchat, 0, 1), "150.00");
    EXPECT_EQ(shown(ed().SGSortie, 0, 0), "2");
    EXPECT_EQ(shown(ed().SGSortie, 0, 1), "3");
    EXPECT_EQ(shown(ed().SGEntree, 0, 0), "");
    ASSERT_EQ(ed().LBAnimaux.Count(), 3);
    EXPECT_EQ(ed().LBAnimaux.text(0), "1  Brebis");
    EXPECT_EQ(ed().LBAnimaux.text(2), "3  Beliers");
    for (QLabel* mark : {window.LabVenteModif, window.LabAchatModif, window.LabEntreeModif, window.LabSortieModif,
                         window.LabMvtModif})
        EXPECT_FALSE(mark->isVisible());

    // Following the herd grid: the rams' second year shows the ewes' transfer as an
    // entry, and nothing of the ewes' sales is left in the slot grids.
    window.showCell(sim, 3, 1, &farm);
    EXPECT_EQ(window.LabNom->text(), "Beliers");
    EXPECT_EQ(window.windowTitle(), "2021");
    EXPECT_EQ(shown(ed().SGVente, 0, 0), "");
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::Start), "2");
    // A cell outside the herd shows nothing new.
    window.showCell(sim, 4, 0, &farm);
    window.showCell(sim, 1, 10, &farm);
    EXPECT_EQ(window.LabNom->text(), "Beliers");
}

TEST_F(MovementWindow, ASaleTypedThenOkIsWrittenBackAndSimulated) {
    ScriptedDialogs dialogs;
    window.showCell(sim, 2, 2, &farm);
    // Leaving a slot grid without a change marks nothing, and OK does nothing.
    window.SGExit(window.SGVente);
    EXPECT_FALSE(ed().LabMvtModif);
    window.BtBnOK->click();
    EXPECT_EQ(confirmations, 0);

    retype(ed().SGVente, 0, 0, "2");
    retype(ed().SGVente, 0, 1, "500");
    EXPECT_TRUE(window.LabVenteModif->isVisible());
    EXPECT_FALSE(ed().LabMvtModif);
    window.SGExit(window.SGVente);
    EXPECT_TRUE(window.LabMvtModif->isVisible());
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::Sold), "2");
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::End), "3");

    window.BtBnOK->click();
    const CL_MvtAnnee* c = sim.cell(2, 2);
    EXPECT_EQ(c->iVente, 1);
    EXPECT_EQ(c->EffVente[0], 2);
    EXPECT_FLOAT_EQ(c->PrixVente[0], 500);
    EXPECT_EQ(c->Fin, 3);
    // Simulated again: the next year starts from it and the line holds the sale.
    EXPECT_EQ(sim.cell(2, 3)->Debut, 3);
    EXPECT_FLOAT_EQ(lineOf(2)->effVendu[2], 2);
    EXPECT_FLOAT_EQ(lineOf(2)->valVente[2], 1000);
    EXPECT_EQ(sim.cellText(2, 2), "3");
    EXPECT_TRUE(sim.Modifie);
    EXPECT_EQ(confirmations, 1);
    EXPECT_TRUE(dialogs.shown.empty());

    // The last year: only the cell changes.
    window.showCell(sim, 2, 9, &farm);
    retype(ed().GrMvt, 1, Editor::Deaths, "1");
    window.BtBnOKClick();
    EXPECT_EQ(sim.cell(2, 9)->Mort, 1);
    EXPECT_EQ(sim.cell(2, 9)->Fin, 2);
    EXPECT_FLOAT_EQ(lineOf(2)->effectif[10], 3);
    EXPECT_EQ(confirmations, 2);
}

// Above the ewes' maximum the simulation sells more than typed: after OK the window
// shows the sales and the end stored, and says that the program raised the sales.
TEST_F(MovementWindow, SalesRaisedToKeepTheMaximumAreShownAndTold) {
    lineOf(1)->effMax[0] = 15;
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    window.showCell(sim, 1, 0, &farm);
    retype(ed().GrMvt, 1, Editor::Deaths, "0");
    window.GrMvtClick();
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::End), "17");
    window.BtBnOK->click();
    const CL_MvtAnnee* c = sim.cell(1, 0);
    EXPECT_EQ(c->Fin, 15);
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::Sold), "5");
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::End), "15");
    EXPECT_EQ(shown(ed().SGVente, 1, 0), "2");
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "Effectif maximum de 15 : le programme a port\xe9 les ventes \xe0 5 (fin : 15)");
    EXPECT_FALSE(window.LabMvtModif->isVisible());
    EXPECT_EQ(confirmations, 1);

    // Within the maximum nothing is raised, and nothing is told.
    dialogs.shown.clear();
    retype(ed().GrMvt, 1, Editor::Deaths, "4");
    window.BtBnOK->click();
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::Sold), "3");
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::End), "13");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(MovementWindow, EntriesFromItselfOrOutsideTheHerdAreRefused) {
    struct Case {
        const char* row;
        const char* message;
    } cases[] = {{"2", "On tourne en rond"}, {"4", "Origine Inconnue"}, {"0", "Origine Inconnue"}};
    const std::vector<int> before = ends(2);
    for (const Case& k : cases) {
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        window.showCell(sim, 2, 1, &farm);
        retype(ed().SGEntree, 0, 0, "3");
        retype(ed().SGEntree, 0, 1, k.row);
        window.SGExit(window.SGEntree);
        window.BtBnOKClick();
        ASSERT_EQ(dialogs.shown.size(), 1u) << k.row;
        EXPECT_EQ(dialogs.shown[0].text, k.message);
        EXPECT_EQ(sim.cell(2, 1)->iOr, 0) << k.row;
        for (int r = 1; r <= 3; ++r) EXPECT_EQ(sim.cell(r, 1)->iDest, 0) << k.row;
        EXPECT_EQ(ends(2), before) << k.row;
        EXPECT_FALSE(sim.EffNegatif);
    }
    EXPECT_EQ(refusals, 0);
}

TEST_F(MovementWindow, ANegativeEndIsRefusedWithoutSimulating) {
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    window.showCell(sim, 2, 0, &farm);
    retype(ed().GrMvt, 1, Editor::Deaths, "9");
    EXPECT_TRUE(window.LabMvtModif->isVisible());
    window.BtBnOKClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "IMPOSSIBLE Effectif n\xe9gatif");
    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(confirmations, 0);
    EXPECT_TRUE(sim.EffNegatif);
    EXPECT_EQ(sim.cell(2, 0)->Mort, 9);
    EXPECT_EQ(sim.cell(2, 1)->Debut, 5);  // not simulated
}

// Numbers beyond an int: deaths typed so are refused before the cell changes; an
// end beyond it marks the herd as a negative one does. Nothing is simulated.
TEST_F(MovementWindow, NumbersBeyondAnIntAreRefusedWithoutSimulating) {
    struct Case {
        const char* what;
        const char* deaths;
        const char* purchases;  // in each of the three slots
        int refused;            // the herd window told
        bool marked;
        int deathsKept;
    } cases[] = {
        {"deaths typed beyond an int", "99999999999", "", 0, false, 0},
        {"three purchases of the largest int", "", "2147483647", 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        build();
        refusals = confirmations = 0;
        ScriptedDialogs dialogs;
        dialogs.okToEveryMessage();
        window.showCell(sim, 2, 0, &farm);
        if (*c.deaths) retype(ed().GrMvt, 1, Editor::Deaths, c.deaths);
        for (int col = 0; *c.purchases && col < 3; ++col) {
            retype(ed().SGAchat, col, 0, c.purchases);
            ed().SGExit(ed().SGAchat);
        }
        window.BtBnOKClick();
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "IMPOSSIBLE Effectif trop grand");
        EXPECT_EQ(refusals, c.refused);
        EXPECT_EQ(confirmations, 0);
        EXPECT_EQ(sim.EffNegatif, c.marked);
        EXPECT_EQ(sim.cell(2, 0)->Mort, c.deathsKept);
        EXPECT_EQ(sim.cell(2, 1)->Debut, 5);  // not simulated
    }
}

// A year changed on screen is never written into another herd's cell.
TEST_F(MovementWindow, OkWritesNothingOnceAnotherHerdIsSimulated) {
    window.showCell(sim, 2, 0, &farm);
    retype(ed().GrMvt, 1, Editor::Deaths, "2");
    CL_Troupeau other(category, V_Bestiaux);
    other.LesInvAni[1]->effectif[0] = 5;
    sim.setHerd(&other);
    sim.ConstruireMouvement();
    window.BtBnOKClick();
    EXPECT_EQ(sim.cell(2, 0)->Mort, 0);
    EXPECT_EQ(confirmations, 0);
    sim.setHerd(herd);
}

TEST_F(MovementWindow, CalculRecomputesTheRowsWithoutTouchingTheCell) {
    window.showCell(sim, 1, 0, &farm);
    // A slot grid typed in but not left: the year is not marked, "Calcul" does nothing.
    retype(ed().SGVente, 1, 0, "4");
    window.BitBtn1->click();
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::Sold), "3");
    retype(ed().GrMvt, 1, Editor::Deaths, "5");
    window.BitBtn1->click();
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::Sold), "7");
    EXPECT_EQ(shown(ed().GrMvt, 1, Editor::End), "8");  // 20 - 7 + 2 - 5 - 2
    const CL_MvtAnnee* c = sim.cell(1, 0);
    EXPECT_EQ(c->Mort, 1);
    EXPECT_EQ(c->iVente, 1);
    EXPECT_EQ(c->Fin, 16);
    EXPECT_EQ(confirmations, 0);
}

TEST_F(MovementWindow, TheKindsListWritesIntoTheSlotGridEnteredLast) {
    window.showCell(sim, 2, 0, &farm);
    // No grid entered yet: nothing is written.
    ed().LBAnimaux.userSelect(2);
    EXPECT_EQ(shown(ed().SGEntree, 0, 1), "");
    EXPECT_EQ(shown(ed().SGSortie, 1, 1), "");

    window.SGEnter(window.SGEntree);
    ed().SGEntree.setCursor(1, 0);
    ed().LBAnimaux.userSelect(2);
    EXPECT_EQ(shown(ed().SGEntree, 1, 1), "3");
    window.SGEnter(window.SGSortie);
    ed().SGSortie.setCursor(1, 1);
    ed().LBAnimaux.userSelect(0);
    EXPECT_EQ(shown(ed().SGSortie, 1, 1), "1");
    EXPECT_EQ(shown(ed().SGEntree, 1, 1), "3");
    // Choosing a kind marks nothing: OK waits for a number.
    EXPECT_FALSE(ed().LabEntreeModif || ed().LabSortieModif || ed().LabMvtModif);
    window.BtBnOKClick();
    EXPECT_EQ(sim.cell(2, 0)->iDest, 0);

    // Entering through the focus, as the user does.
    window.showCell(sim, 2, 0, &farm);
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) GTEST_SKIP() << "no active window offscreen";
    window.SGSortie->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ed().target(), Editor::Target::Exits);
    window.LBAnimaux->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(ed().target(), Editor::Target::Exits);
}

TEST_F(MovementWindow, TranslatedTitlesAndCaptionsKeepTheYearAsTitle) {
    window.showCell(sim, 1, 3, &farm);
    TranslatedTables english('E', {{"MvtAnneeFrm", &window}});
    EXPECT_EQ(ed().GrMvt.Cells(0, Editor::Start), "Start");
    EXPECT_EQ(ed().GrMvt.Cells(0, Editor::End), "End");
    EXPECT_EQ(window.findChild<QLabel*>("LabEntree")->text(), "Entry into the category");
    EXPECT_EQ(window.findChild<QLabel*>("LabEffSortie")->text(), "Number");
    EXPECT_EQ(window.findChild<QLabel*>("LabPrixAchat")->text(), "Prices");
    EXPECT_EQ(window.BitBtn1->text(), "Compute");
    EXPECT_EQ(window.LabMvtModif->text(), "Changed");
    EXPECT_EQ(window.windowTitle(), "2023");
    // Before any cell is shown, the table's title.
    TMvtAnneeFrm fresh;
    TranslatedTables french('F', {{"MvtAnneeFrm", &fresh}});
    EXPECT_EQ(fresh.windowTitle(), QString::fromUtf8("Mouvements de l'année"));
    EXPECT_EQ(fresh.editor().GrMvt.Cells(0, Editor::Births), "N\xe9s");
}

TEST(MovementWindowKeys, RowsAndSlotGridsFilterTheirKeys) {
    Editor ed{tarvel::ui::programEditorServices()};
    GridModel* focused = nullptr;
    ed.focusGrid = [&](GridModel& g) { focused = &g; };
    struct Case {
        int row;
        char key;
        bool accepted;
        GridModel* focus;
    } cases[] = {
        {Editor::Start, '5', false, nullptr},   {Editor::Sold, '5', false, &ed.SGVente},
        {Editor::Bought, '5', false, &ed.SGAchat}, {Editor::Births, '5', false, nullptr},
        {Editor::Deaths, '5', true, nullptr},   {Editor::Deaths, '\b', true, nullptr},
        {Editor::Deaths, 'a', false, nullptr},  {Editor::Deaths, '-', false, nullptr},
        {Editor::Entries, '5', false, nullptr}, {Editor::Exits, '5', false, &ed.SGSortie},
        {Editor::End, '5', false, nullptr},
    };
    for (const Case& c : cases) {
        focused = nullptr;
        ed.LabMvtModif = false;
        ed.GrMvt.setCursor(1, c.row);
        EXPECT_EQ(ed.GrMvt.userKeyPress(c.key) != 0, c.accepted) << c.row << " " << c.key;
        EXPECT_EQ(focused, c.focus) << c.row;
        EXPECT_EQ(ed.LabMvtModif, c.accepted) << c.row;
    }
    // Titles and the start row cannot be selected.
    EXPECT_FALSE(ed.GrMvtSelectCell(0, 4));
    EXPECT_FALSE(ed.GrMvtSelectCell(1, 0));
    EXPECT_TRUE(ed.GrMvtSelectCell(1, 7));
    ed.GrMvt.setCursor(1, 4);
    EXPECT_FALSE(ed.GrMvt.userMoveTo(1, 0));

    // Slot grids: digits mark the grid, Backspace passes, Delete marks, the rest is refused.
    struct SlotCase {
        char key;
        bool accepted, marked;
    } slotCases[] = {{'7', true, true}, {'\b', true, false}, {'.', false, false}, {'-', false, false},
                     {'x', false, false}};
    for (const SlotCase& c : slotCases) {
        ed.LabAchatModif = false;
        EXPECT_EQ(ed.SGAchat.userKeyPress(c.key) != 0, c.accepted) << c.key;
        EXPECT_EQ(ed.LabAchatModif, c.marked) << c.key;
    }
    EXPECT_FALSE(ed.LabVenteModif || ed.LabEntreeModif || ed.LabSortieModif);
    ed.LabAchatModif = false;
    EXPECT_FALSE(ed.SGSortie.userKeyDown(GridKey{GridKey::Delete}));  // the cell editor still deletes
    EXPECT_TRUE(ed.LabSortieModif);
    EXPECT_FALSE(ed.SGAchat.userKeyDown(GridKey{GridKey::Left}));
    EXPECT_FALSE(ed.LabAchatModif);
}

TEST(MovementWindowRegistry, MakesTheWindowUnderItsName) {
    tarvel::ui::WindowRegistry registry;
    registerMovementEditor(registry);
    EXPECT_NE(registry.find<TMvtAnneeFrm>(), nullptr);
    EXPECT_EQ(registry.find("MvtAnneeFrm"), registry.find<TMvtAnneeFrm>());
    registry.clear();
}

}  // namespace
