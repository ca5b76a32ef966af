#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "montecarlo/mcarlo_table_editor.h"
#include "variation/monte_carlo_stats.h"

struct CL_Agriculteur;
struct CL_Elt;

namespace tarvel::ui {

// What the Monte Carlo draws table shows, without the window: one row per draw kept
// by the last run (its number, a mark, its chain and the chosen element's ten
// values), the farm and element above it, the charts of all or marked draws, the
// counts above or below a threshold, and the chain of one draw put back into the
// farm. The editor keeps its own copy of the draws: a new run, a data reload or the
// farm going never leaves it reading draws or a farm that are no longer there.
class MonteCarloDrawsEditor : public McarloTableEditor {
public:
    static constexpr int kColNumber = 0, kColMark = 1, kColChain = 2, kColFirstValue = 3, kColCount = 13;
    static constexpr std::string_view kSection = "MCarloResFrm";
    // The farm's definition takes the chain of a draw: what to do next.
    static constexpr std::string_view kToDoKey = "L_AFaire";
    static constexpr std::string_view kToDoFrench = "A faire  !!!";

    explicit MonteCarloDrawsEditor(EditorServices services);

    std::string LabTitre;  // the element's name, two blanks, the frequency table's name

    // A run's draws into the table: Initialiser, then AjouterTirage for each draw.
    void showRun(const variation::MonteCarloRun& run, const CL_Elt& element, const std::string& tableName,
                 CL_Agriculteur& farm);
    // The table set up for `draws` rows of the farm's years; no draw kept yet.
    void Initialiser(const std::string& element, const std::string& tableName, int draws, CL_Agriculteur& farm);
    // The next row: its number, an empty mark, the chain and the ten values.
    void AjouterTirage(const variation::MonteCarloDraw& draw);

    // The draws kept (none before a run, nor from the step after a reload or the farm gone).
    const std::vector<variation::MonteCarloDraw>& draws();
    const std::string& elementName() const { return element_; }
    const std::string& unit() const { return unit_; }
    CL_Agriculteur* farm();

    // A click on a cell: in the mark column of a draw's row, "X   " on, "  " off.
    void GrilleClick(int col, int row);
    bool marked(int row) const;
    // The draw of a row, or null (a heading, an empty row).
    const variation::MonteCarloDraw* drawOfRow(int row);

    // The series of "Graphe" (every draw) or "GrapheSEL" (the marked ones), named by
    // their chains.
    std::vector<output::ChartSeries> chartSeries(bool markedOnly);

    // "NbSupA" and "NbInf A": the count per year of the draws at or above (at or
    // below) the threshold typed, and the row's title. A threshold that is no number
    // (forms::readCellNumber) is refused with its message: nothing is counted.
    struct ThresholdCount {
        bool refused = false;
        std::string title;
        std::vector<int> counts;
    };
    ThresholdCount CompterSupInf(variation::ThresholdMode mode, const std::string& typed);
    // The chart window's count: by kind "supA" (any other kind counts below).
    std::vector<int> CompterSupInf(const std::string& kind, float threshold);

    // "CalculSel": the chain of the draw on `row` becomes the chain of the farm's
    // definition, which then uses its chain; the farm, or null after the message
    // when the row holds no draw.
    CL_Agriculteur* CalculSel(int row);

    // Everything forgotten: no farm, no draws, an empty table.
    void forget() override;

private:
    void setTitles(int firstYear);
    std::string text(std::string_view section, std::string_view key, std::string_view french) const;

    std::vector<variation::MonteCarloDraw> draws_;
    std::string element_;
    int nextRow_ = 1;
};

}  // namespace tarvel::ui
