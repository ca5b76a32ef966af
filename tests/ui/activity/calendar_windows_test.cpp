/*
 * Drives the calendar manager window and its period editor over a data file, from grid input and
 * scripted dialog answers to the calendars, the crops' needs and the file read back. The fixture
 * links both windows, so that a click on a list entry opens the editor on that calendar. Typed
 * values and deleted rows stay in the grid until a store, which updates the calendar, realigns the
 * need matrices and writes the file. Crops must exist before openEditorOn, whose write sets the
 * deletable flags. After reread() the data are new objects, and pointers taken earlier must not be
 * used.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "activity/TDefCalendrierFrm.h"
#include "activity/TGereCalendrierFrm.h"
#include "activity_test_support.h"
#include "common/error_log.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "support/grid_input.h"
#include "support/scripted_dialogs.h"
#include "support/french_tables.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

namespace {

// A new data file, the calendar manager and its period editor.
class CalendarWindows : public NewDataFile {
protected:
    std::unique_ptr<TDefCalendrierFrm> ed;
    std::unique_ptr<TGereCalendrierFrm> m;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        // Drops whatever calendars the new data file starts with, so that the tests can count and
        // index from 0.
        V_Calendrier.purge();
        ed = std::make_unique<TDefCalendrierFrm>();
        m = std::make_unique<TGereCalendrierFrm>();
        // The manager gets a plain pointer, ownership stays with ed; hence the editor is made
        // first and the link set before the list opens.
        m->periodEditor = ed.get();
        m->ouvrir("Calendriers");
    }
    void TearDown() override {
        // Reverse order of SetUp: the manager points at the editor, so it goes first, and both
        // windows go before the base class takes the data down.
        m.reset();
        ed.reset();
        NewDataFile::TearDown();
    }
    // Enters a cell, edits it and moves on. The destination is a parameter because later steps may
    // act on the current row, as BtSupClick and BtRecopBasClick do.
    static void type(GridModel& g, int col, int row, const std::string& text, int nextCol, int nextRow) {
        g.userMoveTo(col, row);
        g.userEdit(col, row, text);
        g.userMoveTo(nextCol, nextRow);
    }
    // The list texts in display order, with the "[...]" entry that stands after the calendars.
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (int i = 0; i < m->LB->count(); ++i) out.push_back(m->LB->item(i)->text().toStdString());
        return out;
    }
    static std::vector<std::string> names(const CL_Calendrier& c) {
        std::vector<std::string> out;
        for (CL_Periode* p : c.V_Periode) out.push_back(p->Nom);
        return out;
    }
    // Gives each name one month, from the 1st to the 1st of the next: {"A", "B"} makes 1/1 to 1/2
    // and 1/2 to 1/3. The end month is m + 1 without wrapping, so at most eleven names give valid
    // dates.
    static CL_Calendrier* calendar(const char* name, std::initializer_list<const char*> periods) {
        auto* c = new CL_Calendrier;
        c->Nom = name;
        int m = 1;
        for (const char* n : periods) {
            auto* p = new CL_Periode;
            p->Nom = n;
            p->JDeb = 1, p->MDeb = m, p->JFin = 1, p->MFin = m + 1;
            p->HpJ = 8.0f;
            p->PcentDispo = 100;
            // Computed once the fields above are set. The end day is not counted: 1/1 to 1/2 lasts
            // 31 days.
            p->CalculDuree();
            p->CalculDispo();
            c->V_Periode.insNouveau(p);
            ++m;
        }
        V_Calendrier.insNouveau(c);
        return c;
    }
    // A crop of three phases whose need for the calendar has the value
    // 10 x (row + 1) + column on the given rows, 0 elsewhere.
    static CL_Atelier* cropWithNeed(CL_Calendrier* c, std::initializer_list<int> rows) {
        auto* cat = new CL_Categorie;
        cat->Nom = "Cereales";
        V_CatCulture.insNouveau(cat);
        auto* a = new CL_Atelier;
        a->Nom = "Ble";
        a->Nature = 15;
        a->NbPhase = 3;
        a->Categorie = cat;
        a->NoCategorie = cat->No;
        // Built from the calendar as it stands, so the periods must already be in it and the rows
        // given must be indexes of those periods.
        auto* need = new CL_BesTrav(3, c);
        // For {0, 2} this sets row 0 to 10, 11, 12 and row 2 to 30, 31, 32. The first digit thus
        // tells which period a row came from, even after rows have moved.
        for (int i : rows)
            for (int j = 0; j < 3; ++j) need->Besoins->MetVal(i, j, static_cast<float>(10 * (i + 1) + j));
        a->V_BesTrav.ins(need);
        V_Culture.insNouveau(a);
        return a;
    }
    // One value per phase; the width of 3 matches NbPhase in cropWithNeed.
    static std::vector<float> row(const CL_BesTrav* need, int i) {
        return {need->Besoins->Val(i, 0), need->Besoins->Val(i, 1), need->Besoins->Val(i, 2)};
    }
    // Opens the editor the way a user does, through the manager's list. The entry is found by its
    // text, so the calendar's name must be unique. A failed ASSERT here leaves this helper but not
    // the test that called it.
    void openEditorOn(CL_Calendrier* c) {
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_TRUE(ES->ecrireFichier());  // the deletable flags
        // The list was filled in SetUp, before the test added its calendars, and has to be filled
        // again.
        m->ouvrir();
        for (int i = 0; i < m->LB->count(); ++i)
            if (m->LB->item(i)->text().toStdString() == c->Nom) m->click(i);
        ASSERT_TRUE(ed->isVisible());
        ASSERT_EQ(ed->Calendrier(), c);
    }
};

// The steps build on each other: create, refuse a duplicate, copy, rename, refuse a deletion,
// delete, read back. Each block has its own ScriptedDialogs, so that shown holds the messages of
// that step alone.
TEST_F(CalendarWindows, ManagerCreatesCopiesRenamesAndDeletesCalendars) {
    EXPECT_EQ(entries(), std::vector<std::string>{"[...]"});
    {
        ScriptedDialogs d;
        d.type("Ete");
        m->click(0);  // "[...]" creates, then opens the editor
        ASSERT_EQ(V_Calendrier.Nbelt, 1);
        EXPECT_EQ(m->Calendrier(), V_Calendrier[0]);
        EXPECT_TRUE(ed->isVisible());
        EXPECT_EQ(ed->Calendrier(), V_Calendrier[0]);
        EXPECT_TRUE(m->modifiedShown());
    }
    {
        ScriptedDialogs d;
        d.type("Ete").then(Dialogs::Answer::Ok);
        // With the French tables a caption is the real text, such as "Erreur"; tests without them
        // compare keys such as "L_PerDef".
        FrenchTables french;
        m->BtBnCreerClick();
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].caption, "Erreur");
        EXPECT_EQ(V_Calendrier.Nbelt, 1);
    }
    // Put straight into the calendar, past the editor, so that the copy below has a period and
    // notes to take over.
    V_Calendrier[0]->V_Periode.insNouveau(new CL_Periode);
    V_Calendrier[0]->V_Periode[0]->Nom = "Juin";
    V_Calendrier[0]->Notes = "notes";
    {
        ScriptedDialogs d;
        // One script serves two clicks: the first uses the taken name "Ete" and the Ok to its
        // message, the second uses "Copie".
        d.type("Ete").then(Dialogs::Answer::Ok).type("Copie");
        m->BtBnCopierClick();  // refused: the editor stays on the source
        EXPECT_EQ(V_Calendrier.Nbelt, 1);
        m->BtBnCopierClick();
        ASSERT_EQ(V_Calendrier.Nbelt, 2);
        CL_Calendrier* copy = V_Calendrier[1];
        EXPECT_EQ(m->Calendrier(), copy);
        EXPECT_EQ(ed->Calendrier(), copy);
        EXPECT_EQ(names(*copy), std::vector<std::string>{"Juin"});
        // Equal names but different objects: were the period shared, a change to one calendar
        // would show in the other.
        EXPECT_NE(copy->V_Periode[0], V_Calendrier[0]->V_Periode[0]);
        EXPECT_EQ(copy->Notes, "notes");
        EXPECT_EQ(entries(), (std::vector<std::string>{"Ete", "Copie", "[...]"}));
    }
    {
        ScriptedDialogs d;
        // Scripted like the copy: the taken name and its message first, then a free name. The copy
        // made above is still the current calendar, so index 1 is renamed.
        d.type("Ete").then(Dialogs::Answer::Ok).type("Automne");
        m->BtModifierNomClick();
        EXPECT_EQ(V_Calendrier[1]->Nom, "Copie");
        m->BtModifierNomClick();
        EXPECT_EQ(V_Calendrier[1]->Nom, "Automne");
        EXPECT_EQ(entries(), (std::vector<std::string>{"Ete", "Automne", "[...]"}));
    }
    // A calendar some activity needs cannot go; the other one can.
    cropWithNeed(V_Calendrier[0], {});
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Ok);
        m->click(0);
        ASSERT_EQ(m->Calendrier(), V_Calendrier[0]);
        FrenchTables french;
        m->BtSupprimerClick();
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].caption, "Impossible");
        EXPECT_EQ(V_Calendrier.Nbelt, 2);
    }
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        m->click(1);
        FrenchTables french;
        m->BtSupprimerClick();
        // The period editor follows once the deletion is over.
        QCoreApplication::processEvents();
        EXPECT_EQ(d.shown.back().caption, "Suppression");
        EXPECT_EQ(m->Calendrier(), nullptr);
        EXPECT_FALSE(ed->isVisible());
        // The deletion has stored its result, so nothing is left pending in the manager.
        EXPECT_FALSE(m->modifiedShown());
    }
    // The deletion wrote the file, with the calendar created before it.
    reread();
    ASSERT_EQ(V_Calendrier.Nbelt, 1);
    EXPECT_EQ(V_Calendrier[0]->Nom, "Ete");
    EXPECT_EQ(names(*V_Calendrier[0]), std::vector<std::string>{"Juin"});
}

// Moves in the list reach the calendars only through Yes at the close question.
TEST_F(CalendarWindows, OrderMovesAndStoresOnYesAtClosing) {
    for (const char* name : {"A", "B", "C"}) calendar(name, {});
    // Fills the list again, since the three calendars were added behind the window's back.
    m->ouvrir("Calendriers");
    ASSERT_EQ(entries(), (std::vector<std::string>{"A", "B", "C", "[...]"}));
    m->BtClasserClick();
    EXPECT_TRUE(m->orderingShown());
    // Chooses "A" as the entry to move; one step down swaps it with "B".
    m->IndexLB = 0;
    m->BtClBasClick();
    EXPECT_EQ(entries(), (std::vector<std::string>{"B", "A", "C", "[...]"}));
    EXPECT_TRUE(m->modifiedShown());
    // The list shows B first while the data still start with A: until the close question, the new
    // order lives in the list alone.
    EXPECT_EQ(V_Calendrier[0]->Nom, "A");
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    EXPECT_TRUE(m->FormCloseQuery());
    EXPECT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(V_Calendrier[0]->Nom, "B");
    EXPECT_EQ(V_Calendrier[1]->Nom, "A");
    EXPECT_FALSE(m->modifiedShown());
}

TEST_F(CalendarWindows, AvailableDaysSetThePercentAndTheHoursOneDayMoreIsRefused) {
    CL_Calendrier* c = calendar("Ete", {"Janvier"});
    openEditorOn(c);
    GridModel& g = ed->Grille0;
    // Three rows more than there are periods, row 0 above them included; twelve months give 15 by
    // the same count.
    ASSERT_EQ(g.RowCount(), 4);
    EXPECT_EQ(g.Cells(7, 1), "31");
    // Half of 31 days is 15.5 days, and at 8 hours a day 124 hours. The expected texts go through
    // Aff so that the test does not depend on how it rounds.
    type(g, 6, 1, "50", 8, 1);
    EXPECT_EQ(g.Cells(8, 1), TDefCalendrierFrm::Aff(15.5f, 0));
    EXPECT_EQ(g.Cells(9, 1), TDefCalendrierFrm::Aff(124.0f, 0));

    // The other direction: 31 available days of 31 give back 100 percent, and 31 x 8 = 248 hours.
    type(g, 8, 1, "31", 2, 1);
    EXPECT_EQ(g.Cells(6, 1), "100");
    EXPECT_EQ(g.Cells(9, 1), TDefCalendrierFrm::Aff(248.0f, 0));
    EXPECT_EQ(c->V_Periode[0]->PcentDispo, 100);
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Ok);
        type(g, 8, 1, "32", 2, 1);
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, "L_Plus100");
    }
    // 32 of 31 days is 103.2 percent. The refused share still shows in its cell, while the hours
    // keep the last accepted value.
    EXPECT_EQ(g.Cells(6, 1), "103");
    EXPECT_EQ(g.Cells(9, 1), TDefCalendrierFrm::Aff(248.0f, 0));  // left as it was
    EXPECT_TRUE(ed->LabelModifieVisible());
}

// Another file read while the editor is open: its calendar went with the data it
// belonged to, even where the file holds one of the same number and name. The editor
// lets go of it and closes, its rows pointing at nothing.
TEST_F(CalendarWindows, AnOpenEditorClosesOnceTheDataAreReadAgain) {
    CL_Calendrier* c = calendar("Ete", {"Janvier", "Fevrier"});
    openEditorOn(c);
    reread();
    // Activation is the moment the editor looks for its calendar again. From reread() on, c must
    // not be used.
    ed->FormActivate();
    ASSERT_EQ(V_Calendrier.Nbelt, 1);
    EXPECT_EQ(ed->Calendrier(), nullptr);
    EXPECT_FALSE(ed->isVisible());
    GridModel& g = ed->Grille0;
    for (int r = 1; r < g.RowCount(); ++r) EXPECT_EQ(ed->periodOfRow(r), nullptr);
}

// The months are made into rows after Yes only; the calendar takes them at the store.
TEST_F(CalendarWindows, MonthsAreAddedAfterYesOnly) {
    CL_Calendrier* c = calendar("Ete", {});
    openEditorOn(c);
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::No);
        ed->RGDefClick(1);
        // Scripted after the first click, so that No answers the first question and Yes the
        // second.
        d.then(Dialogs::Answer::Yes);
        ed->RGDefClick(1);
        EXPECT_EQ(d.shown.back().text, "L_Rajout");
        EXPECT_EQ(d.shown.back().caption, "L_PerDef");
    }
    EXPECT_EQ(c->V_Periode.Nbelt, 0);
    GridModel& g = ed->Grille0;
    // Twelve months plus three rows: the click answered with No added none, or there would be
    // more.
    EXPECT_EQ(g.RowCount(), 15);
    EXPECT_EQ(g.Cells(3, 12), TDefCalendrierFrm::AffJourMois(1, 12));
    // December ends on 1 January, so its end month wraps to 1 and its length still comes out as 31
    // days rather than negative.
    EXPECT_EQ(g.Cells(4, 12), TDefCalendrierFrm::AffJourMois(1, 1));
    EXPECT_EQ(g.Cells(7, 12), "31");
    EXPECT_TRUE(ed->LabelModifieVisible());
}

// Three periods; the need uses the first and the last, so the middle one may go.
class StoredPeriods : public CalendarWindows {
protected:
    // Both point into the loaded data and hold until reread(); after it, go through V_Calendrier
    // and V_Culture.
    CL_Calendrier* c = nullptr;
    CL_Atelier* crop = nullptr;
    void SetUp() override {
        CalendarWindows::SetUp();
        c = calendar("Ete", {"A", "B", "C"});
        // Row 1 of the need stays at 0, which is what leaves "B" free to be deleted.
        crop = cropWithNeed(c, {0, 2});
        openEditorOn(c);
    }
    const CL_BesTrav* need() const { return crop->V_BesTrav[0]; }
    // Deletes "B" in the grid and leaves the change unstored, so that each test can choose how it
    // ends.
    void deleteMiddle() {
        GridModel& g = ed->Grille0;
        // Column 1 marks a period in use with a star; an empty cell means the row may be deleted.
        EXPECT_EQ(g.Cells(1, 1), "*");
        EXPECT_EQ(g.Cells(1, 2), "");
        // The delete button works on the current row, so the cursor goes to "B" first.
        g.userMoveTo(2, 2);
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        ed->BtSupClick();
        EXPECT_EQ(g.Cells(2, 2), "C");
        // The rows below move up and are numbered again: "C" was row 3 and is now 2.
        EXPECT_EQ(g.Cells(0, 2), "2");
        EXPECT_TRUE(ed->LabelModifieVisible());
    }
};

TEST_F(StoredPeriods, DeletingAnUnusedPeriodAndStoringKeepsTheOtherRowsOnTheirPeriods) {
    deleteMiddle();
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        FrenchTables french;
        ed->BtBnStockerClick();
        // The caption is in Latin-1, where E9 is e acute. The literal is split because a hex
        // escape takes every hex digit that follows, and the "e" of "es" is one.
        EXPECT_EQ(d.shown.back().caption, "Donn\xE9" "es modifi\xE9" "es");
    }
    EXPECT_FALSE(ed->LabelModifieVisible());
    EXPECT_EQ(names(*c), (std::vector<std::string>{"A", "C"}));
    ASSERT_EQ(need()->Besoins->NbLigne, 2);
    // The period count kept in the need has to follow the number of matrix rows.
    EXPECT_EQ(need()->NbPeriodeCal, 2);
    EXPECT_EQ(row(need(), 0), (std::vector<float>{10, 11, 12}));
    // The values of "C" moved from row 2 to row 1 with their period. Dropping the last row instead
    // would have left the zeros of "B" here.
    EXPECT_EQ(row(need(), 1), (std::vector<float>{30, 31, 32}));
    // And so in the file.
    reread();
    // Fetched from the new data, since crop belongs to those replaced by reread().
    const CL_BesTrav* read = V_Culture[0]->V_BesTrav[0];
    EXPECT_EQ(names(*V_Calendrier[0]), (std::vector<std::string>{"A", "C"}));
    ASSERT_EQ(read->Besoins->NbLigne, 2);
    EXPECT_EQ(row(read, 1), (std::vector<float>{30, 31, 32}));
}

TEST_F(StoredPeriods, NoAtTheStoreQuestionBringsThePeriodsBackAndLeavesTheMatrices) {
    deleteMiddle();
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::No);
        ed->BtBnStockerClick();
    }
    GridModel& g = ed->Grille0;
    // The rows are filled again from the calendar, which the deletion had not reached, so "B" is
    // back between its neighbours.
    EXPECT_EQ(g.Cells(2, 2), "B");
    EXPECT_EQ(g.Cells(2, 3), "C");
    EXPECT_FALSE(ed->LabelModifieVisible());
    EXPECT_EQ(names(*c), (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_EQ(need()->Besoins->NbLigne, 3);
    EXPECT_EQ(row(need(), 2), (std::vector<float>{30, 31, 32}));
}

TEST_F(StoredPeriods, CleaningRemovesOnlyTheUnusedPeriods) {
    ed->BtBnVideToutClick();  // asks nothing
    GridModel& g = ed->Grille0;
    EXPECT_EQ(g.Cells(2, 1), "A");
    EXPECT_EQ(g.Cells(2, 2), "C");
    // "C" moved up to row 2, so its old row must be empty and not show it twice.
    EXPECT_EQ(g.Cells(2, 3), "");
    EXPECT_TRUE(ed->FormCloseQuery());  // closing stores without a question
    EXPECT_EQ(names(*c), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(row(need(), 1), (std::vector<float>{30, 31, 32}));
}

TEST_F(CalendarWindows, CleaningACalendarWhosePeriodsAreAllUsedDeletesNothing) {
    CL_Calendrier* c = calendar("Ete", {"A", "B"});
    CL_Atelier* crop = cropWithNeed(c, {0, 1});
    openEditorOn(c);
    ed->BtBnVideToutClick();
    EXPECT_EQ(ed->Grille0.Cells(2, 2), "B");
    // With nothing removed, the cleaning must not mark the calendar as modified either.
    EXPECT_FALSE(ed->LabelModifieVisible());
    EXPECT_TRUE(ed->FormCloseQuery());
    EXPECT_EQ(names(*c), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(row(crop->V_BesTrav[0], 1), (std::vector<float>{20, 21, 22}));
}

TEST_F(CalendarWindows, ClosingWithABadRowKeepsTheWindowOpenWithTheLog) {
    CL_Calendrier* c = calendar("Ete", {"A"});
    openEditorOn(c);
    GridModel& g = ed->Grille0;
    // Row 2 is the first row below the only period, so typing there starts a new one. It gets a
    // name and hours but no dates and no share.
    type(g, 2, 2, "Neuf", 5, 2);
    type(g, 5, 2, "8", 2, 3);
    ScriptedDialogs d;
    EXPECT_FALSE(ed->FormCloseQuery());
    // One line for each thing lacking, in this order: start, end, share. The hours were typed and
    // the stored row 1 is sound, so neither adds a line.
    EXPECT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{"L_PasDeb", "L_PasFin", "L_DispoBizarre"}));
    EXPECT_EQ(c->V_Periode.Nbelt, 1);  // nothing stored
    EXPECT_TRUE(ed->LabelModifieVisible());

    // Fixed, the close stores the new period.
    type(g, 3, 2, "0102", 4, 2);
    // Dates are typed as day then month: "0102" is 1 February and "0103" 1 March, hence the 28
    // days expected below.
    type(g, 4, 2, "0103", 6, 2);
    type(g, 6, 2, "80", 2, 3);
    EXPECT_TRUE(ed->FormCloseQuery());
    ASSERT_EQ(c->V_Periode.Nbelt, 2);
    EXPECT_EQ(c->V_Periode[1]->Nom, "Neuf");
    // Periods are numbered from 0, so the second one has No 1.
    EXPECT_EQ(c->V_Periode[1]->No, 1);
    EXPECT_EQ(c->V_Periode[1]->Duree, 28);
}

TEST_F(CalendarWindows, ACalendarStoredThroughTheEditorIsReadBackIdentical) {
    {
        ScriptedDialogs d;
        d.type("Quinzaines");
        // With no calendar yet, entry 0 is "[...]", which creates one and opens the editor on it.
        m->click(0);
        d.then(Dialogs::Answer::Yes);
        // Choice 2 makes two periods a month, 24 rows, where choice 1 makes twelve.
        ed->RGDefClick(2);
    }
    GridModel& g = ed->Grille0;
    type(g, 5, 1, "7.5", 6, 1);
    type(g, 6, 1, "90", 6, 1);
    // Copies the hours and the share of the current row to the rows below. The edits above
    // therefore end in row 1; the last period is checked for both values further down.
    ed->BtRecopBasClick();
    EXPECT_EQ(g.Cells(5, 24), g.Cells(5, 1));
    // Grid row 3 is period 2, since rows count from 1 and periods from 0.
    type(g, 2, 3, "Fevrier debut", 2, 1);
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        ASSERT_TRUE(ed->FormCloseQuery());  // closing stores and writes, asking nothing
        EXPECT_TRUE(d.shown.empty());
    }
    // Plain values rather than pointers, so that the copy taken before reread() outlives the
    // periods it describes. The comparison is exact, floats included; 7.5 has an exact binary
    // form.
    struct Period {
        int no;
        std::string name;
        int jd, md, jf, mf, pct;
        float hpj;
        int days;
        bool operator==(const Period&) const = default;
    };
    // Looks up V_Calendrier[0] at each call, so the second call describes the calendar read from
    // the file.
    auto periods = [] {
        std::vector<Period> out;
        for (CL_Periode* p : V_Calendrier[0]->V_Periode)
            out.push_back({p->No, p->Nom, p->JDeb, p->MDeb, p->JFin, p->MFin, p->PcentDispo, p->HpJ, p->Duree});
        return out;
    };
    const std::vector<Period> before = periods();
    ASSERT_EQ(before.size(), 24u);
    EXPECT_EQ(before[2].name, "Fevrier debut");
    EXPECT_EQ(before[23].pct, 90);
    EXPECT_EQ(before[23].hpj, 7.5f);
    reread();
    ASSERT_EQ(V_Calendrier.Nbelt, 1);
    EXPECT_EQ(V_Calendrier[0]->Nom, "Quinzaines");
    EXPECT_EQ(periods(), before);
}

}  // namespace

namespace {

// A day the month has not, typed into a date column of a stored period.
struct RefusedDate {
    // Also ends the generated test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    int col;
    const char* text;
    friend void PrintTo(const RefusedDate& r, std::ostream* os) { *os << r.name; }
};

// CalendarWindows already is a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class RefusedDates : public CalendarWindows, public ::testing::WithParamInterface<RefusedDate> {
protected:
    // Read in binary mode, so that two results compare byte for byte without line-end translation.
    std::string fileBytes() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

const RefusedDate kRefusedDates[] = {
    {"StartOn31February", 3, "3102"},
    {"EndOn31April", 4, "3104"},
};

}  // namespace

// Typed and left with Tab, the date is refused with its message and keeps the
// cursor; the store button then stores nothing and says nothing is stored.
TEST_P(RefusedDates, KeepTheCursorAndStoreNothing) {
    CL_Calendrier* c = calendar("Ete", {"A"});
    openEditorOn(c);
    // Taken after openEditorOn, which writes the file itself; an earlier copy would differ for
    // that reason alone.
    const std::string stored = fileBytes();
    const RefusedDate& bad = GetParam();
    GridModel& g = ed->Grille0;
    // Real key and mouse events go to the view here, because the test is about where Tab and the
    // focus leave the cursor.
    tarvel::qt::GridView& view = *ed->Grille0View;
    ScriptedDialogs d;
    d.okToEveryMessage();
    grid_input::focus(view);
    grid_input::click(view, bad.col, 1);
    // Clears the date shown, up to five characters; what remained would mix with the typed digits
    // and fail the cell check below.
    for (int i = 0; i < 5; ++i) grid_input::key(view, Qt::Key_Backspace);
    grid_input::keys(view, bad.text);
    grid_input::key(view, Qt::Key_Tab);
    EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(bad.col, 1));
    EXPECT_EQ(g.Cells(bad.col, 1), bad.text);
    ASSERT_EQ(d.shown.size(), 1u);

    QTest::mouseClick(ed->BtBnStocker, Qt::LeftButton);
    // A store question would offer Yes and No. Only Ok boxes means the refused date stopped the
    // store before it got that far.
    for (const auto& box : d.shown) EXPECT_EQ(box.buttons, Dialogs::Buttons::Ok) << box.text;
    // One message from Tab and one from the store button.
    EXPECT_EQ(d.shown.size(), 2u);
    EXPECT_TRUE(ed->LabelModifieVisible());
    EXPECT_EQ(fileBytes(), stored);
    reread();
    ASSERT_EQ(V_Calendrier.Nbelt, 1);
    // The dates calendar() gave the period, 1/1 to 1/2, are still those in the file.
    const CL_Periode* p = V_Calendrier[0]->V_Periode[0];
    EXPECT_EQ(std::make_pair(p->JDeb, p->MDeb), std::make_pair(1, 1));
    EXPECT_EQ(std::make_pair(p->JFin, p->MFin), std::make_pair(1, 2));
}

INSTANTIATE_TEST_SUITE_P(Columns, RefusedDates, ::testing::ValuesIn(kRefusedDates),
                         [](const auto& info) { return std::string(info.param.name); });
