/*
 * Drives the set manager without its window: commands are called directly, answers to its dialogs
 * are scripted beforehand, and hooks record what they were given in a list the tests compare. A
 * real set editor stands behind the hooks that open the editor and confirm a deletion, so renames,
 * copies and deletions run through both objects and the program's global set list. A test first
 * lists the sets, puts the cursor on a row, queues the answers in the order they will be asked
 * for, then calls the command. Several tests finish by reading the data file again, to tell what
 * was stored from what is only in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "farm/set_list.h"
#include "sets/set_manager_editor.h"
#include "tree_model.h"
#include "ui/sets/demo_set.h"

using tarvel::ui::SetManagerEditor;
using Answer = tarvel::Dialogs::Answer;

namespace {

// The manager over the program's data, its set editor at hand, each hook
// recording how it was called.
struct Managing : DemoSet {
    Editing editing;
    // Refers into editing, so it has to be declared after it. Tests queue answers and inspect
    // messages on the same object that SetUp installs for the program.
    ScriptedDialogs& d = editing.dialogs;
    SetManagerEditor manager{programDataSet()};
    std::vector<std::string> calls;

    void SetUp() override {
        // A fatal failure inside the base set-up only leaves that function; the macro is what
        // stops this one too, before hooks are wired to data that did not load.
        ASSERT_NO_FATAL_FAILURE(DemoSet::SetUp());
        // The file's own set-up put its boxes away: ours answer from here on.
        tarvel::setDialogs(&d);
        // Moving the cursor in the grid then reaches the manager as a user's click would, which is
        // how userMoveTo changes the current set in these tests.
        manager.GrilleEns.OnClick = [this] { manager.GrilleEnsClick(); };
        auto& h = manager.hooks;
        // Records before opening, so the entry has the set's name and mode as the manager passed
        // them, then lets the real editor take the set.
        h.openEditor = [this](CL_Ensemble* s, int mode) {
            calls.push_back("editor " + s->Nom + " " + std::to_string(mode));
            editing.editor.open(s, mode);
        };
        h.confirmDelete = [this] { return editing.editor.ConfirmeSuppression(); };
        // This hook gets no mode argument, so the global is read at the moment of the call to show
        // what the manager had put there.
        h.showSetResults = [this](CL_Ensemble& s) {
            calls.push_back("results " + s.Nom + " mode " + std::to_string(ModeResultat));
        };
        h.buildSyntheticFarm = [this](CL_Ensemble& s, int mode) {
            calls.push_back("synthetic " + s.Nom + " " + std::to_string(mode));
        };
        h.showSetNotes = [this](CL_Ensemble* s) { calls.push_back("notes " + (s ? s->Nom : "-")); };
        h.closeSetNotes = [this] { calls.push_back("notes closed"); };
        h.openPopulation = [this](CL_Ensemble& s) { calls.push_back("population " + s.Nom); };
        // Closes the loop: when the editor changes the sets, it has the manager list them again,
        // so the grid can be checked without a further call.
        editing.editor.AfficheListe = [this] { manager.AfficheListe(); };
    }
    // Row 0 holds the headings, so cells are taken from row 1. An empty list still has one blank
    // row and gives {""}, not an empty vector.
    std::vector<std::string> column(int c) const {
        std::vector<std::string> cells;
        for (int r = 1; r < manager.GrilleEns.RowCount(); ++r) cells.push_back(manager.GrilleEns.Cells(c, r));
        return cells;
    }
    void openFromDashboard() {
        // The origin must be set before the activation, which reads it and replaces it with the
        // manager's own tag.
        manager.VientDe = "Main";
        manager.FormActivate();
    }
    void select(const CL_Ensemble* s) {
        // A listed set is at row 1 or below, row 0 being the headings. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        const int r = manager.rowOf(s);
        ASSERT_GT(r, 0);
        // A click on the row the cursor is on already.
        if (!manager.GrilleEns.userMoveTo(0, r)) manager.GrilleEnsClick();
    }
    // Every command that acts on the row's set.
    void clickEveryRowButton() {
        manager.BtResulClick();
        manager.BtUneExpClick();
        manager.BtUneMoyClick();
        manager.BtEffectifClick();
        manager.BtCopierClick();
        manager.BtRenommeClick();
        manager.BtSupprimerClick();
    }
};

TEST_F(Managing, AnEmptyListHasTwoRowsAndItsRowButtonsDoNothing) {
    tarvel::farm::removeSet(programDataSet(), *plaine);
    // The fixture's pointer is cleared with the removal, so that nothing later in the test can
    // follow it to the removed set.
    plaine = nullptr;
    openFromDashboard();
    EXPECT_EQ(manager.GrilleEns.RowCount(), 2);
    EXPECT_EQ(manager.GrilleEns.Cells(0, 0), "L_Ens");
    EXPECT_EQ(manager.GrilleEns.Cells(2, 0), "L_NoVar");
    EXPECT_EQ(column(0), std::vector<std::string>{""});
    // Puts the cursor on the blank row, where a row number exists but no set does; each command
    // has to find that out before it calls a hook or asks for a name.
    manager.GrilleEns.userMoveTo(0, 1);
    clickEveryRowButton();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(d.asked.empty());
    EXPECT_EQ(V_Ensemble.Nbelt, 0);
}

TEST_F(Managing, VariantsAreHiddenOrShownWithTheirNumbers) {
    using tarvel::farm::makeSetVariant;
    // Builds two levels: variants 1 and 2 under the set, then 11 and 12 under variant 1. A
    // variant's number is its parent's followed by its own place, so the second one under 1 is 12.
    CL_Ensemble* v1 = makeSetVariant(programDataSet(), *plaine);
    makeSetVariant(programDataSet(), *plaine);
    makeSetVariant(programDataSet(), *v1);
    makeSetVariant(programDataSet(), *v1);
    tarvel::farm::copySet(programDataSet(), *plaine, "Alpes");
    openFromDashboard();
    // Alpes was added last but is expected first: the rows go by name.
    EXPECT_EQ(column(0), (std::vector<std::string>{"Alpes", "Petite r\xe9gion"}));
    // The count takes in variants of variants: 1, 2, 11 and 12 make 4 for the main set, and below,
    // variant 1 has 2 of its own.
    EXPECT_EQ(column(1), (std::vector<std::string>{"0", "4"}));
    EXPECT_EQ(column(2), (std::vector<std::string>{"", ""}));
    manager.RGVarianteClick(true);
    // Variants follow their parent depth first, so 11 and 12 come before 2. The two zeros are
    // Alpes and the main set.
    EXPECT_EQ(column(2), (std::vector<std::string>{"0", "0", "1", "11", "12", "2"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"0", "4", "2", "0", "0", "0"}));
    manager.RGVarianteClick(false);
    EXPECT_EQ(manager.GrilleEns.RowCount(), 3);
}

TEST_F(Managing, RowsListedBeforeTheDataWereReadAgainHoldNoSet) {
    openFromDashboard();
    ASSERT_EQ(manager.setOfRow(1), plaine);
    // Reading the file again replaces the sets while the grid still shows its old rows. A row must
    // then give null and not a pointer to a set that is gone, until AfficheListe fills the rows
    // anew.
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(manager.setOfRow(1), nullptr);
    CL_Ensemble* current = EnsembleEnCours;
    // A click on such an outdated row has to leave the current set as it was.
    manager.GrilleEnsClick();
    EXPECT_EQ(EnsembleEnCours, current);
    manager.AfficheListe();
    EXPECT_EQ(manager.setOfRow(1), plaine);
}

TEST_F(Managing, ActivationFromTheDashboardSelectsTheCurrentSetAndAClickMakesItCurrent) {
    tarvel::farm::copySet(programDataSet(), *plaine, "Alpes");
    EnsembleEnCours = plaine;
    // Notes are switched on before the list opens, so the record gets one entry here, one from the
    // activation that selects row 2, and one from the move to Alpes in row 1.
    manager.RGNoteClick(true);
    openFromDashboard();
    EXPECT_EQ(manager.VientDe, "GereEnsemble");
    EXPECT_EQ(manager.GrilleEns.Row(), 2);
    manager.GrilleEns.userMoveTo(0, 1);
    EXPECT_EQ(EnsembleEnCours->Nom, "Alpes");
    manager.RGNoteClick(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"notes Petite r\xe9gion", "notes Petite r\xe9gion", "notes Alpes",
                                               "notes closed"}));
}

TEST_F(Managing, RenamingToTheSameNameOrCancellingChangesNothingAndATakenNameIsAskedAgain) {
    tarvel::farm::copySet(programDataSet(), *plaine, "Alpes");
    CL_Ensemble* variant = tarvel::farm::makeSetVariant(programDataSet(), *plaine);
    openFromDashboard();
    select(plaine);
    // One answer for each of the two clicks below: the unchanged name ends the first without a
    // further question, the cancel ends the second.
    d.type("Petite r\xe9gion").cancel();
    manager.BtRenommeClick();
    manager.BtRenommeClick();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(plaine->Nom, "Petite r\xe9gion");
    // Alpes belongs to another set, so a message has to be acknowledged before the name is asked
    // for again; the second question offers the refused name, not the set's present one.
    d.type("Alpes").then(Answer::Ok).type("Bocage");
    manager.BtRenommeClick();
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, " Alpes  L_Existe");
    EXPECT_EQ(d.asked.back().caption, "L_Renommer");
    EXPECT_EQ(d.asked.back().offered, "Alpes");
    EXPECT_EQ(plaine->Nom, "Bocage");
    // Its variants go by its name.
    EXPECT_EQ(variant->Nom, "Bocage");
    EXPECT_EQ(calls, std::vector<std::string>{"editor Bocage 132"});
    EXPECT_EQ(column(0), (std::vector<std::string>{"Alpes", "Bocage"}));
    // The editor's store writes the new name into the file.
    EXPECT_TRUE(editing.editor.Stocker());
    // The set is now to be found in the file under its new name, hence the argument.
    ASSERT_NO_FATAL_FAILURE(reopen("Bocage"));
}

TEST_F(Managing, ACopyIsAddedAtOnceUnderTheNextNumberWithItsCounts) {
    openFromDashboard();
    select(plaine);
    // Taken before the copy, because adding a set uses this number up.
    const int next = V_Ensemble.NoX;
    // Keeping the source's own name makes no copy: the list still has one set after the click.
    d.type("Petite r\xe9gion");
    manager.BtCopierClick();
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
    d.type("Copie");
    manager.BtCopierClick();
    EXPECT_EQ(d.asked.back().caption, "L_ACopierSous");
    EXPECT_EQ(d.asked.back().offered, "Petite r\xe9gion");
    ASSERT_EQ(V_Ensemble.Nbelt, 2);
    CL_Ensemble* copy = V_Ensemble.trouveNom("Copie");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->No, next);
    EXPECT_EQ(EnsembleEnCours, copy);
    EXPECT_EQ(members(*copy), members(*plaine));
    EXPECT_EQ(column(0), (std::vector<std::string>{"Copie", "Petite r\xe9gion"}));
    EXPECT_EQ(calls, std::vector<std::string>{"editor Copie 131"});
    EXPECT_TRUE(editing.editor.Stocker());
    ASSERT_NO_FATAL_FAILURE(reopen("Copie"));
    // Since "Copie" was the name given to reopen, plaine stands for the copy here, and the
    // comparison is between the two sets as the file gave them back.
    EXPECT_EQ(members(*plaine), members(*V_Ensemble.trouveNom("Petite r\xe9gion")));
}

TEST_F(Managing, ANewSetOpensTheEditorEmptyAndATakenNameIsAskedAgain) {
    openFromDashboard();
    d.type("Petite r\xe9gion").then(Answer::Ok).type("Neuf");
    manager.BtNouveauClick();
    EXPECT_EQ(d.shown.at(0).text, " Petite r\xe9gion  L_Existe");
    EXPECT_EQ(calls, std::vector<std::string>{"editor Neuf 130"});
    ASSERT_TRUE(EnsembleEnCours);
    EXPECT_EQ(EnsembleEnCours->Nom, "Neuf");
    // Unlike a copy, a new set is not in the list yet, although it is already the current set and
    // the one the editor holds.
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
    EXPECT_EQ(editing.editor.heldSet(), EnsembleEnCours);
    d.cancel();
    manager.BtNouveauClick();
    EXPECT_EQ(calls.size(), 1u);
}

// Whatever entry gives the name, the set keeps what the file would give back: a
// name with a control character or of blanks only is refused and asked again; the
// blanks around it go at once.
TEST_F(Managing, NamesWithControlsOrOnlyBlanksAreRefusedAndTrimmedAtTheChange) {
    // Hands over whatever was typed with no check of its own, so the refusals and the trimming
    // seen below come from the manager's side.
    manager.hooks.askName = [](const std::string& caption, std::string& name) {
        return tarvel::dialogs().inputText(caption, "", name);
    };
    openFromDashboard();
    const std::string control = "Caract\xe8re de contr\xf4le non admis (U+0000)";
    // The length is given because the literal would otherwise end at its null character. Three
    // refused names, each with its message, come before " lead", which is taken without its blank.
    d.type(std::string("a\0b", 3)).then(Answer::Ok).type("   ").then(Answer::Ok).type("").then(Answer::Ok).type(" lead");
    manager.BtNouveauClick();
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[0].text, control);
    EXPECT_EQ(d.shown[1].text, "Nom vide");
    EXPECT_EQ(d.shown[2].text, "Nom vide");
    ASSERT_TRUE(EnsembleEnCours);
    EXPECT_EQ(EnsembleEnCours->Nom, "lead");

    // The new set became the current one, so the cursor has to be put back on the set to rename.
    select(plaine);
    d.shown.clear();
    d.type("\x1b").then(Answer::Ok).type("  ").then(Answer::Ok).cancel();
    manager.BtRenommeClick();
    EXPECT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(plaine->Nom, "Petite r\xe9gion");
    d.shown.clear();
    d.type(" Bocage ");
    manager.BtRenommeClick();
    EXPECT_EQ(plaine->Nom, "Bocage");

    select(plaine);
    // The tab inside the name is refused, not trimmed; the second answer loses only its trailing
    // blank and the copy is found as "Copie 2".
    d.type("Copie\t2").then(Answer::Ok).type("Copie 2 ");
    manager.BtCopierClick();
    EXPECT_NE(V_Ensemble.trouveNom("Copie 2"), nullptr);
}

TEST_F(Managing, DeletingTheCurrentSetLeavesNoneAndTheListWithoutIt) {
    openFromDashboard();
    select(plaine);
    EXPECT_EQ(EnsembleEnCours, plaine);
    // The editor is opened before the question is asked, so even a refused deletion leaves an
    // entry in the record, and the two clicks give two.
    d.then(Answer::No);
    manager.BtSupprimerClick();
    EXPECT_EQ(V_Ensemble.Nbelt, 1);
    d.then(Answer::Yes);
    manager.BtSupprimerClick();
    EXPECT_EQ(V_Ensemble.Nbelt, 0);
    EXPECT_EQ(EnsembleEnCours, nullptr);
    EXPECT_EQ(manager.GrilleEns.RowCount(), 2);
    EXPECT_EQ(column(0), std::vector<std::string>{""});
    EXPECT_EQ(calls, (std::vector<std::string>{"editor Petite r\xe9gion 135", "editor Petite r\xe9gion 135"}));
    // Nothing was stored explicitly before this reading, so the deletion itself must have reached
    // the file.
    ASSERT_NO_FATAL_FAILURE(reread());
    EXPECT_EQ(V_Ensemble.Nbelt, 0);
}

TEST_F(Managing, TheHooksAreCalledWithTheRowsSetAndTheirMode) {
    tarvel::farm::copySet(programDataSet(), *plaine, "Alpes");
    EnsembleEnCours = nullptr;
    openFromDashboard();
    d.then(Answer::Ok);
    // This command works on the current set, not on the row's, and so has to say that there is
    // none.
    manager.BtBnEffectifsClick();
    EXPECT_EQ(d.shown.at(0).text, "L_PasEnsemble");
    select(plaine);
    calls.clear();
    manager.BtUneExpClick();
    manager.BtUneMoyClick();
    // Checked before the results are asked for, since that command puts 3 in the same global.
    EXPECT_EQ(ModeResultat, 2);
    manager.BtResulClick();
    manager.BtEffectifClick();
    manager.BtBnEffectifsClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"synthetic Petite r\xe9gion 1", "synthetic Petite r\xe9gion 2",
                                               "results Petite r\xe9gion mode 3", "editor Petite r\xe9gion 133",
                                               "population Petite r\xe9gion"}));
    EXPECT_EQ(EnsembleEnCours, plaine);
    // Without their windows the buttons do nothing and are not offered.
    SetManagerEditor bare{programDataSet()};
    // No hook is set on this second manager. Results and mean farm are then not offered, while the
    // population command still is.
    bare.AfficheListe();
    bare.GrilleEns.userMoveTo(0, 1);
    bare.BtResulClick();
    bare.BtUneExpClick();
    bare.BtEffectifClick();
    EXPECT_FALSE(bare.offered(SetManagerEditor::Command::Results));
    EXPECT_FALSE(bare.offered(SetManagerEditor::Command::MeanFarm));
    EXPECT_TRUE(bare.offered(SetManagerEditor::Command::Population));
    // The five calls are those of the first manager; the bare one added none.
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(Managing, VariantsOneTwoAndTwentyOneAreMadeFromTheTreeAndStored) {
    using tarvel::platform::TreeNode;
    openFromDashboard();
    select(plaine);
    tarvel::platform::TreeModel tree;
    CL_Ensemble* top = manager.variantTreeSet();
    ASSERT_EQ(top, plaine);
    manager.fillVariantTree(tree, *top);
    // Writes the tree as one line per node in display order, with a dot for each level, so that
    // its whole shape can be compared at once.
    auto texts = [&tree] {
        std::vector<std::string> out;
        for (TreeNode* n : tree.nodesInOrder()) out.push_back(std::string(n->Level(), '.') + n->Text());
        return out;
    };
    EXPECT_EQ(texts(), (std::vector<std::string>{"Petite r\xe9gion", ".[...]"}));
    // A node that is not "[...]" makes nothing.
    EXPECT_EQ(manager.variantTreeChosen(tree, tree.Top(0)), nullptr);
    // The "[...]" entry is the last child of its parent. It is looked up by the parent's text
    // before each use, because every variant made adds nodes to the tree.
    auto newEntryUnder = [&tree](const std::string& text) -> TreeNode* {
        for (TreeNode* n : tree.nodesInOrder())
            if (n->Text() == text) return n->Item(n->Count() - 1);
        return nullptr;
    };
    CL_Ensemble* v1 = manager.variantTreeChosen(tree, newEntryUnder("Petite r\xe9gion"));
    CL_Ensemble* v2 = manager.variantTreeChosen(tree, newEntryUnder("Petite r\xe9gion"));
    // Made under variant 2 as its first, hence number 21.
    CL_Ensemble* v21 = manager.variantTreeChosen(tree, newEntryUnder("2"));
    ASSERT_TRUE(v1 && v2 && v21);
    EXPECT_EQ(tree.Selected()->Objects<CL_Ensemble>(), v21);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Petite r\xe9gion", ".1", "..[...]", ".2", "..21", "...[...]",
                                                 "..[...]", ".[...]"}));
    EXPECT_EQ((std::vector<int>{v1->NoVariante, v2->NoVariante, v21->NoVariante}), (std::vector<int>{1, 2, 21}));
    // The count has followed without a new listing: variants 1, 2 and 21 make 3.
    EXPECT_EQ(column(1), std::vector<std::string>{"3"});
    // Stored at once: the file holds the tree.
    ASSERT_NO_FATAL_FAILURE(reopen());
    ASSERT_EQ(V_Ensemble.Nbelt, 4);
    ASSERT_EQ(plaine->LstVariante.Count(), 2);
    CL_Ensemble* read2 = plaine->LstVariante[1]->Ensemble;
    ASSERT_TRUE(read2 && read2->EstVariante);
    ASSERT_EQ(read2->LstVariante.Count(), 1);
    EXPECT_EQ(members(*read2->LstVariante[0]->Ensemble), members(*plaine));
    // Changing the display also lists the sets again, which is needed here because reopen left the
    // rows without sets.
    manager.RGVarianteClick(true);
    EXPECT_EQ(column(2), (std::vector<std::string>{"0", "1", "2", "21"}));
}

}  // namespace
