#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "montecarlo/mcarlo_table_editor.h"
#include "variation/monte_carlo_stats.h"

namespace tarvel::ui {

// What the Monte Carlo statistics table shows, without the window: the minimum,
// mean and maximum of each year over the draws kept, the farm and element above
// them, and the chart of the three rows. Without draws it says so and shows nothing.
class MonteCarloStatsEditor : public McarloTableEditor {
public:
    static constexpr std::string_view kSection = "MCarloRes1Frm";
    static constexpr int kColCount = 12, kColFirstValue = 2;

    explicit MonteCarloStatsEditor(EditorServices services);

    std::string LabElement;  // the element's name

    // "MinMax": the statistics of the draws under the farm's years; false, after the
    // message, when there is no draw.
    bool Afficher(const std::vector<variation::MonteCarloDraw>& draws, const std::string& element,
                  const std::string& farmName, int firstYear, const std::string& unit = {},
                  CL_Agriculteur* farm = nullptr);
    // None before "MinMax", nor from the step after the data were reloaded (the table is emptied then).
    const std::optional<variation::DrawStatistics>& statistics();

    // "Graphe": "Minimum", "MAXIMUM" and "Moyenne"; none before the statistics.
    std::vector<output::ChartSeries> chartSeries();

    // The statistics and the table let go (a reload, the run's farm going).
    void forget() override;

private:
    std::string text(std::string_view key, std::string_view french) const;

    std::optional<variation::DrawStatistics> statistics_;
};

}  // namespace tarvel::ui
