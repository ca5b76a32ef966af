#pragma once

class TGereIndicFrm;
class TIndicateurFrm;

namespace tarvel::ui {
class WindowRegistry;

// The indicators: their manager and the editor it opens.
void registerIndicatorWindows(WindowRegistry& windows);

// What the manager and the editor ask of each other (the program's wiring, and tests
// that make the two windows themselves).
void wireIndicatorWindows(TGereIndicFrm& manager, TIndicateurFrm& editor);

}  // namespace tarvel::ui
