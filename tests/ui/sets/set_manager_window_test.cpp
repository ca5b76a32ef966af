#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "farm/set_list.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "ui/sets/demo_set.h"

namespace {

// The manager's window on the demonstration set: its list, its controls offered
// as their windows are there, the copy through the editor's window and the
// variant tree.
TEST_F(DemoSet, TheManagersWindowListsCopiesAndMakesVariantsFromItsTree) {
    ScriptedDialogs d;
    TEnsembleFrm editor;
    TGereEnsembleFrm w;
    tarvel::ui::ManagerRequest request;
    request.callerTag = "Main";
    w.openFrom(request);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.GrilleEns.Cells(0, 1), "Petite r\xe9gion");
    EXPECT_EQ(w.GrilleEns.Cells(1, 1), "0");
    EXPECT_FALSE(w.BtResultat->isEnabled());
    EXPECT_FALSE(w.BtCopier->isEnabled());
    EXPECT_TRUE(w.BtBnEffectifs->isEnabled());
    EXPECT_FALSE(w.LabelModifie->isVisibleTo(&w));

    w.hooks.openEditor = [&editor](CL_Ensemble* s, int mode) { editor.openOn(s, mode); };
    w.refreshControls();
    ASSERT_TRUE(w.BtCopier->isEnabled());
    w.GrilleEns.userMoveTo(0, 1);
    d.type("Copie");
    QTest::mouseClick(w.BtCopier, Qt::LeftButton);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.ModeEns, tarvel::ui::kSetCopy);
    EXPECT_EQ(w.GrilleEns.Cells(0, 1), "Copie");
    EXPECT_TRUE(editor.close());

    w.GrilleEns.userMoveTo(0, 2);
    QTest::mouseClick(w.BtVariantes, Qt::LeftButton);
    ASSERT_TRUE(w.VariantTreeWindow->isVisible());
    const tarvel::platform::TreeNode* top = w.TVVariantes.Top(0);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->Text(), "Petite r\xe9gion");
    w.TVVariantes.userSelect(top->Item(0));
    QTest::mouseClick(w.BtCreerVariante, Qt::LeftButton);
    EXPECT_EQ(w.TVVariantes.Top(0)->Item(0)->Text(), "1");
    QTest::mouseClick(w.RGVariante0, Qt::LeftButton);
    EXPECT_EQ(w.GrilleEns.RowCount(), 4);
    EXPECT_EQ(w.GrilleEns.Cells(2, 3), "1");

    // A set of the tree deleted elsewhere: "[...]" under a set still there makes its
    // variant all the same; under the set gone it makes nothing, and the tree empties
    // and hides.
    ASSERT_EQ(plaine->LstVariante.Count(), 1);
    tarvel::farm::removeSet(programDataSet(), *plaine->LstVariante[0]->Ensemble);
    const int sets = V_Ensemble.Nbelt;
    w.TVVariantes.userSelect(w.TVVariantes.Top(0)->Item(1));
    QTest::mouseClick(w.BtCreerVariante, Qt::LeftButton);
    EXPECT_EQ(V_Ensemble.Nbelt, sets + 1);
    ASSERT_EQ(plaine->LstVariante.Count(), 1);
    ASSERT_EQ(w.TVVariantes.Top(0)->Item(0)->Item(0)->Text(), "[...]");
    tarvel::farm::removeSet(programDataSet(), *plaine->LstVariante[0]->Ensemble);
    w.TVVariantes.userSelect(w.TVVariantes.Top(0)->Item(0)->Item(0));
    QTest::mouseClick(w.BtCreerVariante, Qt::LeftButton);
    EXPECT_EQ(w.TVVariantes.Count(), 0);
    EXPECT_FALSE(w.VariantTreeWindow->isVisible());
    EXPECT_EQ(V_Ensemble.Nbelt, sets);
    EXPECT_TRUE(w.close());

    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(V_Ensemble.Nbelt, 3);
    ASSERT_TRUE(V_Ensemble.trouveNom("Copie"));
    EXPECT_EQ(members(*V_Ensemble.trouveNom("Copie")), members(*plaine));
    ASSERT_EQ(plaine->LstVariante.Count(), 1);
}

}  // namespace
