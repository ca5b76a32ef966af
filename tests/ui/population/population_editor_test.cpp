#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/cell_table.h"
#include "farm/farm_list.h"
#include "model/data_follow.h"
#include "model/CL_Atelier.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/dictionary_removals.h"
#include "population/population_editor.h"
#include "population/simulation_editor.h"
#include "ui/sets/demo_set.h"

namespace {

using tarvel::ui::PopulationEditor;
using tarvel::ui::SimulationEditor;

// The scenario editor on the demonstration set "Petite région": Moulin (12 farms
// of 150 ha) and Prés (8 farms of 55 ha), with its scenario "Tendance".
class PopulationEditorTest : public DemoSet {
protected:
    SimulationEditor simulation{programDataSet()};
    PopulationEditor editor{programDataSet()};

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(DemoSet::SetUp());
        editor.simulation = &simulation;
    }
    // The row of a type, the column of a destination (types, then "Disparu").
    static int row(int type) { return PopulationEditor::kFirstTypeRow + type; }
    static int col(int dest) { return PopulationEditor::kFirstTypeCol + dest; }
    // Types a transition into a cell, as the user does: the cell, the boxes, OK.
    void typeTransition(int type, int dest, const std::string& eff, const std::string& surf) {
        if (editor.SG.Col() != col(dest) || editor.SG.Row() != row(type)) {
            ASSERT_TRUE(editor.SG.userMoveTo(col(dest), row(type))) << type << " " << dest;
        }
        editor.EdEff = eff;
        editor.EdSur = surf;
        editor.BtBnPcentOKClick();
    }
    // Makes a scenario through "[...]".
    void makeScenario(ScriptedDialogs& d, const std::string& name) {
        d.type(name);
        ASSERT_TRUE(editor.CBNewPopClick(static_cast<int>(editor.CBNewPop.size()) - 1));
    }
};

// "[...]" asks a name until it is free (ignoring case), makes the scenario from
// the set's lines and lays out its matrix: headings, the types' first-year
// head-count and unit surface, every stay cell at 100.
TEST_F(PopulationEditorTest, NewScenarioFromTheSetsLinesAndItsMatrix) {
    ScriptedDialogs d;
    editor.open(plaine);
    EXPECT_EQ(editor.EdEnsemble, "Petite r\xe9gion");
    EXPECT_EQ(editor.CBNewPop, (std::vector<std::string>{"Tendance", "[...]"}));
    d.type("TENDANCE").then(ScriptedDialogs::Answer::Ok);
    makeScenario(d, "Croissance");
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, " TENDANCE  Existe d\xe9j\xe0");
    EXPECT_EQ(d.asked.at(0).caption, "Nouveau sc\xE9nario");
    EXPECT_EQ(d.asked.at(0).prompt.rfind("D\xe9""finir son Nom", 0), 0u) << d.asked.at(0).prompt;
    EXPECT_EQ(editor.EdNewPop, "Croissance");
    EXPECT_EQ(editor.CBNewPop, (std::vector<std::string>{"Tendance", "Croissance", "[...]"}));
    EXPECT_EQ(editor.CBAgri, (std::vector<std::string>{"Ferme du Moulin", "GAEC des Pr\xe9s"}));
    EXPECT_EQ(editor.CBInserer.size(), static_cast<size_t>(V_Agriculteur.Nbelt));

    const auto& g = editor.SG;
    ASSERT_EQ(g.ColCount(), 6);
    ASSERT_EQ(g.RowCount(), 4);
    const std::vector<std::vector<std::string>> expected = {
        {"", "", "", "   1", "   2", "   3"},
        {"", "", "eff sur", "Ferme du Moulin", "GAEC des Pr\xe9s", "Disparu"},
        {"   1", "Ferme du Moulin", "12   150", "100    100", "", ""},
        {"   2", "GAEC des Pr\xe9s", "8   55", "", "100    100", ""},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(g.Cells(c, r), expected[r][c]) << c << "," << r;
    EXPECT_EQ(g.Objects<CL_Agri>(1, 3), editor.scenario()->LstAgri[1]);
    EXPECT_EQ(g.Objects<CL_Agri>(3, 1), editor.scenario()->LstAgri[0]);

    // Cancelling the name makes nothing.
    d.cancel();
    EXPECT_FALSE(editor.CBNewPopClick(static_cast<int>(editor.CBNewPop.size()) - 1));
    EXPECT_EQ(plaine->LesNewPop.Count(), 2);
}

