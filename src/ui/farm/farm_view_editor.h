#pragma once

#include <string>
#include <vector>

#include "farm/farm_checks.h"
#include "farm/schedule_tables.h"

namespace tarvel::ui {

// The farm's initial stocks as the output table shows them: one title row per stock
// line (its product), then the stock at the eleven balance dates from the year
// before the first simulated year, then the sales of the ten years. Both rows are
// values in the currency, from the product's line of the farm's results as the
// calculation run by "Voir" leaves them: the stock its value held at each balance
// date (the initial stock's last batch included in the opening), the sales its
// receipts of each year. The calculation keeps no stocked quantity per date, so
// values are what can be shown; a product the farm does not produce, sell or stock
// shows zeros.
struct StockTable {
    std::string title;
    int firstYear = 0;  // the first simulated year
    std::string stocksLabel, salesLabel;
    struct Line {
        std::string product;
        std::vector<float> stocks;  // 11
        std::vector<float> sales;   // 10
    };
    std::vector<Line> lines;
};

// What "Voir" of the farm form asks the window to show.
struct FarmView {
    enum class Show {
        Nothing,       // no farm, no row object, or a refused cell
        Errors,        // the checks failed: the shared log is shown, nothing else
        Schedule,      // the current row's schedule
        AllAssets,     // every fixed asset of the farm (depreciation table)
        Stocks,        // the initial-stock table
        SummaryCheck,  // the check window of section 16 or 19, passed or not
    };
    Show show = Show::Nothing;
    // The output table's kind ("lt", "ct", "sub", "plact", "immo"), given before the
    // row check; empty in the other sections.
    std::string kind;
    farm::ScheduleTable schedule;
    StockTable stocks;
    int section = 0;
    farm::SectionCheck check;  // SummaryCheck
};

// The kind of the output table for the schedules of a section; "" for a section
// without one.
std::string scheduleKind(int section);

}  // namespace tarvel::ui
