#pragma once

namespace tarvel::ui {
class WindowRegistry;

// The farm list, the dashboard's list of farms.
void registerFarmListWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
