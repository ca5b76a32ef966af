#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_log.h"
#include "grid_model.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "shell/program_state.h"
#include "support/editor_services.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"
#include "variation/price_trend_editor.h"
#include "variation/price_trend_picker_editor.h"
#include "variation/trend_grid.h"
#include "variation/variation_sets.h"

using Answer = tarvel::Dialogs::Answer;
using tarvel::ui::PriceTrendEditor;
namespace var = tarvel::variation;

namespace {

// A new data file with three products ("Bl\xe9" 20, "Orge" 0, "Colza" 40) and a
// product trend "Hausse" of two lines, Bl\xe9 (110, 120, ...) and Orge (all 100),
// whose values 11 to 100 are 500 + their index.
class PriceTrend : public NewDataFile {
protected:
    CL_Item *ble = nullptr, *orge = nullptr, *colza = nullptr;
    CL_Tendance* hausse = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        auto* cereals = new CL_Categorie;
        cereals->Nom = "C\xe9r\xe9" "ales";
        V_CatProduit.insNouveau(cereals);
        auto item = [cereals](const char* name, float price) {
            auto* i = new CL_Item;
            i->Nom = name;
            i->Prix = price;
            i->Categorie = cereals;
            i->NoCategorie = cereals->No;
            V_Produit.insNouveau(i);
            return i;
        };
        ble = item("Bl\xe9", 20);
        orge = item("Orge", 0);
        colza = item("Colza", 40);
        hausse = new CL_Tendance;
        hausse->Nom = "Hausse";
        V_TendPrixProd.insNouveau(hausse);
        for (CL_Item* it : {ble, orge}) {
            auto* d = new CL_Delta;
            d->Item = it;
            d->NoItem = it->No;
            for (int k = 0; k < 10 && it == ble; ++k) d->Pcent[k] = 110.0f + 10 * k;
            for (int k = 10; k < CL_Delta::NbPcent; ++k) d->Pcent[k] = 500.0f + k;
            hausse->Lines->insNouveau(d);
        }
        ASSERT_TRUE(ES->ecrireFichier());
    }

    // Writes and reads the file again; the trend found again by name.
    void storeAndReread() {
        ASSERT_NO_FATAL_FAILURE(reread());
        hausse = V_TendPrixProd.trouveNom("Hausse");
        ASSERT_NE(hausse, nullptr);
    }
    std::vector<float> values(const CL_Delta& d, int from = 0, int count = 10) const {
        return std::vector<float>(d.Pcent + from, d.Pcent + from + count);
    }
    void expectTailsUntouched() const {
        for (const CL_Delta* d : *hausse->Lines)
            for (int k = 10; k < CL_Delta::NbPcent; ++k) ASSERT_EQ(d->Pcent[k], 500.0f + k) << k;
    }
};

// The editor over the program's data with its own grid and message boxes.
struct Editing {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    tarvel::platform::GridModel grid{5, 5, 1, 1};
    PriceTrendEditor editor{grid, editorServices(programDataSet(), dialogs, log)};
    tarvel::ui::PriceTrendPickerEditor picker{editorServices(programDataSet(), dialogs, log)};

    Editing() { picker.editor = &editor; }
    std::vector<std::string> row(int r, int from = 0, int to = var::kLastValueCol) const {
        std::vector<std::string> cells;
        for (int c = from; c <= to; ++c) cells.push_back(grid.Cells(c, r));
        return cells;
    }
    std::vector<std::string> valuesOf(int r) const { return row(r, var::kFirstValueCol); }
    // Types a cell and leaves it for the item column.
    void type(int col, int r, const std::string& text) {
        grid.userMoveTo(col, r);
        grid.userEdit(col, r, text);
        grid.userMoveTo(var::kColItem, r);
    }
    void moveTo(int col, int r) { grid.userMoveTo(col, r); }
};

std::vector<std::string> repeated(const std::string& text) { return std::vector<std::string>(10, text); }

