#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "activity/item_picker_editor.h"
#include "activity_editor_fixture.h"
#include "activity_test_support.h"
#include "model/dictionary_removals.h"
#include "tree_model.h"
#include "common/error_log.h"
#include "support/french_tables.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::ui::ActivityPart;

namespace {

// The editor driven without any window.
class ActivityEditor : public ActivityFixture<HeadlessActivityForm> {
protected:
    Editor& editor() override { return f->editor; }
    Editor& e() { return f->editor; }

    CL_Atelier* open(CL_Vecteur<CL_Atelier>& v) {
        CL_Atelier* a = v[0];
        f->open(a);
        return a;
    }
    // A tab chosen by the user; choosing the tab shown does nothing.
    bool chooseTab(int tag) { return e().currentTab() == tag || e().tabChosen(tag); }
    bool close() { return f->FormCloseQuery(); }
};

TEST_F(ActivityEditor, TabsFollowTheNature) {
    struct Case {
        CL_Vecteur<CL_Atelier>* v;
        bool valInv, avance, prodImmo, prodImmoEnabled, parPied;
        std::vector<std::string> titles;
    } cases[] = {
        {&V_Animaux, true, false, false, false, false, {"L_Avant1", "  1", "  2"}},
        {&V_Culture, false, true, true, true, true, {"L_Avant1", "  1", "  2"}},
        {&V_Vivrier, false, true, true, false, true, {"L_Avant1", "  1", "  2", "  3", "  4"}},
        {&V_Perenne, false, true, true, true, true, {"L_Avant1", "   1", "   2 -  3", "   4 -  7", "   8 ..."}},
    };
    for (const Case& c : cases) {
        CL_Atelier* a = open(*c.v);
        SCOPED_TRACE(a->Nom);
        const Editor::Display& d = e().display;
        EXPECT_EQ(d.tabVisible[Editor::kValInv], c.valInv);
        EXPECT_EQ(d.tabVisible[Editor::kAvance], c.avance);
        EXPECT_EQ(d.tabVisible[Editor::kProdImmo], c.prodImmo);
        EXPECT_EQ(d.tabEnabled[Editor::kProdImmo], c.prodImmoEnabled);
        for (int t : {Editor::kPiedHa, Editor::kProdPied, Editor::kChPied}) EXPECT_EQ(d.tabVisible[t], c.parPied);
        std::vector<std::string> shown;
        for (int col = 5; col < grid(Editor::kProduits).ColCount(); ++col)
            shown.push_back(grid(Editor::kProduits).Cells(col, 0));
        EXPECT_EQ(shown, c.titles);
        EXPECT_EQ(grid(Editor::kVolume).Cells(6, 0), "L_Avant1");
        EXPECT_EQ(e().currentTab(), Editor::kProduits);
        ASSERT_TRUE(close());
    }
}

// In the volume charges the picker button opens the product list in column 2 and
// the charges in column 4: its caption says which, from the tab's first cell on.
// Tabs without a picker disable or hide it, and some refuse "Vider" or copying.
TEST_F(ActivityEditor, PickerButtonAndCommandsFollowTheTab) {
    open(V_Culture);
    const Editor::Display& d = e().display;
    ASSERT_TRUE(chooseTab(Editor::kVolume));
    ASSERT_EQ(grid(Editor::kVolume).Col(), 2);
    const std::string produit = d.pickerCaption;
    EXPECT_EQ(produit, "L_Produit");
    grid(Editor::kVolume).userMoveTo(4, 1);
    EXPECT_EQ(d.pickerCaption, "L_Charge");
    grid(Editor::kVolume).userMoveTo(2, 1);
    EXPECT_EQ(d.pickerCaption, produit);
    ASSERT_TRUE(chooseTab(Editor::kCharges));
    EXPECT_EQ(d.pickerCaption, "L_Charge");
    EXPECT_TRUE(d.pickerVisible && d.pickerEnabled && d.emptyEnabled && d.copyRightEnabled);
    ASSERT_TRUE(chooseTab(Editor::kAvance));
    EXPECT_TRUE(d.pickerVisible);
    EXPECT_FALSE(d.pickerEnabled || d.emptyEnabled || d.copyRightEnabled);
    ASSERT_TRUE(chooseTab(Editor::kPiedHa));
    EXPECT_FALSE(d.pickerVisible);
    EXPECT_TRUE(d.emptyEnabled && d.copyRightEnabled);
    ASSERT_TRUE(chooseTab(Editor::kTravail));
    EXPECT_FALSE(form().AjoutAuto);  // the labour grid's rows are the calendar's periods
}

// Copies to the right start at the first quantity column and fill only the empty
// cells unless "Report Tout" is ticked.
TEST_F(ActivityEditor, CopiesToTheRightFillQuantities) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {0, 0, 0});
    open(V_Culture);
    GridModel& g = grid(Editor::kProduits);
    type(g, 6, 1, "12");
    type(g, 5, 1, "7");
    e().copyRight();
    EXPECT_EQ(g.Cells(6, 1), "12.00");  // filled cells are kept
    EXPECT_EQ(g.Cells(7, 1), "7");
    form().ReportTout = true;
    e().copyRight();
    EXPECT_EQ(g.Cells(6, 1), "7");
    form().ReportTout = false;

    // In the volume charges the charge's unit (column 5) is not copied into the quantities.
    ASSERT_TRUE(chooseTab(Editor::kVolume));
    GridModel& v = grid(Editor::kVolume);
    chooseVolume(v, 1, a->V_Produit[0], engrais);
    v.userMoveTo(5, 1);
    e().copyRight();
    EXPECT_EQ(v.Cells(6, 1), "");
    type(v, 6, 1, "0,5");
    e().copyRight();
    EXPECT_EQ(v.Cells(8, 1), "0.5");
    ASSERT_TRUE(chooseTab(Editor::kProduits));
    ASSERT_EQ(a->V_ChargeVolume.Nbelt, 1);
    EXPECT_EQ(a->V_ChargeVolume[0]->Valeurs, (std::vector<float>{0.5f, 0.5f, 0.5f}));
}

