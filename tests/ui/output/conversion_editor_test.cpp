// The currency conversions without any window, on a data set of their own: the
// rates typed in either direction, the choice, deletions and new conversions,
// while the program's conversions stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CL_Conversion.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "output/conversion_editor.h"
#include "model/dictionary_removals.h"
#include "support/address_reuse.h"
#include "support/scratch_data_set.h"
#include "support/scripted_dialogs.h"

using tarvel::Dialogs;
using tarvel::platform::GridModel;
using tarvel::ui::ConversionEditor;
using tarvel::ui::ConversionListEditor;

namespace {

// The program holds a currency and a conversion of its own, left alone by the
// editors of the scratch data set.
class ScratchConversions : public ::testing::Test {
protected:
    ScriptedDialogs d;
    ScratchData scratch;
    CL_SystemeUnite* euro = nullptr;
    GridModel grid;
    ConversionEditor editor{grid, scratch.services(d)};
    ConversionListEditor list{scratch.services(d)};
    std::vector<bool> choices;
    ProgramDataPrint before;

    void SetUp() override {
        programDataSet().reset();
        auto* franc = new CL_SystemeUnite("F", "kF", "MF", 1000, 1000);
        V_SystemeUnite.insNouveau(franc);
        SysMonnaie = franc;
        V_Conversion.insNouveau(new CL_Conversion(franc, franc));
        ConversionEnCours = V_Conversion[0];
        euro = new CL_SystemeUnite("EUR", "kEUR", "MEUR", 1000, 1000);
        scratch.data.V_SystemeUnite.insNouveau(euro);
        editor.conversionChoice = [this](bool on) { choices.push_back(on); };
        before = ProgramDataPrint::take();
    }
    void TearDown() override {
        EXPECT_TRUE(ProgramDataPrint::take() == before) << "the program's data changed";
        EXPECT_EQ(V_Conversion.Nbelt, 1);
        programDataSet().reset();
    }