TEST_F(PriceTrend, ATrendShowsYearsItsLinesAndTwoEmptyRows) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    EXPECT_EQ(e.grid.Tag(), var::kTagProductTrend);
    EXPECT_EQ(e.grid.ColCount(), 15);
    EXPECT_EQ(e.grid.RowCount(), 5);
    const std::vector<std::string> head = e.row(0);
    EXPECT_EQ(head[2], "Produits");
    EXPECT_EQ(head[5], "  " + std::to_string(AnCourant));
    EXPECT_EQ(head[14], "  " + std::to_string(AnCourant + 9));
    EXPECT_EQ(e.row(1, 0, 6), (std::vector<std::string>{"1", "", "Bl\xe9", "C\xe9r\xe9" "ales", "20.00", "110", "120"}));
    EXPECT_EQ(e.row(2, 0, 5), (std::vector<std::string>{"2", "", "Orge", "C\xe9r\xe9" "ales", " ", "100"}));
    EXPECT_TRUE(e.grid.rowIsBlank(3, 0));
    EXPECT_EQ(e.editor.LabTitre, "Hausse");
    EXPECT_FALSE(e.editor.LabelModifieVisible());

    // A scenario of charges: letters, and the Tag the pickers read.
    e.editor.open(hausse, var::kFamilyCharges, var::kKindScenario, "Charges");
    EXPECT_EQ(e.grid.Tag(), var::kTagChargeScenario);
    EXPECT_EQ(e.row(0, 5, 6), (std::vector<std::string>{"    A ", "    B "}));
    EXPECT_EQ(e.grid.Cells(14, 0), "    J ");
}

TEST_F(PriceTrend, ValueModeShowsPriceTimesPercentAndAPriceOfZeroStoresOneHundred) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.editor.RGPcentValClick(true);
    EXPECT_EQ(e.valuesOf(1), (std::vector<std::string>{"22", "24", "26", "28", "30", "32", "34", "36", "38", "40"}));
    EXPECT_EQ(e.valuesOf(2), repeated("0"));
    e.type(5, 1, "25");   // 25 of a price of 20: 125 %
    e.type(6, 2, "37");   // no price: whatever is typed is no change
    e.editor.BtBnStockerClick();
    EXPECT_FALSE(e.editor.LabelModifieVisible());
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    EXPECT_EQ(values((*hausse->Lines->Elements[0])), (std::vector<float>{125, 120, 130, 140, 150, 160, 170, 180, 190, 200}));
    EXPECT_EQ(values((*hausse->Lines->Elements[1])), std::vector<float>(10, 100.0f));
    expectTailsUntouched();
}

// A value cell takes a number from 0 % (a trend may go down, never below nothing) to
// a thousandfold: anything else is refused with its message, typed or pasted, and
// the line keeps its values.
TEST_F(PriceTrend, HostileValuesAreRefusedWithTheirMessageAndNothingIsStored) {
    struct Case {
        std::string text;
        bool valueMode;
        const char* message;
    };
    const char* notANumber = "Ce n'est pas un nombre";
    const Case cases[] = {
        {"1e300", false, notANumber},
        {"nan", false, notANumber},
        {"0x10", false, notANumber},
        {"12abc", false, notANumber},
        {"-1", false, "Nombre hors limites : de 0 \xe0 100 000"},
        {std::string(39, '9'), false, "Nombre hors limites : de 0 \xe0 100 000"},
        {"100000.5", false, "Nombre hors limites : de 0 \xe0 100 000"},
        {"-1", true, "Nombre hors limites : de 0 \xe0 20 000"},  // a price of 20
        {"20001", true, "Nombre hors limites : de 0 \xe0 20 000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool pasted : {false, true}) {
            Editing e;
            e.dialogs.okToEveryMessage();
            e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
            if (c.valueMode) e.editor.RGPcentValClick(true);
            if (pasted) {
                e.grid.setCell(6, 1, c.text);  // no cell check: the store finds it
                e.editor.showModified(true);
            } else {
                e.type(6, 1, c.text);
            }
            e.editor.BtBnStockerClick();
            ASSERT_FALSE(e.dialogs.shown.empty()) << pasted;
            EXPECT_EQ(e.dialogs.shown[0].text, c.message) << pasted;
            EXPECT_TRUE(e.editor.LabelModifieVisible()) << pasted;
            EXPECT_FLOAT_EQ(hausse->Lines->Elements[0]->Pcent[1], 120.0f) << pasted;
        }
    }
    // In range, the bounds included, the values are stored.
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.type(5, 1, "0");
    e.type(6, 1, "100 000");
    e.editor.BtBnStockerClick();
    EXPECT_TRUE(e.dialogs.shown.empty());
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    EXPECT_EQ(hausse->Lines->Elements[0]->Pcent[0], 0.0f);
    EXPECT_EQ(hausse->Lines->Elements[0]->Pcent[1], 100000.0f);
}

