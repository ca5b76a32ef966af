/*
 * Tests the rules of the item picker and of the labour editor on plain data, grid and tree
 * objects. Each fixture passes its own DataSet, scripted dialogs and error log to the editor it
 * tests, and the tests then read the result from the data, the grid and the list of messages
 * shown. A dialog's answer has to be queued before the call that asks for it. The picker reaches
 * its grid through the entry form and reports back through two callbacks, which the fixture
 * records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activity/item_picker_editor.h"
#include "activity/labour_editor.h"
#include "activity_test_support.h"
#include "grid_entry_form.h"
#include "grid_model.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Calendrier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridEntryForm;
using tarvel::platform::GridModel;
using tarvel::platform::TreeModel;
using tarvel::ui::ItemPickerEditor;
using tarvel::ui::LabourEditor;

namespace {

// The item picker over the products grid (tab 0) of a grid form, on a data set of
// its own with the products Ble and Orge of "Cereales".
class ItemPickerEditorTest : public ::testing::Test {
protected:
    DataSet data;
    ScriptedDialogs d;
    tarvel::ErrorLog log;
    ItemPickerEditor picker{editorServices(data, d, log)};
    GridEntryForm form;
    GridModel grid;
    TreeModel tree;
    std::vector<int> managers;
    bool hidden = false;

    // fillFor receives no grid, so the tagged grid and the entry form must be linked before it is
    // called. The title "Produits" confirms that tag 0 selected the products.
    void SetUp() override {
        auto* cereales = new CL_Categorie("Cereales", 0);
        data.V_CatProduit.insNouveau(cereales);
        for (const char* name : {"Ble", "Orge"}) {
            auto* p = new CL_Item;
            p->Nom = name;
            p->NoCategorie = cereales->No;
            p->Categorie = cereales;
            data.V_Produit.insNouveau(p);
        }
        grid.setTag(0);
        grid.setColCount(8);
        grid.setFixedRows(1);
        // Row 0 is the title row, which leaves rows 1 and 2 for two lines: enough to try the same
        // item twice.
        grid.setRowCount(3);
        form.GrilleCourante = &grid;
        picker.entryForm = &form;
        picker.hidePicker = [this] { hidden = true; };
        picker.openManager = [this](int nature) { managers.push_back(nature); };
        std::string title;
        ASSERT_TRUE(picker.fillFor(tree, title));
        EXPECT_EQ(title, "Produits");
    }
    // chosen takes just the tree node; the row to fill comes from the grid's cursor, so the cursor
    // is set first.
    void choose(const std::string& text, int row) {
        grid.setCursor(ItemPickerEditor::itemColumn(0), row);
        picker.chosen(nodeNamed(tree, text));
    }
};

TEST_F(ItemPickerEditorTest, TheItemGoesIntoTheRowOnceAndTheManagerOpensFromTheEntry) {
    choose("Ble", 1);
    auto* line = grid.Objects<CL_ItemParAtelier>(0, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Item, data.V_Produit[0]);
    EXPECT_EQ(line->NoItem, data.V_Produit[0]->No);
    EXPECT_EQ(grid.Cells(2, 1), "Ble");
    EXPECT_EQ(grid.Cells(3, 1), "Cereales");
    EXPECT_TRUE(form.LabelModifieVisible());
    EXPECT_TRUE(d.shown.empty());

    // Ble stands on a line already: refused on another row.
    d.okToEveryMessage();
    choose("Ble", 2);
    EXPECT_EQ(grid.Objects<CL_ItemParAtelier>(0, 2), nullptr);
    EXPECT_EQ(d.shown.back().text, "L_Existe");

    // A filled cell asks before its item changes; No keeps it.
    d.then(Dialogs::Answer::No);
    choose("Orge", 1);
    EXPECT_EQ(line->Item, data.V_Produit[0]);
    d.then(Dialogs::Answer::Yes);
    choose("Orge", 1);
    EXPECT_EQ(line->Item, data.V_Produit[1]);

    choose("[...]", 2);  // the first "[...]": under Cereales
    EXPECT_TRUE(hidden);
    // One entry with nature 0: the earlier choices of real items opened no manager.
    EXPECT_EQ(managers, std::vector<int>{0});
}

// The labour window's editor on a data set of its own.
class LabourEditorTest : public ::testing::Test {
protected:
    DataSet data;
    ScriptedDialogs d;
    tarvel::ErrorLog log;
    LabourEditor labour{editorServices(data, d, log)};
};

// Walks through the two refusals in order, no calendar and then no calendar with periods, before
// an activation that succeeds on the same editor.
TEST_F(LabourEditorTest, ActivationNeedsCalendarsWithPeriodsAndTakesTheCurrentFarm) {
    d.okToEveryMessage();
    EXPECT_FALSE(labour.activate());
    EXPECT_EQ(d.shown.back().text, "L_PasCal");
    auto* empty = new CL_Calendrier;
    empty->Nom = "Vide";
    data.V_Calendrier.insNouveau(empty);
    EXPECT_FALSE(labour.activate());
    EXPECT_EQ(d.shown.back().text, "L_PasPeriode");
    // A refused activation leaves the calendar's flag at 'N'; the successful one below finds the
    // calendar with periods at 'O'.
    EXPECT_EQ(empty->Flag, 'N');

    auto* full = new CL_Calendrier;
    full->Nom = "Plein";
    full->V_Periode.insNouveau(new CL_Periode);
    data.V_Calendrier.insNouveau(full);
    auto* farm = new CL_Agriculteur;
    farm->DefSim->An_0 = 2020;
    data.V_Agriculteur.insNouveau(farm);
    data.AgriEnCours = farm;
    EXPECT_TRUE(labour.activate());
    EXPECT_EQ(full->Flag, 'O');
    EXPECT_EQ(labour.Calcul.Agri, farm);
    // One calendar with periods is enough to activate, yet the first in the list is selected, even
    // though it is the one without periods.
    EXPECT_EQ(labour.Calcul.Calendrier, empty);
    EXPECT_EQ(labour.LBCalendrier.Count(), 3);  // both, then "[...]"
    ASSERT_EQ(labour.CBAn.Count(), 10);
    // Ten years counted from An_0: index 9 is 2020 + 9 = 2029.
    EXPECT_EQ(labour.CBAn.text(9), "2029");
    EXPECT_EQ(labour.AnChoisi, 2020);

    // A calendar without periods is said so when chosen.
    const size_t before = d.shown.size();
    labour.LBCalendrier.setItemIndex(1);
    labour.LBCalendrierClick();
    EXPECT_EQ(labour.Calcul.Calendrier, full);
    EXPECT_EQ(d.shown.size(), before);
    labour.LBCalendrier.setItemIndex(0);
    labour.LBCalendrierClick();
    EXPECT_EQ(d.shown.back().text, "L_CalNonDef");
}

TEST_F(LabourEditorTest, WorkersAreTheDigitsTypedUpToTheMostAndColoursAreChosenThroughTheDialogs) {
    struct Case {
        const char* typed;
        int workers;
    };
    // Other characters are dropped, so "1a2" reads as 12, empty text counts as 0, and eight nines
    // end at 999999, the largest value expected.
    for (const Case& c : {Case{"", 0}, Case{"12", 12}, Case{"1a2", 12}, Case{"99999999", 999999}}) {
        labour.setWorkers(c.typed);
        EXPECT_EQ(labour.NbTravailleurs, c.workers) << c.typed;
    }
    CL_Atelier crop;
    crop.Couleur = 0x0000FF;
    d.cancelColourChoice();
    EXPECT_FALSE(labour.chooseColour(crop));
    EXPECT_EQ(crop.Couleur, 0x0000FF);
    d.chooseColourAnswer(0x00FF00);
    EXPECT_TRUE(labour.chooseColour(crop));
    EXPECT_EQ(crop.Couleur, 0x00FF00);
    // The cancelled choice kept 0x0000FF, so the second dialog starts from the same colour as the
    // first.
    EXPECT_EQ(d.coloursOffered, (std::vector<std::uint32_t>{0x0000FF, 0x0000FF}));
}

}  // namespace
