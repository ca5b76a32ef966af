#include <gtest/gtest.h>

#include <string>

#include "farm/initial_situation_editor.h"
#include "farm_form_fixture.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Repart.h"
#include "model/DataSet.h"
#include "treasury/treasury_numbers.h"

namespace tarvel::ui::test {
namespace {

using E = InitialSituationEditor;

// The initial situation of the form fixture's farm, in the program's data set, with its
// data file in the test's folder; calculations are counted through the hooks.
class InitialSituationTest : public FarmForm {
public:
    InitialSituationTest() { situation.openOn(farm); }

    E situation{EditorServices{data, dialogs, log, hooks, trace, programRandom()}};

    void enter(E::Box box, const std::string& text) {
        situation.setText(box, text);
        situation.boxLeft(box);
    }
    // The farm as the data file holds it.
    CL_Agriculteur& reread() {
        programDataSet().purgeData();
        EXPECT_EQ(ES->lireFichier(true), CL_ES::Read);
        EXPECT_EQ(V_Agriculteur.Nbelt, 1);
        return *V_Agriculteur[0];
    }
};

TEST(InitialSituationNumbers, AmountsShowWhole) {
    EXPECT_EQ(E::showAmount(1234.6f), "1 235");
    EXPECT_EQ(E::showAmount(-25000), "-25 000");
    EXPECT_EQ(E::showAmount(0), "0");
    EXPECT_EQ(E::showAmount(12345678), "12 345 678");
}

TEST_F(InitialSituationTest, LabelsNameTheYearBeforeTheFirst) {
    farm.DefSim->An_0 = 2021;
    farm.TresoIni = 15000;
    farm.TvaIni->AcompteFev = 300;
    situation.FormActivate();
    EXPECT_EQ(situation.label(E::kTvaRecue), "Tva Encaiss\xe9" "e 2020");
    EXPECT_EQ(situation.label(E::kTvaVersee), "Tva Vers\xe9" "e 2020");
    EXPECT_EQ(situation.label(E::kAcompteMai), "Acompte Mai 2020");
    EXPECT_EQ(situation.label(E::kAcompteAout), "Acompte Aout 2020");
    EXPECT_EQ(situation.label(E::kAcompteNov), "Acompte Nov 2020");
    EXPECT_EQ(situation.label(E::kAcompteFev), "Acompte F\xe9v 2021");
    EXPECT_EQ(situation.text(E::kTresoIni), "15 000");
    EXPECT_EQ(situation.text(E::kAcompteFev), "300");
    EXPECT_EQ(situation.text(E::kTvaRecue), "0");
    EXPECT_FALSE(situation.modifiedShown());
}

// Which keys each box lets through; every key shows "Modifié !".
TEST_F(InitialSituationTest, KeyFilters) {
    struct Case {
        E::Box box;
        char key;
        bool passes;
    };
    const Case cases[] = {
        {E::kTresoIni, '5', true},  {E::kTresoIni, '.', true},  {E::kTresoIni, '\b', true},
        {E::kTresoIni, '-', true},  {E::kTresoIni, ',', false}, {E::kTresoIni, 'a', false},
        {E::kTvaRecue, '5', true},  {E::kTvaRecue, '-', false}, {E::kTvaRecue, ' ', false},
        {E::kTvaVersee, '-', true}, {E::kAcompteMai, 'x', true}, {E::kAcompteFev, ',', true},
    };
    for (const Case& c : cases) {
        situation.FormActivate();
        EXPECT_EQ(situation.EdKeyPress(c.box, c.key), c.passes) << c.box << " '" << c.key << "'";
        EXPECT_TRUE(situation.modifiedShown());
    }
}

TEST_F(InitialSituationTest, LeavingABoxStoresAtOnceAndShowsItFormatted) {
    situation.FormActivate();
    enter(E::kTvaRecue, "1 234,6");
    EXPECT_FLOAT_EQ(farm.TvaIni->TvaRecue, 1234.6f);
    EXPECT_EQ(situation.text(E::kTvaRecue), "1 235");
    enter(E::kTresoIni, "-5");
    EXPECT_EQ(farm.TresoIni, -5.0f);
    enter(E::kTvaVersee, "12,34");
    EXPECT_FLOAT_EQ(farm.TvaIni->TvaVersee, 12.34f);
    EXPECT_EQ(situation.text(E::kTvaVersee), "12");
    enter(E::kAcompteMai, "   1   000   000   000   ,   5   ");
    EXPECT_FLOAT_EQ(farm.TvaIni->AcompteMai, 1000000000.5f);
}

// A text that is no number of its box's field is refused with its message: the field
// keeps its value, the box shows it again, nothing is stored as 0 or a gathering of digits.
TEST_F(InitialSituationTest, HostileTextsAreRefusedWithAMessage) {
    farm.TresoIni = 800;
    farm.TvaIni->TvaRecue = 50;
    farm.TvaIni->AcompteMai = 300;
    situation.FormActivate();
    struct Case {
        E::Box box;
        std::string text;
        const char* message;
    };
    const char* notANumber = "Ce n'est pas un nombre";
    const char* anyAmount = "Nombre hors limites : de -1 000 000 000 000 000 \xe0 1 000 000 000 000 000";
    const Case cases[] = {
        {E::kTresoIni, "nan", notANumber},          {E::kTresoIni, "abc", notANumber},
        {E::kTresoIni, std::string(39, '9'), anyAmount}, {E::kTresoIni, "1e308", notANumber},
        {E::kTresoIni, "12abc", notANumber},        {E::kTresoIni, "1-2", notANumber},
        {E::kTresoIni, "12.3.4", notANumber},       {E::kTvaVersee, "inf", notANumber},
        {E::kTvaRecue, "-5", "Nombre hors limites : de 0 \xe0 1 000 000 000 000 000"},
        {E::kAcompteMai, "340282350000000000000000000000000000000", anyAmount},
    };
    for (const Case& c : cases) {
        const std::string shown = situation.text(c.box);
        dialogs.shown.clear();
        situation.setText(c.box, c.text);
        EXPECT_FALSE(situation.boxLeft(c.box)) << c.text;
        ASSERT_EQ(dialogs.shown.size(), 1u) << c.text;
        EXPECT_EQ(dialogs.shown[0].text, c.message) << c.text;
        EXPECT_EQ(situation.text(c.box), shown) << c.text;
    }
    EXPECT_EQ(farm.TresoIni, 800.0f);
    EXPECT_EQ(farm.TvaIni->TvaRecue, 50.0f);
    EXPECT_EQ(farm.TvaIni->TvaVersee, 0.0f);
    // The copy down refuses what the May box refuses.
    dialogs.shown.clear();
    situation.setText(E::kAcompteMai, "nan");
    EXPECT_FALSE(situation.BtClBasClick());
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(farm.TvaIni->AcompteMai, 300.0f);
    EXPECT_EQ(farm.TvaIni->AcompteAout, 0.0f);
}

TEST_F(InitialSituationTest, ClosingUnchangedNeitherWritesNorComputes) {
    farm.TresoIni = 800;
    situation.FormActivate();
    enter(E::kTresoIni, "800");  // left with the value it had
    EXPECT_FALSE(situation.modifiedShown());
    EXPECT_TRUE(situation.FormCloseQuery());
    EXPECT_FALSE(fileWritten());
    EXPECT_EQ(calculations, 0);
}

// A value pasted in (no key typed) still marks the window, so closing keeps it.
TEST_F(InitialSituationTest, PastedValueIsWrittenAndComputedAtClose) {
    situation.FormActivate();
    enter(E::kTresoIni, "25 000");
    EXPECT_TRUE(situation.modifiedShown());
    EXPECT_TRUE(situation.FormCloseQuery());
    EXPECT_TRUE(fileWritten());
    EXPECT_EQ(calculations, 1);
    ASSERT_NE(farm.Resultat, nullptr);
    EXPECT_EQ(farm.Resultat->TresoDebut, 25000.0f);
    EXPECT_EQ(reread().TresoIni, 25000.0f);
}

// The data set replaced while the window is open: nothing typed reaches the farm
// shown before, and closing neither writes nor computes it.
TEST_F(InitialSituationTest, AReplacedDataSetsFarmIsLetGo) {
    farm.TresoIni = 800;
    const float august = farm.TvaIni->AcompteAout;
    situation.FormActivate();
    // Another file read: the farm is the other data set's now.
    DataSet read;
    data.exchangeData(read);
    EXPECT_EQ(situation.farm(), nullptr);
    enter(E::kTresoIni, "25 000");
    situation.BtClBasClick();
    EXPECT_EQ(farm.TresoIni, 800.0f);
    EXPECT_EQ(farm.TvaIni->AcompteAout, august);
    EXPECT_TRUE(situation.FormCloseQuery());
    EXPECT_FALSE(fileWritten());
    EXPECT_EQ(calculations, 0);
    // The fixture's farm back where it was; the window keeps none.
    data.exchangeData(read);
    EXPECT_EQ(situation.farm(), nullptr);
}

TEST_F(InitialSituationTest, CopyDownSetsTheFourInstalmentsThenCloseWritesAndComputes) {
    situation.FormActivate();
    situation.setText(E::kAcompteMai, "300");
    situation.BtClBasClick();
    EXPECT_TRUE(situation.modifiedShown());
    for (E::Box b : {E::kAcompteMai, E::kAcompteAout, E::kAcompteNov, E::kAcompteFev})
        EXPECT_EQ(situation.text(b), "300") << b;
    EXPECT_EQ(farm.TvaIni->AcompteMai, 300.0f);
    EXPECT_EQ(farm.TvaIni->AcompteAout, 300.0f);
    EXPECT_EQ(farm.TvaIni->AcompteNov, 300.0f);
    EXPECT_EQ(farm.TvaIni->AcompteFev, 300.0f);
    EXPECT_TRUE(situation.FormCloseQuery());
    EXPECT_TRUE(fileWritten());
    EXPECT_EQ(calculations, 1);
}

// Entered, stored, read back: the same seven amounts, and the overdraft settings with them.
TEST_F(InitialSituationTest, DataFileRoundTrip) {
    auto* key = new CL_Repart;
    key->Nom = "Mensuel";
    data.V_Repart.insNouveau(key);  // settings are stored where keys exist
    farm.PossibOcPlact = new CL_PossibOcPlact;
    for (int y = 0; y < 10; ++y) {
        farm.PossibOcPlact->MaxOc1[y] = 1000.0f + static_cast<float>(y);
        farm.PossibOcPlact->TauxOc2[y] = 7.5f;
        farm.PossibOcPlact->Plact[y] = tarvel::treasury::kSans;
    }
    situation.FormActivate();
    const char* typed[E::kBoxCount] = {"-12 500", "4 000", "2 500,5", "100", "200", "300", "400"};
    for (int b = 0; b < E::kBoxCount; ++b) enter(static_cast<E::Box>(b), typed[b]);
    EXPECT_TRUE(situation.FormCloseQuery());
    CL_Agriculteur& back = reread();
    EXPECT_EQ(back.TresoIni, -12500.0f);
    EXPECT_EQ(back.TvaIni->TvaRecue, 4000.0f);
    EXPECT_FLOAT_EQ(back.TvaIni->TvaVersee, 2500.5f);
    EXPECT_EQ(back.TvaIni->AcompteMai, 100.0f);
    EXPECT_EQ(back.TvaIni->AcompteAout, 200.0f);
    EXPECT_EQ(back.TvaIni->AcompteNov, 300.0f);
    EXPECT_EQ(back.TvaIni->AcompteFev, 400.0f);
    ASSERT_NE(back.PossibOcPlact, nullptr);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(back.PossibOcPlact->MaxOc1[y], 1000.0f + static_cast<float>(y));
        EXPECT_EQ(back.PossibOcPlact->TauxOc2[y], 7.5f);
        EXPECT_EQ(back.PossibOcPlact->Plact[y], tarvel::treasury::kSans);
        EXPECT_EQ(back.PossibOcPlact->MaxOc2[y], 0.0f);
    }
    // Reopened: the boxes show what was entered.
    InitialSituationEditor again{EditorServices{programDataSet(), dialogs, log, hooks, trace, programRandom()}};
    again.openOn(back);
    again.FormActivate();
    const char* shown[E::kBoxCount] = {"-12 500", "4 000", "2 501", "100", "200", "300", "400"};
    for (int b = 0; b < E::kBoxCount; ++b) EXPECT_EQ(again.text(static_cast<E::Box>(b)), shown[b]) << b;
}

}  // namespace
}  // namespace tarvel::ui::test
