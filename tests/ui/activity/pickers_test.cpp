/*
 * Tests two tree pickers that serve the activity editor: one writes the chosen item into the
 * current grid row, the other copies a labour need from one activity to another. Both work on the
 * program's global data set, which is purged before and after each test. A choice is made by
 * selecting a tree node and double-clicking it; the outcome depends on the grid's tag, the cursor
 * and the answers queued in the dialogs. A small editor form and a few callbacks take the place of
 * the real editor and record what the pickers ask of it.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QEvent>
#include <QPushButton>
#include <map>
#include <string>
#include <vector>

#include "activity/TTVChoixCalendrierFrm.h"
#include "activity/TTVChoixItemFrm.h"
#include "activity_test_support.h"
#include "forms/TForme00Frm.h"
#include "grid_model.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "qt/beside_keeper.h"
#include "qt/grid_view.h"
#include "qt/qt_text.h"
#include "support/scripted_dialogs.h"
#include "support/french_tables.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::platform::TreeNode;

namespace {

// Dialog texts are cp1252 while the accented literals in these tests are UTF-8, so they would not
// match without this conversion.
std::string utf8(const std::string& cp1252) { return tarvel::qt::toQString(cp1252).toStdString(); }

// A stand-in for the activity editor: item grids of the tabs 0, 2, 9 and 10
// whose rows carry their item lines in column 0, and the picker button.
class TEditeurEssai : public TForme00Frm {
public:
    std::map<int, GridModel*> grilles;
    QPushButton* BtBnProduit = nullptr;

    // Each grid gets the tag the picker uses to find the family and the item column. The map keeps
    // plain pointers to the grids' models, and the button has the form as parent, so Qt deletes
    // it.
    TEditeurEssai() {
        for (int tag : {0, 2, 9, 10}) {
            GridModel& g = newGrid("Grille" + std::to_string(tag), Centre)->grid();
            g.setTag(tag);
            g.setColCount(6);
            g.setRowCount(2);  // the title row and one empty row
            grilles[tag] = &g;
        }
        BtBnProduit = new QPushButton("...", this);
        BtBnProduit->setGeometry(40, 60, 80, 25);
    }
    GridModel& grille(int tag) { return *grilles.at(tag); }
    // The grid of the tab becomes current, its cursor on (col, row).
    GridModel& sur(int tag, int col, int row) {
        GridModel& g = grille(tag);
        GrilleCourante = &g;
        g.setCursor(col, row);
        return g;
    }
};

// A small dictionary of products and charges, an editor whose product grid
// holds one stored line, and the item picker serving it.
class ItemPicker : public ::testing::Test {
protected:
    // The items point to this member, which is why TearDown purges the dictionary while the
    // fixture still exists.
    CL_SystemeUnite kg{"kg", "t", "kt", 1000, 1000};
    CL_Item *ble = nullptr, *orge = nullptr, *mais = nullptr, *azote = nullptr;
    // A plain member that grid 0 refers to by pointer. It is declared before the editor and so
    // outlives the grid.
    CL_ItemParAtelier stored;
    TEditeurEssai editor;
    TTVChoixItemFrm picker;
    std::vector<int> managers;

    // Number and pointer of the category are both set and must name the same one. The category is
    // put into its own list before this is called.
    CL_Item* item(CL_Vecteur<CL_Item>& items, CL_Categorie* cat, const char* name) {
        auto* i = new CL_Item;
        i->Nom = name;
        i->NoCategorie = cat->No;
        i->Categorie = cat;
        i->Systeme = &kg;
        items.insNouveau(i);
        return i;
    }

    void SetUp() override {
        programDataSet().purgeData();
        auto* cereales = new CL_Categorie("Cereales", 0);
        V_CatProduit.insNouveau(cereales);
        ble = item(V_Produit, cereales, "Ble");
        orge = item(V_Produit, cereales, "Orge");
        mais = item(V_Produit, cereales, "Mais");
        auto* engrais = new CL_Categorie("Engrais", 0);
        V_CatCharge.insNouveau(engrais);
        azote = item(V_Charge, engrais, "Azote");

        GridModel& g = editor.grille(0);
        // The title row, the stored line in row 1 and a blank row 2 in which new lines are
        // written.
        g.setRowCount(3);
        // 'O' is a line already stored. The tests below expect 'N' on a line made by the picker
        // and 'M' on a stored line whose item was changed.
        stored.Flag = 'O';
        stored.Item = ble;
        stored.NoItem = ble->No;
        g.setObject(0, 1, &stored);
        g.setCell(0, 1, "1");
        g.setCell(2, 1, "Ble");
        g.setCell(3, 1, "Cereales");

        picker.entryForm = &editor;
        picker.Bouton = editor.BtBnProduit;
        picker.OuvrirGestion = [this](int nature) { managers.push_back(nature); };
    }
    void TearDown() override { programDataSet().purgeData(); }

    // Opens the picker on the current grid of the editor and double-clicks the node.
    void choose(const std::string& text, const std::string& parent = "Cereales") {
        if (!picker.isVisible()) picker.toggle();
        TreeNode* node = nodeNamed(picker.TV, text, parent);
        ASSERT_NE(node, nullptr) << text;
        picker.TV.setSelected(node);
        picker.TV.userDoubleClick();
    }
};

TEST_F(ItemPicker, TheButtonShowsTheFamilyOfTheCurrentGridBesideTheEditorThenHidesIt) {
    editor.move(100, 50);
    editor.sur(0, 2, 2);
    picker.toggle();
    ASSERT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.Grille, &editor.grille(0));
    // One category and the root "[...]". Below the category stand its three products and a "[...]"
    // of its own, which makes four.
    ASSERT_EQ(picker.TV.TopCount(), 2);
    EXPECT_EQ(picker.TV.Top(0)->Text(), "Cereales");
    ASSERT_EQ(picker.TV.Top(0)->Count(), 4);
    EXPECT_EQ(picker.TV.Top(0)->Item(0)->Objects<CL_Item>(), ble);
    EXPECT_EQ(picker.TV.Top(0)->Item(3)->Text(), "[...]");
    EXPECT_EQ(picker.TV.Top(1)->Text(), "[...]");
    // Kept beside the editor, as every picker is.
    EXPECT_EQ(tarvel::qt::keptBeside(picker).served, &editor);
    picker.toggle();
    EXPECT_FALSE(picker.isVisible());

    editor.sur(10, 2, 1);
    picker.toggle();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.Grille, &editor.grille(10));
    EXPECT_EQ(picker.TV.Top(0)->Text(), "Engrais");
    // Hidden by hand, so that the next toggle is an attempt to open and not to close.
    picker.Cacher();

    GridModel advances;  // a grid without items: the button does nothing
    advances.setTag(4);
    editor.GrilleCourante = &advances;
    picker.toggle();
    EXPECT_FALSE(picker.isVisible());
}

// Left up while the language changes, the picker takes its family's title again,
// in the language of the moment.
TEST_F(ItemPicker, ALanguageChangeRetitlesThePickerLeftUp) {
    editor.sur(10, 2, 1);
    picker.toggle();
    ASSERT_TRUE(picker.isVisible());
    const QString family = picker.windowTitle();
    ASSERT_FALSE(family.isEmpty());
    // The title is spoilt first; otherwise the check would pass even if the event changed nothing.
    // sendEvent delivers at once, so the result can be read on the next line.
    picker.setWindowTitle("Produtos");  // the title of the language before
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&picker, &change);
    EXPECT_EQ(picker.windowTitle().toStdString(), family.toStdString());
    picker.Cacher();
}

TEST_F(ItemPicker, WritingInTheLastRowMakesANewLineAndAnEmptyRowBelow) {
    GridModel& g = editor.sur(0, 2, 2);
    {
        ScriptedDialogs d;  // nothing asked
        choose("Orge");
    }
    auto* line = g.Objects<CL_ItemParAtelier>(0, 2);
    ASSERT_NE(line, nullptr);
    // A line made here is new, and its column 0 shows its row number, "2". Filling the last row
    // takes the grid from 3 rows to 4, so there is again a blank row to write in.
    EXPECT_EQ(line->Flag, 'N');
    EXPECT_EQ(line->Item, orge);
    EXPECT_EQ(line->NoItem, orge->No);
    EXPECT_EQ(g.Cells(0, 2), "2");
    EXPECT_EQ(g.Cells(2, 2), "Orge");
    EXPECT_EQ(g.Cells(3, 2), "Cereales");
    EXPECT_EQ(g.Cells(4, 2), "kg");
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_TRUE(editor.LabelModifieVisible());
    // The editor remembers the last cell written per tab, here column 2 and row 2 of tab 0.
    EXPECT_EQ(editor.ColGrille[0], 2);
    EXPECT_EQ(editor.LigneGrille[0], 2);
    EXPECT_FALSE(editor.AjoutAuto);  // the editor's own switch is left as it was

    // Another item on that new line: it stays new.
    ScriptedDialogs d;
    // The row is filled now, so a change is asked about first. The same line object is reused, and
    // its flag stays 'N' because it has never been stored.
    d.then(Dialogs::Answer::Yes);
    choose("Mais");
    EXPECT_EQ(g.Objects<CL_ItemParAtelier>(0, 2), line);
    EXPECT_EQ(line->Flag, 'N');
    EXPECT_EQ(line->Item, mais);
    EXPECT_TRUE(g.rowIsBlank(g.RowCount() - 1));
}

TEST_F(ItemPicker, AStoredLineIsMarkedModifiedOnlyWhenTheUserAgrees) {
    GridModel& g = editor.sur(0, 2, 1);
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::No);
        // The French texts apply while this object exists, which the comparison with the accented
        // messages needs.
        FrenchTables french;
        choose("Orge");
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(utf8(d.shown[0].text), "À changer ?");
        EXPECT_EQ(utf8(d.shown[0].caption), "Déjà défini");
        EXPECT_EQ(d.shown[0].buttons, Dialogs::Buttons::YesNo);
    }
    // After No the line, the cell and the modified label must be exactly as before.
    EXPECT_EQ(stored.Flag, 'O');
    EXPECT_EQ(stored.Item, ble);
    EXPECT_EQ(g.Cells(2, 1), "Ble");
    EXPECT_FALSE(editor.LabelModifieVisible());

    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    choose("Orge");
    EXPECT_EQ(stored.Flag, 'M');
    EXPECT_EQ(stored.Item, orge);
    EXPECT_EQ(g.Cells(2, 1), "Orge");
    EXPECT_TRUE(editor.LabelModifieVisible());
}

TEST_F(ItemPicker, AnItemAlreadyInTheGridIsRefusedYetTheEditorIsMarkedModified) {
    GridModel& g = editor.sur(0, 2, 2);
    {
        // The row is blank, so no question comes first: the refusal is the single message.
        ScriptedDialogs d;
        d.okToEveryMessage();
        FrenchTables french;
        choose("Ble");  // on row 1 already
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(utf8(d.shown[0].text), "Ce nom existe déjà");
    }
    EXPECT_EQ(g.Objects<CL_ItemParAtelier>(0, 2), nullptr);
    EXPECT_EQ(g.Cells(2, 2), "");
    EXPECT_TRUE(editor.LabelModifieVisible());
    EXPECT_EQ(g.RowCount(), 4);  // the last-but-one row holds a line: a row is added all the same

    // The row's own item again: the question, then the refusal; the row is unchanged.
    editor.sur(0, 2, 1);
    ScriptedDialogs d;
    // Queued in the order of the messages: Yes to changing the item, then Ok to the refusal.
    d.then(Dialogs::Answer::Yes).then(Dialogs::Answer::Ok);
    FrenchTables french;
    choose("Ble");
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(utf8(d.shown[1].text), "Ce nom existe déjà");
    EXPECT_EQ(stored.Flag, 'O');
}

TEST_F(ItemPicker, OnlyTheItemColumnAndItemNodesAreChoices) {
    ScriptedDialogs d;  // nothing is ever asked
    // Grid 0 takes its item in column 2, so a cursor in column 3 makes the choice void.
    GridModel& g = editor.sur(0, 3, 2);
    choose("Orge");
    picker.Cacher();
    editor.sur(2, 2, 1);  // volume charges take their charge in column 4
    choose("Azote", "Engrais");
    picker.Cacher();
    editor.sur(0, 2, 2);
    choose("Cereales", "");  // a category
    // A double-click with no node selected must be harmless as well.
    picker.TV.setSelected(nullptr);
    picker.TV.userDoubleClick();
    EXPECT_EQ(g.Objects<CL_ItemParAtelier>(0, 2), nullptr);
    EXPECT_EQ(editor.grille(2).Objects<CL_ItemParAtelier>(0, 1), nullptr);
    EXPECT_FALSE(editor.LabelModifieVisible());
    EXPECT_TRUE(managers.empty());
}

// Grid 2 differs from the item grids: the charge is chosen in column 4, goes into Charge and
// NoCharge while Item stays null, and may be repeated. Each choice fills the last row and adds
// one, from 2 rows to 3 and then 4.
TEST_F(ItemPicker, TheSameChargeMayStandOnSeveralVolumeChargeLines) {
    GridModel& g = editor.sur(2, 4, 1);
    ScriptedDialogs d;
    choose("Azote", "Engrais");
    EXPECT_EQ(g.RowCount(), 3);
    g.setCursor(4, 2);
    choose("Azote", "Engrais");
    EXPECT_EQ(g.RowCount(), 4);
    for (int row : {1, 2}) {
        auto* line = g.Objects<CL_ItemParAtelier>(0, row);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Flag, 'N');
        EXPECT_EQ(line->Charge, azote);
        EXPECT_EQ(line->NoCharge, azote->No);
        EXPECT_EQ(line->Item, nullptr);
        EXPECT_EQ(g.Cells(0, row), std::to_string(row));
        EXPECT_EQ(g.Cells(4, row), "Azote");
        EXPECT_EQ(g.Cells(5, row), "kg");
        // Column 2, which holds the name in the item grids, must stay empty here.
        EXPECT_EQ(g.Cells(2, row), "");
    }
    EXPECT_EQ(editor.LigneGrille[2], 2);
}

TEST_F(ItemPicker, TheNewEntriesOpenTheManagerOfTheFamilyAndHideThePicker) {
    ScriptedDialogs d;
    editor.sur(9, 2, 1);
    choose("[...]", "Cereales");
    EXPECT_FALSE(picker.isVisible());
    editor.sur(10, 2, 1);
    choose("[...]", "");  // the last root entry
    EXPECT_FALSE(picker.isVisible());
    // Tab 9 opens the manager of products, 0, and tab 10 that of charges, 1. Which "[...]" is
    // used, under a category or at the root, does not matter.
    EXPECT_EQ(managers, (std::vector<int>{0, 1}));
    EXPECT_EQ(editor.grille(9).Objects<CL_ItemParAtelier>(0, 1), nullptr);
    EXPECT_FALSE(editor.LabelModifieVisible());
}

// ---------------------------------------------------------------- calendar copy

// Two crops of one category, one with a need for the calendar, and the
// picker opened for the other.
class CalendarPicker : public ::testing::Test {
protected:
    CL_Calendrier* calendar = nullptr;
    CL_Atelier *ble = nullptr, *colza = nullptr;
    TTVChoixCalendrierFrm picker;
    CL_Calendrier* chosen = nullptr;
    // Callbacks add their name here, so a test can check that they were called and in what order.
    std::vector<std::string> steps;
    CL_BesTrav* shown = nullptr;

    void SetUp() override {
        programDataSet().purgeData();
        calendar = new CL_Calendrier;
        calendar->Nom = "Mois";
        for (int i = 0; i < 2; ++i) calendar->V_Periode.insNouveau(new CL_Periode);
        V_Calendrier.insNouveau(calendar);
        auto* cat = new CL_Categorie("Grandes cultures", 15);
        V_CatCulture.insNouveau(cat);
        for (const char* name : {"Ble", "Colza"}) {
            auto* a = new CL_Atelier;
            a->Nom = name;
            a->Nature = 15;
            a->NbPhase = 3;
            a->NoCategorie = cat->No;
            a->Categorie = cat;
            V_Culture.insNouveau(a);
        }
        ble = V_Culture[0];
        colza = V_Culture[1];
        auto* need = new CL_BesTrav(3, calendar);
        // A single value, 8 at (1, 2), by which the copy is recognised later.
        need->Besoins->MetVal(1, 2, 8.0f);
        ble->V_BesTrav.ins(need);

        chosen = calendar;
        // The callbacks read the fixture's members at the time of the call, so a test can change
        // chosen after the picker has been opened. The copy goes to the activity returned here.
        picker.editedActivity = [this] { return colza; };
        picker.calendarChosen = [this] { return chosen; };
        picker.clearGrid = [this] { steps.push_back("vider"); };
        picker.showNeed = [this](CL_BesTrav* b) {
            steps.push_back("montrer");
            shown = b;
        };
    }
    void TearDown() override { programDataSet().purgeData(); }

    // Unlike the item picker's helper, this one does not open the picker: Ouvrir must have filled
    // the tree before.
    void choose(const std::string& text) {
        TreeNode* node = nodeNamed(picker.TV, text);
        ASSERT_NE(node, nullptr) << text;
        picker.TV.setSelected(node);
        picker.TV.userDoubleClick();
    }
};

TEST_F(CalendarPicker, ADoubleClickCopiesTheChosenActivitysNeedIntoTheEditedOne) {
    picker.Ouvrir(colza);
    ASSERT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.windowTitle().toStdString(), "Mois");
    ASSERT_EQ(picker.TV.TopCount(), 2);
    EXPECT_EQ(picker.TV.Top(0)->Text(), "Grandes cultures");
    // Ble, Colza and "[...]": the edited activity is listed along with the others.
    ASSERT_EQ(picker.TV.Top(0)->Count(), 3);

    ScriptedDialogs d;
    choose("Grandes cultures");  // a category
    choose("[...]");
    EXPECT_TRUE(steps.empty());
    choose("Ble");
    ASSERT_EQ(colza->V_BesTrav.Nbelt, 1);
    // What is shown must be the copy held by Colza, not the need that belongs to Ble.
    EXPECT_EQ(shown, colza->V_BesTrav[0]);
    EXPECT_EQ(shown->Besoins->Val(1, 2), 8.0f);
    // Colza had no need for this calendar yet, so there was no question and the grid was not
    // cleared.
    EXPECT_EQ(steps, (std::vector<std::string>{"montrer"}));

    // Again: the question; Yes empties the grid before the new copy is shown.
    d.then(Dialogs::Answer::Yes);
    choose("Ble");
    EXPECT_EQ(steps, (std::vector<std::string>{"montrer", "vider", "montrer"}));
    // Still one need: the second copy replaces the first instead of being added to it.
    ASSERT_EQ(colza->V_BesTrav.Nbelt, 1);
    EXPECT_EQ(shown, colza->V_BesTrav[0]);
}

TEST_F(CalendarPicker, WithoutACalendarNothingIsCopied) {
    picker.Ouvrir(colza);
    // Taken away after opening, which shows that the calendar is asked for at the double-click.
    chosen = nullptr;
    ScriptedDialogs d;
    d.okToEveryMessage();
    choose("Ble");
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(utf8(d.shown[0].text), "Pas de calendrier à copier");
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(colza->V_BesTrav.Nbelt, 0);
}

TEST_F(CalendarPicker, APerennialListsThePerennialsUnderTheirSpecies) {
    auto* species = new CL_Espece;
    species->Nom = "Pommier";
    V_Espece.insNouveau(species);
    auto* verger = new CL_Atelier;
    verger->Nom = "Verger";
    // Nature 16 makes the picker list the perennials and group them by species, where crops are
    // grouped by category. The two root nodes are the species and "[...]".
    verger->Nature = 16;
    verger->NoEspece = species->No;
    verger->Espece = species;
    V_Perenne.insNouveau(verger);
    picker.Ouvrir(verger);
    ASSERT_EQ(picker.TV.TopCount(), 2);
    EXPECT_EQ(picker.TV.Top(0)->Text(), "Pommier");
    EXPECT_EQ(picker.TV.Top(0)->Item(0)->Objects<CL_Atelier>(), verger);
}

}  // namespace
