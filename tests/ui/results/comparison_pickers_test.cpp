#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>

#include "farm/farm_list.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_EtatSortie.h"
#include "model/DataSet.h"
#include "qt/list_views.h"
#include "results/TLBCompAgriFrm.h"
#include "results/TTVChoixCompFrm.h"
#include "results/comparison_editor.h"

namespace {

class ComparisonPickers : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        for (const char* name : {"Moulin", "Pres", "Saules"}) {
            auto* f = new CL_Agriculteur;
            f->Nom = name;
            V_Agriculteur.insNouveau(f);
        }
        auto* crops = new CL_Categorie;
        crops->Nom = "Cultures";
        V_CatSerieComp.insNouveau(crops);
        auto* series = new CL_EtatSortie;
        series->Nom = "Ble et orge";
        series->Categorie = crops;
        series->NoCategorie = crops->No;
        V_SerieComp.insNouveau(series);
    }
    void TearDown() override { programDataSet().reset(); }
};

TEST_F(ComparisonPickers, FarmListFillsAndTicks) {
    TLBCompAgriFrm list;
    list.fill(programDataSet());
    ASSERT_EQ(list.list().Count(), 3);
    EXPECT_EQ(list.list().text(2), "Saules");
    EXPECT_EQ(list.list().CheckedCount(), 0);
    list.BtBnTous->click();
    EXPECT_EQ(tarvel::ui::tickedFarms(list.list()).size(), 3u);
    list.list().setChecked(1, false);
    const auto ticked = tarvel::ui::tickedFarms(list.list());
    ASSERT_EQ(ticked.size(), 2u);
    EXPECT_EQ(ticked[1], V_Agriculteur[2]);
    list.BtBnAucun->click();
    EXPECT_TRUE(tarvel::ui::tickedFarms(list.list()).empty());
    list.show();
    list.BtBnFermer->click();
    EXPECT_FALSE(list.isVisible());
}

// Filled again after farms moved: a farm gone leaves the list, the ticks of those
// left stay, and a farm made since comes unticked.
TEST_F(ComparisonPickers, TheFarmListFilledAgainKeepsTheTicksOfTheFarmsLeft) {
    TLBCompAgriFrm list;
    list.fill(programDataSet());
    list.list().setChecked(0, true);
    list.list().setChecked(2, true);
    CL_Agriculteur* kept = V_Agriculteur[2];
    tarvel::farm::FarmRemoval removal;
    tarvel::farm::removeFarm(*V_Agriculteur[0], programDataSet(), removal);
    ASSERT_EQ(removal.removed, 1);
    auto* made = new CL_Agriculteur;
    made->Nom = "Neuve";
    V_Agriculteur.insNouveau(made);
    tarvel::ui::refillFarmCheckList(list.list(), programDataSet());
    EXPECT_EQ(list.list().Count(), 3);
    EXPECT_EQ(tarvel::ui::tickedFarms(list.list()), std::vector<CL_Agriculteur*>{kept});
}

TEST_F(ComparisonPickers, SeriesTreeComparesOnASeriesAndOpensTheManagerOnNew) {
    TTVChoixCompFrm tree;
    tree.fill(programDataSet());
    ASSERT_EQ(tree.TV.TopCount(), 1);
    tarvel::platform::TreeNode* category = tree.TV.Top(0);
    ASSERT_EQ(category->Count(), 2);
    std::vector<CL_EtatSortie*> compared;
    std::vector<int> managers;
    tree.compare = [&](CL_EtatSortie& s) { compared.push_back(&s); };
    tree.OuvrirGestion = [&](int nature) { managers.push_back(nature); };
    tree.show();

    // A category, or nothing selected: nothing happens.
    tree.TV.setSelected(category);
    tree.TVDblClick();
    EXPECT_TRUE(compared.empty());
    EXPECT_TRUE(managers.empty());

    tree.TV.setSelected(category->Item(0));
    tree.TVDblClick();
    ASSERT_EQ(compared.size(), 1u);
    EXPECT_EQ(compared[0], V_SerieComp[0]);
    EXPECT_TRUE(tree.isVisible());

    // "[...]": the tree goes and the series manager opens; no comparison runs.
    tree.TV.setSelected(category->Item(1));
    tree.TVDblClick();
    EXPECT_EQ(compared.size(), 1u);
    EXPECT_EQ(managers, std::vector<int>{28});
    EXPECT_FALSE(tree.isVisible());
}

}  // namespace