// Copies down stop above the labour grid's totals, which follow the copy.
TEST_F(ActivityEditor, CopiesDownKeepTheLabourTotalsRow) {
    open(V_Culture);
    ASSERT_TRUE(chooseTab(Editor::kTravail));
    GridModel& g = grid(Editor::kTravail);
    ASSERT_EQ(g.RowCount(), 5);  // three periods and the totals
    type(g, 1, 1, "2");
    leave(g, 1, 2);
    g.userMoveTo(1, 1);
    e().copyDown();
    EXPECT_EQ(g.Cells(1, 3), "2.00");
    EXPECT_EQ(g.Cells(1, 4), "6.00");
    EXPECT_EQ(e().display.needsTotal, "6.00");
}

TEST_F(ActivityEditor, ItemGridShowsTwoDecimalsAndRefusesValuesWithoutAnItem) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {10, 0, 12.5f});
    open(V_Culture);
    GridModel& g = grid(Editor::kProduits);
    EXPECT_EQ(g.Cells(2, 1), "Ble");
    EXPECT_EQ(g.Cells(3, 1), ble->Categorie->Nom);
    EXPECT_EQ(g.Cells(4, 1), "kg");
    EXPECT_EQ(g.Cells(5, 1), "10.00");
    EXPECT_EQ(g.Cells(6, 1), "");
    EXPECT_EQ(g.Cells(7, 1), "12.50");
    EXPECT_EQ(g.RowCount(), 4);

    ScriptedDialogs d;
    d.okToEveryMessage();
    {
        FrenchTables french;
        type(g, 5, 2, "3");
        leave(g, 6, 2);
    }
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Pas de produit");
    EXPECT_EQ(d.shown[0].caption, "Erreur");
    EXPECT_EQ(g.Col(), 5);  // the cursor is put back
    choose(g, 2, paille);
    leave(g, 6, 2);
    EXPECT_EQ(d.shown.size(), 1u);
    type(g, 6, 1, "7");
    ASSERT_TRUE(chooseTab(Editor::kCharges));
    ASSERT_EQ(a->V_Produit.Nbelt, 2);
    EXPECT_EQ(a->V_Produit[0]->Valeurs, (std::vector<float>{10, 7, 12.5f}));
    EXPECT_EQ(a->V_Produit[1]->Item, paille);
    EXPECT_EQ(a->V_Produit[1]->Valeurs, (std::vector<float>{3, 0, 0}));
    EXPECT_EQ(a->V_Produit[1]->Flag, 'O');
}

