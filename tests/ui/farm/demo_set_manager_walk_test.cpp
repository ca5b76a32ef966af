#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <QRadioButton>
#include <QPlainTextEdit>
#include <QTest>

#include <string>
#include <vector>

#include "model/data_follow.h"
#include "model/CL_Ensemble.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "farm/TAgriSaisieFrm.h"
#include "model/CL_Agriculteur.h"
#include "model/result_mode.h"
#include "notes/TNoteAgriFrm.h"
#include "notes/TNoteEnsembleFrm.h"
#include "population/TNPDefFrm.h"
#include "qt/grid_view.h"
#include "results/TResultatFrm.h"
#include "ui/farm/demo_session.h"

namespace set_manager_walk {

using Answer = tarvel::Dialogs::Answer;

std::vector<std::vector<int>> headCounts(const CL_Ensemble& s) {
    std::vector<std::vector<int>> counts;
    for (const CL_AgriEff* line : s.LesAgriEff) counts.emplace_back(line->N_X, line->N_X + 10);
    return counts;
}

// The dashboard's sets button opens the manager on the demonstration file: the
// set is copied, the copy's head-counts edited and stored through the editor;
// variants 1, 2 and 21 are made from the tree; the file read again holds them all.
TEST_F(DemoFileSession, SetsAreCopiedEditedAndGivenVariantsFromTheManager) {
    ScriptedDialogs d;
    ASSERT_TRUE(MainForm->BtAutreEnsemble->isEnabled());
    MainForm->BtAutreEnsembleClick();
    auto* manager = window<TGereEnsembleFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    ASSERT_EQ(manager->GrilleEns.Cells(0, 1), "Petite r\xe9gion");
    EXPECT_TRUE(manager->BtCopier->isEnabled());

    manager->GrilleEns.userMoveTo(0, 1);
    d.type("Copie");
    QTest::mouseClick(manager->BtCopier, Qt::LeftButton);
    auto* editor = window<TEnsembleFrm>();
    ASSERT_TRUE(editor && editor->isVisible());
    EXPECT_EQ(editor->ModeEns, tarvel::ui::kSetCopy);
    const int year = editor->ColAn0 + 2;
    editor->Grille0.userMoveTo(year, 2);
    editor->Grille0.userEdit(year, 2, "30");
    editor->Grille0.userMoveTo(year, 3);
    EXPECT_TRUE(editor->close());
    ASSERT_EQ(manager->GrilleEns.Cells(0, 1), "Copie");

    manager->GrilleEns.userMoveTo(0, 2);
    QTest::mouseClick(manager->BtVariantes, Qt::LeftButton);
    ASSERT_TRUE(manager->VariantTreeWindow->isVisible());
    auto makeUnder = [manager](const std::string& text) {
        for (tarvel::platform::TreeNode* n : manager->TVVariantes.nodesInOrder())
            if (n->Text() == text) {
                manager->TVVariantes.userSelect(n->Item(n->Count() - 1));
                manager->TVVariantes.userDoubleClick();
                return;
            }
        ADD_FAILURE() << "no node " << text;
    };
    makeUnder("Petite r\xe9gion");
    makeUnder("Petite r\xe9gion");
    makeUnder("2");
    QTest::mouseClick(manager->RGVariante0, Qt::LeftButton);
    std::vector<std::string> numbers;
    for (int r = 1; r < manager->GrilleEns.RowCount(); ++r) numbers.push_back(manager->GrilleEns.Cells(2, r));
    EXPECT_EQ(numbers, (std::vector<std::string>{"0", "0", "1", "2", "21"}));

    const CL_Ensemble* source = V_Ensemble.trouveNom("Petite r\xe9gion");
    ASSERT_TRUE(source);
    std::vector<std::vector<int>> expected = headCounts(*source);
    expected[0][2] = 30;
    programDataSet().purgeData();
    ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    const CL_Ensemble* copy = V_Ensemble.trouveNom("Copie");
    ASSERT_TRUE(copy);
    EXPECT_EQ(headCounts(*copy), expected);
    EXPECT_EQ(V_Ensemble.Nbelt, 5);
    const CL_Ensemble* plaine = V_Ensemble.trouveNom("Petite r\xe9gion");
    ASSERT_TRUE(plaine && plaine->LstVariante.Count() == 2);
    EXPECT_EQ(plaine->LstVariante[1]->Ensemble->LstVariante.Count(), 1);
}

// "Resultat" computes the set and shows its results in the mode of a set under the
// set's name; "1 Expl Moy" builds the mean farm and opens the farm window on it; the
// notes window follows the clicked set, and forgets a set deleted.
TEST_F(DemoFileSession, TheManagersButtonsShowTheSetsResultsItsMeanFarmAndItsNotes) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    MainForm->BtAutreEnsembleClick();
    auto* manager = window<TGereEnsembleFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    manager->GrilleEns.userMoveTo(0, 1);
    CL_Ensemble* set = V_Ensemble.trouveNom("Petite r\xe9gion");
    ASSERT_TRUE(set);

