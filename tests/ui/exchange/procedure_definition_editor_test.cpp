/*
 * Exercises ProcedureDefinitionEditor through its handlers and public fields: the tests edit its
 * grid, store the definition, ask for a run and choose farms, then check the grid, the procedure
 * and the farm list. The fixture replaces the catalogue write and the program start by hooks that
 * count or record, so a refused store or a declined run shows as an unchanged counter or list.
 * Dialog answers are queued before the call that asks for them. Tests on the grid or the store
 * begin with open, while those on the farm choice need only what SetUp prepared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/procedure_definition_editor.h"
#include "model/data_follow.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"

using tarvel::ui::ProcedureDefinitionEditor;
using Answer = tarvel::Dialogs::Answer;

namespace {

// A procedure of three elements and three farms, the second a variant.
struct Definition : ::testing::Test {
    DataSet data;
    tarvel::ErrorLog log;
    ScriptedDialogs dialogs;
    // Initialised from data, dialogs and log, so it must stay declared after them: members are
    // constructed in declaration order.
    ProcedureDefinitionEditor editor{editorServices(data, dialogs, log)};
    CL_Procedure procedure{"Doubler"};
    std::vector<std::vector<CL_Agriculteur*>> runs;
    int writes = 0;

    // Insertion order matters: the tests reach farms by index, and index 0 has to be the current
    // farm.
    CL_Agriculteur* farm(const std::string& name) {
        auto* f = new CL_Agriculteur;
        f->Nom = name;
        data.V_Agriculteur.insNouveau(f);
        return f;
    }
    void SetUp() override {
        procedure.Exe = "/bin/prog";
        procedure.Donnees = "/tmp/f.csv";
        procedure.ajouteElt("Ble", "Cereales", "Assolement", "Production");
        procedure.ajouteElt("Orge", "Cereales", "Produits", "Produits");
        procedure.ajouteElt("Lait", "", "Produits", "Produits");
        data.AgriEnCours = farm("Ferme A");
        farm("Ferme A variante");
        farm("Ferme B");
        editor.writeCatalogue = [this] {
            ++writes;
            return true;
        };
        // Records the farms handed to each start and launches nothing, so runs grows only when a
        // run gets past its question.
        editor.run = [this](CL_Procedure&, const std::vector<CL_Agriculteur*>& farms) { runs.push_back(farms); };
        editor.FormActivate();
    }
    // Starts at row 1 because row 0 holds the column titles. Empty rows are included, so the size
    // is the number of data rows.
    std::vector<std::string> column0() const {
        std::vector<std::string> c;
        for (int r = 1; r < editor.Grille0.RowCount(); ++r) c.push_back(editor.Grille0.Cells(0, r));
        return c;
    }
};

TEST_F(Definition, AProcedureOpensWithItsRowsThenTwoEmptyOnesTheFirstCurrent) {
    editor.open(&procedure, false);
    EXPECT_EQ(column0(), (std::vector<std::string>{"Ble", "Orge", "Lait", "", ""}));
    EXPECT_EQ(editor.Grille0.Cells(1, 3), "");
    EXPECT_EQ(editor.Grille0.Cells(2, 1), "Assolement");
    EXPECT_EQ(editor.Grille0.Row(), 1);
    EXPECT_EQ(editor.Grille0.Cells(0, 0), "L_Nom");
    // Read-only: rows are neither removed nor emptied.
    editor.BtBnSupClick();
    editor.BtBnVideToutClick();
    EXPECT_EQ(column0().size(), 5u);
}

TEST_F(Definition, RemovingARowMovesTheRowsBelowUp) {
    editor.open(&procedure, true);
    editor.Grille0.setCell(0, 4, "Mais");
    // The current row is the one removed: row 2 is Orge, so Lait and Mais each move up one and
    // five rows become four.
    editor.Grille0.setRow(2);
    dialogs.then(Answer::Yes);
    editor.BtBnSupClick();
    EXPECT_EQ(column0(), (std::vector<std::string>{"Ble", "Lait", "Mais", ""}));
    EXPECT_TRUE(editor.Modifie);
}

TEST_F(Definition, AStoreNeedsAProgramAndAFileAndStoresNothingWithoutElements) {
    editor.open(&procedure, true);
    struct Case {
        std::string exe, file;
        bool emptied;
        bool result;
        std::string told;
    };
    // The third case returns true although nothing is stored: an empty definition is announced but
    // does not count as a refusal. The procedure keeps its three elements in all three cases.
    const std::vector<Case> cases = {
        {"", "/tmp/f.csv", false, false, "Pas de programme \xe0 lancer"},
        {"/bin/prog", "", false, false, "Pas de fichier de transfert"},
        {"/bin/prog", "/tmp/f.csv", true, true, "Aucun \xe9l\xe9ment : rien n'est stock\xe9"},
    };
    for (const Case& c : cases) {
        editor.open(&procedure, true);
        editor.EdExe = c.exe;
        editor.EdFichier = c.file;
        if (c.emptied) editor.Grille0.clearRows(1);
        dialogs.then(Answer::Ok);
        EXPECT_EQ(editor.StockerDefinition(), c.result) << c.told;
        EXPECT_EQ(dialogs.shown.back().text, c.told);
        EXPECT_EQ(procedure.LesElts.Nbelt, 3) << c.told;
    }
    EXPECT_EQ(writes, 0);
}

// The name typed is stored as it is; elements are renumbered from 0 in row order.
TEST_F(Definition, AStoreTakesTheEditsAndTheFilledRowsInOrder) {
    editor.open(&procedure, true);
    editor.EdProcedure = "  nom libre  ";
    editor.EdExe = "/opt/mon prog";
    // Emptying the name alone drops the row, even though its other cells stay filled.
    editor.Grille0.setCell(0, 2, "");
    // Row 4 stays empty, so rows 1, 3 and 5 become elements 0, 1 and 2.
    editor.Grille0.setCell(0, 5, "Colza");
    ASSERT_TRUE(editor.StockerDefinition());
    EXPECT_EQ(procedure.Nom, "  nom libre  ");
    EXPECT_EQ(procedure.Exe, "/opt/mon prog");
    ASSERT_EQ(procedure.LesElts.Nbelt, 3);
    EXPECT_EQ(procedure.LesElts[1]->NomElt, "Lait");
    EXPECT_EQ(procedure.LesElts[2]->NomElt, "Colza");
    EXPECT_EQ(procedure.LesElts[2]->No, 2);
    EXPECT_EQ(writes, 1);
}

TEST_F(Definition, ARunStoresAChangedDefinitionFirstAndAsksBeforeStarting) {
    editor.open(&procedure, true);
    editor.EdExe.clear();
    dialogs.then(Answer::Ok);
    editor.BtBnExecuterClick();  // the store is refused: nothing starts
    EXPECT_TRUE(runs.empty());
    editor.EdExe = "/bin/prog";
    dialogs.then(Answer::No);
    editor.BtBnExecuterClick();
    EXPECT_TRUE(runs.empty());
    // The literal is split after \xe9 because the d that follows is a hexadecimal digit and would
    // be read as part of the escape.
    EXPECT_EQ(dialogs.shown.back().text, "/bin/prog   /tmp/f.csv\nLancer la proc\xe9" "dure ?");
    // The one write comes from the second click: the store precedes the question, so answering No
    // does not undo it.
    EXPECT_EQ(writes, 1);
    editor.Modifie = false;
    dialogs.then(Answer::Yes);
    editor.BtBnExecuterClick();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (std::vector<CL_Agriculteur*>{data.AgriEnCours}));
}

TEST_F(Definition, TheFarmChoiceGivesTheCurrentFarmEveryFarmOrTheSelection) {
    int selections = 0;
    editor.chooseSelection = [&selections] { ++selections; };
    EXPECT_EQ(editor.farms(), (std::vector<CL_Agriculteur*>{data.V_Agriculteur[0]}));
    editor.RGTraitementClick(ProcedureDefinitionEditor::kAllFarms);
    EXPECT_EQ(editor.farms(), (std::vector<CL_Agriculteur*>{data.V_Agriculteur.begin(), data.V_Agriculteur.end()}));
    editor.RGTraitementClick(ProcedureDefinitionEditor::kSelection);
    // The hook only counts, so choosing a selection drops the earlier list of all farms and leaves
    // it empty until setFarms fills it.
    EXPECT_TRUE(editor.farms().empty());
    EXPECT_EQ(selections, 1);
    editor.setFarms({data.V_Agriculteur[2]});
    EXPECT_EQ(editor.farmsForRun(), (std::vector<CL_Agriculteur*>{data.V_Agriculteur[2]}));
}

// The farm list never hands a farm that is gone to a run.
TEST_F(Definition, FarmsGoneSinceTheChoiceAreLeftOut) {
    editor.RGTraitementClick(ProcedureDefinitionEditor::kAllFarms);
    CL_Agriculteur* gone = data.V_Agriculteur[1];
    data.V_Agriculteur.sup(gone);
    dialogs.then(Answer::Ok);
    // Index 1 is now Ferme B, which moved down when the variant was removed.
    EXPECT_EQ(editor.farmsForRun(), (std::vector<CL_Agriculteur*>{data.V_Agriculteur[0], data.V_Agriculteur[1]}));
    // After the data were read again the choice is made anew: every farm now there.
    data.Generation++;
    tarvel::model::followAll(data);
    EXPECT_EQ(editor.farmsForRun().size(), 2u);
    // A selection cannot be made anew: it is emptied, and said.
    editor.setFarms({data.V_Agriculteur[0]});
    // Set directly, since going through RGTraitementClick would empty the list just given. The
    // chosen farm is still in the data, yet the new Generation alone makes the selection void.
    editor.Traitement = ProcedureDefinitionEditor::kSelection;
    data.Generation++;
    tarvel::model::followAll(data);
    dialogs.then(Answer::Ok);
    EXPECT_TRUE(editor.farmsForRun().empty());
    EXPECT_EQ(dialogs.shown.back().text, "Des exploitations choisies n'existent plus");
}

}  // namespace
