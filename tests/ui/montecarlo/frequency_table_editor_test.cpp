#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/error_log.h"
#include "grid_model.h"
#include "model/data_follow.h"
#include "model/CL_Elt.h"
#include "model/CL_Frequence.h"
#include "model/DataSet.h"
#include "montecarlo/frequency_table_editor.h"
#include "support/editor_services.h"
#include "support/new_data_file.h"
#include "support/scripted_dialogs.h"

using Answer = tarvel::Dialogs::Answer;
using tarvel::ui::FrequencyEditor;

namespace {

std::string bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

CL_Frequence* table(const std::string& name, std::vector<float> percents) {
    auto* t = new CL_Frequence;
    t->Nom = name;
    for (size_t j = 0; j < percents.size(); ++j) t->Pcent[j] = percents[j];
    return t;
}

// A new data file with two tables ("Sec" 33.3/33.3/33.4 and "Normal" 50/50) and two
// chosen elements, written.
class Frequencies : public NewDataFile {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(NewDataFile::SetUp());
        programDataSet().Document.Frequences.add(table("Sec", {33.3f, 33.3f, 33.4f}));
        programDataSet().Document.Frequences.add(table("Normal", {50, 50}));
        ES->IniV_Elt();
        ASSERT_GE(V_Elt.Nbelt, 2);
        programDataSet().Document.SimulatedElements = {V_Elt.Elements[0]->No, V_Elt.Elements[1]->No};
        ASSERT_TRUE(ES->ecrireFichier());
    }
};

// The editor over the program's data with its own grid and message boxes.
struct FrequencyEditing {
    ScriptedDialogs dialogs;
    tarvel::ErrorLog log;
    tarvel::platform::GridModel grid{5, 5, 1, 1};
    FrequencyEditor editor{grid, editorServices(programDataSet(), dialogs, log)};

    FrequencyEditing() { editor.FormActivate(); }
    std::vector<std::string> row(int r, int from = 0, int to = FrequencyEditor::kColTotal) const {
        std::vector<std::string> cells;
        for (int c = from; c <= to; ++c) cells.push_back(grid.Cells(c, r));
        return cells;
    }
    void type(int col, int r, const std::string& text) {
        grid.userMoveTo(col, r);
        grid.userEdit(col, r, text);
        grid.userMoveTo(FrequencyEditor::kColName, r);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (int i = 0; i < editor.LBNomFreq.Count(); ++i) out.push_back(editor.LBNomFreq.text(i));
        return out;
    }
};

TEST_F(Frequencies, TheGridShowsEachTableItsTotalAndTwoSpareRowsAsTyped) {
    FrequencyEditing e;
    EXPECT_EQ(e.grid.ColCount(), 14);
    EXPECT_EQ(e.grid.RowCount(), 5);
    EXPECT_EQ(e.row(0, 2, 4), (std::vector<std::string>{"Nom Fr\xE9quence", "A", "B"}));
    EXPECT_EQ(e.grid.Cells(12, 0), "J");
    EXPECT_EQ(e.grid.Cells(13, 0), "Total");
    // 33.3 is shown as it is: a rounded "33" read back would refuse the table.
    EXPECT_EQ(e.row(1, 0, 6), (std::vector<std::string>{"1", "", "Sec", "33.3", "33.3", "33.4", ""}));
    EXPECT_EQ(e.grid.Cells(13, 1), "100");
    EXPECT_EQ(e.row(2, 2, 5), (std::vector<std::string>{"Normal", "50", "50", ""}));
    EXPECT_TRUE(e.grid.rowIsBlank(3, 0));
    EXPECT_EQ(e.names(), (std::vector<std::string>{"Sec", "Normal"}));
    ASSERT_EQ(e.editor.LBASimu.Count(), 2);
    EXPECT_EQ(e.editor.LBASimu.ItemIndex(), 1);  // the last one listed is chosen
    EXPECT_EQ(e.editor.chosenElement()->No, V_Elt.Elements[1]->No);
    EXPECT_FALSE(e.editor.LabelModifieVisible());
    EXPECT_EQ(e.editor.SGOccurence.Cells(1, 0), "Nombre");
    EXPECT_EQ(e.editor.SGOccurence.Cells(0, 6), "Total");
}