// Every edit goes into the type's list at once; the stay cell always shows 100
// minus the exact sum of the row's other shares, whatever is typed into it or
// emptied; a share that is no number is refused with a message.
TEST_F(PopulationEditorTest, EditsReachTheScenarioAtOnceAndTheStayCellFollows) {
    ScriptedDialogs d;
    editor.open(plaine);
    makeScenario(d, "Croissance");
    CL_Agri& moulinType = *editor.scenario()->LstAgri[0];
    const auto& g = editor.SG;

    ASSERT_TRUE(editor.SG.userMoveTo(col(1), row(0)));
    EXPECT_EQ(editor.EdDe, "Ferme du Moulin");
    EXPECT_EQ(editor.EdVers, "GAEC des Pr\xe9s");
    typeTransition(0, 1, "12.5", "10");
    typeTransition(0, 2, "12,5", "0");
    EXPECT_EQ(g.Cells(col(1), row(0)), "12.5    10");
    EXPECT_EQ(g.Cells(col(2), row(0)), "12.5    0");
    EXPECT_EQ(g.Cells(col(0), row(0)), "75    90");
    ASSERT_EQ(moulinType.LstSuite.Count(), 3);
    EXPECT_EQ(editor.scenario()->LstAgri[0]->LstSuite[0]->PcentEff, 75);
    EXPECT_TRUE(editor.AResimuler);

    typeTransition(0, 0, "40", "40");  // the stay cell keeps its share
    EXPECT_EQ(g.Cells(col(0), row(0)), "75    90");
    ASSERT_TRUE(editor.SG.userMoveTo(col(1), row(0)));
    editor.BtPoubNoireClick();
    EXPECT_EQ(g.Cells(col(1), row(0)), "");
    EXPECT_EQ(g.Cells(col(0), row(0)), "87.5    100");
    EXPECT_EQ(moulinType.LstSuite.Count(), 2);
    ASSERT_TRUE(editor.SG.userMoveTo(col(0), row(0)));
    editor.BtPoubNoireClick();  // the stay cell is never emptied
    EXPECT_EQ(g.Cells(col(0), row(0)), "87.5    100");

    d.then(ScriptedDialogs::Answer::Ok);
    typeTransition(1, 0, "1.2.3", "4");
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].text, "1.2.3 n'est pas un pourcentage");
    EXPECT_EQ(editor.scenario()->LstAgri[1]->LstSuite.Count(), 1);

    // Copy mode: a chosen cell takes the boxes at once.
    editor.RGCopiableClick();
    editor.EdEff = "5";
    editor.EdSur = "6";
    ASSERT_TRUE(editor.SG.userMoveTo(col(2), row(1)));
    EXPECT_EQ(g.Cells(col(2), row(1)), "5    6");
    EXPECT_EQ(g.Cells(col(1), row(1)), "95    94");

    // Fixed cells are not chosen.
    EXPECT_FALSE(editor.SG.userMoveTo(2, row(1)));

    // "j'efface tout ?": No keeps everything; Yes empties the boxes and redraws from
    // the scenario, which already holds every edit.
    d.then(ScriptedDialogs::Answer::No).then(ScriptedDialogs::Answer::Yes);
    editor.BtPoubRougeClick();
    EXPECT_EQ(editor.EdEff, "5");
    editor.BtPoubRougeClick();
    EXPECT_EQ(editor.EdEff, "");
    EXPECT_EQ(g.Cells(col(2), row(1)), "5    6");
    EXPECT_EQ(g.Cells(col(0), row(0)), "87.5    100");
    EXPECT_EQ(d.shown[1].caption, "NETTOYER");
}

