/*
 * Checks the rules of the definition editor without opening a window: the tests call its handlers
 * directly and read back its lists, its grid and the farm's definition. The Definition fixture
 * builds a small data set and writes it to a file, and Editing wraps one editor with scripted
 * message boxes and hooks that record what it reports. A test shows a farm with AfficheDefSim(),
 * changes something, then calls FormCloseQuery(), which stores pending changes and returns false
 * when the store is refused. Year changes act on the series at once, whereas the chain, the start
 * year and the criteria wait for the store. Answers to message boxes must be queued before the
 * call that raises them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "farm/farm_creation.h"
#include "farm/farm_list.h"
#include "farm/long_series.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "model/data_follow.h"
#include "montecarlo/definition_window_editor.h"
#include "support/editor_services.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using Answer = tarvel::Dialogs::Answer;
using tarvel::ui::DefinitionEditor;

namespace {

// A new data file with two farms (Ferme from 2000, Autre from 2010 with the chain
// "CCCCCCCCCC"), two product-price trends and two product-price scenarios, and a
// classification kind "Region" with the values Nord and Sud.
class Definition : public NewDataFile {
protected:
    // Set by SetUp() and valid only while the data lives: after reread() or purgeData() these
    // point at objects that are gone, so tests then look the farm up again or run SetUp() once
    // more.
    CL_Agriculteur *farm = nullptr, *other = nullptr;
    CL_Tendance *hausse = nullptr, *baisse = nullptr, *sec = nullptr, *humide = nullptr;
    CL_Categorie* region = nullptr;
    CL_Item *nord = nullptr, *sud = nullptr;

    static CL_Tendance* set(CL_Vecteur<CL_Tendance>& v, const char* name) {
        auto* t = new CL_Tendance;
        t->Nom = name;
        v.insNouveau(t);
        return t;
    }
    // Links the value to its kind both by pointer and by number, so region must be set and
    // numbered before this is called.
    CL_Item* value(const char* name) {
        auto* i = new CL_Item;
        i->Nom = name;
        i->Categorie = region;
        i->NoCategorie = region->No;
        V_TypeZone.insNouveau(i);
        return i;
    }
    static CL_Agriculteur* newFarm(const char* name, int year) {
        auto* f = new CL_Agriculteur;
        f->Nom = name;
        f->DefSim->An_0 = year;
        V_Agriculteur.insNouveau(f);
        return f;
    }

    // The base class goes first because the rest needs its new data file, and its fatal failures
    // have to be passed on by hand. Order of insertion counts as well: tests rely on Hausse and
    // Sec being number 1 in their lists, and Baisse and Humide number 2.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        farm = newFarm("Ferme", 2000);
        other = newFarm("Autre", 2010);
        // Fills the ten years only and leaves the closing zero at Chaine[10] alone.
        std::memset(other->DefSim->Chaine, 'C', 10);
        hausse = set(V_TendPrixProd, "Hausse");
        baisse = set(V_TendPrixProd, "Baisse");
        sec = set(V_ScenPrixProd, "Sec");
        humide = set(V_ScenPrixProd, "Humide");
        region = new CL_Categorie;
        region->Nom = "Region";
        // Inserted before its values are made, because value() copies region->No as it stands at
        // that moment.
        V_CatTypeZone.insNouveau(region);
        nord = value("Nord");
        sud = value("Sud");
        ASSERT_TRUE(ES->ecrireFichier());
    }
};

// The editor over the program's data with its own message boxes.
struct Editing {
    // Members are built in the order they are declared and destroyed in reverse, so the message
    // boxes and the log must stay above the editor that is given them.
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    DefinitionEditor editor{editorServices(programDataSet(), dialogs, log)};
    std::vector<CL_Agriculteur*> opened;
    int changed = 0;

    // The hooks capture this object's address, so an Editing has to stay where it was built and
    // must not be copied or moved.
    Editing() {
        editor.hooks.openDecade = [this](CL_Agriculteur& f) { opened.push_back(&f); };
        editor.hooks.farmChanged = [this](CL_Agriculteur&) { ++changed; };
    }
    // The labels of row 0 joined by single spaces. With four-digit years the first nine characters
    // hold the first two labels, which is what the tests cut out with substr(0, 9).
    std::string years() const {
        std::string s;
        for (int i = 0; i < 10; ++i) s += editor.GrilleEnch.Cells(i, 0) + (i < 9 ? " " : "");
        return s;
    }
    // An empty cell becomes a dot, so the text keeps one character per year and a position in it
    // is the year's column.
    std::string letters() const {
        std::string s;
        for (int i = 0; i < 10; ++i) {
            const std::string& c = editor.GrilleEnch.Cells(i, 1);
            s += c.empty() ? "." : c;
        }
        return s;
    }
    // chainKey() writes at the cursor, so the cell is chosen first. The cursor stays there, and a
    // later copy to the right starts from that cell.
    void typeAt(int col, char key) {
        editor.GrilleEnch.setCursor(col, 1);
        editor.chainKey(key);
    }
};

TEST_F(Definition, ANewDefinitionChoosesNothingAndStoresNoLinkWithVariation) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    // The two kinds of list show "nothing linked" differently: a trend list has no entry selected
    // (-1), while a scenario list selects its first entry, L_Aucun (0). Both must end as null
    // links.
    for (int k = 0; k < DefinitionEditor::kKinds; ++k) {
        EXPECT_EQ(e.editor.trendLists[k].ItemIndex(), -1) << k;
        EXPECT_EQ(e.editor.scenarioLists[k].ItemIndex(), 0) << k;
        EXPECT_EQ(e.editor.scenarioLists[k].text(0), "L_Aucun") << k;
    }
    // One leading entry plus Hausse and Baisse, so the entry number of a set equals its position
    // in the data counted from 1.
    ASSERT_EQ(e.editor.trendLists[0].Count(), 3);
    EXPECT_EQ(e.editor.trendLists[0].text(2), "Baisse");
    EXPECT_FALSE(e.editor.modified());
    EXPECT_FALSE(e.editor.variationShown());

    e.editor.RGAleaClick(DefinitionEditor::kWith);
    EXPECT_TRUE(e.editor.variationShown());
    ASSERT_TRUE(e.editor.FormCloseQuery());
    const CL_AgriDefSim& d = *farm->DefSim;
    EXPECT_EQ(d.TypeAlea, 2);
    for (int k = 0; k < DefinitionEditor::kKinds; ++k) {
        // The link tables hold pointers to members, so one loop reaches the matching field of the
        // definition for each kind.
        EXPECT_EQ(d.*TrendLinkFields[k], nullptr);
        EXPECT_EQ(d.*ScenarioLinkFields[k], nullptr);
    }
    // Choosing variation and closing together report the farm as changed once, not twice.
    EXPECT_EQ(e.changed, 1);
    EXPECT_TRUE(e.dialogs.shown.empty());
}

TEST_F(Definition, MonteCarloTellsWhereItsResultsAre) {
    Editing e;
    e.dialogs.okToEveryMessage();
    e.editor.AfficheDefSim(*farm);
    e.editor.RGAleaClick(DefinitionEditor::kMonteCarlo);
    // Read before anything is stored: the type of variation goes into the definition as soon as it
    // is chosen.
    EXPECT_EQ(farm->DefSim->TypeAlea, 3);
    ASSERT_EQ(e.dialogs.shown.size(), 1u);
    EXPECT_EQ(e.dialogs.shown[0].text, "L_VoirMC");
    // Showing a Monte Carlo definition again is no change and tells nothing.
    ASSERT_TRUE(e.editor.FormCloseQuery());
    e.editor.AfficheDefSim(*farm);
    EXPECT_EQ(e.editor.RGAlea, DefinitionEditor::kMonteCarlo);
    EXPECT_FALSE(e.editor.modified());
    EXPECT_EQ(e.dialogs.shown.size(), 1u);
}

// A set deleted before the linked one moves it up the list: the list still shows the
// linked set and the stored position follows it.
TEST_F(Definition, ListsFollowTheLinkedSetNotItsOldPlace) {
    // The links and positions are written straight into the definition, each at place 2. Removing
    // Sec and Hausse moves Humide and Baisse to place 1, so the stored numbers are out of date
    // while the pointers are still right.
    CL_AgriDefSim& d = *farm->DefSim;
    d.TypeAlea = 2;
    d.ScenPrixProd = humide;
    d.NoSPProd = 2;
    d.TendPrixProd = baisse;
    d.NoTPProd = 2;
    V_ScenPrixProd.sup(sec);
    V_TendPrixProd.sup(hausse);

    Editing e;
    e.editor.AfficheDefSim(*farm);
    EXPECT_EQ(e.editor.scenarioLists[0].text(e.editor.scenarioLists[0].ItemIndex()), "Humide");
    EXPECT_EQ(e.editor.trendLists[0].text(e.editor.trendLists[0].ItemIndex()), "Baisse");
    e.editor.scenarioChosen(1, 0);  // a change elsewhere makes the store run
    ASSERT_TRUE(e.editor.FormCloseQuery());
    EXPECT_EQ(d.ScenPrixProd, humide);
    // The position is worked out again from the pointer on store, so 2 becomes 1. Kept at 2, it
    // would point past the end of a list that now holds one set.
    EXPECT_EQ(d.NoSPProd, 1);
    EXPECT_EQ(d.TendPrixProd, baisse);
    EXPECT_EQ(d.NoTPProd, 1);
}

TEST_F(Definition, ChoosingAListEntryLinksItsSetAndNoneUnlinks) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    e.editor.RGAleaClick(DefinitionEditor::kWith);
    // Entry n links set n, so trend entry 1 is Hausse and scenario entry 2 is Humide. Both links
    // are in the definition before any store.
    e.editor.trendChosen(0, 1);
    e.editor.scenarioChosen(0, 2);
    EXPECT_EQ(farm->DefSim->TendPrixProd, hausse);
    EXPECT_EQ(farm->DefSim->ScenPrixProd, humide);
    // Entry 0 clears the pointer and the number together; a number left behind would still name a
    // set.
    e.editor.scenarioChosen(0, 0);
    EXPECT_EQ(farm->DefSim->ScenPrixProd, nullptr);
    EXPECT_EQ(farm->DefSim->NoSPProd, 0);
}

TEST_F(Definition, ChainGridTakesOnlyTheLettersAToJ) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    EXPECT_EQ(e.years(), "2000 2001 2002 2003 2004 2005 2006 2007 2008 2009");
    EXPECT_EQ(e.letters(), "AAAAAAAAAA");
    struct Case {
        char key;
        bool taken;
    };
    // All keys go to year 3 in turn. The refused ones come first, then J is taken and B replaces
    // it, which is why the chain ends as AAABAAAAAA.
    for (Case c : {Case{'a', false}, Case{'K', false}, Case{'1', false}, Case{' ', false}, Case{'J', true},
                   Case{'B', true}}) {
        e.editor.GrilleEnch.setCursor(3, 1);
        EXPECT_EQ(e.editor.chainKey(c.key), c.taken) << c.key;
        EXPECT_EQ(e.editor.GrilleEnch.Cells(3, 1), c.taken ? std::string(1, c.key) : e.editor.GrilleEnch.Cells(3, 1));
    }
    EXPECT_EQ(e.letters(), "AAABAAAAAA");
    EXPECT_TRUE(e.editor.modified());
    // Typed in the grid as a user does: the letter replaces the cell, nothing else counts.
    e.editor.GrilleEnch.setCursor(6, 1);
    // Only G counts: x and the lower-case b are ignored, and b must not replace the G already
    // taken.
    e.editor.GrilleEnch.userType("xGb");
    EXPECT_EQ(e.letters(), "AAABAAGAAA");
}

// A text that reaches a chain cell past the key filter (pasted, or committed by the
// cell's editor): one letter A to J, or nothing, is taken; anything else is refused
// with its message and the cell keeps its letter, so the store never sees it.
TEST_F(Definition, AChainCellEditedPastTheKeyFilterTakesOnlyALetterAToJOrNothing) {
    struct Case {
        const char* text;
        const char* letters;  // the chain afterwards, "." for an empty year
    };
    for (const Case& c : {Case{"1", "AAAAAAAAAA"}, Case{"a", "AAAAAAAAAA"}, Case{"K", "AAAAAAAAAA"},
                          Case{"AB", "AAAAAAAAAA"}, Case{" ", "AAAAAAAAAA"}, Case{"\x01", "AAAAAAAAAA"},
                          Case{"J", "AAAJAAAAAA"}, Case{"", "AAA.AAAAAA"}}) {
        SCOPED_TRACE(c.text);
        // The previous round stored a B in year 3, so the chain is set back to ten A before a new
        // editor shows it.
        std::memset(farm->DefSim->Chaine, 'A', 10);
        Editing e;
        e.editor.AfficheDefSim(*farm);
        // A case is taken when its expected chain differs from ten A. "J" gives AAAJAAAAAA and is
        // taken; "AB" leaves ten A and is refused, so one message box has to be answered.
        const bool taken = std::string(c.letters) != "AAAAAAAAAA";
        if (!taken) e.dialogs.then(Answer::Ok);
        e.editor.GrilleEnch.userMoveTo(3, 1);
        // Hands over the whole text in one go, past chainKey(), which only sees single keys.
        e.editor.GrilleEnch.userEdit(3, 1, c.text);
        EXPECT_EQ(e.letters(), c.letters);
        ASSERT_EQ(e.dialogs.shown.size(), taken ? 0u : 1u);
        if (!taken) { EXPECT_EQ(e.dialogs.shown[0].text, "L_LettreChaine"); }
        EXPECT_EQ(e.editor.modified(), taken);
        // The cursor is still on year 3, so the B lands there whether the cell held A, J or
        // nothing, and each round stores AAABAAAAAA.
        e.editor.chainKey('B');  // the cell still takes a letter afterwards
        ASSERT_TRUE(e.editor.FormCloseQuery());
        EXPECT_EQ(std::string(farm->DefSim->Chaine, 10), "AAABAAAAAA");
    }
}

// A letter the calculation does not know, left in the chain by an older file, is
// not stored again: the store says so and points at it until it is replaced.
TEST_F(Definition, AStoreRefusesAChainLetterOutsideAToJ) {
    // Written directly into the definition, since the grid would not accept this character.
    farm->DefSim->Chaine[5] = '1';
    Editing e;
    e.editor.AfficheDefSim(*farm);
    EXPECT_EQ(e.letters(), "AAAAA1AAAA");
    // A valid change in another year, so that there is something to store and something that could
    // be stored by halves.
    e.typeAt(0, 'C');
    e.dialogs.then(Answer::Ok);
    EXPECT_FALSE(e.editor.StockerDefSim());
    ASSERT_EQ(e.dialogs.shown.size(), 1u);
    // The refusal moves the cursor to year 5 in the letter row, where the wrong character stands.
    EXPECT_EQ((std::pair{e.editor.GrilleEnch.Col(), e.editor.GrilleEnch.Row()}), (std::pair{5, 1}));
    // The store is all or nothing: the grid already shows C in year 0, but the definition keeps
    // its A.
    EXPECT_EQ(farm->DefSim->Chaine[0], 'A');
    // No cursor is set here: D goes to the cell the refusal pointed at. The chain becomes
    // CAAAADAAAA and can be stored.
    e.editor.chainKey('D');
    ASSERT_TRUE(e.editor.FormCloseQuery());
    EXPECT_EQ(std::string(farm->DefSim->Chaine, 10), "CAAAADAAAA");
}

TEST_F(Definition, CopyRightFillsEmptyCellsOrEveryCell) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    // Years 5 and 7 are emptied and D is typed in year 2, giving AADAA.A.AA. The first copy fills
    // only the two gaps, AADAADADAA; with ReportTout it overwrites all cells after year 2,
    // AADDDDDDDD. Years 0 and 1, left of the cursor, never change.
    e.editor.GrilleEnch.setCell(5, 1, "");
    e.editor.GrilleEnch.setCell(7, 1, "");
    e.typeAt(2, 'D');
    e.editor.BtReportDroitClick();
    EXPECT_EQ(e.letters(), "AADAADADAA");
    e.editor.ReportTout = true;
    e.editor.BtReportDroitClick();
    EXPECT_EQ(e.letters(), "AADDDDDDDD");
}

// An empty cell is stored as the zero character; the chain stays ten long.
TEST_F(Definition, StoredChainKeepsAZeroForAnEmptyYear) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    e.typeAt(0, 'E');
    e.editor.GrilleEnch.setCell(4, 1, "");
    ASSERT_TRUE(e.editor.FormCloseQuery());
    const char* c = farm->DefSim->Chaine;
    // The lengths are given because of the zero in year 4: a string built without one would stop
    // there and hide the five letters that follow.
    EXPECT_EQ(std::string(c, 4), "EAAA");
    EXPECT_EQ(c[4], '\0');
    EXPECT_EQ(std::string(c + 5, 5), "AAAAA");
    EXPECT_EQ(c[10], '\0');
}

TEST_F(Definition, ASecondFarmShowsItsOwnYearsAndChain) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    e.typeAt(0, 'B');
    e.editor.AfficheDefSim(*other);
    EXPECT_EQ(e.editor.farmName, "Autre");
    EXPECT_EQ(e.years().substr(0, 9), "2010 2011");
    EXPECT_EQ(e.letters(), "CCCCCCCCCC");
    // The B typed for the first farm is not carried over, neither as a letter nor as a pending
    // change, so closing now would not write it into the second farm.
    EXPECT_FALSE(e.editor.modified());
}

TEST_F(Definition, StartYearRelabelsTheChainAtOnceAndIsCheckedOnStore) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    // The change only passes the text on; the labels are worked out when the field is left. 2031
    // gives 2031, 2032 and so on.
    e.editor.EdAn0Change("2031");
    e.editor.EdAn0Exit();
    EXPECT_EQ(e.years().substr(0, 9), "2031 2032");
    // Not in the definition before it is stored.
    EXPECT_EQ(farm->DefSim->An_0, 2000);

    // The limits themselves are refused: 1950 and 2050 are both out, while 1951 below is stored.
    for (const char* bad : {"1950", "2050", "99999"}) {
        e.editor.EdAn0Change(bad);
        e.editor.EdAn0Exit();
        // Queued after the field is left, because a year out of range raises its message at the
        // store and not on leaving.
        e.dialogs.then(Answer::Ok);
        EXPECT_FALSE(e.editor.FormCloseQuery()) << bad;
        EXPECT_EQ(e.dialogs.shown.back().text, "L_LimDate");
        EXPECT_EQ(e.dialogs.shown.back().caption, "L_LimDateM");
        EXPECT_EQ(farm->DefSim->An_0, 2000) << bad;
        // The refused entry stays pending, so the user can correct it, and the next close tries to
        // store again.
        EXPECT_TRUE(e.editor.modified());
    }
    e.editor.EdAn0Change("1951");
    e.editor.EdAn0Exit();
    ASSERT_TRUE(e.editor.FormCloseQuery());
    EXPECT_EQ(farm->DefSim->An_0, 1951);
}

TEST_F(Definition, AnEmptiedStartYearIsRefusedAndTheStoredOneComesBack) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    e.editor.EdAn0Change("");
    // Unlike a year out of range, an empty field is refused on leaving it, so the answer has to be
    // ready before that call. The old year is then back, and closing raises no second message.
    e.dialogs.then(Answer::Ok);
    e.editor.EdAn0Exit();
    ASSERT_EQ(e.dialogs.shown.size(), 1u);
    EXPECT_EQ(e.dialogs.shown[0].text, "L_LimDate");
    EXPECT_EQ(e.editor.EdAn0, "2000");
    EXPECT_EQ(e.years().substr(0, 4), "2000");
    ASSERT_TRUE(e.editor.FormCloseQuery());
    EXPECT_EQ(farm->DefSim->An_0, 2000);
}

TEST_F(Definition, CriteriaShowEachKindAndStoreThePickedValues) {
    farm->LstCritere = {sud};
    auto* size = new CL_Categorie;
    size->Nom = "Taille";
    V_CatTypeZone.insNouveau(size);

    Editing e;
    CL_Categorie* asked = nullptr;
    e.editor.hooks.pickValue = [&asked](CL_Categorie& kind, int) { asked = &kind; };
    e.editor.AfficheDefSim(*farm);
    ASSERT_EQ(e.editor.GrilleCritere.ColCount(), 2);
    EXPECT_EQ(e.editor.GrilleCritere.Cells(0, 0), "Region");
    EXPECT_EQ(e.editor.GrilleCritere.Cells(0, 1), "Sud");
    EXPECT_EQ(e.editor.GrilleCritere.Cells(1, 0), "Taille");
    EXPECT_EQ(e.editor.GrilleCritere.Cells(1, 1), "???");

    // Picking takes two steps: the click passes the column's kind to the hook, and the answer
    // comes back later through valuePicked(), which fills the cell that was clicked.
    e.editor.GrilleCritereClick(0);
    EXPECT_EQ(asked, region);
    e.editor.valuePicked(*nord);
    EXPECT_EQ(e.editor.VientDe, "LBTypeZone");
    EXPECT_EQ(e.editor.GrilleCritere.Cells(0, 1), "Nord");
    ASSERT_TRUE(e.editor.FormCloseQuery());
    EXPECT_EQ(farm->LstCritere, std::vector<CL_Item*>{nord});
}

TEST_F(Definition, AStoredDefinitionIsWrittenAndReadBack) {
    {
        Editing e;
        e.editor.AfficheDefSim(*farm);
        e.editor.RGAleaClick(DefinitionEditor::kWith);
        e.editor.scenarioChosen(0, 2);
        e.editor.scenarioChosen(1, 0);
        e.editor.trendChosen(0, 1);
        // The entry index counts from 0 and the stored value from 1, so index 3 becomes 4.
        // MDebEnCours takes it at once, before the store.
        e.editor.CBOuvChange(3);
        EXPECT_EQ(MDebEnCours, 4);
        // B in year 0 copied over all later years gives BBBBBBBBBB, then J in year 9 gives
        // BBBBBBBBBJ.
        e.typeAt(0, 'B');
        e.editor.ReportTout = true;
        e.editor.BtReportDroitClick();
        e.typeAt(9, 'J');
        ASSERT_TRUE(e.editor.FormCloseQuery());
    }
    ASSERT_NO_FATAL_FAILURE(reread());
    // The farm read is a new object; the fixture's pointer belongs to the data from before.
    CL_Agriculteur* read = V_Agriculteur.trouveNom("Ferme");
    ASSERT_NE(read, nullptr);
    const CL_AgriDefSim& d = *read->DefSim;
    EXPECT_EQ(d.TypeAlea, 2);
    EXPECT_EQ(d.MDeb, 4);
    EXPECT_EQ(std::string(d.Chaine), "BBBBBBBBBJ");
    ASSERT_NE(d.ScenPrixProd, nullptr);
    EXPECT_EQ(d.ScenPrixProd->Nom, "Humide");
    ASSERT_NE(d.TendPrixProd, nullptr);
    EXPECT_EQ(d.TendPrixProd->Nom, "Hausse");

    Editing again;
    again.editor.AfficheDefSim(*read);
    EXPECT_EQ(again.editor.scenarioLists[0].ItemIndex(), 2);
    EXPECT_EQ(again.editor.trendLists[0].ItemIndex(), 1);
    EXPECT_EQ(again.letters(), "BBBBBBBBBJ");
}

TEST_F(Definition, DecliningTheYearsQuestionLeavesEverything) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    // After No the box goes back to index 0 (10 years), and no series is created, not even an
    // empty one.
    e.dialogs.then(Answer::No);
    EXPECT_FALSE(e.editor.CBNbAnneeChange(2));
    EXPECT_EQ(e.dialogs.shown[0].caption, "L_SimSur  30 L_An");
    EXPECT_EQ(e.dialogs.shown[0].text, "L_CestSur");
    EXPECT_EQ(farm->DefSim->NbAnSim, 10);
    EXPECT_EQ(farm->LstSerie, nullptr);
    EXPECT_EQ(e.editor.CBNbAnnee, 0);
    EXPECT_FALSE(e.editor.decadesShown);
    EXPECT_FALSE(e.editor.modified());
}

// 30 years: three decades listed; choosing the third makes both copies, the second
// from the first, computes them in order and opens the last.
TEST_F(Definition, ThirtyYearsMakeASeriesWhoseDecadesAreMadeWhenChosen) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    e.dialogs.then(Answer::Yes);
    ASSERT_TRUE(e.editor.CBNbAnneeChange(2));
    EXPECT_EQ(farm->DefSim->NbAnSim, 30);
    ASSERT_NE(farm->LstSerie, nullptr);
    // The series has its three places from the start, but the farms for places 1 and 2 are not
    // made until a decade is chosen.
    EXPECT_EQ(farm->LstSerie->Count(), 3);
    EXPECT_EQ(tarvel::farm::seriesFarm(*farm, 1), nullptr);
    ASSERT_EQ(e.editor.LBResultatPour.Count(), 3);
    EXPECT_EQ(e.editor.LBResultatPour.text(2), "2020 - 2029");
    EXPECT_TRUE(e.editor.decadesShown);
    EXPECT_TRUE(e.editor.modified());

    e.editor.LBResultatPourClick(2);
    // These names count the copies, so first is place 1 (2010) and second is place 2 (2020).
    CL_Agriculteur* first = tarvel::farm::seriesFarm(*farm, 1);
    CL_Agriculteur* second = tarvel::farm::seriesFarm(*farm, 2);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->DefSim->An_0, 2010);
    EXPECT_EQ(second->DefSim->An_0, 2020);
    EXPECT_NE(first->Resultat, nullptr);
    EXPECT_NE(second->Resultat, nullptr);
    // Only the decade chosen is opened; the one made on the way to it is computed without being
    // shown.
    EXPECT_EQ(e.opened, std::vector<CL_Agriculteur*>{second});
    EXPECT_EQ(e.editor.decade, 2);
    ASSERT_TRUE(e.editor.FormCloseQuery());

    // Reopened later, the window shows the decades again.
    Editing again;
    again.editor.AfficheDefSim(*farm);
    EXPECT_EQ(again.editor.CBNbAnnee, 2);
    EXPECT_TRUE(again.editor.decadesShown);
    EXPECT_EQ(again.editor.LBResultatPour.Count(), 3);
}

// Back to ten years: the copies are deleted (every window lets them go at its next
// command); a window on a cut copy falls back on the first farm.
TEST_F(Definition, TenYearsForAThirtyYearFarmCutsItsCopies) {
    tarvel::farm::CreerSerie(*farm, 30);
    // Makes the copies still needed and returns the last one, here the decade at place 2.
    CL_Agriculteur* last = tarvel::farm::completeSeries(*farm, programDataSet());
    ASSERT_NE(last, nullptr);
    CL_Agriculteur* first = tarvel::farm::seriesFarm(*farm, 1);
    const int farms = V_Agriculteur.Nbelt;

    Editing e;
    e.editor.AfficheDefSim(*last);
    EXPECT_EQ(e.editor.CBNbAnnee, 2);
    e.dialogs.then(Answer::Yes);
    ASSERT_TRUE(e.editor.CBNbAnneeChange(0));
    EXPECT_EQ(e.dialogs.shown[0].caption, "L_Diminuer10L_Ans");
    // A negative index means the farm is no longer in the data. Both copies may be deleted by now,
    // so their addresses are only searched for and not followed.
    EXPECT_LT(V_Agriculteur.indexOf(first), 0);
    EXPECT_LT(V_Agriculteur.indexOf(last), 0);
    EXPECT_EQ(V_Agriculteur.Nbelt, farms - 2);
    EXPECT_EQ(farm->DefSim->NbAnSim, 10);
    EXPECT_EQ(e.editor.farm(), farm);
    ASSERT_TRUE(e.editor.FormCloseQuery());
}

// A variant made of a copy goes with the copy; while a set uses it, the years stay
// and the window says why.
TEST_F(Definition, CuttingTheCopiesTakesTheirVariantsOrIsRefusedForASet) {
    tarvel::farm::CreerSerie(*farm, 30);
    CL_Agriculteur* last = tarvel::farm::completeSeries(*farm, programDataSet());
    ASSERT_NE(last, nullptr);
    CL_Agriculteur& variant = tarvel::farm::makeVariant(*last, programDataSet());
    auto* set = new CL_Ensemble;
    set->Nom = "Avec la variante";
    // The set refers to the variant of the last copy, which is enough to block the cut of the
    // whole series.
    set->LesAgriEff.insNouveau(new CL_AgriEff(&variant));
    V_Ensemble.insNouveau(set);
    const int farms = V_Agriculteur.Nbelt;
    {
        Editing e;
        e.editor.AfficheDefSim(*last);
        // Two answers in the order they are used: Yes to the question about the years, then Ok to
        // the message that refuses.
        e.dialogs.then(Answer::Yes).then(Answer::Ok);
        EXPECT_FALSE(e.editor.CBNbAnneeChange(0));
        ASSERT_EQ(e.dialogs.shown.size(), 2u);
        EXPECT_EQ(e.dialogs.shown[1].text, "L_VarSerieUtilisee");
        // A refusal leaves nothing half done: both copies and the variant are still there, the
        // series keeps its 30 years and the box goes back to index 2.
        EXPECT_EQ(V_Agriculteur.Nbelt, farms);
        EXPECT_EQ(farm->DefSim->NbAnSim, 30);
        EXPECT_EQ(e.editor.CBNbAnnee, 2);
        EXPECT_EQ(e.editor.farm(), last);
    }
    V_Ensemble.sup(set);
    Editing e;
    e.editor.AfficheDefSim(*last);
    e.dialogs.then(Answer::Yes);
    ASSERT_TRUE(e.editor.CBNbAnneeChange(0));
    EXPECT_LT(V_Agriculteur.indexOf(&variant), 0);
    // Three farms fewer: the two copies and the variant made from the last one.
    EXPECT_EQ(V_Agriculteur.Nbelt, farms - 3);
    EXPECT_EQ(e.editor.farm(), farm);
}

TEST_F(Definition, LengtheningAsksAndAddsDecades) {
    tarvel::farm::CreerSerie(*farm, 20);
    Editing e;
    e.editor.AfficheDefSim(*farm);
    e.dialogs.then(Answer::Yes);
    ASSERT_TRUE(e.editor.CBNbAnneeChange(3));
    // The caption depends on the series the farm has: making a first one, lengthening and
    // shortening each have their own text.
    EXPECT_EQ(e.dialogs.shown[0].caption, "L_Agrandir40L_Ans");
    EXPECT_EQ(e.dialogs.shown[0].text, "L_BienSur");
    EXPECT_EQ(farm->DefSim->NbAnSim, 40);
    EXPECT_EQ(farm->LstSerie->Count(), 4);
    EXPECT_EQ(e.editor.LBResultatPour.Count(), 4);
}

// A series whose last decade would start after 9999 could not be stored (its copy
// would be refused when the file is read): the window says so and changes nothing,
// without asking. A series ending by then is made, and the file stores and reads back.
TEST_F(Definition, LengtheningPastTheYearsTheFileTakesIsRefused) {
    // The last decade starts at firstYear + 10 * index, and 9999 is the latest start taken. 9989
    // with index 1 gives 9999 and is accepted; 9990 gives 10000 and is refused. With index 2 the
    // limit is 9979.
    struct Case {
        int firstYear, seriesYears, index;  // the series before (10: none), the years asked
        bool refused;
    } cases[] = {
        {9999, 10, 1, true}, {9990, 10, 2, true}, {9980, 10, 2, true}, {9990, 10, 1, true},
        {9980, 20, 2, true}, {9989, 10, 1, false}, {9979, 10, 2, false}, {9960, 20, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.firstYear) + " to " + std::to_string(10 * c.index + 10) + " years");
        // Each round starts from empty data, so from here on the fixture's own pointers must not
        // be used.
        programDataSet().purgeData();
        CL_Agriculteur* f = newFarm("Ferme", c.firstYear);
        if (c.seriesYears > 10) {
            ASSERT_TRUE(tarvel::farm::CreerSerie(*f, c.seriesYears));
        }
        const int farms = V_Agriculteur.Nbelt;
        Editing e;
        e.editor.AfficheDefSim(*f);
        const int shown = e.editor.CBNbAnnee;
        if (c.refused) {
            e.dialogs.then(Answer::Ok);
            EXPECT_FALSE(e.editor.CBNbAnneeChange(c.index));
            ASSERT_EQ(e.dialogs.shown.size(), 1u);
            // The message has to name both the farm's first year and the limit, so the user can
            // see why the length is refused.
            EXPECT_NE(e.dialogs.shown[0].text.find(std::to_string(c.firstYear)), std::string::npos)
                << e.dialogs.shown[0].text;
            EXPECT_NE(e.dialogs.shown[0].text.find("9999"), std::string::npos) << e.dialogs.shown[0].text;
            EXPECT_EQ(f->DefSim->NbAnSim, c.seriesYears);
            // A farm without a series counts as one decade, so the expected number is 10 / 10 = 1
            // without a series and 20 / 10 = 2 with one.
            EXPECT_EQ(f->LstSerie ? f->LstSerie->Count() : 1, c.seriesYears / 10);
            EXPECT_EQ(e.editor.CBNbAnnee, shown);
            EXPECT_FALSE(e.editor.modified());
        } else {
            e.dialogs.then(Answer::Yes);
            ASSERT_TRUE(e.editor.CBNbAnneeChange(c.index));
            EXPECT_EQ(f->DefSim->NbAnSim, 10 * c.index + 10);
        }
        // Every decade made: the file stores and reads back.
        tarvel::farm::completeSeries(*f, programDataSet());
        // Not a strict comparison: a refused case without a series stays at one decade, so there
        // is no copy to add.
        EXPECT_GE(V_Agriculteur.Nbelt, farms);
        ASSERT_TRUE(ES->ecrireFichier());
        // Memory is emptied before reading, so the result depends on the file alone.
        programDataSet().purgeData();
        ScriptedDialogs none;
        ASSERT_EQ(ES->lireFichier(true), CL_ES::Read);
    }
}

TEST_F(Definition, ANewStartYearMovesTheWholeSeries) {
    tarvel::farm::CreerSerie(*farm, 30);
    tarvel::farm::completeSeries(*farm, programDataSet());
    Editing e;
    e.editor.AfficheDefSim(*farm);
    e.editor.EdAn0Change("1990");
    e.editor.EdAn0Exit();
    ASSERT_TRUE(e.editor.FormCloseQuery());
    // Each copy keeps its distance from the head, ten years per place: with the head moved from
    // 2000 to 1990, the copies go from 2010 and 2020 to 2000 and 2010.
    EXPECT_EQ(tarvel::farm::seriesFarm(*farm, 1)->DefSim->An_0, 2000);
    EXPECT_EQ(tarvel::farm::seriesFarm(*farm, 2)->DefSim->An_0, 2010);
}

TEST_F(Definition, AFarmGoneOrADataFileReadAgainIsLetGo) {
    Editing e;
    e.editor.AfficheDefSim(*farm);
    e.typeAt(0, 'B');
    tarvel::farm::FarmRemoval done;
    // Another farm is removed first, to show that followAll() drops the editor's farm only when
    // that very farm is gone: the farm shown and its pending B both stay.
    tarvel::farm::removeFarm(*other, programDataSet(), done);
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(e.editor.farm(), farm);
    EXPECT_TRUE(e.editor.modified());
    tarvel::farm::removeFarm(*farm, programDataSet(), done);
    tarvel::model::followAll(programDataSet());
    EXPECT_EQ(e.editor.farm(), nullptr);
    EXPECT_FALSE(e.editor.modified());
    // With no farm left there is nothing to store, so closing is allowed without a question.
    EXPECT_TRUE(e.editor.FormCloseQuery());
    // The farm behind the fixture's pointer has been removed, so the data is built again before
    // the second half uses it.
    ASSERT_NO_FATAL_FAILURE(SetUp());

    e.editor.AfficheDefSim(*farm);
    e.typeAt(0, 'B');
    ASSERT_NO_FATAL_FAILURE(reread());
    // The pending B belonged to the data before the reading. Closing must succeed without writing
    // it through the old farm pointer, and the editor ends without a farm.
    EXPECT_TRUE(e.editor.FormCloseQuery());
    EXPECT_EQ(e.editor.farm(), nullptr);
}

}  // namespace
