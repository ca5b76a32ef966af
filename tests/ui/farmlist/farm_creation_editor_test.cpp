/*
 * Exercises the dialog that creates, copies, renames and makes variants of farms, with scripted
 * answers in place of a user. A test queues the answers it expects to need, opens the dialog in
 * one of its modes, edits cells or clicks tree nodes, and ends with the OK or close handler.
 * Results are read back from the grid, the tree and the data set, and from the hooks, whose calls
 * are collected so that a farm stored can be told from one only edited. The last test works
 * without the fixture and builds a data set for each case, because it removes records the dialog
 * is using.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "farm/farm_creation.h"
#include "farmlist/farm_creation_editor.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/data_follow.h"
#include "model/dictionary_removals.h"
#include "support/editor_services.h"
#include "support/farm_tree.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::ui::FarmCreationEditor;
using Answer = Dialogs::Answer;

namespace {

// The order of the members matters: data, dialogs and log are passed to the initialiser of dialog,
// and data to that of make, so they must stay declared above them.
struct FarmDialog : ::testing::Test {
    DataSet data;
    FarmMaker make{data};
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    FarmCreationEditor dialog{editorServices(data, dialogs, log)};
    // Farms reported by the stored hook, in order. The pointers are not owned here, and an empty
    // list means that no store was reported.
    std::vector<CL_Agriculteur*> stored;
    CL_Categorie* region = nullptr;
    CL_Item* plain = nullptr;
    CL_Item* hills = nullptr;

    // The kind must exist before its two values, since value() links each one to region. Tests
    // open the dialog only afterwards, so it finds one kind, shown at kFirstKindColumn.
    void SetUp() override {
        region = new CL_Categorie;
        region->Nom = "Region";
        data.V_CatTypeZone.insNouveau(region);
        plain = value("Plaine");
        hills = value("Coteaux");
        dialog.hooks.stored = [this](CL_Agriculteur& f) { stored.push_back(&f); };
    }
    CL_Item* value(const char* name) {
        auto* v = new CL_Item;
        v->Nom = name;
        v->Categorie = region;
        data.V_TypeZone.insNouveau(v);
        return v;
    }
    // The opener's steps: mode and farm, the showing, the first name.
    bool start(int mode, CL_Agriculteur* farm) {
        // The answer to the name prompt must be queued before this call, because askFirstName uses
        // it up. The variants mode is started with none queued.
        dialog.open(mode, farm);
        return dialog.askFirstName();
    }
    // Matches the parent as well as the text, because "[...]" occurs under several nodes. Returns
    // null when nothing matches, which click() reports as a failure.
    tarvel::platform::TreeNode* node(const std::string& text, tarvel::platform::TreeNode* under) {
        for (tarvel::platform::TreeNode* n : dialog.tree->nodesInOrder())
            if (n->Text() == text && n->Parent() == under) return n;
        return nullptr;
    }
    // A failed ASSERT leaves only this helper, so the calling test carries on. The node is
    // selected first because TVClick takes no argument to tell it which one was clicked.
    void click(tarvel::platform::TreeNode* n) {
        ASSERT_NE(n, nullptr);
        dialog.tree->userSelect(n);
        dialog.TVClick();
    }
};

TEST_F(FarmDialog, ANewFarmIsStoredWithItsNameAndTypedValue) {
    // The blanks around the name are dropped on entry: "  Sud  " reaches the cell as "Sud".
    dialogs.type("  Sud  ");
    ASSERT_TRUE(start(FarmCreationEditor::kNew, nullptr));
    EXPECT_EQ(dialog.GrilleAgri.Cells(0, 1), "Sud");
    EXPECT_EQ(dialog.GrilleAgri.Cells(FarmCreationEditor::kFirstKindColumn, 0), "Region");
    // Only text is put in the cell, no value is picked. The stored farm still holds the hills
    // record itself, so the store has to find the value from its name.
    dialog.GrilleAgri.setCell(FarmCreationEditor::kFirstKindColumn, 1, "Coteaux");
    ASSERT_TRUE(dialog.BtOKClick());

    ASSERT_EQ(stored.size(), 1u);
    CL_Agriculteur* f = stored[0];
    EXPECT_EQ(f->Nom, "Sud");
    EXPECT_EQ(f->Flag, 1);
    EXPECT_EQ(f->LstCritere, std::vector<CL_Item*>{hills});
    EXPECT_EQ(data.AgriEnCours, f);
    EXPECT_FALSE(dialog.modified);
}

// A classification cell clicked opens the picker of its column's kind; the value
// picked is the cell's text and object, and the farm stored takes it.
TEST_F(FarmDialog, AClassificationCellTakesTheValuePicked) {
    std::vector<CL_Categorie*> picked;
    int hidden = 0;
    dialog.hooks.pickValue = [&](CL_Categorie& kind) { picked.push_back(&kind); };
    dialog.hooks.hidePicker = [&] { ++hidden; };
    dialogs.type("Sud");
    ASSERT_TRUE(start(FarmCreationEditor::kNew, nullptr));
    const int col = FarmCreationEditor::kFirstKindColumn;
    ASSERT_TRUE(dialog.GrilleAgri.userMoveTo(col, 1));
    EXPECT_EQ(picked, std::vector<CL_Categorie*>{region});
    // valuePicked is not told a cell: it acts on the one under the cursor, hence the move to the
    // classification column first.
    dialog.valuePicked(*hills);
    EXPECT_EQ(dialog.GrilleAgri.Cells(col, 1), "Coteaux");
    EXPECT_EQ(dialog.GrilleAgri.Objects<CL_Item>(col, 1), hills);
    EXPECT_TRUE(dialog.modified);
    // The name column hides the picker (and asks the name again).
    dialogs.cancel();
    // The cancel has to be queued before this move, since entering column 0 prompts for the name
    // at once. Cancelling keeps "Sud".
    ASSERT_TRUE(dialog.GrilleAgri.userMoveTo(0, 1));
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(picked.size(), 1u);
    // Off a classification cell a value picked changes nothing.
    dialog.valuePicked(*plain);
    EXPECT_EQ(dialog.GrilleAgri.Cells(0, 1), "Sud");
    ASSERT_TRUE(dialog.BtOKClick());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->LstCritere, std::vector<CL_Item*>{hills});
}

TEST_F(FarmDialog, NamesThatChangeNothingOrClashAreRefused) {
    CL_Agriculteur* nord = make.farm("Nord-Est2001-2010");
    make.farm("Ouest");
    struct Case {
        int mode;
        std::optional<std::string> typed;  // none: cancelled
        bool told;                         // the "exists" message
    };
    const Case cases[] = {
        {FarmCreationEditor::kCopy, std::nullopt, false},
        {FarmCreationEditor::kCopy, "Nord-Est2001-2010", false},  // the former name
        {FarmCreationEditor::kCopy, "Ouest", true},
        {FarmCreationEditor::kRename, "Nord-Est2001-2010", false},
        {FarmCreationEditor::kRename, "Ouest", true},
        {FarmCreationEditor::kNew, "Ouest", true},
    };
    for (const Case& c : cases) {
        if (c.typed)
            dialogs.type(*c.typed);
        else
            dialogs.cancel();
        // A clash needs a second answer to dismiss its message, queued after the name. The cases
        // that change nothing show no message, so they queue none.
        if (c.told) dialogs.then(Answer::Ok);
        dialog.open(c.mode, nord);
        dialog.FormActivate();
        EXPECT_FALSE(dialog.VerifNom()) << c.mode;
        EXPECT_FALSE(dialog.modified) << c.mode;
        // A refusal leaves the name cell as it was on opening: the farm's full name for a copy or
        // a rename, empty for a new farm even though nord is passed to open.
        EXPECT_EQ(dialog.GrilleAgri.Cells(0, 1), c.mode == FarmCreationEditor::kNew ? "" : "Nord-Est2001-2010");
    }
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 2);
    EXPECT_TRUE(stored.empty());
    // The copy offers the name less its period, as prompt and as value.
    ASSERT_FALSE(dialogs.asked.empty());
    // The first case is a copy, so the first prompt recorded is the copy's: "Nord-Est2001-2010"
    // without "2001-2010" gives "Nord-Est".
    EXPECT_EQ(dialogs.asked[0].offered, "Nord-Est");
    EXPECT_EQ(dialogs.asked[0].caption, "L_ACopSous");
}

// A name with a control character (a NUL cuts it in the file) or of blanks only is
// refused with its message, from the name entry and from the name cell alike.
TEST_F(FarmDialog, NamesWithControlsOrOnlyBlanksAreRefused) {
    CL_Agriculteur* nord = make.farm("Nord");
    // The explicit length 3 keeps the NUL inside the string. Built from the plain literal, it
    // would end at "a" and test nothing.
    const std::string typed[] = {std::string("a\0b", 3), "", "   ", "Sud\x01", "S\tud"};
    for (const std::string& t : typed) {
        // Cleared in each round so that the count of one below covers this name alone.
        dialogs.shown.clear();
        dialogs.type(t).then(Answer::Ok);
        dialog.open(FarmCreationEditor::kRename, nord);
        dialog.FormActivate();
        EXPECT_FALSE(dialog.VerifNom()) << t;
        ASSERT_EQ(dialogs.shown.size(), 1u) << t;
        // Both "" and "   " have no character other than a blank, so they expect the empty-name
        // message. For the other three, rfind from position 0 checks only the start of the
        // message, as the code after "U+00" differs.
        if (t.find_first_not_of(' ') == std::string::npos)
            EXPECT_EQ(dialogs.shown[0].text, "Nom vide") << t;
        else
            EXPECT_EQ(dialogs.shown[0].text.rfind("Caract\xe8re de contr\xf4le non admis (U+00", 0), 0u) << t;
        EXPECT_FALSE(dialog.modified) << t;
    }
    EXPECT_EQ(nord->Nom, "Nord");
    // The name cell typed into directly is checked at the store.
    for (const std::string& cell : {std::string("   "), std::string("x\0y", 3)}) {
        dialogs.shown.clear();
        // "Nouveau" is accepted at the prompt, which leaves the Ok for the message raised by
        // BtOKClick once the cell has been overwritten.
        dialogs.type("Nouveau").then(Answer::Ok);
        dialog.prepared = false;
        ASSERT_TRUE(start(FarmCreationEditor::kNew, nullptr));
        dialog.GrilleAgri.setCell(0, 1, cell);
        EXPECT_FALSE(dialog.BtOKClick());
        EXPECT_EQ(dialogs.shown.size(), 1u);
    }
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 1);
    EXPECT_TRUE(stored.empty());
}

TEST_F(FarmDialog, ACopyTakesRow1sValuesAndAnUnknownValueStopsTheStore) {
    CL_Agriculteur* nord = make.farm("Nord");
    // Set before the dialog opens, because the copy's row is filled from the source farm at that
    // point.
    nord->LstCritere = {plain};
    dialogs.type("Nord bis");
    ASSERT_TRUE(start(FarmCreationEditor::kCopy, nord));
    EXPECT_EQ(dialog.GrilleAgri.Cells(FarmCreationEditor::kFirstKindColumn, 1), "Plaine");

    dialog.GrilleAgri.setCell(FarmCreationEditor::kFirstKindColumn, 1, "Montagne");
    dialogs.then(Answer::Ok);
    EXPECT_FALSE(dialog.BtOKClick());
    // A refused store keeps the edit pending, so the cell can be corrected and OK pressed again
    // without reopening, as the next step does.
    EXPECT_TRUE(dialog.modified);
    EXPECT_TRUE(stored.empty());
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 1);

    dialog.GrilleAgri.setCell(FarmCreationEditor::kFirstKindColumn, 1, "Plaine");
    ASSERT_TRUE(dialog.BtOKClick());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Nom, "Nord bis");
    // The copy must be a record of its own, not nord handed back under a new name.
    EXPECT_NE(stored[0], nord);
    EXPECT_EQ(stored[0]->LstCritere, std::vector<CL_Item*>{plain});
}

TEST_F(FarmDialog, RenamingAFarmWithVariantsAsksWhetherTheyFollow) {
    for (const bool yes : {false, true}) {
        // Each answer gets its own data set and dialog, since the first pass renames the farms.
        // Only the scripted dialogs and the log are shared.
        DataSet local;
        FarmMaker m{local};
        FarmCreationEditor d{editorServices(local, dialogs, log)};
        CL_Agriculteur* root = m.farm("Nord");
        CL_Agriculteur& v = tarvel::farm::makeVariant(*root, local);
        // A variant of a variant, to show that the answer reaches every level and not just the
        // root's direct variants.
        CL_Agriculteur& vv = tarvel::farm::makeVariant(v, local);
        dialogs.type("Nord-Est").then(yes ? Answer::Yes : Answer::No);
        d.open(FarmCreationEditor::kRename, root);
        d.FormActivate();
        ASSERT_TRUE(d.VerifNom());
        // Nothing is renamed before OK: "Pas OK" would leave them as they were.
        EXPECT_EQ(root->Nom, "Nord");
        EXPECT_EQ(v.Nom, "Nord");
        ASSERT_TRUE(d.BtOKClick());
        // The root takes the new name whichever answer is given; the answer decides only for the
        // variants.
        EXPECT_EQ(root->Nom, "Nord-Est");
        EXPECT_EQ(v.Nom, yes ? "Nord-Est" : "Nord");
        EXPECT_EQ(vv.Nom, yes ? "Nord-Est" : "Nord");
        EXPECT_EQ(local.V_Agriculteur.Nbelt, 3);
    }
}

// Numbered as reading the file numbers them: the root 1, its variants 11 and 12.
TEST_F(FarmDialog, TheTreeMakesVariants11And12And121) {
    CL_Agriculteur& root = tarvel::farm::createFarm("Nord", data);
    root.LstCritere = {plain};
    std::vector<CL_Agriculteur*> notes;
    dialog.hooks.editNotes = [&](CL_Agriculteur& f) { notes.push_back(&f); };
    ASSERT_TRUE(start(FarmCreationEditor::kVariants, &root));
    // The heading row plus one row for the root.
    EXPECT_EQ(dialog.GrilleAgri.RowCount(), 2);
    // No variant yet: 0, as the farm list shows it.
    EXPECT_EQ(dialog.GrilleAgri.Cells(2, 1), "0");
    tarvel::platform::TreeNode* top = dialog.tree->Top(0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->Text(), "Nord");

    click(top);  // the root does nothing
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 1);
    // Clicking "[...]" under a farm adds a variant to it. The node is looked up again for each
    // click because the tree changes every time.
    click(node("[...]", dialog.tree->Top(0)));
    click(node("[...]", dialog.tree->Top(0)));
    // A variant's number is its parent's followed by its rank: 1 gives 11 and then 12, and the
    // first variant of 12 is 121.
    click(node("[...]", node("12", dialog.tree->Top(0))));

    ASSERT_EQ(data.V_Agriculteur.Nbelt, 4);
    std::vector<std::string> shown;
    for (int r = 1; r < dialog.GrilleAgri.RowCount(); ++r) shown.push_back(dialog.GrilleAgri.Cells(2, r));
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "11", "12", "121"}));
    // Column 1 counts variants at all depths: 3 for the root (11, 12 and 121), and 1 for row 3,
    // which is farm 12.
    EXPECT_EQ(dialog.GrilleAgri.Cells(1, 1), "3");
    EXPECT_EQ(dialog.GrilleAgri.Cells(1, 3), "1");
    EXPECT_TRUE(dialog.modified);
    // Each new variant goes to the notes editor and the cursor stands on its row.
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes.back()->NoVariante, 121);
    EXPECT_EQ(dialog.GrilleAgri.Row(), 4);
    EXPECT_EQ(dialog.GrilleAgri.Col(), 1);
    // The tree below the root: 11, 12 (with 121 and its "[...]"), "[...]".
    std::vector<std::string> tree;
    for (tarvel::platform::TreeNode* n : dialog.tree->nodesInOrder()) tree.push_back(n->Text());
    // Depth-first order, with one "[...]" closing the children of each of the four farms. The last
    // three belong to 121, 12 and the root, in that order.
    EXPECT_EQ(tree, (std::vector<std::string>{"Nord", "11", "[...]", "12", "121", "[...]", "[...]", "[...]"}));

    // Another node shows its farm: cursor on its row, notes on it.
    click(node("11", dialog.tree->Top(0)));
    EXPECT_EQ(dialog.GrilleAgri.Row(), 2);
    EXPECT_EQ(notes.back()->NoVariante, 11);

    ASSERT_TRUE(dialog.BtOKClick());
    // One store is reported, for the root, although three variants were made: they were already in
    // the data set before OK.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0], &root);
}

TEST_F(FarmDialog, ClosingWithAChangeAsksFirst) {
    CL_Agriculteur* nord = make.farm("Nord");
    dialogs.type("Nord bis");
    ASSERT_TRUE(start(FarmCreationEditor::kCopy, nord));
    // Cancel refuses the close and keeps the change, so the same edit can be asked about again. No
    // then lets it close and drops the copy, leaving one farm.
    dialogs.then(Answer::Cancel);
    EXPECT_FALSE(dialog.FormCloseQuery());
    EXPECT_TRUE(dialog.modified);
    dialogs.then(Answer::No);
    EXPECT_TRUE(dialog.FormCloseQuery());
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 1);
    EXPECT_TRUE(stored.empty());

    dialogs.type("Nord ter");
    ASSERT_TRUE(start(FarmCreationEditor::kCopy, nord));
    // Yes stores the copy through the same hook as OK before letting the dialog close.
    dialogs.then(Answer::Yes);
    EXPECT_TRUE(dialog.FormCloseQuery());
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Nom, "Nord ter");
}

// Removals elsewhere reach the dialog through its step before the next command: one
// of another kind, or another value, leaves the cell picked and the cursor on it; the
// value picked gone empties its cell's object; the kind gone takes its column, the
// cursor's cell with it, and the picker closes.
TEST(FarmDialogFollows, RemovalsElsewhereReachTheCellPicked) {
    // What is removed between picking hills and the dialog's next step.
    enum class Goes { Nothing, AnotherValue, TheValue, TheKind };
    struct Case {
        const char* name;
        Goes goes;
    };
    const Case cases[] = {
        {"nothing", Goes::Nothing},
        {"another value", Goes::AnotherValue},
        {"the value picked", Goes::TheValue},
        {"its kind", Goes::TheKind},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataSet data;
        ScriptedDialogs dialogs;
        tarvel::ErrorLog log;
        auto* region = new CL_Categorie;
        region->Nom = "Region";
        data.V_CatTypeZone.insNouveau(region);
        auto value = [&](const char* name) {
            auto* v = new CL_Item;
            v->Nom = name;
            v->Categorie = region;
            data.V_TypeZone.insNouveau(v);
            return v;
        };
        CL_Item* plain = value("Plaine");
        CL_Item* hills = value("Coteaux");
        FarmCreationEditor dialog{editorServices(data, dialogs, log)};
        int hidden = 0;
        dialog.hooks.hidePicker = [&] { ++hidden; };
        dialogs.type("Sud");
        dialog.open(FarmCreationEditor::kNew, nullptr);
        ASSERT_TRUE(dialog.askFirstName());
        const int col = FarmCreationEditor::kFirstKindColumn;
        // The cursor must be on the classification cell before valuePicked, which writes to the
        // cell under it.
        dialog.GrilleAgri.setCursor(col, 1);
        dialog.valuePicked(*hills);
        switch (c.goes) {
        case Goes::Nothing: break;
        case Goes::AnotherValue: tarvel::model::removeDictionaryRecord(data, data.V_TypeZone, plain); break;
        case Goes::TheValue: tarvel::model::removeDictionaryRecord(data, data.V_TypeZone, hills); break;
        case Goes::TheKind: tarvel::model::removeDictionaryRecord(data, data.V_CatTypeZone, region); break;
        }
        // The dialog catches up with the removal here, so the checks must come after this call.
        tarvel::model::followAll(data);
        EXPECT_EQ(dialog.GrilleAgri.Cells(0, 1), "Sud");
        EXPECT_TRUE(dialog.modified);
        if (c.goes == Goes::TheKind) {
            EXPECT_EQ(hidden, 1);
            // The only kind column stood at index col, so without it the columns run from 0 to col
            // - 1 and the count equals col.
            EXPECT_EQ(dialog.GrilleAgri.ColCount(), col);
            EXPECT_EQ(dialog.GrilleAgri.Col(), 1);
            // The cell checked below went with its column, so this case stops here.
            continue;
        }
        EXPECT_EQ(hidden, 0);
        EXPECT_EQ(dialog.GrilleAgri.Col(), col);
        EXPECT_EQ(dialog.GrilleAgri.Cells(col, 1), "Coteaux");
        // When the picked value is removed, the cell keeps its text "Coteaux" and loses only its
        // object, so no pointer to the removed record stays in the grid.
        EXPECT_EQ(dialog.GrilleAgri.Objects<CL_Item>(col, 1), c.goes == Goes::TheValue ? nullptr : hills);
    }
}

}  // namespace
