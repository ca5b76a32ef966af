#include "ApplicationWindows.h"

#include "activity/activity_windows.h"
#include "classing/classing_windows.h"
#include "dico/dico_windows.h"
#include "dict/dict_windows.h"
#include "exchange/xml_export.h"
#include "exchange/exchange_windows.h"
#include "exchange/TDefProcedureFrm.h"
#include "exchange/procedure_windows.h"
#include "access/access_windows.h"
#include "farm/farm_windows.h"
#include "farmlist/farmlist_windows.h"
#include "herd/herd_windows.h"
#include "forms/forms_windows.h"
#include "indicator/indicator_windows.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Tendance.h"
#include "notes/TNoteAgriFrm.h"
#include "notes/notes_windows.h"
#include "output/output_windows.h"
#include "population/population_windows.h"
#include "results/results_windows.h"
#include "results/results_print_windows.h"
#include "sales/sales_windows.h"
#include "selection/TLBSelectionAgriFrm.h"
#include "selection/TLBToutAgriFrm.h"
#include "selection/TTriAgriFrm.h"
#include "selection/selection_windows.h"
#include "sets/TGereEnsembleFrm.h"
#include "sets/sets_windows.h"
#include "shell/TMainForm.h"
#include "shell/shell_windows.h"
#include "shell/window_registry.h"
#include "states/states_windows.h"
#include "treasury/treasury_windows.h"
#include "variation/TAleaPrixFrm.h"
#include "variation/price_windows.h"
#include "variation/quantity_windows.h"
#include "variation/manager_windows.h"
#include "variation/variable_windows.h"
#include "variation/TAleaRdtFrm.h"
#include "montecarlo/long_table_windows.h"
#include "montecarlo/mcarlo_windows.h"
#include "farm/TAgriSaisieFrm.h"
#include "montecarlo/TAgriDefSimFrm.h"
#include "qt/beside_keeper.h"
#include "qt/qt_text.h"
#include "qt/screen_keeper.h"
#include "montecarlo/definition_windows.h"
#include "montecarlo/frequency_windows.h"

namespace tarvel::ui {

namespace {

// A click in the check list of farms gives the notes editor that farm; it shows
// them when the sets manager's notes are "Visible" (or the notes are open already).
void wireSelectionNotes(WindowRegistry& windows) {
    windows.whenMade<TLBToutAgriFrm>([&windows](TLBToutAgriFrm& farms) {
        farms.editor().farmClicked = [&windows](CL_Agriculteur& farm) {
            auto* notes = windows.find<TNoteAgriFrm>();
            if (!notes) return;
            const auto* manager = windows.existing<TGereEnsembleFrm>();
            if ((manager && manager->notesShown) || notes->isVisible()) notes->openOn(farm, farm.Nom);
            else notes->editor().open(farm, farm.Nom);
        };
    });
}

// The price trend editor's notes button: the notes editor on the set shown.
void wirePriceTrendNotes(WindowRegistry& windows) {
    windows.whenMade<TAleaPrixFrm>([&windows](TAleaPrixFrm& editor) {
        editor.openNotes = [&windows](CL_Tendance& set) {
            if (auto* notes = windows.find<TNoteAgriFrm>()) notes->openOn(NotesEditor::kPriceTrend, set, set.Nom);
        };
    });
}

// The quantity editor's notes.
void wireQuantityTrendNotes(WindowRegistry& windows) {
    windows.whenMade<TAleaRdtFrm>([&windows](TAleaRdtFrm& editor) {
        editor.openNotes = [&windows](CL_Tendance& set) {
            if (auto* notes = windows.find<TNoteAgriFrm>()) notes->openOn(NotesEditor::kQuantityTrend, set, set.Nom);
        };
    });
}

// The simulation definition's notes: the notes editor on the farm, under the
// data-entry window's caption.
void wireDefinitionNotes(WindowRegistry& windows) {
    windows.whenMade<TAgriDefSimFrm>([&windows](TAgriDefSimFrm& definition) {
        definition.hooks.editNotes = [&windows](CL_Agriculteur& farm) {
            auto* notes = windows.find<TNoteAgriFrm>();
            if (!notes) return;
            auto* entry = windows.existing<TAgriSaisieFrm>();
            notes->openOn(farm, entry ? tarvel::qt::fromQString(entry->windowTitle()).text : farm.Nom);
        };
    });
}

// The farms of a procedure chosen through the selection windows: "Sélection" opens
// them for the definition window, and their choice becomes its farm list.
void wireProcedureSelection(WindowRegistry& windows) {
    windows.whenMade<TDefProcedureFrm>([&windows](TDefProcedureFrm& definition) {
        definition.editor().chooseSelection = [&windows, &definition] {
            auto* choice = windows.find<TLBSelectionAgriFrm>();
            if (!choice) return;
            choice->editor().VientDe = kFromProcedure;
            tarvel::qt::keepBeside(choice, &definition);
            choice->display();
        };
    });
    auto takeFarms = [&windows](const std::vector<CL_Agriculteur*>& chosen) {
        if (auto* d = windows.find<TDefProcedureFrm>()) d->takeFarms(chosen);
    };
    windows.whenMade<TLBToutAgriFrm>([takeFarms](TLBToutAgriFrm& farms) { farms.editor().target.procedureFarms = takeFarms; });
    windows.whenMade<TTriAgriFrm>([takeFarms](TTriAgriFrm& sorting) { sorting.editor().target.procedureFarms = takeFarms; });
}

}  // namespace

void createApplicationWindows() {
    // Every window shown fits the screen it opens on, its title bar within it.
    tarvel::qt::keepWindowsOnScreen();
    WindowRegistry& windows = windowRegistry();
    createMainWindow(windows);
    // Then the shared base instances, before every data window and picker.
    registerFormsWindows(windows);
    registerShellWindows(windows);
    registerDicoWindows(windows);
    registerOutputWindows(windows);
    registerDictWindows(windows);
    registerActivityWindows(windows);
    registerFarmWindows(windows);
    registerClassingWindows(windows);
    registerHerdWindows(windows);
    registerResultsWindows(windows);
    registerResultsPrintWindows(windows);
    registerSalesWindows(windows);
    registerFarmListWindows(windows);
    registerIndicatorWindows(windows);
    registerStatesWindows(windows);
    registerTreasuryWindows(windows);
    registerSetsWindows(windows);
    registerNotesWindows(windows);
    registerSelectionWindows(windows);
    wireSelectionNotes(windows);
    registerPopulationWindows(windows);
    registerPriceWindows(windows);
    wirePriceTrendNotes(windows);
    registerQuantityWindows(windows);
    registerManagerWindows(windows);
    registerVariableWindows(windows);
    wireQuantityTrendNotes(windows);
    // The "Fichier Xml" button writes the chosen file.
    MainForm->setXmlExport(&tarvel::exchange::exportXml);
    // The batch changes.
    registerExchangeWindows(windows);
    // The procedures and the rule editor, with their menu.
    registerProcedureWindows(windows);
    wireProcedureSelection(windows);
    // The database export and import.
    registerAccessWindows(windows);
    registerLongTableWindows(windows);
    registerMcarloWindows(windows);
    registerDefinitionWindows(windows);
    wireDefinitionNotes(windows);
    registerFrequencyWindows(windows);
    MainForm->refreshControls();
}

void destroyApplicationWindows() {
    windowRegistry().clear();
    destroyMainWindow();
}

}  // namespace tarvel::ui
