/*
 * Checks copyNeed, which copies the labour need an activity holds for one calendar into another
 * activity. The fixture builds a calendar of three periods and a source need whose cell values
 * tell their own row and column, so a misplaced cell shows up. ScriptedDialogs stands in for the
 * user, giving the answers and recording the messages shown. The tests go through the refusals,
 * the independence of the copy, replacement after a question, copying onto itself and a differing
 * number of phases.
 */
#include "activity/need_copy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::activity::copyNeed;

namespace {

// A calendar of three periods, an activity holding a need for it, and the
// activity being edited.
class NeedCopy : public ::testing::Test {
protected:
    CL_Calendrier calendar;
    CL_Atelier source, edited;

    // The periods go in before the need is built, because the need takes its rows from the
    // calendar: three periods, three rows.
    void SetUp() override {
        calendar.No = 7;
        for (int i = 0; i < 3; ++i) calendar.V_Periode.insNouveau(new CL_Periode);
        source.NbPhase = 3;
        edited.NbPhase = 3;
        source.V_BesTrav.ins(needWithValues(3, 1.0f));
    }
    // needWithValues hands out raw pointers that end up in these two lists, so both are emptied
    // here; an activity local to a test has to be purged by that test.
    void TearDown() override {
        source.V_BesTrav.purge();
        edited.V_BesTrav.purge();
    }

    // A need for the calendar whose cell (i, j) holds base + 10 i + j.
    CL_BesTrav* needWithValues(int phases, float base) {
        auto* b = new CL_BesTrav(phases, &calendar);
        for (int i = 0; i < b->Besoins->NbLigne; ++i)
            for (int j = 0; j < phases; ++j) b->Besoins->MetVal(i, j, base + 10.0f * i + j);
        return b;
    }
};

// Three refusals, each with its own message and a null result: no calendar, no need for the
// calendar, and a need of 3 periods against a calendar that now has 4.
TEST_F(NeedCopy, EachRefusalSaysWhyAndCopiesNothing) {
    CL_Calendrier other;
    other.No = 8;
    other.V_Periode.insNouveau(new CL_Periode);
    ScriptedDialogs d;
    d.okToEveryMessage();
    EXPECT_EQ(copyNeed(edited, source, nullptr), nullptr);
    EXPECT_EQ(copyNeed(edited, source, &other), nullptr);  // no need for that calendar
    calendar.V_Periode.insNouveau(new CL_Periode);               // the calendar gained a period
    EXPECT_EQ(copyNeed(edited, source, &calendar), nullptr);
    ASSERT_EQ(d.shown.size(), 3u);
    EXPECT_EQ(d.shown[0].text, "Pas de calendrier à copier");
    EXPECT_EQ(d.shown[1].text, "Pas de besoins en travail");
    EXPECT_EQ(d.shown[2].text, "Incohérence dans le nombre de périodes");
    EXPECT_EQ(edited.V_BesTrav.Nbelt, 0);
    EXPECT_EQ(source.V_BesTrav.Nbelt, 1);
}

TEST_F(NeedCopy, TheCopyIsTheEditedActivitysOwnWithTheSourceValues) {
    ScriptedDialogs d;  // no question: the edited activity has no need yet
    CL_BesTrav* copy = copyNeed(edited, source, &calendar);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(edited.V_BesTrav.Nbelt, 1);
    EXPECT_EQ(edited.V_BesTrav[0], copy);
    const CL_BesTrav* from = source.V_BesTrav[0];
    EXPECT_NE(copy, from);
    EXPECT_NE(copy->Besoins, from->Besoins);
    EXPECT_EQ(copy->NoCalendrier, 7);
    EXPECT_EQ(copy->Calendrier, &calendar);
    EXPECT_EQ(copy->NbPeriodeCal, 3);
    EXPECT_EQ(copy->NbPhase, 3);
    ASSERT_EQ(copy->Besoins->NbLigne, 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_EQ(copy->Besoins->Val(i, j), 1.0f + 10.0f * i + j);
    // Changing the source afterwards must not show in the copy, which proves that the values are
    // not shared.
    source.V_BesTrav[0]->Besoins->MetVal(0, 0, 99.0f);
    EXPECT_EQ(copy->Besoins->Val(0, 0), 1.0f);
}

TEST_F(NeedCopy, AnExistingNeedIsReplacedOnlyOnYes) {
    CL_BesTrav* old = needWithValues(3, 500.0f);
    edited.V_BesTrav.ins(old);
    std::vector<CL_BesTrav*> removed;
    // Runs while the old need can still be read. Only its address is kept, and the later check
    // compares that address without reading through it.
    auto onRemoved = [&](CL_BesTrav& b) {
        removed.push_back(&b);
        EXPECT_EQ(b.Besoins->Val(0, 0), 500.0f);  // still whole when the caller lets go of it
    };
    {
        // Each answer gets its own ScriptedDialogs in its own block, so shown starts empty. After
        // No the old need stays in place and onRemoved is not called.
        ScriptedDialogs d;
        d.then(Dialogs::Answer::No);
        EXPECT_EQ(copyNeed(edited, source, &calendar, onRemoved), nullptr);
        ASSERT_EQ(d.shown.size(), 1u);
        EXPECT_EQ(d.shown[0].text, " Il existe déjà !  Je Remplace?");
        EXPECT_EQ(d.shown[0].caption, "A REMPLACER");
        EXPECT_EQ(d.shown[0].buttons, Dialogs::Buttons::YesNo);
    }
    ASSERT_EQ(edited.V_BesTrav.Nbelt, 1);
    EXPECT_EQ(edited.V_BesTrav[0], old);
    EXPECT_TRUE(removed.empty());
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        CL_BesTrav* copy = copyNeed(edited, source, &calendar, onRemoved);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(edited.V_BesTrav.Nbelt, 1);
        EXPECT_EQ(edited.V_BesTrav[0], copy);
        EXPECT_EQ(copy->Besoins->Val(0, 0), 1.0f);
    }
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0], old);
}

