#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/farm_tree.h"
#include "farm/farm_list.h"
#include "farmlist/farm_list_editor.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::ui::FarmListEditor;
using Answer = Dialogs::Answer;
using Command = FarmListEditor::Command;

namespace {

struct FarmListEditing : ::testing::Test {
    DataSet data;
    FarmMaker make{data};
    FarmListEditor list{data};
    int writes = 0;

    void SetUp() override {
        list.hooks.writeDataFile = [this] {
            ++writes;
            return true;
        };
    }
    std::vector<std::string> column(int col) const {
        std::vector<std::string> out;
        for (int r = 1; r < list.GrilleAgri.RowCount(); ++r) out.push_back(list.GrilleAgri.Cells(col, r));
        return out;
    }
    int rowOf(const CL_Agriculteur* f) const {
        for (int r = 1; r < list.GrilleAgri.RowCount(); ++r)
            if (list.farmOfRow(r) == f) return r;
        return -1;
    }
    void pick(const CL_Agriculteur* f) {
        ASSERT_GE(rowOf(f), 1);
        list.GrilleAgri.setRow(rowOf(f));
    }
};

TEST_F(FarmListEditing, TheGridWithAndWithoutVariants) {
    list.AfficheGrille();
    EXPECT_EQ(list.GrilleAgri.RowCount(), 2);  // the title and one empty row
    EXPECT_EQ(list.GrilleAgri.ColCount(), 4);
    EXPECT_EQ(list.GrilleAgri.Cells(3, 0), "Duree");
    EXPECT_EQ(list.farmOfRow(1), nullptr);

    auto* region = new CL_Categorie();
    region->Nom = "Région";
    data.V_CatTypeZone.insNouveau(region);
    auto* plain = new CL_Item();
    plain->Nom = "Plaine";
    plain->Categorie = region;
    data.V_TypeZone.insNouveau(plain);
    CL_Agriculteur* north = make.farm("Nord");
    CL_Agriculteur* a = make.variant(north, "Nord a");
    make.variant(a, "Nord a1");
    make.farm("Sud")->LstCritere.push_back(plain);

    list.AfficheGrille();
    EXPECT_EQ(list.GrilleAgri.ColCount(), 5);
    EXPECT_EQ(list.GrilleAgri.Cells(4, 0), "Région");
    EXPECT_EQ(list.GrilleAgri.Objects<CL_Categorie>(4, 0), region);
    EXPECT_EQ(list.GrilleAgri.ColWidths(0), 240);
    EXPECT_EQ(list.GrilleAgri.ColWidths(4), 90);
    EXPECT_EQ(column(0), (std::vector<std::string>{"Nord", "Sud"}));
    EXPECT_EQ(column(4), (std::vector<std::string>{"???", "Plaine"}));

    list.RGVarianteClick(true);
    // Every farm of the file has its row when the variants show.
    EXPECT_EQ(list.GrilleAgri.RowCount(), data.V_Agriculteur.Nbelt + 1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"Nord", "Nord a", "Nord a1", "Sud"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"1", "1", "0", "0"}));
    // A farm that is no variant and has none shows 0, as a copy does; its stored number stays 1.
    EXPECT_EQ(column(2), (std::vector<std::string>{"1", "11", "111", "0"}));
    EXPECT_EQ(list.farmOfRow(2), a);
}

TEST_F(FarmListEditing, NoToEveryQuestionChangesNothing) {
    CL_Agriculteur* north = make.farm("Nord");
    make.variant(north, "Nord a");
    CL_Agriculteur* south = make.farm("Sud");
    list.VoirVariantes = true;
    list.AfficheGrille();
    ScriptedDialogs dialogs;
    for (CL_Agriculteur* f : {north, south}) {
        pick(f);
        dialogs.then(Answer::No);
        list.BtSupprimerClick();
        dialogs.then(Answer::No);
        list.BtElaguerClick();
    }
    EXPECT_EQ(make.names(), (std::vector<std::string>{"Nord", "Nord a", "Sud"}));
    EXPECT_EQ(column(0), (std::vector<std::string>{"Nord", "Nord a", "Sud"}));
    EXPECT_EQ(writes, 0);
    ASSERT_EQ(dialogs.shown.size(), 4u);
    EXPECT_EQ(dialogs.shown[0].text, "Supprimer TOUTES les variantes");
    EXPECT_EQ(dialogs.shown[0].caption, FarmListEditor::sharedText("L_SupT"));
    EXPECT_EQ(dialogs.shown[0].icon, Dialogs::Icon::Warning);
    EXPECT_EQ(dialogs.shown[1].text, FarmListEditor::text("L_Elaguer") + "Nord  ?");
    EXPECT_EQ(dialogs.shown[2].text, FarmListEditor::text("L_SupQ") + "Sud  ?");
}

