#include <benchmark/benchmark.h>

#include "model/CL_0.h"
#include "model/CL_Vecteur.h"
#include "model/binary_io.h"

namespace {

struct Elem : CL_0 {};

void BM_InsNouveauAndTrouve(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CL_Vecteur<Elem> v;
        for (int i = 0; i < n; ++i) v.insNouveau(new Elem);
        benchmark::DoNotOptimize(v.trouve(n - 1));
        v.purge();
    }
}
BENCHMARK(BM_InsNouveauAndTrouve)->Arg(100)->Arg(1000)->Arg(10000);

void BM_WriteReadTexts(benchmark::State& state) {
    for (auto _ : state) {
        tarvel::io::BinaryWriter w;
        for (int i = 0; i < 10000; ++i) w.text("Produit de test");
        tarvel::io::BinaryReader r(w.bytes());
        for (int i = 0; i < 10000; ++i) benchmark::DoNotOptimize(r.text());
    }
}
BENCHMARK(BM_WriteReadTexts);

}  // namespace
