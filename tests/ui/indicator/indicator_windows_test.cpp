#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QElapsedTimer>
#include <memory>
#include <string>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>

#include "calc/CL_Compil.h"
#include "common/error_log.h"
#include "dico/TLBChoixFrm.h"
#include "dico/TTVDicoFrm.h"
#include "forms/dictionary_picks.h"
#include "model/CL_Elt.h"
#include "indicator/TGereIndicFrm.h"
#include "indicator/TIndicateurFrm.h"
#include "indicator/indicator_windows.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Indicateur.h"
#include "model/DataSet.h"
#include "notes/TNoteAgriFrm.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "qt/tree_view.h"
#include "qt/qt_text.h"
#include "shell/DashboardWindow.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"
#include "tree_model.h"

using tarvel::Dialogs;
using tarvel::platform::TreeNode;

namespace {

TreeNode* nodeNamed(const tarvel::platform::TreeModel& tree, const std::string& text) {
    for (TreeNode* n : tree.nodesInOrder())
        if (n->Text() == text) return n;
    return nullptr;
}

std::vector<std::string> treeLines(const tarvel::platform::TreeModel& tree) {
    std::vector<std::string> out;
    for (TreeNode* n : tree.nodesInOrder()) out.push_back((n->Parent() ? "  " : "") + n->Text());
    return out;
}

// A new data file with a current farm starting in 2020, the manager and the editor
// wired as the program wires them, with the output table and the chart.
class IndicatorWindows : public NewDataFile {
protected:
    std::unique_ptr<TForme01Frm> table;
    std::unique_ptr<TResGraphFrm> chart;
    std::unique_ptr<TIndicateurFrm> editor;
    std::unique_ptr<TGereIndicFrm> manager;
    CL_Agriculteur* farm = nullptr;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        Compil->DiagnosticPath.clear();
        // The family name formulas give indicators.
        ES->Textes.LesTitresPoste[12] = "Indicateurs";
        ES->creerPostes();
        farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        farm->DefSim->An_0 = 2020;
        V_Agriculteur.insNouveau(farm);
        AgriEnCours = farm;
        table = std::make_unique<TForme01Frm>();
        chart = std::make_unique<TResGraphFrm>();
        editor = std::make_unique<TIndicateurFrm>();
        editor->outputTable = table.get();
        editor->chart = chart.get();
        manager = std::make_unique<TGereIndicFrm>();
        tarvel::ui::wireIndicatorWindows(*manager, *editor);
        openManager();
    }
    void TearDown() override {
        manager.reset();
        editor.reset();
        chart.reset();
        table.reset();
        NewDataFile::TearDown();
    }
    void openManager() {
        tarvel::ui::ManagerRequest r;
        r.nature = 19;
        r.clearInitialised = true;
        r.title = "Indicateur";
        manager->openFrom(r);
    }
    TreeNode* node(const std::string& text) const { return nodeNamed(manager->Tree, text); }
    TreeNode* createUnder(const std::string& category) const {
        TreeNode* n = node(category);
        return n ? n->Item(n->Count() - 1) : nullptr;
    }
    tarvel::ui::IndicatorEditor& ed() { return editor->editor(); }
    void type(const std::string& text) { editor->Edit->setPlainText(tarvel::qt::toQString(text)); }
    std::string shownText() const { return tarvel::qt::fromQString(editor->Edit->toPlainText()).text; }

    // Category "Eco" made through the window, then indicator "Double" typed "2 * 3" and kept.
    void makeKeptIndicator() {
        ScriptedDialogs d;
        d.type("Eco").type("Double");
        manager->click(manager->Tree.Top(manager->Tree.TopCount() - 1));
        manager->click(createUnder("Eco"));
        ASSERT_TRUE(editor->isVisible());
        type("2 * 3");
        d.then(Dialogs::Answer::Yes);
        ASSERT_TRUE(editor->Fermer());
    }
};

