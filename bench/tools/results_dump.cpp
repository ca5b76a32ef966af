// Writes every figure the calculation gives, byte for byte, into one file: the
// demonstration farms (their results records, formula lines, indicators, the
// dictionary's bound values, the output states, the messages, the full treasury), a
// Monte Carlo of 1,000 draws of each, the results of its sets, then the same for the
// 1,000 synthetic farms, each computed twice. Two builds that give the same file give
// the same results.
//
//   tarvel_results_dump <out-file>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "calc/calculation_context.h"
#if __has_include("calc/calculation_run.h")
#include "calc/calculation_run.h"
#endif
#include "calc/farm_calculation.h"
#include "common/error_log.h"
#include "common/random.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Elt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/CL_Item.h"
#include "model/DataSet.h"
#include "sets/monte_carlo_farm.h"
#include "sets/set_results.h"
#include "synthetic_data.h"
#include "treasury/treasury_table.h"

namespace {

class Dump {
public:
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        out_.insert(out_.end(), c, c + n);
    }
    void i(long long v) { bytes(&v, sizeof v); }
    void f(const float* v, int n) { bytes(v, sizeof(float) * static_cast<size_t>(n)); }
    void s(const std::string& t) {
        i(static_cast<long long>(t.size()));
        bytes(t.data(), t.size());
    }
    void tag(const char* t) { s(t); }
    const std::vector<unsigned char>& data() const { return out_; }

private:
    std::vector<unsigned char> out_;
};

void line(Dump& d, const CL_QuanVal* l) {
    if (!l) {
        d.i(-99);
        return;
    }
    d.i(l->No);
    d.i(l->Item ? l->Item->No : -1);
    d.i(l->Categorie ? l->Categorie->No : -1);
    d.f(l->Qte, 10);
    d.f(l->Val, 10);
    d.f(l->Tab11, 11);
    d.i(l->Flag);
}

void lines(Dump& d, const CL_Vecteur<CL_QuanVal>* v) {
    if (!v) {
        d.i(-1);
        return;
    }
    d.i(v->Nbelt);
    for (const CL_QuanVal* l : *v) line(d, l);
}

void loans(Dump& d, const CL_TotEmp* t) {
    if (!t) return d.i(-1);
    d.f(t->Nouveau, 10);
    d.f(t->RembCap, 10);
    d.f(t->Interet, 10);
    d.f(t->Dette, 11);
    d.f(t->Annuite, 10);
    d.f(t->InteretCapitalise, 10);
    d.f(t->PrepaidInterest, 10);
    d.i(t->Vide);
}

void assets(Dump& d, const CL_TotImmo* t) {
    if (!t) return d.i(-1);
    for (const float* a : {t->Achat, t->Vente, t->Amortissement, t->ValDetenue, t->TvaAchat, t->TvaVente,
                           t->ValCedee, t->ProdImmo})
        d.f(a, 10);
    d.f(t->VResiduelle, 11);
    d.i(t->Vide);
}

void outstanding(Dump& d, const CL_TotEnCours* t) {
    if (!t) return d.i(-1);
    d.f(t->Paye, 10);
    d.f(t->Annexe, 11);
    d.f(t->Encours, 11);
    d.f(t->Annexe2, 10);
    d.i(t->Vide);
}