// A share that is no number from 0 to 100 is refused with its message, and so is one
// that would take the row's stay share below 0: the row and the scenario keep what
// they held, and no head-count of the simulation goes negative.
TEST_F(PopulationEditorTest, HostileSharesAreRefusedAndTheStayNeverGoesBelowZero) {
    ScriptedDialogs d;
    editor.open(plaine);
    makeScenario(d, "Croissance");
    const auto& g = editor.SG;
    struct Case {
        std::string eff, surf, message;
    };
    const std::string nines(39, '9');
    const Case cases[] = {
        {nines, "0", nines + " : un pourcentage de 0 \xe0 100 est attendu"},
        {"1e300", "0", "1e300 n'est pas un pourcentage"},
        {"nan", "0", "nan n'est pas un pourcentage"},
        {"-5", "0", "-5 : un pourcentage de 0 \xe0 100 est attendu"},
        {"10", "150", "150 : un pourcentage de 0 \xe0 100 est attendu"},
        {"50", "0", "Les parts de la ligne d\xe9passeraient 100 % : la part qui reste serait n\xe9gative"},
    };
    // Every case but the last is read as no share at all; the last one is a share
    // the row cannot hold.
    for (const Case& c : cases) {
        if (c.eff == "50") typeTransition(0, 2, "60", "0");  // room for 40 only
        d.shown.clear();
        d.then(ScriptedDialogs::Answer::Ok);
        typeTransition(0, 1, c.eff, c.surf);
        ASSERT_EQ(d.shown.size(), 1u) << c.eff;
        EXPECT_EQ(d.shown[0].text, c.message) << c.eff;
        EXPECT_EQ(g.Cells(col(1), row(0)), "") << c.eff;
    }
    EXPECT_EQ(g.Cells(col(0), row(0)), "40    100");
    ASSERT_EQ(editor.scenario()->LstAgri[0]->LstSuite.Count(), 2);

    // 40 more fits exactly: the stay share is 0; one more is refused.
    typeTransition(0, 1, "40", "100");
    EXPECT_EQ(g.Cells(col(0), row(0)), "0    0");
    d.shown.clear();
    d.then(ScriptedDialogs::Answer::Ok);
    typeTransition(0, 1, "40.5", "0");
    EXPECT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(g.Cells(col(1), row(0)), "40    100");

    ASSERT_TRUE(editor.SimulerSiModifie());
    for (const CL_Agri* type : editor.scenario()->LstAgri)
        for (float count : type->Effectif) EXPECT_GE(count, 0);
}

// A scenario's name with a control character (a NUL cuts it in the file) or of blanks
// only is refused with its message and asked again; the blanks around it go at once.
TEST_F(PopulationEditorTest, ScenarioNamesWithControlsOrOnlyBlanksAreRefused) {
    ScriptedDialogs d;
    editor.askName = [](const std::string& caption, const std::string& prompt, std::string& name) {
        return tarvel::dialogs().inputText(caption, prompt, name);
    };
    editor.open(plaine);
    d.type(std::string("a\0b", 3)).then(ScriptedDialogs::Answer::Ok);
    d.type("   ").then(ScriptedDialogs::Answer::Ok);
    d.type("  Croissance ");
    ASSERT_TRUE(editor.CBNewPopClick(static_cast<int>(editor.CBNewPop.size()) - 1));
    ASSERT_EQ(d.shown.size(), 2u);
    EXPECT_EQ(d.shown[0].text, "Caract\xe8re de contr\xf4le non admis (U+0000)");
    EXPECT_EQ(d.shown[1].text, "Nom vide");
    EXPECT_EQ(editor.scenario()->Nom, "Croissance");
    EXPECT_EQ(editor.EdNewPop, "Croissance");

    d.then(ScriptedDialogs::Answer::Ok);
    EXPECT_FALSE(editor.CreerNewPop("Sec\x01"));
    EXPECT_EQ(plaine->LesNewPop.Count(), 2);
}

