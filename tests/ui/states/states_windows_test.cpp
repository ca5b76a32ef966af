#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QListWidget>
#include <QPushButton>
#include <memory>
#include <string>
#include <vector>

#include "../activity/activity_test_support.h"
#include "common/CL_Trad.h"
#include "common/error_log.h"
#include "datafile/CL_ES.h"
#include "dico/TTVDicoFrm.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"
#include "states/TDefEtatSortieFrm.h"
#include "states/TGereEtatFrm.h"
#include "states/states_windows.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::platform::Payload;
using tarvel::platform::TreeNode;
using tarvel::ui::OutputStateEditor;
using tarvel::ui::WindowRegistry;
using Answer = Dialogs::Answer;

namespace {

// A new data file, the windows as the program wires them, an element "Ble" in
// the dictionary's tree and an output-state category "Marges".
class StateWindows : public NewDataFile {
protected:
    std::unique_ptr<WindowRegistry> windows;
    TDefEtatSortieFrm* def = nullptr;
    TGereEtatFrm* states = nullptr;
    TGereComparaisonFrm* series = nullptr;
    TTVDicoFrm* dico = nullptr;
    // An element as the dictionary holds it; the data file's writing remakes the
    // dictionary, so the picker's tree keeps its own.
    std::unique_ptr<CL_Elt> ble = std::make_unique<CL_Elt>();
    TreeNode* bleNode = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        tarvel::shell::makeProgramObjects();
        windows = std::make_unique<WindowRegistry>();
        dico = windows->make<TTVDicoFrm>("TVDicoFrm");
        tarvel::ui::registerStatesWindows(*windows);
        def = windows->find<TDefEtatSortieFrm>();
        states = windows->find<TGereEtatFrm>();
        series = windows->find<TGereComparaisonFrm>();
        auto* cat = new CL_Categorie;
        cat->Nom = "Marges";
        V_CatEtatSortie.insNouveau(cat);
        // An element of the dictionary, as the picker's tree holds it.
        ble->Nature = 0;
        ble->NoCateg = 4;
        ble->NoItemElt = 7;
        ble->Nom = "Ble";
        ble->NomCat = "Cereales";
        ble->NomPoste = "Produits";
    }
    void TearDown() override {
        windows.reset();
        NewDataFile::TearDown();
    }
    // Opens the output-state manager as the dashboard does.
    void openStates() {
        tarvel::ui::ManagerRequest r;
        r.nature = 20;
        r.clearInitialised = true;
        states->openFrom(r);
    }
    // A state made in "Marges" through the "[...]" entry: the definition window opens modifiable.
    void makeState(const std::string& name) {
        openStates();
        ScriptedDialogs d;
        d.type(name);
        states->click(createEntryUnder(states->Tree, "Marges"));
    }
    // The picker as a double click on "Ble" puts it into the current row.
    void pickBle() {
        // Filled from the data first, as the window fills it (the tree then belongs to
        // the data in place), then reduced to the one element picked.
        dico->Remplir(nullptr, true);
        dico->TV.Clear();
        TreeNode* family = dico->TV.AddChild(nullptr, "Produits");
        bleNode = dico->TV.AddChild(family, "Ble", Payload::of(ble.get()));
        dico->Mode = 20;
        dico->FormActivate();
        dico->TV.userSelect(bleNode);
        dico->TV.userDoubleClick();
    }
    GridModel& g() { return def->Grille0; }
    void at(int col, int row) { g().userMoveTo(col, row); }
    void service(OutputStateEditor::Service s) { def->LBServiceClick(s); }
    std::vector<std::string> column(int col) {
        std::vector<std::string> out;
        for (int r = 1; r < g().RowCount(); ++r)
            if (!g().rowIsBlank(r, 1)) out.push_back(g().Cells(col, r));
        return out;
    }
    static CL_EtatSortie* stateNamed(const std::string& name) {
        for (CL_EtatSortie* s : V_EtatSortie)
            if (s->Nom == name) return s;
        return nullptr;
    }
    struct LineView {
        int no, nature, noCateg, noItem, digits;
        std::string name;
        bool operator==(const LineView&) const = default;
    };
    static std::vector<LineView> lines(const CL_EtatSortie& s) {
        std::vector<LineView> out;
        for (const CL_Elt* e : *s.LesElts) out.push_back({e->No, e->Nature, e->NoCateg, e->NoItemElt, e->Digits, e->Nom});
        return out;
    }
    // A state with an element, a rule, a blank line and a title, made in the window.
    void composeFourLines() {
        makeState("Synthese");
        ASSERT_TRUE(def->isVisible());
        ASSERT_TRUE(def->Modifiable);
        at(2, 1);
        pickBle();
        at(5, 1);
        g().userType("2");
        at(2, 2);
        service(OutputStateEditor::Rule);
        at(2, 3);
        service(OutputStateEditor::BlankLine);
        at(2, 4);
        service(OutputStateEditor::Title);
        g().userType("Produits 2024");
        at(2, 5);
    }
};