// Each grid read back: refused tables keep the model and the file as they were,
// and what was typed stays in the grid.
TEST_F(Frequencies, VerifyAcceptsTotalsWithinAThousandthAndRefusesTheRest) {
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> cells;
        bool valid;
    };
    const std::vector<Case> cases = {
        {"thirds", "T", {"33.3", "33.3", "33.4"}, true},
        {"single precision 99.99999", "T", {"0.1", "84.2", "15.7"}, true},
        {"all on F", "T", {"", "", "", "", "", "100"}, true},
        {"99", "T", {"50", "49"}, false},
        {"101", "T", {"50", "51"}, false},
        {"no name", "", {"50", "50"}, false},
        {"blank name", "   ", {"50", "50"}, false},
    };  // a cell that is no percentage: HostilePercentagesAreRefusedWithTheirMessage
    for (const Case& c : cases) {
        FrequencyEditing e;
        if (!c.name.empty()) e.type(2, 3, c.name);
        for (size_t j = 0; j < c.cells.size(); ++j)
            if (!c.cells[j].empty()) e.type(3 + static_cast<int>(j), 3, c.cells[j]);
        if (!c.valid) e.dialogs.then(Answer::Ok);
        EXPECT_EQ(e.editor.VerifierFrequences(), c.valid) << c.what;
        const int count = programDataSet().Document.Frequences.Count();
        EXPECT_EQ(count, c.valid ? 3 : 2) << c.what;
        if (!c.valid) {
            EXPECT_EQ(e.dialogs.shown.back().text, "Erreur dans Frequence") << c.what;
            EXPECT_EQ(e.grid.Row(), 3) << c.what;  // the cursor on the row refused
            EXPECT_EQ(e.grid.Cells(3, 3), c.cells[0]) << c.what;
        }
        // Back to the two tables of the file for the next case.
        programDataSet().Document.Frequences.clear();
        programDataSet().Document.Frequences.add(table("Sec", {33.3f, 33.3f, 33.4f}));
        programDataSet().Document.Frequences.add(table("Normal", {50, 50}));
    }
}

TEST_F(Frequencies, ATypedRowGetsItsNumberTotalAndASpareRowAndOkListsItsName) {
    FrequencyEditing e;
    e.type(2, 3, "Humide");
    e.type(3, 3, "20");
    e.type(4, 3, "80");
    EXPECT_EQ(e.row(3, 0, 0), std::vector<std::string>{"3"});
    EXPECT_EQ(e.grid.Cells(13, 3), "100");
    EXPECT_EQ(e.grid.RowCount(), 6);
    EXPECT_TRUE(e.editor.LabelModifieVisible());
    e.editor.BtBnOkClick();
    EXPECT_EQ(e.names(), (std::vector<std::string>{"Sec", "Normal", "Humide"}));
    // A refused table leaves the names as they were.
    e.type(4, 3, "70");
    e.dialogs.then(Answer::Ok);
    e.editor.BtBnOkClick();
    EXPECT_EQ(e.names(), (std::vector<std::string>{"Sec", "Normal", "Humide"}));
    EXPECT_FLOAT_EQ(programDataSet().Document.Frequences[2]->Pcent[1], 80.0f);
}

// A letter's cell takes a percentage from 0 to 100: anything else is refused with its
// message, typed or pasted, and the tables keep what they held.
TEST_F(Frequencies, HostilePercentagesAreRefusedWithTheirMessage) {
    struct Case {
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"nan", "Ce n'est pas un nombre"},
        {"1e2", "Ce n'est pas un nombre"},
        {"50abc", "Ce n'est pas un nombre"},
        {"-50", "Nombre hors limites : de 0 \xe0 100"},
        {std::string(39, '9'), "Nombre hors limites : de 0 \xe0 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (bool pasted : {false, true}) {
            FrequencyEditing e;
            e.dialogs.okToEveryMessage();
            if (pasted) {
                e.grid.setCell(4, 2, c.text);
                e.editor.showModified(true);
            } else {
                e.type(4, 2, c.text);
            }
            e.editor.BtBnOkClick();
            ASSERT_FALSE(e.dialogs.shown.empty()) << pasted;
            EXPECT_EQ(e.dialogs.shown[0].text, c.message) << pasted;
            ASSERT_EQ(programDataSet().Document.Frequences.Count(), 2) << pasted;
            EXPECT_FLOAT_EQ(programDataSet().Document.Frequences[1]->Pcent[1], 50.0f) << pasted;
        }
    }
}

