#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "calc/calculation_trace.h"
#include "calc/farm_calculation.h"
#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/random.h"
#include "datafile/CL_ES.h"
#include "farm/farm_entry_editor.h"
#include "farm/farm_store.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "synthetic_data.h"

namespace {

using namespace tarvel::farm;

// A farm with crop areas in the 1,000-farm file; null (the benchmark skipped) without one.
CL_Agriculteur* syntheticFarmWithCrops(benchmark::State& state) {
    buildSyntheticData(1000);
    for (CL_Agriculteur* f : V_Agriculteur)
        if (f && f->Assolement.Nbelt > 0) return f;
    state.SkipWithError("no farm with crop areas");
    return nullptr;
}

// Storing a section after one edited cell, as leaving it does: the row checks, the
// read-back into the form's copy of the farm and the copy's section put into the farm,
// the farm computed again, the whole data file written, and the grid laid out and
// filled again from a new copy. One farm of the 1,000-farm file.
void BM_StoreSectionAfterOneCell(benchmark::State& state) {
    CL_Agriculteur* farm = syntheticFarmWithCrops(state);
    if (!farm) return;
    AgriEnCours = farm;
    ES->dataFilePath = (std::filesystem::temp_directory_path() / "tarvel-bench-farm-entry.tvl").string();
    const FarmEntryContext ctx{farm->DefSim->An_0, &programDataSet(),
                               [](std::string_view, std::string_view key) { return std::string(key); }};
    auto draft = std::make_unique<FarmDraft>(*farm, programDataSet());
    FarmGrid grid = IniGrille(section::Crops, ctx.An0, ctx.texts);
    VersGrille(grid, draft->farm(), ctx);
    float area = 1;
    for (auto _ : state) {
        area = area == 1 ? 2 : 1;
        grid.set(4, 1, tarvel::forms::Aff(area, 2));
        bool orderChanged = false;
        const StoreOutcome out = storeSection(grid, *draft, *farm, ctx, true, orderChanged);
        if (out.kind != StoreOutcome::Stored) {
            state.SkipWithError("the section was not stored");
            return;
        }
        tarvel::calc::CalculAgri(*farm);
        benchmark::DoNotOptimize(ES->ecrireFichier());
        grid = IniGrille(section::Crops, ctx.An0, ctx.texts);
        draft = std::make_unique<FarmDraft>(*farm, programDataSet());
        VersGrille(grid, draft->farm(), ctx);
    }
}
BENCHMARK(BM_StoreSectionAfterOneCell)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same through the farm form, as a user leaving the section does: one cell typed
// into its grid, then the leave-section check (cell control, row checks, read-back,
// the farm computed on the form's context, the whole data file written, the grid
// laid out and filled again).
void BM_FarmFormLeaveAfterOneCell(benchmark::State& state) {
    CL_Agriculteur* farm = syntheticFarmWithCrops(state);
    if (!farm) return;
    ES->dataFilePath = (std::filesystem::temp_directory_path() / "tarvel-bench-farm-form.tvl").string();
    tarvel::platform::GridModel grid;
    tarvel::ui::FarmEntryEditor form(
        grid, tarvel::ui::FarmEntryServices{programDataSet(), tarvel::errorLog(), tarvel::dialogs(),
                                            tarvel::calc::farmCalculationHooks(), tarvel::calc::calculationTrace(),
                                            tarvel::programRandom(),
                                            [](std::string_view, std::string_view key) { return std::string(key); }});
    form.openFarm(*farm);
    if (!form.showSection(section::Crops)) {
        state.SkipWithError("the section was not shown");
        return;
    }
    float area = 1;
    for (auto _ : state) {
        area = area == 1 ? 2 : 1;
        grid.userMoveTo(4, 1);
        grid.userEdit(4, 1, tarvel::forms::Aff(area, 2));
        if (!form.CestBon() || form.LabelModifieVisible()) {
            state.SkipWithError("the section was not stored");
            return;
        }
    }
}
BENCHMARK(BM_FarmFormLeaveAfterOneCell)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
