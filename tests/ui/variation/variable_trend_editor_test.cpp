#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/error_log.h"
#include "grid_model.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"
#include "variation/price_trend_picker_editor.h"
#include "variation/trend_grid.h"
#include "variation/variable_trend_editor.h"

using Answer = tarvel::Dialogs::Answer;
using tarvel::ui::VariableTrendEditor;
namespace var = tarvel::variation;

namespace {

constexpr const char* kTrend = "Tendance ";
constexpr const char* kScenario = "Scenario";

// A new data file with three variables of "Climat": Pluie and Vent, which the
// current farm (from 2030) gives values for (Pluie 0.5, 200, 0, then 50; Vent 10
// each year), and Gel, which it has none for; a trend "Sec" of Pluie (110, 120,
// ...) and Gel (all 100), whose values 11 to 100 are 500 + their index.
class VariableTrend : public NewDataFile {
protected:
    CL_Item *pluie = nullptr, *gel = nullptr, *vent = nullptr;
    CL_Agriculteur* farm = nullptr;
    CL_Tendance* sec = nullptr;

    // A variable of "Climat".
    static CL_Item* variable(const char* name) {
        CL_Categorie* climat = V_CatVar.trouveNom("Climat");
        auto* i = new CL_Item;
        i->Nom = name;
        i->Categorie = climat;
        i->NoCategorie = climat->No;
        if (V_SystemeUnite.Nbelt > 0) {
            i->Systeme = V_SystemeUnite[0];
            i->NoSysteme = V_SystemeUnite[0]->No;
        }
        V_Variable.insNouveau(i);
        return i;
    }

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        auto* climat = new CL_Categorie;
        climat->Nom = "Climat";
        V_CatVar.insNouveau(climat);
        pluie = variable("Pluie");
        gel = variable("Gel");
        vent = variable("Vent");
        farm = new CL_Agriculteur;
        farm->Nom = "Ferme";
        farm->DefSim->An_0 = 2030;
        V_Agriculteur.insNouveau(farm);
        auto values = [this](CL_Item* v, std::vector<float> by) {
            auto* line = new CL_Valeur;
            line->Variable = v;
            line->NoVariable = v->No;
            for (int y = 0; y < 10; ++y) line->Valeur[y] = by[static_cast<size_t>(std::min(y, int(by.size()) - 1))];
            farm->LesVariables.insNouveau(line);
        };
        values(pluie, {0.5f, 200, 0, 50});
        values(vent, {10});
        AgriEnCours = farm;
        sec = new CL_Tendance;
        sec->Nom = "Sec";
        V_TendVar.insNouveau(sec);
        for (CL_Item* v : {pluie, gel}) {
            auto* d = new CL_Delta;
            d->Item = v;
            d->NoItem = v->No;
            for (int k = 0; k < 10 && v == pluie; ++k) d->Pcent[k] = 110.0f + 10 * k;
            for (int k = 10; k < CL_Delta::NbPcent; ++k) d->Pcent[k] = 500.0f + k;
            sec->Lines->insNouveau(d);
        }
        ASSERT_TRUE(ES->ecrireFichier());
    }

    // The file read again: the names found again, the farm current again.
    void reopen() {
        ASSERT_NO_FATAL_FAILURE(reread());
        sec = V_TendVar.trouveNom("Sec");
        ASSERT_NE(sec, nullptr);
        pluie = V_Variable.trouveNom("Pluie");
        gel = V_Variable.trouveNom("Gel");
        vent = V_Variable.trouveNom("Vent");
        farm = V_Agriculteur.trouveNom("Ferme");
        ASSERT_TRUE(pluie && gel && vent && farm);
        AgriEnCours = farm;
    }
    static std::vector<float> values(const CL_Delta& d, int from = 0, int count = 10) {
        return std::vector<float>(d.Pcent + from, d.Pcent + from + count);
    }
    void expectTailsUntouched() const {
        for (const CL_Delta* d : *sec->Lines)
            for (int k = 10; k < CL_Delta::NbPcent; ++k) ASSERT_EQ(d->Pcent[k], 500.0f + k) << k;
    }
};

// The editor over the program's data with its own grid and message boxes.
struct VariableEditing {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    tarvel::platform::GridModel grid{5, 5, 1, 1};
    VariableTrendEditor editor{grid, editorServices(programDataSet(), dialogs, log)};
    int closed = 0;

