/*
 * Exercises the rule editor without its windows. An activation builds a new demonstration rule and
 * fills the condition and the grid from it, so tests that read either one activate first. Clicks
 * return the action the window should take, and choosing a kind only leads to a message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/procedure_rule_editor.h"
#include "model/DataSet.h"
#include "support/editor_services.h"
#include "support/scripted_dialogs.h"

using tarvel::ui::RuleEditor;
using Cell = RuleEditor::CellAction;

namespace {

// Without tables, the shared texts are their keys.
struct Rules : ::testing::Test {
    DataSet data;
    tarvel::ErrorLog log;
    ScriptedDialogs dialogs;
    RuleEditor editor{editorServices(data, dialogs, log)};
};

TEST_F(Rules, EachActivationShowsAFreshDemonstrationRule) {
    editor.FormActivate();
    // A plain view of the rule the editor owns. The second activation below puts another rule in
    // its place, so this pointer is not used after that.
    const CL_Regle* first = editor.Regle.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(editor.REdit, " N >=2");
    EXPECT_EQ(first->Nom, "L_Act_Reg1");
    struct Row {
        std::string label;
        std::string description;
    };
    const std::vector<Row> rows = {
        {"L_Act_Remplacer", ""},  // a replace action is described by its window
        {"L_Act_Investir", "Investir  100 000 \n Amortissement 5 ans lin\xe9" "aire "},
        {"L_Act_Emprunter", "Emprunter LT 50 000\n  taux 6% dur\xe9" "e 5 ans"},
        {"Absorber Surface", "Absorber  25% Surface  ExplB"},
        {"Absorber Totalite", "AbsorberTotalit\xe9 10% ExplC"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        // Row 0 is the header, so the action at index i is shown in row i + 1.
        const int r = static_cast<int>(i) + 1;
        EXPECT_EQ(editor.SG.Cells(0, r), rows[i].label) << r;
        EXPECT_EQ(editor.SG.Cells(1, r), rows[i].description) << r;
    }
    EXPECT_EQ(editor.SG.Cells(0, 0), "L_Act_Action");
    EXPECT_TRUE(editor.SG.Cells(0, 6).empty());
    EXPECT_EQ(first->Actions[0]->Reel[0], 20.f);

    // Changes are not read back: the next activation starts again.
    editor.conditionChanged("N > 5");
    EXPECT_TRUE(editor.Modifie);
    editor.FormActivate();
    EXPECT_EQ(editor.REdit, " N >=2");
    EXPECT_FALSE(editor.Modifie);
}

TEST_F(Rules, ACellClickAsksForTheKindListOrTheReplaceWindow) {
    editor.FormActivate();
    struct Case {
        int col, row;
        Cell expected;
    };
    // The kinds column reacts in row 7 too, where there is no action. The description column
    // reacts only in row 1, which holds the replace action.
    for (const Case& c : {Case{0, 0, Cell::Nothing}, Case{1, 0, Cell::Nothing}, Case{0, 1, Cell::ActionKinds},
                          Case{0, 7, Cell::ActionKinds}, Case{1, 1, Cell::ReplaceWindow}, Case{1, 2, Cell::Nothing},
                          Case{1, 7, Cell::Nothing}})
        EXPECT_EQ(editor.SGClick(c.col, c.row), c.expected) << c.col << "," << c.row;
}

TEST_F(Rules, TheKindListTellsTheKindChosenButTheFirst) {
    tarvel::platform::ListModel list;
    editor.fillActionKinds(list);
    ASSERT_EQ(list.Count(), 5);
    EXPECT_EQ(list.text(4), "L_Act_Emprunter");
    editor.LBClick(list, 0);
    EXPECT_TRUE(dialogs.shown.empty());
    dialogs.then(tarvel::Dialogs::Answer::Ok);
    // The message is the text of the kind followed by its index in the list, hence the 1.
    editor.LBClick(list, 1);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "L_Act_Planter 1");
}

TEST_F(Rules, DescriptionsSplitAtTheirLineBreaks) {
    // A carriage return with its line feed counts as one break, and the blank after it is kept.
    // Empty text gives one empty line, not an empty list.
    EXPECT_EQ(RuleEditor::descriptionLines("a\r\n b"), (std::vector<std::string>{"a", " b"}));
    EXPECT_EQ(RuleEditor::descriptionLines(""), (std::vector<std::string>{""}));
}

}  // namespace
