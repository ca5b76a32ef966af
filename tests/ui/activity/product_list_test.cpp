/*
 * Checks that a pick list filled from an activity's product lines writes the chosen one into the
 * grid row under the cursor. Remplir loads the list, LBClick takes an index in it, and the line
 * object kept in column 0 is compared with the visible cells.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include "activity/TLBProduitFrm.h"
#include "grid_model.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "qt/beside_keeper.h"
#include "qt/widget_helpers.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

namespace {

// An activity with two product lines and an empty volume-charge grid.
class ProductList : public ::testing::Test {
protected:
    CL_SystemeUnite kg{"kg", "t", "kt", 1000, 1000};
    CL_Item ble, paille;
    CL_Atelier activity;
    GridModel grid;
    // Declared last, so destroyed first, while the grid and activity it was given still exist.
    TLBProduitFrm list;

    void SetUp() override {
        ble.Nom = "Ble";
        ble.Systeme = &kg;
        paille.Nom = "Paille";
        for (CL_Item* item : {&ble, &paille}) {
            auto* line = new CL_ItemParAtelier;
            line->Item = item;
            activity.V_Produit.insNouveau(line);
        }
        grid.setColCount(5);
        grid.setRowCount(4);
        grid.setFixedRows(1);
        grid.setFixedCols(1);
        // Column comes before row: this is column 2 of row 1, the first row below the fixed one.
        grid.setCursor(2, 1);
        list.Grille = &grid;
    }
};

TEST_F(ProductList, AChoiceMakesANewLineThenReplacesItsProductAfterTheQuestion) {
    list.Remplir(&activity);
    ASSERT_EQ(list.LB->count(), 2);
    EXPECT_EQ(list.LB->item(1)->text().toStdString(), "Paille");
    list.LBClick(0);
    auto* line = grid.Objects<CL_ItemParAtelier>(0, 1);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Flag, 'N');
    EXPECT_EQ(grid.Cells(0, 1), "1");
    EXPECT_EQ(line->LigneProduit, activity.V_Produit[0]);
    EXPECT_EQ(line->NoProduit, activity.V_Produit[0]->No);
    EXPECT_EQ(line->NoItem, activity.V_Produit[0]->No);
    EXPECT_EQ(grid.Cells(2, 1), "Ble");
    EXPECT_EQ(grid.Cells(3, 1), "kg");
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::No).then(Dialogs::Answer::Yes);
        list.LBClick(1);  // No: nothing changes
        EXPECT_EQ(line->LigneProduit, activity.V_Produit[0]);
        list.LBClick(1);
        EXPECT_EQ(d.shown[0].text, "L_AChangerQ");
    }
    // The replacement reuses the line object, so the pointer taken before the question stays good.
    EXPECT_EQ(grid.Objects<CL_ItemParAtelier>(0, 1), line);
    EXPECT_EQ(line->LigneProduit, activity.V_Produit[1]);
    EXPECT_EQ(line->Flag, 'N');  // still new
    EXPECT_EQ(grid.Cells(2, 1), "Paille");
    // Paille has no Systeme, so the unit written for Ble has to be cleared.
    EXPECT_EQ(grid.Cells(3, 1), "");
}

TEST_F(ProductList, AStoredLineIsMarkedModifiedAndAnActivityWithoutProductsListsNothing) {
    CL_ItemParAtelier stored;
    stored.Flag = 'O';
    grid.setObject(0, 2, &stored);
    grid.setCursor(2, 2);
    list.Remplir(&activity);
    list.LBClick(1);
    // A stored 'O' line turns to 'M', whereas the 'N' line in the test above kept its flag.
    EXPECT_EQ(stored.Flag, 'M');
    EXPECT_EQ(stored.LigneProduit, activity.V_Produit[1]);
    CL_Atelier empty;
    list.Remplir(&empty);
    EXPECT_EQ(list.LB->count(), 0);
    list.LBClick(0);  // nothing to choose
}

}  // namespace

// Like the item picker, the list is kept beside the editor, its button in reach.
TEST_F(ProductList, ShowsBesideTheEditor) {
    QWidget editor;
    auto* button = new QPushButton("...", &editor);
    button->setGeometry(40, 60, 80, 25);
    editor.move(100, 50);
    editor.show();
    list.Bouton = button;
    list.Remplir(&activity);
    list.show();
    // Showing and placing a window can take several rounds of events, so the geometry is read only
    // afterwards.
    for (int i = 0; i < 4; ++i) QApplication::processEvents();
    EXPECT_EQ(tarvel::qt::keptBeside(list).served, &editor);
    // The button's corner is mapped to the screen first, because its own geometry (40, 60) is
    // relative to the editor.
    EXPECT_FALSE(tarvel::qt::frameRect(list).intersects(QRect(button->mapToGlobal(QPoint()), button->size())));
    list.hide();
}