// A quantity or an advance that is no number (a paste, which no cell check sees)
// stops the tab on its cell with the reason; the activity keeps what it had.
TEST_F(ActivityEditor, ValuesThatAreNoNumbersStopTheTab) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {10, 0, 12.5f});
    open(V_Culture);
    ScriptedDialogs d;
    d.okToEveryMessage();
    const struct {
        int tab, col, row;
    } cells[] = {{Editor::kProduits, 6, 1}, {Editor::kAvance, 2, 3}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(chooseTab(c.tab));
        GridModel& g = grid(c.tab);
        const std::vector<float> quantities = a->V_Produit[0]->Valeurs;
        for (const char* hostile : {"12abc", "1e300", "1.2.3"}) {
            g.setCell(c.col, c.row, hostile);
            form().showModified(true);
            EXPECT_FALSE(chooseTab(Editor::kCharges)) << hostile;
            ASSERT_FALSE(d.shown.empty());
            EXPECT_EQ(d.shown.back().text, "Ce n'est pas un nombre");
            EXPECT_EQ(std::make_pair(g.Col(), g.Row()), std::make_pair(c.col, c.row));
            EXPECT_EQ(a->V_Produit[0]->Valeurs, quantities);
            EXPECT_EQ(a->V_EEF.Nbelt, 0);
        }
        g.setCell(c.col, c.row, "7");
        form().showModified(true);
        ASSERT_TRUE(chooseTab(Editor::kCharges));
    }
    EXPECT_EQ(a->V_Produit[0]->Valeurs, (std::vector<float>{10, 7, 12.5f}));
    ASSERT_EQ(a->V_EEF.Nbelt, 1);
    EXPECT_EQ(a->V_EEF[0]->Valeur, 7);
}

// The volume charges' list of product lines writes into that tab's grid: it hides when
// the tab is left, and when another activity comes, but stays while the tab refuses to
// be left (its row is still to mend).
TEST_F(ActivityEditor, TheVolumeProductListHidesWithItsTab) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {10, 0, 0});
    open(V_Culture);
    bool listShown = false;
    e().hideProductList = [&listShown] { listShown = false; };
    ASSERT_TRUE(chooseTab(Editor::kVolume));
    listShown = true;  // its button pressed on the product column
    ScriptedDialogs d;
    d.okToEveryMessage();
    GridModel& v = grid(Editor::kVolume);
    chooseVolume(v, 1, a->V_Produit[0], engrais);
    v.setCell(6, 1, "12abc");
    form().showModified(true);
    EXPECT_FALSE(chooseTab(Editor::kCharges));
    EXPECT_TRUE(listShown);
    v.setCell(6, 1, "3");
    form().showModified(true);
    ASSERT_TRUE(chooseTab(Editor::kCharges));
    EXPECT_FALSE(listShown);

    ASSERT_TRUE(chooseTab(Editor::kVolume));
    listShown = true;
    ASSERT_TRUE(close());
    open(V_Culture);
    EXPECT_FALSE(listShown);
}

// Rows deleted or emptied are marked and leave the activity when the tab is left;
// the question refused keeps them.
TEST_F(ActivityEditor, DeletedAndEmptiedRowsLeaveTheActivity) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {1, 0, 0});
    addLine(a->V_Produit, paille, {2, 0, 0});
    addLine(a->V_Charge, engrais, {3, 0, 0});
    open(V_Culture);
    GridModel& g = grid(Editor::kProduits);
    g.userMoveTo(5, 1);
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::No);
        e().deleteRow();
    }
    EXPECT_EQ(g.Cells(2, 1), "Ble");
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        e().deleteRow();
    }
    EXPECT_EQ(g.Cells(2, 1), "Paille");
    ASSERT_TRUE(chooseTab(Editor::kCharges));
    ASSERT_EQ(a->V_Produit.Nbelt, 1);
    EXPECT_EQ(a->V_Produit[0]->Item, paille);
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        e().emptyGrid();
    }
    EXPECT_EQ(grid(Editor::kCharges).Cells(2, 1), "");
    ASSERT_TRUE(chooseTab(Editor::kProduits));
    EXPECT_EQ(a->V_Charge.Nbelt, 0);
}

// A product picked onto a line not stored, then deleted in its grid (nothing stored
// used it): the line leaves before the store, said once; the picker's tree, filled
// before, places nothing more of it.
TEST_F(ActivityEditor, ALineNotStoredLeavesWithTheItemItNames) {
    auto* colza = new CL_Item;
    colza->Nom = "Colza";
    colza->Categorie = ble->Categorie;
    colza->NoCategorie = ble->NoCategorie;
    V_Produit.insNouveau(colza);
    CL_Atelier* a = open(V_Culture);
    tarvel::ui::ItemPickerEditor picker{tarvel::ui::programEditorServices()};
    picker.entryForm = f.get();
    picker.placed = [this] { e().keepLinesToItemsThere(); };
    tarvel::platform::TreeModel tree;
    std::string title;
    ASSERT_TRUE(picker.fillFor(tree, title));
    GridModel& g = grid(Editor::kProduits);
    g.userMoveTo(2, 1);
    picker.chosen(nodeNamed(tree, "Colza"));
    ASSERT_EQ(g.Cells(2, 1), "Colza");
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, colza));
    g.userMoveTo(2, 2);
    picker.chosen(nodeNamed(tree, "Colza"));
    EXPECT_EQ(g.Cells(2, 2), "");
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_TRUE(close());
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_NE(d.shown[0].text.find("Colza"), std::string::npos) << d.shown[0].text;
    EXPECT_EQ(a->V_Produit.Nbelt, 0);
}

