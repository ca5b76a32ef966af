#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The Monte Carlo draws table and its statistics, joined to the chart window (its
// "Sup A" and "Inf A" count the draws), the output table and the farm window.
void registerMcarloWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
