#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <string>
#include <vector>

#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "notes/TNoteAgriFrm.h"
#include "qt/beside_keeper.h"
#include "qt/list_views.h"
#include "selection/TLBSelectionAgriFrm.h"
#include "selection/TLBToutAgriFrm.h"
#include "selection/TLBToutEnsembleFrm.h"
#include "selection/TTriAgriFrm.h"
#include "classing/TAgriClasstFrm.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "ui/farm/demo_session.h"

namespace {

using Answer = tarvel::Dialogs::Answer;

// The program on the demonstration file: sets made from the sets manager's
// "Nouveau" and the set editor's "Autre Agri" through the selection windows,
// stored by closing the editor and read again from the file.
struct SelectionWalk : DemoFileSession {
    TGereEnsembleFrm* manager = nullptr;
    TEnsembleFrm* editor = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoFileSession::SetUp());
        MainForm->BtAutreEnsembleClick();
        manager = window<TGereEnsembleFrm>();
        editor = window<TEnsembleFrm>();
        ASSERT_TRUE(manager && manager->isVisible() && editor);
    }

    // "Nouveau", the name typed; the choice window shown.
    TLBSelectionAgriFrm* newSet(ScriptedDialogs& d, const std::string& name) {
        d.type(name);
        QTest::mouseClick(manager->BtNouveau, Qt::LeftButton);
        auto* choice = window<TLBSelectionAgriFrm>();
        EXPECT_TRUE(choice->isVisible());
        return choice;
    }
    static void choose(TLBSelectionAgriFrm* choice, int item) {
        ASSERT_TRUE(choice->isVisible());
        ASSERT_EQ(choice->editor().LB.Count(), 4);
        choice->editor().LB.userSelect(item);
        QTest::mouseClick(choice->BtBnOK, Qt::LeftButton);
        EXPECT_FALSE(choice->isVisible());
    }
    // The box of an entry ticked or unticked in its view, as a click does.
    static void tick(tarvel::qt::ListBoxView* view, const std::string& text, bool on) {
        QAbstractItemModel* model = view->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, 0);
            if (tarvel::qt::fromQString(index.data().toString()).text != text) continue;
            ASSERT_TRUE(model->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
            return;
        }
        ADD_FAILURE() << "no entry " << text;
    }
    // The window a selection window is kept beside.
    static QWidget* servedBy(const QWidget* w) { return tarvel::qt::keptBeside(*w).served; }
    std::vector<std::string> memberNames() const {
        std::vector<std::string> names;
        for (int r = 2; r < editor->Grille0.RowCount(); ++r) names.push_back(editor->Grille0.Cells(0, r));
        return names;
    }
    // The set of that name in the file read again: each farm and its first year's head-count.
    std::vector<std::pair<std::string, int>> stored(const std::string& name) {
        openThroughMenu(file);
        std::vector<std::pair<std::string, int>> lines;
        CL_Ensemble* set = V_Ensemble.trouveNom(name);
        EXPECT_TRUE(set) << name;
        if (set)
            for (const CL_AgriEff* l : set->LesAgriEff) lines.emplace_back(l->Agri ? l->Agri->Nom : "?", l->N_X[0]);
        return lines;
    }
};