TEST_F(FarmListEditing, DeletingAVariantWritesTheFileAndLowersItsParentsCount) {
    CL_Agriculteur* north = make.farm("Nord");
    make.variant(north, "Nord a");
    CL_Agriculteur* b = make.variant(north, "Nord b");
    data.AgriEnCours = b;
    list.RGVarianteClick(true);
    EXPECT_EQ(list.GrilleAgri.Cells(1, 1), "2");
    pick(b);
    ScriptedDialogs dialogs;
    dialogs.then(Answer::Yes);
    const unsigned long removals = data.Removals;
    list.BtSupprimerClick();
    EXPECT_EQ(make.names(), (std::vector<std::string>{"Nord", "Nord a"}));
    EXPECT_EQ(list.GrilleAgri.Cells(1, 1), "1");
    EXPECT_EQ(column(0), (std::vector<std::string>{"Nord", "Nord a"}));
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(data.Removals, removals + 1);
    EXPECT_EQ(data.AgriEnCours, nullptr);
}

TEST_F(FarmListEditing, AFarmASetUsesStaysAndIsReportedOnce) {
    CL_Agriculteur* used = make.farm("Utilisée");
    make.usedBy("Groupe", used);
    CL_Agriculteur* north = make.farm("Nord");
    CL_Agriculteur* a = make.variant(north, "Nord a");
    make.variant(north, "Nord b");
    make.variant(north, "Nord c");
    make.usedBy("Groupe 2", make.variant(a, "Nord a1"));
    list.AfficheGrille();
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();

    pick(used);
    list.BtSupprimerClick();  // told, not asked
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, FarmListEditor::sharedText("L_Utilise"));
    EXPECT_EQ(data.V_Agriculteur.indexOf(used), 0);

    pick(north);
    dialogs.shown.clear();
    dialogs.then(Answer::Yes);
    list.BtSupprimerClick();
    EXPECT_EQ(make.names(), (std::vector<std::string>{"Utilisée", "Nord", "Nord a", "Nord a1"}));
    ASSERT_EQ(dialogs.shown.size(), 2u);  // the question, then the one report
    EXPECT_EQ(dialogs.shown[1].text, FarmListEditor::text("L_VarUtilisees"));
    // The rest of the tree waits for the next store.
    EXPECT_EQ(writes, 0);
}

TEST_F(FarmListEditing, PruningTakesTheThreeFreeVariantsAndTheCurrentFarmWithThem) {
    CL_Agriculteur* north = make.farm("Nord");
    make.variant(north, "Nord a");
    CL_Agriculteur* b = make.variant(north, "Nord b");
    make.variant(north, "Nord c");
    data.AgriEnCours = b;
    list.RGVarianteClick(true);
    pick(north);
    int focused = 0;
    list.hooks.focusGrid = [&] { ++focused; };
    ScriptedDialogs dialogs;
    dialogs.then(Answer::Yes);
    list.BtElaguerClick();
    EXPECT_EQ(make.names(), std::vector<std::string>{"Nord"});
    EXPECT_EQ(data.AgriEnCours, nullptr);
    EXPECT_EQ(list.GrilleAgri.Cells(1, 1), "0");
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(writes, 0);
}

