#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/error_log.h"
#include "grid_model.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"
#include "tree_model.h"
#include "variation/quantity_pick_editor.h"
#include "variation/quantity_trend_editor.h"
#include "variation/trend_grid.h"

using Answer = tarvel::Dialogs::Answer;
using tarvel::ui::QuantityTrendEditor;
namespace var = tarvel::variation;

namespace quantity_trend_editor_test {

// A new data file whose products Bl\xe9 and Paille are used by a pluriannual crop
// "Manioc" (Bl\xe9 2 and 3 in its two phases, Paille 0.4) and Bl\xe9 by a perennial
// "Verger" (5, 12 and 8); Lait by nothing. The product quantity trend "Rendement"
// holds Manioc's Bl\xe9 (110, 120, ...) and Paille (all 100), their values 11 to
// 100 at 500 + their index.
class QuantityTrend : public NewDataFile {
protected:
    CL_Item *wheat = nullptr, *straw = nullptr, *milk = nullptr;
    CL_Atelier *cassava = nullptr, *orchard = nullptr;
    CL_Tendance* trend = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        auto* cereals = new CL_Categorie;
        cereals->Nom = "C\xe9r\xe9" "ales";
        V_CatProduit.insNouveau(cereals);
        auto product = [cereals](const char* name) {
            auto* i = new CL_Item;
            i->Nom = name;
            i->Categorie = cereals;
            i->NoCategorie = cereals->No;
            V_Produit.insNouveau(i);
            return i;
        };
        wheat = product("Bl\xe9");
        straw = product("Paille");
        milk = product("Lait");
        cassava = activity(V_Vivrier, "Manioc", 17, {{wheat, {2, 3}}, {straw, {0.4f}}});
        orchard = activity(V_Perenne, "Verger", 16, {{wheat, {5, 12, 8}}});
        trend = new CL_Tendance;
        trend->Nom = "Rendement";
        V_TendQProd.insNouveau(trend);
        for (CL_Item* it : {wheat, straw}) {
            auto* d = new CL_Delta;
            d->Item = it;
            d->NoItem = it->No;
            d->Atelier = cassava;
            d->NoAtelier = cassava->No;
            d->Nature = 17;
            for (int k = 0; k < 10 && it == wheat; ++k) d->Pcent[k] = 110.0f + 10 * k;
            for (int k = 10; k < CL_Delta::NbPcent; ++k) d->Pcent[k] = 500.0f + k;
            trend->Lines->insNouveau(d);
        }
        ASSERT_TRUE(ES->ecrireFichier());
    }

    static CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, const char* name, int nature,
                                std::vector<std::pair<CL_Item*, std::vector<float>>> uses) {
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->Nature = nature;
        for (auto& [item, values] : uses) {
            auto* line = new CL_ItemParAtelier;
            line->Item = item;
            line->NoItem = item->No;
            line->Valeurs = values;
            a->V_Produit.insNouveau(line);
        }
        v.insNouveau(a);
        return a;
    }
    // Reads the file again: the trend as written.
    void reread() {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::reread());
        trend = V_TendQProd.trouveNom("Rendement");
        ASSERT_NE(trend, nullptr);
    }
    CL_Delta& line(int i) const { return *trend->Lines->Elements[i]; }
    void expectTailsUntouched() const {
        for (const CL_Delta* d : *trend->Lines)
            for (int k = 10; k < CL_Delta::NbPcent; ++k) ASSERT_EQ(d->Pcent[k], 500.0f + k) << k;
    }
};

// The editor over the program's data with its own grid and message boxes.
struct QuantityEditing {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    tarvel::platform::GridModel grid{5, 5, 1, 1};
    QuantityTrendEditor editor{grid, editorServices(programDataSet(), dialogs, log)};

    std::vector<std::string> row(int r, int from, int to) const {
        std::vector<std::string> cells;
        for (int c = from; c <= to; ++c) cells.push_back(grid.Cells(c, r));
        return cells;
    }
    // Types a cell and leaves it for the item column.
    void type(int col, int r, const std::string& text) {
        grid.userMoveTo(col, r);
        grid.userEdit(col, r, text);
        grid.userMoveTo(var::kColItem, r);
    }
};