    VariableEditing() { editor.closeWindow = [this] { ++closed; }; }
    void open(CL_Tendance* set, const char* caption = kTrend) {
        editor.open(set, caption,
                    std::string_view(caption) == kTrend ? var::kTagVariableTrend : var::kTagVariableScenario);
    }
    std::vector<std::string> row(int r, int from = 0, int to = var::kLastValueCol) const {
        std::vector<std::string> cells;
        for (int c = from; c <= to; ++c) cells.push_back(grid.Cells(c, r));
        return cells;
    }
    // Types a cell and leaves it for the variable column.
    void type(int col, int r, const std::string& text) {
        grid.userMoveTo(col, r);
        grid.userEdit(col, r, text);
        grid.userMoveTo(var::kColItem, r);
    }
    void moveTo(int col, int r) { grid.userMoveTo(col, r); }
};

TEST_F(VariableTrend, HeadingsFollowTheCaptionAndTheCurrentFarm) {
    VariableEditing e;
    e.open(sec);
    EXPECT_EQ(e.grid.ColCount(), 15);
    EXPECT_EQ(e.grid.RowCount(), 5);
    EXPECT_EQ(e.row(0, 2, 6), (std::vector<std::string>{"Variable", "", "Base", "  2030", "  2031"}));
    EXPECT_EQ(e.grid.Cells(14, 0), "  2039");
    EXPECT_EQ(e.row(1, 0, 3), (std::vector<std::string>{"1", "", "Pluie", "Climat"}));
    EXPECT_EQ(e.row(1, 5, 6), (std::vector<std::string>{"110", "120"}));
    EXPECT_EQ(e.row(2, 2, 5), (std::vector<std::string>{"Gel", "Climat", " ", "100"}));
    EXPECT_EQ(e.editor.LabTitre, "Sec");
    EXPECT_FALSE(e.editor.LabelModifieVisible());

    // Another caption gives letters; without a current farm the years start at 0
    // and no base shows.
    e.open(sec, kScenario);
    EXPECT_EQ(e.grid.Tag(), var::kTagVariableScenario);
    EXPECT_EQ(e.row(0, 5, 6), (std::vector<std::string>{"    A ", "    B "}));
    AgriEnCours = nullptr;
    e.open(sec, "Tendance");  // without its trailing blank: letters
    EXPECT_EQ(e.grid.Cells(5, 0), "    A ");
    e.open(sec);
    EXPECT_EQ(e.row(0, 5, 6), (std::vector<std::string>{"  0", "  1"}));
    EXPECT_EQ(e.grid.Cells(4, 1), " ");
}

TEST_F(VariableTrend, ValueModeShowsTheFarmsValuesAndSaysWhenItHasNone) {
    VariableEditing e;
    e.open(sec);
    e.dialogs.okToEveryMessage();
    ASSERT_TRUE(e.editor.RGPcentValClick(true));
    ASSERT_EQ(e.dialogs.shown.size(), 1u);  // once, for Gel
    EXPECT_EQ(e.dialogs.shown[0].text, "Aucune valeur");
    EXPECT_EQ(e.row(1, 5, 8), (std::vector<std::string>{"1", "240", " ", "70"}));
    EXPECT_EQ(e.row(2, 5, 6), (std::vector<std::string>{"", ""}));
    e.editor.RGPrecisionClick(true);
    EXPECT_EQ(e.row(1, 4, 6), (std::vector<std::string>{"0.50", "0.55", "240.00"}));
    // "0  " again: no decimals.
    e.editor.RGPrecisionClick(false);
    EXPECT_EQ(e.row(1, 5, 6), (std::vector<std::string>{"1", "240"}));
}

// Value mode divides by the farm's value whenever it is not 0 (0.5 included) and
// stores 100 where it is 0; cells left as shown keep their unrounded values; the
// store button writes the file and closes.
TEST_F(VariableTrend, ValueModeStoreDividesByTheFarmValueAndTheStoreButtonWritesAndCloses) {
    VariableEditing e;
    e.open(sec);
    e.dialogs.okToEveryMessage();
    e.editor.RGPcentValClick(true);
    e.type(5, 1, "2");     // 2 of 0.5: 400 %
    e.type(6, 1, "300");   // 300 of 200: 150 %
    e.type(7, 1, "35");    // the farm's value is 0: no change, 100 %
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    e.editor.BtBnStockerClick();
    EXPECT_EQ(e.closed, 1);
    EXPECT_FALSE(e.editor.LabelModifieVisible());
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_EQ(values(*sec->Lines->Elements[0]), (std::vector<float>{400, 150, 100, 140, 150, 160, 170, 180, 190, 200}));
    EXPECT_EQ(values(*sec->Lines->Elements[1]), std::vector<float>(10, 100.0f));
    expectTailsUntouched();
}