TEST_F(IndicatorWindows, MadeIndicatorIsComputedShownAsTableAndCurveStoredAndReadBack) {
    ScriptedDialogs d;
    d.type("Eco").type("Annees");
    manager->click(manager->Tree.Top(manager->Tree.TopCount() - 1));
    manager->click(createUnder("Eco"));
    ASSERT_TRUE(editor->isVisible());
    // In front of the manager (a screen without windows activates none).
    if (QGuiApplication::platformName() != "offscreen") {
        QElapsedTimer waited;
        waited.start();
        while (QApplication::activeWindow() != editor.get() && waited.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(QApplication::activeWindow(), editor.get());
    }
    EXPECT_FALSE(editor->LabelModifie->isVisible());  // a new indicator starts writable, nothing typed
    EXPECT_FALSE(editor->Edit->isReadOnly());
    EXPECT_EQ(editor->LabIndicateur->text(), "Annees");
    EXPECT_EQ(V_Indicateur.Nbelt, 0);

    type("N * 10 + 1");
    editor->BtBnResultatClick();
    EXPECT_EQ(V_Indicateur.Nbelt, 0);  // trying it on the farm inserts nothing
    EXPECT_EQ(table->Origine, "indicateur");
    EXPECT_EQ(table->windowTitle(), "Indicateur: Annees");
    EXPECT_EQ(table->Grille0.Cells(0, 1), "Annees");
    EXPECT_EQ(table->Grille0.Cells(1, 0).find("2020") != std::string::npos, true);
    EXPECT_EQ(table->Grille0.Cells(1, 1), "11");  // N counts the years from 1
    EXPECT_EQ(table->Grille0.Cells(10, 1), "101");

    editor->BtBnCourbeClick();
    ASSERT_EQ(chart->LBGauche.size(), 1u);
    EXPECT_EQ(chart->LBGauche[0].label, "Annees");
    EXPECT_EQ(chart->LBGauche[0].values[9], 101);
    EXPECT_EQ(chart->An0, 2020);
    EXPECT_TRUE(chart->isVisible());

    d.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor->Fermer());
    EXPECT_FALSE(editor->isVisible());
    ASSERT_EQ(V_Indicateur.Nbelt, 1);
    EXPECT_EQ(manager->Indicateur(), V_Indicateur[0]);
    EXPECT_NE(node("Annees"), nullptr);

    // The manager wrote the file: read back, the printed text and the same values.
    reread();
    ASSERT_EQ(V_Indicateur.Nbelt, 1);
    ASSERT_EQ(V_CatIndic.Nbelt, 1);
    CL_Indicateur* ind = V_Indicateur[0];
    EXPECT_EQ(ind->Nom, "Annees");
    EXPECT_EQ(ind->Categorie, V_CatIndic[0]);
    farm = V_Agriculteur.Nbelt ? V_Agriculteur[0] : nullptr;
    ASSERT_NE(farm, nullptr);
    AgriEnCours = farm;
    openManager();
    manager->click(node("Annees"));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_TRUE(editor->Edit->isReadOnly());  // opened from the tree: read-only
    EXPECT_FALSE(editor->LabelModifie->isVisible());
    EXPECT_NE(shownText().find("10"), std::string::npos);
    EXPECT_NE(shownText(), "N * 10 + 1");  // the printer's form
    const CL_Prog* compiled = ind->Prog;
    editor->BtBnResultatClick();
    EXPECT_EQ(ind->Prog, compiled);  // unchanged: not compiled again
    EXPECT_EQ(table->Grille0.Cells(1, 1), "11");
    EXPECT_EQ(table->Grille0.Cells(4, 1), "41");
    EXPECT_EQ(table->Grille0.Cells(10, 1), "101");
    ASSERT_TRUE(editor->Fermer());  // unchanged: no question
}

TEST_F(IndicatorWindows, EachCloseAnswerOfTheEditor) {
    ASSERT_NO_FATAL_FAILURE(makeKeptIndicator());
    CL_Indicateur* ind = V_Indicateur[0];
    const CL_Prog* kept = ind->Prog;
    manager->click(node("Double"));
    const std::string printed = shownText();

    ScriptedDialogs d;
    // Cancel: the window stays with the text as typed.
    editor->RGModifiableOui->click();
    type("4 * 5");
    d.then(Dialogs::Answer::Cancel);
    EXPECT_FALSE(editor->Fermer());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(shownText(), "4 * 5");
    EXPECT_TRUE(editor->LabelModifie->isVisible());

    // Yes on a text that does not compile: open, the error log says why, the program stays.
    type("4 * (5");
    tarvel::errorLog().clear();
    d.then(Dialogs::Answer::Yes);
    EXPECT_FALSE(editor->Fermer());
    EXPECT_TRUE(editor->isVisible());
    EXPECT_FALSE(tarvel::errorLog().lines().empty());
    EXPECT_EQ(ind->Prog, kept);

    // The manager never replaces an editor that refused to close.
    d.then(Dialogs::Answer::Cancel);
    manager->click(node("Eco"));
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(ed().indicator(), ind);
    EXPECT_EQ(shownText(), "4 * (5");

    // No, after trying a change on the farm: the previous formula comes back.
    type("4 * 5");
    editor->BtBnResultatClick();
    EXPECT_EQ(table->Grille0.Cells(1, 1), "20");
    d.then(Dialogs::Answer::No);
    EXPECT_TRUE(editor->Fermer());
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(ind->Prog, kept);
    manager->click(node("Double"));
    EXPECT_EQ(shownText(), printed);

    // Yes: the new formula is kept and written.
    editor->RGModifiableOui->click();
    type("7");
    d.then(Dialogs::Answer::Yes);
    EXPECT_TRUE(editor->Fermer());
    EXPECT_NE(ind->Prog, kept);
    reread();
    ASSERT_EQ(V_Indicateur.Nbelt, 1);
    std::vector<float> out(10);
    ASSERT_TRUE(Compil->Calcul(V_Indicateur[0]->Prog, 0, 10, out.data()));
    EXPECT_EQ(out[0], 7);
}