void results(Dump& d, const CL_AgriRes* r) {
    d.tag("results");
    if (!r) return d.i(-1);
    for (const CL_Vecteur<CL_QuanVal>* v :
         {r->QVProduit, r->QVCharge, r->QVExternalite, r->QVExtNeg, r->QVExtPos, r->QVChStruct, r->QVRecDiv,
          r->QVDepDiv, r->QVRecFam, r->QVDepFam, r->QVVenteAni, r->QVAchatAni, r->CatProduit, r->CatCharge,
          r->CatExt1, r->CatExt2, r->CatChStruct, r->CatRecDiv, r->CatDepDiv, r->CatRecFam, r->CatDepFam})
        lines(d, v);
    for (const float* a : {r->TotProduit, r->TotCharge, r->Annexe1, r->Annexe2, r->TotRecDiv, r->TotDepDiv,
                           r->TotChStruct, r->TotRecFam, r->TotDepFam, r->Ceg8, r->Annexe4, r->Ceg18, r->Ceg10,
                           r->FraisOccc, r->Marge, r->Annexe5, r->Annexe6, r->Solde, r->SoldeCumule, r->Bilan15,
                           r->Ceg3, r->Ceg4, r->Annexe7, r->Ceg5, r->Ceg6, r->Ceg0, r->Ceg12, r->Ceg16, r->Annexe8,
                           r->ResultatCeg, r->Bilan11, r->Bilan21, r->EBE, r->CAF, r->Annexe9})
        d.f(a, 10);
    for (const float* a : {r->Bilan2, r->Bilan6, r->Bilan4, r->Annexe3, r->Bilan5, r->Bilan3, r->Bilan0, r->Bilan10,
                           r->Bilan12, r->Bilan22, r->Bilan14, r->Bilan8, r->Bilan19})
        d.f(a, 11);
    for (const CL_TotEmp* t : {r->EmpLTE, r->EmpCTE, r->EmpLTP, r->EmpCTP, r->AutreEmpLT, r->AutreEmpCT, r->EmpTotalE,
                               r->EmpTotalP, r->PlactE, r->PlactP})
        loans(d, t);
    for (const CL_TotImmo* t : {r->Immo, r->Petit, r->ImmoGlobal, r->ImmoTotal}) assets(d, t);
    if (r->Sub) {
        d.f(r->Sub->Recu, 10);
        d.f(r->Sub->Repris, 10);
        d.f(r->Sub->Reste, 11);
    }
    outstanding(d, r->Creance);
    outstanding(d, r->Dette);
    if (const CL_TvaEnt* t = r->Tva)
        for (const float* a : {t->Encaisse, t->Verse, t->AcompteAout, t->AcompteNov, t->AcompteFev, t->AcompteMai,
                               t->Remboursement, t->Regularisation, t->Solde})
            d.f(a, 10);
    d.f(&r->TresoDebut, 1);
}

// What a calculation leaves beside the farm's results: its formula lines, the
// indicators, every element of the dictionary as bound, the output states and the
// messages told.
void farmFigures(Dump& d, const CL_Agriculteur& farm, bool withDictionary = true) {
    d.tag("farm");
    d.s(farm.Nom);
    results(d, farm.Resultat);
    d.tag("formulas");
    for (const CL_Vecteur<CL_Formule>* v : farm.formulaVectors()) {
        d.i(v->Nbelt);
        for (const CL_Formule* f : *v) {
            d.i(f->No);
            d.f(f->Valeur, 10);
            d.i(f->Origine);
            d.i(f->Present);
            d.i(f->Calcule);
        }
    }
    d.tag("indicators");
    for (const CL_Indicateur* ind : V_Indicateur) d.f(ind->Valeur, 10);
    d.tag("dictionary");
    d.i(V_Elt.Nbelt);
    if (withDictionary)
    for (const CL_Elt* e : V_Elt) {
        d.i(e->No);
        d.i(e->Nature);
        d.i(e->NoItemElt);
        d.s(e->Nom);
        if (e->Valeur)
            d.f(e->Valeur, 10);
        else
            d.i(-1);
    }
    d.tag("states");
    for (const CL_EtatSortie* state : V_EtatSortie) {
        if (!state->LesElts) continue;
        for (const CL_Elt* l : *state->LesElts) {
            d.s(l->Nom);
            d.f(l->OwnValeur, 10);
        }
    }
    d.tag("log");
    for (const std::string& l : tarvel::errorLog().lines()) d.s(l);
    tarvel::errorLog().clear();
}

void compute(CL_Agriculteur& farm) {
    farm.ModeResultat(programDataSet());
    tarvel::calc::CalculAgri(farm);
}

// Every farm in turn, as one run where the build has them: the same figures as each
// computed alone.
void computeAll() {
#if __has_include("calc/calculation_run.h")
    tarvel::calc::CalculationRun run;
#endif
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm) continue;
        farm->ModeResultat(programDataSet());
        AgriEnCours = farm;
        tarvel::calc::CalculationContext context = tarvel::calc::programContext(*farm);
#if __has_include("calc/calculation_run.h")
        context.run = &run;
#endif
        tarvel::calc::calculateFarm(context);
    }
}