// A value cell takes a number from 0 % to a thousandfold (in value mode, of the year's
// farm value): anything else is refused with its message, typed or pasted, and no
// line changes.
TEST_F(VariableTrend, HostileValuesAreRefusedWithTheirMessageAndNothingIsStored) {
    struct Case {
        std::string text;
        bool valueMode;
        const char* message;
    };
    const Case cases[] = {
        {"nan", false, "Ce n'est pas un nombre"},
        {"1e300", false, "Ce n'est pas un nombre"},
        {"-1", false, "Nombre hors limites : de 0 \xe0 100 000"},
        {"-1", true, "Nombre hors limites : de 0 \xe0 500"},  // Pluie's first year: 0.5
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool pasted : {false, true}) {
            VariableEditing e;
            e.open(sec);
            e.dialogs.okToEveryMessage();
            if (c.valueMode) e.editor.RGPcentValClick(true);
            e.dialogs.shown.clear();  // Gel has no farm value: said when the values show
            if (pasted) {
                e.grid.setCell(5, 1, c.text);
                e.editor.showModified(true);
            } else {
                e.type(5, 1, c.text);
            }
            e.editor.BtBnStockerClick();
            EXPECT_EQ(e.closed, 0) << pasted;
            ASSERT_FALSE(e.dialogs.shown.empty()) << pasted;
            EXPECT_EQ(e.dialogs.shown[0].text, c.message) << pasted;
            EXPECT_FLOAT_EQ(sec->Lines->Elements[0]->Pcent[0], 110.0f) << pasted;
        }
    }
}

TEST_F(VariableTrend, AVariableWithoutFarmValuesRefusesTheWholeStoreAndTheWindowStays) {
    VariableEditing e;
    e.open(sec);
    e.dialogs.okToEveryMessage();
    e.editor.RGPcentValClick(true);
    e.type(5, 1, "1");
    e.type(5, 2, "50");  // Gel: nothing to divide by
    e.dialogs.shown.clear();
    e.editor.BtBnStockerClick();
    EXPECT_EQ(e.closed, 0);
    ASSERT_EQ(e.dialogs.shown.size(), 1u);
    EXPECT_EQ(e.dialogs.shown[0].text, "Aucune valeur");
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    EXPECT_EQ(e.grid.Row(), 2);
    EXPECT_FLOAT_EQ(sec->Lines->Elements[0]->Pcent[0], 110.0f);  // the row above too
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_FLOAT_EQ(sec->Lines->Elements[0]->Pcent[0], 110.0f);

    // Refused as well by the switch back to percent: the mode stays, so do the cells.
    VariableEditing again;
    again.open(sec);
    again.dialogs.okToEveryMessage();
    again.editor.RGPcentValClick(true);
    again.type(6, 2, "50");
    EXPECT_FALSE(again.editor.RGPcentValClick(false));
    EXPECT_TRUE(again.editor.valueMode);
    EXPECT_EQ(again.grid.Cells(6, 2), "50");
}

TEST_F(VariableTrend, AStoreWithoutChangeDoesNothingAndTheSwitchLeavesModifiedUntilWritten) {
    VariableEditing e;
    e.open(sec);
    e.editor.BtBnStockerClick();
    EXPECT_EQ(e.closed, 0);
    e.type(6, 1, "125");
    e.dialogs.okToEveryMessage();
    ASSERT_TRUE(e.editor.RGPcentValClick(true));
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    EXPECT_FLOAT_EQ(sec->Lines->Elements[0]->Pcent[1], 125.0f);  // in memory, not yet in the file
    // Back to percent: nothing typed since, nothing refused for Gel.
    ASSERT_TRUE(e.editor.RGPcentValClick(false));
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    e.editor.BtBnStockerClick();
    EXPECT_EQ(e.closed, 1);
    ASSERT_NO_FATAL_FAILURE(reopen());
    EXPECT_FLOAT_EQ(sec->Lines->Elements[0]->Pcent[1], 125.0f);
}

TEST_F(VariableTrend, ClosingWithChangesAsksYesNoCancel) {
    struct Case {
        Answer answer;
        bool closes;
        float stored;  // year 2 of Pluie in the file read again
        int lines;
    };
    const Case cases[] = {
        {Answer::Cancel, false, 120, 2},
        {Answer::No, true, 120, 2},
        {Answer::Yes, true, 77, 3},
    };
    for (const Case& c : cases) {
        VariableEditing e;
        e.open(sec);
        e.moveTo(2, 3);
        ASSERT_EQ(e.editor.pickItem(vent), VariableTrendEditor::PickResult::Placed);
        e.type(6, 1, "77");
        e.dialogs.then(c.answer);
        EXPECT_EQ(e.editor.FormCloseQuery(), c.closes);
        EXPECT_EQ(e.editor.LabelModifieVisible(), !c.closes);
        ASSERT_NO_FATAL_FAILURE(reopen());
        EXPECT_FLOAT_EQ(sec->Lines->Elements[0]->Pcent[1], c.stored);
        EXPECT_EQ(sec->Lines->Nbelt, c.lines);
    }
    // Nothing changed: no question.
    VariableEditing e;
    e.open(sec);
    EXPECT_TRUE(e.editor.FormCloseQuery());
}