TEST_F(IndicatorWindows, NewOrCopiedIndicatorClosedWithNoIsDroppedAndNeverInserted) {
    ASSERT_NO_FATAL_FAILURE(makeKeptIndicator());
    ScriptedDialogs d;
    // Closed before anything is typed: nothing is asked, nothing kept.
    d.type("Vide");
    manager->click(createUnder("Eco"));
    ASSERT_TRUE(ed().isNew());
    EXPECT_TRUE(editor->Fermer());
    EXPECT_EQ(V_Indicateur.Nbelt, 1);
    EXPECT_EQ(ed().indicator(), nullptr);

    d.type("Nouveau");
    manager->click(createUnder("Eco"));
    ASSERT_TRUE(ed().isNew());
    type("1");
    // A calculation from the editor neither inserts it nor changes what marks it new.
    editor->BtBnCourbeClick();
    EXPECT_TRUE(ed().isNew());
    EXPECT_EQ(V_Indicateur.Nbelt, 1);
    d.then(Dialogs::Answer::No);
    EXPECT_TRUE(editor->Fermer());
    EXPECT_EQ(V_Indicateur.Nbelt, 1);
    EXPECT_EQ(manager->Indicateur(), nullptr);
    EXPECT_EQ(ed().indicator(), nullptr);

    // A copy: same category and formula, read-only, kept on Yes.
    manager->click(node("Double"));
    d.type("Double bis");
    manager->BtAtelierCopierClick();
    ASSERT_TRUE(ed().isNew());
    EXPECT_TRUE(editor->Edit->isReadOnly());
    EXPECT_TRUE(editor->LabelModifie->isVisible());
    d.then(Dialogs::Answer::No);
    EXPECT_TRUE(editor->Fermer());
    EXPECT_EQ(V_Indicateur.Nbelt, 1);
    // Nothing left to copy.
    d.okToEveryMessage();
    manager->BtAtelierCopierClick();
    EXPECT_EQ(d.shown.back().text, "Rien \xe0 copier");
}

