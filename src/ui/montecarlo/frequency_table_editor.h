#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/grid_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "list_model.h"
#include "variation/letters.h"
#include "variation/monte_carlo.h"

struct CL_Agriculteur;
struct CL_Elt;

namespace tarvel::ui {

// The frequency window without any widget: the grid of named frequency tables
// (one per row, ten percentages and their total), the list of their names, the
// result elements chosen for a run, the number of draws and "Randomize", the
// Monte Carlo run of the window's farm and the occurrence grid it leaves.
//
// The tables and the chosen elements' numbers are the data set's: the grid is
// read back into the tables only when every table is valid, so a refused table
// never reaches the model nor the data file, and what was typed stays on screen.
class FrequencyEditor : public SingleGridEditor {
public:
    // Grid columns: the name, one column per letter, the total.
    static constexpr int kColName = 2;
    static constexpr int kFirstLetterCol = 3;
    static constexpr int kLastLetterCol = kFirstLetterCol + variation::kLetterCount - 1;
    static constexpr int kColTotal = kLastLetterCol + 1;
    static constexpr int kColCount = kColTotal + 1;
    // Rows of the occurrence grid: the title row, "A" to "E", "Total".
    static constexpr int kOccurrenceRows = 7;

    FrequencyEditor(tarvel::platform::GridModel& grid, EditorServices services);
    ~FrequencyEditor() override;

    // ----- what the window shows beside the grid
    tarvel::platform::ListModel LBNomFreq;  // the tables' names; ItemIndex the chosen table
    tarvel::platform::ListModel LBASimu;    // copies of the chosen elements; ItemIndex the chosen one
    tarvel::platform::ListModel LstTirage;  // the chains of the last run
    tarvel::platform::GridModel SGOccurence;
    int drawCountIndex = 0;  // into variation::kDrawCounts; -1: none chosen
    bool randomize = true;   // "Randomize" "O"

    // ----- hooks; each does nothing while empty
    // After a run that drew (completed or cancelled): the draws table.
    std::function<void(const variation::MonteCarloRun&, const CL_Elt& element, const std::string& tableName,
                       CL_Agriculteur& farm)>
        showDraws;
    // The kept draws are gone (a new run, or the window closed with changes).
    std::function<void()> drawsDiscarded;
    // Each draw made, and whether the user asked to stop after it.
    std::function<void(int done, int total)> progress;
    std::function<bool()> cancelRequested;
    // The simulation definition of the data-entry window's farm.
    std::function<void()> openDefinition;

    // ----- the farm run, taken from the results window at every activation
    void setFarm(CL_Agriculteur* farm);
    // The farm the draws are for; null once it went (removed, or the data replaced).
    CL_Agriculteur* farm();
    // The last run's draws; null when none, or once discarded.
    const variation::MonteCarloRun* lastRun() const { return lastRun_ ? &*lastRun_ : nullptr; }
    // The chosen element (a copy of the dictionary's); null when none.
    const CL_Elt* chosenElement() const;

    // ----- template steps
    void Personnaliser() override {}
    void DefinirLesGrilles() override;
    void IniGrille(tarvel::platform::GridModel& grid) override;
    void VersGrille(tarvel::platform::GridModel& grid) override;
    void DeGrille(tarvel::platform::GridModel&) override {}
    bool ControleCell(int col, int row) override;
    void FormActivate() override;
    bool Stocker() override;

    // The grid and the names' list from the data set's tables ("Modifié !" hidden).
    void AfficheFrequences();
    // The grid read back and checked: true when every table is valid, and only then
    // do the tables replace the data set's. Otherwise "Erreur dans Frequence", the
    // cursor on the first row refused, nothing changed.
    bool VerifierFrequences();
    void TotalLigne(int row);
    // The headings of both grids, in the language of the tables.
    void titleGrid();

    // ----- commands
    void BtBnOkClick();
    void LBNomFreqClick(int index);
    void LBASimuClick(int index);
    void BtPoubNoireClick();
    void BtPoubRougeClick();
    void BtSupClick();
    void BtBnVideToutClick();
    void BtReportDroitClick();
    void BtReportBasClick();
    void BtRecopBasClick();
    // The run; false when it was refused (its message shown) or drew nothing.
    bool BtBnSimuClick();
    // The draws table again, or a message when there is no draw.
    void BtBnRevoirClick();
    void BtBnDefSimClick();
    // "Fermer": with changes, the tables checked (refused: the window stays), the
    // draws discarded and the data file written. True when the window may close.
    bool BtBnFermerBisClick();
    // Closing by the window's frame with "Modifié !" shown: Yes does what "Fermer"
    // does, No drops the changes (the tables as the data set holds them), Cancel
    // keeps the window open. True when the window may close.
    bool closeByFrame();

    // The number of draws chosen; 0 when none.
    int drawCount() const;

protected:
    bool checkRows() override { return true; }

private:
    // Rows from 1 to the last one holding anything from the name on.
    int lastUsedRow() const;
    bool rowHoldsTable(int row) const;
    // The row marked as a table's, with its number.
    void markRow(int row);
    void renumberRows();
    void rebuildNames();
    void loadElements();
    // Another data file read: its tables and elements, never the previous file's.
    void takeNewFile();
    void storeElementNumbers();
    void discardDraws();
    // Stocker, and "Fermer" which discards the draws as well.
    bool store(bool discardingDraws);
    void fillOccurrences(const variation::LetterCounts& counts);
    void clearOccurrences();
    // The cell rewritten as a whole number (empty when 0) before it is copied.
    void rewriteAsNumber(int col, int row);
    std::string frequencyText(const variation::MonteCarloText& t) const;
    std::string totalText() const;
    // The editor's answer to what moved: another data file read, it takes that file's.
    model::DataFollower follower_{dataSet(), "frequency tables"};

    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();
    std::optional<variation::MonteCarloRun> lastRun_;
    std::unique_ptr<CL_Elt> runElement_;  // the element of the last run, as chosen then
    bool elementsLoaded_ = false;  // LBASimu filled from the data, at the first activation
};

}  // namespace tarvel::ui
