#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <functional>
#include <string>

#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "model/data_follow.h"
#include "qt/grid_view.h"
#include "results/TResultatFrm.h"
#include "support/grid_input.h"
#include "ui/farm/demo_session.h"

namespace {

// A text as the model holds it (Windows-1252), from the UTF-8 of this file.
std::string modelText(const char* utf8) { return tarvel::qt::fromQString(QString::fromUtf8(utf8)).text; }

// The program on the demonstration file with a farm window open on its areas, then
// the data replaced under it ("Importer Données" open, the file opened again).
struct DataReplacedUnderAFarmWindow : DemoFileSession {
    void menu(const char* name) {
        QAction* a = entry->menuItem(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    void openMoulinAreasThenReopenTheFile() {
        ASSERT_NO_FATAL_FAILURE(openFarm(modelText("Ferme du Moulin")));
        ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
        ASSERT_EQ(entry->Grille0.Cells(2, 2), modelText("Orge d'hiver"));
        ASSERT_TRUE(MainForm->ImporterDonneesCSV->isEnabled());
        MainForm->ImporterDonneesCSV->trigger();
        const unsigned long before = programDataSet().Generation;
        ASSERT_NO_FATAL_FAILURE(openThroughMenu(file));
        ASSERT_NE(programDataSet().Generation, before);
    }
    // Clicks a cell of the farm grid and types into it, then leaves it with Tab.
    void type(int col, int row, const char* text) {
        tarvel::qt::GridView& view = *entry->Grille0View;
        grid_input::focus(view);
        QModelIndex index = view.tableModel()->index(row, col);
        view.scrollTo(index);
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
        grid_input::keys(view, text);
        grid_input::key(view, Qt::Key_Tab);
    }
    static float moulinArea(int row, int year) {
        CL_Agriculteur* moulin = V_Agriculteur.trouveNom(modelText("Ferme du Moulin"));
        return moulin && row < moulin->Assolement.Nbelt ? moulin->Assolement[row]->Valeur[year] : -1.0f;
    }
};

// The window named the farm of the data read before and kept its rows: what was typed
// went into a farm that was gone. It now lets go: no farm, no farm's name, no section,
// nothing typed reaches the data read; the farm opens again from the list.
TEST_F(DataReplacedUnderAFarmWindow, TheFarmWindowLetsGoOfItsFarmWhenAFileIsOpened) {
    ASSERT_NO_FATAL_FAILURE(openMoulinAreasThenReopenTheFile());
    const float area = moulinArea(0, 0);
    ScriptedDialogs d;
    d.okToEveryMessage();
    if (entry->Grille0View->isVisible()) type(4, 2, "45");
    EXPECT_EQ(entry->farm(), nullptr);
    EXPECT_EQ(entry->windowTitle().toStdString().find("Moulin"), std::string::npos);
    EXPECT_FALSE(entry->Grille0View->isVisible());
    EXPECT_FALSE(entry->menuItem("Assolement")->isEnabled());
    EXPECT_FALSE(entry->menuItem("RESULTATS")->isEnabled());
    // Nor can a table of no farm be sent to a workbook, printed or written.
    EXPECT_FALSE(entry->MenuClasseur->menuAction()->isEnabled());
    EXPECT_FALSE(entry->BtBnImp->isEnabled());
    EXPECT_FALSE(entry->BtBnExcel->isEnabled());
    EXPECT_EQ(moulinArea(0, 0), area);

    ASSERT_NO_FATAL_FAILURE(openFarm(modelText("Ferme du Moulin")));
    ASSERT_NO_FATAL_FAILURE(menu("Assolement"));
    EXPECT_TRUE(entry->MenuClasseur->menuAction()->isEnabled());
    EXPECT_TRUE(entry->BtBnImp->isEnabled());
    EXPECT_EQ(entry->farm(), V_Agriculteur.trouveNom(modelText("Ferme du Moulin")));
    EXPECT_NE(entry->windowTitle().toStdString().find("Moulin"), std::string::npos);
}

// Each command of the window, run once the data were replaced, lets go of the farm
// and works on nothing gone.
TEST_F(DataReplacedUnderAFarmWindow, EveryCommandOfTheWindowLetsGoFirst) {
    struct Case {
        const char* name;
        std::function<void(TAgriSaisieFrm&)> run;
    };
    const Case cases[] = {
        {"Résultats", [](TAgriSaisieFrm& w) { w.menuItem("RESULTATS")->trigger(); }},
        {"a section", [](TAgriSaisieFrm& w) { w.menuItem("Animaux")->trigger(); }},
        {"store", [](TAgriSaisieFrm& w) { w.BtBnStocker->click(); }},
        {"delete a row", [](TAgriSaisieFrm& w) { w.BtBnSup->click(); }},
        {"copy right", [](TAgriSaisieFrm& w) { w.BtReportDroit->click(); }},
        {"empty the table", [](TAgriSaisieFrm& w) { w.BtBnVideTout->click(); }},
        {"activation", [](TAgriSaisieFrm& w) { w.FormActivate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openMoulinAreasThenReopenTheFile());
        const float area = moulinArea(0, 0);
        ScriptedDialogs d;
        d.okToEveryMessage();
        // The step a user's click or key starts first (a trigger from code starts none).
        tarvel::model::followAll(programDataSet());
        c.run(*entry);
        EXPECT_EQ(entry->farm(), nullptr);
        EXPECT_EQ(entry->windowTitle().toStdString().find("Moulin"), std::string::npos);
        EXPECT_FALSE(window<TResultatFrm>()->isVisible());
        EXPECT_EQ(moulinArea(0, 0), area);
    }
}

}  // namespace
