#pragma once

#include <functional>
#include <string>
#include <vector>

#include "montecarlo/mcarlo_stats_editor.h"
#include "montecarlo/mcarlo_table_window.h"

// The statistics of the draws: minimum, mean and maximum of each year, and their chart.
class TMCarloRes1Frm : public McarloTableWindowOf<tarvel::ui::MonteCarloStatsEditor> {
    Q_OBJECT
public:
    explicit TMCarloRes1Frm(QWidget* parent = nullptr);

    QLabel* LabElementLabel = nullptr;

    // "MinMax" of the draws table: the statistics shown; false (after the message)
    // without draws.
    bool showStatistics(const std::vector<tarvel::variation::MonteCarloDraw>& draws, const std::string& element,
                        const std::string& farmName, int firstYear, const std::string& unit,
                        CL_Agriculteur* farm);
    void refresh() override;

    void BtBnGrapheClick();

protected:
    std::string printTitle() const override { return LabAgri + "  " + LabElement; }
    const char* printColumns() const override { return "TT"; }
};
