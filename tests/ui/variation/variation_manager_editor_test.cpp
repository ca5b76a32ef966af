/*
 * Checks how the tree-based manager of variation sets (trends and scenarios) creates, opens,
 * copies, renames and deletes them. The fixture builds a manager over a private data set, feeds it
 * scripted dialog answers and replaces the editor window with hooks that log to a string list.
 * Tests select a tree node, run the double click or a button handler, then compare that log, the
 * dialogs shown, the vectors of the data set and, where it matters, the data file read back.
 * Answers must be queued before the action that uses them, and sets inserted directly into a
 * vector need a tree refill before their nodes can be found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/CL_ES.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Tendance.h"
#include "model/data_follow.h"
#include "support/scratch_data_set.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "tree_model.h"
#include "variation/variation_manager_editor.h"

using tarvel::platform::TreeNode;
using tarvel::ui::VariationManagerEditor;
using namespace tarvel::variation;
using Answer = tarvel::Dialogs::Answer;

namespace {

// A manager over a data set of the test's own with a data file in a temporary
// folder; texts are "section/key", so that each message names its key; the editor
// hooks record their calls.
struct Manager : ::testing::Test {
    // Members are destroyed in reverse order: the manager goes first, while the log, dialogs and
    // data its callbacks use still exist, and the temporary folder goes last.
    TempFolder temp;
    ScratchData scratch;
    DataSet& data = scratch.data;
    ScriptedDialogs dialogs;
    std::vector<std::string> calls;
    std::unique_ptr<VariationManagerEditor> manager;

    void SetUp() override {
        data.Es->creerPostes();
        // Naming the path creates no file, so a test can take the file's existence as proof that
        // the manager wrote it.
        data.Es->dataFilePath = (temp.path() / "aleas.tvl").string();
        make(kPrices);
    }

    // Replaces the manager by one for another kind of quantity and fills its tree from the data as
    // it stands, so sets added before the call need no separate refill. Nodes taken from the
    // previous manager must not be used afterwards, and the call log is kept.
    void make(int grandeur) {
        tarvel::ui::EditorServices services = scratch.services(dialogs);
        services.texts = [](std::string_view section, std::string_view key) {
            return std::string(section) + "/" + std::string(key);
        };
        services.askName = [this](const std::string& caption, const std::string& prompt, std::string& name) {
            return dialogs.inputText(caption, prompt, name);
        };
        manager = std::make_unique<VariationManagerEditor>(services, grandeur);
        auto& h = manager->hooks;
        // Logged as "open", set name, family number, kind number and heading: a product scenario
        // "Sec" gives "open Sec 0 5 GereAleaPrixFrm/L_Prod".
        h.openEditor = [this](CL_Tendance& s, int family, int kind, const std::string& heading) {
            calls.push_back("open " + s.Nom + " " + std::to_string(family) + " " + std::to_string(kind) + " " +
                            heading);
        };
        h.storeShownEditor = [this] { calls.push_back("store"); };
        h.closeEditor = [this] {
            calls.push_back("close");
            // True reports that the editor agreed to close, so no test here covers a refused
            // close.
            return true;
        };
        manager->FormActivate();
    }

    CL_Tendance* addSet(CL_Vecteur<CL_Tendance>& v, const std::string& name) {
        auto* t = new CL_Tendance;
        t->Nom = name;
        v.insNouveau(t);
        return t;
    }

    // Follows child indexes from a top node: {1, 0, 0} is the first child of the first child of
    // the second top node. A missing child ends the walk with null. The path needs at least one
    // index, since the first is read unconditionally.
    TreeNode* node(std::initializer_list<int> path) const {
        TreeNode* n = manager->TV.Top(*path.begin());
        for (auto it = path.begin() + 1; n && it != path.end(); ++it) n = n->Item(*it);
        return n;
    }
    void doubleClick(TreeNode* n) {
        // A fatal failure here leaves just this helper; the calling test carries on with its next
        // line.
        ASSERT_TRUE(n);
        manager->TV.setSelected(n);
        manager->TVDblClick();
    }
    // Nodes carrying no set are passed over, so a label with the same text cannot match. When two
    // vectors hold the same name, the first in tree order is returned.
    TreeNode* setNode(const std::string& name) const {
        for (TreeNode* n : manager->TV.nodesInOrder())
            if (n->Objects<CL_Tendance>() && n->Text() == name) return n;
        return nullptr;
    }

    // The data file as written, read into a data set of its own.
    struct Reread {
        DataSet data;
        explicit Reread(const std::string& path) {
            // The data set needs its file object attached before Es can read into it.
            attachDataFileObject(data);
            ScriptedDialogs quiet;
            quiet.okToEveryMessage();
            // EXPECT rather than ASSERT, because a fatal assertion returns a value-less result and
            // cannot be used in a constructor.
            EXPECT_EQ(data.Es->lireFichier(path, true), CL_ES::Read);
        }
    };
    std::unique_ptr<Reread> reread() { return std::make_unique<Reread>(data.Es->dataFilePath); }
};

TEST_F(Manager, TreesListTheSetsOfTheDataSetGiven) {
    addSet(data.V_TendPrixCharge, "Hausse");
    addSet(data.V_ScenQExt, "Orage");
    addSet(data.V_ScenVar, "Pluie");
    // The tree was filled when the fixture made the manager, before these sets existed.
    manager->CompleteTV();
    // Products, then charges, each with trends then scenarios; sets before "[...]".
    EXPECT_EQ(node({1, 0, 0})->Text(), "Hausse");
    EXPECT_EQ(node({1, 0, 1})->Text(), "[...]");
    EXPECT_EQ(node({1, 0})->Objects<DescAlea>()->Famille, kCharges);

    make(kQuantities);
    EXPECT_EQ(manager->TV.TopCount(), 3);
    EXPECT_EQ(node({2, 1, 0})->Text(), "Orage");
    make(kVariables);
    EXPECT_EQ(node({0, 1})->Text(), "Scenario");
    EXPECT_EQ(node({0, 1, 0})->Text(), "Pluie");
}

TEST_F(Manager, NewSetFromTheTreeIsMadeWrittenAndOpened) {
    // The surrounding blanks are there to be trimmed: the set must end up named "Sec".
    dialogs.type("  Sec ");
    doubleClick(node({0, 1, 0}));  // products, scenarios, "[...]"
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].caption, "GereAleaPrixFrm/L_NouvScen");
    ASSERT_EQ(data.V_ScenPrixProd.Nbelt, 1);
    CL_Tendance* made = data.V_ScenPrixProd[0];
    EXPECT_EQ(made->Nom, "Sec");
    EXPECT_EQ(manager->currentSet(), made);
    // The shown editor is stored and closed before the new set is opened; 0 is the products family
    // and 5 the scenario kind.
    EXPECT_EQ(calls, (std::vector<std::string>{"store", "close", "open Sec 0 5 GereAleaPrixFrm/L_Prod"}));
    EXPECT_EQ(manager->editorCaption(), "GereAleaPrixFrm/L_PrixScenProd");
    EXPECT_EQ(manager->editorGridTag(), 2);
    // Shown in the tree, and in the file.
    EXPECT_EQ(manager->TV.Selected(), setNode("Sec"));
    auto file = reread();
    ASSERT_EQ(file->data.V_ScenPrixProd.Nbelt, 1);
    EXPECT_EQ(file->data.V_ScenPrixProd[0]->Nom, "Sec");
}

TEST_F(Manager, CancellingTheNameOpensNothingAndLeavesTheTree) {
    const int nodes = manager->TV.Count();
    dialogs.cancel();
    doubleClick(node({1, 0, 0}));
    EXPECT_EQ(data.V_TendPrixCharge.Nbelt, 0);
    EXPECT_EQ(manager->TV.Count(), nodes);
    // Storing and closing come before the name is asked, so they are logged even though the user
    // cancels.
    EXPECT_EQ(calls, (std::vector<std::string>{"store", "close"}));
    EXPECT_FALSE(std::filesystem::exists(data.Es->dataFilePath));
}

TEST_F(Manager, TakenNameIsRefusedInItsVectorOnly) {
    addSet(data.V_TendPrixProd, "Sec");
    manager->CompleteTV();
    // Two answers in order: the name for the input box, then Ok for the error message that refuses
    // it.
    dialogs.type("Sec").then(Answer::Ok);
    // "Sec" takes index 0 under the product trends, which moves "[...]" to index 1.
    doubleClick(node({0, 0, 1}));  // product trends' "[...]"
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "GereAleaPrixFrm/L_Existe");
    EXPECT_EQ(dialogs.shown[0].caption, "CL_Trad/L_Erreur");
    EXPECT_EQ(data.V_TendPrixProd.Nbelt, 1);
    // The same name among the scenarios is accepted.
    dialogs.type("Sec");
    doubleClick(node({0, 1, 0}));
    EXPECT_EQ(data.V_ScenPrixProd.Nbelt, 1);
}

TEST_F(Manager, KindNodeDisablesTheCommandsUntilASetIsOpened) {
    addSet(data.V_TendPrixProd, "Sec");
    manager->CompleteTV();
    TreeNode* kind = node({0, 0});
    DescAlea* desc = kind->Objects<DescAlea>();
    // Remembered first because a double click on the kind node flips this open state, whichever
    // value it started with.
    const int open = desc->Ouvert;
    doubleClick(kind);
    EXPECT_FALSE(manager->ButtonsEnabled);
    EXPECT_NE(desc->Ouvert, open);
    doubleClick(setNode("Sec"));
    EXPECT_TRUE(manager->ButtonsEnabled);
    // Opening a set marks its kind as open, whatever the earlier toggle left.
    EXPECT_EQ(desc->Ouvert, 1);
    EXPECT_EQ(calls.back(), "open Sec 0 1 GereAleaPrixFrm/L_Prod");
    // A top node: no kind any more, so "Créer" makes nothing.
    doubleClick(node({0}));
    EXPECT_EQ(manager->currentKind(), nullptr);
    EXPECT_FALSE(manager->BtBnCreerClick());
}

TEST_F(Manager, CopyIsIndependentAndWritten) {
    CL_Tendance* base = addSet(data.V_TendPrixProd, "Base");
    auto* line = new CL_Delta;
    // A value to tell the two sets apart: the copy's line is later set to 90, and this one must
    // still read 110, which fails if the copy shares its lines.
    line->Pcent[0] = 110.0f;
    base->Lines->insNouveau(line);
    manager->CompleteTV();
    // Nothing chosen yet: nothing copied.
    dialogs.then(Answer::Ok);
    EXPECT_FALSE(manager->BtCopierClick());
    EXPECT_EQ(dialogs.shown.back().text, "GereAleaPrixFrm/L_PasSel");

    // Copying works on the current set, which a double click establishes; selection by the refill
    // alone is not enough.
    doubleClick(setNode("Base"));
    dialogs.type("Base bis");
    ASSERT_TRUE(manager->BtCopierClick());
    EXPECT_EQ(dialogs.asked.back().caption, "GereAleaPrixFrm/L_NouvTendCop");
    EXPECT_EQ(dialogs.asked.back().offered, "Base");
    ASSERT_EQ(data.V_TendPrixProd.Nbelt, 2);
    CL_Tendance* copy = data.V_TendPrixProd[1];
    EXPECT_EQ(manager->currentSet(), copy);
    (*copy->Lines)[0]->Pcent[0] = 90.0f;
    EXPECT_EQ(line->Pcent[0], 110.0f);
    auto file = reread();
    ASSERT_EQ(file->data.V_TendPrixProd.Nbelt, 2);
    EXPECT_EQ(file->data.V_TendPrixProd[1]->Nom, "Base bis");
}

TEST_F(Manager, RenameStoresTheShownEditorFirstAndSameNameWritesNothing) {
    addSet(data.V_ScenPrixCharge, "Crise");
    addSet(data.V_ScenPrixCharge, "Calme");
    manager->CompleteTV();
    doubleClick(setNode("Crise"));
    calls.clear();

    // Trimmed, this equals the current name, so the handler returns false without touching the
    // editor or writing the file.
    dialogs.type(" Crise ");
    EXPECT_FALSE(manager->BtModifierClick());
    EXPECT_EQ(dialogs.asked.back().caption, "GereAleaPrixFrm/L_ModifScen");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(std::filesystem::exists(data.Es->dataFilePath));

    dialogs.type("Calme").then(Answer::Ok);
    EXPECT_FALSE(manager->BtModifierClick());
    EXPECT_EQ(dialogs.shown.back().text, "GereAleaPrixFrm/L_Existe");
    // Drops whatever the refused rename logged, so the next comparison covers the successful one
    // alone.
    calls.clear();

    dialogs.type("Krach");
    ASSERT_TRUE(manager->BtModifierClick());
    EXPECT_EQ(data.V_ScenPrixCharge[0]->Nom, "Krach");
    // Pending edits are stored under the old name first, then the set is opened again so that the
    // editor shows the new one.
    EXPECT_EQ(calls, (std::vector<std::string>{"store", "open Krach 1 5 GereAleaPrixFrm/L_Charge"}));
    EXPECT_TRUE(setNode("Krach"));
    EXPECT_EQ(reread()->data.V_ScenPrixCharge[0]->Nom, "Krach");
}

TEST_F(Manager, DeleteRefusedWhileAFarmUsesTheSetOtherwiseAskedAndWritten) {
    CL_Tendance* used = addSet(data.V_TendQCharge, "Used");
    CL_Tendance* free = addSet(data.V_TendQCharge, "Free");
    auto* farm = new CL_Agriculteur;
    farm->Nom = "Ferme";
    data.V_Agriculteur.insNouveau(farm);
    // The farm refers to the set by pointer, and this reference is what blocks the deletion.
    farm->DefSim->TendQCharge = used;
    make(kQuantities);

    // Nothing chosen.
    dialogs.then(Answer::Ok);
    EXPECT_FALSE(manager->BtsupprimerClick());
    EXPECT_EQ(dialogs.shown.back().text, "GereAleaPrixFrm/L_Rien");

    doubleClick(setNode("Used"));
    EXPECT_EQ(manager->editorCaption(), "GereAleaPrixFrm/L_QuantTendCha");
    // A single Ok is enough: a set in use is refused with a message, before any question about
    // deleting.
    dialogs.then(Answer::Ok);
    EXPECT_FALSE(manager->BtsupprimerClick());
    EXPECT_EQ(dialogs.shown.back().text, "GereAleaPrixFrm/L_Util");
    EXPECT_EQ(dialogs.shown.back().caption, "CL_Trad/L_Impo");
    EXPECT_EQ(data.V_TendQCharge.Nbelt, 2);

    doubleClick(setNode("Free"));
    dialogs.then(Answer::No);
    EXPECT_FALSE(manager->BtsupprimerClick());
    EXPECT_EQ(dialogs.shown.back().caption, "Free");
    EXPECT_EQ(data.V_TendQCharge.Nbelt, 2);

    calls.clear();
    dialogs.then(Answer::Yes);
    // Taken just before the deletion so that the count can be compared as a difference: one
    // deleted set must add exactly one removal.
    const unsigned long removed = data.removalsOf(tarvel::model::RecordKind::VariationSet);
    ASSERT_TRUE(manager->BtsupprimerClick());
    // Its editor finds it gone at its next step.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(data.removalsOf(tarvel::model::RecordKind::VariationSet), removed + 1);
    EXPECT_EQ(manager->currentSet(), nullptr);
    EXPECT_FALSE(setNode("Free"));
    auto file = reread();
    ASSERT_EQ(file->data.V_TendQCharge.Nbelt, 1);
    EXPECT_EQ(file->data.V_TendQCharge[0]->Nom, "Used");
    (void)free;
}

TEST_F(Manager, VariablesTakeTheirKindFromTheParentNode) {
    make(kVariables);
    dialogs.then(Answer::Ok);
    // The parent of this node is the top node, which gives no kind, hence the message; "[...]" one
    // level lower has "Tendance" as parent and works.
    doubleClick(node({0, 0}));  // "Tendance" itself
    EXPECT_EQ(dialogs.shown.back().text, "GereAleaPrixFrm/L_ProbVariable");
    EXPECT_EQ(manager->currentKind(), nullptr);

    dialogs.type("Pluie");
    doubleClick(node({0, 0, 0}));  // "[...]" under "Tendance"
    EXPECT_EQ(dialogs.asked.back().caption, "GereAleaPrixFrm/L_NouvTendVar");
    ASSERT_EQ(data.V_TendVar.Nbelt, 1);
    EXPECT_EQ(manager->editorCaption(), "Tendance ");
    EXPECT_EQ(manager->editorGridTag(), 9);
    EXPECT_EQ(calls.back(), "open Pluie 0 1 Variable");
}

// The data read again (another file) while the tree shows: its nodes name freed sets.
TEST_F(Manager, TreeOfReplacedDataOpensNothingAndIsFilledAgain) {
    addSet(data.V_TendPrixProd, "Ancien");
    manager->CompleteTV();
    TreeNode* stale = setNode("Ancien");
    DataSet other;
    addSet(other.V_TendPrixProd, "Nouveau");
    data.exchangeData(other);
    // The old node is selected before the data change is followed, so the double click starts from
    // a selection that belongs to the replaced data.
    manager->TV.setSelected(stale);
    tarvel::model::followAll(data);
    manager->TVDblClick();
    EXPECT_EQ(manager->currentSet(), nullptr);
    // The handler gets as far as storing the editor, then stops: neither a close nor an open is
    // logged.
    EXPECT_EQ(calls, std::vector<std::string>{"store"});
    EXPECT_TRUE(setNode("Nouveau"));
}

TEST_F(Manager, ReopeningStartsWithoutACurrentSetButKeepsTheKind) {
    addSet(data.V_ScenQProd, "Gel");
    make(kQuantities);
    doubleClick(setNode("Gel"));
    ASSERT_NE(manager->currentSet(), nullptr);
    // Clearing the flag makes the next activation run its start-up again, as when the window is
    // reopened.
    manager->Initialised = false;
    manager->FormActivate();
    EXPECT_EQ(manager->currentSet(), nullptr);
    ASSERT_NE(manager->currentKind(), nullptr);
    // The kind holds a pointer to a DataSet member, so it names a vector without being tied to one
    // set or one data set object.
    EXPECT_EQ(manager->currentKind()->vector, &DataSet::V_ScenQProd);
}

}  // namespace
