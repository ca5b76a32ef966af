#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The population scenario editor and its simulation window; the sets manager's
// "Evol Effectifs" opens the editor on its set.
void registerPopulationWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
