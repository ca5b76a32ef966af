#include "montecarlo/mcarlo_windows.h"

#include <QPushButton>

#include "farm/TAgriSaisieFrm.h"
#include "montecarlo/TFrequenceFrm.h"
#include "montecarlo/TMCarloRes1Frm.h"
#include "montecarlo/TMCarloResFrm.h"
#include "output/TForme01Frm.h"
#include "output/TResGraphFrm.h"
#include "qt/qt_text.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

namespace {

// The chart window on series of the draws table (which it may count) or of its
// statistics, under the draws' heading.
void showOnChart(const WindowRegistry& windows, const std::vector<output::ChartSeries>& series, int firstYear,
                 bool draws) {
    auto* chart = windows.find<TResGraphFrm>();
    if (!chart) return;
    if (auto* table = windows.existing<TMCarloResFrm>(); table && !table->LabTitre.empty())
        chart->setWindowTitle(qt::toQString(table->LabTitre));
    chart->showSeries(series, {}, output::ChartKind::Curves, chart->TypeDroite, firstYear, draws);
}

// The statistics of draws no longer kept.
void forgetStatistics(const WindowRegistry& windows) {
    if (auto* statistics = windows.existing<TMCarloRes1Frm>()) {
        statistics->forget();
        statistics->refresh();
    }
}

}  // namespace

void registerMcarloWindows(WindowRegistry& windows) {
    windows.add<TMCarloRes1Frm>("MCarloRes1Frm", [&windows](TMCarloRes1Frm& statistics) {
        statistics.showChart = [&windows](const std::vector<output::ChartSeries>& series, int firstYear, bool draws) {
            showOnChart(windows, series, firstYear, draws);
        };
    });
    windows.add<TMCarloResFrm>("MCarloResFrm", [&windows](TMCarloResFrm& table) {
        table.outputTable = windows.link<TForme01Frm>();
        table.statisticsTable = windows.link<TMCarloRes1Frm>();
        table.showChart = [&windows](const std::vector<output::ChartSeries>& series, int firstYear, bool draws) {
            showOnChart(windows, series, firstYear, draws);
        };
        if (!windows.link<TAgriSaisieFrm>().available()) return;
        table.leaveFarmWindow = [&windows] {
            auto* entry = windows.existing<TAgriSaisieFrm>();
            // Rows its checks refuse stay there to be mended.
            return !entry || !entry->hasUnsavedChanges() || entry->CestBon();
        };
        table.openFarm = [&windows](CL_Agriculteur& farm) {
            if (auto* entry = windows.find<TAgriSaisieFrm>()) entry->openOn(farm);
        };
    });
    // The chart's "Sup A" and "Inf A" count the draws of the table.
    windows.whenMade<TResGraphFrm>([&windows](TResGraphFrm& chart) {
        chart.CompterSupInf = [&windows](const std::string& kind, float threshold, std::string& name) {
            auto* table = windows.existing<TMCarloResFrm>();
            if (!table) return std::vector<int>(variation::kChainYears, 0);
            name = table->elementName();
            return table->CompterSupInf(kind, threshold);
        };
    });
    // The frequency window's runs fill the draws table; draws it discards leave both tables.
    windows.whenMade<TFrequenceFrm>([&windows](TFrequenceFrm& frequencies) {
        frequencies.showDraws = [&windows](const variation::MonteCarloRun& run, const CL_Elt& element,
                                           const std::string& tableName, CL_Agriculteur& farm) {
            if (auto* table = windows.find<TMCarloResFrm>()) table->showRun(run, element, tableName, farm);
            forgetStatistics(windows);
        };
        frequencies.drawsDiscarded = [&windows] {
            if (auto* table = windows.existing<TMCarloResFrm>()) {
                table->forget();
                table->refresh();
            }
            forgetStatistics(windows);
        };
    });
}

}  // namespace tarvel::ui