TEST_F(ActivityEditor, RowChecksWriteTheirLinesAndKeepTheTab) {
    CL_Atelier* a = V_Culture[0];
    CL_ItemParAtelier* product = addLine(a->V_Produit, ble, {0, 1, 0});
    open(V_Culture);
    ASSERT_TRUE(chooseTab(Editor::kVolume));
    GridModel& g = grid(Editor::kVolume);
    ScriptedDialogs d;
    d.okToEveryMessage();
    FrenchTables french;
    // A product and no charge nor quantity: refused with the name of the grid's tab.
    chooseVolume(g, 1, product, nullptr);
    f->refreshed.clear();
    EXPECT_FALSE(chooseTab(Editor::kExter));
    EXPECT_EQ(e().currentTab(), Editor::kVolume);
    EXPECT_EQ(f->refreshed, std::vector<ActivityPart>{ActivityPart::CurrentTab});  // the tab left shown again
    EXPECT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{"Charges f(quantit\xe9) ligne 1 : pas de quantit\xe9"}));
    // A quantity typed before the product is refused and emptied.
    type(g, 7, 2, "4");
    leave(g, 8, 2);
    EXPECT_EQ(g.Cells(7, 2), "");
    EXPECT_EQ(form().ColGrille[2], 3);
    EXPECT_EQ(form().LigneGrille[2], 2);
    // A quantity and no charge is refused too: the data file keeps no volume line without its charge.
    g.clearRows(1);
    form().ColGrille[2] = 2;
    form().LigneGrille[2] = 1;
    chooseVolume(g, 1, product, nullptr);
    type(g, 6, 1, "3");
    leave(g, 7, 1);
    EXPECT_FALSE(chooseTab(Editor::kExter));
    EXPECT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{"Charges f(quantit\xe9) ligne 1 : pas de charge"}));
    // With a charge and no quantity the line passes: the charge's unit is a filled cell.
    g.clearRows(1);
    form().ColGrille[2] = 2;
    form().LigneGrille[2] = 1;
    chooseVolume(g, 1, product, engrais);
    EXPECT_TRUE(chooseTab(Editor::kExter));
    ASSERT_EQ(a->V_ChargeVolume.Nbelt, 1);
    EXPECT_EQ(a->V_ChargeVolume[0]->Charge, engrais);

    // A row needs its item's name: the remembered cell (the name) is refused
    // first, then the row is named by the data-entry window's format.
    GridModel& x = grid(Editor::kExter);
    choose(x, 1, co2);
    x.setCell(2, 1, "");
    x.setCell(5, 1, "1");
    form().showModified(true);
    EXPECT_FALSE(chooseTab(Editor::kProduits));
    EXPECT_EQ(tarvel::errorLog().lines(),
              (std::vector<std::string>{"Externalit\xe9s ligne 1 : pas de quantit\xe9", "Ligne 1 : pas de nom"}));
}

// A translated tab caption names the grid in the messages.
TEST_F(ActivityEditor, MessagesNameTheGridByItsCaption) {
    CL_Atelier* a = V_Culture[0];
    CL_ItemParAtelier* product = addLine(a->V_Produit, ble, {0, 1, 0});
    e().tabTitles[Editor::kVolume] = "Volume charges";
    open(V_Culture);
    ASSERT_TRUE(chooseTab(Editor::kVolume));
    ScriptedDialogs d;
    d.okToEveryMessage();
    FrenchTables french;
    chooseVolume(grid(Editor::kVolume), 1, product, nullptr);
    EXPECT_FALSE(chooseTab(Editor::kExter));
    EXPECT_EQ(tarvel::errorLog().lines(), (std::vector<std::string>{"Volume charges ligne 1 : pas de quantit\xe9"}));
}

