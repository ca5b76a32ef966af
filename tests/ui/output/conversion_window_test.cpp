/*
 * Works the conversion window and its list together on the program's own data set. The list
 * creates or chooses a conversion and makes it current in ConversionEnCours, then its
 * conversionChosen callback has the window take it into its combo box. Rates typed into the grid
 * reach the conversion when the direction changes or OK is clicked, and OK reports through
 * conversionChoice whether there is a conversion to apply.
 */
#include <gtest/gtest.h>

#include "support/qt_test_app.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "model/CL_Conversion.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "output/TConversionFrm.h"
#include "support/scripted_dialogs.h"
#include "support/french_tables.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;

namespace {

// A currency, a second money unit and the window with its list.
class Conversions : public ::testing::Test {
protected:
    CL_SystemeUnite* euro = nullptr;
    CL_SystemeUnite* dollar = nullptr;
    std::unique_ptr<TConversionFrm> w;
    std::unique_ptr<TLBConversionFrm> list;
    // Keeps the argument of each conversionChoice call, so comparing the whole vector also checks
    // that OK reported exactly once.
    std::vector<bool> choices;

    void SetUp() override {
        programDataSet().reset();
        euro = new CL_SystemeUnite("EUR", "kEUR", "MEUR", 1000, 1000);
        V_SystemeUnite.insNouveau(euro);
        dollar = new CL_SystemeUnite("USD", "kUSD", "MUSD", 1000, 1000);
        V_SystemeUnite.insNouveau(dollar);
        SysMonnaie = euro;
        w = std::make_unique<TConversionFrm>();
        list = std::make_unique<TLBConversionFrm>();
        // The callback reaches into w, so the window has to exist whenever the list fires it;
        // TearDown therefore destroys the list first.
        list->conversionChosen = [this] { w->AjouteConversion(); };
        w->conversionChoice = [this](bool on) { choices.push_back(on); };
    }
    void TearDown() override {
        list.reset();
        w.reset();
        programDataSet().reset();
    }
    // Makes a conversion to the dollar under the given name and returns it by way of
    // ConversionEnCours, so it relies on the list making the new one current. The name offered in
    // the dialog is the unit's own, "USD".
    CL_Conversion* create(const std::string& name) {
        ScriptedDialogs d;
        d.type(name);
        list->FormActivate();
        list->NouvelleConversion(dollar);
        EXPECT_EQ(d.asked.back().offered, "USD");
        return ConversionEnCours;
    }
    void type(int col, int row, const std::string& keys) {
        GridModel& g = w->Grille0;
        g.userMoveTo(col, row);
        // Empties the cell first, so the text checked afterwards comes from the keys alone and not
        // from the "  1" shown before.
        g.userEdit(col, row, "");
        g.userType(keys);
    }
};

TEST_F(Conversions, WithoutAConversionOkLeavesTheResultsUnconverted) {
    w->FormActivate();
    EXPECT_EQ(w->CBFrancEuro->placeholderText().toStdString(), "???");
    EXPECT_EQ(w->Grille0.Cells(0, 1), "kEUR");
    EXPECT_EQ(w->Grille0.Cells(0, 2), "");
    EXPECT_EQ(w->RGIndex(), 0);
    type(3, 2, "2");  // nothing to type into
    EXPECT_FALSE(w->TauxModifies);
    w->BtReportDroitClick();
    w->BtBnOkClick();
    EXPECT_EQ(choices, std::vector<bool>{false});
}

TEST_F(Conversions, RatesTypedInOneDirectionShowTheirInverseInTheOther) {
    w->FormActivate();
    CL_Conversion* c = create("Dollar");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Nom, "Dollar");
    EXPECT_EQ(c->SysBase, euro);
    EXPECT_EQ(c->SysSortie, dollar);
    EXPECT_EQ(w->CBFrancEuro->currentText().toStdString(), "Dollar");
    w->setRGIndex(0);
    for (int y = 1; y <= 10; ++y) {
        EXPECT_EQ(w->Grille0.Cells(y, 1), "  1");
        EXPECT_EQ(w->Grille0.Cells(y, 2), TConversionFrm::Aff(1.0f, 4));
    }
    type(3, 2, "2,-x");  // only the digit is taken
    EXPECT_EQ(w->Grille0.Cells(3, 2), "2");
    EXPECT_TRUE(w->TauxModifies);
    // Changing direction stores the typed rate, clears the flag and swaps the rows: row 1 now
    // carries the rates and row 2 the fixed 1.
    w->setRGIndex(1);
    EXPECT_FALSE(w->TauxModifies);
    EXPECT_EQ(w->Grille0.Cells(3, 1), TConversionFrm::Aff(0.5f, 4));
    EXPECT_EQ(w->Grille0.Cells(3, 2), "  1");
    // Columns count from 1 and the arrays from 0, so column 3 is index 2: 2 typed gives FVE 2 and
    // EVF 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(c->FVE[2], 2.0f);
    EXPECT_FLOAT_EQ(c->EVF[2], 0.5f);
    // Typing 4 in the last year from the other side, then OK.
    type(10, 1, "4");
    w->BtBnOkClick();
    EXPECT_EQ(choices, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(c->EVF[9], 4.0f);
    EXPECT_FLOAT_EQ(c->FVE[9], 0.25f);
    // The grid stops at column 10, index 9; OK copies that last year into index 10, here 4 and
    // 0.25.
    EXPECT_FLOAT_EQ(c->EVF[10], c->EVF[9]);
    EXPECT_FLOAT_EQ(c->FVE[10], c->FVE[9]);
    EXPECT_TRUE(w->TauxModifies);  // OK keeps the flag
}

TEST_F(Conversions, DeletingTheSecondOfThreeMakesTheLastCurrentAndEmptyingLeavesNone) {
    w->FormActivate();
    create("A");
    CL_Conversion* b = create("B");
    CL_Conversion* c = create("C");
    EXPECT_EQ(w->CBFrancEuro->count(), 3);
    // The combo box counts from 0, so 1 is B, the middle one; deleting it tells "the last" apart
    // from "the first".
    w->CBFrancEuroClick(1);
    EXPECT_EQ(ConversionEnCours, b);
    {
        ScriptedDialogs d;
        d.then(Dialogs::Answer::Yes);
        // The captions compared are French, so the tables must be in place before the click that
        // opens the dialog.
        FrenchTables french;
        w->BtBnSupClick();
        EXPECT_EQ(d.shown[0].caption, "Suppression");
    }
    EXPECT_EQ(V_Conversion.Nbelt, 2);
    EXPECT_EQ(ConversionEnCours, c);
    EXPECT_EQ(w->CBFrancEuro->count(), 2);
    // C is current although the combo box shows no selection after a deletion.
    EXPECT_EQ(w->CBFrancEuro->currentIndex(), -1);
    {
        ScriptedDialogs d;
        // No must leave both conversions; only the second click, answered Yes, empties them, hence
        // shown[1] below.
        d.then(Dialogs::Answer::No).then(Dialogs::Answer::Yes);
        FrenchTables french;
        w->BtBnVideToutClick();
        EXPECT_EQ(V_Conversion.Nbelt, 2);
        w->BtBnVideToutClick();
        EXPECT_EQ(d.shown[1].caption, "Effacement");
    }
    EXPECT_EQ(V_Conversion.Nbelt, 0);
    EXPECT_EQ(ConversionEnCours, nullptr);
    w->BtBnOkClick();
    EXPECT_EQ(choices, std::vector<bool>{false});
}

TEST_F(Conversions, TheListChoosesAConversionAndItsLastLineAsksForAUnitSystem) {
    CL_Conversion* a = create("A");
    create("B");
    w->FormActivate();  // first display follows the stored direction
    // A is current after the window's first activation, although B was made later.
    EXPECT_EQ(ConversionEnCours, a);
    EXPECT_EQ(w->RGIndex(), 0);
    bool asked = false;
    // Captures a local by reference while the list lives until TearDown, so it must not be called
    // once the test body has ended.
    list->chooseSystem = [&] { asked = true; };
    list->FormActivate();
    ASSERT_EQ(list->LB->count(), 3);
    EXPECT_EQ(list->LB->item(2)->text().toStdString(), "[...]");
    // Index 2 follows the two conversions, so the click asks for a unit system instead of choosing
    // one.
    list->LBClick(2);
    EXPECT_TRUE(asked);
    list->LBClick(1);
    EXPECT_EQ(ConversionEnCours, V_Conversion[1]);
    EXPECT_EQ(w->CBFrancEuro->currentText().toStdString(), "B");
    ScriptedDialogs d;
    // A cancelled name must add nothing: the count stays at 2.
    d.cancel();
    list->NouvelleConversion(dollar);
    EXPECT_EQ(V_Conversion.Nbelt, 2);
}

}  // namespace