TEST_F(StateWindows, AStateOfEveryKindOfLineReorderedAndStoredReadsBackIdentical) {
    ASSERT_NO_FATAL_FAILURE(composeFourLines());
    EXPECT_EQ(column(2), (std::vector<std::string>{"Ble", "_______", "", "Produits 2024"}));
    EXPECT_EQ(column(4), (std::vector<std::string>{"Produits", "Mise En Forme", "Mise En Forme", "Titre"}));
    // The title goes first.
    def->BtClasserClick();
    at(2, 4);
    for (int i = 0; i < 3; ++i) def->BtClHautClick();
    def->BtBnFermClasstClick();
    EXPECT_EQ(column(2), (std::vector<std::string>{"Produits 2024", "Ble", "_______", ""}));
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        def->BtBnStockerClick();
        EXPECT_EQ(d.shown.at(0).caption, "MODIFICATION");
    }
    EXPECT_FALSE(def->LabelModifieVisible());
    const std::vector<LineView> expected = {{0, 102, -1, 105, 0, "Produits 2024"},
                                            {1, 0, 4, 7, 2, "Ble"},
                                            {2, 102, -1, 103, 0, "_______"},
                                            {3, 102, -1, 104, 0, ""}};
    ASSERT_NE(stateNamed("Synthese"), nullptr);
    EXPECT_EQ(lines(*stateNamed("Synthese")), expected);
    // The templates stay apart from the state.
    for (const CL_Elt* e : *stateNamed("Synthese")->LesElts) EXPECT_TRUE(e != EltLigne && e != EltBlanc && e != EltTitre);
    EXPECT_EQ(EltTitre->Nom, "");
    def->hide();
    states->hide();
    reread();
    ASSERT_NE(stateNamed("Synthese"), nullptr);
    // Names of elements come from the dictionary after a calculation; the numbers, the
    // title and the decimals from the file.
    // Shown again, the layout lines have their names back.
    def->openOn(stateNamed("Synthese"), stateNamed("Synthese")->Categorie, 20, true);
    std::vector<LineView> read = lines(*stateNamed("Synthese"));
    read[1].name = "Ble";
    EXPECT_EQ(read, expected);
    EXPECT_EQ(column(2), (std::vector<std::string>{"Produits 2024", "", "_______", ""}));
    EXPECT_EQ(column(4), (std::vector<std::string>{"Titre", "", "Mise En Forme", "Mise En Forme"}));
}

TEST_F(StateWindows, StoreRefusesARowWithoutNameAndKeepsTheGrid) {
    makeState("Vide");
    at(2, 1);
    service(OutputStateEditor::Title);  // left empty
    at(2, 2);
    service(OutputStateEditor::BlankLine);  // needs no name
    at(2, 3);
    def->BtBnStockerClick();
    ASSERT_EQ(tarvel::errorLog().lines(), std::vector<std::string>{"Pas de Nom ligne 1 "});
    EXPECT_TRUE(def->LabelModifieVisible());
    EXPECT_EQ(stateNamed("Vide")->LesElts->Nbelt, 0);
    EXPECT_EQ(column(4), (std::vector<std::string>{"Titre", "Mise En Forme"}));
    // No to the store's question brings the state back as stored.
    at(2, 1);
    g().userType("Titre 1");
    at(2, 3);
    ScriptedDialogs d;
    d.then(Answer::No);
    def->BtBnStockerClick();
    EXPECT_TRUE(column(2).empty());
    EXPECT_FALSE(def->LabelModifieVisible());
}