// The immobilised production needs the amortization's start and duration once
// it has a value; both are stored with it.
TEST_F(ActivityEditor, ImmobilisedProductionNeedsItsAmortization) {
    CL_Atelier* a = V_Culture[0];
    a->DurAmor = 5;
    open(V_Culture);
    const Editor::Display& shown = e().display;
    EXPECT_EQ(shown.amortizationDuration, "5");
    EXPECT_EQ(shown.amortizationStart, "0");  // a duration without start starts at 0
    EXPECT_FALSE(shown.amortizationReadOnly);
    ASSERT_TRUE(chooseTab(Editor::kProdImmo));
    GridModel& g = grid(Editor::kProdImmo);
    ScriptedDialogs d;
    d.okToEveryMessage();
    FrenchTables french;
    e().display.amortizationDuration = "0";
    e().display.amortizationStart = "x";
    type(g, 2, 1, "300");
    leave(g, 2, 2);
    EXPECT_FALSE(chooseTab(Editor::kProduits));
    const std::vector<std::string> lines = tarvel::errorLog().lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], lines[2]);  // the grid named before each problem
    EXPECT_NE(lines[1], lines[3]);
    e().display.amortizationDuration = "6";
    e().display.amortizationStart = "2";
    ASSERT_TRUE(chooseTab(Editor::kProduits));
    EXPECT_EQ(a->DurAmor, 6);
    EXPECT_EQ(a->DebAmor, 2);
    EXPECT_EQ(a->PImmoExiste, 1);
    EXPECT_EQ(a->PImmo, (std::vector<float>{0, 300, 0}));
    EXPECT_EQ(a->PImmoFamExiste, 0);

    // A pluriannual crop shows the fields without letting them be typed.
    open(V_Vivrier);
    EXPECT_TRUE(e().display.amortizationReadOnly);
}

TEST_F(ActivityEditor, AdvancesBecomeRunsAndSideTotalsShowCharges) {
    CL_Atelier* a = V_Vivrier[0];
    addLine(a->V_Charge, engrais, {0, 200, 0, 0, 10});  // 500 per t, 1000 kg per t: 0.5 per kg
    open(V_Vivrier);
    ASSERT_TRUE(chooseTab(Editor::kAvance));
    std::vector<std::string> side;
    GridModel& s = e().advanceSide();
    for (int r = 0; r < s.RowCount(); ++r) side.push_back(s.Cells(0, r) + "|" + s.Cells(1, r));
    EXPECT_EQ(side, (std::vector<std::string>{"L_Avant1|0", "   1|100", "   2|0", "   3|0", "   4|5"}));
    GridModel& g = grid(Editor::kAvance);
    for (int m : {1, 2, 3}) type(g, 2, m, "100");
    for (int m : {6, 7, 8}) type(g, 2, m, "200");
    type(g, 1, 3, "50");
    ASSERT_TRUE(chooseTab(Editor::kProduits));
    std::vector<std::vector<int>> runs;
    for (CL_EEF* r : a->V_EEF) runs.push_back({r->Debut, r->Fin, static_cast<int>(r->Valeur)});
    EXPECT_EQ(runs, (std::vector<std::vector<int>>{{3, 3, 50}, {13, 15, 100}, {18, 20, 200}}));
    // Emptied again: no run is left.
    ASSERT_TRUE(chooseTab(Editor::kAvance));
    EXPECT_EQ(g.Cells(2, 6), "200");
    for (int m : {1, 2, 3, 6, 7, 8}) type(g, 2, m, std::string(3, '\b'));
    type(g, 1, 3, "\b\b");
    ASSERT_TRUE(chooseTab(Editor::kProduits));
    EXPECT_EQ(a->V_EEF.Nbelt, 0);
}