TEST_F(PriceTrend, ValuesBeyondTheTenthAndUntouchedCellsSurviveDisplaysSwitchesAndStores) {
    hausse->Lines->Elements[0]->Pcent[3] = 87.5f;  // shown "88" with no decimals
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    for (int round = 0; round < 2; ++round) {
        e.editor.RGPcentValClick(true);
        e.editor.RGPrecisionClick(true);
        e.type(7, 2, "30");
        e.editor.RGPcentValClick(false);
        e.editor.RGPrecisionClick(false);
        e.editor.AfficheTendance();
        e.type(5, 1, "111");
        e.editor.BtBnStockerClick();
    }
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    expectTailsUntouched();
    EXPECT_FLOAT_EQ(hausse->Lines->Elements[0]->Pcent[3], 87.5f);
    EXPECT_FLOAT_EQ(hausse->Lines->Elements[0]->Pcent[0], 111.0f);
    EXPECT_FLOAT_EQ(hausse->Lines->Elements[1]->Pcent[2], 100.0f);  // typed 30 with no price: 100
}

TEST_F(PriceTrend, TheModeSwitchKeepsModifiedShownUntilTheFileIsWritten) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.type(5, 1, "150");
    e.editor.RGPcentValClick(true);
    EXPECT_EQ(e.grid.Cells(5, 1), "30");
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    // Closing asks; Cancel keeps the window, Yes writes the file.
    e.dialogs.then(Answer::Cancel);
    EXPECT_FALSE(e.editor.FormCloseQuery());
    e.dialogs.then(Answer::Yes);
    EXPECT_TRUE(e.editor.FormCloseQuery());
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    EXPECT_FLOAT_EQ(hausse->Lines->Elements[0]->Pcent[0], 150.0f);
    EXPECT_FLOAT_EQ(hausse->Lines->Elements[0]->Pcent[1], 120.0f);
}

TEST_F(PriceTrend, PrecisionShowsTheStoredValuesAgainAndKeepsModifiedAsItWas) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.type(6, 1, "999");
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    e.editor.RGPrecisionClick(true);
    EXPECT_EQ(e.row(1, 4, 6), (std::vector<std::string>{"20.00", "110.00", "120.00"}));
    EXPECT_TRUE(e.editor.LabelModifieVisible());
}

TEST_F(PriceTrend, PicksAddLinesRefuseDuplicatesAndAReplacedItemKeepsItsValues) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.editor.RGPcentValClick(true);
    // Outside the item column nothing happens.
    e.moveTo(5, 3);
    EXPECT_EQ(e.editor.pickItem(colza), PriceTrendEditor::PickResult::Ignored);
    e.moveTo(2, 3);
    EXPECT_EQ(e.editor.pickItem(colza), PriceTrendEditor::PickResult::Placed);
    EXPECT_EQ(e.row(3, 0, 5), (std::vector<std::string>{"3", "", "Colza", "C\xe9r\xe9" "ales", "40.00", "40"}));
    EXPECT_EQ(e.grid.RowCount(), 6);  // one more empty row for the next pick
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    // Bl\xe9 is on row 1 already, even when that is the current row.
    e.moveTo(2, 1);
    e.dialogs.okToEveryMessage();
    EXPECT_EQ(e.editor.pickItem(ble), PriceTrendEditor::PickResult::Duplicate);
    EXPECT_EQ(e.dialogs.shown.back().text, "Existe d\xe9j\xe0 !");
    // Orge's line takes a new item: No keeps it, Yes replaces it, its values stay.
    auto* avoine = new CL_Item;
    avoine->Nom = "Avoine";
    avoine->Prix = 10;
    V_Produit.insNouveau(avoine);
    e.moveTo(2, 1);
    e.dialogs.then(Answer::No);
    EXPECT_EQ(e.editor.pickItem(avoine), PriceTrendEditor::PickResult::Declined);
    EXPECT_EQ(e.grid.Cells(2, 1), "Bl\xe9");
    e.dialogs.then(Answer::Yes);
    EXPECT_EQ(e.editor.pickItem(avoine), PriceTrendEditor::PickResult::Placed);
    EXPECT_EQ(e.row(1, 2, 6), (std::vector<std::string>{"Avoine", "", "10.00", "11", "12"}));
    e.editor.BtBnStockerClick();
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    ASSERT_EQ(hausse->Lines->Nbelt, 3);
    EXPECT_EQ((*hausse->Lines->Elements[0]).Item->Nom, "Avoine");
    EXPECT_FLOAT_EQ((*hausse->Lines->Elements[0]).Pcent[1], 120.0f);
    EXPECT_EQ((*hausse->Lines->Elements[2]).Item->Nom, "Colza");
    EXPECT_EQ(values((*hausse->Lines->Elements[2])), std::vector<float>(10, 100.0f));
}