TEST_F(QuantityTrend, LinesShowTheirActivityAndTheItemsQuantityAsBase) {
    QuantityEditing e;
    e.editor.open(trend, var::kFamilyProducts, var::kKindTrend, "Produit");
    EXPECT_EQ(e.row(0, 2, 4), (std::vector<std::string>{"Produit", "Atelier", "Base"}));
    EXPECT_EQ(e.grid.ColWidths(2), 96);
    EXPECT_EQ(e.grid.ColWidths(3), 96);
    EXPECT_EQ(e.grid.ColWidths(4), 48);
    // Percent mode with no decimals: the base rounded.
    EXPECT_EQ(e.row(1, 0, 6), (std::vector<std::string>{"1", "", "Bl\xe9", "Manioc", "5", "110", "120"}));
    EXPECT_EQ(e.row(2, 2, 5), (std::vector<std::string>{"Paille", "Manioc", "0", "100"}));
    EXPECT_EQ(e.grid.RowCount(), 5);

    // Value mode with two decimals: base x percentage / 100, the base with the decimals too.
    e.editor.RGPcentValClick(true);
    e.editor.RGPrecisionClick(true);
    EXPECT_EQ(e.row(1, 4, 6), (std::vector<std::string>{"5.00", "5.50", "6.00"}));
    EXPECT_EQ(e.row(2, 4, 5), (std::vector<std::string>{"0.40", "0.40"}));
    EXPECT_FALSE(e.editor.LabelModifieVisible());  // nothing was typed: nothing to ask

    // A perennial's base is its largest phase value; an externality scenario is kind 5.
    line(0).Atelier = orchard;
    line(0).Nature = 16;
    e.editor.open(trend, var::kFamilyExternalities, var::kKindScenario, "Externalit\xe9");
    EXPECT_EQ(e.grid.Tag(), var::kTagExternalityScenario);
    e.editor.open(trend, var::kFamilyProducts, var::kKindTrend, "Produit");
    EXPECT_EQ(e.row(1, 3, 4), (std::vector<std::string>{"Verger", "12.00"}));
}

// Typed in value mode, a number is read against the line's own base in full
// precision: Paille's 0.4 shows "0" with no decimals, and must not turn every
// value into 100.
TEST_F(QuantityTrend, ValueModeReadsAgainstTheFullBaseAndABaseOfZeroStoresOneHundred) {
    auto* none = new CL_Delta;  // Lait in Manioc: no item line, base 0
    none->Item = milk;
    none->NoItem = milk->No;
    none->Atelier = cassava;
    none->NoAtelier = cassava->No;
    none->Nature = 17;
    for (int k = 10; k < CL_Delta::NbPcent; ++k) none->Pcent[k] = 500.0f + k;
    trend->Lines->insNouveau(none);
    QuantityEditing e;
    e.editor.open(trend, var::kFamilyProducts, var::kKindTrend, "Produit");
    e.editor.RGPcentValClick(true);
    EXPECT_EQ(e.grid.Cells(4, 2), "0");
    e.type(5, 1, "7");   // of 5: 140 %
    e.type(5, 2, "1");   // of 0.4: 250 %
    e.type(6, 2, "");    // emptied: 0 %
    e.type(5, 3, "37");  // no base: no change
    e.editor.BtBnStockerClick();
    EXPECT_FALSE(e.editor.LabelModifieVisible());
    ASSERT_NO_FATAL_FAILURE(reread());
    EXPECT_FLOAT_EQ(line(0).Pcent[0], 140.0f);
    EXPECT_FLOAT_EQ(line(0).Pcent[1], 120.0f);  // untouched, not read back from the rounded "6"
    EXPECT_FLOAT_EQ(line(1).Pcent[0], 250.0f);
    EXPECT_FLOAT_EQ(line(1).Pcent[1], 0.0f);
    EXPECT_FLOAT_EQ(line(1).Pcent[2], 100.0f);
    EXPECT_FLOAT_EQ(line(2).Pcent[0], 100.0f);
    expectTailsUntouched();
}

// The precision switch stores what was typed into the lines without writing the
// file, and "Modifié !" stays so that closing asks.
TEST_F(QuantityTrend, ThePrecisionSwitchKeepsModifiedShownUntilTheFileIsWritten) {
    {
        QuantityEditing e;
        e.editor.open(trend, var::kFamilyProducts, var::kKindTrend, "Produit");
        e.type(5, 1, "150");
        e.editor.RGPrecisionClick(true);
        EXPECT_EQ(e.grid.Cells(5, 1), "150.00");
        EXPECT_FLOAT_EQ(line(0).Pcent[0], 150.0f);
        EXPECT_TRUE(e.editor.LabelModifieVisible());
        e.editor.RGPrecisionClick(false);
        EXPECT_TRUE(e.editor.LabelModifieVisible());
        // Cancel keeps the window open; No closes, the file as it was.
        e.dialogs.then(Answer::Cancel).then(Answer::No);
        EXPECT_FALSE(e.editor.FormCloseQuery());
        EXPECT_TRUE(e.editor.FormCloseQuery());
    }
    ASSERT_NO_FATAL_FAILURE(reread());
    EXPECT_FLOAT_EQ(line(0).Pcent[0], 110.0f);
    {
        QuantityEditing e;
        e.editor.open(trend, var::kFamilyProducts, var::kKindTrend, "Produit");
        e.type(5, 1, "150");
        e.editor.RGPrecisionClick(true);
        e.dialogs.then(Answer::Yes);
        EXPECT_TRUE(e.editor.FormCloseQuery());
    }
    ASSERT_NO_FATAL_FAILURE(reread());
    EXPECT_FLOAT_EQ(line(0).Pcent[0], 150.0f);
    expectTailsUntouched();
}