TEST_F(ActivityEditor, LabourTabKeepsOneNeedPerCalendar) {
    CL_Atelier* a = open(V_Culture);
    ASSERT_TRUE(chooseTab(Editor::kTravail));
    tarvel::platform::ListModel& list = e().LBCalendrier;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.text(2), "[...]");
    EXPECT_EQ(e().chosenCalendar(), mois);
    GridModel& g = grid(Editor::kTravail);
    EXPECT_EQ(g.RowCount(), 5);
    EXPECT_EQ(g.Cells(0, 2), "P2");
    EXPECT_EQ(e().display.calendarShown, "Mois");
    ASSERT_NE(e().BesTravEnCours, nullptr);
    EXPECT_EQ(a->V_BesTrav.Nbelt, 0);  // a new need waits for its hours

    // Hours typed, the cursor leaves the cell, then another calendar is chosen: kept.
    type(g, 1, 1, "10");
    type(g, 2, 3, "1,5");
    leave(g, 3, 3);
    EXPECT_EQ(g.Cells(1, 4), "10.00");
    EXPECT_EQ(e().display.needsTotal, "11.50");
    list.userSelect(1);
    ASSERT_EQ(a->V_BesTrav.Nbelt, 1);
    EXPECT_FLOAT_EQ(a->V_BesTrav[0]->Besoins->Val(0, 0), 10);
    EXPECT_FLOAT_EQ(a->V_BesTrav[0]->Besoins->Val(2, 1), 1.5f);
    EXPECT_EQ(e().chosenCalendar(), semaines);  // the calendar clicked, not the first marked
    EXPECT_EQ(list.text(0), "* Mois");
    EXPECT_EQ(list.text(1), "  Semaines");
    EXPECT_EQ(g.RowCount(), 6);

    // Typing then leaving the tab adds the second need.
    type(g, 3, 4, "2");
    ASSERT_TRUE(chooseTab(Editor::kProduits));
    ASSERT_EQ(a->V_BesTrav.Nbelt, 2);
    EXPECT_FLOAT_EQ(a->V_BesTrav[1]->Besoins->Val(3, 2), 2);

    // The calendar gained a period: the old hours in the rows both share.
    auto* p = new CL_Periode;
    p->Nom = "P4";
    mois->V_Periode.insNouveau(p);
    ASSERT_TRUE(chooseTab(Editor::kTravail));
    list.userSelect(0);
    CL_BesTrav* need = e().BesTravEnCours;
    ASSERT_NE(need, nullptr);
    EXPECT_EQ(need->NbPeriodeCal, 4);
    EXPECT_EQ(need->Besoins->NbLigne, 4);
    EXPECT_FLOAT_EQ(need->Besoins->Val(2, 1), 1.5f);
    EXPECT_EQ(g.Cells(2, 3), "1.50");
    EXPECT_EQ(g.Cells(0, 5), "   Total Annuel");

    // Deleting the need of the selected calendar takes its mark away.
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        e().deleteNeed();
    }
    EXPECT_EQ(a->V_BesTrav.Nbelt, 1);
    EXPECT_EQ(list.text(0), "  Mois");
    ASSERT_TRUE(chooseTab(Editor::kProduits));
    EXPECT_EQ(a->V_BesTrav.Nbelt, 1);

    // "[...]" with a bad row in the current grid opens nothing.
    int opened = 0;
    e().openCalendars = [&opened] { ++opened; };
    ScriptedDialogs d;
    d.okToEveryMessage();
    type(grid(Editor::kProduits), 5, 1, "4");
    leave(grid(Editor::kProduits), 6, 1);
    list.userSelect(2);
    EXPECT_EQ(opened, 0);
    grid(Editor::kProduits).setCell(5, 1, "");
    e().LBCalendrierClick();
    EXPECT_EQ(opened, 1);
}

// A calendar without periods shows nothing to type into.
TEST_F(ActivityEditor, ACalendarWithoutPeriodsIsRefused) {
    auto* empty = new CL_Calendrier;
    empty->Nom = "Vide";
    V_Calendrier.insNouveau(empty);
    open(V_Culture);
    ASSERT_TRUE(chooseTab(Editor::kTravail));
    ScriptedDialogs d;
    d.okToEveryMessage();
    e().LBCalendrier.userSelect(2);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "L_CalSansPeriode");
    EXPECT_EQ(e().BesTravEnCours, nullptr);
    EXPECT_EQ(grid(Editor::kTravail).Cells(0, 1), "");
}

TEST_F(ActivityEditor, CalendarsChangedInTheirManagerAreShownOnReturn) {
    open(V_Culture);
    ASSERT_TRUE(chooseTab(Editor::kTravail));
    tarvel::platform::ListModel& list = e().LBCalendrier;
    list.userSelect(1);
    ASSERT_EQ(e().chosenCalendar(), semaines);
    // The manager deletes the calendar shown and makes another one.
    e().openCalendars = [this] {
        V_Calendrier.sup(semaines);
        semaines = nullptr;
        auto* c = new CL_Calendrier;
        c->Nom = "Quinzaines";
        V_Calendrier.insNouveau(c);
    };
    list.userSelect(2);
    EXPECT_EQ(e().BesTravEnCours, nullptr);
    EXPECT_EQ(grid(Editor::kTravail).Cells(0, 1), "");
    // A stale entry names no calendar, so nothing reaches the deleted one.
    list.setItemIndex(1);
    EXPECT_EQ(e().chosenCalendar(), nullptr);
    form().FormActivate();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.text(1), "  Quinzaines");
    EXPECT_EQ(e().chosenCalendar(), mois);
    EXPECT_EQ(grid(Editor::kTravail).Cells(0, 1), "P1");
}

