/*
 * Runs the manager and the definition editor together without windows, over real catalogue files
 * in a temporary folder. The two know each other only through callbacks: the manager opens the
 * definition, asks it to close or makes it drop a new procedure, and the definition reports a
 * stored procedure and has the manager write the file. Tests compare the editors' state, the
 * procedures in the data set and the text on disk, since some commands change all of them and
 * others wait for a store. Answers, typed names and file choices are queued before the command
 * that uses them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "datafile/CL_ES.h"
#include "exchange/procedure_catalogue.h"
#include "exchange/procedure_definition_editor.h"
#include "exchange/procedure_manager_editor.h"
#include "model/data_follow.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Procedure.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"

using tarvel::Dialogs;
using tarvel::platform::TreeNode;
using tarvel::ui::ProcedureDefinitionEditor;
using tarvel::ui::ProcedureManagerEditor;
using Answer = tarvel::Dialogs::Answer;

namespace {

// The manager and the definition over a data set whose data file lies in a
// folder of the test's own, wired as the windows wire them.
struct Procedures : ::testing::Test {
    // Members are destroyed in the reverse of this order, so the editors go before the data set
    // and the dialogs they were built with, and the folder goes last.
    TempFolder dir;
    DataSet data;
    tarvel::ErrorLog log;
    ScriptedDialogs dialogs;
    ProcedureManagerEditor manager{editorServices(data, dialogs, log)};
    ProcedureDefinitionEditor definition{editorServices(data, dialogs, log)};
    std::string catalogue;
    int shown = 0;

    void SetUp() override {
        CL_ES& es = attachDataFileObject(data);
        // The data file is only named, not created. Its folder is what gives the catalogue its
        // default place, and one test checks that no command ever creates the data file.
        es.dataFilePath = (dir.path() / "Ferme.tvl").string();
        catalogue = (dir.path() / "Procedures.xml").string();
        manager.showDefinition = [this](CL_Procedure* p, bool modifiable) {
            ++shown;
            definition.open(p, modifiable);
        };
        manager.closeActivityEditor = [this] { return definition.FormCloseQuery(); };
        manager.dropNewInDefinition = [this] { definition.dropNew(); };
        definition.stored = [this](CL_Procedure* p) { manager.procedureStored(p); };
        definition.writeCatalogue = [this] { return manager.EcrireFichier(); };
        manager.Personnaliser();
    }

    // A catalogue file of one category holding one procedure with one element.
    void writeCatalogue(const std::string& file, const std::string& category, const std::string& procedure) {
        // The names are pasted in without escaping, so callers must pass ones free of quotes,
        // ampersands and angle brackets.
        dir.write(file, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<TarvelProcedure>\r\n<categorie nom=\"" +
                            category + "\">\r\n<procedure nom=\"" + procedure +
                            "\">\r\n<fichiers   exe=\"/bin/prog\" donnees=\"/tmp/f.csv\"/>\r\n"
                            "<elt  nom=\"Ble\" categorie=\"C\" famille=\"Produits\" nature=\"Produits\"/>\r\n"
                            "</procedure>\r\n</categorie>\r\n</TarvelProcedure>\r\n");
    }
    void open() {
        // The tree is completed only from a catalogue that was opened. ASSERT_TRUE also requires
        // this helper to return void.
        ASSERT_TRUE(manager.openCatalogue());
        manager.CompleteTV();
    }
    // Gives the first node with this text in tree order, or null. The "[...]" entries share one
    // text, so tests reach them by position instead.
    TreeNode* node(const std::string& text) const {
        for (TreeNode* n : manager.Tree.nodesInOrder())
            if (n->Text() == text) return n;
        return nullptr;
    }
    void click(TreeNode* n) {
        manager.Tree.setSelected(n);
        manager.TVClick();
    }
    std::string fileText() const { return dir.read("Procedures.xml"); }
    CL_Vecteur<CL_Procedure>& procedures() { return procedureCatalogue(data).V_Procedure; }
};

TEST_F(Procedures, AMissingCatalogueIsCreatedEmptyAfterTheDefaultNameIsAccepted) {
    dialogs.then(Answer::Yes).then(Answer::Ok);
    open();
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].text, catalogue);
    EXPECT_TRUE(std::filesystem::exists(catalogue));
    EXPECT_TRUE(manager.Ouvert);
    // Only the entry that makes a category.
    ASSERT_EQ(manager.Tree.TopCount(), 1);
    EXPECT_EQ(manager.Tree.Top(0)->Text(), "[...]");
}

TEST_F(Procedures, ARefusedDefaultNameAndACancelledChoiceReadNothing) {
    // The refusal of the default name is followed by a message to acknowledge and then by the file
    // choice, which is cancelled; the choice asks for a file to open, not to save.
    dialogs.then(Answer::No).then(Answer::Ok).cancelFileChoice();
    EXPECT_FALSE(manager.openCatalogue());
    EXPECT_FALSE(manager.Ouvert);
    EXPECT_FALSE(std::filesystem::exists(catalogue));
    ASSERT_EQ(dialogs.fileDialogs.size(), 1u);
    EXPECT_FALSE(dialogs.fileDialogs[0].save);
}

TEST_F(Procedures, CategoryCommandsRewriteTheCatalogueAtOnceAndNeverTheDataFile) {
    // No catalogue exists at the start, so opening asks for the default name and then gives a
    // message; the same two answers serve wherever a test begins without a file.
    dialogs.then(Answer::Yes).then(Answer::Ok);
    open();
    dialogs.type("Cat A");
    manager.BtCatCreerClick();
    EXPECT_NE(fileText().find("<categorie nom=\"Cat A\">"), std::string::npos);
    click(node("Cat A"));
    dialogs.type("Cat B");
    manager.BtCatModifNomClick();
    EXPECT_NE(fileText().find("<categorie nom=\"Cat B\">"), std::string::npos);
    dialogs.then(Answer::Yes);
    // No node is clicked again after the renaming, so the selection has to stay on the renamed
    // category for this command to find it.
    manager.BtCatSupprimerClick();
    EXPECT_EQ(fileText().find("<categorie"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Ferme.tvl"));
}

// A new procedure is the manager's until it is stored; it starts from the first
// procedure's program and file; the name is checked across every category.
TEST_F(Procedures, ANewProcedureEntersTheCatalogueWhenItsDefinitionIsStored) {
    writeCatalogue("Procedures.xml", "Premiere", "Doubler");
    open();
    dialogs.type("Seconde");
    click(manager.Tree.Top(manager.Tree.TopCount() - 1));  // the last top entry makes a category
    ASSERT_NE(node("Seconde"), nullptr);
    // A category without procedures has only its creating entry, at index 0. With one procedure in
    // it that entry would be at index 1.
    TreeNode* create = node("Seconde")->Item(0);
    ASSERT_EQ(create->Text(), "[...]");
    // "Doubler" belongs to the other category, so the refusal shows that names are compared beyond
    // the category in which the procedure is made.
    dialogs.type("Doubler").then(Answer::Ok);
    click(create);
    EXPECT_EQ(dialogs.shown.back().text, "Il existe d\xe9j\xe0");
    dialogs.type("Tripler");
    // After the refused name the creating entry is still selected, so the button makes the
    // procedure in the same category.
    manager.BtAtelierCreerClick();
    ASSERT_NE(manager.pending(), nullptr);
    // The count stays at 1 while the manager holds the new procedure, and becomes 2 only after the
    // store below.
    EXPECT_EQ(procedures().Nbelt, 1);
    EXPECT_EQ(definition.EdExe, "/bin/prog");
    EXPECT_EQ(definition.EdFichier, "/tmp/f.csv");
    EXPECT_TRUE(definition.Modifiable);
    EXPECT_TRUE(definition.Modifie);
    // A definition without elements cannot be stored, so one row is filled first.
    definition.Grille0.setCell(0, 1, "Orge");
    definition.Grille0.setCell(2, 1, "Produits");
    ASSERT_TRUE(definition.StockerDefinition());
    EXPECT_EQ(manager.pending(), nullptr);
    ASSERT_EQ(procedures().Nbelt, 2);
    EXPECT_EQ(procedures()[1]->Nom, "Tripler");
    // The same flag that a procedure read from the file carries, as the renaming and deleting test
    // shows.
    EXPECT_EQ(procedures()[1]->Flag, 'E');

    // A new session reads the same catalogue.
    DataSet again;
    // Reading into a second data set proves that the file text alone carries the procedure, its
    // category and its element.
    std::string error;
    ASSERT_TRUE(tarvel::exchange::readCatalogueText(again, fileText(), error)) << error;
    const ProcedureCatalogue& read = procedureCatalogue(again);
    ASSERT_EQ(read.V_Procedure.Nbelt, 2);
    EXPECT_EQ(read.V_Procedure[1]->Categorie->Nom, "Seconde");
    ASSERT_EQ(read.V_Procedure[1]->LesElts.Nbelt, 1);
    EXPECT_EQ(read.V_Procedure[1]->LesElts[0]->NomElt, "Orge");
}

TEST_F(Procedures, ANeverStoredProcedureGoesWhenAnotherIsChosen) {
    writeCatalogue("Procedures.xml", "Premiere", "Doubler");
    open();
    dialogs.type("Brouillon");
    click(node("Premiere")->Item(1));  // its "[...]"
    ASSERT_NE(manager.pending(), nullptr);
    EXPECT_EQ(definition.EdProcedure, "Brouillon");
    // Choosing another closes the definition, which has no element to store.
    dialogs.then(Answer::Ok);
    click(node("Doubler"));
    EXPECT_EQ(manager.pending(), nullptr);
    EXPECT_EQ(procedures().Nbelt, 1);
    EXPECT_EQ(definition.EdProcedure, "Doubler");
    // A procedure already in the catalogue opens locked, whereas the new one was open for changes
    // from the start.
    EXPECT_FALSE(definition.Modifiable);
}

TEST_F(Procedures, DeletingRewritesAtOnceRenamingWaitsForTheStore) {
    writeCatalogue("Procedures.xml", "Premiere", "Doubler");
    open();
    click(node("Doubler"));
    EXPECT_FALSE(definition.Modifiable);
    EXPECT_EQ(procedures()[0]->Flag, 'E');
    dialogs.type("Quadrupler");
    manager.BtAtelierModifClick();
    EXPECT_EQ(procedures()[0]->Nom, "Quadrupler");
    // The new name is in memory at once while the file still has the old one; only the deletion
    // below rewrites it.
    EXPECT_NE(fileText().find("Doubler"), std::string::npos);
    EXPECT_TRUE(definition.Modifiable);
    dialogs.then(Answer::Yes);
    manager.BtAtelierSupprimerClick();
    tarvel::model::followAll(data);  // the form framework's step before the next command
    EXPECT_EQ(procedures().Nbelt, 0);
    EXPECT_EQ(definition.Procedure(), nullptr);
    EXPECT_EQ(fileText().find("<procedure"), std::string::npos);
}

// "Les Procedures": another file chosen is read, and later writes go to it.
TEST_F(Procedures, AnotherCatalogueChosenIsReadAndWrittenAfterwards) {
    writeCatalogue("Procedures.xml", "Premiere", "Doubler");
    writeCatalogue("Autres.xml", "Autre", "Diviser");
    open();
    ASSERT_TRUE(manager.forgetCatalogueFile());
    // The chosen name ends in .txt, yet the catalogue used is Autres.xml: the extension is
    // replaced before the file is read.
    dialogs.chooseFile((dir.path() / "Autres.txt").string());
    // The default name exists: nothing is asked, so the choice comes through "No".
    std::filesystem::remove(catalogue);
    dialogs.then(Answer::No).then(Answer::Ok);
    open();
    EXPECT_EQ(manager.NomFichier, (dir.path() / "Autres.xml").string());
    ASSERT_EQ(procedures().Nbelt, 1);
    EXPECT_EQ(procedures()[0]->Nom, "Diviser");
    dialogs.type("Nouvelle");
    manager.BtCatCreerClick();
    EXPECT_NE(dir.read("Autres.xml").find("Nouvelle"), std::string::npos);
    // The first catalogue was removed above, so a write that still went to the old name would
    // bring it back.
    EXPECT_FALSE(std::filesystem::exists(catalogue));
}

TEST_F(Procedures, AnOrderKeptOnClosingReachesTheCatalogue) {
    writeCatalogue("Procedures.xml", "Premiere", "Doubler");
    open();
    dialogs.type("Seconde");
    manager.BtCatCreerClick();
    click(node("Seconde"));
    // Moves "Seconde" above "Premiere" in the tree. The new order reaches the data set and the
    // file when the question asked on closing is answered with Yes.
    ASSERT_TRUE(manager.BtClHautClick());
    dialogs.then(Answer::Yes);
    ASSERT_TRUE(manager.closeQuery());
    EXPECT_EQ(procedureCatalogue(data).V_CatProcedure[0]->Nom, "Seconde");
    EXPECT_LT(fileText().find("Seconde"), fileText().find("Premiere"));
}

}  // namespace