TEST_F(SelectionWalk, ASetMadeByClassificationKeepsTheFarmsOfTheAcceptedZone) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    TLBSelectionAgriFrm* choice = newSet(d, "Plaines");
    EXPECT_EQ(servedBy(choice), manager);
    choose(choice, 1);
    auto* sorting = window<TTriAgriFrm>();
    ASSERT_TRUE(sorting->isVisible());
    // The set editor not shown yet: beside the manager that asked.
    EXPECT_EQ(servedBy(sorting), manager);
    // Its first showing opens the sorting window for the keys; none is ticked yet.
    auto* keys = window<TAgriClasstFrm>();
    ASSERT_TRUE(keys->isVisible());
    EXPECT_EQ(keys->VientDe, "TriAgri");
    EXPECT_FALSE(sorting->Pan[0]->isVisibleTo(sorting));
    ASSERT_EQ(keys->ChLBCatTypeZone.Count(), 1);
    keys->ChLBCatTypeZone.userSetChecked(0, true);
    QTest::mouseClick(keys->BtOK, Qt::LeftButton);
    EXPECT_FALSE(keys->isVisible());
    // Its OK built the panels again for the key ticked.
    EXPECT_TRUE(sorting->Pan[0]->isVisibleTo(sorting));
    EXPECT_FALSE(sorting->Pan[1]->isVisibleTo(sorting));
    EXPECT_EQ(sorting->Lab[0]->text(), QStringLiteral("Zone"));
    EXPECT_EQ(editor->ModeEns, tarvel::ui::kSetNew);

    // Nothing accepted after start-up: no farm, the window stays.
    QTest::mouseClick(sorting->BtBnOk, Qt::LeftButton);
    EXPECT_TRUE(sorting->isVisible());
    ASSERT_FALSE(d.shown.empty());
    EXPECT_EQ(d.shown.back().text, "Pas de nouvelle S\xe9lection");

    tick(sorting->ChLB[0], "Plaine", true);
    QTest::mouseClick(sorting->BtBnOk, Qt::LeftButton);
    EXPECT_FALSE(sorting->isVisible());
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Ferme du Moulin", "Ferme des Saules"}));
    EXPECT_EQ(editor->LabEnsembleLabel->text(), QStringLiteral("Plaines nb types=  2"));
    ASSERT_TRUE(editor->close());
    EXPECT_EQ(stored("Plaines"), (std::vector<std::pair<std::string, int>>{{"Ferme du Moulin", 0}, {"Ferme des Saules", 0}}));
}

TEST_F(SelectionWalk, ASetMadeByAdditionSumsTheHeadCountsOfTheSetsAdded) {
    ScriptedDialogs d;
    choose(newSet(d, "Double"), 2);
    auto* sets = window<TLBToutEnsembleFrm>();
    ASSERT_TRUE(sets->isVisible());
    EXPECT_TRUE(sets->BtBnOK->isVisibleTo(sets));
    tick(sets->ChLB, "Petite r\xe9gion", true);
    QTest::mouseClick(sets->BtBnOK, Qt::LeftButton);
    EXPECT_FALSE(sets->isVisible());
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"Ferme du Moulin", "GAEC des Pr\xe9s"}));
    // The same set added again from the editor's "Autre Agri": the counts double.
    ASSERT_TRUE(editor->BtAutre->isEnabled());
    QTest::mouseClick(editor->BtAutre, Qt::LeftButton);
    EXPECT_EQ(servedBy(window<TLBSelectionAgriFrm>()), editor);
    choose(window<TLBSelectionAgriFrm>(), 2);
    EXPECT_EQ(servedBy(sets), editor);
    tick(sets->ChLB, "Petite r\xe9gion", true);
    QTest::mouseClick(sets->BtBnOK, Qt::LeftButton);
    EXPECT_EQ(editor->Grille0.Cells(editor->ColAn0, 2), "24");
    EXPECT_EQ(editor->Grille0.Cells(editor->ColAn0 + 9, 3), "16");
    ASSERT_TRUE(editor->close());
    EXPECT_EQ(stored("Double"),
              (std::vector<std::pair<std::string, int>>{{"Ferme du Moulin", 24}, {"GAEC des Pr\xe9s", 16}}));
}

