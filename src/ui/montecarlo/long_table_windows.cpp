#include "montecarlo/long_table_windows.h"

#include "forms/outil_editor.h"
#include "montecarlo/TSortieLDFrm.h"
#include "results/TResultatFrm.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

void registerLongTableWindows(WindowRegistry& windows) {
    windows.add<TSortieLDFrm>("SortieLDFrm", [](TSortieLDFrm& w) {
        w.VersExcel = [&w] {
            const auto& grid = w.editor().SG;
            OutilFrm().VersExcel(grid, grid.ColCount(), grid.RowCount());
        };
    });
    // The results window's "+ 10 Ans" on entries 1, 3 and 4.
    windows.whenMade<TResultatFrm>([&windows](TResultatFrm& results) {
        results.openLongDuration = [&windows](CL_Agriculteur& farm, int output) {
            if (auto* table = windows.find<TSortieLDFrm>()) table->openOn(farm, output);
        };
    });
}

}  // namespace tarvel::ui
