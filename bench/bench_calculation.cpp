#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "calc/CL_Compil.h"
#include "calc/calculation_context.h"
#include "calc/calculation_run.h"
#include "calc/farm_calculation.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Sub.h"
#include "model/CL_Troupeau.h"
#include "sets/set_results.h"
#include "datafile/CL_ES.h"
#include "model/DataSet.h"
#include "common/CL_Trad.h"
#include "synthetic_data.h"

namespace {

void perFarm(benchmark::State& state, int farms) {
    state.counters["farms"] = farms;
    state.counters["per_farm"] = benchmark::Counter(
        static_cast<double>(farms),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Computing every synthetic farm, one after the other, each on its own (as opening each
// in the farm window does); the time per farm is the counter "per_farm".
void BM_CalculAgri(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (CL_Agriculteur* farm : V_Agriculteur)
            if (farm) tarvel::calc::CalculAgri(*farm);
    }
    perFarm(state, V_Agriculteur.Nbelt);
}
BENCHMARK(BM_CalculAgri)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);
// The same, under the name it was measured by while BM_CalculAgri measured a run.
BENCHMARK(BM_CalculAgri)->Name("BM_CalculAgriEachAlone")->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The same farms computed as one run (as Monte Carlo or a long-duration table computes
// them: what depends on the dictionary and the formulas alone is made once for the run).
void BM_CalculAgriSharedRun(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        tarvel::calc::CalculationRun run;
        for (CL_Agriculteur* farm : V_Agriculteur) {
            if (!farm) continue;
            AgriEnCours = farm;
            tarvel::calc::CalculationContext context = tarvel::calc::programContext(*farm);
            context.run = &run;
            tarvel::calc::calculateFarm(context);
        }
    }
    perFarm(state, V_Agriculteur.Nbelt);
}
BENCHMARK(BM_CalculAgriSharedRun)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The set of all the synthetic farms computed as the set's results window computes it:
// each member, then the set's total farm.
void BM_SetCalculation(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    CL_Ensemble* region = V_Ensemble[0];
    const tarvel::sets::SetCalculation calculation = tarvel::sets::programSetCalculation();
    for (auto _ : state) {
        if (tarvel::sets::CalculEnsemble(calculation, *region) != tarvel::sets::SetRun::Done) {
            state.SkipWithError("the set was not computed");
            return;
        }
    }
    perFarm(state, region->LesAgriEff.Nbelt);
}
BENCHMARK(BM_SetCalculation)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor under a farm's calculation: each farm's inputs (areas, formula lines, loans,
// assets, subsidies, small equipment, herds) read once and its outputs (every result
// line's quantities and values, the totals) written once, the result records made by a
// calculation beforehand.
void BM_FarmInputsOutputsFloor(benchmark::State& state) {
    buildSyntheticData(static_cast<int>(state.range(0)));
    for (CL_Agriculteur* farm : V_Agriculteur)
        if (farm) tarvel::calc::CalculAgri(*farm);
    for (auto _ : state) {
        for (CL_Agriculteur* farm : V_Agriculteur) {
            if (!farm || !farm->Resultat) continue;
            double sum = 0;
            for (const CL_Valeur* row : farm->Assolement)
                for (float v : row->Valeur) sum += v;
            for (const CL_Vecteur<CL_Formule>* lines : std::as_const(*farm).formulaVectors())
                for (const CL_Formule* f : *lines)
                    for (float v : f->Valeur) sum += v;
            for (const CL_EmpLT* loan : farm->LesEmpruntsLT) sum += loan->Montant + loan->Taux + loan->Duree;
            for (const CL_Immo* asset : farm->LesMateriels) sum += asset->ValAchat + asset->Duree;
            for (const CL_Sub* sub : farm->LesSubventions) sum += sub->Montant;
            for (const CL_Petit* petit : farm->LesPetitsMateriels) sum += petit->Annee;
            sum += farm->LesTroupeaux.Count();
            const auto value = static_cast<float>(sum);
            CL_AgriRes& r = *farm->Resultat;
            for (CL_AgriRes::Lines* lines :
                 {r.QVProduit, r.QVCharge, r.QVExternalite, r.QVChStruct, r.QVRecDiv, r.QVDepDiv, r.QVRecFam,
                  r.QVDepFam, r.CatProduit, r.CatCharge, r.CatExt1, r.CatExt2, r.CatChStruct, r.CatRecDiv,
                  r.CatDepDiv, r.CatRecFam, r.CatDepFam}) {
                if (!lines) continue;
                for (CL_QuanVal* line : *lines) {
                    std::fill_n(line->Qte, 10, value);
                    std::fill_n(line->Val, 10, value);
                }
            }
            for (float* total : {r.TotProduit, r.TotCharge, r.TotRecDiv, r.TotDepDiv, r.TotChStruct, r.TotRecFam,
                                 r.TotDepFam, r.Marge, r.Solde, r.SoldeCumule, r.ResultatCeg})
                std::fill_n(total, 10, value);
            benchmark::DoNotOptimize(r);
        }
    }
    perFarm(state, V_Agriculteur.Nbelt);
}
BENCHMARK(BM_FarmInputsOutputsFloor)->Arg(1000)->UseRealTime()->Unit(benchmark::kMillisecond);

// Computing each farm of the demonstration data file in turn, as opening each in the
// farm window does; "per_farm" is the time of one farm.
void BM_CalculDemoFarms(benchmark::State& state) {
    std::string error;
    if (!openDemoFile(error, "tarvel-bench-demo")) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int farms = V_Agriculteur.Nbelt;
    for (auto _ : state) {
        for (CL_Agriculteur* farm : V_Agriculteur) {
            if (!farm) continue;
            farm->ModeResultat(programDataSet());
            tarvel::calc::CalculAgri(*farm);
        }
    }
    perFarm(state, farms);
}
BENCHMARK(BM_CalculDemoFarms)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