    ASSERT_TRUE(manager->BtResultat->isEnabled());
    QTest::mouseClick(manager->BtResultat, Qt::LeftButton);
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results && results->isVisible());
    EXPECT_EQ(results->farm(), set->AgriTotal);
    EXPECT_EQ(programDataSet().ModeResultat, tarvel::model::resultModeCode(tarvel::model::ResultMode::SetMember));
    EXPECT_EQ(results->windowTitle().toStdString(), "Petite r\u00e9gion  0");
    ASSERT_TRUE(set->AgriTotal && set->AgriTotal->Resultat);
    results->close();

    ASSERT_TRUE(manager->BtUneMoy->isEnabled());
    auto* farmNotes = window<TNoteAgriFrm>();
    ASSERT_TRUE(farmNotes);
    farmNotes->show();
    QTest::mouseClick(manager->BtUneMoy, Qt::LeftButton);
    EXPECT_FALSE(farmNotes->isVisible());
    auto* entry = window<TAgriSaisieFrm>();
    ASSERT_TRUE(entry && entry->isVisible() && entry->farm());
    EXPECT_EQ(entry->farm()->Nom.substr(0, 5), "MOYEN");
    EXPECT_TRUE(V_Agriculteur.trouveNom(entry->farm()->Nom));
    entry->close();

    QTest::mouseClick(manager->RGNote0, Qt::LeftButton);
    manager->GrilleEns.userMoveTo(0, 1);
    auto* notes = window<TNoteEnsembleFrm>();
    ASSERT_TRUE(notes && notes->isVisible());
    EXPECT_EQ(notes->set(), set);
    d.then(Answer::Yes);
    QTest::mouseClick(manager->BtSupprimer, Qt::LeftButton);
    EXPECT_FALSE(V_Ensemble.trouveNom("Petite r\xe9gion"));
    EXPECT_EQ(results->farm(), nullptr);
    // The notes window lets the set go at the step before the next command.
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(notes->set(), nullptr);
}

// A click on the set the cursor already stands on chooses it: "Evol Effectifs" opens
// the population scenarios of that set, not "Aucun Ensemble selectionné !".
TEST_F(DemoFileSession, AClickOnTheFirstSetChoosesItForThePopulationScenarios) {
    ScriptedDialogs d;  // no box is expected
    programDataSet().EnsembleEnCours = nullptr;
    MainForm->BtAutreEnsembleClick();
    auto* manager = window<TGereEnsembleFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    ASSERT_EQ(manager->GrilleEns.Row(), 1);
    CL_Ensemble* set = V_Ensemble.trouveNom("Petite r\xe9gion");
    ASSERT_TRUE(set);
    tarvel::qt::GridView& view = *manager->GrilleEnsView;
    const QModelIndex index = view.tableModel()->index(1, 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(index).center());
    EXPECT_EQ(programDataSet().EnsembleEnCours, set);
    QTest::mouseClick(manager->BtBnEffectifs, Qt::LeftButton);
    EXPECT_TRUE(d.shown.empty()) << d.shown.front().text;
    auto* population = window<TNPDefFrm>();
    ASSERT_TRUE(population && population->isVisible());
    population->close();
}

// A set deleted while its results are shown takes its total farm away from the
// current farm at once, and from the results window, which hides when it comes back.
TEST_F(DemoFileSession, ADeletedSetsResultsAreLetGo) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    MainForm->BtAutreEnsembleClick();
    auto* manager = window<TGereEnsembleFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    manager->GrilleEns.userMoveTo(0, 1);
    QTest::mouseClick(manager->BtResultat, Qt::LeftButton);
    auto* results = window<TResultatFrm>();
    ASSERT_TRUE(results && results->isVisible() && results->farm());
    ASSERT_EQ(AgriEnCours, results->farm());

    d.then(Answer::Yes);
    QTest::mouseClick(manager->BtSupprimer, Qt::LeftButton);
    ASSERT_FALSE(V_Ensemble.trouveNom("Petite r\xe9gion"));
    EXPECT_EQ(results->farm(), nullptr);
    EXPECT_EQ(AgriEnCours, nullptr);
    results->FormActivate();
    EXPECT_FALSE(results->isVisible());
}

// The notes of a set, typed in the set-notes window the manager shows, are in the
// file read again.
TEST_F(DemoFileSession, ASetsNotesAreStoredInTheFile) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    MainForm->BtAutreEnsembleClick();
    auto* manager = window<TGereEnsembleFrm>();
    ASSERT_TRUE(manager && manager->isVisible());
    // "Visible" on the row the manager opened on, never clicked.
    QTest::mouseClick(manager->RGNote0, Qt::LeftButton);
    auto* notes = window<TNoteEnsembleFrm>();
    ASSERT_TRUE(notes && notes->isVisible());
    notes->Memo->selectAll();
    notes->Memo->insertPlainText("Suivi des exploitations de plaine");
    notes->BtBnFermer->click();

    programDataSet().purgeData();
    ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    const CL_Ensemble* set = V_Ensemble.trouveNom("Petite r\xe9gion");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->Notes, "Suivi des exploitations de plaine");
}

}  // namespace set_manager_walk