// Stored, the scenario comes back from the file with its transitions, stay first;
// a data reload lets go of the scenarios shown, and the list is refilled.
TEST_F(PopulationEditorTest, StoredScenarioComesBackAndAReloadRefillsTheList) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    editor.open(plaine);
    makeScenario(d, "Croissance");
    typeTransition(0, 2, "10", "20");
    typeTransition(0, 1, "5", "0");
    editor.BtBnStockerClick();
    EXPECT_EQ(editor.scenario()->LstAgri[0]->LstSuite[1]->NoDest, 1);  // column order after the store

    ASSERT_NO_FATAL_FAILURE(reopen());
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(editor.set(), nullptr);
    EXPECT_EQ(editor.scenario(), nullptr);
    EXPECT_EQ(editor.SG.RowCount(), 2);
    EXPECT_EQ(simulation.types(), nullptr);

    editor.open(plaine);
    ASSERT_EQ(editor.CBNewPop, (std::vector<std::string>{"Tendance", "Croissance", "[...]"}));
    ASSERT_TRUE(editor.CBNewPopClick(1));
    const auto& g = editor.SG;
    EXPECT_EQ(g.Cells(col(0), row(0)), "85    80");
    EXPECT_EQ(g.Cells(col(1), row(0)), "5    0");
    EXPECT_EQ(g.Cells(col(2), row(0)), "10    20");
    const OwnedList<CL_Suite>& list = editor.scenario()->LstAgri[0]->LstSuite;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list[0]->NoDest, 0);
    EXPECT_EQ(list[2]->NoDest, CL_Suite::Disparu);
}

// Without a set the editor says so; the results before any scenario say so too.
TEST_F(PopulationEditorTest, NoSetNoScenario) {
    ScriptedDialogs d;
    d.then(ScriptedDialogs::Answer::Ok).then(ScriptedDialogs::Answer::Ok).then(ScriptedDialogs::Answer::Ok);
    editor.open(nullptr);
    editor.showResult(PopulationEditor::Result::Resume);
    editor.BtBnInsererClick();
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[0].text, "Pas d'ensemble s\xe9lectionn\xe9 !");
    EXPECT_EQ(d.shown[1].text, "Choisir ou cr\xe9""er un sc\xe9nario");
    EXPECT_EQ(d.shown[2].text, "choisir un Agriculteur pour inserer les r\xe9sultats");
}

