#pragma once

#include <array>
#include <functional>
#include <string>

#include "forms/record_editors.h"
#include "model/data_follow.h"
#include "model/held_records.h"
#include "grid_model.h"
#include "output/chart.h"
#include "variation/monte_carlo.h"

namespace tarvel::ui {

// What both Monte Carlo tables hold without their window: a read-only grid, the
// farm's name above it, the unit and first year of the values, and the data they
// were made from; once the data were reloaded, or its farm removed, the table lets
// everything go.
class McarloTableEditor {
public:
    virtual ~McarloTableEditor() = default;

    platform::GridModel Grille0;
    std::string LabAgri;  // the farm's name

    int firstYear() const { return firstYear_; }
    // Everything forgotten: an empty table.
    virtual void forget() = 0;
    // The step forgot everything (the data reloaded, the farm gone): the window shows it.
    std::function<void()> forgotten;

protected:
    McarloTableEditor(EditorServices services, int cols, int rows);

    // The farm the table is made from (none: a table of no farm), found again.
    void holdFarm(CL_Agriculteur* farm);
    CL_Agriculteur* heldFarm() const { return farm_.find(services_.data); }
    // A chart series of ten values under a label, in the table's unit.
    output::ChartSeries chartSeriesOf(std::string label,
                                      const std::array<float, variation::kChainYears>& values) const;
    // A value as the tables show it: thousands grouped, no decimals, nothing for zero.
    static std::string valueText(float v);

    EditorServices services_;
    std::string unit_;
    int firstYear_ = 0;
    // The editor's answer to what moved: the data reloaded, or the farm the table was
    // made from gone, everything is forgotten.
    model::DataFollower follower_{services_.data, "Monte Carlo table"};

private:
    model::HeldRecord<CL_Agriculteur>& farm_ = follower_.record<CL_Agriculteur>();
};

}  // namespace tarvel::ui