// The manager opened from the main window while the editor shows a new need
// with hours typed: the need's calendar is deleted there and another one made.
TEST_F(ActivityEditor, ANewNeedGoesWithItsCalendarDeletedWhileTheEditorIsOpen) {
    CL_Atelier* a = open(V_Culture);
    ASSERT_TRUE(chooseTab(Editor::kTravail));
    tarvel::platform::ListModel& list = e().LBCalendrier;
    list.userSelect(1);
    GridModel& g = grid(Editor::kTravail);
    type(g, 1, 1, "10");
    leave(g, 2, 1);
    V_Calendrier.sup(semaines);
    semaines = nullptr;
    auto* c = new CL_Calendrier;
    c->Nom = "Quinzaines";
    V_Calendrier.insNouveau(c);

    ScriptedDialogs d;
    d.okToEveryMessage();
    form().FormActivate();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Revoir Calendrier de Travail");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.text(1), "  Quinzaines");
    EXPECT_EQ(e().chosenCalendar(), mois);
    EXPECT_EQ(g.Cells(0, 1), "P1");
    EXPECT_EQ(g.Cells(1, 1), "");
    // Nothing is stored for the deleted calendar, nor given to the new one.
    ASSERT_TRUE(chooseTab(Editor::kProduits));
    EXPECT_EQ(a->V_BesTrav.Nbelt, 0);
}

// The same, the editor's next command a store with no activation before: the need
// of the calendar gone is not stored (the calendar is deleted through its routine).
TEST_F(ActivityEditor, ANewNeedOfACalendarGoneIsNotStoredByTheNextStore) {
    CL_Atelier* a = open(V_Culture);
    ASSERT_TRUE(chooseTab(Editor::kTravail));
    e().LBCalendrier.userSelect(1);
    GridModel& g = grid(Editor::kTravail);
    type(g, 1, 1, "10");
    leave(g, 2, 1);
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), programDataSet().V_Calendrier, semaines));
    semaines = nullptr;
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_TRUE(close());
    EXPECT_EQ(a->V_BesTrav.Nbelt, 0);
    ASSERT_FALSE(d.shown.empty());
    EXPECT_EQ(d.shown[0].text, "Revoir Calendrier de Travail");
}

TEST_F(ActivityEditor, RefusedStoreKeepsEditsAndCatchCropAloneWritesTheFile) {
    CL_Atelier* a = open(V_Culture);
    GridModel& g = grid(Editor::kProduits);
    {
        ScriptedDialogs d;
        d.okToEveryMessage();
        typeUnnamedRow(g, ble);
        EXPECT_FALSE(close());
        EXPECT_EQ(g.Cells(5, 1), "9.00");
        EXPECT_TRUE(form().LabelModifieVisible());
        EXPECT_EQ(a->V_Produit.Nbelt, 0);
    }
    g.setCell(2, 1, "Ble");
    ASSERT_TRUE(close());
    ASSERT_EQ(a->V_Produit.Nbelt, 1);

    std::filesystem::remove(file);
    open(V_Culture);
    e().setCatchCrop(true);
    EXPECT_EQ(e().display.title, "Mais  L_Derobe");
    EXPECT_TRUE(e().display.catchCrop);
    ASSERT_TRUE(close());
    ASSERT_TRUE(std::filesystem::exists(file));
    reread();
    EXPECT_EQ(V_Culture[0]->Derobe, 1);
}

// The data file read again while an activity is shown: the activity and the
// elements of its rows are gone, so the editor lets them go rather than store into them.
TEST_F(ActivityEditor, DataReadAgainDropsTheActivityShown) {
    CL_Atelier* a = V_Culture[0];
    addLine(a->V_Produit, ble, {1, 0, 0});
    ASSERT_TRUE(ES->ecrireFichier());
    open(V_Culture);
    type(grid(Editor::kProduits), 6, 1, "5");
    const auto written = std::filesystem::last_write_time(file);
    NewDataFile::reread();
    // The window comes back: the form framework's step runs first.
    tarvel::model::followAll(programDataSet());
    form().FormActivate();
    EXPECT_EQ(e().Atelier(), nullptr);
    EXPECT_EQ(e().BesTravEnCours, nullptr);
    EXPECT_EQ(grid(Editor::kProduits).Cells(2, 1), "");
    EXPECT_EQ(e().display.title, "");
    EXPECT_TRUE(close());
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    ASSERT_EQ(V_Culture[0]->V_Produit.Nbelt, 1);
    EXPECT_EQ(V_Culture[0]->V_Produit[0]->Valeurs, (std::vector<float>{1, 0, 0}));
}