// Colza picked onto a new row, then deleted in its grid (no stored line names it): the
// next command takes the row away, said once, and the store writes no line of it; the
// picker's tree, filled before, picks it no more.
TEST_F(PriceTrend, ANewLineLeavesWithTheItemItNames) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    tarvel::platform::TreeModel tree;
    ASSERT_TRUE(e.picker.fillFor(tree));
    tarvel::platform::TreeNode* colzaNode = nullptr;
    for (tarvel::platform::TreeNode* n : tree.nodesInOrder())
        if (n->Text() == "Colza") colzaNode = n;
    ASSERT_TRUE(colzaNode);
    e.moveTo(2, 3);
    tree.setSelected(colzaNode);
    e.picker.chosen(colzaNode);
    ASSERT_EQ(e.grid.Cells(2, 3), "Colza");
    ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, colza));
    colza = nullptr;
    e.dialogs.okToEveryMessage();
    tarvel::model::followAll(programDataSet());
    e.moveTo(2, 4);
    e.picker.chosen(colzaNode);
    EXPECT_EQ(e.grid.Cells(2, 4), "");
    e.editor.BtBnStockerClick();
    ASSERT_EQ(e.dialogs.shown.size(), 1u);
    EXPECT_NE(e.dialogs.shown[0].text.find("Colza"), std::string::npos) << e.dialogs.shown[0].text;
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    EXPECT_EQ(hausse->Lines->Nbelt, 2);
}

// What moved before a command: removals of other records leave the set and its new
// line alone; the item of the new line takes the line away; the set removed, or the
// data replaced, make the editor forget the set and its window close.
TEST_F(PriceTrend, TheStepKeepsOrForgetsTheSetByWhatMoved) {
    struct Case {
        const char* name;
        void (*move)(CL_Item* picked);
        bool setKept;
        bool lineKept;
    };
    const Case cases[] = {
        {"another trend deleted",
         [](CL_Item*) {
             auto* other = new CL_Tendance;
             other->Nom = "Baisse";
             V_TendPrixProd.insNouveau(other);
             ASSERT_EQ(var::deleteVariationSet(programDataSet(), V_TendPrixProd, other), var::DeleteOutcome::Deleted);
         },
         true, true},
        {"an item no new line names deleted",
         [](CL_Item*) {
             ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, V_Produit.trouveNom("Colza")));
         },
         true, true},
        {"the data replaced", [](CL_Item*) { ++programDataSet().Generation; }, false, false},
        {"the new line's item deleted",
         [](CL_Item* picked) { ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, picked)); },
         true, false},
        {"the set deleted",
         [](CL_Item*) {
             ASSERT_EQ(var::deleteVariationSet(programDataSet(), V_TendPrixProd, V_TendPrixProd.trouveNom("Hausse")),
                       var::DeleteOutcome::Deleted);
         },
         false, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new line picks an item of its own.
        const std::string name = "Lin " + std::to_string(++round);
        auto* picked = new CL_Item;
        picked->Nom = name;
        picked->Prix = 10;
        picked->Categorie = V_CatProduit[0];
        picked->NoCategorie = V_CatProduit[0]->No;
        V_Produit.insNouveau(picked);
        ASSERT_TRUE(ES->ecrireFichier());
        ASSERT_NO_FATAL_FAILURE(storeAndReread());
        picked = V_Produit.trouveNom(name);
        ASSERT_NE(picked, nullptr);
        const int lines = hausse->Lines->Nbelt;
        Editing e;
        int went = 0;
        e.editor.recordWent = [&went] { ++went; };
        e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
        const int row = lines + 1;
        e.moveTo(2, row);
        ASSERT_EQ(e.editor.pickItem(picked), PriceTrendEditor::PickResult::Placed);
        e.dialogs.okToEveryMessage();
        ASSERT_NO_FATAL_FAILURE(c.move(picked));
        tarvel::model::followAll(programDataSet());
        EXPECT_EQ(e.editor.Tendance() != nullptr, c.setKept);
        EXPECT_EQ(went, c.setKept ? 0 : 1);
        EXPECT_EQ(e.grid.Cells(2, row) == name, c.lineKept);
        EXPECT_EQ(e.editor.LabelModifieVisible(), c.setKept);
        // Said once, when the line left with its item.
        EXPECT_EQ(e.dialogs.shown.size(), c.setKept && !c.lineKept ? 1u : 0u);
        if (!c.setKept) continue;
        e.editor.BtBnStockerClick();
        ASSERT_NO_FATAL_FAILURE(storeAndReread());
        EXPECT_EQ(hausse->Lines->Nbelt, lines + (c.lineKept ? 1 : 0));
    }
}

