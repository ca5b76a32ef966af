#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <string>

#include "classing/TAgriClasstFrm.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "qt/grid_view.h"
#include "qt/list_views.h"

namespace {

// The window on the program's data: kinds Size and Region, farms North (large, north)
// and South (small, south).
struct SortingWindow : ::testing::Test {
    CL_Categorie* size = nullptr;
    CL_Categorie* region = nullptr;

    void SetUp() override {
        programDataSet().reset();
        size = kind("Size");
        region = kind("Region");
        CL_Item* small = value("small", size);
        CL_Item* large = value("large", size);
        CL_Item* north = value("north", region);
        CL_Item* south = value("south", region);
        farm("North", {large, north});
        farm("South", {small, south});
    }
    void TearDown() override { programDataSet().reset(); }

    static CL_Categorie* kind(const char* name) {
        auto* k = new CL_Categorie;
        k->Nom = name;
        V_CatTypeZone.insNouveau(k);
        return k;
    }
    static CL_Item* value(const char* name, CL_Categorie* k) {
        auto* v = new CL_Item;
        v->Nom = name;
        v->Categorie = k;
        V_TypeZone.insNouveau(v);
        return v;
    }
    static void farm(const char* name, std::vector<CL_Item*> values) {
        auto* f = new CL_Agriculteur;
        f->Nom = name;
        f->LstCritere = std::move(values);
        V_Agriculteur.insNouveau(f);
    }
    static void clickKey(TAgriClasstFrm& w, int index) {
        QModelIndex at = w.ChLBCatTypeZoneView->model()->index(index, 0);
        QTest::mouseClick(w.ChLBCatTypeZoneView->viewport(), Qt::LeftButton, {},
                          w.ChLBCatTypeZoneView->visualRect(at).center());
    }
};

// The key buttons move the selected key; Ignore keeps the changes with the label
// shown; a later OK from the selection sorts and asks it to rebuild its panels.
TEST_F(SortingWindow, KeyButtonsIgnoreAndALaterOkFromTheSelection) {
    TAgriClasstFrm w;
    int panelsRebuilt = 0, farmsSorted = 0;
    w.sortedForSelection = [&] { ++panelsRebuilt; };
    w.farmsSorted = [&] { ++farmsSorted; };
    w.openFrom("GereAgri");
    ASSERT_EQ(w.ChLBCatTypeZone.Count(), 2);
    w.ChLBCatTypeZone.userSetChecked(1, true);
    clickKey(w, 1);
    ASSERT_EQ(w.ChLBCatTypeZone.ItemIndex(), 1);
    w.BtClHautLB->click();
    EXPECT_EQ(w.ChLBCatTypeZone.text(0), "Region");
    EXPECT_EQ(w.ChLBCatTypeZone.ItemIndex(), 0);
    EXPECT_EQ(programDataSet().Document.ChosenClassificationKinds, std::vector<int>{region->No});
    EXPECT_EQ(w.LaGrille.Cells(0, 0), "Region");
    EXPECT_TRUE(w.LabelModifie->isVisibleTo(&w));

    w.BtIgnore->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(V_Agriculteur[0]->Nom, "North");
    EXPECT_EQ(farmsSorted, 0);

    w.openFrom("TriAgri");
    EXPECT_TRUE(w.LabelModifie->isVisibleTo(&w));
    EXPECT_EQ(w.ChLBCatTypeZone.text(0), "Region");
    // south above north, through the grid and its button.
    QModelIndex south = w.LaGrilleView->tableModel()->index(2, 0);
    QTest::mouseClick(w.LaGrilleView->viewport(), Qt::LeftButton, {}, w.LaGrilleView->visualRect(south).center());
    w.BtBnClHautLaGrille->click();
    EXPECT_EQ(w.LaGrille.Cells(0, 1), "south");
    w.BtOK->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(V_Agriculteur[0]->Nom, "South");
    EXPECT_EQ(V_TypeZone[0]->Nom, "south");
    EXPECT_EQ(panelsRebuilt, 1);
    EXPECT_EQ(farmsSorted, 1);
    EXPECT_FALSE(w.LabelModifie->isVisibleTo(&w));
}

}  // namespace
