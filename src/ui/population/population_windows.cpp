#include "population/population_windows.h"

#include "common/cell_table.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/outil_editor.h"
#include "grid_entry_form.h"
#include "population/TNPDefFrm.h"
#include "population/TSimulationFrm.h"
#include "sets/TEnsembleFrm.h"
#include "sets/TGereEnsembleFrm.h"
#include "sets/population.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

namespace {

// The matrix to the spreadsheet file the dialog opens.
bool writePopulationMatrix(const CellTable& grid, const std::string& title) {
    if (!TQuelExcelCSVFrm::instance().Executer()) return false;
    sets::EcrireGrille(Excel, grid, title);
    if (!Excel.Fermer()) {
        platform::GridEntryForm::reportSpreadsheetFailure();
        return false;
    }
    return true;
}

}  // namespace

void registerPopulationWindows(WindowRegistry& windows) {
    windows.add<TSimulationFrm>("SimulationFrm", [](TSimulationFrm& w) {
        w.VersExcel = [&w] { OutilFrm().VersExcel(w.Grille0, w.Grille0.ColCount(), w.Grille0.RowCount()); };
        w.refresh();
    });
    windows.addManager<TNPDefFrm>("NPDefFrm", Manager::NPDef, [&windows](TNPDefFrm& editor) {
        if (auto* simulation = windows.find<TSimulationFrm>()) {
            editor.simulation = simulation;
            editor.showSimulation = [simulation] { simulation->display(); };
        }
        editor.writeSpreadsheet = writePopulationMatrix;
    });
    windows.whenMade<TGereEnsembleFrm>([&windows](TGereEnsembleFrm& manager) {
        manager.hooks.openPopulation = [&windows](CL_Ensemble& set) {
            if (auto* editor = windows.find<TNPDefFrm>()) editor->openOn(&set);
        };
        manager.refreshControls();
    });
    // The set editor stored members: the scenario shown follows them.
    windows.whenMade<TEnsembleFrm>([&windows](TEnsembleFrm& editor) {
        editor.membersChanged = [&windows, before = std::move(editor.membersChanged)](CL_Ensemble& set) {
            if (before) before(set);
            if (auto* population = windows.existing<TNPDefFrm>()) {
                population->membersChanged(set);
                population->refresh();
            }
        };
    });
}

}  // namespace tarvel::ui
