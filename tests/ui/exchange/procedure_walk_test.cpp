/*
 * Takes one procedure through the real windows from start to end: it is created in the manager,
 * given a program, an exchange file, three elements and two farms, run, and found again after all
 * windows and data were rebuilt. Most dialogs are answered by scripted objects that live only for
 * their block, while the run itself uses real message boxes. Values are noted before the run
 * because it overwrites them, and the catalogue's bytes are noted before the second session so
 * that they can be compared at the end.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exchange/TDefProcedureFrm.h"
#include "exchange/TGereProcedureFrm.h"
#include "exchange/TTVDonProcedureFrm.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Formule.h"
#include "model/CL_Item.h"
#include "model/CL_Procedure.h"
#include "model/program_parts.h"
#include "qt/beside_keeper.h"
#include "selection/TLBSelectionAgriFrm.h"
#include "selection/TLBToutAgriFrm.h"
#include "support/user_at_real_boxes.h"
#include "ui/farm/demo_session.h"

using tarvel::platform::TreeModel;
using tarvel::platform::TreeNode;

namespace {

std::string fileBytes(const std::string& file) {
    // Binary mode keeps the line ends as they are on disk, so two results are equal only if the
    // files match byte for byte.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

CL_Agriculteur* farmNamed(const std::string& name) {
    for (CL_Agriculteur* f : V_Agriculteur)
        if (f->Nom == name) return f;
    return nullptr;
}

// The node reached from the top through the texts given, or null.
TreeNode* nodeAt(const TreeModel& tree, const std::vector<std::string>& path) {
    // A null node stands for the level above the top entries, so the first text is looked up among
    // those and each later one among the children of the last match.
    TreeNode* node = nullptr;
    for (const std::string& text : path) {
        TreeNode* next = nullptr;
        const int count = node ? node->Count() : tree.TopCount();
        for (int i = 0; i < count && !next; ++i) {
            TreeNode* n = node ? node->Item(i) : tree.Top(i);
            if (n->Text() == text) next = n;
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

// The straw sold by a farm, typed year by year as plain numbers.
CL_Formule* strawFormula(CL_Agriculteur& farm, float start) {
    // The product "Paille" must exist in the open data, because its number is read right after the
    // search.
    CL_Item* straw = nullptr;
    for (CL_Item* i : V_Produit)
        if (i->Nom == "Paille") straw = i;
    auto* f = new CL_Formule;
    f->Item = straw;
    f->No = straw->No;
    for (int y = 0; y < 10; ++y) {
        // The value grows by one each year: a start of 100 gives 100 in year 0 and 109 in year 9,
        // which the test later expects doubled to 218.
        f->Valeur[y] = start + static_cast<float>(y);
        // Each year's program states the same number as its value, and release() gives up
        // ownership of it to the call.
        f->replaceProgram(y, tarvel::model::numberProgram(f->Valeur[y]).release());
    }
    farm.LesProduits.ins(f);
    return f;
}

struct ProcedureWalk : DemoFileSession {
    std::string catalogue, exchange;

    void SetUp() override {
        DemoFileSession::SetUp();
        catalogue = path("Procedures.xml");
        exchange = path("echange des valeurs.csv");
    }

    // Opening the manager can ask about a missing catalogue, so the caller needs its answers
    // queued before calling this.
    TGereProcedureFrm* openManager(ScriptedDialogs& d) {
        (void)d;
        // Stands for the user opening the menu; the state of the entry is looked at only after
        // this signal.
        MainForm->MenuProcedures->aboutToShow();
        EXPECT_TRUE(MainForm->GereProcedure->isEnabled());
        MainForm->GereProcedure->trigger();
        auto* manager = window<TGereProcedureFrm>();
        EXPECT_TRUE(manager->isVisible());
        return manager;
    }
};

// A user defines a procedure on a crop, a plain product formula and a set of
// farms, runs the example procedure on two farms and finds their values doubled;
// a new session reads the same catalogue.
TEST_F(ProcedureWalk, AProcedureDefinedAndRunOnTwoFarmsDoublesTheirValues) {
    CL_Agriculteur* moulin = farmNamed("Ferme du Moulin");
    CL_Agriculteur* pres = farmNamed("GAEC des Pr\xe9s");
    CL_Agriculteur* saules = farmNamed("Ferme des Saules");
    ASSERT_TRUE(moulin && pres && saules);
    CL_Formule* strawMoulin = strawFormula(*moulin, 100);
    CL_Formule* strawPres = strawFormula(*pres, 50);
    // Noted from a farm that will not be chosen, to show afterwards that the run left it alone.
    const float saulesWheat = saules->Assolement[0]->Valeur[0];

    {
        // The catalogue beside the data file does not exist yet: it is made.
        ScriptedDialogs d;
        d.then(Answer::Yes).then(Answer::Ok);
        TGereProcedureFrm* manager = openManager(d);
        ASSERT_TRUE(std::filesystem::exists(catalogue));
        d.type("Essais");
        // The last top entry makes a category. The new category is empty, so its own creating
        // entry, clicked below, is at index 0.
        manager->click(manager->Tree.Top(manager->Tree.TopCount() - 1));
        TreeNode* category = nodeAt(manager->Tree, {"Essais"});
        ASSERT_NE(category, nullptr);
        d.type("Doubler");
        manager->click(category->Item(0));
    }
    auto* definition = window<TDefProcedureFrm>();
    ASSERT_TRUE(definition->isVisible());
    ASSERT_TRUE(definition->RGModifiableOui->isChecked());
    {
        ScriptedDialogs d;
        // The file choices are used in the order given: the program first, then the exchange file.
        // The second is a save choice, since that file need not exist yet.
        d.chooseFile(std::string(TARVEL_PROCEDURES_DIR) + "/double.sh").chooseFile(exchange);
        QTest::mouseClick(definition->BtExe, Qt::LeftButton);
        QTest::mouseClick(definition->BtFichier, Qt::LeftButton);
        ASSERT_EQ(d.fileDialogs.size(), 2u);
        EXPECT_TRUE(d.fileDialogs[1].save);
    }
    QTest::mouseClick(definition->BtBnDico, Qt::LeftButton);
    auto* trees = window<TTVDonProcedureFrm>();
    ASSERT_TRUE(trees->isVisible());
    TreeModel& data = trees->editor().TVDon;
    // One leaf of each kind the run has to handle: a crop, a product and a row of a set of farms.
    // Selecting a leaf as a user would adds one row to the definition, so three rows are expected.
    for (const std::vector<std::string>& leaf :
         {std::vector<std::string>{"Production", "Assolement", "Grandes cultures", "Bl\xe9 tendre"},
          {"Produits", "C\xe9r\xe9" "ales", "Paille"},
          {"Effectifs et assolement", "Petite r\xe9gion"}}) {
        TreeNode* node = nodeAt(data, leaf);
        ASSERT_NE(node, nullptr) << leaf.back();
        data.userSelect(node);
    }
    EXPECT_EQ(definition->editor().filledRows(), 3);
    EXPECT_EQ(definition->editor().Grille0.Cells(2, 2), "Produits");

    // The two farms picked by hand.
    QTest::mouseClick(definition->RGTraitement2, Qt::LeftButton);
    auto* choice = window<TLBSelectionAgriFrm>();
    ASSERT_TRUE(choice->isVisible());
    EXPECT_EQ(tarvel::qt::keptBeside(*choice).served, definition);
    choice->editor().LB.setItemIndex(0);
    choice->BtBnOKClick();
    auto* farms = window<TLBToutAgriFrm>();
    EXPECT_EQ(tarvel::qt::keptBeside(*farms).served, definition);
    tarvel::platform::CheckListModel& list = farms->editor().ChLB;
    for (int i = 0; i < list.Count(); ++i) {
        const CL_Agriculteur* f = list.Objects<CL_Agriculteur>(i);
        // Every box is set, not only the two wanted ones, so a tick already present on another
        // farm is cleared.
        list.setChecked(i, f == moulin || f == pres);
    }
    farms->editor().BtBnOKClick();
    ASSERT_EQ(definition->editor().farms(), (std::vector<CL_Agriculteur*>{moulin, pres}));

    const float moulinWheat = moulin->Assolement[0]->Valeur[3];
    const float presWheat = pres->Assolement[0]->Valeur[3];
    const int moulinHeads = V_Ensemble[0]->LesAgriEff[0]->N_X[0];
    {
        // The run stores the definition first, asks, runs and says it is done: real
        // boxes, each answered while the wait dialog of the run is not over it.
        UserAtRealBoxes user;
        QTest::mouseClick(definition->BtBnExecuter, Qt::LeftButton);
        // The text after << is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(user.blocked.empty()) << user.blocked.front();
        ASSERT_EQ(user.answered.size(), 2u);
        EXPECT_EQ(user.answered[1], "Proc\xe9" "dure termin\xe9" "e");
    }
    // Different years are compared on purpose, 3 for the wheat and 9 and 0 for the straw, so a run
    // that doubled only one year would not pass.
    EXPECT_EQ(moulin->Assolement[0]->Valeur[3], 2 * moulinWheat);
    EXPECT_EQ(pres->Assolement[0]->Valeur[3], 2 * presWheat);
    EXPECT_EQ(strawMoulin->Valeur[9], 2 * 109.0f);
    EXPECT_EQ(strawPres->Valeur[0], 2 * 50.0f);
    EXPECT_EQ(V_Ensemble[0]->LesAgriEff[0]->N_X[0], 2 * moulinHeads);
    // The farm not chosen keeps its values.
    EXPECT_EQ(saules->Assolement[0]->Valeur[0], saulesWheat);

    // A new session: the catalogue read again is the one stored, and is left as it was.
    {
        // No answer is queued: the run has already stored the definition, so closing the two
        // windows is expected to ask nothing.
        ScriptedDialogs d;
        definition->close();
        window<TGereProcedureFrm>()->close();
    }
    const std::string stored = fileBytes(catalogue);
    ASSERT_NE(stored.find("<procedure nom=\"Doubler\">"), std::string::npos);
    // The windows go before the data they show is reset. From the reset on, the farm and formula
    // pointers taken above belong to the former data and must not be used.
    tarvel::ui::destroyApplicationWindows();
    programDataSet().reset();
    FicOuvert = 0;
    tarvel::ui::createApplicationWindows();
    // The main window is a new object, so its folders and screen size have to be set again before
    // the session starts.
    MainForm->setFolders(dir.path(), TARVEL_TABLES_DIR, startupFile());
    MainForm->screenSize = [] { return QSize(1280, 800); };
    std::filesystem::remove(startupFile());
    startFresh();
    openThroughMenu(file);
    {
        ScriptedDialogs d;
        TGereProcedureFrm* manager = openManager(d);
        TreeNode* procedure = nodeAt(manager->Tree, {"Essais", "Doubler"});
        ASSERT_NE(procedure, nullptr);
        manager->click(procedure);
    }
    const CL_Procedure* read = window<TDefProcedureFrm>()->editor().Procedure();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Exe, std::string(TARVEL_PROCEDURES_DIR) + "/double.sh");
    EXPECT_EQ(read->Donnees, exchange);
    ASSERT_EQ(read->LesElts.Nbelt, 3);
    // The stored nature differs from the heading "Effectifs et assolement" clicked in the tree, so
    // it is not simply a copy of the node's text.
    EXPECT_EQ(read->LesElts[2]->Nature, "Effectifs et Assolements");
    // Opening the manager and showing the procedure must not rewrite the catalogue, not even with
    // equal content in another layout.
    EXPECT_EQ(fileBytes(catalogue), stored);
}

}  // namespace