TEST_F(StateWindows, EachCloseAnswer) {
    ASSERT_NO_FATAL_FAILURE(composeFourLines());
    CL_EtatSortie* s = stateNamed("Synthese");
    {  // Cancel: the window stays with its rows.
        ScriptedDialogs d;
        d.then(Answer::Cancel);
        EXPECT_FALSE(def->close());
        EXPECT_TRUE(def->isVisible());
        EXPECT_EQ(column(2).size(), 4u);
        EXPECT_EQ(s->LesElts->Nbelt, 0);
    }
    {  // No: the state as stored is shown again.
        ScriptedDialogs d;
        d.then(Answer::No);
        EXPECT_TRUE(def->close());
        EXPECT_EQ(s->LesElts->Nbelt, 0);
        EXPECT_TRUE(column(2).empty());
    }
    def->ouvrir(s, s->Categorie, 20, true);
    at(2, 1);
    service(OutputStateEditor::Rule);
    at(2, 2);
    {  // Yes: into the state, not into the file.
        ScriptedDialogs d;
        d.then(Answer::Yes);
        EXPECT_TRUE(def->close());
        ASSERT_EQ(s->LesElts->Nbelt, 1);
        EXPECT_EQ((*s->LesElts)[0]->NoItemElt, CL_Elt::LayoutRule);
    }
    reread();
    EXPECT_EQ(stateNamed("Synthese")->LesElts->Nbelt, 0);
    // Read-only: closes without a question, and what was typed is dropped at the next opening.
    s = stateNamed("Synthese");
    def->ouvrir(s, s->Categorie, 20, false);
    at(2, 1);
    g().userType("x");
    at(2, 2);
    ScriptedDialogs none;
    EXPECT_TRUE(def->close());
    def->openOn(s, s->Categorie, 20, false);
    EXPECT_TRUE(column(2).empty());
}

TEST_F(StateWindows, ServiceListInsertsDeletesAndReplacesAfterAsking) {
    ASSERT_NO_FATAL_FAILURE(composeFourLines());
    // Insert above the rule: a blank row without a line.
    at(2, 2);
    service(OutputStateEditor::Insert);
    EXPECT_EQ(g().Cells(2, 3), "_______");
    EXPECT_EQ(g().Cells(0, 3), "3");
    EXPECT_EQ(def->lineOfRow(2), nullptr);
    EXPECT_TRUE(g().rowIsBlank(2, 1));
    // Delete the element's row: No keeps it, Yes takes it out and renumbers.
    at(2, 1);
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        service(OutputStateEditor::DeleteRow);
    }
    EXPECT_EQ(g().Cells(2, 1), "Ble");
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        def->BtSupClick();
    }
    EXPECT_EQ(g().Cells(2, 1), "");
    EXPECT_EQ(g().Cells(2, 2), "_______");
    EXPECT_EQ(g().Cells(0, 2), "2");
    // A layout line on a filled row asks first.
    at(2, 2);
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        service(OutputStateEditor::BlankLine);
    }
    EXPECT_EQ(def->lineOfRow(2)->NoItemElt, CL_Elt::LayoutRule);
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        service(OutputStateEditor::BlankLine);
    }
    EXPECT_EQ(def->lineOfRow(2)->NoItemElt, 104);
    EXPECT_NE(def->lineOfRow(2), EltBlanc);
    // Typed text in an empty row is a title; a row with only decimals an empty one;
    // the blank row left by the insertion goes.
    at(2, 5);
    g().userType("Charges");
    at(5, 6);
    g().userType("1");
    at(2, 1);
    def->DeGrille(g());
    CL_EtatSortie* s = stateNamed("Synthese");
    const std::vector<LineView> expected = {{0, 102, -1, 104, 0, ""},
                                            {1, 102, -1, 104, 0, ""},
                                            {2, 102, -1, 105, 0, "Produits 2024"},
                                            {3, 102, -1, 105, 0, "Charges"},
                                            {4, 102, -1, 105, 1, ""}};
    EXPECT_EQ(lines(*s), expected);
    ScriptedDialogs d;
    d.then(Answer::No);
    def->close();
}

