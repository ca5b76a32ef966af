#include "sets/synthetic_farm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

#include "calc/farm_calculation.h"
#include "calc/quantities.h"
#include "common/text.h"
#include "farm/depreciation.h"
#include "farm/farm_creation.h"
#include "farm/schedules_loans.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Occc.h"
#include "model/CL_Sub.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "model/held_records.h"
#include "model/program_parts.h"

namespace tarvel::sets {

namespace {


float sum(float total, float value, float weight) {
    return static_cast<float>(static_cast<long double>(total) + static_cast<long double>(value) * weight);
}

void addWeighted(float* total, const float* member, const Weights& w, int count) {
    for (int k = 0; k < count; ++k) total[k] = sum(total[k], member[k], w[static_cast<size_t>(k)]);
}

template <class Row, class Same, class Reset>
Row& matchOrCopy(CL_Vecteur<Row>& rows, const Row& member, Same same, Reset reset, bool keepNumber) {
    for (Row* r : rows)
        if (r && same(*r)) return *r;
    auto row = std::make_unique<Row>(member);
    reset(*row);
    if (keepNumber)
        rows.ins(row.get());
    else
        rows.insNouveau(row.get());
    return *row.release();
}

void mergeValues(CL_Vecteur<CL_Valeur>& into, const CL_Vecteur<CL_Valeur>& from, const Weights& w) {
    for (const CL_Valeur* m : from) {
        if (!m) continue;
        CL_Valeur& s = matchOrCopy(
            into, *m, [m](const CL_Valeur& r) { return r.Atelier == m->Atelier; },
            [](CL_Valeur& r) { std::fill_n(r.Valeur, kYears, 0.0f); }, false);
        addWeighted(s.Valeur, m->Valeur, w, kYears);
    }
}

void mergePlantings(CL_Vecteur<CL_Verger>& into, const CL_Vecteur<CL_Verger>& from, const CL_Agriculteur& synthetic,
                    bool perennial, const Weights& w) {
    for (const CL_Verger* m : from) {
        if (!m) continue;
        // The member's yearly areas seen from the synthetic farm's first year, worked out
        // on a copy: the member keeps its own.
        CL_Verger seen(*m);
        if (perennial)
            calc::PhasesPerenne(synthetic, seen);
        else
            calc::PhasesVivrier(synthetic, seen);
        CL_Verger& s = matchOrCopy(
            into, *m,
            [m](const CL_Verger& r) {
                return r.AnPlant == m->AnPlant && r.AnArr == m->AnArr && r.NoAtelier == m->NoAtelier &&
                       r.NoEspece == m->NoEspece;
            },
            [](CL_Verger& r) {
                r.Surface = 0;
                std::fill_n(r.SurfaceAn, kYears, 0.0f);
            },
            false);
        s.Surface = sum(s.Surface, m->Surface, w[0]);
        addWeighted(s.SurfaceAn, seen.SurfaceAn, w, kYears);
    }
}

void mergeFormulas(CL_Vecteur<CL_Formule>& into, const CL_Vecteur<CL_Formule>& from, bool keepPrograms,
                   const Weights& w) {
    for (const CL_Formule* m : from) {
        if (!m) continue;
        CL_Formule& s = matchOrCopy(
            into, *m, [m](const CL_Formule& r) { return r.Item == m->Item; },
            [keepPrograms](CL_Formule& r) {
                std::fill_n(r.Valeur, CL_Formule::NbAnnees, 0.0f);
                if (!keepPrograms) r.deletePrograms();
            },
            true);
        addWeighted(s.Valeur, m->Valeur, w, kYears);
    }
}

CL_FN_Xp1& summaryLine(CL_Vecteur<CL_FN_Xp1>& lines, int rank) { return *lines[rank]; }

void mergeOwnSummaryLines(CL_Vecteur<CL_FN_Xp1>& into, const CL_Vecteur<CL_FN_Xp1>& from, int count,
                          const Weights& w) {
    for (int rank = 0; rank < std::min(count, from.Nbelt); ++rank)
        if (from[rank]) addWeighted(summaryLine(into, rank).Val, from[rank]->Val, w, kDates);
}

void mergeFinances(const CL_Agriculteur& member, CL_Agriculteur& s, const Weights& w, ErrorLog& log) {
    fillEmptySummaryLines(s.LesEmpGlobaux, EmpGlobal::lineCount);
    const int y = member.DefSim->An_0;
    const int month = member.DefSim->MDeb;
    auto line = [&s](int rank) -> float* { return summaryLine(s.LesEmpGlobaux, rank).Val; };
    for (CL_EmpLT* loan : member.LesEmpruntsLT) {
        if (!loan) continue;
        // The schedule works on a copy: it sets dates and totals on the loan it is given.
        CL_EmpLT copy(*loan);
        const farm::LoanYears years = farm::EcheancierEmpLT(copy, y, month, log);
        if (copy.DecalAn >= 0 && copy.DecalAn < kYears)
            line(EmpGlobal::NouveauLT)[copy.DecalAn] =
                sum(line(EmpGlobal::NouveauLT)[copy.DecalAn], copy.Montant, w[static_cast<size_t>(copy.DecalAn)]);
        addWeighted(line(EmpGlobal::DetteLT), years.debt, w, kDates);
        addWeighted(line(EmpGlobal::RembCapLT), years.capital, w, kYears);
        addWeighted(line(EmpGlobal::InteretLT), years.interest, w, kYears);
    }
    for (const CL_EmpCT* loan : member.LesEmpruntsCT) {
        if (!loan) continue;
        const farm::ShortLoanYears years = farm::EcheancierEmpCT(*loan, y, month, log);
        float borrowed[kYears];
        for (int j = 0; j < kYears; ++j) borrowed[j] = years.received[j] + years.prepaidInterest[j];
        addWeighted(line(EmpGlobal::NouveauCT), borrowed, w, kYears);
        addWeighted(line(EmpGlobal::DetteCT), years.debt, w, kDates);
        addWeighted(line(EmpGlobal::RembCapCT), years.repaid, w, kYears);
        addWeighted(line(EmpGlobal::InteretCT), years.interest, w, kYears);
    }
    for (const CL_Occc* overdraft : member.LesOccc) {
        if (!overdraft || overdraft->Ex < 1 || overdraft->Ex > kYears) continue;
        const int i = overdraft->Ex - 1;
        line(EmpGlobal::InteretCT)[i] = sum(line(EmpGlobal::InteretCT)[i], overdraft->cost(), w[static_cast<size_t>(i)]);
    }
    mergeOwnSummaryLines(s.LesEmpGlobaux, member.LesEmpGlobaux, EmpGlobal::lineCount, w);
}

void mergeAssets(const CL_Agriculteur& member, CL_Agriculteur& s, const Weights& w, ErrorLog& log) {
    fillEmptySummaryLines(s.LesImmoGlobales, ImmoGlobale::lineCount);
    const int y = member.DefSim->An_0;
    const int month = member.DefSim->MDeb;
    auto line = [&s](int rank) -> float* { return summaryLine(s.LesImmoGlobales, rank).Val; };
    auto addAt = [&](int rank, int year, float value) {
        if (year < 0 || year >= kYears) return;
        line(rank)[year] = sum(line(rank)[year], value, w[static_cast<size_t>(year)]);
    };
    for (const CL_Immo* asset : member.LesMateriels) {
        if (!asset) continue;
        CL_Immo copy(*asset);
        const farm::AssetYears years = farm::AmortissementImmo(copy, y, month, log);
        addAt(ImmoGlobale::Achat, years.purchaseYear, copy.ValAchat);
        if (farm::isSold(copy) && years.saleYear >= 0 && years.saleYear < kYears) {
            addAt(ImmoGlobale::Revente, years.saleYear, copy.ValVente);
            const float gain = copy.ValVente - copy.ValResiduelle;
            if (gain > 0) addAt(ImmoGlobale::PlusValue, years.saleYear, gain);
            if (gain < 0) addAt(ImmoGlobale::MoinsValue, years.saleYear, -gain);
        }
        addWeighted(line(ImmoGlobale::Amortissement), years.depreciation, w, kYears);
        addWeighted(line(ImmoGlobale::VResiduelle), years.residual, w, kDates);
    }
    // Small equipment: one record per simulated year, in year order.
    for (int j = 0; j < std::min(kYears, member.LesPetitsMateriels.Nbelt); ++j) {
        const CL_Petit* small = member.LesPetitsMateriels[j];
        if (!small) continue;
        addAt(ImmoGlobale::Achat, j, small->ValAchat);
        addAt(ImmoGlobale::Amortissement, j, small->ValAchat);
    }
    mergeOwnSummaryLines(s.LesImmoGlobales, member.LesImmoGlobales, ImmoGlobale::lineCount, w);
}

// A subsidy is the same as another when it has the same name, date and duration: only
// its amount is added.
void mergeSubsidies(const CL_Agriculteur& member, CL_Agriculteur& s, const Weights& w) {
    for (const CL_Sub* m : member.LesSubventions) {
        if (!m) continue;
        CL_Sub& t = matchOrCopy(
            s.LesSubventions, *m,
            [m](const CL_Sub& r) {
                return r.Nom == m->Nom && r.AReal == m->AReal && r.MReal == m->MReal && r.Duree == m->Duree;
            },
            [](CL_Sub& r) { r.Montant = 0; }, false);
        t.Montant = sum(t.Montant, m->Montant, w[0]);
    }
}

void mergeVariables(const CL_Agriculteur& member, CL_Agriculteur& s, const Weights& w) {
    for (const CL_Valeur* m : member.LesVariables) {
        if (!m) continue;
        CL_Valeur& t = matchOrCopy(
            s.LesVariables, *m, [m](const CL_Valeur& r) { return r.No == m->No; },
            [](CL_Valeur& r) { std::fill_n(r.Valeur, kYears, 0.0f); }, true);
        addWeighted(t.Valeur, m->Valeur, w, kYears);
    }
}

std::string numberText(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// The merged values of the sections computed from formulas become constants.
void FormulesConstantes(CL_Agriculteur& s) {
    for (CL_Vecteur<CL_Formule>* v : {&s.LesChargesStruct, &s.LesRecettesDiverses, &s.LesDepensesDiverses,
                                      &s.LesRecettesFamiliales, &s.LesDepensesFamiliales})
        for (CL_Formule* f : *v) {
            if (!f) continue;
            for (int j = 0; j < kYears; ++j) {
                auto prog = tarvel::model::numberProgram(f->Valeur[j]);
                prog->Texte = numberText(f->Valeur[j]);
                if (f->replaceProgram(j, prog.get())) prog.release();
            }
        }
}

void MoyenneVariables(CL_Agriculteur& s, const HeadCountTotals& totals, const std::string& surfaceCategory) {
    for (CL_Valeur* v : s.LesVariables) {
        if (!v) continue;
        const CL_Categorie* category = v->Variable ? v->Variable->Categorie : nullptr;
        if (category && text::equalsIgnoringAsciiCase(category->Nom, surfaceCategory)) continue;
        for (int j = 0; j < kYears; ++j)
            v->Valeur[j] = totals[static_cast<size_t>(j)] != 0
                               ? v->Valeur[j] / static_cast<float>(totals[static_cast<size_t>(j)])
                               : 0.0f;
    }
}

}  // namespace

std::string syntheticFarmName(const CL_Ensemble& set, SyntheticMode mode) {
    return (mode == SyntheticMode::Total ? "TOTAL " : "MOYEN ") + set.Nom;
}

HeadCountTotals totalHeadCounts(const CL_Ensemble& set) {
    HeadCountTotals totals{};
    for (const CL_AgriEff* line : set.LesAgriEff)
        if (line && line->Agri && EffectifNonNul(*line))
            for (int j = 0; j < kYears; ++j) totals[static_cast<size_t>(j)] += line->N_X[j];
    return totals;
}

Weights syntheticWeights(const CL_AgriEff& line, SyntheticMode mode, const HeadCountTotals& totals) {
    Weights w{};
    for (int j = 0; j < kYears; ++j) {
        const auto at = static_cast<size_t>(j);
        const float count = static_cast<float>(line.N_X[j]);
        if (mode == SyntheticMode::Total)
            w[at] = count;
        else
            w[at] = totals[at] != 0 ? count / static_cast<float>(totals[at]) : 0.0f;
    }
    w[10] = w[9];
    return w;
}

bool FusionAgri(const CL_Agriculteur& member, CL_Agriculteur& s, const Weights& w, float herdDivisor, ErrorLog& log) {
    mergeValues(s.Assolement, member.Assolement, w);
    mergeValues(s.LesAnimaux, member.LesAnimaux, w);
    mergePlantings(s.LesPerennes, member.LesPerennes, s, true, w);
    mergePlantings(s.LesVivriers, member.LesVivriers, s, false, w);
    if (!FusionTroupeaux(w, member.LesTroupeaux, s.LesTroupeaux, herdDivisor)) log.tell(movementCountText(s.Nom));
    mergeFormulas(s.LesProduits, member.LesProduits, true, w);
    mergeFormulas(s.LesCharges, member.LesCharges, true, w);
    for (auto pair : {std::pair{&s.LesChargesStruct, &member.LesChargesStruct},
                      std::pair{&s.LesRecettesDiverses, &member.LesRecettesDiverses},
                      std::pair{&s.LesDepensesDiverses, &member.LesDepensesDiverses},
                      std::pair{&s.LesRecettesFamiliales, &member.LesRecettesFamiliales},
                      std::pair{&s.LesDepensesFamiliales, &member.LesDepensesFamiliales}})
        mergeFormulas(*pair.first, *pair.second, false, w);
    mergeFinances(member, s, w, log);
    mergeAssets(member, s, w, log);
    mergeSubsidies(member, s, w);
    mergeVariables(member, s, w);
    s.TresoIni = sum(s.TresoIni, member.TresoIni, w[0]);
    return true;
}

SyntheticFarm CreeAgriEnsemble(const SetCalculation& calc, CL_Ensemble& set, SyntheticMode mode,
                               const std::string& surfaceCategory, const SetProgress& progress) {
    DataSet& data = calc.data;
    const CL_AgriEff* first = firstLineWithFarm(set);
    if (!first) return {SetRun::NoMemberFarm};
    const bool contributes = std::any_of(set.LesAgriEff.begin(), set.LesAgriEff.end(), [](const CL_AgriEff* line) {
        return line && line->Agri && EffectifNonNul(*line);
    });
    if (!contributes) return {SetRun::NoContributor};
    const HeadCountTotals totals = totalHeadCounts(set);

    // Built apart and put in place once complete: a cancelled run leaves the farms as they were.
    auto built = std::make_unique<CL_Agriculteur>();
    built->setSmallEquipmentRate(data.TvaImmo);
    built->Nom = syntheticFarmName(set, mode);
    built->Synthese = static_cast<int>(mode);
    built->DefSim->An_0 = first->Agri->DefSim->An_0;
    built->TresoIni = 0;
    built->Resultat = new CL_AgriRes(data.V_CatProduit, data.V_CatCharge, data.V_CatChStruct, data.V_CatRecDiv,
                                     data.V_CatDepDiv, data.V_CatRecFam, data.V_CatDepFam);

    const float herdDivisor = mode == SyntheticMode::Mean ? 1.0f : currencyRatio32(data);
    const int lines = set.LesAgriEff.Nbelt;
    // The set, its lines and what the built farm copies from them are read only while
    // nothing was removed or replaced since the run began: each step lets other work run.
    const model::DataWatch watch(data);
    progress.report(0, lines);
    if (watch.changed(data)) return {SetRun::RecordsWent};
    int done = 0;
    // By index: a step may let lines be added (the array grown elsewhere) without a removal.
    for (int k = 0; k < set.LesAgriEff.Nbelt; ++k) {
        const CL_AgriEff* line = set.LesAgriEff[k];
        if (!line || !line->Agri || !EffectifNonNul(*line)) continue;
        if (progress.stop()) return {SetRun::Cancelled};
        FusionAgri(*line->Agri, *built, syntheticWeights(*line, mode, totals), herdDivisor, calc.log);
        progress.report(++done, lines);
        if (watch.changed(data)) return {SetRun::RecordsWent};
    }
    if (progress.stop()) return {SetRun::Cancelled};

    FormulesConstantes(*built);
    if (mode == SyntheticMode::Total) MoyenneVariables(*built, totals, surfaceCategory);
    // Ten small-equipment rows, as reading gives every farm.
    normaliseSmallEquipment(built->LesPetitsMateriels, data.V_Tva);

    SyntheticFarm out;
    if (CL_Agriculteur* existing = data.V_Agriculteur.trouveNom(built->Nom)) {
        replaceFarmData(data, *existing, *built);
        out.farm = existing;
        out.replaced = true;
        // Its results are gone too, which the dictionary may read.
        if (data.AgriEnCours)
            calc::CompleteToutElt(calc.context(*data.AgriEnCours, calc::resultModeOf(data.ModeResultat)));
    } else {
        // Listed with its definition and numbered as a farm of no variant, as reading gives it.
        built->NoVariante = 1;
        farm::enterFarm(*built, data);
        out.farm = built.release();
    }
    return out;
}

}  // namespace tarvel::sets