TEST_F(QuantityTrend, CopyRightKeepsTheChosenDecimalsAndADeletedLineLeavesTheFile) {
    QuantityEditing e;
    e.editor.open(trend, var::kFamilyProducts, var::kKindTrend, "Produit");
    e.type(5, 2, "102.5");
    e.grid.userMoveTo(5, 2);
    e.editor.BtReportDroitClick();
    EXPECT_EQ(e.grid.Cells(5, 2), "103");  // no decimals chosen
    EXPECT_EQ(e.grid.Cells(6, 2), "103");
    e.editor.RGPrecisionClick(true);
    EXPECT_EQ(e.grid.Cells(14, 2), "103.00");
    e.type(5, 2, "102.5");
    e.grid.userMoveTo(5, 2);
    e.editor.BtReportDroitClick();
    EXPECT_EQ(e.grid.Cells(14, 2), "102.50");

    e.grid.userMoveTo(5, 1);
    e.dialogs.then(Answer::Yes);
    e.editor.BtSupClick();
    e.editor.BtBnStockerClick();
    ASSERT_NO_FATAL_FAILURE(reread());
    ASSERT_EQ(trend->Lines->Nbelt, 1);
    EXPECT_EQ(line(0).Item->Nom, "Paille");
    EXPECT_FLOAT_EQ(line(0).Pcent[9], 102.5f);
}

// The picker adds its lines to the set at once: the editor shows them with what
// was typed, the cursor still in the item column for the next pick, and
// "Modifié !" until the file is written.
TEST_F(QuantityTrend, APickShowsTheNewLinesAndKeepsWhatWasTyped) {
    QuantityEditing e;
    e.editor.open(trend, var::kFamilyProducts, var::kKindTrend, "Produit");
    e.type(5, 2, "90");
    e.grid.userMoveTo(var::kColItem, 3);
    tarvel::ui::QuantityPickEditor picker(editorServices(programDataSet(), e.dialogs, e.log));
    picker.target = e.editor.pickTarget();
    tarvel::platform::TreeModel tree;
    ASSERT_TRUE(e.editor.fillPickerTree(tree));
    const tarvel::platform::TreeNode* orchardWheat = nullptr;
    for (const tarvel::platform::TreeNode* n : tree.nodesInOrder())
        if (n->Level() == 1 && n->Text() == "Bl\xe9") orchardWheat = n;
    ASSERT_NE(orchardWheat, nullptr);
    EXPECT_EQ(picker.pick(orchardWheat).added, 1);  // Verger's; Manioc has its line

    EXPECT_EQ(e.row(2, 2, 5), (std::vector<std::string>{"Bl\xe9", "Verger", "12", "100"}));
    EXPECT_EQ(e.row(3, 2, 5), (std::vector<std::string>{"Paille", "Manioc", "0", "90"}));
    EXPECT_EQ(e.grid.RowCount(), 6);
    EXPECT_EQ(e.grid.Col(), var::kColItem);
    EXPECT_EQ(e.grid.Row(), 3);
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    e.editor.BtBnStockerClick();
    ASSERT_NO_FATAL_FAILURE(reread());
    ASSERT_EQ(trend->Lines->Nbelt, 3);
    EXPECT_EQ(line(1).Atelier->Nom, "Verger");
    EXPECT_FLOAT_EQ(line(2).Pcent[0], 90.0f);
}

TEST_F(QuantityTrend, PickerTreeAndCaptionFollowTheKind) {
    auto* fumes = new CL_Categorie;
    fumes->Nom = "Rejets";
    V_CatExternalite.insNouveau(fumes);
    QuantityEditing e;
    e.editor.open(trend, var::kFamilyExternalities, var::kKindTrend, "Externalit\xe9");
    tarvel::platform::TreeModel tree;
    ASSERT_TRUE(e.editor.fillPickerTree(tree));
    const int categories = tree.TopCount();
    EXPECT_EQ(tree.Top(categories - 2)->Text(), "Rejets");  // the new file's own, then this one, then "[...]"

    struct Case {
        int family, kind;
        std::string caption;
    };
    for (const Case& c : {Case{var::kFamilyProducts, var::kKindTrend, "Tendance Quantit\xe9s Produits"},
                          Case{var::kFamilyCharges, var::kKindTrend, "Tendance Quantit\xe9s Charges"},
                          Case{var::kFamilyCharges, var::kKindScenario, "Sc\xe9nario Quantit\xe9s Charges"},
                          Case{var::kFamilyExternalities, var::kKindScenario,
                               "Sc\xe9nario Quantit\xe9s Externalit\xe9s"}}) {
        e.editor.open(trend, c.family, c.kind, "");
        EXPECT_EQ(e.editor.quantityCaption(), c.caption) << c.family << " " << c.kind;
    }
    // A grid of variables is no quantity kind: the picker's tree stays as it was.
    e.editor.Grille().setTag(var::kTagVariableTrend);
    e.dialogs.okToEveryMessage();
    EXPECT_FALSE(e.editor.fillPickerTree(tree));
    EXPECT_EQ(tree.TopCount(), categories);
    ASSERT_FALSE(e.dialogs.shown.empty());
    EXPECT_EQ(e.dialogs.shown.back().text, " Oubli BtDonneesClick");
}

}  // namespace quantity_trend_editor_test