TEST_F(StateWindows, NothingChangesWhileNotModifiableAndDecimalsAreZeroToTwo) {
    ASSERT_NO_FATAL_FAILURE(composeFourLines());
    at(5, 1);
    EXPECT_EQ(g().userKeyPress('3'), 0);
    EXPECT_EQ(g().userKeyPress('1'), '1');
    ScriptedDialogs d;
    d.then(Answer::Yes);
    def->BtBnStockerClick();
    CL_EtatSortie* s = stateNamed("Synthese");
    def->openOn(s, s->Categorie, 20, false);
    EXPECT_FALSE(def->BtClasser->isEnabled());
    at(5, 1);
    EXPECT_EQ(g().userKeyPress('1'), 0);
    at(2, 2);
    service(OutputStateEditor::Title);
    def->BtSupClick();
    pickBle();
    EXPECT_EQ(def->lineOfRow(2)->NoItemElt, CL_Elt::LayoutRule);
    EXPECT_FALSE(def->LabelModifieVisible());
    // The comparison series show neither ordering nor printing.
    def->openOn(s, s->Categorie, 28, true);
    EXPECT_FALSE(def->BtClasser->isVisibleTo(def));
    EXPECT_FALSE(def->BtBnResultat->isVisibleTo(def));
    def->openOn(s, s->Categorie, 20, true);
    EXPECT_TRUE(def->BtClasser->isVisibleTo(def));
    // Printing is not there yet: its button waits for it.
    EXPECT_FALSE(def->BtBnResultat->isEnabled());
}

// The decimals of a line are 0, 1 or 2 however they came into the cell (a paste): any
// other text is refused at the store with its reason, and the line keeps its decimals.
TEST_F(StateWindows, DecimalsThatAreNotZeroToTwoAreRefusedAtTheStore) {
    ASSERT_NO_FATAL_FAILURE(composeFourLines());
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        def->BtBnStockerClick();
    }
    CL_EtatSortie* s = stateNamed("Synthese");
    ASSERT_EQ(s->LesElts->Nbelt, 4);
    for (const char* pasted : {"12", "abc", "-1", "1.5"}) {
        SCOPED_TRACE(pasted);
        g().setCell(5, 1, pasted);
        def->showModified(true);
        ScriptedDialogs d;
        d.okToEveryMessage();
        def->BtBnStockerClick();
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(std::make_pair(g().Col(), g().Row()), std::make_pair(5, 1));
        EXPECT_EQ((*s->LesElts)[0]->Digits, 2);
        EXPECT_TRUE(def->LabelModifieVisible());
    }
}

TEST_F(StateWindows, HerdFigureLinesEachShowTheirOwnName) {
    auto* kind = new CL_Bestiaux;
    kind->Nom = "Vaches";
    V_Bestiaux.insNouveau(kind);
    auto* state = new CL_EtatSortie;
    state->Nom = "Troupeau";
    state->NoCategorie = V_CatEtatSortie[0]->No;
    state->Categorie = V_CatEtatSortie[0];
    for (int i = 0; i < 24; ++i) {
        auto* e = new CL_Elt;
        e->Nature = 40;
        e->NoCateg = CL_Elt::Effectifs + i % 6;
        e->NoItemElt = kind->No;
        state->LesElts->insNouveau(e);
    }
    V_EtatSortie.insNouveau(state);
    def->openOn(state, state->Categorie, 20, false);
    EXPECT_EQ((*state->LesElts)[20]->Nom, "Vaches  Eff Achet\xE9s");
    EXPECT_EQ((*state->LesElts)[23]->Nom, "Vaches  Val Inv");
    EXPECT_EQ(g().Cells(3, 24), "Val Inv");
    EXPECT_EQ(g().Cells(2, 24), "Vaches");
}

