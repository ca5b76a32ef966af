#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "calc/CL_Compil.h"
#include "common/dialogs.h"
#include "model/CL_Elt.h"
#include "model/DataSet.h"

namespace {

constexpr int kCategories = 20;
constexpr int kItemsPerCategory = 50;

// A dictionary of 2000 products with values, and formulas of the usual shapes
// over them: arithmetic, years back, totals and conditions.
struct FormulaWorkload {
    std::vector<std::unique_ptr<float[]>> values;
    std::vector<std::unique_ptr<CL_Prog>> programs;

    explicit FormulaWorkload(int formulas) {
        programDataSet().reset();
        Compil->DiagnosticPath.clear();
        for (int c = 0; c < kCategories; ++c) {
            for (int i = 0; i < kItemsPerCategory; ++i) {
                auto* e = new CL_Elt;
                e->Nature = 0;
                e->NomPoste = "Produits";
                e->NoCateg = c;
                e->NomCat = "Cat" + std::to_string(c);
                e->NoItemElt = c * kItemsPerCategory + i;
                e->Nom = "Item" + std::to_string(i);
                values.emplace_back(new float[10]);
                for (int y = 0; y < 10; ++y) values.back()[y] = static_cast<float>(i + y);
                e->Valeur = values.back().get();
                V_Elt.insNouveau(e);
            }
        }
        auto ref = [](int k) {
            return "Produits : Cat" + std::to_string(k % kCategories) + " : Item" +
                   std::to_string((k * 7) % kItemsPerCategory);
        };
        for (int k = 0; k < formulas; ++k) {
            std::string text;
            switch (k % 4) {
                case 0: text = ref(k) + " * 1.05 + " + ref(k + 1) + " / 2 - 3 %"; break;
                case 1: text = ref(k) + "(N-1) + " + ref(k + 3) + "(N-2) * N "; break;
                case 2: text = "TOTAL (Produits : Cat" + std::to_string(k % kCategories) + ") / 50"; break;
                default:
                    text = "SI (" + ref(k) + "(N) > 20 ET N > 2) " + ref(k + 5) + " * 2 SINON LOG(" + ref(k + 2) +
                           "(N) + 1)";
                    break;
            }
            programs.emplace_back(Compil->takeProgram(text));
        }
    }
    ~FormulaWorkload() { programDataSet().reset(); }
};

void BM_EvaluateFormulasOverTenYears(benchmark::State& state) {
    FormulaWorkload work(static_cast<int>(state.range(0)));
    for (const auto& p : work.programs)
        if (!p) state.SkipWithError("a formula was refused");
    float out[10];
    for (auto _ : state) {
        Compil->beginCalculation();
        for (const auto& p : work.programs) {
            Compil->Calcul(p.get(), 0, 10, out);
            benchmark::DoNotOptimize(out);
        }
        Compil->endCalculation();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 10);
}
BENCHMARK(BM_EvaluateFormulasOverTenYears)->Arg(100)->Arg(400);

void BM_CompileAndPrint(benchmark::State& state) {
    FormulaWorkload work(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (const auto& p : work.programs) {
            CL_Prog copy(*p);
            Compil->EcritProg(&copy);
            std::unique_ptr<CL_Prog> again(Compil->takeProgram(copy.Texte));
            benchmark::DoNotOptimize(again.get());
        }
    }
}
BENCHMARK(BM_CompileAndPrint)->Arg(100);

// Texts of 1, 16 and 64 KB, compiled or refused: the time per byte stays the same
// when the cost grows with the length, and grows with it when it grows faster.
std::string longText(size_t bytes, const std::string& unit, const std::string& end = {}) {
    std::string text;
    while (text.size() + unit.size() + end.size() <= bytes) text += unit;
    return text + end;
}

void compileText(benchmark::State& state, const std::string& text, bool compiles) {
    for (auto _ : state) {
        std::unique_ptr<CL_Prog> p(Compil->takeProgram(text));
        if ((p != nullptr) != compiles) {
            state.SkipWithError(compiles ? "refused" : "compiled");
            break;
        }
        benchmark::DoNotOptimize(p.get());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}

// A sum of references, each a new node.
void BM_CompileLongFormula(benchmark::State& state) {
    FormulaWorkload work(0);
    std::string text;
    for (int k = 0; text.size() < static_cast<size_t>(state.range(0)) * 1024 - 64; ++k)
        text += (k ? " + " : "") + std::string("Produits : Cat") + std::to_string(k % kCategories) + " : Item" +
                std::to_string(k % kItemsPerCategory) + " * " + std::to_string(k);
    compileText(state, text, true);
}
BENCHMARK(BM_CompileLongFormula)->Arg(1)->Arg(16)->Arg(64);

// One reference the dictionary does not hold, as long as the text.
void BM_RefuseLongName(benchmark::State& state) {
    FormulaWorkload work(0);
    compileText(state, longText(static_cast<size_t>(state.range(0)) * 1024, "Produit:"), false);
}
BENCHMARK(BM_RefuseLongName)->Arg(1)->Arg(16)->Arg(64);

// A long sum refused at its last reference, which glues two names without an operator.
void BM_RefuseLongFormulaAtItsEnd(benchmark::State& state) {
    FormulaWorkload work(0);
    compileText(state,
                longText(static_cast<size_t>(state.range(0)) * 1024, "Produits : Cat1 : Item2 * 3 + ",
                         "Produits : Cat1 : Item2 Produits : Cat1 : Item3"),
                false);
}
BENCHMARK(BM_RefuseLongFormulaAtItsEnd)->Arg(1)->Arg(16)->Arg(64);

}  // namespace