    CL_Conversion* create(const std::string& name) {
        d.type(name);
        CL_Conversion* c = list.create(euro);
        EXPECT_EQ(d.asked.back().offered, "EUR");
        return c;
    }
    void typeRate(int col, int row, const std::string& keys) {
        grid.userMoveTo(col, row);
        grid.userEdit(col, row, "");
        grid.userType(keys);
    }
};

TEST_F(ScratchConversions, RatesTypedInOneDirectionAreReadWithTheirInverse) {
    CL_Conversion* c = create("Euro");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(scratch.data.ConversionEnCours, c);
    EXPECT_EQ(c->SysBase, scratch.currency);
    EXPECT_EQ(c->SysSortie, euro);
    ASSERT_TRUE(editor.install());
    EXPECT_FALSE(editor.install());  // once only
    EXPECT_EQ(editor.choices(), std::vector<CL_Conversion*>{c});
    EXPECT_EQ(editor.choiceShown(), 0);
    EXPECT_EQ(editor.direction(), 0);
    EXPECT_EQ(editor.baseUnit(), "kUSD");
    EXPECT_EQ(editor.outputUnit(), "kEUR");
    EXPECT_EQ(grid.Cells(0, 1), "kUSD");
    for (int y = 1; y <= 10; ++y) EXPECT_EQ(grid.Cells(y, 1), "  1");

    typeRate(3, 2, "2,-x");  // only the digit is taken
    EXPECT_EQ(grid.Cells(3, 2), "2");
    EXPECT_TRUE(editor.TauxModifies);
    editor.chooseDirection(1);
    EXPECT_FALSE(editor.TauxModifies);
    EXPECT_FLOAT_EQ(c->FVE[2], 2.0f);
    EXPECT_FLOAT_EQ(c->EVF[2], 0.5f);
    EXPECT_EQ(grid.Cells(3, 1), ConversionEditor::Aff(0.5f, 4));
    EXPECT_EQ(grid.Cells(3, 2), "  1");

    // The last year from the output unit, then OK: the eleventh value follows.
    typeRate(10, 1, "4");
    EXPECT_EQ(c->APartirDe, 1);
    editor.BtBnOkClick();
    EXPECT_EQ(choices, std::vector<bool>{true});
    EXPECT_FLOAT_EQ(c->EVF[9], 4.0f);
    EXPECT_FLOAT_EQ(c->FVE[9], 0.25f);
    EXPECT_FLOAT_EQ(c->EVF[10], 4.0f);
    EXPECT_FLOAT_EQ(c->FVE[10], 0.25f);
}

TEST_F(ScratchConversions, DeletingOneMakesTheLastCurrentAndEmptyingLeavesNone) {
    create("A");
    CL_Conversion* b = create("B");
    CL_Conversion* c = create("C");
    ASSERT_TRUE(editor.install());
    EXPECT_EQ(editor.choices().size(), 3u);
    editor.chooseConversion(1);
    EXPECT_EQ(scratch.data.ConversionEnCours, b);
    EXPECT_EQ(editor.choiceShown(), 1);

    d.then(Dialogs::Answer::No).then(Dialogs::Answer::Yes);
    EXPECT_FALSE(editor.BtBnSupClick());
    EXPECT_EQ(scratch.data.V_Conversion.Nbelt, 3);
    ASSERT_TRUE(editor.BtBnSupClick());
    EXPECT_EQ(d.shown.back().text, "L_SupConvQ");
    EXPECT_EQ(scratch.data.V_Conversion.Nbelt, 2);
    EXPECT_EQ(scratch.data.ConversionEnCours, c);
    EXPECT_EQ(editor.choices().size(), 2u);
    EXPECT_EQ(editor.choiceShown(), -1);

    d.then(Dialogs::Answer::Yes);
    ASSERT_TRUE(editor.BtBnVideToutClick());
    EXPECT_EQ(scratch.data.V_Conversion.Nbelt, 0);
    EXPECT_EQ(scratch.data.ConversionEnCours, nullptr);
    EXPECT_TRUE(editor.choices().empty());
    char key = '5';
    editor.ConversionKeyPress(key);
    EXPECT_EQ(key, 0);  // no conversion to type into
    editor.BtBnOkClick();
    EXPECT_EQ(choices, std::vector<bool>{false});
}

// The list chooses only a conversion of its data set, and a cancelled name makes none.
TEST_F(ScratchConversions, TheListChoosesAmongItsOwnConversions) {
    CL_Conversion* a = create("A");
    create("B");
    ASSERT_EQ(list.conversions().size(), 2u);
    EXPECT_TRUE(list.choose(a, a->Id));
    EXPECT_EQ(scratch.data.ConversionEnCours, a);
    EXPECT_FALSE(list.choose(V_Conversion[0], V_Conversion[0]->Id));
    EXPECT_EQ(scratch.data.ConversionEnCours, a);
    d.cancel();
    EXPECT_EQ(list.create(euro), nullptr);
    EXPECT_EQ(scratch.data.V_Conversion.Nbelt, 2);
    // Made current elsewhere, it joins the choices shown.
    ASSERT_TRUE(editor.install());
    CL_Conversion* b = scratch.data.V_Conversion[1];
    scratch.data.ConversionEnCours = b;
    editor.AjouteConversion();
    EXPECT_EQ(editor.choiceShown(), 1);
    EXPECT_EQ(editor.choices().size(), 2u);
}

// A conversion deleted elsewhere after the window offered it, even with another made
// at its address since, is chosen no more, from the window's choices nor from the
// list filled before; the current conversion is never left naming it.
TEST_F(ScratchConversions, AConversionDeletedElsewhereIsChosenNoMore) {
    CL_Conversion* a = create("A");
    CL_Conversion* b = create("B");
    ASSERT_TRUE(editor.install());
    ASSERT_EQ(editor.choices().size(), 2u);
    const tarvel::model::RecordId listed = b->Id;
    scratch.data.ConversionEnCours = b;
    ASSERT_TRUE(tarvel::model::removeConversion(scratch.data, b));
    EXPECT_EQ(scratch.data.ConversionEnCours, nullptr);
    CL_Conversion* again = remadeInPlace(scratch.data, scratch.data.V_Conversion, a, tarvel::model::RecordKind::Conversion);
    scratch.data.V_Conversion.insNouveau(again);
    editor.chooseConversion(1);
    editor.chooseConversion(0);
    EXPECT_EQ(scratch.data.ConversionEnCours, nullptr);
    EXPECT_FALSE(list.choose(b, listed));
    EXPECT_EQ(editor.choices(), (std::vector<CL_Conversion*>{nullptr, nullptr}));
}

}  // namespace
