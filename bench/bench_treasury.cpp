#include <benchmark/benchmark.h>

#include <cfloat>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/farm_calculation.h"
#include "common/CL_Trad.h"
#include "datafile/CL_ES.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Item.h"
#include "model/CL_PossibOcPlact.h"
#include "model/CL_Repart.h"
#include "model/DataSet.h"
#include "synthetic_data.h"
#include "treasury/treasury_table.h"

namespace {

using tarvel::treasury::TreasuryTable;

// Two keys, one spreading a year over its twelve months, one reaching into the years
// before and after, made once for the data set.
std::pair<CL_Repart*, CL_Repart*> benchKeys() {
    auto* monthly = new CL_Repart;
    for (int m = 13; m <= 24; ++m) monthly->Detail.emplace_back(m, 100.0f / 12);
    V_Repart.insNouveau(monthly);
    auto* wide = new CL_Repart;
    wide->Detail = {{10, 30}, {20, 40}, {30, 30}};
    V_Repart.insNouveau(wide);
    return {monthly, wide};
}

// What the treasury window gives a computed farm before its table is built: a record
// with value keys for every line it spreads, small equipment, overdraft and placement
// settings and an initial treasury.
void prepareTreasury(CL_Agriculteur& farm, std::pair<CL_Repart*, CL_Repart*> keys) {
    std::map<std::pair<int, int>, CL_ItemRepart*> records;
    for (CL_ItemRepart* r : farm.LesRepartItem) records[{r->NoItem, r->NoFamille}] = r;
    CL_AgriRes& res = *farm.Resultat;
    const std::pair<CL_Vecteur<CL_QuanVal>*, int> lists[] = {
        {res.QVProduit, 0}, {res.QVCharge, 1},  {res.QVChStruct, 9}, {res.QVRecDiv, 5},  {res.QVDepDiv, 6},
        {res.QVRecFam, 10}, {res.QVDepFam, 11}, {res.QVVenteAni, 45}, {res.QVAchatAni, 45}};
    for (const auto& [lines, nature] : lists)
        for (CL_QuanVal* l : *lines) {
            if (!l || !l->Item) continue;
            CL_ItemRepart*& r = records[{l->Item->No, nature}];
            if (!r) {
                r = new CL_ItemRepart(l->Item->No, nature);
                for (int y = 0; y < 10; ++y) r->RepartV[y] = (l->Item->No + y) % 2 ? keys.first : keys.second;
                farm.LesRepartItem.insNouveau(r);
            }
            l->Repart = r;
        }
    for (int y = 0; y < 10; ++y) {
        farm.QVPetitMateriel->Val[y] = 1000.0f + y;
        farm.PetitMaterielRepart->RepartV[y] = keys.first;
    }
    if (!farm.PossibOcPlact) farm.PossibOcPlact = new CL_PossibOcPlact;
    for (int y = 0; y < 10; ++y) {
        farm.PossibOcPlact->MaxOc1[y] = 20000;
        farm.PossibOcPlact->TauxOc1[y] = 8;
        farm.PossibOcPlact->MaxOc2[y] = FLT_MAX;
        farm.PossibOcPlact->TauxOc2[y] = 14;
        farm.PossibOcPlact->Plact[y] = 1;
        farm.PossibOcPlact->TauxPlact[y] = 2;
    }
    farm.TresoIni = 15000;
}

void computeAll() {
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm) continue;
        farm->ModeResultat();
        tarvel::calc::CalculAgri(*farm);
    }
}

// The full treasury of every farm in values, detailed, with the grid it shows.
void buildTreasuries(TreasuryTable& table) {
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm || !farm->Resultat) continue;
        table.request(tarvel::treasury::kFullTreasury, tarvel::treasury::kDetailed, tarvel::treasury::kValues);
        table.build(tarvel::calc::programContext(*farm));
        benchmark::DoNotOptimize(table.Grille.RowCount);
    }
}

void perFarm(benchmark::State& state) {
    state.counters["farms"] = V_Agriculteur.Nbelt;
    state.counters["per_farm"] = benchmark::Counter(static_cast<double>(V_Agriculteur.Nbelt),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

// The demonstration farms: their calculation, and their treasury after it, side by side.
void BM_TreasuryDemo_Calculation(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-treasury")) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) computeAll();
    perFarm(state);
}
BENCHMARK(BM_TreasuryDemo_Calculation)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_TreasuryDemo_Table(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-treasury")) {
        state.SkipWithError(error.c_str());
        return;
    }
    computeAll();
    const auto keys = benchKeys();
    for (CL_Agriculteur* farm : V_Agriculteur)
        if (farm && farm->Resultat) prepareTreasury(*farm, keys);
    TreasuryTable table;
    for (auto _ : state) buildTreasuries(table);
    perFarm(state);
}
BENCHMARK(BM_TreasuryDemo_Table)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Synthetic farms (100 items, loans, assets, subsidies each).
void BM_TreasurySynthetic_Calculation(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    for (auto _ : state) computeAll();
    perFarm(state);
}
BENCHMARK(BM_TreasurySynthetic_Calculation)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_TreasurySynthetic_Table(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    computeAll();
    const auto keys = benchKeys();
    for (CL_Agriculteur* farm : V_Agriculteur)
        if (farm && farm->Resultat) prepareTreasury(*farm, keys);
    TreasuryTable table;
    for (auto _ : state) buildTreasuries(table);
    perFarm(state);
}
BENCHMARK(BM_TreasurySynthetic_Table)->Arg(100)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
