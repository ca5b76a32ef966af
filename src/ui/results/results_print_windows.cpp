#include "results/results_print_windows.h"

#include <utility>

#include "calc/element_binding.h"
#include "common/CL_Trad.h"
#include "forms/CL_Excel.h"
#include "forms/TQuelExcelCSVFrm.h"
#include "forms/editor_services.h"
#include "grid_entry_form.h"
#include "herd/TTroupeauFrm.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/DataSet.h"
#include "model/result_mode.h"
#include "output/farm_csv_tables.h"
#include "results/TQRSortieQuantFrm.h"
#include "results/TQRSortieValFrm.h"
#include "results/TSortieEcranFrm.h"
#include "results/TTVChoixEtatFrm.h"
#include "shell/window_registry.h"
#include "states/TDefEtatSortieFrm.h"

namespace tarvel::ui {

namespace {

// The herd window's printouts read results made for its herds alone: the farm
// carries them while they print, and gets its own back after.
class LentResults {
public:
    LentResults(CL_Agriculteur& farm, const CL_AgriRes& results)
        : farm_(farm), own_(std::exchange(farm.Resultat, const_cast<CL_AgriRes*>(&results))) {}
    ~LentResults() { farm_.Resultat = own_; }
    LentResults(const LentResults&) = delete;
    LentResults& operator=(const LentResults&) = delete;

private:
    CL_Agriculteur& farm_;
    CL_AgriRes* own_;
};

// The farm an output state prints for: the set's synthetic farm in the results of a
// set, else the current farm; and the name printed over it.
std::pair<CL_Agriculteur*, std::string> stateFarm() {
    DataSet& data = tarvel::ui::programEditorServices().data;
    if (model::resultModeOf(data.ModeResultat) == model::ResultMode::SetMember && data.EnsembleEnCours &&
        data.EnsembleEnCours->AgriTotal)
        return {data.EnsembleEnCours->AgriTotal, data.EnsembleEnCours->Nom};
    if (!data.AgriEnCours) return {nullptr, {}};
    return {data.AgriEnCours, data.AgriEnCours->NomAvecCriteres()};
}

}  // namespace

void registerResultsPrintWindows(WindowRegistry& windows) {
    windows.add<TQRSortieValFrm>("QRSortieValFrm");
    windows.add<TQRSortieQuantFrm>("QRSortieQuantFrm", [&windows](TQRSortieQuantFrm& printout) {
        printout.closePicker = [&windows] {
            if (auto* picker = windows.existing<TTVChoixEtatFrm>()) picker->close();
        };
    });
    windows.add<TSortieEcranFrm>("SortieEcranFrm");
    windows.add<TTVChoixEtatFrm>("TVChoixEtatFrm", [&windows](TTVChoixEtatFrm& picker) {
        picker.printState = [&windows, &picker](CL_EtatSortie& state, CL_Agriculteur& farm) {
            if (auto* printout = windows.find<TQRSortieQuantFrm>())
                printout->ImpEtat(state, farm, picker.farmName, picker.decimals);
        };
        picker.writeState = [](CL_EtatSortie& state, CL_Agriculteur& farm) {
            if (!TQuelExcelCSVFrm::instance().Executer()) return;
            DataSet& data = tarvel::ui::programEditorServices().data;
            tarvel::output::EcritTableurEtat(Excel, data, farm, state,
                                             [&](CL_Elt& e) { tarvel::calc::CompleteElt(data, e, &farm); });
            tarvel::platform::GridEntryForm::closeSpreadsheet();
        };
    });
    windows.whenMade<TTroupeauFrm>([&windows](TTroupeauFrm& herds) {
        HerdWindowEditor& editor = herds.editor();
        editor.printQuantities = [&windows, &editor](const CL_AgriRes& results) {
            auto* printout = windows.find<TQRSortieQuantFrm>();
            CL_Agriculteur* farm = editor.farm();
            if (!printout || !farm) return;
            LentResults lent(*farm, results);
            printout->ImpQuantites(122, *farm, farm->NomAvecCriteres(), 0);
        };
        editor.printValues = [&windows, &editor](const CL_AgriRes& results) {
            auto* printout = windows.find<TQRSortieValFrm>();
            CL_Agriculteur* farm = editor.farm();
            if (!printout || !farm) return;
            LentResults lent(*farm, results);
            printout->Affiche(14, *farm, farm->NomAvecCriteres(), 0);
        };
        // The spreadsheet: the quantity and the receipts-and-expenses tables of the herds taken.
        auto toSpreadsheet = [&editor](const CL_AgriRes& results, bool values) {
            CL_Agriculteur* farm = editor.farm();
            if (!farm || !TQuelExcelCSVFrm::instance().Executer()) return;
            LentResults lent(*farm, results);
            const tarvel::output::FarmTableTexts texts(Trad);
            if (values) tarvel::output::EcrireRecDep(Excel, tarvel::ui::programEditorServices().data, *farm, texts);
            else tarvel::output::EcrireQuantites(Excel, tarvel::ui::programEditorServices().data, *farm, texts);
            tarvel::platform::GridEntryForm::closeSpreadsheet();
        };
        editor.spreadsheetQuantities = [toSpreadsheet](const CL_AgriRes& results) { toSpreadsheet(results, false); };
        editor.spreadsheetValues = [toSpreadsheet](const CL_AgriRes& results) { toSpreadsheet(results, true); };
    });
    windows.whenMade<TDefEtatSortieFrm>([&windows](TDefEtatSortieFrm& definition) {
        definition.printState = [&windows](CL_EtatSortie& state) {
            auto [farm, name] = stateFarm();
            if (!farm) return;
            if (auto* printout = windows.find<TQRSortieQuantFrm>()) printout->ImpEtat(state, *farm, name, 0);
        };
        definition.refreshHooks();
    });
}

bool showStatement(const WindowRegistry& windows, CL_Agriculteur& farm, int n, int decimals,
                   const std::string& farmName) {
    auto* printout = windows.find<TQRSortieValFrm>();
    return printout && printout->Affiche(n, farm, farmName, decimals);
}

bool showQuantities(const WindowRegistry& windows, CL_Agriculteur& farm, int n, int decimals,
                    const std::string& farmName) {
    auto* printout = windows.find<TQRSortieQuantFrm>();
    return printout && printout->ImpQuantites(n, farm, farmName, decimals);
}

bool showComparison(const WindowRegistry& windows, const CL_EtatSortie& series, std::span<CL_Elt* const> rows,
                    const CL_Agriculteur& farm, int decimals) {
    auto* printout = windows.find<TQRSortieQuantFrm>();
    return printout && printout->ImpComparaison(series, rows, farm, decimals);
}

bool showTextReport(const WindowRegistry& windows, CL_Agriculteur& farm) {
    auto* report = windows.find<TSortieEcranFrm>();
    if (!report) return false;
    report->Initialise();
    report->EcrireSynthese(farm);
    report->showMaximized();
    report->raise();
    return true;
}

bool showOutputStatePicker(const WindowRegistry& windows, CL_Agriculteur& farm, int decimals,
                           const std::string& farmName) {
    auto* picker = windows.find<TTVChoixEtatFrm>();
    if (!picker) return false;
    picker->setFarm(farm);
    picker->farmName = farmName.empty() ? farm.NomAvecCriteres() : farmName;
    picker->decimals = decimals;
    picker->fill();
    picker->show();
    picker->raise();
    return true;
}

bool showStatement(CL_Agriculteur& farm, int n, int decimals, const std::string& farmName) {
    return showStatement(windowRegistry(), farm, n, decimals, farmName);
}

bool showQuantities(CL_Agriculteur& farm, int n, int decimals, const std::string& farmName) {
    return showQuantities(windowRegistry(), farm, n, decimals, farmName);
}

bool showTextReport(CL_Agriculteur& farm) { return showTextReport(windowRegistry(), farm); }

bool showOutputStatePicker(CL_Agriculteur& farm, int decimals, const std::string& farmName) {
    return showOutputStatePicker(windowRegistry(), farm, decimals, farmName);
}

}  // namespace tarvel::ui