// Source and target are the same list here, so the need being replaced is also the one being read.
// Its values must reach the copy before it goes: cell (2, 1) is still 1 + 20 + 1 = 22.
TEST_F(NeedCopy, CopyingAnActivityOntoItselfKeepsItsValues) {
    ScriptedDialogs d;
    d.then(Dialogs::Answer::Yes);
    CL_BesTrav* copy = copyNeed(source, source, &calendar);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(source.V_BesTrav.Nbelt, 1);
    EXPECT_EQ(source.V_BesTrav[0], copy);
    EXPECT_EQ(copy->Besoins->Val(2, 1), 22.0f);
}

// The width comes from the edited activity, not the source. Going from 3 phases to 5, cell (1, 2)
// keeps 1 + 10 + 2 = 13 and the added column 4 holds 0; going down to 2, the third column is
// dropped and the others keep their values.
TEST_F(NeedCopy, TheCopyTakesTheEditedActivitysNumberOfPhases) {
    ScriptedDialogs d;
    edited.NbPhase = 5;  // a perennial of another species
    CL_BesTrav* copy = copyNeed(edited, source, &calendar);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->NbPhase, 5);
    ASSERT_EQ(copy->Besoins->NbCol, 5);
    EXPECT_EQ(copy->Besoins->Val(1, 2), 13.0f);
    EXPECT_EQ(copy->Besoins->Val(1, 4), 0.0f);
    CL_Atelier shorter;
    shorter.NbPhase = 2;
    copy = copyNeed(shorter, source, &calendar);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Besoins->NbCol, 2);
    EXPECT_EQ(copy->Besoins->Val(2, 1), 22.0f);
    shorter.V_BesTrav.purge();
}

}  // namespace
