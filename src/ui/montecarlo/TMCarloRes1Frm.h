#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/TForme0Frm.h"
#include "montecarlo/mcarlo_stats_editor.h"

class QLabel;
class QPushButton;

namespace tarvel::qt {
class GridView;
}

// The statistics of the draws: minimum, mean and maximum of each year, and their chart.
class TMCarloRes1Frm : public TForme0Frm, public tarvel::ui::MonteCarloStatsEditor {
    Q_OBJECT
public:
    explicit TMCarloRes1Frm(QWidget* parent = nullptr);
    ~TMCarloRes1Frm() override;

    QLabel *LabAgriculteur = nullptr, *LabAgriLabel = nullptr, *LabElementLabel = nullptr;
    tarvel::qt::GridView* Grille0View = nullptr;
    QPushButton *BtBnImp = nullptr, *BtBnExcel = nullptr, *BtBnGraphe = nullptr;

    std::function<void(const std::vector<tarvel::output::ChartSeries>& series, int firstYear, bool draws)> showChart;

    // "MinMax" of the draws table: the statistics shown; false (after the message)
    // without draws.
    bool showStatistics(const std::vector<tarvel::variation::MonteCarloDraw>& draws, const std::string& element,
                        const std::string& farmName, int firstYear, const std::string& unit);
    void refresh();
    // Coming back to the window shows what is left after a reload.
    void FormActivate() override { refresh(); }
    void IniCaption() override;

    void BtBnImpClick();
    void BtBnExcelClick();
    void BtBnGrapheClick();
};