TEST_F(SelectionWalk, AnExtractionThenFarmsByHandMakeASetAndAnUntickedFarmLeavesIt) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    // The key ticked before, in the sorting window.
    programDataSet().Document.setClassificationKeys({{V_CatTypeZone.trouveNom("Zone")->No, true}});
    choose(newSet(d, "Montagnes"), 3);
    auto* sets = window<TLBToutEnsembleFrm>();
    auto* sorting = window<TTriAgriFrm>();
    ASSERT_TRUE(sets->isVisible() && sorting->isVisible());
    EXPECT_FALSE(sets->BtBnOK->isVisibleTo(sets));
    tick(sets->ChLB, "Petite r\xe9gion", true);
    tick(sorting->ChLB[0], "Montagne", true);
    QTest::mouseClick(sorting->BtBnOk, Qt::LeftButton);
    EXPECT_FALSE(sorting->isVisible());
    EXPECT_FALSE(sets->isVisible());
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(memberNames(), std::vector<std::string>{"GAEC des Pr\xe9s"});
    EXPECT_EQ(editor->Grille0.Cells(editor->ColAn0, 2), "8");

    // By hand: Saules added; Prés unticked after it was ticked, and taken out.
    QTest::mouseClick(editor->BtAutre, Qt::LeftButton);
    choose(window<TLBSelectionAgriFrm>(), 0);
    auto* farms = window<TLBToutAgriFrm>();
    ASSERT_TRUE(farms->isVisible());
    EXPECT_EQ(servedBy(farms), editor);
    tick(farms->ChLB, "Ferme des Saules", true);
    tick(farms->ChLB, "GAEC des Pr\xe9s", true);
    QTest::mouseClick(farms->BtBnOK, Qt::LeftButton);
    EXPECT_EQ(memberNames(), (std::vector<std::string>{"GAEC des Pr\xe9s", "Ferme des Saules"}));
    d.then(Answer::Yes);
    tick(farms->ChLB, "GAEC des Pr\xe9s", false);
    EXPECT_EQ(memberNames(), std::vector<std::string>{"Ferme des Saules"});
    // Closing the editor stores the set and closes the selection windows.
    ASSERT_TRUE(editor->close());
    EXPECT_FALSE(farms->isVisible());
    EXPECT_EQ(stored("Montagnes"), (std::vector<std::pair<std::string, int>>{{"Ferme des Saules", 0}}));
}

// A click in the farm check list gives the notes editor that farm, with its own
// notes and tag, so that a change is stored into it; the notes show only while the
// manager's notes are "Visible".
TEST_F(SelectionWalk, AFarmClickedInTheCheckListHasItsNotesEdited) {
    ScriptedDialogs d;
    CL_Agriculteur* saules = V_Agriculteur.trouveNom("Ferme des Saules");
    CL_Agriculteur* pres = V_Agriculteur.trouveNom("GAEC des Pr\xe9s");
    saules->Notes = "Saules";
    pres->Notes = "Pr\xe9s";
    auto* notes = window<TNoteAgriFrm>();
    notes->editor().open(tarvel::ui::NotesEditor::kMain, "Main");
    choose(newSet(d, "Main"), 0);
    auto* farms = window<TLBToutAgriFrm>();
    tick(farms->ChLB, "Ferme des Saules", true);
    EXPECT_FALSE(notes->isVisible());
    EXPECT_EQ(notes->editor().farm(), saules);
    EXPECT_EQ(notes->editor().VientDe, tarvel::ui::NotesEditor::kFarm);
    QTest::mouseClick(manager->RGNote0, Qt::LeftButton);
    tick(farms->ChLB, "GAEC des Pr\xe9s", true);
    ASSERT_TRUE(notes->isVisible());
    EXPECT_EQ(notes->editor().Memo, "Pr\xe9s");
    notes->editor().MemoChange("Pr\xe9s, revu");
    ASSERT_TRUE(notes->editor().FormCloseQuery());
    EXPECT_EQ(pres->Notes, "Pr\xe9s, revu");
    EXPECT_EQ(saules->Notes, "Saules");
}

TEST_F(SelectionWalk, ANewSetLeftWithoutAChoiceIsNotKept) {
    ScriptedDialogs d;
    TLBSelectionAgriFrm* choice = newSet(d, "Rien");
    ASSERT_TRUE(EnsembleEnCours);
    QTest::mouseClick(choice->BtBnPasOK, Qt::LeftButton);
    EXPECT_FALSE(choice->isVisible());
    EXPECT_EQ(EnsembleEnCours, nullptr);
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
    EXPECT_FALSE(editor->isVisible());
}

}  // namespace
