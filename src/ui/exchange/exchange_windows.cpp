#include "exchange/exchange_windows.h"

#include <QComboBox>
#include <string_view>

#include "calc/farm_calculation.h"
#include "exchange/TAgriDataFrm.h"
#include "exchange/TImpDeltaFrm.h"
#include "model/CL_Agriculteur.h"
#include "results/results_print_windows.h"
#include "results/results_windows.h"
#include "shell/TMainForm.h"
#include "shell/program_state.h"
#include "shell/window_registry.h"

namespace tarvel::ui {

namespace {

void wireBatchWindow(WindowRegistry& windows, TAgriDataFrm& batch) {
    batch.editor().keywordTable = MainForm ? MainForm->commands().places.tablesFolder / "AgriDataIdent.csv"
                                           : std::filesystem::path("AgriDataIdent.csv");
    batch.changeLanguage = [](char letter) {
        if (!MainForm) return;
        const size_t index = MainForm->LettresLangue.find(letter);
        if (index == std::string::npos) return;
        MainForm->CBLangue->setCurrentIndex(static_cast<int>(index));
        MainForm->CBLangueChange(static_cast<int>(index));
    };
    batch.dataFileReplaced = [] {
        // A data file is open: the result file, which the title names.
        FicOuvert = 1;
        if (!MainForm) return;
        MainForm->showOpenFile();
        MainForm->refreshControls();
    };
    batch.calculate = [](CL_Agriculteur& farm) { tarvel::calc::CalculAgri(farm); };
    batch.showResults = [&windows](CL_Agriculteur& farm) { openResults(windows, farm); };
    // The printouts' own previews (TQRSortieValFrm::Affiche, TQRSortieQuantFrm::ImpQuantites).
    batch.printStatement = [&windows](int statement, CL_Agriculteur& farm) {
        showStatement(windows, farm, statement, 0, farm.NomAvecCriteres());
    };
    batch.printQuantities = [&windows](int statement, CL_Agriculteur& farm) {
        showQuantities(windows, farm, statement, 0, farm.NomAvecCriteres());
    };
}

}  // namespace

void registerExchangeWindows(WindowRegistry& windows) {
    windows.addManager<TAgriDataFrm>("AgriDataFrm", Manager::AgriData,
                                     [&windows](TAgriDataFrm& batch) { wireBatchWindow(windows, batch); });
    windows.add<TImpDeltaFrm>("ImpDeltaFrm", [&windows](TImpDeltaFrm& delta) {
        delta.importDelta = [&windows](const std::string& file, int csvChoice, int decimalChoice) {
            auto* batch = windows.find<TAgriDataFrm>();
            return batch && batch->ImportDelta(file, csvChoice, decimalChoice);
        };
    });
    if (MainForm) {
        MainForm->setImportDelta([&windows] {
            if (auto* delta = windows.find<TImpDeltaFrm>()) delta->open();
        });
        windows.onClear([] {
            if (MainForm) MainForm->setImportDelta({});
        });
    }
}

}  // namespace tarvel::ui