TEST_F(FarmListEditing, SortingAlphabeticallyOrOnDemand) {
    make.farm("beta");
    make.farm("Alpha");
    make.farm("alpha");
    make.farm("\xC9t\xE9");  // "Été": accents count as their letter
    list.AfficheGrille();
    int onDemand = 0;
    EXPECT_FALSE(list.offered(Command::Sort));
    list.hooks.sortByClassification = [&] { ++onDemand; };
    EXPECT_TRUE(list.offered(Command::Sort));
    list.BtBnClasserClick();
    EXPECT_EQ(onDemand, 1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"beta", "Alpha", "alpha", "\xC9t\xE9"}));
    list.RGClasserCritereClick(true);
    list.BtBnClasserClick();
    EXPECT_EQ(onDemand, 1);
    EXPECT_EQ(column(0), (std::vector<std::string>{"alpha", "Alpha", "beta", "\xC9t\xE9"}));
    EXPECT_EQ(data.V_Agriculteur.Nbelt, 4);
}

TEST_F(FarmListEditing, OpeningAFarmAndTheCurrentFarm) {
    CL_Agriculteur* total = make.farm("TOTAL Nord");
    CL_Agriculteur* south = make.farm("Sud");
    list.AfficheGrille();
    EXPECT_FALSE(list.offered(Command::Data));
    EXPECT_FALSE(list.offered(Command::New));
    EXPECT_FALSE(list.offered(Command::NoteSwitch));
    EXPECT_TRUE(list.offered(Command::Delete));

    std::vector<CL_Agriculteur*> opened;
    int notesClosed = 0;
    list.hooks.openFarm = [&](CL_Agriculteur& f) { opened.push_back(&f); };
    list.hooks.closeNotes = [&] { ++notesClosed; };
    EXPECT_TRUE(list.offered(Command::Data));
    pick(total);
    list.BtDonneesClick();
    ASSERT_EQ(opened, std::vector<CL_Agriculteur*>{total});
    EXPECT_EQ(total->Synthese, 1);
    EXPECT_EQ(notesClosed, 1);

    // An empty row: said, nothing opened.
    list.GrilleAgri.setRowCount(4);
    list.GrilleAgri.setRow(3);
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    list.BtDonneesClick();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, FarmListEditor::text("L_PasAgri"));
    EXPECT_EQ(opened.size(), 1u);

    // A click makes the row's farm current; the next showing selects it.
    list.GrilleAgri.setRow(rowOf(south));
    list.GrilleAgriClick();
    EXPECT_EQ(data.AgriEnCours, south);
    list.GrilleAgri.setRow(1);
    list.FormActivate();
    EXPECT_EQ(list.GrilleAgri.Row(), rowOf(south));
    // While the notes are kept shown the grid is not built again.
    list.hooks.showNotes = [] {};
    list.RGNoteClick(true);
    EXPECT_EQ(list.GarderGrille, 1);
    make.farm("Ouest");
    list.FormActivate();
    EXPECT_EQ(column(0), (std::vector<std::string>{"TOTAL Nord", "Sud"}));
}

// Farms removed elsewhere (the definition window cutting a series, the purge): the
// rows wait to be filled again before the next command, the cursor staying on the
// farm it showed; a command on the row of a farm gone does nothing.
TEST_F(FarmListEditing, RowsAreFilledAgainBeforeACommandAfterAFarmWentElsewhere) {
    CL_Agriculteur* north = make.farm("Nord");
    CL_Agriculteur* south = make.farm("Sud");
    CL_Agriculteur* west = make.farm("Ouest");
    list.AfficheGrille();
    pick(west);
    tarvel::farm::FarmRemoval done;
    tarvel::farm::removeFarm(*north, data, done);
    EXPECT_EQ(list.rowFarm(), nullptr);

    list.GrilleAgriClick();
    EXPECT_EQ(data.AgriEnCours, west);
    EXPECT_EQ(list.GrilleAgri.Row(), 2);
    EXPECT_EQ(column(0), (std::vector<std::string>{"Sud", "Ouest"}));

    pick(south);
    tarvel::farm::removeFarm(*south, data, done);
    ScriptedDialogs dialogs;  // no question: nothing is deleted
    list.BtSupprimerClick();
    EXPECT_EQ(make.names(), std::vector<std::string>{"Ouest"});
    EXPECT_EQ(column(0), (std::vector<std::string>{"Ouest"}));
    EXPECT_EQ(writes, 0);
}

}  // namespace
