#pragma once

#include <span>
#include <string>

struct CL_Agriculteur;
struct CL_Elt;
struct CL_EtatSortie;

namespace tarvel::ui {

class WindowRegistry;

// The printed statements and quantity printouts, the cash synthesis in columns and the
// output-state picker; the herd window's printouts and the output-state window's
// "Résultat" reach them.
void registerResultsPrintWindows(WindowRegistry& windows);

// What the results window calls for its farm, farmName printed as given, decimals 0
// or 2. Each is false when nothing was shown (the reason was told).
// The money statement of output number n, in the print preview.
bool showStatement(const WindowRegistry& windows, CL_Agriculteur& farm, int n, int decimals,
                   const std::string& farmName);
// The quantities (122) or externalities (21), in the print preview.
bool showQuantities(const WindowRegistry& windows, CL_Agriculteur& farm, int n, int decimals,
                    const std::string& farmName);
// The rows of a series comparison, in the print preview; the farm gives the years.
bool showComparison(const WindowRegistry& windows, const CL_EtatSortie& series, std::span<CL_Elt* const> rows,
                    const CL_Agriculteur& farm, int decimals);
// The cash synthesis in columns, in its window.
bool showTextReport(const WindowRegistry& windows, CL_Agriculteur& farm);
// The output-state picker over the farm, filled again.
bool showOutputStatePicker(const WindowRegistry& windows, CL_Agriculteur& farm, int decimals = 0,
                           const std::string& farmName = {});

// The same over the program's windows.
bool showStatement(CL_Agriculteur& farm, int n, int decimals, const std::string& farmName);
bool showQuantities(CL_Agriculteur& farm, int n, int decimals, const std::string& farmName);
bool showTextReport(CL_Agriculteur& farm);
bool showOutputStatePicker(CL_Agriculteur& farm, int decimals = 0, const std::string& farmName = {});

}  // namespace tarvel::ui
