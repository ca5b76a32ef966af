#include "ApplicationWindows.h"

#include "activity/activity_windows.h"
#include "dico/dico_windows.h"
#include "dict/dict_windows.h"
#include "farm/farm_windows.h"
#include "farmlist/farmlist_windows.h"
#include "herd/herd_windows.h"
#include "forms/forms_windows.h"
#include "indicator/indicator_windows.h"
#include "notes/notes_windows.h"
#include "output/output_windows.h"
#include "population/population_windows.h"
#include "results/results_windows.h"
#include "results/results_print_windows.h"
#include "sales/sales_windows.h"
#include "sets/sets_windows.h"
#include "shell/TMainForm.h"
#include "shell/shell_windows.h"
#include "shell/window_registry.h"
#include "states/states_windows.h"
#include "treasury/treasury_windows.h"

namespace tarvel::ui {

void createApplicationWindows() {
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
    registerPopulationWindows(windows);
    MainForm->refreshControls();
}

void destroyApplicationWindows() {
    windowRegistry().clear();
    destroyMainWindow();
}

}  // namespace tarvel::ui
