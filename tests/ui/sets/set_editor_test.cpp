#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "model/data_follow.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/dictionary_removals.h"
#include "shell/program_state.h"
#include "ui/sets/demo_set.h"

using Answer = tarvel::Dialogs::Answer;
using namespace tarvel::ui;

namespace {

using Row = std::vector<std::string>;

std::vector<std::string> years(int first) {
    std::vector<std::string> t;
    for (int y = 0; y < 10; ++y) t.push_back("  " + std::to_string(first + y));
    return t;
}

Row concat(Row head, const std::vector<std::string>& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

Row counts(const std::string& each) { return Row(10, each); }

// ----- showing a set

TEST_F(DemoSet, HeadCountsShowTitlesTotalsAndOneRowPerMember) {
    Editing e;
    e.editor.open(plaine, kSetHeadCounts);
    const int an0 = moulin->DefSim->An_0;
    EXPECT_EQ(e.editor.ColAn0, 2);
    EXPECT_EQ(e.grid.ColCount(), 12);
    EXPECT_EQ(e.grid.RowCount(), 4);
    EXPECT_EQ(e.row(0), concat({"Agriculteur", "L_NVar"}, years(an0)));
    EXPECT_EQ(e.row(1), concat({"Total", ""}, counts("20")));
    // Farms that are no variants show 0, as in the farm list.
    EXPECT_EQ(e.row(2), concat({"Ferme du Moulin", "0"}, counts("12")));
    EXPECT_EQ(e.row(3), concat({"GAEC des Pr\xe9s", "0"}, counts("8")));
    EXPECT_EQ(e.editor.LabEnsemble, "Petite r\xe9gion  L_NbType 2");
    EXPECT_FALSE(e.editor.LabelModifieVisible());
    EXPECT_FALSE(e.editor.GrilleVide);
    // The totals row and the title columns cannot be typed into, from the opening on.
    EXPECT_EQ((std::pair{e.grid.Col(), e.grid.Row()}), (std::pair{2, 1}));
    EXPECT_FALSE(e.grid.canEdit(2, 1));
    e.grid.userMoveTo(3, 1);
    EXPECT_FALSE(e.grid.canEdit(3, 1));
    e.grid.userMoveTo(3, 2);
    EXPECT_TRUE(e.grid.canEdit(3, 2));
    e.grid.userMoveTo(1, 2);
    EXPECT_FALSE(e.grid.canEdit(1, 2));
}

TEST_F(DemoSet, TickedKindsGiveCriterionColumnsAndAMissingValueShowsQuestionMarks) {
    auto* region = new CL_Categorie;
    region->Nom = "R\xe9gion";
    V_CatTypeZone.insNouveau(region);
    auto* size = new CL_Categorie;
    size->Nom = "Taille";
    V_CatTypeZone.insNouveau(size);
    auto* unticked = new CL_Categorie;
    unticked->Nom = "Sol";
    V_CatTypeZone.insNouveau(unticked);
    auto value = [](CL_Categorie* kind, const char* name) {
        auto* v = new CL_Item;
        v->Nom = name;
        v->Categorie = kind;
        v->NoCategorie = kind->No;
        V_TypeZone.insNouveau(v);
        return v;
    };
    CL_Item* nord = value(region, "Nord");
    CL_Item* grande = value(size, "Grande");
    CL_Item* limon = value(unticked, "Limon");
    moulin->LstCritere = {limon, nord};
    pres->LstCritere = {grande};
    // Keys in their order, the second before the first.
    programDataSet().Document.ChosenClassificationKinds = {size->No, region->No};

    Editing e;
    e.editor.open(plaine, kSetHeadCounts);
    EXPECT_EQ(e.editor.ColAn0, 4);
    EXPECT_EQ(e.grid.ColCount(), 14);
    const int an0 = moulin->DefSim->An_0;
    EXPECT_EQ(e.row(0), concat({"Agriculteur", "L_NVar", "Taille", "R\xe9gion"}, years(an0)));
    EXPECT_EQ(e.row(2), concat({"Ferme du Moulin", variantOf(moulin), "???", "Nord"}, counts("12")));
    EXPECT_EQ(e.row(3), concat({"GAEC des Pr\xe9s", variantOf(pres), "Grande", "???"}, counts("8")));
    EXPECT_EQ(e.editor.TypeCol, "0000NNNNNNNNNN");

    // Keys changed while the editor is open (the sorting window, from a selection):
    // rows added before its next opening keep to the columns laid out.
    programDataSet().Document.ChosenClassificationKinds = {unticked->No};
    e.editor.SupprimeLigne(3);
    e.editor.addFarm(pres);
    EXPECT_EQ(e.row(3), concat({"GAEC des Pr\xe9s", variantOf(pres), "Grande", "???"}, counts("")));
    e.editor.open(plaine, kSetHeadCounts);
    EXPECT_EQ(e.editor.ColAn0, 3);
    EXPECT_EQ(e.row(2), concat({"Ferme du Moulin", variantOf(moulin), "Limon"}, counts("12")));
}

TEST_F(DemoSet, ASetWithoutMembersStartsInTheCurrentYear) {
    auto* empty = new CL_Ensemble;
    empty->Nom = "Vide";
    V_Ensemble.insNouveau(empty);
    Editing e;
    e.editor.open(empty, kSetHeadCounts);
    EXPECT_EQ(e.grid.RowCount(), 2);
    EXPECT_EQ(e.row(0), concat({"Agriculteur", "L_NVar"}, years(AnCourant)));
    EXPECT_EQ(e.row(1), concat({"Total", ""}, counts("0")));
}

// ----- storing by mode, and the file read again

// Each mode reads the grid back into the set it was opened on, and writes the file.
TEST_F(DemoSet, StoreByModeWritesTheGridOrderAndCountsAndReopensIdentical) {
    struct Case {
        int mode;
        const char* edited;  // the set's name once stored
    };
    for (const Case& c : {Case{kSetCopy, "Copie"}, Case{kSetRename, "Renomm\xe9"}, Case{kSetHeadCounts, "Petite r\xe9gion"}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        CL_Ensemble* edited = plaine;
        if (c.mode == kSetCopy) {
            // As the manager copies: added at once under the next number.
            edited = new CL_Ensemble(*plaine);
            edited->Nom = c.edited;
            V_Ensemble.insNouveau(edited);
        } else if (c.mode == kSetRename) {
            plaine->Nom = c.edited;
        }
        {
            Editing e;
            e.editor.open(edited, c.mode);
            e.type(4, 2, "15");
            e.type(5, 3, "1 020");
            e.grid.userMoveTo(2, 3);
            e.editor.moveMemberUp();  // the cereal farm second
            EXPECT_EQ(e.grid.Cells(0, 2), "GAEC des Pr\xe9s");
            EXPECT_TRUE(e.editor.Stocker());
            EXPECT_FALSE(e.editor.LabelModifieVisible());
        }
        const std::vector<Member> expected = {
            {"GAEC des Pr\xe9s", {8, 8, 8, 1020, 8, 8, 8, 8, 8, 8}},
            {"Ferme du Moulin", {12, 12, 15, 12, 12, 12, 12, 12, 12, 12}},
        };
        EXPECT_EQ(members(*edited), expected);
        EXPECT_EQ(edited->LesAgriEff[0]->No, 0);
        EXPECT_EQ(edited->LesAgriEff[1]->No, 1);
        // A copy leaves the demonstration set under its name.
        ASSERT_NO_FATAL_FAILURE(reopen(c.mode == kSetCopy ? "Petite r\xe9gion" : c.edited));
        CL_Ensemble* read = V_Ensemble.trouveNom(c.edited);
        ASSERT_TRUE(read);
        EXPECT_EQ(members(*read), expected);
        EXPECT_EQ(V_Ensemble.Nbelt, c.mode == kSetCopy ? 2 : 1);
        if (c.mode == kSetCopy) { EXPECT_EQ(members(*plaine)[0].farm, "Ferme du Moulin"); }
    }
}

// Reading the grid back changes nothing the file keeps: the file written again is the same.
TEST_F(DemoSet, StoringAnUnchangedSetWritesTheSameFile) {
    const std::string before = fileBytes();
    Editing e;
    e.editor.open(plaine, kSetHeadCounts);
    ASSERT_TRUE(e.editor.FormCloseQuery());
    EXPECT_EQ(fileBytes(), before);
}

// A mode the editor does not know is said, and the grid is stored as a head-count edit.
TEST_F(DemoSet, AnUnknownModeIsSaidAndTheGridStillStored) {
    Editing e;
    e.editor.open(plaine, 134);
    e.type(2, 3, "9");
    e.dialogs.then(Answer::Ok).then(Answer::Ok);
    ASSERT_TRUE(e.editor.Stocker());
    ASSERT_EQ(e.dialogs.shown.size(), 2u);
    EXPECT_EQ(e.dialogs.shown[0].text, "DeGrille Oubli");
    EXPECT_EQ(e.dialogs.shown[1].text, "Oubli Stocker");
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(members(*plaine)[1].counts[0], 9);
}

TEST_F(DemoSet, TheTotalsButtonAddsTheTypedCountsAndKeepsTheTotalsRowInPlace) {
    Editing e;
    e.editor.open(plaine, kSetHeadCounts);
    e.type(2, 2, "30");
    e.grid.userMoveTo(2, 1);
    e.editor.BtBnSommeClick();
    EXPECT_EQ(e.row(1), concat({"Total", ""}, concat({"38"}, Row(9, "20"))));
    EXPECT_EQ(e.editor.TotEff[0], 38);
    // Moving the first member up, or the totals row, does nothing.
    e.grid.userMoveTo(2, 2);
    e.editor.moveMemberUp();
    e.grid.userMoveTo(2, 1);
    e.editor.moveMemberDown();
    EXPECT_EQ(e.grid.Cells(0, 1), "Total");
    EXPECT_EQ(e.grid.Cells(0, 2), "Ferme du Moulin");
    // The last member does not move down.
    e.grid.userMoveTo(2, 3);
    e.editor.moveMemberDown();
    EXPECT_EQ(e.grid.Cells(0, 3), "GAEC des Pr\xe9s");
}

// Head-counts up to the largest int are accepted: the totals shown, the totals
// button and a line added onto a member count wide, and a member's sum past the
// largest count shows as it is and is refused at the store.
TEST_F(DemoSet, TotalsOfTheLargestHeadCountsAreCountedWide) {
    std::fill_n(plaine->LesAgriEff[0]->N_X, 10, INT_MAX);
    std::fill_n(plaine->LesAgriEff[1]->N_X, 10, INT_MAX);
    const std::string twice = std::to_string(2LL * INT_MAX);
    Editing e;
    e.editor.open(plaine, kSetHeadCounts);
    EXPECT_EQ(e.row(1), concat({"Total", ""}, counts(twice)));
    EXPECT_EQ(e.editor.TotEff[9], 2LL * INT_MAX);
    e.editor.BtBnSommeClick();
    EXPECT_EQ(e.row(1), concat({"Total", ""}, counts(twice)));

    CL_AgriEff more(moulin);
    std::fill_n(more.N_X, 10, 5);
    EXPECT_EQ(e.editor.addLine(more), 2);
    EXPECT_EQ(e.grid.Cells(2, 2), std::to_string(INT_MAX + 5LL));
    e.editor.BtBnSommeClick();
    EXPECT_EQ(e.editor.TotEff[0], 2LL * INT_MAX + 5);
    e.dialogs.okToEveryMessage();
    EXPECT_FALSE(e.editor.Stocker());
    EXPECT_EQ(plaine->LesAgriEff[0]->N_X[0], INT_MAX);
}

TEST_F(DemoSet, AHeadCountThatIsNoWholeNumberIsRefusedWithItsMessage) {
    // Control characters alone are no blanks: no 0 is stored for them.
    for (const char* typed : {"1.5", "-3", "12a", "\x01\x02", "\x1b", "1e3"}) {
        SCOPED_TRACE(typed);
        Editing e;
        e.editor.open(plaine, kSetHeadCounts);
        e.dialogs.then(Answer::Ok);
        e.type(3, 2, typed);
        e.grid.userMoveTo(4, 2);
        EXPECT_EQ(e.grid.Col(), 3) << "the cursor stays on the refused cell";
        ASSERT_EQ(e.dialogs.shown.size(), 1u);
        // Nor is it stored: the check runs again and the set keeps its counts.
        e.dialogs.then(Answer::Ok);
        EXPECT_FALSE(e.editor.Stocker());
        EXPECT_EQ(plaine->LesAgriEff[0]->N_X[1], 12);
    }
}

// ----- copies of cells

TEST_F(DemoSet, CopiesFillOnlyShortCellsUnlessEverythingIsToBeCopied) {
    // The moulin's cells hold "12" (two characters), the other farm's "8".
    struct Case {
        const char* name;
        void (SetEditor::*copy)();
        int col, row;
        bool all;
        Row moulin, pres;
    };
    const Row twelve = counts("12"), eight = counts("8");
    Row presFrom3 = eight;
    for (int y = 1; y < 10; ++y) presFrom3[y] = "5";
    Row presAt3 = eight;
    presAt3[1] = "5";
    Row presAll = eight;
    for (int y = 1; y < 10; ++y) presAll[y] = "5";
    const std::vector<Case> cases = {
        // right from the second farm's second year: its one-character cells change
        {"right", &SetEditor::BtReportDroitClick, 3, 3, false, twelve, presFrom3},
        // right from the first farm: "12" stays
        {"right, long cells kept", &SetEditor::BtReportDroitClick, 3, 2, false, concat({"12"}, concat({"5"}, Row(8, "12"))), eight},
        {"down", &SetEditor::BtReportBasClick, 3, 2, false, concat({"12"}, concat({"5"}, Row(8, "12"))), presAt3},
        {"right, Report Tout", &SetEditor::BtReportDroitClick, 3, 2, true, concat({"12"}, Row(9, "5")), eight},
        {"all, Report Tout", &SetEditor::BtReportTout, 3, 2, true, concat({"12"}, Row(9, "5")), presAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editing e;
        e.editor.open(plaine, kSetHeadCounts);
        e.editor.ReportTout = c.all;
        e.type(c.col, c.row, "5");
        (e.editor.*c.copy)();
        EXPECT_TRUE(e.editor.LabelModifieVisible());
        EXPECT_EQ(e.row(2), concat({"Ferme du Moulin", variantOf(moulin)}, c.moulin));
        EXPECT_EQ(e.row(3), concat({"GAEC des Pr\xe9s", variantOf(pres)}, c.pres));
    }
}

TEST_F(DemoSet, TheRowCopyCopiesEveryYearDownAndCopiesNeedAMemberRow) {
    Editing e;
    e.editor.open(plaine, kSetHeadCounts);
    e.editor.ReportTout = true;
    e.grid.userMoveTo(2, 2);
    e.editor.BtReportLigne();
    EXPECT_EQ(e.row(3), concat({"GAEC des Pr\xe9s", variantOf(pres)}, counts("12")));
    // From the totals row nothing is copied.
    e.editor.showModified(false);
    e.grid.userMoveTo(2, 1);
    e.editor.BtReportBasClick();
    e.editor.BtReportLigne();
    EXPECT_EQ(e.row(2), concat({"Ferme du Moulin", variantOf(moulin)}, counts("12")));
    EXPECT_FALSE(e.editor.LabelModifieVisible());
}

// ----- members and sets going

TEST_F(DemoSet, DeletingAMemberAsksAndTheStoreDeletesItsLine) {
    Editing e;
    std::vector<CL_Agriculteur*> unticked;
    e.editor.uncheckFarm = [&unticked](CL_Agriculteur* f) { unticked.push_back(f); };
    e.editor.open(plaine, kSetHeadCounts);
    // Nothing on the totals row.
    e.grid.userMoveTo(2, 1);
    e.editor.BtBnSupClick();
    EXPECT_TRUE(e.dialogs.shown.empty());
    e.grid.userMoveTo(2, 2);
    e.dialogs.then(Answer::No).then(Answer::Yes);
    e.editor.BtBnSupClick();
    EXPECT_EQ(e.grid.RowCount(), 4);
    e.editor.BtBnSupClick();
    ASSERT_EQ(e.dialogs.shown.size(), 2u);
    EXPECT_EQ(e.dialogs.shown[1].text, "L_SupQ Ferme du Moulin L_SupQ2");
    EXPECT_EQ(e.dialogs.shown[1].caption, "Suppression");
    EXPECT_EQ(unticked, std::vector<CL_Agriculteur*>{moulin});
    EXPECT_EQ(e.grid.RowCount(), 3);
    EXPECT_EQ(e.grid.Cells(0, 2), "GAEC des Pr\xe9s");
    EXPECT_EQ(e.grid.Cells(0, 1), "Total");
    ASSERT_TRUE(e.editor.Stocker());
    ASSERT_EQ(plaine->LesAgriEff.Nbelt, 1);
    EXPECT_EQ(plaine->LesAgriEff[0]->Agri, pres);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(members(*plaine).size(), 1u);
}

TEST_F(DemoSet, EmptyingASetAsksAndNoLeavesTheWindowOpenYesStoresNothing) {
    const std::string before = fileBytes();
    Editing e;
    e.editor.open(plaine, kSetHeadCounts);
    for (int i = 0; i < 2; ++i) e.editor.SupprimeLigne(2);
    e.dialogs.then(Answer::No).then(Answer::Yes);
    EXPECT_FALSE(e.editor.Stocker());
    EXPECT_TRUE(e.editor.Stocker());
    ASSERT_EQ(e.dialogs.shown.size(), 2u);
    EXPECT_EQ(e.dialogs.shown[0].text, "L_Abandon");
    EXPECT_EQ(e.dialogs.shown[0].caption, "L_Vide");
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(plaine->LesAgriEff.Nbelt, 0);
    EXPECT_EQ(V_Ensemble.indexOf(plaine), 0) << "a set stored before stays";
}

TEST_F(DemoSet, ANewSetIsAddedWhenStoredWithTheFarmsTheSelectionGave) {
    auto* fresh = new CL_Ensemble;
    fresh->Nom = "Nouveau";
    EnsembleEnCours = fresh;
    Editing e;
    e.editor.open(fresh, kSetNew);
    EXPECT_TRUE(e.editor.GrilleVide);
    EXPECT_EQ(e.grid.RowCount(), 2);
    EXPECT_EQ(e.editor.addFarm(pres), 2);
    EXPECT_EQ(e.editor.addFarm(moulin), 3);
    EXPECT_EQ(e.editor.addFarm(pres), 2) << "a farm has one row";
    EXPECT_EQ(e.editor.LigneDe(moulin), 3);
    EXPECT_EQ(e.editor.LigneDe(nullptr), 0);
    EXPECT_EQ(e.row(1)[0], "Total");
    EXPECT_EQ(e.row(3), concat({"Ferme du Moulin", variantOf(moulin)}, Row(10, "")));
    e.type(2, 3, "4");
    ASSERT_TRUE(e.editor.Stocker());
    EXPECT_EQ(V_Ensemble.Nbelt, 2);
    EXPECT_EQ(fresh->No, 1);
    ASSERT_NO_FATAL_FAILURE(reopen());
    CL_Ensemble* read = V_Ensemble.trouveNom("Nouveau");
    ASSERT_TRUE(read);
    EXPECT_EQ(members(*read), (std::vector<Member>{{"GAEC des Pr\xe9s", std::vector<int>(10, 0)},
                                                   {"Ferme du Moulin", {4, 0, 0, 0, 0, 0, 0, 0, 0, 0}}}));
}

// The step before a command drops the rows whose farm went, stored or not yet, and
// only those; a removal of another kind leaves every row as it stands. The store
// after never reads a line gone, even without the step.
TEST_F(DemoSet, OnlyRowsWhoseFarmWentLeaveTheGrid) {
    struct Case {
        const char* what;
        const char* farmRemoved;  // none: a product no farm uses
        bool step;
        std::vector<std::string> left;
    };
    const Case cases[] = {
        {"a product", nullptr, true, {"Ferme du Moulin", "GAEC des Pr\xe9s", "Ferme des Saules"}},
        {"the farm of a row not stored", "Ferme des Saules", true, {"Ferme du Moulin", "GAEC des Pr\xe9s"}},
        {"the farm of a stored row", "GAEC des Pr\xe9s", true, {"Ferme du Moulin", "Ferme des Saules"}},
        {"the farm of a stored row, stored at once", "GAEC des Pr\xe9s", false, {"Ferme du Moulin", "Ferme des Saules"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The demonstration file again: each store writes it.
        ASSERT_NO_FATAL_FAILURE(SetUp());
        Editing e;
        e.editor.open(plaine, kSetHeadCounts);
        ASSERT_EQ(e.editor.addFarm(V_Agriculteur.trouveNom("Ferme des Saules")), 4);
        e.type(e.editor.ColAn0, 4, "5");
        if (c.farmRemoved) {
            tarvel::farm::FarmRemoval done;
            tarvel::farm::removeFarm(*V_Agriculteur.trouveNom(c.farmRemoved), programDataSet(), done);
        } else {
            auto* item = new CL_Item;
            item->Nom = "Passager";
            V_Produit.insNouveau(item);
            ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, item));
        }
        if (c.step) {
            tarvel::model::followAll(programDataSet());
            std::vector<std::string> shown;
            for (int r = 2; r < e.grid.RowCount(); ++r) shown.push_back(e.grid.Cells(0, r));
            EXPECT_EQ(shown, c.left);
            EXPECT_EQ(e.editor.heldSet(), plaine);
        }
        ASSERT_TRUE(e.editor.Stocker());
        std::vector<std::string> stored;
        for (const Member& m : members(*plaine)) stored.push_back(m.farm);
        EXPECT_EQ(stored, c.left);
    }
}

// An abandoned new set is freed (the sanitizer would tell a leak) and nothing points at it.
TEST_F(DemoSet, AnAbandonedNewSetIsFreedAndIsNoLongerCurrent) {
    struct Case {
        const char* name;
        void (*abandon)(Editing&, CL_Ensemble* other);
    };
    const Case cases[] = {
        {"emptied and closed", [](Editing& e, CL_Ensemble*) {
             e.editor.SupprimeLigne(2);
             e.dialogs.then(Answer::Yes);
             EXPECT_TRUE(e.editor.FormCloseQuery());
         }},
        {"another set opened", [](Editing& e, CL_Ensemble* other) { e.editor.open(other, kSetHeadCounts); }},
        {"the data replaced", [](Editing&, CL_Ensemble*) {
             ++programDataSet().Generation;
             tarvel::model::followAll(programDataSet());
         }},
        {"deleted before any store", [](Editing& e, CL_Ensemble*) {
             e.dialogs.then(Answer::Yes);
             EXPECT_TRUE(e.editor.ConfirmeSuppression());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* fresh = new CL_Ensemble;
        fresh->Nom = "Abandonn\xe9";
        EnsembleEnCours = fresh;
        Editing e;
        e.editor.open(fresh, kSetNew);
        e.editor.addFarm(moulin);
        const unsigned long removals = programDataSet().Removals;
        c.abandon(e, plaine);
        // Announced: a window holding it lets it go.
        EXPECT_GT(programDataSet().Removals, removals);
        EXPECT_EQ(EnsembleEnCours, nullptr);
        EXPECT_NE(e.editor.heldSet(), fresh);
        EXPECT_EQ(V_Ensemble.Nbelt, 1);
        EXPECT_EQ(plaine->LesAgriEff.Nbelt, 2);
    }
}

TEST_F(DemoSet, DeletingASetUnlinksItsParentAndVariantsAndWritesTheFile) {
    // The demo set with a variant, itself with a variant.
    auto* variant = new CL_Ensemble(*plaine);
    variant->Nom = "Variante";
    variant->EstVariante = 1;
    variant->NoVariante = 1;
    V_Ensemble.insNouveau(variant);
    plaine->LstVariante.add(new EntreeEnsemble(variant->No, variant));
    auto* grandchild = new CL_Ensemble(*plaine);
    grandchild->Nom = "Sous-variante";
    grandchild->EstVariante = 1;
    V_Ensemble.insNouveau(grandchild);
    variant->LstVariante.add(new EntreeEnsemble(grandchild->No, grandchild));
    EnsembleEnCours = variant;

    Editing e;
    int listed = 0, closed = 0;
    e.editor.AfficheListe = [&listed] { ++listed; };
    e.editor.closeWindow = [&closed] { ++closed; };
    e.editor.open(variant, kSetDelete);
    e.dialogs.then(Answer::No).then(Answer::Yes);
    EXPECT_FALSE(e.editor.ConfirmeSuppression());
    EXPECT_EQ(V_Ensemble.Nbelt, 3);
    const unsigned long removals = programDataSet().Removals;
    EXPECT_TRUE(e.editor.ConfirmeSuppression());
    EXPECT_EQ(programDataSet().Removals, removals + 1);
    EXPECT_EQ(e.dialogs.shown[1].text, "L_EffQ");
    EXPECT_EQ(e.dialogs.shown[1].caption, "Suppression");
    EXPECT_EQ((std::pair{listed, closed}), (std::pair{1, 1}));
    EXPECT_EQ(e.editor.heldSet(), nullptr);
    EXPECT_EQ(EnsembleEnCours, nullptr);
    EXPECT_EQ(V_Ensemble.Nbelt, 2);
    EXPECT_EQ(plaine->LstVariante.Count(), 0);
    EXPECT_EQ(grandchild->EstVariante, 0);
    // Closing afterwards stores nothing more.
    EXPECT_TRUE(e.editor.FormCloseQuery());
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(V_Ensemble.Nbelt, 2);
    EXPECT_EQ(V_Ensemble.trouveNom("Variante"), nullptr);
    ASSERT_TRUE(V_Ensemble.trouveNom("Sous-variante"));
    EXPECT_EQ(V_Ensemble.trouveNom("Sous-variante")->EstVariante, 0);
    EXPECT_EQ(members(*plaine).size(), 2u);
}

}  // namespace

namespace {

// A scenario's type as the file gives it back: its farm, first-year head-count and
// its transitions by destination farm ("Disparu" for the farms that leave).
struct TypeSeen {
    std::string farm;
    float effectif;
    std::vector<std::tuple<std::string, float, float>> moves;
    bool operator==(const TypeSeen&) const = default;
};

std::vector<TypeSeen> scenarioTypes(const CL_NewPop& pop) {
    std::vector<TypeSeen> seen;
    for (const CL_Agri* type : pop.LstAgri) {
        TypeSeen t{type->Agri ? type->Agri->Nom : std::string(), type->Effectif[0], {}};
        for (const CL_Suite* s : type->LstSuite) {
            std::string dest = "Disparu";
            if (s->NoDest != CL_Suite::Disparu) {
                const CL_Agri* to = s->NoDest >= 0 && s->NoDest < pop.LstAgri.Count() ? pop.LstAgri[s->NoDest] : nullptr;
                dest = to && to->Agri ? to->Agri->Nom : "?";
            }
            t.moves.emplace_back(dest, s->PcentEff, s->PcentSurf);
        }
        std::sort(t.moves.begin(), t.moves.end());
        seen.push_back(std::move(t));
    }
    return seen;
}

}  // namespace

// The file keeps a scenario's types by the place of the set's lines: a line moved,
// removed or added before a typed one takes its type along, and reading gives every
// farm its own head-count and transitions back.
TEST_F(DemoSet, ScenarioTypesFollowTheMembersMovedRemovedOrAdded) {
    const std::string moulinName = "Ferme du Moulin", presName = "GAEC des Pr\xe9s", saulesName = "Ferme des Saules";
    const TypeSeen moulinType{moulinName, 12, {{moulinName, 90, 95}, {presName, 10, 5}}};
    const TypeSeen presType{presName, 8, {{"Disparu", 5, 5}, {presName, 95, 95}}};
    struct Case {
        const char* what;
        std::function<void(Editing&, DemoSet&)> edit;
        std::vector<TypeSeen> expected;
    };
    const std::vector<Case> cases = {
        {"moved up",
         [](Editing& e, DemoSet&) {
             e.grid.userMoveTo(2, 3);
             e.editor.moveMemberUp();
         },
         {presType, moulinType}},
        {"first removed",
         [](Editing& e, DemoSet&) {
             e.grid.userMoveTo(2, 2);
             e.dialogs.then(Answer::Yes);
             e.editor.BtBnSupClick();
         },
         // The share that moved to the farm gone stays now.
         {presType}},
        {"last removed",
         [](Editing& e, DemoSet&) {
             e.grid.userMoveTo(2, 3);
             e.dialogs.then(Answer::Yes);
             e.editor.BtBnSupClick();
         },
         {{moulinName, 12, {{moulinName, 100, 100}}}}},
        {"added on top",
         [](Editing& e, DemoSet&) {
             const int row = e.editor.addFarm(V_Agriculteur.trouveNom("Ferme des Saules"));
             e.type(2, row, "3");
             e.grid.userMoveTo(2, row);
             e.editor.moveMemberUp();
             e.editor.moveMemberUp();
         },
         {{saulesName, 3, {}}, moulinType, presType}},
        {"added last", [](Editing& e, DemoSet&) { e.editor.addFarm(V_Agriculteur.trouveNom("Ferme des Saules")); },
         {moulinType, presType}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_EQ(plaine->LesNewPop.Count(), 1);
        ASSERT_EQ(scenarioTypes(*plaine->LesNewPop[0]), (std::vector<TypeSeen>{moulinType, presType}));
        std::vector<CL_Ensemble*> told;
        {
            Editing e;
            e.editor.membersChanged = [&told](CL_Ensemble& s) { told.push_back(&s); };
            e.editor.open(plaine, kSetHeadCounts);
            c.edit(e, *this);
            ASSERT_TRUE(e.editor.Stocker());
        }
        EXPECT_EQ(told, std::vector<CL_Ensemble*>{plaine});
        EXPECT_EQ(scenarioTypes(*plaine->LesNewPop[0]), c.expected);
        ASSERT_NO_FATAL_FAILURE(reopen());
        ASSERT_EQ(plaine->LesNewPop.Count(), 1);
        EXPECT_EQ(scenarioTypes(*plaine->LesNewPop[0]), c.expected);
    }
}
