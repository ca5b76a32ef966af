#pragma once

struct CL_Agriculteur;

namespace tarvel::ui {
class WindowRegistry;

// The sales plan of stored products and its product picker; the farm window's
// "Commercialisation" opens it on the farm shown.
void registerSalesWindows(WindowRegistry& windows);
// Shows the sales plan prepared for a farm.
void openSalesPlan(const WindowRegistry& windows, CL_Agriculteur& farm);

}  // namespace tarvel::ui
