/*
 * Checks what the dashboard's buttons, lists and keys open, largely with fake managers that record
 * the requests they receive. A test puts a fake in a manager's slot, or null for a window that is
 * not built, then calls the command and looks at the request, the message shown or the windows
 * left visible. GestionOuverte links successive commands: it remembers the manager opened by a
 * closing control, which the next such control hides. Other tests go through to the real
 * dictionary, farm list and data entry windows.
 */
#include <QListWidget>
#include <QPushButton>
#include <optional>

#include "dict/TSysUniteFrm.h"
#include "dict/TTvaFrm.h"
#include "farmlist/TGereAgriFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "model/DataSet.h"
#include "results/TLesStocksFrm.h"
#include "results/results_windows.h"
#include "shell_fixture.h"

using tarvel::ui::Manager;

namespace {

struct Dashboard : Shell {
    void openFile() {
        // The 30 among these is what the year grid test expects in NbAnSimMax with the file open,
        // against 10 with none.
        std::string file = dataFile("ferme.tvl", {10, 30, 20});
        startFresh();
        openThroughMenu(file);
    }
};

TEST_F(Dashboard, AControlWhoseWindowIsNotBuiltIsDisabled) {
    EXPECT_TRUE(MainForm->BtUnite->isEnabled());  // the unit systems are built
    // A null slot stands for a window that is not built. The slots are emptied explicitly because
    // real windows may already be in them, as the unit systems are.
    MainForm->setManager(Manager::SysUnite, nullptr);
    MainForm->setManager(Manager::GereAtelier, nullptr);
    MainForm->setManager(Manager::GereEspece, nullptr);
    EXPECT_FALSE(MainForm->BtUnite->isEnabled());
    // List entries have no enabled property of their own; their state is in the item flags.
    EXPECT_FALSE(MainForm->LBProduction->item(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_TRUE(MainForm->BtBnEffacer->isEnabled());
    EXPECT_TRUE(MainForm->BitBtn1->isEnabled());
    FakeManager units, crops;
    MainForm->setManager(Manager::SysUnite, &units);
    MainForm->setManager(Manager::GereAtelier, &crops);
    EXPECT_TRUE(MainForm->BtUnite->isEnabled());
    EXPECT_TRUE(MainForm->LBProduction->item(0)->flags() & Qt::ItemIsEnabled);
    // Filling the activities slot brings back entry 0 only, since entry 2 depends on the
    // GereEspece slot, which is still null.
    EXPECT_FALSE(MainForm->LBProduction->item(2)->flags() & Qt::ItemIsEnabled);  // perennials
}

TEST_F(Dashboard, GuardedControlsRefuseWithNoFileOpen) {
    startFresh();
    FakeManager units;
    // With a manager in place, the refusal can only come from the absence of an open file.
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
    // Entry 4 opens the calendars beside the categories: it neither hides what is open nor takes
    // over GestionOuverte.
    MainForm->LBItemAtelierClick(4);
    EXPECT_TRUE(categories.widget.isVisible());
    EXPECT_TRUE(calendars.widget.isVisible());
    EXPECT_EQ(MainForm->GestionOuverte, &categories);

    // Hides the categories, which GestionOuverte remembers, and leaves the calendars, which it
    // does not.
    MainForm->LBProductionClick(0);
    EXPECT_FALSE(categories.widget.isVisible());
    EXPECT_TRUE(calendars.widget.isVisible());
    MainForm->LBProductionClick(1);
    // One request from each production entry: the same manager is opened again for another nature,
    // and must end up visible although the closing rule has just applied to it.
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
    // No file is open at the first click, and none is needed here, unlike for the guarded
    // controls.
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
    // The managers are in place, so the three messages below are due only to the missing current
    // farm and set.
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
    // The set manager's own tests use this same tag for an arrival from the dashboard, the case in
    // which it selects the current set.
    EXPECT_EQ(*sets.requests[0].callerTag, "Main");
}

TEST_F(Dashboard, OpeningByNatureCode) {
    openFile();
    FakeManager categories, activities;
    MainForm->setManager(Manager::GereCatProduit, &categories);
    MainForm->setManager(Manager::GereAtelier, &activities);
    // Emptied so that code 16 meets a known nature without a window, while code 4 has no manager
    // at all; both end in the same message.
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
    // Opening by code leaves this flag unset, where the production list sets it for the same
    // manager.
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
    // The slot is typed as a general manager; the cast proves that the real window is in it and
    // gives access to its grid.
    auto* units = dynamic_cast<TSysUniteFrm*>(MainForm->manager(Manager::SysUnite));
    ASSERT_NE(units, nullptr);
    EXPECT_TRUE(units->isVisible());
    EXPECT_EQ(units->Grille0.RowCount(), V_SystemeUnite.Nbelt + 3);
    MainForm->BtTVAClick();
    auto* vat = dynamic_cast<TTvaFrm*>(MainForm->manager(Manager::Tva));
    ASSERT_NE(vat, nullptr);
    EXPECT_TRUE(vat->isVisible());
    EXPECT_EQ(vat->Grille0.RowCount(), V_Tva.Nbelt + 3);
    // These windows do not go away with the test's local variables, so they are hidden by hand.
    units->hide();
    vat->hide();
}

TEST_F(Dashboard, TheFarmListButtonOpensTheFarmList) {
    openFile();
    EXPECT_TRUE(MainForm->BtAutreAgri->isEnabled());
    MainForm->BtAutreAgriClick();
    auto* list = dynamic_cast<TGereAgriFrm*>(MainForm->manager(Manager::GereAgri));
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    // One heading row, then one row for each farm.
    EXPECT_EQ(list->GrilleAgri.RowCount(), V_Agriculteur.Nbelt + 1);
    EXPECT_EQ(list->GrilleAgri.Cells(0, 1), "Ferme");
    // "Données" opens the farm data entry on the farm, which becomes the dashboard's current farm.
    ASSERT_TRUE(list->BtDonnees->isEnabled());
    // The button works on the farm under the cursor, so the cursor is placed before the click.
    list->GrilleAgri.userMoveTo(0, 1);
    list->BtDonnees->click();
    auto* entry = dynamic_cast<TAgriSaisieFrm*>(MainForm->manager(Manager::AgriSaisie));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    EXPECT_EQ(entry->farm(), AgriEnCours);
    EXPECT_TRUE(MainForm->BtAgriEnCours->isEnabled());
    entry->hide();
    list->hide();
}

void press(QListWidget* list, Qt::Key key) {
    // The list needs the focus for the key to be handled as if typed by the user.
    list->setFocus();
    pressKey(list, key);
}

TEST_F(Dashboard, ReturnOrSpaceOnAListEntryOpensItsManager) {
    openFile();
    FakeManager products, structure, variables, activities, prices;
    MainForm->setManager(Manager::GereCatProduit, &products);
    MainForm->setManager(Manager::GereCatChStruct, &structure);
    MainForm->setManager(Manager::GereCatVariable, &variables);
    MainForm->setManager(Manager::GereAtelier, &activities);
    MainForm->setManager(Manager::GereAleaPrix, &prices);
    // One row of the table below: go down from the first entry, press the key, and expect one more
    // request with this nature. The nature is empty for the variation sets, whose request has
    // none.
    struct Case {
        QListWidget* list;
        int downs;  // arrow presses from the first entry
        Qt::Key key;
        FakeManager* opened;
        std::optional<int> nature;
    };
    const Case cases[] = {
        {MainForm->LBItemAtelier, 1, Qt::Key_Return, &products, 1},
        {MainForm->LBItemEntreprise, 0, Qt::Key_Space, &structure, 9},
        {MainForm->LBItemFamille, 1, Qt::Key_Enter, &structure, 11},
        {MainForm->LBItemDivers, 0, Qt::Key_Space, &variables, 119},
        {MainForm->LBProduction, 1, Qt::Key_Return, &activities, 14},
        {MainForm->LBAlea, 0, Qt::Key_Space, &prices, std::nullopt},
    };
    for (const Case& c : cases) {
        // Gives each case the same starting point. In the production list, one arrow press leads
        // to entry 1, and Return then asks for nature 14, as a click on that entry does.
        c.list->setCurrentRow(0);
        for (int i = 0; i < c.downs; ++i) press(c.list, Qt::Key_Down);
        // Compared with the count before and not with a fixed number, because two cases share the
        // structure manager.
        const size_t before = c.opened->requests.size();
        press(c.list, c.key);
        ASSERT_EQ(c.opened->requests.size(), before + 1) << c.list->objectName().toStdString();
        EXPECT_EQ(c.opened->requests.back().nature, c.nature) << c.list->objectName().toStdString();
    }

    // Other keys only move or search; an entry whose manager is not built opens nothing.
    MainForm->LBProduction->setCurrentRow(0);
    press(MainForm->LBProduction, Qt::Key_A);
    EXPECT_EQ(activities.requests.size(), 1u);
    MainForm->setManager(Manager::GereEspece, nullptr);
    // Makes the disabled entry current directly, without touching the selection, so that the key
    // really falls on it.
    MainForm->LBProduction->setCurrentRow(2, QItemSelectionModel::NoUpdate);
    press(MainForm->LBProduction, Qt::Key_Space);
    // The single request is the one Return made in the table; neither key has added another.
    EXPECT_EQ(activities.requests.size(), 1u);
}

}  // namespace