// The four natures defined through the editor, stored, read back from the file.
TEST_F(ActivityEditor, FourNaturesRoundTripThroughTheFile) {
    struct Expected {
        std::string name;
        std::vector<float> product, charge, volume, exter;
        std::vector<std::vector<int>> runs;
        float hours;
    };
    std::vector<Expected> expected;
    for (CL_Vecteur<CL_Atelier>* v : {&V_Culture, &V_Animaux, &V_Perenne, &V_Vivrier}) {
        CL_Atelier* a = open(*v);
        const int n = a->NbPhase;
        Expected x{a->Nom, std::vector<float>(n, 0), std::vector<float>(n, 0), std::vector<float>(n, 0),
                   std::vector<float>(n, 0), {}, 0};
        x.product[1] = 80;
        x.charge[0] = 1.5f;
        x.volume[n - 1] = 0.25f;
        x.exter[1] = 3;
        choose(grid(Editor::kProduits), 1, ble);
        type(grid(Editor::kProduits), 6, 1, "80");
        ASSERT_TRUE(chooseTab(Editor::kCharges));
        choose(grid(Editor::kCharges), 1, engrais);
        type(grid(Editor::kCharges), 5, 1, "1.5");
        ASSERT_TRUE(chooseTab(Editor::kVolume));
        chooseVolume(grid(Editor::kVolume), 1, a->V_Produit[0], semence);
        type(grid(Editor::kVolume), 5 + n, 1, "0,25");
        ASSERT_TRUE(chooseTab(Editor::kExter));
        choose(grid(Editor::kExter), 1, co2);
        type(grid(Editor::kExter), 6, 1, "3");
        if (a->Nature != 14) {
            ASSERT_TRUE(chooseTab(Editor::kAvance));
            type(grid(Editor::kAvance), 2, 4, "120");
            type(grid(Editor::kAvance), 2, 5, "120");
            x.runs = {{16, 17, 120}};
        }
        ASSERT_TRUE(chooseTab(Editor::kTravail));
        type(grid(Editor::kTravail), 1, 2, "6.5");
        x.hours = 6.5f;
        ASSERT_TRUE(chooseTab(Editor::kProduits));
        ASSERT_TRUE(close());
        expected.push_back(x);
    }
    reread();
    std::vector<CL_Atelier*> read = {V_Culture[0], V_Animaux[0], V_Perenne[0], V_Vivrier[0]};
    for (size_t i = 0; i < read.size(); ++i) {
        CL_Atelier* a = read[i];
        const Expected& x = expected[i];
        SCOPED_TRACE(x.name);
        ASSERT_EQ(a->Nom, x.name);
        ASSERT_EQ(a->V_Produit.Nbelt, 1);
        EXPECT_EQ(a->V_Produit[0]->Item->Nom, "Ble");
        EXPECT_EQ(a->V_Produit[0]->Valeurs, x.product);
        ASSERT_EQ(a->V_Charge.Nbelt, 1);
        EXPECT_EQ(a->V_Charge[0]->Item->Nom, "Engrais");
        EXPECT_EQ(a->V_Charge[0]->Valeurs, x.charge);
        ASSERT_EQ(a->V_ChargeVolume.Nbelt, 1);
        EXPECT_EQ(a->V_ChargeVolume[0]->LigneProduit, a->V_Produit[0]);
        EXPECT_EQ(a->V_ChargeVolume[0]->Charge->Nom, "Semence");
        EXPECT_EQ(a->V_ChargeVolume[0]->Valeurs, x.volume);
        ASSERT_EQ(a->V_Externalite.Nbelt, 1);
        EXPECT_EQ(a->V_Externalite[0]->Valeurs, x.exter);
        std::vector<std::vector<int>> runs;
        for (CL_EEF* r : a->V_EEF) runs.push_back({r->Debut, r->Fin, static_cast<int>(r->Valeur)});
        EXPECT_EQ(runs, x.runs);
        ASSERT_EQ(a->V_BesTrav.Nbelt, 1);
        EXPECT_EQ(a->V_BesTrav[0]->Calendrier->Nom, "Mois");
        EXPECT_FLOAT_EQ(a->V_BesTrav[0]->Besoins->Val(1, 0), x.hours);
        EXPECT_TRUE(a->V_BesTrav[0]->Besoins->Val(0, 0) == 0);
    }
    // The perennial shows its species' phase titles again.
    open(V_Perenne);
    EXPECT_EQ(grid(Editor::kProduits).Cells(8, 0), "   4 -  7");
    EXPECT_EQ(grid(Editor::kProduits).Cells(6, 1), "80.00");
}

}  // namespace