TEST_F(PriceTrend, ANewLineIsAddedOnceHoweverOftenTheGridIsStored) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.moveTo(2, 3);
    e.editor.pickItem(colza);
    e.editor.BtBnStockerClick();
    e.type(6, 3, "90");
    e.editor.BtBnStockerClick();
    e.type(7, 3, "80");
    e.editor.RGPcentValClick(true);
    e.editor.BtBnStockerClick();
    ASSERT_EQ(hausse->Lines->Nbelt, 3);
    EXPECT_EQ(values((*hausse->Lines->Elements[2]), 0, 3), (std::vector<float>{100, 90, 80}));
    EXPECT_EQ((*hausse->Lines->Elements[2]).No, 2);
}

TEST_F(PriceTrend, CopiesAndTheGeometricExtension) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.moveTo(2, 3);
    e.editor.pickItem(colza);  // rows 1 to 3 hold lines, rows 4 and 5 are spare
    ASSERT_EQ(e.grid.RowCount(), 6);
    // Copy down reaches row 3 and never the two spare rows.
    e.type(8, 1, "77");
    e.moveTo(8, 1);
    e.editor.BtReportBasClick();
    EXPECT_EQ(e.grid.Cells(8, 2), "77");
    EXPECT_EQ(e.grid.Cells(8, 3), "77");
    EXPECT_EQ(e.grid.Cells(8, 4), "");
    EXPECT_EQ(e.grid.Cells(8, 5), "");
    // The extension from 100 and 110, started on the 110.
    e.editor.RGPrecisionClick(true);
    e.type(5, 2, "100");
    e.type(6, 2, "110");
    e.moveTo(6, 2);
    e.editor.BtBnPcentClick();
    EXPECT_EQ(e.row(2, 7, 9), (std::vector<std::string>{"121.00", "133.10", "146.41"}));
    // From the base column with no price: refused, nothing written.
    e.dialogs.okToEveryMessage();
    e.type(6, 2, "5");
    e.moveTo(5, 2);
    e.editor.BtBnPcentClick();
    EXPECT_EQ(e.dialogs.shown.back().text, "division par zero  !!");
    EXPECT_EQ(e.grid.Cells(6, 2), "5");
    // Copy to the right rewrites the cell with two decimals.
    e.type(10, 3, "95");
    e.moveTo(10, 3);
    e.editor.BtReportDroitClick();
    EXPECT_EQ(e.row(3, 10, 14), std::vector<std::string>(5, "95.00"));
}

TEST_F(PriceTrend, ADeletedLineGoesAtTheStoreAndNoAtClosingKeepsIt) {
    {
        Editing e;
        e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
        e.moveTo(5, 1);
        e.dialogs.then(Answer::Yes);
        e.editor.BtSupClick();
        EXPECT_EQ(e.grid.Cells(2, 1), "Orge");
        EXPECT_EQ(e.grid.Cells(0, 1), "1");
        EXPECT_EQ(hausse->Lines->Nbelt, 2);  // until the store
        e.dialogs.then(Answer::No);
        EXPECT_TRUE(e.editor.FormCloseQuery());
    }
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    EXPECT_EQ(hausse->Lines->Nbelt, 2);
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.moveTo(5, 1);
    e.dialogs.then(Answer::Yes);
    e.editor.BtSupClick();
    e.editor.BtBnStockerClick();
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    ASSERT_EQ(hausse->Lines->Nbelt, 1);
    EXPECT_EQ((*hausse->Lines->Elements[0]).Item->Nom, "Orge");
}