// The results: the scenario read back and simulated once, then each table; the
// crop areas go into the chosen farm; the matrix goes to the spreadsheet writer.
TEST_F(PopulationEditorTest, ResultsInsertionAndSpreadsheet) {
    ScriptedDialogs d;
    int shown = 0;
    editor.showSimulation = [&shown] { ++shown; };
    editor.open(plaine);
    ASSERT_TRUE(editor.CBNewPopClick(0));  // "Tendance": Moulin 10/5 to Prés, Prés 5/5 leaves
    editor.showResult(PopulationEditor::Result::Effectifs);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(editor.AResimuler);
    const auto& g = simulation.Grille0;
    EXPECT_EQ(simulation.Origine, "Ensemble");
    EXPECT_EQ(g.Cells(0, 1), "Ferme du Moulin");
    EXPECT_EQ(g.Cells(1, 1), "12");
    EXPECT_EQ(g.Cells(2, 1), "11");  // 12 * 0.9 = 10.8
    EXPECT_EQ(g.Cells(0, 4), "GAEC des Pr\xe9s");
    EXPECT_EQ(g.Cells(2, 4), "9");   // 8 * 0.95 + 1.2 = 8.8
    EXPECT_EQ(simulation.rowKind(2), tarvel::sets::RowKind::SubTotal);

    // The matrix as shown goes to the writer, titled with the scenario.
    std::string title;
    std::string cell;
    editor.writeSpreadsheet = [&](const CellTable& t, const std::string& name) {
        title = name;
        cell = t.cell(col(1), row(0));
        return true;
    };
    editor.BtBnExcelClick();
    EXPECT_EQ(title, "Tendance");
    EXPECT_EQ(cell, "10    5");

    // A scenario read from the file has no crops: its crop table holds its total only.
    editor.showResult(PopulationEditor::Result::SurCult);
    EXPECT_EQ(simulation.Origine, "AffAssolEnsemble");
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(0, 1), "Total");

    // A scenario made now takes the farms' crops.
    makeScenario(d, "Croissance");
    editor.showResult(PopulationEditor::Result::SurCult);
    EXPECT_EQ(g.Cells(0, g.RowCount() - 1), "Total");
    EXPECT_GT(g.RowCount(), 2);

    // Into a farm: its crop lines of the population's crops take the ten areas.
    d.then(ScriptedDialogs::Answer::Ok);
    editor.BtBnInsererClick();
    EXPECT_EQ(d.shown.size(), 1u);
    editor.insertChoice = V_Agriculteur.indexOf(moulin);
    editor.BtBnInsererClick();
    const tarvel::sets::CL_CultureNP* wheat = nullptr;
    for (const auto& c : simulation.crops().LstCultureNP)
        if (c.Nom == moulin->Assolement[0]->Atelier->Nom) wheat = &c;
    ASSERT_TRUE(wheat);
    EXPECT_EQ(wheat->Surface[0], 12 * 70 + 8 * 35);  // both farms grow it
    for (int y = 0; y < 10; ++y) EXPECT_EQ(moulin->Assolement[0]->Valeur[y], wheat->Surface[static_cast<size_t>(y)]) << y;
}

// A farm removed elsewhere leaves the farms the results may go into before the next
// command; the choice follows its farm, or goes with it.
TEST_F(PopulationEditorTest, AFarmRemovedLeavesTheInsertionList) {
    for (const bool choiceGoes : {false, true}) {
        SCOPED_TRACE(choiceGoes);
        ASSERT_NO_FATAL_FAILURE(reopen());
        ScriptedDialogs d;
        editor.open(plaine);
        ASSERT_TRUE(editor.CBNewPopClick(0));
        CL_Agriculteur* saules = V_Agriculteur.trouveNom("Ferme des Saules");
        ASSERT_TRUE(saules);
        const std::vector<std::string> farms = editor.CBInserer;
        const auto at = [&farms](const CL_Agriculteur* f) {
            return static_cast<int>(std::find(farms.begin(), farms.end(), f->Nom) - farms.begin());
        };
        editor.insertChoice = at(choiceGoes ? saules : pres);
        ASSERT_EQ(editor.insertFarm(editor.insertChoice), choiceGoes ? saules : pres);
        tarvel::farm::FarmRemoval done;
        tarvel::farm::removeFarm(*saules, programDataSet(), done);
        tarvel::model::followAll(programDataSet());
        editor.SGSelectCell(PopulationEditor::kFirstTypeCol, PopulationEditor::kFirstTypeRow);
        EXPECT_EQ(editor.CBInserer.size(), farms.size() - 1);
        EXPECT_EQ(std::count(editor.CBInserer.begin(), editor.CBInserer.end(), "Ferme des Saules"), 0);
        if (choiceGoes)
            EXPECT_EQ(editor.insertChoice, -1);
        else
            EXPECT_EQ(editor.insertFarm(editor.insertChoice), pres);
    }
}

