/*
 * Drives the species manager through its tree, where species are the first level, activities sit
 * beneath them and "[...]" entries create new ones. Typed names and answers are queued in
 * ScriptedDialogs, so they must be queued in the order the clicks ask for them. Results are read
 * from the global V_Espece and V_Perenne and from the tree's text; the last test reads back an
 * exported CSV file instead.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "forms/TQuelExcelCSVFrm.h"

#include <string>
#include <vector>

#include "activity/TGereEspeceFrm.h"
#include "activity_test_support.h"
#include "common/error_log.h"
#include "model/CL_Atelier.h"
#include "datafile/CL_ES.h"
#include "model/CL_Espece.h"
#include "model/DataSet.h"
#include "shell/DashboardWindow.h"
#include "support/scripted_dialogs.h"
#include "support/french_tables.h"

using tarvel::Dialogs;
using tarvel::platform::TreeNode;

namespace {

// A new data file with two species, the first with one phase more since its
// activity was made, and the species manager on it.
class SpeciesManager : public NewDataFile {
protected:
    std::unique_ptr<TGereEspeceFrm> m;
    std::vector<CL_Atelier*> opened;
    CL_Espece* pommier = nullptr;
    CL_Espece* vigne = nullptr;

    void SetUp() override {
        // A fatal failure in the base SetUp returns only from that function; the macro makes this
        // one stop as well.
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        // Leaves only the two species made below, so counts, indices and tree lines can be
        // compared exactly.
        V_Espece.purge();
        pommier = species("Pommier", 2);
        vigne = species("Vigne", 3);
        m = std::make_unique<TGereEspeceFrm>();
        // Records the activities to be opened instead of showing an editor.
        m->openActivityEditor = [this](CL_Atelier* a, CL_Categorie*, int) { opened.push_back(a); };
        tarvel::ui::ManagerRequest r;
        r.nature = 16;
        r.clearInitialised = true;
        m->openFrom(r);
    }
    void TearDown() override {
        // The window goes before the base class tears down what it set up.
        m.reset();
        NewDataFile::TearDown();
    }
    static CL_Espece* species(const std::string& name, int phases) {
        auto* e = new CL_Espece;
        e->Nom = name;
        e->DebAmor = 3;
        e->DurAmor = 12;
        // Fills only the used slots with odd numbers: two phases give 1, 3 and three give 1, 3, 5.
        for (int j = 0; j < phases; ++j) e->Phase[j] = 1 + 2 * j;
        e->NbPhase = phases;
        V_Espece.insNouveau(e);
        return e;
    }
    std::vector<std::string> lines() const { return treeLines(m->Tree); }
    TreeNode* node(const std::string& text) const { return nodeNamed(m->Tree, text); }
    TreeNode* createChild(const std::string& species) const { return createEntryUnder(m->Tree, species); }
};

TEST_F(SpeciesManager, NewPerennialFollowsItsSpeciesAndOpens) {
    EXPECT_EQ(lines(), (std::vector<std::string>{"Pommier", "  [...]", "Vigne", "  [...]", "[...]"}));
    ScriptedDialogs d;
    d.type("Golden");
    {
        // French applies only to this click; later captions are compared as bare keys such as
        // "L_ARevoir".
        FrenchTables french;
        m->click(createChild("Pommier"));
    }
    ASSERT_EQ(d.asked.size(), 1u);
    EXPECT_EQ(d.asked[0].caption, "Pommier : nouvel atelier");
    ASSERT_EQ(V_Perenne.Nbelt, 1);
    CL_Atelier* golden = V_Perenne[0];
    EXPECT_EQ(golden->Nature, 16);
    // An activity has one phase more than its species: 2 gives 3 here, and 3 gives 4 further down.
    EXPECT_EQ(golden->NbPhase, 3);
    EXPECT_EQ(golden->DurAmor, 12);
    EXPECT_EQ(golden->Espece, pommier);
    EXPECT_EQ(opened, std::vector<CL_Atelier*>{golden});
    EXPECT_EQ(lines()[1], "  Golden");

    // A phase more in the species: the activity follows once, after saying so.
    pommier->Phase[2] = 9;
    pommier->NbPhase = 3;
    d.okToEveryMessage();
    m->click(node("Golden"));
    EXPECT_EQ(golden->NbPhase, 4);
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_EQ(d.shown[0].caption, "L_ARevoir");
    m->click(node("Golden"));
    // The phases already agree on this second click, so no further message is added.
    EXPECT_EQ(d.shown.size(), 1u);
}

TEST_F(SpeciesManager, CopyTakesTheActivitiesAndAUsedNameCopiesNothing) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    // Two names for the new activities, then a refused and an accepted name for the copies.
    d.type("Golden").type("Gala").type("Vigne").type("Pommier bio");
    m->click(createChild("Pommier"));
    m->click(createChild("Pommier"));
    m->click(node("Pommier"));
    m->BtCatCopierClick();  // "Vigne" exists
    EXPECT_EQ(V_Espece.Nbelt, 2);
    EXPECT_EQ(V_Perenne.Nbelt, 2);
    m->click(node("Pommier"));
    m->BtCatCopierClick();
    ASSERT_EQ(V_Espece.Nbelt, 3);
    // Both activities are duplicated, 2 + 2 = 4, and the copies start at index 2, linked to the
    // new species.
    ASSERT_EQ(V_Perenne.Nbelt, 4);
    EXPECT_EQ(V_Perenne[2]->Espece, V_Espece[2]);
    EXPECT_EQ(V_Espece[2]->NbPhase, 2);
    EXPECT_EQ(lines(), (std::vector<std::string>{"Pommier", "  Golden", "  Gala", "  [...]", "Vigne", "  [...]",
                                                 "Pommier bio", "  Golden", "  Gala", "  [...]", "[...]"}));

    // A species with activities is not deleted; an empty one is, after the question.
    m->click(node("Pommier bio"));
    m->BtCatSupprimerClick();
    EXPECT_EQ(V_Espece.Nbelt, 3);
    d.then(Dialogs::Answer::Yes);
    m->click(node("Vigne"));
    m->BtCatSupprimerClick();
    EXPECT_EQ(V_Espece.Nbelt, 2);
}

TEST_F(SpeciesManager, MovedActivitiesAreStoredOnClose) {
    ScriptedDialogs d;
    d.type("Golden").type("Gala");
    m->click(createChild("Pommier"));
    m->click(createChild("Pommier"));
    m->BtClasserClick();
    m->click(node("Gala"));
    m->BtClHautClick();
    EXPECT_TRUE(m->FormCloseQuery());
    // Gala was created second, at index 1; one move up brings it to index 0.
    EXPECT_EQ(V_Perenne[0]->Nom, "Gala");
}

}  // namespace

namespace {

TEST_F(SpeciesManager, SpreadsheetListsTheSpeciesWithTheirActivities) {
    auto* golden = new CL_Atelier;
    golden->Nom = "Golden";
    golden->Nature = 16;
    golden->Espece = pommier;
    // Inserted without the tree, so the test sets both the species pointer and its number itself.
    golden->NoEspece = pommier->No;
    V_Perenne.insNouveau(golden);
    // The process id keeps test runs going on at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("tarvel-species-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "especes.csv").string();
    TQuelExcelCSVFrm::setFileName(path);
    // The hook must be set before the button is clicked, as it chooses the mode and presses OK in
    // the dialog.
    TQuelExcelCSVFrm::ScriptedRun = [](TQuelExcelCSVFrm& dlg) {
        dlg.setMode(TQuelExcelCSVFrm::MettreAZero);
        dlg.BtBnOKClick();
    };
    ASSERT_FALSE(m->BtBnExcel->isHidden());
    m->BtBnExcel->click();
    // The hook is static and would otherwise still act on dialogs of later tests.
    TQuelExcelCSVFrm::ScriptedRun = nullptr;
    std::ifstream in(path, std::ios::binary);
    const std::string csv((std::istreambuf_iterator<char>(in)), {});
    // Removed before the assertions, so a failed one leaves no directory behind.
    std::filesystem::remove_all(dir);
    const auto from = csv.find("Nom;Categorie;");
    ASSERT_NE(from, std::string::npos) << csv;
    // Compared from the header to the end of the file, so an extra row after Vigne would fail too.
    EXPECT_EQ(csv.substr(from), "Nom;Categorie;\r\nPommier;\r\n   ;Golden;\r\nVigne;\r\n");
}

}  // namespace
