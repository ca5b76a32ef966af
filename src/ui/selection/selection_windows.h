#pragma once

namespace tarvel::ui {

class WindowRegistry;

// The farm-selection windows: the choice of how farms are chosen, the check lists
// of farms and of sets, the selection by classification; they complete the sets
// manager's "Nouveau" and the set editor's "Autre Agri".
void registerSelectionWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