TEST_F(PriceTrend, DeletingEveryLineEmptiesTheSetAtTheStore) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.dialogs.then(Answer::Yes);
    e.editor.BtBnVideToutClick();
    EXPECT_TRUE(e.grid.rowIsBlank(1, 1));
    e.editor.BtBnStockerClick();
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    EXPECT_EQ(hausse->Lines->Nbelt, 0);
}

TEST_F(PriceTrend, ReorderedRowsGiveTheSetItsOrder) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.moveTo(3, 2);
    e.editor.BtClHautClick();
    e.editor.BtBnStockerClick();
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    EXPECT_EQ((*hausse->Lines->Elements[0]).Item->Nom, "Orge");
    EXPECT_EQ((*hausse->Lines->Elements[1]).Item->Nom, "Bl\xe9");
    expectTailsUntouched();
}

TEST_F(PriceTrend, ThePickerPutsItemsThroughTheItemColumnAndOpensTheDictionaryOnNew) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindScenario, "Produits");
    tarvel::platform::TreeModel tree;
    ASSERT_TRUE(e.picker.fillFor(tree));
    std::string title;
    ASSERT_TRUE(e.picker.titleFor(e.grid.Tag(), title));
    EXPECT_EQ(title, "Les Produits");
    int opened = -1;
    bool hidden = false;
    e.picker.openManager = [&opened](int nature) { opened = nature; };
    e.picker.hidePicker = [&hidden] { hidden = true; };
    const tarvel::platform::TreeNode *category = nullptr, *colzaNode = nullptr, *newNode = nullptr;
    for (const tarvel::platform::TreeNode* n : tree.nodesInOrder()) {
        if (n->Level() == 0 && n->Text() == "C\xe9r\xe9" "ales") category = n;
        if (n->Objects<CL_Item>() == colza) colzaNode = n;
        if (category && n->Parent() == category && n->Text() == "[...]") newNode = n;
    }
    ASSERT_NE(category, nullptr);
    ASSERT_TRUE(colzaNode && newNode);
    e.moveTo(2, 3);
    e.picker.chosen(category);
    EXPECT_TRUE(e.grid.rowIsBlank(3, 1));
    e.picker.chosen(colzaNode);
    EXPECT_EQ(e.grid.Cells(2, 3), "Colza");
    e.moveTo(2, 4);
    e.picker.chosen(newNode);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(opened, 0);
    // Externalities are not the price editor's: said, and the tree is left as it was.
    e.grid.setTag(var::kTagExternalityTrend);
    e.dialogs.okToEveryMessage();
    EXPECT_FALSE(e.picker.fillFor(tree));
    EXPECT_EQ(e.dialogs.shown.back().text, " Oubli BtDonneesClick");
}

}  // namespace

namespace {

// The file read again while the editor shows a set of the data before: the set is
// gone, and the editor stores, switches, picks and closes without touching it.
TEST_F(PriceTrend, AfterTheDataAreReadAgainTheEditorForgetsTheSet) {
    Editing e;
    e.editor.open(hausse, var::kFamilyProducts, var::kKindTrend, "Produits");
    e.type(5, 1, "150");
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    tarvel::model::followAll(programDataSet());
    e.editor.BtBnStockerClick();
    EXPECT_EQ(e.editor.Tendance(), nullptr);
    EXPECT_FALSE(e.editor.LabelModifieVisible());
    e.editor.RGPcentValClick(true);
    e.moveTo(2, 1);
    EXPECT_EQ(e.editor.pickItem(colza), PriceTrendEditor::PickResult::Ignored);
    EXPECT_TRUE(e.editor.FormCloseQuery());
    ASSERT_NO_FATAL_FAILURE(storeAndReread());
    EXPECT_FLOAT_EQ(hausse->Lines->Elements[0]->Pcent[0], 110.0f);
}

}  // namespace
