#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <string>
#include <vector>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Tendance.h"
#include "ui/farm/demo_session.h"
#include "variation/TAleaPrixFrm.h"
#include "variation/TGereAleaPrixFrm.h"

using tarvel::platform::TreeNode;

namespace {

void click(QPushButton* b) { QTest::mouseClick(b, Qt::LeftButton); }

std::vector<std::string> names(const CL_Vecteur<CL_Tendance>& v) {
    std::vector<std::string> n;
    for (CL_Tendance* t : v) n.push_back(t->Nom);
    return n;
}

// A double click on the node of the manager's tree with this text under the
// products' scenarios.
void doubleClickScenario(TGereAleaPrixFrm& manager, const std::string& text) {
    tarvel::platform::TreeModel& tree = manager.editor().TV;
    TreeNode* scenarios = tree.Top(0)->Item(1);
    ASSERT_TRUE(scenarios);
    for (int i = 0; i < scenarios->Count(); ++i)
        if (scenarios->Item(i)->Text() == text) {
            tree.userSelect(scenarios->Item(i));
            tree.userDoubleClick();
            return;
        }
    FAIL() << text;
}

TGereAleaPrixFrm* openPrices() {
    MainForm->LBAleaClick(0);
    auto* manager = window<TGereAleaPrixFrm>();
    EXPECT_TRUE(manager && manager->isVisible());
    return manager;
}

// A price scenario made, copied, renamed and deleted from the dashboard's "Aleas";
// once a farm uses it, after the file is reopened, it cannot be deleted.
TEST_F(DemoFileSession, PriceScenarioMadeCopiedRenamedDeletedAndAUsedOneRefused) {
    ScriptedDialogs d;
    TGereAleaPrixFrm* manager = openPrices();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->windowTitle(), QString::fromUtf8("Aléas Prix"));

    d.type("Sec");
    doubleClickScenario(*manager, "[...]");
    ASSERT_EQ(names(V_ScenPrixProd), std::vector<std::string>{"Sec"});
    EXPECT_TRUE(manager->BtCopier->isEnabled());

    d.type("Sec bis");
    click(manager->BtCopier);
    EXPECT_EQ(names(V_ScenPrixProd), (std::vector<std::string>{"Sec", "Sec bis"}));

    d.type("Humide");
    click(manager->BtModifier);
    EXPECT_EQ(names(V_ScenPrixProd), (std::vector<std::string>{"Sec", "Humide"}));

    d.then(Answer::Yes);
    click(manager->Btsupprimer);
    EXPECT_EQ(d.shown.back().caption, "Humide");
    EXPECT_EQ(names(V_ScenPrixProd), std::vector<std::string>{"Sec"});

    // The farm's simulation definition takes "Sec"; the file is stored and opened again.
    CL_Agriculteur* farm = V_Agriculteur[0];
    const std::string farmName = farm->Nom;
    farm->DefSim->ScenPrixProd = V_ScenPrixProd[0];
    farm->DefSim->NoSPProd = 1;
    ASSERT_TRUE(ES->ecrireFichier());
    manager->close();
    openThroughMenu(file);
    tarvel::setDialogs(&d);  // the menu's own boxes were put away
    ASSERT_EQ(names(V_ScenPrixProd), std::vector<std::string>{"Sec"});
    EXPECT_EQ(V_Agriculteur.trouveNom(farmName)->DefSim->ScenPrixProd, V_ScenPrixProd[0]);

    manager = openPrices();
    doubleClickScenario(*manager, "Sec");
    ASSERT_EQ(manager->editor().currentSet(), V_ScenPrixProd[0]);
    d.then(Answer::Ok);
    click(manager->Btsupprimer);
    EXPECT_EQ(d.shown.back().text, "Une exploitation l'utilise : suppression impossible");
    EXPECT_EQ(names(V_ScenPrixProd), std::vector<std::string>{"Sec"});
}

// A double click on a price trend opens it in its editor; renaming it stores what was
// typed first; deleting it closes the editor, which shows it no more.
TEST_F(DemoFileSession, PriceTrendOpenedFromItsManagerStoredByARenameAndDroppedByADeletion) {
    ScriptedDialogs d;
    TGereAleaPrixFrm* manager = openPrices();
    ASSERT_TRUE(manager);
    tarvel::platform::TreeModel& tree = manager->editor().TV;
    TreeNode* trends = tree.Top(0)->Item(0);
    ASSERT_TRUE(trends && trends->Count() >= 1);
    tree.userSelect(trends->Item(0));
    tree.userDoubleClick();
    auto* editor = window<TAleaPrixFrm>();
    ASSERT_TRUE(editor && editor->isVisible());
    CL_Tendance* trend = V_TendPrixProd.trouveNom("Hausse des c\xe9r\xe9" "ales");
    ASSERT_EQ(editor->Tendance(), trend);

    // Wheat's first year typed 105 %, not stored yet; the rename stores it first.
    editor->Grille0.userMoveTo(5, 1);
    editor->Grille0.userEdit(5, 1, "105");
    editor->Grille0.userMoveTo(6, 1);
    ASSERT_TRUE(editor->LabelModifie->isVisible());
    d.type("Hausse");
    click(manager->BtModifier);
    EXPECT_EQ(trend->Nom, "Hausse");
    EXPECT_FLOAT_EQ(trend->Lines->Elements[0]->Pcent[0], 105.0f);
    EXPECT_FALSE(editor->LabelModifie->isVisible());

    // Deleted (no farm uses it): the editor goes without a question.
    d.then(Answer::Yes);
    click(manager->Btsupprimer);
    QCoreApplication::processEvents();  // the follow step, once the deletion is over
    EXPECT_EQ(V_TendPrixProd.trouveNom("Hausse"), nullptr);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->Tendance(), nullptr);
}

// Each entry of "Aleas" opens its own manager afresh: no current set, the commands offered.
TEST_F(DemoFileSession, EachAleasEntryOpensItsManager) {
    ScriptedDialogs d;
    MainForm->LBAleaClick(1);
    auto* quantities = window<TGereAleaRdtFrm>();
    ASSERT_TRUE(quantities && quantities->isVisible());
    EXPECT_EQ(quantities->editor().TV.TopCount(), 3);
    EXPECT_EQ(quantities->windowTitle(), QString::fromUtf8("Aléas Quantités"));
    // A double click on a kind greys the commands until a set or "[...]" is opened.
    tarvel::platform::TreeModel& tree = quantities->editor().TV;
    tree.userSelect(tree.Top(1)->Item(0));
    tree.userDoubleClick();
    EXPECT_FALSE(quantities->BtBnCreer->isEnabled());
    EXPECT_FALSE(quantities->Btsupprimer->isEnabled());
    d.type("Gel");
    tree.userSelect(tree.Top(1)->Item(0)->Item(0));
    tree.userDoubleClick();
    EXPECT_TRUE(quantities->BtModifier->isEnabled());
    ASSERT_EQ(V_TendQCharge.Nbelt, 1);
    EXPECT_EQ(V_TendQCharge[0]->Nom, "Gel");
    EXPECT_EQ(quantities->editor().editorCaption(), "Tendance des quantit\xE9s de charges");
    MainForm->LBAleaClick(2);
    auto* variables = window<TGereAleaVariableFrm>();
    ASSERT_TRUE(variables && variables->isVisible());
    EXPECT_EQ(variables->editor().TV.Top(0)->Text(), "Variables");
    EXPECT_TRUE(variables->BtBnCreer->isEnabled());
    EXPECT_EQ(variables->editor().currentSet(), nullptr);
}

}  // namespace
