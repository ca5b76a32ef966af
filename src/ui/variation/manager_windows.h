#pragma once

namespace tarvel::ui {
class WindowRegistry;

// The managers of the variation sets (prices, quantities, variables), entered on
// the dashboard's "Aleas" list. Their editors join through the managers' hooks.
void registerManagerWindows(WindowRegistry& windows);

}  // namespace tarvel::ui