// "Recopie à droite" and "Recopie la Ligne" fill only empty cells unless "Report
// Tout" is ticked (a one-digit value is a value); "Recopie En Bas" overwrites.
TEST_F(Frequencies, CopiesRespectReportToutExceptCopyDown) {
    {
        FrequencyEditing e;
        e.type(6, 2, "5");
        e.grid.userMoveTo(3, 2);
        e.editor.BtReportDroitClick();
        EXPECT_EQ(e.row(2, 3, 8), (std::vector<std::string>{"50", "50", "50", "5", "50", "50"}));
        EXPECT_EQ(e.grid.Cells(12, 2), "50");
        EXPECT_EQ(e.grid.Cells(13, 2), "455");
        e.editor.ReportTout = true;
        e.editor.BtReportDroitClick();
        EXPECT_EQ(e.grid.Cells(6, 2), "50");
    }
    {
        FrequencyEditing e;
        e.grid.setRowCount(7);
        e.type(2, 3, "Trois");
        e.type(3, 3, "7");
        e.type(4, 3, "9");
        e.grid.userMoveTo(3, 1);
        e.editor.BtReportBasClick();
        // Rows 2 to 4: every one but the two spare rows, filled cells overwritten.
        EXPECT_EQ(e.grid.Cells(3, 2), "33.3");
        EXPECT_EQ(e.grid.Cells(3, 3), "33.3");
        EXPECT_EQ(e.grid.Cells(3, 4), "33.3");
        EXPECT_EQ(e.grid.Cells(3, 5), "");
        EXPECT_EQ(e.grid.Cells(13, 2), "83.3");
        e.grid.userMoveTo(3, 1);
        e.editor.BtRecopBasClick();
        EXPECT_EQ(e.grid.Cells(4, 2), "50");  // filled: kept
        EXPECT_EQ(e.grid.Cells(4, 3), "9");
        EXPECT_EQ(e.grid.Cells(5, 2), "33.4");  // empty: copied
        EXPECT_EQ(e.grid.Cells(5, 4), "33.4");
        EXPECT_EQ(e.grid.Cells(5, 5), "");
        e.editor.ReportTout = true;
        e.editor.BtRecopBasClick();
        EXPECT_EQ(e.grid.Cells(4, 3), "33.3");
    }
}

TEST_F(Frequencies, DeletionsAskFirstAndNoKeepsEverything) {
    FrequencyEditing e;
    e.grid.userMoveTo(3, 1);
    e.dialogs.then(Answer::No);
    e.editor.BtSupClick();
    EXPECT_EQ(e.grid.Cells(2, 1), "Sec");
    e.dialogs.then(Answer::Yes);
    e.editor.BtSupClick();
    EXPECT_EQ(e.row(1, 0, 2), (std::vector<std::string>{"1", "", "Normal"}));
    EXPECT_EQ(e.names(), std::vector<std::string>{"Normal"});
    EXPECT_TRUE(e.editor.LabelModifieVisible());

    e.dialogs.then(Answer::No);
    e.editor.BtPoubRougeClick();
    EXPECT_EQ(e.editor.LBASimu.Count(), 2);
    e.editor.BtPoubNoireClick();
    EXPECT_EQ(e.editor.LBASimu.Count(), 1);
    e.dialogs.then(Answer::Yes);
    e.editor.BtPoubRougeClick();
    EXPECT_EQ(e.editor.LBASimu.Count(), 0);
    EXPECT_EQ(e.dialogs.shown.back().text, "j'efface tout ?");

    e.dialogs.then(Answer::Yes);
    e.editor.BtBnVideToutClick();
    EXPECT_TRUE(e.grid.rowIsBlank(1, 0));
    EXPECT_EQ(e.editor.LBNomFreq.Count(), 0);
}