TEST_F(VariableTrend, PicksPlaceVariablesRefuseDuplicatesAndReplaceOnYes) {
    VariableEditing e;
    tarvel::ui::PriceTrendPickerEditor picker{editorServices(programDataSet(), e.dialogs, e.log)};
    picker.editor = &e.editor;
    e.open(sec);
    std::string title;
    ASSERT_TRUE(picker.titleFor(e.grid.Tag(), title));
    EXPECT_EQ(title, "Les Variables");
    tarvel::platform::TreeModel tree;
    ASSERT_TRUE(picker.fillFor(tree));
    std::vector<std::string> names;
    for (const tarvel::platform::TreeNode* n : tree.nodesInOrder())
        if (n->Level() > 0 && n->Objects<CL_Item>()) names.push_back(n->Text());
    EXPECT_EQ(names, (std::vector<std::string>{"Pluie", "Gel", "Vent"}));

    e.dialogs.okToEveryMessage();
    e.editor.RGPcentValClick(true);
    e.moveTo(5, 3);
    EXPECT_EQ(e.editor.pickItem(vent), VariableTrendEditor::PickResult::Ignored);
    e.moveTo(2, 3);
    EXPECT_EQ(e.editor.pickItem(vent), VariableTrendEditor::PickResult::Placed);
    EXPECT_EQ(e.row(3, 0, 6), (std::vector<std::string>{"3", "", "Vent", "Climat", "10", "10", "10"}));
    EXPECT_EQ(e.grid.RowCount(), 6);
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    e.moveTo(2, 1);
    EXPECT_EQ(e.editor.pickItem(pluie), VariableTrendEditor::PickResult::Duplicate);
    EXPECT_EQ(e.dialogs.shown.back().text, "Existe d\xe9j\xe0 !");
    // Gel's line takes a fourth variable, which the farm has no values for.
    CL_Item* soleil = variable("Soleil");
    e.moveTo(2, 2);
    e.dialogs.then(Answer::No);
    EXPECT_EQ(e.editor.pickItem(soleil), VariableTrendEditor::PickResult::Declined);
    e.dialogs.then(Answer::Yes);
    EXPECT_EQ(e.editor.pickItem(soleil), VariableTrendEditor::PickResult::Placed);
    EXPECT_EQ(e.row(2, 2, 5), (std::vector<std::string>{"Soleil", "Climat", " ", ""}));
    // Soleil has no farm values but nothing typed in its row: the store goes through.
    e.type(6, 3, "12");  // Vent 12 of 10: 120 %
    e.editor.BtBnStockerClick();
    EXPECT_EQ(e.closed, 1);
    ASSERT_NO_FATAL_FAILURE(reopen());
    ASSERT_EQ(sec->Lines->Nbelt, 3);
    EXPECT_EQ(sec->Lines->Elements[1]->Item->Nom, "Soleil");
    EXPECT_EQ(values(*sec->Lines->Elements[1]), std::vector<float>(10, 100.0f));  // Gel's values kept
    EXPECT_EQ(sec->Lines->Elements[2]->Item->Nom, "Vent");
    EXPECT_FLOAT_EQ(sec->Lines->Elements[2]->Pcent[1], 120.0f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sec->Lines->Elements[i]->No, i);
}

TEST_F(VariableTrend, CopiesFillTheRowAndStopAboveTheTwoLastRows) {
    VariableEditing e;
    e.open(sec);
    e.editor.ReportTout = false;
    e.type(7, 2, "");  // a blank cell in Gel's row
    e.moveTo(6, 1);
    e.editor.BtReportDroitClick();  // only blank cells: none on Pluie's row
    EXPECT_EQ(e.row(1, 6, 8), (std::vector<std::string>{"120", "130", "140"}));
    e.editor.ReportTout = true;
    e.editor.BtReportDroitClick();
    EXPECT_EQ(e.row(1, 6, 14), std::vector<std::string>(9, "120"));
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    e.moveTo(6, 1);
    e.editor.BtRecopBasClick();
    EXPECT_EQ(e.row(2, 5, 7), (std::vector<std::string>{"110", "120", "120"}));
    EXPECT_TRUE(e.grid.rowIsBlank(3, 0));  // the two last rows stay empty
    EXPECT_TRUE(e.grid.rowIsBlank(4, 0));
}

}  // namespace
