#include <QListWidget>
#include <QPushButton>

#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "model/DataSet.h"
#include "shell_fixture.h"

using tarvel::ui::Manager;

namespace {

struct Dashboard : Shell {
    void openFile() {
        std::string file = dataFile("ferme.tvl", {10, 30, 20});
        startFresh();
        openThroughMenu(file);
    }
};

TEST_F(Dashboard, AControlWhoseWindowIsNotBuiltIsDisabled) {
    EXPECT_TRUE(MainForm->BtUnite->isEnabled());  // the unit systems are built
    MainForm->setManager(Manager::SysUnite, nullptr);
    MainForm->setManager(Manager::GereAtelier, nullptr);
    MainForm->setManager(Manager::GereEspece, nullptr);
    EXPECT_FALSE(MainForm->BtUnite->isEnabled());
    EXPECT_FALSE(MainForm->LBProduction->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(MainForm->BtBnEffacer->isEnabled());
    EXPECT_TRUE(MainForm->BitBtn1->isEnabled());
    FakeManager units, crops;
    MainForm->setManager(Manager::SysUnite, &units);
    MainForm->setManager(Manager::GereAtelier, &crops);
    EXPECT_TRUE(MainForm->BtUnite->isEnabled());
    EXPECT_TRUE(MainForm->LBProduction->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_FALSE(MainForm->LBProduction->item(2)->flags() & Qt::ItemIsEnabled);  // perennials
}

TEST_F(Dashboard, GuardedControlsRefuseWithNoFileOpen) {
    startFresh();
    FakeManager units;
    MainForm->setManager(Manager::SysUnite, &units);
    ScriptedDialogs d;
    d.then(Answer::Ok);
    MainForm->BtUniteClick();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "Aucun fichier ouvert");
    EXPECT_TRUE(units.requests.empty());
}

TEST_F(Dashboard, TheClosingRuleClosesOnlyTheManagerOpenedByAClosingControl) {
    openFile();
    FakeManager categories, calendars, activities;
    MainForm->setManager(Manager::GereCatProduit, &categories);
    MainForm->setManager(Manager::GereCalendrier, &calendars);
    MainForm->setManager(Manager::GereAtelier, &activities);

    MainForm->LBItemAtelierClick(0);
    ASSERT_EQ(categories.requests.size(), 1u);
    EXPECT_EQ(*categories.requests[0].nature, 0);
    EXPECT_TRUE(categories.requests[0].clearInitialised);
    EXPECT_EQ(*categories.requests[0].title, QString("Produits"));
    MainForm->LBItemAtelierClick(4);
    EXPECT_TRUE(categories.widget.isVisible());
    EXPECT_TRUE(calendars.widget.isVisible());
    EXPECT_EQ(MainForm->GestionOuverte, &categories);

    MainForm->LBProductionClick(0);
    EXPECT_FALSE(categories.widget.isVisible());
    EXPECT_TRUE(calendars.widget.isVisible());
    MainForm->LBProductionClick(1);
    ASSERT_EQ(activities.requests.size(), 2u);
    EXPECT_EQ(*activities.requests[1].nature, 14);
    EXPECT_TRUE(activities.requests[1].clearInitialised);
    EXPECT_EQ(*activities.requests[1].title, QString("Animaux"));
    EXPECT_TRUE(activities.widget.isVisible());
    EXPECT_EQ(MainForm->GestionOuverte, &activities);
}

TEST_F(Dashboard, VariationSetsOpenWithNoFileAndSizeTheYearGrids) {
    FakeManager prices;
    MainForm->setManager(Manager::GereAleaPrix, &prices);
    startFresh();
    MainForm->LBAleaClick(0);
    EXPECT_EQ(prices.requests.size(), 1u);
    EXPECT_EQ(MainForm->NbAnSimMax, 10);
    openFile();
    MainForm->LBAleaClick(0);
    EXPECT_EQ(MainForm->NbAnSimMax, 30);
}

TEST_F(Dashboard, CurrentFarmAndSetButtonsSayWhenThereIsNone) {
    openFile();
    FakeManager entry, sets, population;
    MainForm->setManager(Manager::AgriSaisie, &entry);
    MainForm->setManager(Manager::GereEnsemble, &sets);
    MainForm->setManager(Manager::NPDef, &population);
    AgriEnCours = nullptr;
    EnsembleEnCours = nullptr;
    ScriptedDialogs d;
    d.then(Answer::Ok).then(Answer::Ok).then(Answer::Ok);
    MainForm->BtAgriEnCoursClick();
    MainForm->BtEnsEnCoursClick();
    MainForm->BtBnEffectifsClick();
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[0].text, "Aucun agriculteur en cours");
    EXPECT_EQ(d.shown[1].text, "Aucun ensemble en cours");
    EXPECT_EQ(d.shown[2].text, "Aucun ensemble en cours");
    EXPECT_TRUE(entry.requests.empty() && sets.requests.empty() && population.requests.empty());

    EnsembleEnCours = V_Ensemble[0];
    MainForm->BtEnsEnCoursClick();
    ASSERT_EQ(sets.requests.size(), 1u);
    EXPECT_EQ(*sets.requests[0].callerTag, "Main");
}

TEST_F(Dashboard, OpeningByNatureCode) {
    openFile();
    FakeManager categories, activities;
    MainForm->setManager(Manager::GereCatProduit, &categories);
    MainForm->setManager(Manager::GereAtelier, &activities);
    MainForm->setManager(Manager::GereEspece, nullptr);
    ScriptedDialogs d;
    d.then(Answer::Ok).then(Answer::Ok);
    MainForm->OuvrirGestion(4);
    MainForm->OuvrirGestion(16);  // its manager is not built
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].text, "Pas de gestionnaire pour ce type");
    EXPECT_EQ(d.shown[1].text, "Pas de gestionnaire pour ce type");

    MainForm->OuvrirGestion(17);
    ASSERT_EQ(activities.requests.size(), 1u);
    EXPECT_EQ(*activities.requests[0].nature, 17);
    EXPECT_FALSE(activities.requests[0].clearInitialised);
    MainForm->OuvrirGestion(1);
    ASSERT_EQ(categories.requests.size(), 1u);
    EXPECT_TRUE(categories.requests[0].customiseNow);
    // Neither applies the closing rule.
    EXPECT_TRUE(activities.widget.isVisible());
    EXPECT_EQ(MainForm->GestionOuverte, nullptr);
}

TEST_F(Dashboard, UnitsAndVatButtonsOpenTheirDictionaries) {
    openFile();
    MainForm->BtUniteClick();
    auto* units = dynamic_cast<TSysUniteFrm*>(MainForm->manager(Manager::SysUnite));
    ASSERT_NE(units, nullptr);
    EXPECT_TRUE(units->isVisible());
    EXPECT_EQ(units->Grille0.RowCount(), V_SystemeUnite.Nbelt + 3);
    MainForm->BtTVAClick();
    auto* vat = dynamic_cast<TTvaFrm*>(MainForm->manager(Manager::Tva));
    ASSERT_NE(vat, nullptr);
    EXPECT_TRUE(vat->isVisible());
    EXPECT_EQ(vat->Grille0.RowCount(), V_Tva.Nbelt + 3);
    units->hide();
    vat->hide();
}

}  // namespace