// The store writes the tables and the chosen elements; a refused table writes
// nothing, and the file keeps its bytes.
TEST_F(Frequencies, StoreWritesTablesAndElementsAndARefusedTableWritesNothing) {
    const std::string before = bytesOf(file);
    {
        FrequencyEditing e;
        e.type(4, 2, "40");
        e.dialogs.then(Answer::Ok);
        EXPECT_FALSE(e.editor.Stocker());
        EXPECT_TRUE(e.editor.LabelModifieVisible());
        EXPECT_EQ(bytesOf(file), before);
        EXPECT_FLOAT_EQ(programDataSet().Document.Frequences[1]->Pcent[1], 50.0f);

        e.dialogs.then(Answer::Ok);
        EXPECT_FALSE(e.editor.BtBnFermerBisClick());  // the window stays open

        e.type(3, 2, "60");
        e.editor.BtPoubNoireClick();
        EXPECT_TRUE(e.editor.Stocker());
        EXPECT_FALSE(e.editor.LabelModifieVisible());
    }
    ASSERT_NO_FATAL_FAILURE(reread());
    const OwnedList<CL_Frequence>& tables = programDataSet().Document.Frequences;
    ASSERT_EQ(tables.Count(), 2);
    EXPECT_EQ(tables[1]->Nom, "Normal");
    EXPECT_FLOAT_EQ(tables[1]->Pcent[0], 60.0f);
    EXPECT_FLOAT_EQ(tables[1]->Pcent[1], 40.0f);
    EXPECT_FLOAT_EQ(tables[0]->Pcent[2], 33.4f);
    EXPECT_EQ(programDataSet().Document.SimulatedElements.size(), 1u);
}

// Another data file read: the window shows its tables and elements, never those of
// the file read before, even with changes pending.
TEST_F(Frequencies, AnotherFileReadReplacesTablesElementsAndDraws) {
    FrequencyEditing e;
    e.type(2, 3, "Pas stocke");
    e.editor.LBNomFreq.setItemIndex(1);
    programDataSet().Document.Frequences.clear();
    programDataSet().Document.Frequences.add(table("Autre", {100}));
    programDataSet().Document.SimulatedElements.clear();
    ASSERT_TRUE(ES->ecrireFichier());
    ASSERT_NO_FATAL_FAILURE(reread());
    tarvel::model::followAll(programDataSet());
    e.editor.FormActivate();
    EXPECT_EQ(e.grid.Cells(2, 1), "Autre");
    EXPECT_TRUE(e.grid.rowIsBlank(2, 0));
    EXPECT_TRUE(e.grid.rowIsBlank(3, 0));
    EXPECT_EQ(e.names(), std::vector<std::string>{"Autre"});
    EXPECT_EQ(e.editor.LBASimu.Count(), 0);
    EXPECT_EQ(e.editor.chosenElement(), nullptr);
    EXPECT_FALSE(e.editor.LabelModifieVisible());
}

// The run refuses before drawing: without a farm's scenario, an element, a table.
TEST_F(Frequencies, RunWithoutElementOrDrawCountIsRefusedAndDrawsNothing) {
    FrequencyEditing e;
    e.editor.drawCountIndex = -1;
    e.dialogs.then(Answer::Ok);
    e.editor.BtBnRevoirClick();  // no draw yet: said
    EXPECT_EQ(e.dialogs.shown.size(), 1u);
    EXPECT_EQ(e.dialogs.shown.back().text, "Pas de tirage : lancer d'abord une simulation");
    EXPECT_EQ(e.editor.drawCount(), 0);
    e.editor.drawCountIndex = 4;
    EXPECT_EQ(e.editor.drawCount(), 100);
    // No farm: nothing runs.
    EXPECT_FALSE(e.editor.BtBnSimuClick());
    EXPECT_EQ(e.editor.lastRun(), nullptr);
    EXPECT_EQ(e.editor.LstTirage.Count(), 0);
}

}  // namespace