// The step before a command draws the matrix again only after removals that take
// types of the scenario shown (a farm of the set, with its line): a farm of no set
// (as a set computed again rebuilds its total farm) only leaves the farms the results
// may go into, and a removal of another kind leaves everything, the cell chosen and
// the boxes as they are.
TEST_F(PopulationEditorTest, OnlyRemovalsThatTakeTypesDrawTheMatrixAgain) {
    struct Case {
        const char* what;
        const char* farmRemoved;  // none: a product no farm uses
        bool drawnAgain;
        int types;
    };
    const Case cases[] = {
        {"a product no farm uses", nullptr, false, 2},
        {"a farm of no set", "Ferme des Saules", false, 2},
        {"a farm of the set", "GAEC des Pr\xe9s", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(reopen());
        editor.open(plaine);
        ASSERT_TRUE(editor.CBNewPopClick(0));
        ASSERT_TRUE(editor.SGSelectCell(col(1), row(0)));
        ASSERT_FALSE(editor.EdDe.empty());
        ASSERT_TRUE(editor.SimulerSiModifie());
        const size_t farms = editor.CBInserer.size();
        if (c.farmRemoved) {
            tarvel::farm::FarmRemoval done;
            tarvel::farm::removeFarm(*V_Agriculteur.trouveNom(c.farmRemoved), programDataSet(), done);
        } else {
            auto* item = new CL_Item;
            item->Nom = "Passager";
            V_Produit.insNouveau(item);
            ASSERT_TRUE(tarvel::model::removeDictionaryRecord(programDataSet(), V_Produit, item));
        }
        tarvel::model::followAll(programDataSet());
        EXPECT_EQ(editor.LigneEnCours, c.drawnAgain ? -1 : row(0));
        EXPECT_EQ(editor.EdDe.empty(), c.drawnAgain);
        EXPECT_EQ(editor.scenario(), plaine->LesNewPop[0]);
        EXPECT_EQ(editor.typeCount(), c.types);
        EXPECT_EQ(editor.CBInserer.size(), c.farmRemoved ? farms - 1 : farms);
        // The simulation keeps its result while its types stand.
        EXPECT_EQ(simulation.simulated(), !c.drawnAgain);
    }
}

// A set without farm lines gives a scenario without types: the headings and
// "Disparu" only, and a simulation of nothing.
TEST_F(PopulationEditorTest, SetWithoutLinesGivesAnEmptyMatrix) {
    ScriptedDialogs d;
    auto* empty = new CL_Ensemble;
    empty->Nom = "Vide";
    V_Ensemble.insNouveau(empty);
    editor.open(empty);
    EXPECT_EQ(editor.CBNewPop, (std::vector<std::string>{"[...]"}));
    makeScenario(d, "Rien");
    const auto& g = editor.SG;
    ASSERT_EQ(g.ColCount(), 4);
    ASSERT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Cells(3, 0), "   1");
    EXPECT_EQ(g.Cells(2, 1), "eff sur");
    EXPECT_EQ(g.Cells(3, 1), "Disparu");
    editor.showResult(PopulationEditor::Result::Effectifs);
    EXPECT_EQ(simulation.Grille0.Cells(0, 2), "Total des Surfaces");
    EXPECT_EQ(simulation.Grille0.Cells(1, 2), "0");
}

}  // namespace

// The set editor stores its members in another order: the scenario shown follows,
// each type on its farm's new row with its transitions.
TEST_F(PopulationEditorTest, TheMatrixFollowsTheMembersTheSetEditorMoved) {
    editor.open(plaine);
    ASSERT_TRUE(editor.CBNewPopClick(0));
    ASSERT_EQ(editor.SG.Cells(1, row(0)), "Ferme du Moulin");
    {
        Editing e;
        e.editor.membersChanged = [this](CL_Ensemble& s) { editor.membersChanged(s); };
        e.editor.open(plaine, tarvel::ui::kSetHeadCounts);
        e.grid.userMoveTo(2, 3);
        e.editor.moveMemberUp();
        ASSERT_TRUE(e.editor.Stocker());
    }
    const std::vector<std::vector<std::string>> expected = {
        {"   1", "GAEC des Pr\xe9s", "8   55", "95    95", "", "5    5"},
        {"   2", "Ferme du Moulin", "12   150", "10    5", "90    95", ""},
    };
    for (int t = 0; t < 2; ++t)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(editor.SG.Cells(c, row(t)), expected[t][c]) << c << "," << t;
    EXPECT_EQ(editor.CBAgri, (std::vector<std::string>{"GAEC des Pr\xe9s", "Ferme du Moulin"}));
}