TEST_F(IndicatorWindows, NamesDeletionCleaningAndCategoryCopy) {
    ASSERT_NO_FATAL_FAILURE(makeKeptIndicator());
    ScriptedDialogs d;
    d.okToEveryMessage();
    // A name given in any category is refused; another case is a new name.
    d.type("Social").type("Double");
    manager->click(manager->Tree.Top(manager->Tree.TopCount() - 1));
    manager->click(createUnder("Social"));
    EXPECT_EQ(d.shown.back().text, "Il existe d\xe9j\xe0");
    EXPECT_FALSE(editor->isVisible());
    d.type("double");
    manager->click(createUnder("Social"));
    EXPECT_TRUE(ed().isNew());
    type("1");
    d.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor->Fermer());
    ASSERT_EQ(V_Indicateur.Nbelt, 2);

    // Renaming to the same name does nothing; to a free one renames.
    manager->click(node("Double"));
    const size_t before = d.shown.size();
    d.type(" Double ");
    manager->BtIndicModifClick();
    EXPECT_EQ(d.shown.size(), before);
    d.type("Triple");
    manager->BtIndicModifClick();
    EXPECT_EQ(V_Indicateur[0]->Nom, "Triple");
    EXPECT_EQ(editor->LabIndicateur->text(), "Triple");

    // "double" reads "Triple": it is used and cannot be deleted.
    manager->click(node("double"));
    editor->RGModifiableOui->click();
    CL_Elt* triple = nullptr;
    for (CL_Elt* e : V_Elt)
        if (e->Nature == 19 && e->Nom == "Triple") triple = e;
    ASSERT_NE(triple, nullptr);
    type(tarvel::forms::referenceText(*triple) + " + 1");
    d.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor->Fermer());
    manager->click(node("Triple"));
    manager->BtIndicSupprimerClick();
    EXPECT_EQ(d.shown.back().text, " UTILISE ");
    EXPECT_EQ(V_Indicateur.Nbelt, 2);

    // Copying "Eco" copies Triple under its own name into the new category.
    manager->click(node("Eco"));
    d.type("Eco 2");
    manager->BtCatCopierClick();
    ASSERT_EQ(V_Indicateur.Nbelt, 3);
    EXPECT_EQ(V_Indicateur[2]->Nom, "Triple");
    EXPECT_EQ(V_Indicateur[2]->Categorie->Nom, "Eco 2");
    EXPECT_EQ(treeLines(manager->Tree),
              (std::vector<std::string>{"Eco", "  Triple", "  [...]", "Social", "  double", "  [...]", "Eco 2",
                                        "  Triple", "  [...]", "[...]"}));

    // Cleaning "Eco": Triple is used by "double", nothing goes, nothing is written.
    manager->click(node("Eco"));
    d.then(Dialogs::Answer::Yes);
    manager->BtCatNettoyerClick();
    EXPECT_EQ(V_Indicateur.Nbelt, 3);
    // Cleaning "Social": "double" is used by nothing and goes.
    manager->click(node("Social"));
    d.then(Dialogs::Answer::Yes);
    manager->BtCatNettoyerClick();
    EXPECT_EQ(V_Indicateur.Nbelt, 2);
    EXPECT_EQ(node("double"), nullptr);
    reread();
    EXPECT_EQ(V_Indicateur.Nbelt, 2);
}

