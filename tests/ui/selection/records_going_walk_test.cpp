#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "farmlist/TGereAgriFrm.h"
#include "farmlist/TNouvAgriFrm.h"
#include "model/data_follow.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Tendance.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "qt/grid_view.h"
#include "qt/list_views.h"
#include "selection/TLBSelectionAgriFrm.h"
#include "selection/TLBToutAgriFrm.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "ui/farm/demo_session.h"
#include "variation/TGereAleaPrixFrm.h"

namespace {

using Answer = tarvel::Dialogs::Answer;
using tarvel::platform::TreeNode;

// The program on the demonstration file with two windows open at once: what one
// removes, the other lets go of before its next command uses it.
struct TwoWindows : DemoFileSession {
    static void clickRow(tarvel::qt::GridView& view, int row) {
        QModelIndex index = view.tableModel()->index(row, 0);
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    }
    static int rowNamed(const tarvel::platform::GridModel& grid, const std::string& name) {
        for (int r = 1; r < grid.RowCount(); ++r)
            if (grid.Cells(0, r) == name) return r;
        return -1;
    }
    static void tick(tarvel::qt::ListBoxView* view, const std::string& text) {
        QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, 0);
            if (tarvel::qt::fromQString(index.data().toString()).text != text) continue;
            ASSERT_TRUE(model->setData(index, Qt::Checked, Qt::CheckStateRole));
            return;
        }
        ADD_FAILURE() << "no entry " << text;
    }
    // A double click on the node of the prices manager's tree with that text under
    // the products' trends.
    static void doubleClickTrend(TGereAleaPrixFrm& manager, const std::string& text) {
        tarvel::platform::TreeModel& tree = manager.editor().TV;
        TreeNode* trends = tree.Top(0)->Item(0);
        ASSERT_TRUE(trends);
        for (int i = 0; i < trends->Count(); ++i)
            if (trends->Item(i)->Text() == text) {
                tree.userSelect(trends->Item(i));
                tree.userDoubleClick();
                return;
            }
        FAIL() << text;
    }
};

// A new farm made in the farm list goes into the set editor as a row; the list then
// deletes it while the editor still shows it. Closing the editor stores the set
// without it, and the file read again has the set as it was.
TEST_F(TwoWindows, TheSetEditorLetsGoOfAFarmTheFarmListDeleted) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    MainForm->BtAutreAgriClick();
    auto* list = window<TGereAgriFrm>();
    ASSERT_TRUE(list && list->isVisible());
    d.type("Ferme Neuve");
    list->BtNouveau->click();
    auto* dialog = window<TNouvAgriFrm>();
    ASSERT_TRUE(dialog->isVisible());
    dialog->BtBnOk->click();
    ASSERT_TRUE(V_Agriculteur.trouveNom("Ferme Neuve"));

    MainForm->BtAutreEnsembleClick();
    auto* manager = window<TGereEnsembleFrm>();
    auto* editor = window<TEnsembleFrm>();
    ASSERT_TRUE(manager && manager->isVisible() && editor);
    clickRow(*manager->GrilleEnsView, rowNamed(manager->GrilleEns, "Petite r\xe9gion"));
    QTest::mouseClick(manager->BtEffectif, Qt::LeftButton);
    ASSERT_TRUE(editor->isVisible());
    QTest::mouseClick(editor->BtAutre, Qt::LeftButton);
    auto* choice = window<TLBSelectionAgriFrm>();
    ASSERT_TRUE(choice->isVisible());
    choice->editor().LB.userSelect(0);
    QTest::mouseClick(choice->BtBnOK, Qt::LeftButton);
    auto* farms = window<TLBToutAgriFrm>();
    ASSERT_TRUE(farms->isVisible());
    tick(farms->ChLB, "Ferme Neuve");
    QTest::mouseClick(farms->BtBnOK, Qt::LeftButton);
    ASSERT_GT(editor->LigneDe(V_Agriculteur.trouveNom("Ferme Neuve")), 0);

    // The list, shown again beside the editor, deletes the new farm.
    MainForm->BtAutreAgriClick();
    ASSERT_TRUE(list->isVisible() && editor->isVisible());
    clickRow(*list->GrilleAgriView, rowNamed(list->GrilleAgri, "Ferme Neuve"));
    d.then(Answer::Yes);
    list->BtSupprimer->click();
    ASSERT_FALSE(V_Agriculteur.trouveNom("Ferme Neuve"));

    ASSERT_TRUE(editor->close());
    std::vector<std::string> members;
    for (int r = 2; r < editor->Grille0.RowCount(); ++r) members.push_back(editor->Grille0.Cells(0, r));
    EXPECT_EQ(members, (std::vector<std::string>{"Ferme du Moulin", "GAEC des Pr\xe9s"}));
    openThroughMenu(file);
    CL_Ensemble* set = V_Ensemble.trouveNom("Petite r\xe9gion");
    ASSERT_TRUE(set);
    ASSERT_EQ(set->LesAgriEff.Nbelt, 2);
    for (const CL_AgriEff* line : set->LesAgriEff) EXPECT_TRUE(line->Agri);
}

// The definition window lists two price trends; its manager deletes the first while
// the window still lists it. The trend after it, picked in the list as it stood,
// links that trend at its own place, and the file read again keeps the choice.
TEST_F(TwoWindows, TheDefinitionWindowLetsGoOfATrendItsManagerDeleted) {
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    ScriptedDialogs d;
    QAction* item = entry->menuItem("Definition");
    ASSERT_TRUE(item && item->isEnabled());
    item->trigger();
    auto* definition = window<TAgriDefSimFrm>();
    ASSERT_TRUE(definition && definition->isVisible());

    QListWidget& kinds = *definition->LBAlea;
    QTest::mouseClick(kinds.viewport(), Qt::LeftButton, {}, kinds.visualItemRect(kinds.item(0)).center());
    auto* prices = window<TGereAleaPrixFrm>();
    ASSERT_TRUE(prices && prices->isVisible());
    for (const char* name : {"Sec", "Humide"}) {
        d.type(name);
        ASSERT_NO_FATAL_FAILURE(doubleClickTrend(*prices, "[...]"));
    }
    ASSERT_TRUE(V_TendPrixProd.trouveNom("Humide"));

    definition->FormActivate();
    QTest::mouseClick(definition->RGAleaItems[1], Qt::LeftButton);
    ASSERT_EQ(definition->trendLists[0].Count(), 4);
    EXPECT_EQ(definition->trendLists[0].text(2), "Sec");

    ASSERT_NO_FATAL_FAILURE(doubleClickTrend(*prices, "Sec"));
    d.then(Answer::Yes);
    QTest::mouseClick(prices->Btsupprimer, Qt::LeftButton);
    ASSERT_FALSE(V_TendPrixProd.trouveNom("Sec"));

    definition->trendLists[0].userSelect(3);
    CL_Agriculteur* moulin = V_Agriculteur.trouveNom("Ferme du Moulin");
    EXPECT_EQ(moulin->DefSim->TendPrixProd, V_TendPrixProd.trouveNom("Humide"));
    EXPECT_EQ(moulin->DefSim->NoTPProd, 2);
    // The step after the removal fills the list again.
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(definition->trendLists[0].Count(), 3);
    d.okToEveryMessage();
    ASSERT_TRUE(definition->close());

    openThroughMenu(file);
    moulin = V_Agriculteur.trouveNom("Ferme du Moulin");
    ASSERT_TRUE(moulin && moulin->DefSim->TendPrixProd);
    EXPECT_EQ(moulin->DefSim->TendPrixProd->Nom, "Humide");
}

}  // namespace
