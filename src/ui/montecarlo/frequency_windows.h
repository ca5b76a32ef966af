#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The frequency window and its Monte Carlo run, opened by the results window's
// "Monte Carlo" button.
void registerFrequencyWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
