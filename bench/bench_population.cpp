#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_NewPop.h"
#include "sets/population.h"

namespace {

// A population of farm types, each keeping most of its farms, sending some to the
// next type and losing a few, with five crops out of twenty in four categories.
struct Population {
    std::vector<std::unique_ptr<CL_Categorie>> categories;
    std::vector<std::unique_ptr<CL_Atelier>> crops;
    OwnedList<CL_Agri> types;

    explicit Population(int n) {
        for (int c = 0; c < 4; ++c) categories.push_back(std::make_unique<CL_Categorie>("Catégorie " + std::to_string(c), c + 1));
        for (int k = 0; k < 20; ++k) {
            auto& crop = crops.emplace_back(std::make_unique<CL_Atelier>());
            crop->Nom = "Culture " + std::to_string(k);
            crop->Categorie = categories[static_cast<size_t>(k % 4)].get();
        }
        for (int i = 0; i < n; ++i) {
            auto* type = types.add(new CL_Agri(nullptr));
            type->Effectif[0] = static_cast<float>(5 + i % 40);
            for (int k = 0; k < 5; ++k) {
                float area = static_cast<float>(10 + (i + k) % 30);
                type->LstCulture.add(new CL_EltNP(crops[static_cast<size_t>((i + 3 * k) % 20)].get(), area));
                type->SurfUnitaire[0] += area;
            }
            type->LstSuite.add(new CL_Suite(i, 85, 80));
            type->LstSuite.add(new CL_Suite((i + 1) % n, 10, 15));
            type->LstSuite.add(new CL_Suite(CL_Suite::Disparu, 5, 5));
        }
    }
};

void BM_SimulatePopulation(benchmark::State& state) {
    Population pop(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tarvel::sets::PopulationCrops crops = tarvel::sets::Simuler(pop.types);
        benchmark::DoNotOptimize(tarvel::sets::AffAssolEnsemble(crops, 0));
        benchmark::DoNotOptimize(tarvel::sets::AffCategorieEnsemble(crops, 0));
    }
}
BENCHMARK(BM_SimulatePopulation)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
