/*
 * Runs the treasury menu on a real farm, loaded from a copy of the demonstration file and
 * computed, with the windows it would open replaced by callbacks that record a name. Opening the
 * menu on the farm links each results line to its key record; a click then sets up the keys grid
 * or the table and calls one of the callbacks. Closing stores the records and writes the file only
 * if a key changed, which the tests see in the file's time and by reading it back. The farm needs
 * its results before it can be opened.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QAction>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "model/CL_AgriDefSim.h"
#include "forms/editor_services.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_Repart.h"
#include "model/DataSet.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"
#include "treasury/TTresoFrm.h"

using Entry = tarvel::ui::TreasurySession::Entry;
namespace treasury = tarvel::treasury;

namespace {

// The treasury menu on a copy of the demonstration file's cereal farm, computed; every
// window the menu shows is a recorded call.
class TreasuryMenu : public NewDataFile {
protected:
    // Belongs to the program's loaded data, not to the fixture. Reading the file again replaces
    // that data, so a test that does so must look the farm up by name once more.
    CL_Agriculteur* farm = nullptr;
    // Created by hand because it must come after the farm is loaded and computed, and go before
    // the base class takes its data down.
    TTresoFrm* menu = nullptr;
    std::vector<std::string> shown;
    int radioItem = 0;
    bool switchShown = false;

    void SetUp() override {
        // A failed ASSERT only leaves the function it stands in. The wrapper makes this function
        // stop too, where it would otherwise go on with data that was not set up.
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        // copy_file reports an error when the target exists, so the new data file made by the base
        // class has to go first. The reread then replaces the loaded data with the copy's.
        std::filesystem::remove(file);
        std::filesystem::copy_file(TARVEL_DEMO_FILE, file);
        ASSERT_NO_FATAL_FAILURE(reread());
        for (CL_Agriculteur* f : V_Agriculteur)
            if (f->Nom == "Ferme du Moulin") farm = f;
        ASSERT_TRUE(farm);
        compute();
        menu = new TTresoFrm();
        auto& w = menu->session().windows;
        // Returns a callback that appends its own name. Only the pointer to the name is captured,
        // which is enough because string literals live as long as the program.
        auto record = [this](const char* what) { return [this, what] { shown.emplace_back(what); }; };
        w.showKeys = record("keys");
        w.showTree = record("tree");
        w.closeTree = record("tree closed");
        w.showSettings = [this](CL_Agriculteur& f) {
            shown.emplace_back("settings");
            EXPECT_EQ(&f, farm);
        };
        w.showTable = record("table");
        // Both lambdas work on the fixture's members at the moment of the call, so a test can
        // change the radio item between two clicks and read what the menu asked for the switch.
        w.repartItem = [this] { return radioItem; };
        w.showRepartSwitch = [this](bool on) { switchShown = on; };
    }
    void TearDown() override {
        // The menu holds a session on the farm, so it is deleted while the loaded data still
        // exists.
        delete menu;
        NewDataFile::TearDown();
    }
    void compute() { tarvel::calc::calculateFarm(tarvel::ui::programEditorServices().calculation(*farm)); }
    tarvel::ui::TreasurySession& session() { return menu->session(); }
    // Stands for "has the file been written": tests take it before closing the menu and compare it
    // afterwards.
    std::filesystem::file_time_type written() const { return std::filesystem::last_write_time(file); }
    // The line of the wheat in the farm's products.
    CL_QuanVal* wheat() const {
        for (CL_QuanVal* l : *farm->Resultat->QVProduit)
            if (l->Item && l->Item->Nom == "Bl\xe9 tendre") return l;
        return nullptr;
    }
};

TEST_F(TreasuryMenu, OpeningLinksEveryLineAndKeepsTheStoredKeys) {
    ScriptedDialogs d;
    menu->openOn(*farm);
    ASSERT_TRUE(session().distribution.built());
    CL_QuanVal* line = wheat();
    ASSERT_TRUE(line);
    ASSERT_TRUE(line->Repart);
    // Each pointer is asserted before the next one is followed, so that a missing link ends the
    // test with a message and not with a crash.
    ASSERT_TRUE(line->Repart->RepartV[0]);
    EXPECT_EQ(line->Repart->RepartV[0]->Nom, "Moisson");
    for (CL_QuanVal* l : *farm->Resultat->QVCharge) EXPECT_TRUE(l->Repart) << l->Item->Nom;
    // The tree shows the category of the keys and its keys.
    bool moisson = false;
    for (const auto& n : session().tree.nodes) moisson = moisson || n.text == "Moisson";
    EXPECT_TRUE(moisson);
    // Nothing changed: closing stores nothing and writes nothing.
    const auto before = written();
    menu->close();
    EXPECT_EQ(written(), before);
    // Closing the menu closes the tree window even when there is nothing to store, and no other
    // window was called on the way.
    EXPECT_EQ(shown, std::vector<std::string>{"tree closed"});
}

TEST_F(TreasuryMenu, AFarmWithoutResultsIsToldAndNothingOpens) {
    // The pointer is reset as well as freed, since a null Resultat is how a farm that was not
    // computed is recognised.
    delete farm->Resultat;
    farm->Resultat = nullptr;
    ScriptedDialogs d;
    d.okToEveryMessage();
    menu->openOn(*farm);
    // One message at opening. The distribution stays unbuilt, and the two clicks below, one for
    // the keys and one for the table, must then show nothing.
    ASSERT_EQ(d.shown.size(), 1u);
    EXPECT_FALSE(session().distribution.built());
    menu->MenuClick(Entry::Produits);
    menu->MenuClick(Entry::TresoDetail);
    EXPECT_TRUE(shown.empty());
    // Computed since: the next activation links.
    compute();
    menu->FormActivate();
    EXPECT_TRUE(session().distribution.built());
}

// Each entry: the list the keys window takes, its switch, the radio group shown, and
// the window shown; the table's request for the entries that show the table.
TEST_F(TreasuryMenu, TheMenuTable) {
    ScriptedDialogs d;
    d.okToEveryMessage();
    menu->openOn(*farm);
    struct Case {
        Entry entry;
        int radio;        // the radio group's item before the click
        int code;         // the list code after (-2: unchanged)
        int valQuant;     // the keys' switch after
        bool switchShown;
        const char* window;
        int request, mode;  // the table's, when it shows
    };
    using namespace treasury;
    // The radio item counts only for the two entries that show the switch: Produits with item 1
    // gives quantities, while Structure with the same item stays on values. Externalites goes the
    // other way and takes quantities with item 0.
    const Case cases[] = {
        {Entry::Produits, 1, 0, kQuantite, true, "keys", 0, 0},
        {Entry::Operationnelles, 0, 1, kValeur, true, "keys", 0, 0},
        {Entry::Structure, 1, 9, kValeur, false, "keys", 0, 0},
        {Entry::DivRecettes, 0, 5, kValeur, false, "keys", 0, 0},
        {Entry::DivDepenses, 0, 6, kValeur, false, "keys", 0, 0},
        {Entry::Externalites, 0, 21, kQuantite, false, "keys", 0, 0},
        {Entry::PrivRecettes, 0, 10, kValeur, false, "keys", 0, 0},
        {Entry::PrivDepenses, 0, 11, kValeur, false, "keys", 0, 0},
        {Entry::BestiauxVente, 0, 41, kValeur, false, "keys", 0, 0},
        {Entry::BestiauxAchat, 0, 42, kValeur, false, "keys", 0, 0},
        {Entry::Finance, 0, 140, kValeur, false, "table", 140, kDetailed},
        {Entry::Investissement, 0, 141, kValeur, false, "table", 141, kDetailed},
        {Entry::EnCours, 0, 159, kValeur, false, "table", 159, kDetailed},
        {Entry::TresoDetail, 0, -2, kValeur, false, "table", kFullTreasury, kDetailed},
        {Entry::TresoSemiDetail, 0, -2, kValeur, false, "table", kFullTreasury, kSemiDetailed},
        {Entry::TresoSynthese, 0, -2, kValeur, false, "table", kFullTreasury, kSynthesis},
        {Entry::Quantite, 0, -2, kQuantite, false, "table", kFullTreasury, kDetailed},
        {Entry::Occc, 0, -2, kValeur, false, "settings", 0, 0},
        {Entry::Definition, 0, -2, kValeur, false, "tree", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.entry));
        shown.clear();
        radioItem = c.radio;
        switchShown = false;
        // Put back to values before each click, so that a quantity result can only come from the
        // entry itself and not from the case before.
        session().keys.ValQuant = kValeur;
        // Taken afresh for each case, because entries marked -2 must leave the code of the last
        // list alone: the cases after EnCours keep its 159.
        const int codeBefore = session().listCode();
        menu->MenuClick(c.entry);
        // Compares the whole list of calls, so an entry that opened a second window besides the
        // right one would fail.
        EXPECT_EQ(shown, std::vector<std::string>{c.window});
        EXPECT_EQ(session().listCode(), c.code == -2 ? codeBefore : c.code);
        EXPECT_EQ(session().keys.ValQuant, c.valQuant);
        EXPECT_EQ(switchShown, c.switchShown);
        if (std::string(c.window) == "table") {
            EXPECT_EQ(session().table.NatureTreso, c.request);
            EXPECT_EQ(session().table.ModeAff, c.mode);
            EXPECT_EQ(session().table.Construit, 0);
            // The table has its own pair of constants for quantities and values, so the keys'
            // switch is translated and not compared directly.
            EXPECT_EQ(session().table.ValQuant, c.valQuant == kQuantite ? kQuantities : kValues);
        }
    }
    // Read after the loop, whose last case is the Definition entry: that is the one that left the
    // tree in this mode.
    EXPECT_EQ(session().tree.Mode, "Definir");
    // A heading only.
    shown.clear();
    // Messages from the loop are dropped, because the checks that follow count them from zero.
    d.shown.clear();
    menu->MenuClick(Entry::Troupeaux);
    EXPECT_TRUE(shown.empty());
    // Small equipment: the keys window while the farm has its rows, whatever their values.
    ASSERT_GT(farm->LesPetitsMateriels.Nbelt, 0);
    menu->MenuClick(Entry::PetitMateriel);
    EXPECT_EQ(shown, std::vector<std::string>{"keys"});
    EXPECT_EQ(session().listCode(), treasury::list::PetitMateriel);
    EXPECT_TRUE(d.shown.empty());
    shown.clear();
    farm->LesPetitsMateriels.purge();
    menu->MenuClick(Entry::PetitMateriel);
    EXPECT_TRUE(shown.empty());
    ASSERT_EQ(d.shown.size(), 1u);
    // Compared with the session's own text and not a literal, so the check does not depend on the
    // wording.
    EXPECT_EQ(d.shown[0].text, session().distribution.texts.aucun);
    // Every entry is in the window's menu under its control name.
    for (const char* name : {"Definition", "Produits1", "Oprationnelles1", "Structure1", "BestiauxVente",
                             "BestiauxAchat", "Recettes", "Depenses", "Externalites", "Investissement",
                             "PetitMatriel", "Finance", "PrivRecettes", "PrivDepenses", "EnCours", "Occc",
                             "TresoDetail", "TresoSemiDetail", "TresoSynthese", "Quantite"})
        EXPECT_TRUE(menu->menuItem(name)) << name;
}

// A key given through the keys grid marks the treasury changed: closing stores the
// records and writes the file, which reads back with the same keys.
TEST_F(TreasuryMenu, AKeyGivenIsStoredWhenTheWindowCloses) {
    ScriptedDialogs d;
    menu->openOn(*farm);
    menu->MenuClick(Entry::Operationnelles);
    auto& keys = session().keys;
    // The keys window is only a recorder here, so nobody builds the grid after the click. The test
    // does it with the farm's first year, and lineOf and setKey rely on it.
    ASSERT_TRUE(keys.FormActivate(farm->DefSim->An_0));
    CL_Repart* mensuel = V_Repart.trouveNom("Mensuel");
    ASSERT_TRUE(mensuel);
    ASSERT_TRUE(keys.lineOf(1));
    // Copied because it is used only after the file is read again, when the line it came from is
    // no longer the farm's.
    const std::string charge = keys.lineOf(1)->Item->Nom;
    // Column 3 is the third year, so after reading back the key is looked for at index 2 of the
    // record.
    ASSERT_TRUE(keys.setKey(3, 1, mensuel));
    EXPECT_TRUE(session().distribution.changed());
    const auto before = written();
    menu->close();
    EXPECT_NE(written(), before);
    reread();
    CL_Agriculteur* again = nullptr;
    for (CL_Agriculteur* f : V_Agriculteur)
        if (f->Nom == "Ferme du Moulin") again = f;
    ASSERT_TRUE(again);
    bool found = false, wheatKept = false;
    // The family number in a record matches the list code of its entry: 1 for the operational
    // charges just changed, 0 for the products. Moisson among the latter shows that storing one
    // key did not lose the others.
    for (CL_ItemRepart* r : again->LesRepartItem) {
        if (r->NoFamille == 1 && r->RepartV[2] && r->RepartV[2]->Nom == "Mensuel") found = true;
        if (r->NoFamille == 0 && r->RepartV[0] && r->RepartV[0]->Nom == "Moisson") wheatKept = true;
    }
    EXPECT_TRUE(found) << charge;
    EXPECT_TRUE(wheatKept);
}

}  // namespace
