/*
 * Drives the herd window's editor as a user would: open it, choose a page, type into its grid,
 * leave the page, close. Leaving a page or closing stores the grid's cells into the herd's lines,
 * and a stored number that affects the herd sets a flag so that the simulation runs again. Tests
 * therefore compare the grid texts, the lines, the simulation cells and the file, which can differ
 * between those steps. Later tests remove or replace records behind the open window and call
 * followAll before the next command, as that step makes the editor drop what has gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "farm/farm_list.h"
#include "farm/herd_simulation.h"
#include "herd/herd_window_editor.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Tendance.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "output/output_table.h"
#include "ui/herd/herd_window_fixture.h"

using tarvel::Dialogs;
using tarvel::ui::HerdTable;
using Answer = Dialogs::Answer;

namespace {

class HerdEditor : public HerdWindow {
protected:
    // The base fixture is set up first, then its scripted dialogs are installed, so questions
    // asked from here on take the answers a test has queued.
    void SetUp() override {
        HerdWindow::SetUp();
        tarvel::setDialogs(&dialogs);
    }
    // One cattle herd: 10 cows, 2 heifers at the start.
    CL_Troupeau* cattleHerd() {
        // Line numbers match grid rows and start at 1: cows on 1, calves on 2, heifers on 3.
        // effectif[0] is the opening number and effectif[n] the number at the end of year n, so
        // effectif[3] agrees with endOf(1, 2).
        CL_Troupeau* h = addHerd(cattle);
        lineOf(h, 1)->effectif[0] = 10;
        lineOf(h, 3)->effectif[0] = 2;
        return h;
    }
    // Reads the simulation, not the grid. The year index starts at 0, and the movement grid shows
    // the same number in column yearIndex + 3: endOf(1, 0) stands in column 3.
    int endOf(int row, int yearIndex) { return editor.sim.cell(row, yearIndex)->Fin; }
};

// The cases run on one editor, so going from one herd to two also checks that the pages filled for
// the single herd are emptied again.
TEST_F(HerdEditor, OneHerdOpensOnItsMovementsOtherwiseOnTheHerdList) {
    struct Case {
        int herds;
        Editor::Page page;
        int listEntries;  // herds, then "[...]"
    } cases[] = {{0, Editor::kNature, 1}, {1, Editor::kMouvement, 2}, {2, Editor::kNature, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.herds);
        // The herds of the previous case go first, so the counts in the table are exact: with 2
        // herds the list has 3 entries, "[...]" being the last.
        farm->LesTroupeaux.clear();
        if (c.herds >= 1) cattleHerd();
        if (c.herds >= 2) addHerd(sheep);
        openWindow();
        EXPECT_EQ(editor.page, c.page);
        ASSERT_EQ(editor.LBTroupeau.Count(), c.listEntries);
        EXPECT_EQ(editor.LBTroupeau.text(c.listEntries - 1), "[...]");
        if (c.herds == 1) {
            EXPECT_EQ(editor.LabNomTroupeau, "Bovins");
            EXPECT_EQ(grid(Editor::gMvt).RowCount(), 4);
            EXPECT_EQ(grid(Editor::gMvt).Cells(1, 2), "Veaux");
            // Half the ten cows calve every year.
            EXPECT_EQ(endOf(2, 0), 5);
            EXPECT_EQ(farm->TroupeauEnCours, farm->LesTroupeaux[0]);
        } else {
            // Nothing of an earlier showing stays in the pages to be stored into another herd.
            for (int t = 0; t < Editor::kGridCount; ++t) EXPECT_EQ(grid(t).Objects<CL_InvAni>(0, 1), nullptr);
            EXPECT_EQ(editor.herd(), nullptr);
        }
    }
}

// Two kinds of storing are compared. Activities are stored on leaving their page and need no new
// simulation; a maximum changes the numbers, so storing it raises ASimuler, and the run itself
// waits until the page is left.
TEST_F(HerdEditor, MaximaAskForASimulationThatRunsOnLeavingThePageProductsChargesDoNot) {
    CL_Troupeau* h = cattleHerd();
    openWindow();
    editor.choosePage(Editor::kProCha);
    GridModel& pc = grid(Editor::gProCha);
    // Year columns start at 2 on this page, so column 3 is index 1 of Atelier. Index 0 was not
    // touched and keeps -1, the number for no activity.
    pc.userMoveTo(3, 1);
    ASSERT_TRUE(editor.activityChosen(dairy));
    EXPECT_TRUE(form.LabelModifieVisible());
    editor.choosePage(Editor::kMaxi);
    EXPECT_FALSE(editor.ASimuler);
    EXPECT_EQ(lineOf(h, 1)->Atelier[1], dairy);
    EXPECT_EQ(lineOf(h, 1)->NoAtelier[1], dairy->No);
    EXPECT_EQ(lineOf(h, 1)->NoAtelier[0], -1);
    EXPECT_TRUE(editor.AStocker);

    // At most 7 cows at the end of year 1: 3 sold above the maximum.
    typeInto(Editor::gMaxi, 2, 1, "7");
    // Storing without leaving the page separates the two steps: effMax[0] is already 7 while the
    // simulated end of year 1 is still 10.
    editor.Stocker();
    EXPECT_TRUE(editor.ASimuler);
    EXPECT_EQ(lineOf(h, 1)->effMax[0], 7);
    EXPECT_EQ(endOf(1, 0), 10);  // not simulated yet
    form.showModified(true);
    editor.choosePage(Editor::kMouvement);
    EXPECT_FALSE(editor.ASimuler);
    EXPECT_EQ(endOf(1, 0), 7);
    EXPECT_EQ(grid(Editor::gMvt).Cells(3, 1), "7");
    // The sale makes up the difference between the 10 cows and the maximum: 10 - 7 = 3.
    EXPECT_EQ(lineOf(h, 1)->effVendu[0], 3);
}

// No maximum and a maximum of 0 are different values: the first lets the herd grow, the second
// allows no animal. The cell must keep them apart, as empty against "  0", through storing and
// showing again.
TEST_F(HerdEditor, SansBorneStoresNoMaximumShownEmptyAndZeroShowsAsSuch) {
    CL_Troupeau* h = cattleHerd();
    // Index 4 is column 6 of the page, as the years start at column 2.
    lineOf(h, 2)->effMax[4] = 0;
    openWindow();
    editor.choosePage(Editor::kMaxi);
    GridModel& g = grid(Editor::gMaxi);
    EXPECT_EQ(g.Cells(6, 2), "  0");
    EXPECT_EQ(g.Cells(6, 1), "");
    typeInto(Editor::gMaxi, 3, 1, "12");
    editor.BtBnSansBorneClick();
    EXPECT_EQ(g.Cells(3, 1), "");
    EXPECT_TRUE(form.LabelModifieVisible());
    // On the name column nothing happens.
    g.setCursor(1, 1);
    editor.BtBnSansBorneClick();
    EXPECT_EQ(g.Cells(1, 1), "Vaches");
    editor.choosePage(Editor::kMouvement);
    // The 12 typed before the click must not reach the line: what is stored comes from the emptied
    // cell.
    EXPECT_EQ(lineOf(h, 1)->effMax[1], CL_InvAni::kNoMaximum);
    EXPECT_EQ(lineOf(h, 2)->effMax[4], 0);
    // Shown again: empty for no maximum, "  0" for 0.
    editor.OuvrirTroupeau();
    EXPECT_EQ(g.Cells(3, 1), "");
    EXPECT_EQ(g.Cells(6, 2), "  0");
}

// A farm without a herd: going from page to page checks no cell and says nothing.
TEST_F(HerdEditor, PagesOfAFarmWithoutAHerdChangeSilently) {
    farm->LesTroupeaux.clear();
    openWindow();
    ASSERT_EQ(editor.page, Editor::kNature);
    for (Editor::Page p : {Editor::kPrix, Editor::kMaxi, Editor::kNature, Editor::kResultats})
        editor.choosePage(p);
    EXPECT_TRUE(dialogs.shown.empty());
}

// userKeyPress gives back 0 for a refused key, so the checks compare with 0. In the table column 2
// takes a letter, column 3 takes digits and a minus sign but no other letter, and the name column
// takes nothing.
TEST_F(HerdEditor, KeysFollowTheColumnTypesOfThePage) {
    cattleHerd();
    openWindow();
    editor.choosePage(Editor::kValInv);
    GridModel& g = grid(Editor::gValInv);
    struct Case {
        int col;
        char key;
        bool accepted;
    } cases[] = {{2, 'N', true}, {3, '5', true}, {3, 'x', false}, {3, '-', true}, {1, 'a', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.key) + " in " + std::to_string(c.col));
        g.setCursor(c.col, 1);
        EXPECT_EQ(g.userKeyPress(c.key) != 0, c.accepted);
    }
    editor.choosePage(Editor::kMouvement);
    GridModel& m = grid(Editor::gMvt);
    m.setCursor(2, 1);
    EXPECT_NE(m.userKeyPress('4'), 0);
    // A cell the simulation fills refuses the key and says so.
    m.setCursor(4, 1);
    // Refusing the key shows a message, so an answer has to be queued before the key is pressed.
    // The products page needs one too, as its cells are filled by choosing an activity and not by
    // typing.
    dialogs.then(Answer::Ok);
    EXPECT_EQ(m.userKeyPress('4'), 0);
    EXPECT_FALSE(m.canEdit(4, 1));
    editor.choosePage(Editor::kProCha);
    grid(Editor::gProCha).setCursor(3, 1);
    dialogs.then(Answer::Ok);
    EXPECT_EQ(grid(Editor::gProCha).userKeyPress('4'), 0);
}

TEST_F(HerdEditor, CtrlKeysCopyAndPasteBlocksOfCells) {
    CL_Troupeau* h = cattleHerd();
    openWindow();
    editor.choosePage(Editor::kMaxi);
    GridModel& g = grid(Editor::gMaxi);
    g.setCell(2, 1, "40");
    g.setCell(3, 1, "45");
    auto ctrl = [&g](char letter) {
        tarvel::platform::GridKey k;
        k.ctrl = true;
        k.letter = letter;
        return g.userKeyDown(k);
    };
    // The block is given as left, top, right, bottom: columns 2 to 3 of row 1. Pasted at column 5
    // of row 2 it fills columns 5 and 6 with 40 and 45.
    g.setSelection({2, 1, 3, 1});
    EXPECT_TRUE(ctrl('C'));
    g.setCursor(5, 2);
    g.setSelection({5, 2, 5, 2});
    EXPECT_TRUE(ctrl('V'));
    EXPECT_EQ(g.Cells(5, 2), "40");
    EXPECT_EQ(g.Cells(6, 2), "45");
    EXPECT_TRUE(form.LabelModifieVisible());
    EXPECT_TRUE(ctrl('Z'));
    EXPECT_EQ(g.Cells(6, 2), "");
    g.setCursor(6, 3);
    ctrl('K');
    editor.choosePage(Editor::kMouvement);
    EXPECT_EQ(lineOf(h, 3)->effMax[4], 40);
    EXPECT_EQ(lineOf(h, 2)->effMax[4], CL_InvAni::kNoMaximum);
}

TEST_F(HerdEditor, CopiesGoRightAndDownWhereThePageAllowsThem) {
    CL_Troupeau* h = cattleHerd();
    // A price of 0 is shown as a single space, which the copy treats as free to fill. Any other
    // price left in the lines would stop the copy from writing to its cell.
    for (int r = 1; r <= 3; ++r)
        for (float& p : lineOf(h, r)->prixVenteUnitaire) p = 0;
    openWindow();
    editor.choosePage(Editor::kPrix);
    GridModel& g = grid(Editor::gPrix);
    typeInto(Editor::gPrix, 4, 1, "850");
    g.setCell(8, 1, "900");  // two characters or more: kept unless "Report Tout"
    // The copy starts at the cursor, column 4, and goes to the last year, column 11. Column 3 lies
    // to the left and stays blank; column 8 already has "900" and is skipped, yet the copy goes on
    // after it.
    editor.BtReportDroitClick();
    EXPECT_EQ(g.Cells(5, 1), "850");
    EXPECT_EQ(g.Cells(8, 1), "900");
    EXPECT_EQ(g.Cells(11, 1), "850");
    EXPECT_EQ(g.Cells(3, 1), " ");
    editor.BtReportBasClick();
    EXPECT_EQ(g.Cells(4, 3), "850");
    editor.choosePage(Editor::kProCha);
    // Column minus 2 gives the year index: column 4 is stored at index 2 and column 8 at index 6.
    EXPECT_EQ(lineOf(h, 3)->prixVenteUnitaire[2], 850);
    EXPECT_EQ(lineOf(h, 1)->prixVenteUnitaire[6], 900);

    // Activities travel with their names.
    GridModel& pc = grid(Editor::gProCha);
    pc.userMoveTo(2, 1);
    ASSERT_TRUE(editor.activityChosen(dairy));
    // Right first, then down: row 1 is filled to column 11, and the cell at the cursor is then
    // copied to the rows below. Both the text and the object behind it must move, since the object
    // is what gets stored.
    editor.BtReportDroitClick();
    editor.BtReportBasClick();
    EXPECT_EQ(pc.Objects<CL_Atelier>(11, 1), dairy);
    EXPECT_EQ(pc.Cells(11, 1), "Laitier");
    EXPECT_EQ(pc.Objects<CL_Atelier>(2, 3), dairy);
    // An activity already there is replaced only when the user agrees.
    dialogs.then(Answer::No);
    EXPECT_FALSE(editor.activityChosen(dairy));
    dialogs.then(Answer::Yes);
    EXPECT_TRUE(editor.activityChosen(dairy));
    EXPECT_TRUE(messageShown("A Remplacer ?"));
    // "Rien" empties the cell and its object.
    editor.BtBnRienClick();
    EXPECT_EQ(pc.Objects<CL_Atelier>(2, 1), nullptr);
    editor.choosePage(Editor::kMaxi);
    EXPECT_EQ(lineOf(h, 1)->Atelier[0], nullptr);
    EXPECT_EQ(lineOf(h, 1)->Atelier[9], dairy);
    EXPECT_EQ(lineOf(h, 2)->Atelier[0], dairy);
}

// A herd is made from a category that the farm has no herd of yet, and only after a Yes. Removing
// one also asks first.
TEST_F(HerdEditor, NewHerdsAndDeletionFollowTheQuestions) {
    cattleHerd();
    addHerd(sheep)->LesInvAni[0]->effectif[0] = 30;
    openWindow();
    tarvel::platform::ListModel categories;
    editor.fillCategoryList(categories);
    ASSERT_EQ(categories.Count(), 3);
    dialogs.okToEveryMessage();
    // With three entries, index 2 is the one that stands for a new definition; it makes no herd.
    // Once a further category exists and the list is filled again, the same index is that
    // category.
    categories.setItemIndex(2);
    EXPECT_FALSE(editor.categoryChosen(categories));
    EXPECT_TRUE(messageShown("NouvelleDefinition a faire"));
    categories.setItemIndex(0);
    EXPECT_FALSE(editor.categoryChosen(categories));
    EXPECT_TRUE(messageShown("D\xe9j\xe0 pr\xe9sent"));

    CL_Categorie* goats = category(V_CatBestiaux, "Caprins");
    kind(goats, "Chevres", 90, 100);
    editor.fillCategoryList(categories);
    categories.setItemIndex(2);
    dialogs.then(Answer::No);
    EXPECT_FALSE(editor.categoryChosen(categories));
    EXPECT_EQ(farm->LesTroupeaux.Count(), 2);
    dialogs.then(Answer::Yes);
    EXPECT_TRUE(editor.categoryChosen(categories));
    ASSERT_EQ(farm->LesTroupeaux.Count(), 3);
    CL_Troupeau* made = farm->LesTroupeaux[2];
    // Making a herd also shows it: it becomes the farm's current herd, and the window moves to its
    // movements.
    EXPECT_EQ(farm->TroupeauEnCours, made);
    EXPECT_EQ(editor.herd(), made);
    EXPECT_EQ(editor.page, Editor::kMouvement);
    EXPECT_EQ(grid(Editor::gMvt).Cells(1, 1), "Chevres");

    // Deleting the sheep: No keeps it, Yes removes it and empties the pages.
    editor.LBTroupeau.setItemIndex(1);
    dialogs.then(Answer::No);
    editor.BtBnSupClick();
    EXPECT_EQ(farm->LesTroupeaux.Count(), 3);
    dialogs.then(Answer::Yes);
    editor.BtBnSupClick();
    EXPECT_EQ(dialogs.shown.back().caption, "Ovins");
    ASSERT_EQ(farm->LesTroupeaux.Count(), 2);
    EXPECT_EQ(farm->LesTroupeaux[1], made);
    EXPECT_EQ(editor.herd(), nullptr);
    EXPECT_EQ(editor.LBTroupeau.Count(), 3);
    EXPECT_TRUE(form.LabelModifieVisible());
    // "[...]" is not deleted.
    editor.LBTroupeau.setItemIndex(2);
    editor.BtBnSupClick();

    // The old file is removed first, so what reread finds can only have been written by this
    // closing.
    std::filesystem::remove(file);
    form.FormCloseQuery();
    reread();
    ASSERT_EQ(V_Agriculteur.Nbelt, 1);
    ASSERT_EQ(V_Agriculteur[0]->LesTroupeaux.Count(), 2);
    EXPECT_EQ(V_Agriculteur[0]->LesTroupeaux[1]->CatBestiaux->Nom, "Caprins");
}

// The file is removed before a closing, so its presence afterwards tells whether that closing
// wrote it. Opening and closing without a change must not.
TEST_F(HerdEditor, ClosingWritesTheFileOnlyWhenSomethingWasStored) {
    cattleHerd();
    openWindow();
    std::filesystem::remove(file);
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_FALSE(std::filesystem::exists(file));

    openWindow();
    editor.choosePage(Editor::kAchat);
    typeInto(Editor::gAchat, 3, 1, "3");
    editor.choosePage(Editor::kPrixAchat);
    typeInto(Editor::gPrixAchat, 3, 1, "1500");
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_TRUE(std::filesystem::exists(file));
    reread();
    // The planned purchases live in the file as movements, read back at the opening.
    farm = V_Agriculteur[0];
    openWindow();
    // Column 3 is index 1, the second year. The 3 cows bought then bring the 10 to 13 at the end
    // of that year, which shows the purchase is simulated again after the reading.
    EXPECT_EQ(lineOf(farm->LesTroupeaux[0], 1)->EffAAcheter[1], 3);
    EXPECT_EQ(lineOf(farm->LesTroupeaux[0], 1)->PrixAAcheter[1], 1500);
    EXPECT_EQ(grid(Editor::gPrixAchat).Cells(3, 1), "1 500");
    EXPECT_EQ(endOf(1, 1), 13);

    // The store button hides the change mark: closing still simulates and writes what it stored.
    editor.choosePage(Editor::kMaxi);
    // Column 4 is the third year. The maximum of 11 cuts the 13 cows, and both the simulation cell
    // and effectif[3] must show it although the mark was already hidden when the window closed.
    typeInto(Editor::gMaxi, 4, 1, "11");
    form.BtBnStockerClick();
    EXPECT_FALSE(form.LabelModifieVisible());
    std::filesystem::remove(file);
    form.FormCloseQuery();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(endOf(1, 2), 11);
    EXPECT_EQ(lineOf(farm->LesTroupeaux[0], 1)->effectif[3], 11);
}

// The numbers of the plan and the opening numbers: a text that is no number within
// its field is refused with its reason and keeps the cursor, and closing the window
// past it stores the value the line had, never an infinite one.
TEST_F(HerdEditor, NumbersThatAreNotNumbersAreRefusedAndNeverStored) {
    // A number of 39 nines is above the largest float, about 3.4e38, and would turn into infinity
    // if it were converted and stored.
    const std::string nines(39, '9');
    const std::string outOfRange =
        "Nombre hors limites : de -1 000 000 000 000 000 \xE0 1 000 000 000 000 000";
    struct Case {
        const char* why;
        Editor::Page page;
        int tag, col;
        std::string typed;
        std::string message;
        std::function<float(CL_InvAni&)> value;
    } cases[] = {
        {"sale price per head", Editor::kPrix, Editor::gPrix, 2, nines, outOfRange,
         [](CL_InvAni& l) { return l.prixVenteUnitaire[0]; }},
        {"inventory value per head", Editor::kValInv, Editor::gValInv, 3, "1e39", "Ce n'est pas un nombre",
         [](CL_InvAni& l) { return l.valInvUnitaire[0]; }},
        {"purchases", Editor::kAchat, Editor::gAchat, 2, "1-2", "Ce n'est pas un nombre",
         [](CL_InvAni& l) { return l.EffAAcheter[0]; }},
        {"opening number 1.5", Editor::kMouvement, Editor::gMvt, 2, "1.5", "Un nombre entier est attendu",
         [](CL_InvAni& l) { return float(l.effectif[0]); }},
        {"opening number beyond an int", Editor::kMouvement, Editor::gMvt, 2, "99999999999",
         "Nombre hors limites : de 0 \xE0 2 147 483 647", [](CL_InvAni& l) { return float(l.effectif[0]); }},
    };
    dialogs.okToEveryMessage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        farm->LesTroupeaux.clear();
        CL_Troupeau* h = cattleHerd();
        openWindow();
        editor.choosePage(c.page);
        const float before = c.value(*lineOf(h, 1));
        // Messages of earlier cases are dropped, as two cases expect the same text and the second
        // could pass on the first one's message.
        dialogs.shown.clear();
        typeInto(c.tag, c.col, 1, c.typed);
        // An attempt to move away triggers the check. The cursor must stay on the refused cell
        // with the typed text still there, so the user can correct it.
        grid(c.tag).userMoveTo(c.col + 1, 2);
        EXPECT_EQ(grid(c.tag).Col(), c.col);
        EXPECT_EQ(grid(c.tag).Row(), 1);
        EXPECT_TRUE(messageShown(c.message));
        EXPECT_EQ(grid(c.tag).Cells(c.col, 1), c.typed);
        // Closing is not blocked by the refused text; the line just keeps its former value.
        EXPECT_TRUE(form.FormCloseQuery());
        EXPECT_EQ(c.value(*lineOf(h, 1)), before);
    }
}

TEST_F(HerdEditor, SimulerAsksBeforeDroppingTheDecidedMovements) {
    CL_Troupeau* h = cattleHerd();
    openWindow();
    // Deaths are set in the simulation cell directly, then simulated and confirmed as a decided
    // movement: 10 - 2 = 8 at the end of year 3, shown in column 5.
    CL_MvtAnnee& c = *editor.sim.cell(1, 2);
    c.Mort = 2;
    editor.sim.Simuler();
    editor.movementConfirmed();
    EXPECT_EQ(grid(Editor::gMvt).Cells(5, 1), "8");
    dialogs.then(Answer::No);
    editor.BtBnSimulerClick();
    // After No the 2 deaths still count. After Yes they are dropped and the herd is back at 10.
    EXPECT_EQ(endOf(1, 2), 8);
    dialogs.then(Answer::Yes);
    editor.BtBnSimulerClick();
    EXPECT_EQ(endOf(1, 2), 10);
    EXPECT_EQ(dialogs.shown.back().icon, Dialogs::Icon::Question);

    // "Maz Mvt décidés" and "Maz VenteAchat" empty the cells without simulating.
    c.Mort = 0;
    c.iAchat = 1;
    c.EffAchat[0] = 4;
    c.iDest = 1;
    c.EffDest[0] = 1;
    c.LigneDest[0] = 3;
    dialogs.then(Answer::Yes).then(Answer::Yes);
    editor.BtBnMazVenteAchatClick();
    editor.BtBnMazMvtClick();
    EXPECT_EQ(c.iAchat, 0);
    EXPECT_EQ(c.iDest, 0);
    EXPECT_EQ(c.LigneDest[0], 0);
    // Still the number of the last simulation: neither the entries made above nor their removal
    // has been simulated.
    EXPECT_EQ(lineOf(h, 1)->effectif[3], 10);
}

TEST_F(HerdEditor, ChoosingAnotherHerdKeepsTheMovementsDecidedOnTheOneShown) {
    CL_Troupeau* cattleH = cattleHerd();
    addHerd(sheep)->LesInvAni[0]->effectif[0] = 30;
    openWindow();
    editor.LBTroupeau.userSelect(0);
    ASSERT_EQ(editor.herd(), cattleH);
    editor.sim.cell(1, 1)->Mort = 3;
    editor.sim.Simuler();
    editor.movementConfirmed();
    editor.LBTroupeau.userSelect(1);
    EXPECT_EQ(editor.LabNomTroupeau, "Ovins");
    ASSERT_EQ(farm->TroupeauEnCours, farm->LesTroupeaux[1]);
    bool deaths = false;
    for (CL_MvtAni* m : cattleH->LesMvt)
        deaths = deaths || (m->Type == herd_movement::kDeaths && m->Ligne == 1 && m->DateMvt == 1 && m->Effectif == 3);
    EXPECT_TRUE(deaths);
    EXPECT_EQ(lineOf(cattleH, 1)->effectif[2], 7);
    // Back on the cattle, the deaths are read again, once.
    editor.LBTroupeau.userSelect(0);
    // Reading the movements must replace the cells, not add to them: a second count would give 6
    // deaths and 4 cows instead of 3 and 7.
    EXPECT_EQ(editor.sim.cell(1, 1)->Mort, 3);
    EXPECT_EQ(endOf(1, 1), 7);
}

TEST_F(HerdEditor, ConstantLeavesTheStoredMovementsAndKeepsTheDecidedOnes) {
    CL_Troupeau* h = cattleHerd();
    h->LesMvt.add(new CL_MvtAni(1, 4, herd_movement::kDeaths, 2, 0));
    openWindow();
    EXPECT_EQ(endOf(1, 4), 8);
    editor.sim.cell(1, 6)->Mort = 1;
    editor.sim.Simuler();
    editor.movementConfirmed();
    editor.RGCouSClick(1);
    // Column 8 is the end of year index 5. With movements it would be 8; in "Constant" the deaths
    // at index 4 are left out and it is 10.
    EXPECT_EQ(grid(Editor::gMvt).Cells(8, 1), "10");
    // Back with movements: nothing read twice.
    editor.RGCouSClick(0);
    EXPECT_EQ(endOf(1, 4), 8);
    EXPECT_EQ(endOf(1, 6), 7);
    editor.RGCouSClick(1);
    // Closing in "Constant" stores the constant numbers, so effectif[9] is 10, but the movement
    // records must still add up to 2 + 1 = 3 deaths.
    form.FormCloseQuery();
    int deaths = 0;
    for (CL_MvtAni* m : h->LesMvt)
        if (m->Type == herd_movement::kDeaths) deaths += m->Effectif;
    EXPECT_EQ(deaths, 3);
    EXPECT_EQ(lineOf(h, 1)->effectif[9], 10);

    // Opened in "Constant": closing keeps the stored movements as they were.
    openWindow();
    editor.choosePage(Editor::kMaxi);
    // A maximum is typed so that this closing has something to store; a closing without a change
    // would prove nothing about the movements.
    typeInto(Editor::gMaxi, 2, 1, "9");
    form.FormCloseQuery();
    deaths = 0;
    for (CL_MvtAni* m : h->LesMvt)
        if (m->Type == herd_movement::kDeaths) deaths += m->Effectif;
    EXPECT_EQ(deaths, 3);
}

TEST_F(HerdEditor, HerdTablesListTheLinesOfTheHerdsTakenWithTheirTotals) {
    CL_Troupeau* h = cattleHerd();
    openWindow();
    for (int r = 1; r <= 3; ++r) lineOf(h, r)->Reproducteur = 'O';
    lineOf(h, 1)->valAchat[0] = 100;
    lineOf(h, 3)->valAchat[0] = 20;
    HerdTable purchases = editor.herdTable(Editor::kValAchat, editor.herdsTaken());
    // Three lines and their total, 100 + 20 = 120, over ten years. The inventory below has one
    // column more.
    ASSERT_EQ(purchases.rows.size(), 4u);
    EXPECT_EQ(purchases.rows[3].label, "Total");
    EXPECT_EQ(purchases.rows[3].values[0], 120);
    EXPECT_EQ(purchases.nbCols, 10);

    // Every line reproductive: still three total rows, "Total Autres" 0.
    HerdTable inventory = editor.herdTable(Editor::kInventaire, editor.herdsTaken());
    ASSERT_EQ(inventory.rows.size(), 6u);
    EXPECT_EQ(inventory.nbCols, 11);
    EXPECT_EQ(inventory.rows[0].values[0], 12000);  // 10 cows at 1200
    EXPECT_EQ(inventory.rows[3].values[0], 12000 + 2 * 900);
    EXPECT_EQ(inventory.rows[4].label, "Total Reproducteur");
    EXPECT_EQ(inventory.rows[4].values[0], 12000 + 2 * 900);
    EXPECT_EQ(inventory.rows[5].label, "Total Autres");
    EXPECT_EQ(inventory.rows[5].values[0], 0);
    // Numbers of animals sold get no total row, just the three lines.
    EXPECT_EQ(editor.herdTable(Editor::kEffVente, editor.herdsTaken()).rows.size(), 3u);

    // Into the output table, through the tree's positions.
    tarvel::output::OutputTable out;
    editor.showTable = [&out](const HerdTable& t) { t.writeTo(out); };
    editor.TVResultatClick(Editor::kInventaire, false);
    // The headings, a row per line and the totals, and the row the next writer would fill.
    EXPECT_EQ(out.rowCount(), 8);
    EXPECT_EQ(out.cell(0, 6), "Total Autres");
    // With the herd unticked no lines are left: heading, "Total" and the next row make 3. Asking
    // from the movement page ignores the tick, so its three lines return and the count is 6.
    editor.ChLBTrARetenir.setChecked(0, false);
    editor.TVResultatClick(Editor::kValAchat, false);
    EXPECT_EQ(out.rowCount(), 3);
    // From the movement page the herd shown is taken alone.
    editor.TVResultatClick(Editor::kValAchat, true);
    EXPECT_EQ(out.rowCount(), 6);
}

TEST_F(HerdEditor, ProductsAndChargesOfTheHerdsGoToScratchResults) {
    CL_Troupeau* h = cattleHerd();
    // The cows have an activity in the first two years only, so quantities must stop at index 2.
    for (int y = 0; y < 10; ++y) lineOf(h, 1)->Atelier[y] = y < 2 ? dairy : nullptr;
    farm->Resultat = new CL_AgriRes;
    // Recognisable values are put into the farm's own results and trend set. The herd's
    // calculation must leave them alone, which the checks at the end compare.
    farm->Resultat->TotProduit[0] = 1234;
    auto* kept = new CL_QuanVal;
    kept->Item = milk;
    kept->Qte[0] = 5;
    farm->Resultat->QVProduit->ins(kept);
    auto* trend = new CL_Tendance;
    V_TendQProd.insNouveau(trend);
    farm->DefSim->TendQProd = trend;
    openWindow();

    const CL_AgriRes* seen = nullptr;
    std::unique_ptr<CL_AgriRes> copy;
    // The address shows that the results handed over are not the farm's own. The copy is made
    // inside the call so that the later checks do not depend on how long the original lives.
    auto keep = [&](const CL_AgriRes& r) {
        seen = &r;
        copy = std::make_unique<CL_AgriRes>(r);
    };
    editor.printQuantities = keep;
    editor.printValues = keep;
    editor.sortie = Editor::Target::Report;
    editor.TVResultatClick(Editor::kQuantites, false);
    ASSERT_TRUE(copy);
    EXPECT_NE(seen, farm->Resultat);
    // 10 cows at the start of year 1, 10 at the end: 6000 l a head each year.
    ASSERT_EQ(copy->QVProduit->Nbelt, 1);
    EXPECT_EQ((*copy->QVProduit)[0]->Item, milk);
    // 10 cows at 6000 give 60000. The charge follows the same way, 10 at 1000 giving 10000.
    EXPECT_EQ((*copy->QVProduit)[0]->Qte[0], 60000);
    EXPECT_EQ((*copy->QVProduit)[0]->Qte[1], 60000);
    EXPECT_EQ((*copy->QVProduit)[0]->Qte[2], 0);
    EXPECT_EQ((*copy->QVCharge)[0]->Qte[1], 10000);

    copy.reset();
    editor.TVResultatClick(Editor::kValeurs, false);
    ASSERT_TRUE(copy);
    // The values are the quantities at their prices: 60000 at 0.5 give 30000, and 10000 at 0.25
    // give 2500.
    EXPECT_EQ((*copy->QVProduit)[0]->Val[0], 30000);
    EXPECT_EQ((*copy->QVCharge)[0]->Val[0], 2500);
    EXPECT_EQ(copy->TotCharge[1], 2500);
    EXPECT_EQ(copy->TotProduit[0], 30000);

    // The farm's results and trend sets are as they were; nothing on the screen.
    EXPECT_EQ(farm->Resultat->TotProduit[0], 1234);
    ASSERT_EQ(farm->Resultat->QVProduit->Nbelt, 1);
    EXPECT_EQ((*farm->Resultat->QVProduit)[0]->Qte[0], 5);
    EXPECT_EQ(farm->DefSim->TendQProd, trend);
    EXPECT_EQ(V_TendQProd.Nbelt, 1);
    copy.reset();
    // With the screen as target the print callbacks must stay silent, so copy, reset just before,
    // remains empty.
    editor.sortie = Editor::Target::Screen;
    editor.TVResultatClick(Editor::kValeurs, false);
    EXPECT_FALSE(copy);
}

}  // namespace

namespace {

TEST_F(HerdEditor, DataReadAgainMeanwhileLeaveNothingToStore) {
    cattleHerd();
    openWindow();
    editor.choosePage(Editor::kMaxi);
    typeInto(Editor::gMaxi, 2, 1, "5");
    // Another file read while the window stays open: its rows point at nothing any more.
    reread();
    // Removed after the reading, which needs the file. From here on its presence would mean that
    // the closing wrote the typed 5 into data it no longer belongs to.
    std::filesystem::remove(file);
    // The framework's step before the close.
    tarvel::model::followAll(programDataSet());
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(editor.herd(), nullptr);
    EXPECT_EQ(editor.farm(), nullptr);
}

}  // namespace

namespace {

// What another window removes while the herd window is open is never used by its next
// command: an activity picked into the products/charges grid and deleted before the
// store leaves its cell; the farm deleted from the list takes the herd shown with it;
// a herd category deleted after the picker was filled is chosen no more.
TEST_F(HerdEditor, ItsNextCommandNeverUsesWhatAnotherWindowRemoved) {
    auto freshFarm = [this](const char* name) {
        farm = new CL_Agriculteur();
        farm->Nom = name;
        V_Agriculteur.insNouveau(farm);
    };
    {
        SCOPED_TRACE("an activity picked, then deleted in its manager");
        CL_Troupeau* h = cattleHerd();
        auto* fattening = add(V_Animaux, new CL_Atelier());
        fattening->Nom = "Engraissement";
        fattening->Categorie = dairy->Categorie;
        openWindow();
        editor.choosePage(Editor::kProCha);
        GridModel& pc = grid(Editor::gProCha);
        pc.userMoveTo(3, 1);
        ASSERT_TRUE(editor.activityChosen(fattening));
        ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Animaux, fattening));
        // followAll comes between the removal and the next command. It empties the picked cell, so
        // leaving the page stores no activity, null with number -1, instead of a pointer to the
        // deleted record.
        tarvel::model::followAll(programDataSet());
        editor.choosePage(Editor::kMaxi);
        EXPECT_EQ(lineOf(h, 1)->Atelier[1], nullptr);
        EXPECT_EQ(lineOf(h, 1)->NoAtelier[1], -1);
        EXPECT_EQ(pc.Cells(3, 1), "");
    }
    {
        SCOPED_TRACE("the farm deleted from the list");
        freshFarm("Partie");
        cattleHerd();
        openWindow();
        ASSERT_TRUE(editor.herd());
        tarvel::farm::FarmRemoval removal;
        tarvel::farm::removeFarm(*farm, programDataSet(), removal);
        ASSERT_EQ(removal.removed, 1);
        // The removal took the farm object with it, so the fixture's pointer is cleared as well
        // and nothing here can use it again.
        farm = nullptr;
        tarvel::model::followAll(programDataSet());
        // No answer is queued: without a herd the command must end before it asks its question.
        // The results command and the closing must likewise find nothing to work on.
        editor.BtBnSimulerClick();
        editor.TVResultatClick(Editor::kInventaire, true);
        EXPECT_EQ(editor.herd(), nullptr);
        EXPECT_EQ(editor.farm(), nullptr);
        EXPECT_TRUE(editor.closeQuery());
    }
    {
        SCOPED_TRACE("a herd category deleted after the picker was filled");
        freshFarm("Autre");
        openWindow();
        tarvel::platform::ListModel categories;
        editor.fillCategoryList(categories);
        ASSERT_EQ(categories.Count(), 3);
        ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Bestiaux, ewes));
        ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_CatBestiaux, sheep));
        tarvel::model::followAll(programDataSet());
        // Index 1 was the sheep in the list as filled before the removal. This farm has no herd,
        // so the refusal cannot come from one already present; the list is also filled again and
        // is one entry shorter.
        categories.setItemIndex(1);
        EXPECT_FALSE(editor.categoryChosen(categories));
        EXPECT_TRUE(farm->LesTroupeaux.empty());
        EXPECT_EQ(categories.Count(), 2);
    }
}

}  // namespace

namespace {

// The step before a command keeps the herd shown while only records it does not show
// went, and lets go of everything once its farm went or the data were replaced: the
// command then finds nothing to act on.
TEST_F(HerdEditor, TheStepBeforeACommandLetsGoOnlyWhenTheFarmOrTheDataWent) {
    struct Case {
        const char* what;
        std::function<void()> move;
        bool kept;
    } cases[] = {
        {"a category no herd names removed",
         [] {
             CL_Categorie* unused = category(V_CatCharge, "Vide");
             ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_CatCharge, unused));
         },
         true},
        {"another farm removed",
         [] {
             auto* other = new CL_Agriculteur();
             other->Nom = "Autre";
             V_Agriculteur.insNouveau(other);
             tarvel::farm::FarmRemoval removal;
             tarvel::farm::removeFarm(*other, programDataSet(), removal);
         },
         true},
        {"the farm removed",
         [this] {
             tarvel::farm::FarmRemoval removal;
             tarvel::farm::removeFarm(*farm, programDataSet(), removal);
             farm = nullptr;
         },
         false},
        {"the data replaced", [] { ++programDataSet().Generation; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case that removes the farm leaves the pointer null, so the next one needs a new
        // farm, also set as the current one, before it can open the window.
        if (!farm) {
            farm = new CL_Agriculteur();
            farm->Nom = "Ferme";
            V_Agriculteur.insNouveau(farm);
            programDataSet().AgriEnCours = farm;
        }
        farm->LesTroupeaux.clear();
        CL_Troupeau* h = cattleHerd();
        openWindow();
        editor.choosePage(Editor::kMaxi);
        typeInto(Editor::gMaxi, 2, 1, "5");
        c.move();
        tarvel::model::followAll(programDataSet());
        // "Tout recommencer ?" is asked only of a herd still shown.
        if (c.kept) dialogs.then(Answer::Yes);
        editor.BtBnSimulerClick();
        if (c.kept) {
            EXPECT_EQ(editor.herd(), h);
            EXPECT_EQ(editor.farm(), farm);
            EXPECT_TRUE(form.LabelModifieVisible());
            // The typed 5 has not been stored yet, and must outlast both the removal of an
            // unrelated record and the new simulation.
            EXPECT_EQ(grid(Editor::gMaxi).Cells(2, 1), "5");
        } else {
            EXPECT_EQ(editor.herd(), nullptr);
            EXPECT_EQ(editor.farm(), nullptr);
            EXPECT_FALSE(form.LabelModifieVisible());
            EXPECT_EQ(grid(Editor::gMaxi).Objects<CL_InvAni>(0, 1), nullptr);
            // The list is entirely empty: even "[...]" is gone, unlike a farm without herds, where
            // it remains as the one entry.
            EXPECT_EQ(editor.LBTroupeau.Count(), 0);
        }
        EXPECT_TRUE(editor.closeQuery());
    }
}

}  // namespace