// The full treasury of every computed farm, detailed, in values, with its grid.
void treasuries(Dump& d) {
    const BenchKeys keys = benchTreasuryKeys();
    tarvel::treasury::TreasuryTable table;
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm || !farm->Resultat) continue;
        prepareBenchTreasury(*farm, keys);
        table.request(tarvel::treasury::kFullTreasury, tarvel::treasury::kDetailed, tarvel::treasury::kValues);
        table.build(tarvel::calc::programContext(*farm));
        d.tag("treasury");
        d.i(static_cast<long long>(table.Lignes.size()));
        for (const auto& l : table.Lignes) {
            d.s(l->TitreLigne);
            d.i(l->TypeLigne);
            for (int m = 0; m < tarvel::treasury::kMonths; ++m) {
                float v = 0;
                d.i(l->monthValue(m, v));
                d.f(&v, 1);
            }
        }
        for (const float* m : {table.MoisRecettes, table.MoisDepenses, table.MoisSolde, table.MoisSoldeCumule,
                               table.MoisTvaEnc, table.MoisTvaVer, table.MoisAcompte, table.MoisRegul, table.MoisRemb,
                               table.MoisApOccc, table.MoisApPlact})
            d.f(m, tarvel::treasury::kMonths);
        for (int r = 0; r < table.Grille.RowCount; ++r)
            for (int c = 0; c < table.Grille.ColCount; ++c) d.s(table.Grille.cell(c, r));
        results(d, farm->Resultat);  // the treasury rewrites the VAT account by calendar year
    }
}

// 1,000 draws of each farm under the harvest scenario, the sales kept per draw.
void monteCarlo(Dump& d) {
    CL_Elt* sales = nullptr;
    for (CL_Elt* e : V_Elt)
        if (e && e->Nature == 50 && e->NoItemElt == 1) {
            sales = e;
            break;
        }
    if (!sales) return;
    CL_Tendance* scenario = harvestScenario();
    CL_Elt element(*sales);
    BenchDraws bench(element, 100);
    tarvel::programRandom().seed(7);
    for (CL_Agriculteur* farm : V_Agriculteur) {
        if (!farm) continue;
        farm->ModeResultat(programDataSet());
        farm->DefSim->ScenQProd = scenario;
        const tarvel::calc::CalculationContext context = tarvel::calc::programContext(*farm);
        for (int run = 0; run < 10; ++run) {
            const auto result = tarvel::sets::runMonteCarlo(context, element, bench.request);
            d.tag("draws");
            d.i(static_cast<long long>(result.draws.size()));
            for (const auto& draw : result.draws) {
                d.s(draw.chain);
                d.f(draw.values.data(), static_cast<int>(draw.values.size()));
            }
        }
        farmFigures(d, *farm);
    }
}

void sets(Dump& d) {
    for (CL_Ensemble* set : V_Ensemble) {
        if (!set) continue;
        const auto run = tarvel::sets::CalculEnsemble(tarvel::sets::programSetCalculation(), *set);
        d.tag("set");
        d.i(static_cast<long long>(run));
        if (set->AgriTotal) farmFigures(d, *set->AgriTotal);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvel_results_dump <out-file>\n");
        return 2;
    }
    Dump d;
    std::string error;
    if (!openDemoFile(error, "tarvel-results-dump")) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    tarvel::errorLog().clear();
    for (int pass = 0; pass < 2; ++pass)
        for (CL_Agriculteur* farm : V_Agriculteur) {
            if (!farm) continue;
            compute(*farm);
            farmFigures(d, *farm);
        }
    sets(d);
    computeAll();
    for (CL_Agriculteur* farm : V_Agriculteur)
        if (farm) farmFigures(d, *farm);
    treasuries(d);
    monteCarlo(d);
    const size_t demo = d.data().size();

    buildSyntheticData(1000);
    tarvel::errorLog().clear();
    for (int pass = 0; pass < 2; ++pass)
        for (CL_Agriculteur* farm : V_Agriculteur) {
            if (!farm) continue;
            compute(*farm);
            if (pass == 1 || farm->No % 50 == 0) farmFigures(d, *farm, farm->No % 50 == 0);
        }
    computeAll();
    for (CL_Agriculteur* farm : V_Agriculteur)
        if (farm) farmFigures(d, *farm, farm->No % 50 == 0);
    treasuries(d);
    sets(d);

    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out || std::fwrite(d.data().data(), 1, d.data().size(), out) != d.data().size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%zu bytes (demonstration file %zu)\n", d.data().size(), demo);
    return 0;
}
