#include "montecarlo/mcarlo_stats_editor.h"

#include "model/DataSet.h"

namespace tarvel::ui {

namespace {

constexpr int kStatisticYears = variation::kChainYears;

}  // namespace

MonteCarloStatsEditor::MonteCarloStatsEditor(EditorServices services)
    : McarloTableEditor(std::move(services), kColCount, 5) {
    Grille0.setColWidth(0, 16);
    Grille0.setColWidth(1, 96);
}

std::string MonteCarloStatsEditor::text(std::string_view key, std::string_view french) const {
    return services_.textOr(kSection, key, french);
}

const std::optional<variation::DrawStatistics>& MonteCarloStatsEditor::statistics() { return statistics_; }

bool MonteCarloStatsEditor::Afficher(const std::vector<variation::MonteCarloDraw>& draws, const std::string& element,
                                     const std::string& farmName, int firstYear, const std::string& unit,
                                     CL_Agriculteur* farm) {
    std::optional<variation::DrawStatistics> s = variation::CalculerMinMax(draws);
    if (!s) {
        const variation::MonteCarloText& none = variation::kNoDraws;
        services_.tell(services_.textOr(variation::kLettersSection, none.key, none.french), "",
                       Dialogs::Icon::Warning);
        return false;
    }
    statistics_ = std::move(s);
    follower_.see();
    holdFarm(farm);
    unit_ = unit;
    firstYear_ = firstYear;
    LabAgri = farmName;
    LabElement = element;
    Grille0.setRowCount(5);
    Grille0.clearRows(0);
    for (int j = 0; j < kStatisticYears; ++j) Grille0.setCell(kColFirstValue + j, 0, std::to_string(firstYear + j));
    const struct {
        const char* key;
        const char* french;
        const std::array<float, kStatisticYears>& values;
    } rows[] = {
        {"L_Minimum", "Minimum", statistics_->minimum},
        {"L_Moyenne", "Moyenne", statistics_->mean},
        {"L_Maximum", "Maximum", statistics_->maximum},
    };
    for (int r = 1; r <= 3; ++r) {
        const auto& row = rows[r - 1];
        Grille0.setCell(0, r, std::to_string(r));
        Grille0.setCell(1, r, text(row.key, row.french));
        for (int j = 0; j < kStatisticYears; ++j)
            Grille0.setCell(kColFirstValue + j, r, valueText(row.values[static_cast<size_t>(j)]));
    }
    return true;
}

std::vector<output::ChartSeries> MonteCarloStatsEditor::chartSeries() {
    std::vector<output::ChartSeries> series;
    if (!statistics_) return series;
    auto add = [&](std::string_view key, std::string_view french, const std::array<float, kStatisticYears>& values) {
        series.push_back(chartSeriesOf(text(key, french), values));
    };
    add("L_Minimum", "Minimum", statistics_->minimum);
    add("L_MaxGraphe", "MAXIMUM", statistics_->maximum);
    add("L_Moyenne", "Moyenne", statistics_->mean);
    return series;
}

void MonteCarloStatsEditor::forget() {
    statistics_.reset();
    unit_.clear();
    firstYear_ = 0;
    LabAgri.clear();
    LabElement.clear();
    Grille0.setRowCount(5);
    Grille0.clearRows(0);
}

}  // namespace tarvel::ui
