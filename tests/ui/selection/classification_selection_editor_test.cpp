/*
 * Drives the classification selection editor directly, with no window, and reads the outcome from
 * item flags, set editor rows, message boxes and the hook log in calls. A ticked key gives a panel
 * on FormActivate, ticking a value in that panel turns its Flag to 'O', and OK turns the accepted
 * values into farms. VientDe decides where those farms go, so the tests set it before OK. Values
 * are ticked after FormActivate, because the first activation unmarks them.
 */
#include <gtest/gtest.h>

#include "model/data_follow.h"
#include "sets/set_editor.h"
#include "ui/selection/selection_fixture.h"

using Answer = tarvel::Dialogs::Answer;
using namespace tarvel::ui;

namespace {

// The tick is part of the text, so one comparison checks the order, names and ticks of a list.
std::vector<std::string> texts(const tarvel::platform::CheckListModel& list) {
    std::vector<std::string> t;
    for (int i = 0; i < list.Count(); ++i) t.push_back(list.text(i) + (list.Checked(i) ? " [x]" : " [ ]"));
    return t;
}

TEST_F(Selecting, TheFirstActivationUnmarksEveryValueBuildsThePanelsAndOpensTheSortKeys) {
    tickZoneKey();
    // Marked beforehand so that the unticked "Plaine [ ]" below proves the activation cleared it.
    plaineZone->Flag = 'O';
    sorting->FormActivate();
    EXPECT_TRUE(sorting->prepared());
    EXPECT_EQ(calls, std::vector<std::string>{"sort keys from TriAgri"});
    EXPECT_EQ(sorting->panelShown, (std::array<bool, 5>{true, false, false, false, false}));
    EXPECT_EQ(sorting->Lab[0], "Zone");
    EXPECT_EQ(texts(sorting->ChLB[0]), (std::vector<std::string>{"Plaine [ ]", "Montagne [ ]"}));
    // Nothing accepted yet: no farm is kept, and nothing else happens.
    sorting->VientDe = kSelectionBySorting;
    newSet("Neuf");
    sorting->BtBnOkClick();
    ASSERT_EQ(e->dialogs.shown.size(), 1u);
    EXPECT_EQ(e->dialogs.shown[0].text, "L_PasNouvelleSelection");
    EXPECT_TRUE(memberRows().empty());
    // A second activation changes nothing.
    sorting->ChLB[0].userSetChecked(0, true);
    sorting->FormActivate();
    // Still the one call from the first activation: the refused OK closed nothing.
    EXPECT_EQ(calls.size(), 1u);
    // The 'O' comes from the tick just above; a second unmarking would have put it back to 'N'.
    EXPECT_EQ(plaineZone->Flag, 'O');
}

TEST_F(Selecting, TheAcceptedValuesFillTheSetInVectorOrderLeavingOutItsMembers) {
    tickZoneKey();
    e->editor.open(plaine, kSetHeadCounts);
    sorting->FormActivate();
    sorting->VientDe = kSelectionBySorting;
    sorting->BtBnTousClick(0);
    EXPECT_EQ(plaineZone->Flag, 'O');
    EXPECT_EQ(montagne->Flag, 'O');
    sorting->BtBnOkClick();
    // Moulin and Prés are in the set already: only Saules comes.
    EXPECT_EQ(moulin->Flag, 'N');
    // A farm's Flag tells whether this OK added it, so members from before stay at 'N'.
    EXPECT_EQ(pres->Flag, 'N');
    EXPECT_EQ(saules->Flag, 'O');
    EXPECT_EQ(memberRows(), (std::vector<std::vector<std::string>>{member("Ferme du Moulin", "12"),
                                                                    member("GAEC des Pr\xe9s", "8"),
                                                                    member("Ferme des Saules", "")}));
    // Two members plus Saules make 3.
    EXPECT_EQ(e->editor.LabEnsemble, "Petite r\xe9gionL_NbTypes3");
    EXPECT_EQ(calls, (std::vector<std::string>{"sort keys from TriAgri", "sorting closed", "set editor shown"}));
}

TEST_F(Selecting, OnlyTheTickedValuesOfEachPanelAreAccepted) {
    tickZoneKey();
    newSet("Neuf");
    sorting->FormActivate();
    sorting->VientDe = kSelectionBySorting;
    sorting->ChLB[0].userSetChecked(1, true);  // Montagne
    EXPECT_EQ(montagne->Flag, 'O');
    EXPECT_EQ(plaineZone->Flag, 'N');
    sorting->BtBnOkClick();
    EXPECT_EQ(memberRows(), (std::vector<std::vector<std::string>>{member("GAEC des Pr\xe9s", "")}));
    EXPECT_EQ(moulin->Flag, 'N');
    EXPECT_EQ(saules->Flag, 'N');
}

TEST_F(Selecting, WithNoKeyTickedEveryFarmWithAValueIsKept) {
    // With no key to filter on, a farm still needs a classification value, so Saules drops out.
    saules->LstCritere.clear();
    newSet("Neuf");
    sorting->FormActivate();
    EXPECT_EQ(sorting->panelShown, (std::array<bool, 5>{}));
    sorting->VientDe = kSelectionBySorting;
    sorting->BtBnOkClick();
    EXPECT_EQ(memberRows(), (std::vector<std::vector<std::string>>{member("Ferme du Moulin", ""),
                                                                    member("GAEC des Pr\xe9s", "")}));
}

TEST_F(Selecting, MoreThanFiveTickedKeysTakeTheFirstFiveWithAMessage) {
    std::vector<int> chosen;
    for (int k = 0; k < 6; ++k) {
        auto* kind = new CL_Categorie;
        // The number is read after the insertion, so the choice holds what each key carries once
        // in the vector.
        kind->Nom = "Cl\xe9 " + std::to_string(k + 1);
        V_CatTypeZone.insNouveau(kind);
        chosen.push_back(kind->No);
    }
    programDataSet().Document.ChosenClassificationKinds = chosen;
    sorting->FormActivate();
    ASSERT_EQ(e->dialogs.shown.size(), 1u);
    EXPECT_EQ(e->dialogs.shown[0].text, "L_TropDeCles");
    EXPECT_EQ(sorting->panels().size(), 5u);
    // Panels count from 0, so the fifth holds "Clé 5" and "Clé 6" is the one left out.
    EXPECT_EQ(sorting->Lab[4], "Cl\xe9 5");
}

TEST_F(Selecting, ReadingTheDataAgainPreparesThePanelsAgainFromUnmarkedValues) {
    tickZoneKey();
    sorting->FormActivate();
    sorting->BtBnTousClick(0);
    ASSERT_NO_FATAL_FAILURE(reload());
    tarvel::model::followAll(programDataSet());
    // The key is ticked again after the reload, from the zone found in the data just read.
    tickZoneKey();
    EXPECT_FALSE(sorting->prepared());
    // OK before the window was activated again prepares it and selects nothing.
    sorting->VientDe = kSelectionBySorting;
    sorting->BtBnOkClick();
    EXPECT_TRUE(sorting->prepared());
    EXPECT_EQ(texts(sorting->ChLB[0]), (std::vector<std::string>{"Plaine [ ]", "Montagne [ ]"}));
    // The earlier "all" click had marked both values; none of that survives the reload.
    for (const CL_Item* v : V_TypeZone) EXPECT_EQ(v->Flag, 'N') << v->Nom;
    EXPECT_EQ(calls, (std::vector<std::string>{"sort keys from TriAgri", "sort keys from TriAgri"}));
}

TEST_F(Selecting, TheKeptFarmsDriveAnExtractionOrAProcedureAndAnUnknownCallerIsReported) {
    tickZoneKey();
    sorting->FormActivate();
    // Ticked once for the three cases, so an OK must leave the accepted values as they are.
    sorting->ChLB[0].userSetChecked(0, true);  // Plaine: Moulin and Saules
    struct Case {
        const char* from;
        std::vector<std::string> calls;
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> shown;
    };
    // Plaine gives Moulin and Saules, the ticked set holds Moulin and Prés: extraction keeps the
    // common farm, Moulin, with its count of 12. The procedure receives both Plaine farms,
    // whatever set is ticked.
    const Case cases[] = {
        {kSelectionByExtraction, {"sets closed", "set editor shown", "sorting closed"}, {member("Ferme du Moulin", "12")}, {}},
        {kFromProcedure, {"procedure: Ferme du Moulin Ferme des Saules", "sort keys closed", "sorting closed"}, {}, {}},
        {"Ailleurs", {}, {}, {"Oubli TriAgri"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // A fresh set for each case, or the rows of the extraction would show up in the next ones.
        newSet("Neuf");
        sets->Remplit();
        click(sets->ChLB, plaine, true);
        // Cleared after the preparation, so that only what OK itself does is compared.
        calls.clear();
        e->dialogs.shown.clear();
        sorting->VientDe = c.from;
        sorting->BtBnOkClick();
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(memberRows(), c.rows);
        std::vector<std::string> shown;
        for (const auto& s : e->dialogs.shown) shown.push_back(s.text);
        EXPECT_EQ(shown, c.shown);
    }
}

}  // namespace