TEST_F(StateWindows, ManagerNamesCopiesDeletesAndKeepsARefusingEditor) {
    makeState("Un");
    CL_EtatSortie* un = stateNamed("Un");
    ASSERT_NE(un, nullptr);
    EXPECT_EQ(def->Etat(), un);
    at(2, 1);
    service(OutputStateEditor::Rule);
    at(2, 2);
    {  // The editor keeps its edits: the tree's click stops there.
        ScriptedDialogs d;  // no name is asked
        d.then(Answer::Cancel);
        states->click(createEntryUnder(states->Tree, "Marges"));
        EXPECT_EQ(V_EtatSortie.Nbelt, 1);
        EXPECT_TRUE(def->isVisible());
        EXPECT_EQ(def->Etat(), un);
    }
    {  // Copy after Yes to the editor's question: the copy holds the stored line.
        ScriptedDialogs d;
        d.then(Answer::Yes).type("Un");  // the name is taken
        d.okToEveryMessage();
        states->BtAtelierCopierClick();
        EXPECT_EQ(V_EtatSortie.Nbelt, 1);
        EXPECT_EQ(d.shown.back().text, tarvel::ui::StateManagerEditor::text("L_Existe"));
    }
    {
        ScriptedDialogs d;
        d.type("Copie");
        states->BtAtelierCopierClick();
    }
    CL_EtatSortie* copie = stateNamed("Copie");
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->LesElts->Nbelt, 1);
    EXPECT_NE((*copie->LesElts)[0], (*un->LesElts)[0]);
    EXPECT_EQ(def->Etat(), copie);
    EXPECT_EQ(treeLines(states->Tree),
              (std::vector<std::string>{"Marges", "  Un", "  Copie", "  [...]", "[...]"}));
    // Deleting the state shown: the editor lets go of it.
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        states->BtAtelierSupprimer->click();  // acts on the state, not on an activity
    }
    EXPECT_EQ(stateNamed("Copie"), nullptr);
    EXPECT_EQ(def->Etat(), nullptr);
    // A rename reaches the file only with the next store of the whole file.
    states->click(nodeNamed(states->Tree, "Un"));
    {
        ScriptedDialogs d;
        d.type("Premier");
        states->BtAtelierModifNom->click();
    }
    EXPECT_EQ(un->Nom, "Premier");
    def->hide();
    reread();
    EXPECT_NE(stateNamed("Un"), nullptr);
    // The file read again: the window lets go of the state it showed.
    def->FormActivate();
    EXPECT_EQ(def->Etat(), nullptr);
    EXPECT_TRUE(column(2).empty());
}

TEST_F(StateWindows, CategoryCopyAndOrderAnsweredNoKeepTheFormerOrder) {
    makeState("Un");
    {
        ScriptedDialogs d;
        d.type("Deux");
        states->click(createEntryUnder(states->Tree, "Marges"));
    }
    def->hide();
    {
        ScriptedDialogs d;
        d.type("Marges bis");
        states->click(nodeNamed(states->Tree, "Marges"));
        states->BtCatCopierClick();
    }
    EXPECT_EQ(treeLines(states->Tree), (std::vector<std::string>{"Marges", "  Un", "  Deux", "  [...]", "Marges bis",
                                                                 "  Un", "  Deux", "  [...]", "[...]"}));
    // Deux before Un, then No to the question: the former order stays.
    states->BtClasserClick();
    states->Tree.setSelected(nodeNamed(states->Tree, "Deux", "Marges"));
    states->BtClHautClick();
    {
        ScriptedDialogs d;
        d.then(Answer::No);
        EXPECT_TRUE(states->close());
    }
    EXPECT_EQ(V_EtatSortie[0]->Nom, "Un");
    openStates();
    states->BtClasserClick();
    states->Tree.setSelected(nodeNamed(states->Tree, "Deux", "Marges"));
    states->BtClHautClick();
    {
        ScriptedDialogs d;
        d.then(Answer::Yes);
        EXPECT_TRUE(states->close());
    }
    reread();
    EXPECT_EQ(V_EtatSortie[0]->Nom, "Deux");
    EXPECT_EQ(V_EtatSortie[1]->Nom, "Un");
}

TEST_F(StateWindows, ComparisonSeriesTakeTheirElementNamesWhenTheirManagerOpens) {
    auto* cat = new CL_Categorie;
    cat->Nom = "Series";
    V_CatSerieComp.insNouveau(cat);
    auto* serie = new CL_EtatSortie;
    serie->Nom = "Comparer";
    serie->NoCategorie = cat->No;
    auto* line = new CL_Elt;
    line->Nature = 0;
    line->NoCateg = 4;
    line->NoItemElt = 7;
    serie->LesElts->insNouveau(line);
    V_SerieComp.insNouveau(serie);
    V_Elt.insNouveau(new CL_Elt(*ble));
    tarvel::ui::ManagerRequest r;
    r.nature = 28;
    r.clearInitialised = true;
    series->openFrom(r);
    EXPECT_EQ(line->Nom, "Ble");
    EXPECT_EQ(line->NomCat, "Cereales");
    EXPECT_EQ(dico->Mode, 28);
    EXPECT_EQ(treeLines(series->Tree), (std::vector<std::string>{"Series", "  Comparer", "  [...]", "[...]"}));
    // The output states are another name space.
    ScriptedDialogs d;
    d.okToEveryMessage().type("Comparer");
    series->click(createEntryUnder(series->Tree, "Series"));
    EXPECT_EQ(stateNamed("Comparer"), nullptr);
    EXPECT_EQ(V_SerieComp.Nbelt, 1);
}

}  // namespace