// A double click on "[...]" under a category, as a user gives it in the tree: its
// first click asks the name and opens the editor on the new indicator; the second
// neither closes it nor asks again. A double click on an indicator opens it once.
TEST_F(IndicatorWindows, ADoubleClickOnTheNewEntryOpensTheEditorOnTheNewIndicator) {
    ScriptedDialogs d;
    d.type("Eco");
    manager->click(manager->Tree.Top(manager->Tree.TopCount() - 1));
    manager->show();
    auto doubleClick = [this](TreeNode* n) {
        ASSERT_NE(n, nullptr);
        if (n->Parent()) manager->Tree.Expand(n->Parent());
        QApplication::processEvents();
        const QModelIndex index = manager->TV->itemModel()->indexOf(n);
        manager->TV->scrollTo(index);
        // Its first click, then the second, which the view takes as the double click.
        const QPoint at = manager->TV->visualRect(index).center();
        QTest::mouseClick(manager->TV->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(manager->TV->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    // The editor in front of the manager the second click landed on (a screen
    // without windows activates none).
    auto expectEditorInFront = [this] {
        if (QGuiApplication::platformName() == "offscreen") return;
        QElapsedTimer waited;
        waited.start();
        while (QApplication::activeWindow() != editor.get() && waited.elapsed() < 3000)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(QApplication::activeWindow(), editor.get());
    };
    d.type("Marge brute");
    ASSERT_NO_FATAL_FAILURE(doubleClick(createUnder("Eco")));
    ASSERT_TRUE(editor->isVisible());
    ASSERT_TRUE(ed().isNew());
    expectEditorInFront();
    EXPECT_EQ(editor->LabIndicateur->text(), "Marge brute");
    EXPECT_FALSE(editor->Edit->isReadOnly());
    type("N * 2");
    d.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor->Fermer());
    ASSERT_EQ(V_Indicateur.Nbelt, 1);

    ASSERT_NO_FATAL_FAILURE(doubleClick(node("Marge brute")));
    ASSERT_TRUE(editor->isVisible());
    expectEditorInFront();
    EXPECT_EQ(ed().indicator(), V_Indicateur[0]);
    EXPECT_TRUE(editor->Edit->isReadOnly());
    manager->hide();
}

TEST_F(IndicatorWindows, OrderFromTheTreeOnlyWhenTheUserSaysYes) {
    ASSERT_NO_FATAL_FAILURE(makeKeptIndicator());
    ScriptedDialogs d;
    d.type("Social");
    manager->click(manager->Tree.Top(manager->Tree.TopCount() - 1));
    for (auto answer : {Dialogs::Answer::No, Dialogs::Answer::Yes}) {
        manager->BtClasserClick();
        manager->Tree.setSelected(node("Social"));
        manager->BtClHautClick();
        d.then(answer);
        ASSERT_TRUE(manager->FormCloseQuery());
        EXPECT_EQ(V_CatIndic[0]->Nom, answer == Dialogs::Answer::Yes ? "Social" : "Eco");
        openManager();
    }
    reread();
    EXPECT_EQ(V_CatIndic[0]->Nom, "Social");
}

TEST_F(IndicatorWindows, EditorCommandsAndPickers) {
    ASSERT_NO_FATAL_FAILURE(makeKeptIndicator());
    manager->click(node("Double"));
    ScriptedDialogs d;
    // Read-only: "NETTOYER" asks nothing and the pickers write nothing.
    editor->BtBnVideToutClick();
    EXPECT_FALSE(editor->writable());
    editor->RGModifiableOui->click();
    EXPECT_TRUE(editor->writable());
    editor->formulaText.appendReference(" + 1");
    EXPECT_EQ(shownText().substr(shownText().size() - 4), " + 1");
    EXPECT_TRUE(editor->LabelModifie->isVisible());
    d.then(Dialogs::Answer::No);
    editor->BtBnVideToutClick();
    EXPECT_FALSE(shownText().empty());
    d.then(Dialogs::Answer::Yes);
    editor->BtBnVideToutClick();
    EXPECT_TRUE(shownText().empty());
    // The printout and the notes wait for their windows.
    EXPECT_FALSE(editor->BtBnImp->isEnabled());
    EXPECT_FALSE(editor->BtBnNotes->isEnabled());
    // Without a farm the results refuse.
    AgriEnCours = nullptr;
    d.okToEveryMessage();
    type("3");
    editor->BtBnResultatClick();
    EXPECT_EQ(d.shown.back().text, "Pas d'agriculteur s\xe9lectionn\xe9");
    d.then(Dialogs::Answer::No);
    EXPECT_TRUE(editor->Fermer());
}

// The notes of a new indicator wait until it is kept: the button says so and the
// notes window holds nothing the editor may free.
TEST_F(IndicatorWindows, NotesOfANewIndicatorWaitUntilItIsKept) {
    ASSERT_NO_FATAL_FAILURE(makeKeptIndicator());
    TNoteAgriFrm notes;
    editor->editNotes = [&notes](CL_Indicateur* ind) {
        if (ind) notes.openOn(*ind, ind->Nom);
    };
    editor->refreshHooks();
    ScriptedDialogs d;
    d.okToEveryMessage();
    d.type("Neuf");
    manager->click(createUnder("Eco"));
    ASSERT_TRUE(ed().isNew());
    editor->BtBnNotesClick();
    EXPECT_EQ(d.shown.back().text, "L_PasStocke");
    EXPECT_FALSE(notes.isVisible());
    EXPECT_EQ(notes.editor().held(notes.editor().objects.indicator), nullptr);
    // Kept, it has notes like any other.
    type("1");
    d.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor->Fermer());
    CL_Indicateur* kept = V_Indicateur.trouveNom("Neuf");
    ASSERT_TRUE(kept);
    manager->click(node("Neuf"));
    editor->BtBnNotesClick();
    EXPECT_TRUE(notes.isVisible());
    EXPECT_EQ(notes.editor().held(notes.editor().objects.indicator), kept);
    notes.hide();
}

}  // namespace

namespace {

TEST_F(IndicatorWindows, OpeningComputesTheSetShownOrElseTheCurrentFarm) {
    int setsComputed = 0;
    manager->computeSet = [&setsComputed] {
        ++setsComputed;
        return true;
    };
    delete farm->Resultat;
    farm->Resultat = nullptr;
    auto* set = new CL_Ensemble;
    V_Ensemble.insNouveau(set);
    EnsembleEnCours = set;
    ModeResultat = 3;
    openManager();
    EXPECT_EQ(setsComputed, 1);
    EXPECT_EQ(farm->Resultat, nullptr);
    ModeResultat = 18;
    openManager();
    EXPECT_EQ(setsComputed, 1);
    EXPECT_NE(farm->Resultat, nullptr);
}

}  // namespace
