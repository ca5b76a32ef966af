#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>

#include "farm/TSituDepartFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Repart.h"
#include "treasury/TTresoFrm.h"
#include "ui/farm/demo_session.h"

namespace {

// The demonstration's cereal farm carries its start of treasury: "Treso Tva" opens on
// its cash and VAT of the year before, and the file keeps its keys and settings.
TEST_F(DemoFileSession, TheCerealFarmOpensItsInitialSituation) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    QAction* item = entry->menuItem("Tva1");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* situation = window<TSituDepartFrm>();
    ASSERT_TRUE(situation && situation->isVisible());
    const int an0 = entry->farm()->DefSim->An_0;
    EXPECT_EQ(situation->LabTvaEncaissee->text().toStdString(), "Tva Encaiss\xC3\xA9" "e " + std::to_string(an0 - 1));
    EXPECT_EQ(situation->EdTresoIni->text(), "18 000");
    EXPECT_EQ(situation->EdTvaRecue->text(), "42 000");
    EXPECT_EQ(situation->EdTvaVersee->text(), "31 000");
    EXPECT_EQ(situation->EdAcompteFev->text(), "2 200");
    EXPECT_FALSE(situation->LabelModifie->isVisible());
    situation->close();

    const CL_Agriculteur* farm = entry->farm();
    ASSERT_NE(farm->PossibOcPlact, nullptr);
    EXPECT_EQ(farm->PossibOcPlact->MaxOc1[0], 30000.0f);
    ASSERT_EQ(farm->LesRepartItem.Nbelt, 1);
    ASSERT_NE(farm->LesRepartItem[0]->RepartV[0], nullptr);
    EXPECT_EQ(farm->LesRepartItem[0]->RepartV[0]->Nom, "Moisson");
}

// The farm window's "Trésorerie" opens the treasury menu on the farm, its records linked to
// the results of the last calculation; the window closes with the farm window.
TEST_F(DemoFileSession, TheTreasuryOpensFromTheFarmWindow) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    QAction* item = entry->menuItem("Tresorerie");
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    auto* menu = window<TTresoFrm>();
    ASSERT_TRUE(menu && menu->isVisible());
    EXPECT_TRUE(menu->session().distribution.built());
    EXPECT_EQ(menu->session().farm(), entry->farm());
    EXPECT_EQ(menu->windowTitle().toStdString(), "Tr\xC3\xA9sorerie");
    EXPECT_EQ(menu->menuItem("TresoDetail")->text().toStdString(), "D\xC3\xA9taill\xC3\xA9" "e");
    d.then(tarvel::Dialogs::Answer::Yes);  // leave the farm
    entry->close();
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(menu->session().farm(), nullptr);
}

// A farm opened from the list after the data file was read again is the one shown:
// the farm window, hidden meanwhile, took it for a farm of the data read before.
TEST_F(DemoFileSession, AFarmOpensAgainAfterTheFileIsReadAgain) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    d.then(tarvel::Dialogs::Answer::Yes);  // leave the farm
    entry->close();
    ASSERT_NO_FATAL_FAILURE(openThroughMenu(file));
    ASSERT_NO_FATAL_FAILURE(openFarm("Ferme du Moulin"));
    EXPECT_TRUE(entry->menuItem("Tresorerie")->isEnabled());
}

}  // namespace
