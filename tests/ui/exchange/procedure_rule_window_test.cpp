#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>

#include "dico/TTVDicoFrm.h"
#include "exchange/TDefActionFrm.h"
#include "exchange/TLBChoixActionFrm.h"
#include "model/CL_Elt.h"
#include "qt/qt_text.h"
#include "ui/farm/demo_session.h"

namespace {

using RuleWindow = DemoFileSession;

TEST_F(Shell, TheProceduresMenuIsOfferedOnlyWhileAFileIsOpen) {
    startFresh();
    emit MainForm->MenuProcedures->aboutToShow();
    EXPECT_FALSE(MainForm->GereProcedure->isEnabled());
    EXPECT_FALSE(MainForm->DefAction->isEnabled());
    EXPECT_EQ(tarvel::qt::fromQString(MainForm->MenuProcedures->title()).text, "&Proc\xe9" "dures");
}

// The rule editor from the menu: the demonstration rule, an element of the
// dictionary put into the condition, the kind list beside it.
TEST_F(RuleWindow, TheRuleEditorTakesElementsFromTheDictionaryAndStoresNothing) {
    emit MainForm->MenuProcedures->aboutToShow();
    ASSERT_TRUE(MainForm->DefAction->isEnabled());
    MainForm->DefAction->trigger();
    auto* rules = window<TDefActionFrm>();
    ASSERT_TRUE(rules->isVisible());
    EXPECT_EQ(rules->REdit->toPlainText(), QStringLiteral(" N >=2"));
    EXPECT_EQ(rules->editor().SG.Cells(0, 2), "Investir");
    EXPECT_TRUE(rules->LabelModifie->isHidden());

    QTest::mouseClick(rules->BtDico, Qt::LeftButton);
    auto* dico = window<TTVDicoFrm>();
    ASSERT_TRUE(dico->isVisible());
    EXPECT_EQ(dico->Mode, 170);
    tarvel::platform::TreeNode* leaf = nullptr;
    for (tarvel::platform::TreeNode* n : dico->TV.nodesInOrder())
        if (!leaf && n->Level() > 0 && !n->HasChildren() && n->Objects<CL_Elt>()) leaf = n;
    ASSERT_NE(leaf, nullptr);
    dico->TV.userSelect(leaf);
    dico->TVDblClick();
    EXPECT_GT(rules->REdit->toPlainText().size(), 6);
    EXPECT_FALSE(rules->LabelModifie->isHidden());
    // The Dico button closes the dictionary it opened.
    QTest::mouseClick(rules->BtDico, Qt::LeftButton);
    EXPECT_FALSE(dico->isVisible());

    // A click in the kinds column shows their list; a kind chosen is only told.
    rules->editor().SG.userMoveTo(0, 3);
    auto* kinds = window<TLBChoixActionFrm>();
    ASSERT_TRUE(kinds->isVisible());
    ASSERT_EQ(kinds->LB.Count(), 5);
    {
        ScriptedDialogs d;
        d.then(Answer::Ok);
        kinds->LB.userSelect(1);
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, "Planter 1");
    }

    // Nothing was kept: the next opening starts from the demonstration again.
    rules->close();
    rules->show();
    EXPECT_EQ(rules->REdit->toPlainText(), QStringLiteral(" N >=2"));
}

}  // namespace
