#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "calc/farm_calculation.h"
#include "datafile/CL_ES.h"
#include "farm/farm_store.h"
#include "forms/cell_texts.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/DataSet.h"
#include "synthetic_data.h"

namespace {

using namespace tarvel::farm;

// Storing a section after one edited cell, as leaving it does: the row checks, the
// read-back, the farm computed again, the whole data file written, and the grid laid
// out and filled again. One farm of the 1,000-farm file.
void BM_StoreSectionAfterOneCell(benchmark::State& state) {
    buildSyntheticData(1000);
    CL_Agriculteur* farm = nullptr;
    for (CL_Agriculteur* f : V_Agriculteur)
        if (f && f->Assolement.Nbelt > 0) {
            farm = f;
            break;
        }
    if (!farm) {
        state.SkipWithError("no farm with crop areas");
        return;
    }
    AgriEnCours = farm;
    ES->dataFilePath = (std::filesystem::temp_directory_path() / "tarvel-bench-farm-entry.tvl").string();
    const FarmEntryContext ctx{farm->DefSim->An_0, &Donnees(),
                               [](std::string_view, std::string_view key) { return std::string(key); }};
    FarmGrid grid = IniGrille(section::Crops, ctx.An0, ctx.texts);
    VersGrille(grid, *farm, ctx);
    float area = 1;
    for (auto _ : state) {
        area = area == 1 ? 2 : 1;
        grid.set(4, 1, tarvel::forms::Aff(area, 2));
        bool orderChanged = false;
        const StoreOutcome out = storeSection(grid, *farm, ctx, true, orderChanged);
        if (out.kind != StoreOutcome::Stored) {
            state.SkipWithError("the section was not stored");
            return;
        }
        tarvel::calc::CalculAgri(*farm);
        benchmark::DoNotOptimize(ES->ecrireFichier());
        grid = IniGrille(section::Crops, ctx.An0, ctx.texts);
        VersGrille(grid, *farm, ctx);
    }
}
BENCHMARK(BM_StoreSectionAfterOneCell)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
