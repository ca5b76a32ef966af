// Quantities of the activities and herds of a farm, with trends and scenarios.

#include "calc/quantities.h"

#include <algorithm>
#include <cstdio>

#include "calc/calculation_context.h"
#include "calc/calculation_trace.h"
#include "common/error_log.h"
#include "common/random.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tendance.h"
#include "model/CL_Troupeau.h"
#include "model/DataSet.h"
#include "variation/letters.h"

namespace tarvel::calc {

namespace {


void fill(float (&v)[10], float x) { std::fill_n(v, kYears, x); }

// Activity units per farm unit of an item; an item without a usable ratio counts 1,
// so that a missing unit system never divides by zero.
float ratio21(const CL_Item* item) {
    if (item && item->Systeme && item->Systeme->Ratio21 != 0.0f) return item->Systeme->Ratio21;
    return 1.0f;
}

// Value of phase k of a line; lines shorter than the activity's phases count 0.
float phaseValue(const CL_ItemParAtelier& line, int k) {
    return k >= 0 && k < static_cast<int>(line.Valeurs.size()) ? line.Valeurs[static_cast<size_t>(k)] : 0.0f;
}

float plantsAt(const float* piedHa, int k) {
    return piedHa && k >= 0 && k < CL_Atelier::kMaxPhases ? piedHa[k] : 0.0f;
}

// Quantity of phase k of a line per activity unit (r: activity units per farm unit);
// with piedHa, the line gives it per plant and piedHa the plants per unit by phase.
float perActivityUnit(const CL_ItemParAtelier& line, int k, const float* piedHa, float r) {
    return piedHa ? phaseValue(line, k) * plantsAt(piedHa, k) / r : phaseValue(line, k) / r;
}

void markCategoryUsed(const CL_Item* item) {
    if (item && item->Categorie) item->Categorie->Flag = 'O';
}

const CL_Delta* findLine(const CL_Tendance* set, const CL_Item* item, const CL_Atelier* atelier) {
    if (!set || !set->Lines) return nullptr;
    for (const CL_Delta* d : *set->Lines)
        if (d && d->Item == item && d->Atelier == atelier) return d;
    return nullptr;
}

const CL_Delta* findItemLine(const CL_Tendance* set, const CL_Item* item) {
    if (!set || !set->Lines) return nullptr;
    for (const CL_Delta* d : *set->Lines)
        if (d && d->Item == item) return d;
    return nullptr;
}

// The place of year j of this farm in a line of 100 yearly percentages; a series rank
// beyond the line's length reads 100 (no change) rather than outside the line.
float yearPercentage(const CL_Agriculteur& farm, const CL_Delta& d, int j) {
    const int place = std::max(farm.NoSerie, 0) * kYears + j;
    return place < CL_Delta::NbPcent ? d.Pcent[place] : 100.0f;
}

int typeAlea(const CL_Agriculteur& farm) { return farm.DefSim ? farm.DefSim->TypeAlea : 0; }

// The yearly percentages of the trend line of an item of an activity; false, pcent
// untouched, when the set has none.
bool trendPercentages(const CL_Agriculteur& farm, const CL_Atelier* atelier, const CL_Item* item,
                      const CL_Tendance* trends, float (&pcent)[10]) {
    const CL_Delta* d = findLine(trends, item, atelier);
    if (!d) return false;
    for (int j = 0; j < kYears; ++j) pcent[j] = yearPercentage(farm, *d, j);
    return true;
}

// Percentage of an outcome letter on a scenario line: "0", a blank or no letter give 100;
// letters other than "A" to "J" have no percentage of their own and give 100 too.
float letterPercentage(const CL_Delta& d, char letter) {
    if (letter >= 'A' && letter < 'A' + CL_Delta::NbLettres) return d.Pcent[letter - 'A'];
    return 100.0f;
}

// The ten amounts of a line, added into an item's result line.
void addToResult(ResultLines& result, CL_Item* item, const float (&q)[10]) {
    CL_QuanVal* line = LigneResultat(result, item);
    for (int j = 0; j < kYears; ++j) line->Qte[j] += q[j];
    std::fill_n(line->Val, 10, 0.0f);
    std::fill_n(line->Tab11, 11, 0.0f);
}

void traceActivityItem(ErrorLog& trace, const CL_Atelier* atelier, const CL_Item* item) {
    char buf[512];
    std::snprintf(buf, sizeof buf, "Atelier Item %s %s ", atelier ? atelier->Nom.c_str() : "",
                  item ? item->Nom.c_str() : "");
    trace.add(buf);
    trace.add("Tendance");
}

void traceListEnd(ErrorLog& trace) {
    trace.add("-------------------");
    trace.add("-------------------");
}

// Amounts of phase k of year j booked in year j + k - 1 (the period shift of annual
// activities), with the year-before charges of the crop that follows the horizon.
void spreadOverPeriods(const float (&perUnit)[CL_Atelier::kMaxPhases], int nbPhase, const Years& amounts,
                       const float (&factor)[10], bool followingCrop, float (&q)[10]) {
    for (int j = 0; j < kYears; ++j) {
        if (amounts[j] == 0.0f) continue;
        for (int k = 0; k < nbPhase; ++k) {
            float x = perUnit[k] * amounts[j];
            if (x == 0.0f) continue;
            x *= factor[j];
            const int y = j + k - 1;
            if (y >= 0 && y < kYears) q[y] += x;
        }
    }
    if (followingCrop && nbPhase > 0 && amounts[9] > 0.0f) q[9] += perUnit[0] * amounts[9] * factor[9];
}

int phasesOf(int nbPhase) { return std::clamp(nbPhase, 0, CL_Atelier::kMaxPhases); }

// Items of an activity line whose factor is the trend alone.
void itemsWithTrend(const CalculationContext& c, const CL_Atelier& atelier, const ItemLines& list,
                    const CL_Tendance* trends, int nbPhase, const Years& amounts, ResultLines& result,
                    const float* piedHa, bool followingCrop) {
    nbPhase = phasesOf(nbPhase);
    for (const CL_ItemParAtelier* line : list) {
        if (!line || !line->Item) continue;
        markCategoryUsed(line->Item);
        float t[10];
        Tendance(c, &atelier, line->Item, trends, t);
        float factor[10];
        for (int j = 0; j < kYears; ++j) factor[j] = t[j] / 100.0f;
        float perUnit[CL_Atelier::kMaxPhases] = {};
        const float r = ratio21(line->Item);
        for (int k = 0; k < nbPhase; ++k)
            perUnit[k] = perActivityUnit(*line, k, piedHa, r);
        float q[10] = {};
        spreadOverPeriods(perUnit, nbPhase, amounts, factor, followingCrop, q);
        addToResult(result, line->Item, q);
    }
    if (c.traced && list.Nbelt > 0) traceListEnd(c.trace);
}

// Items of a planting line in each year of a phase; piedHa as for perActivityUnit.
void plantingItems(const CalculationContext& c, const ItemLines& list, const float* piedHa, const CL_Tendance* trends,
                   const CL_Verger& verger, ResultLines& result) {
    for (const CL_ItemParAtelier* line : list) {
        if (!line || !line->Item) continue;
        markCategoryUsed(line->Item);
        float t[10];
        Tendance(c, verger.Atelier, line->Item, trends, t);
        const float r = ratio21(line->Item);
        float q[10] = {};
        for (int j = 0; j < kYears; ++j) {
            const int p = verger.Phase[j];
            if (p != -1) q[j] += perActivityUnit(*line, p, piedHa, r) * verger.Surface * (t[j] / 100.0f);
        }
        addToResult(result, line->Item, q);
    }
    if (c.traced && list.Nbelt > 0) traceListEnd(c.trace);
}

}  // namespace

CL_QuanVal* LigneResultat(ResultLines& lines, CL_Item* item) {
    if (CL_QuanVal* line = lines.trouve(item->No)) return line;
    auto* line = new CL_QuanVal;
    line->No = item->No;
    line->Item = item;
    line->Categorie = item->Categorie;
    lines.ins(line);
    return line;
}

std::string TraceValeurs(const float (&values)[10], int mode) {
    const char* format = mode == 0 ? "%4.0f " : mode == 3 ? "%4.3f " : nullptr;
    std::string out;
    if (!format) return out;
    char buf[64];
    for (float v : values) {
        std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
        out += buf;
    }
    return out;
}

void Tendance(const CalculationContext& c, const CL_Atelier* atelier, const CL_Item* item,
              const CL_Tendance* trends, float (&pcent)[10]) {
    const CL_Agriculteur& farm = c.farm;
    fill(pcent, 100.0f);
    if (c.traced) traceActivityItem(c.trace, atelier, item);
    if (!trends || typeAlea(farm) == 0) {
        if (c.traced) {
            c.trace.add("Sans");
            c.trace.add(TraceValeurs(pcent, 0));
        }
        return;
    }
    if (!trendPercentages(farm, atelier, item, trends, pcent)) return;
    if (c.traced) {
        c.trace.add("Tendance");
        c.trace.add(TraceValeurs(pcent, 0));
    }
}

void FacteursQuantite(const CL_Agriculteur& farm, const CL_Atelier* atelier, const CL_Item* item,
                      const CL_Tendance* trends, float (&factors)[10]) {
    fill(factors, 100.0f);
    if (trends && typeAlea(farm) != 0) trendPercentages(farm, atelier, item, trends, factors);
    for (float& f : factors) f /= 100.0f;
}

void FacteursAnnee(const CL_Agriculteur& farm, const CL_Item* item, const CL_Tendance* trends,
                   float (&factors)[10]) {
    fill(factors, 1.0f);
    const CL_Delta* d = findItemLine(trends, item);
    if (!d) return;
    for (int j = 0; j < kYears; ++j) factors[j] = yearPercentage(farm, *d, j) / 100.0f;
}

std::string Scenario(const CalculationContext& c, const CL_Atelier* atelier, const CL_Item* item,
                     const CL_Tendance* scenarios, float (&pcent)[10]) {
    const CL_Agriculteur& farm = c.farm;
    fill(pcent, 100.0f);
    const int mode = typeAlea(farm);
    if (mode == 0 || !scenarios) {
        if (c.traced) {
            c.trace.add("Sans");
            c.trace.add(TraceValeurs(pcent, 0));
        }
        return "AAAAAAAAAA";
    }
    const CL_Delta* d = findLine(scenarios, item, atelier);
    if (!d) return {};
    std::string letters;
    if (mode == 2) {
        if (c.traced) c.trace.add("Scenario defini");
        letters.assign(farm.DefSim->Chaine, farm.DefSim->Chaine + kYears);
        for (int j = 0; j < kYears; ++j) pcent[j] = letterPercentage(*d, letters[static_cast<size_t>(j)]);
    } else if (mode == 3) {
        if (c.traced) c.trace.add("Scenario aleatoire");
        char chain[kYears + 1];
        const auto drawn = variation::drawChain(c.random, variation::Percentages(d->Proba), chain);
        letters.assign(chain, kYears);
        for (int j = 0; j < kYears; ++j)
            if (drawn[static_cast<size_t>(j)] >= 0) pcent[j] = d->Pcent[drawn[static_cast<size_t>(j)]];
    } else {
        return {};
    }
    if (c.traced) {
        std::string shown = letters;
        std::replace(shown.begin(), shown.end(), '\0', ' ');
        c.trace.add(shown + " ");
        c.trace.add(TraceValeurs(pcent, 0));
    }
    return letters;
}

void Scenario2(const CL_Atelier* atelier, const CL_Item* item, const std::string& letters,
               const CL_Tendance* scenarios, float (&pcent)[10]) {
    fill(pcent, 100.0f);
    const CL_Delta* d = findLine(scenarios, item, atelier);
    if (!d || letters.size() < static_cast<size_t>(kYears)) return;
    for (int j = 0; j < kYears; ++j) pcent[j] = letterPercentage(*d, letters[static_cast<size_t>(j)]);
}

void QuantiteProduitsAlea(const CalculationContext& c, const CL_Atelier& atelier, const ItemLines& list,
                          const CL_Tendance* scenarios, const CL_Tendance* trends, int nbPhase,
                          const Years& amounts, ResultLines& result) {
    nbPhase = phasesOf(nbPhase);
    const bool products = &list == &atelier.V_Produit;
    const bool charges = &list == &atelier.V_Charge;
    // The letters of the first product serve the other products of the same line.
    bool first = true;
    std::string letters;
    for (const CL_ItemParAtelier* line : list) {
        if (!line || !line->Item) continue;
        markCategoryUsed(line->Item);
        float t[10], s[10];
        Tendance(c, &atelier, line->Item, trends, t);
        if (!products || first) {
            if (c.traced) c.trace.add("Scenario");
            letters = Scenario(c, &atelier, line->Item, scenarios, s);
        } else {
            Scenario2(&atelier, line->Item, letters, scenarios, s);
            if (c.traced) {
                c.trace.add("Scenario2");
                c.trace.add(TraceValeurs(s, 0));
            }
        }
        first = false;
        float factor[10];
        for (int j = 0; j < kYears; ++j) factor[j] = t[j] / 100.0f * s[j] / 100.0f;
        if (c.traced) {
            c.trace.add("aleaT*aleaS");
            c.trace.add(TraceValeurs(factor, 3));
        }
        float perUnit[CL_Atelier::kMaxPhases] = {};
        const float r = ratio21(line->Item);
        for (int k = 0; k < nbPhase; ++k) perUnit[k] = phaseValue(*line, k) / r;
        float q[10] = {};
        spreadOverPeriods(perUnit, nbPhase, amounts, factor, charges, q);
        addToResult(result, line->Item, q);
    }
    if (c.traced && list.Nbelt > 0) traceListEnd(c.trace);
}

void QuantiteItems(const CalculationContext& c, const CL_Atelier& atelier, const ItemLines& list,
                   const CL_Tendance* trends, int nbPhase, const Years& amounts, ResultLines& result) {
    itemsWithTrend(c, atelier, list, trends, nbPhase, amounts, result, nullptr, &list == &atelier.V_Charge);
}

void QuantiteItemsPied(const CalculationContext& c, const CL_Atelier& atelier, const ItemLines& list,
                       const CL_Tendance* trends, int nbPhase, const Years& areas, ResultLines& result,
                       const float* piedHa) {
    itemsWithTrend(c, atelier, list, trends, nbPhase, areas, result, piedHa, &list == &atelier.V_ChPied);
}

void QuantiteChargesVolume(const CalculationContext& c, const CL_Atelier& atelier, const ItemLines& list,
                           const CL_Tendance* chargeTrends, const CL_Tendance* productTrends, int nbPhase,
                           const Years& amounts, ResultLines& result) {
    nbPhase = phasesOf(nbPhase);
    for (const CL_ItemParAtelier* line : list) {
        if (!line || !line->Charge || !line->LigneProduit || !line->LigneProduit->Item) continue;
        const CL_ItemParAtelier& product = *line->LigneProduit;
        float tp[10], tc[10];
        Tendance(c, &atelier, product.Item, productTrends, tp);
        Tendance(c, &atelier, line->Charge, chargeTrends, tc);
        // The product's quantity is brought to the farm's unit with the charge's ratio.
        const float r = ratio21(line->Charge);
        float q[10] = {};
        for (int j = 0; j < kYears; ++j) {
            if (amounts[j] == 0.0f) continue;
            for (int k = 0; k < nbPhase; ++k) {
                const int y = j + k - 1;
                if (y < 0 || y >= kYears) continue;
                q[y] += (phaseValue(product, k) / r * amounts[j] * tp[j] / 100.0f) *
                        (phaseValue(*line, k) * tc[j] / 100.0f);
            }
        }
        addToResult(result, line->Charge, q);
    }
}

void PhasesPerenne(const CL_Agriculteur& farm, CL_Verger& verger) {
    const int an0 = farm.firstYear();
    const CL_Espece* espece = verger.Espece ? verger.Espece
                              : verger.Atelier ? verger.Atelier->Espece
                                               : nullptr;
    const int nbPhase = espece ? std::clamp(espece->NbPhase, 0, CL_Espece::kMaxPhases) : 0;
    for (int j = 0; j < kYears; ++j) {
        verger.Phase[j] = -1;
        verger.SurfaceAn[j] = 0;
        // Wide: the years come from the data and may be anything an int holds.
        const long long age = static_cast<long long>(an0) + j - verger.AnPlant + 1;
        if (age == 0) {
            verger.Phase[j] = 0;
        } else if (age > 0 && age < static_cast<long long>(verger.AnArr) - verger.AnPlant + 1) {
            verger.SurfaceAn[j] = verger.Surface;
            if (nbPhase == 0) continue;
            if (age < espece->Phase[nbPhase - 1]) {
                for (int k = 0; k + 1 < nbPhase; ++k) {
                    if (espece->Phase[k] <= age && espece->Phase[k + 1] > age) {
                        verger.Phase[j] = k + 1;
                        break;
                    }
                }
            } else {
                verger.Phase[j] = nbPhase;
            }
        }
    }
}

void PhasesVivrier(const CL_Agriculteur& farm, CL_Verger& verger) {
    const int an0 = farm.firstYear();
    for (int j = 0; j < kYears; ++j) {
        const long long i = static_cast<long long>(an0) + j - verger.AnPlant;
        if (i >= -1 && i < static_cast<long long>(verger.AnArr) - verger.AnPlant) {
            verger.Phase[j] = static_cast<int>(i + 1);
            verger.SurfaceAn[j] = verger.Surface;
        } else {
            verger.Phase[j] = -1;
            verger.SurfaceAn[j] = 0;
        }
    }
}

void QuantiteItemsPerenne(const CalculationContext& c, const ItemLines& list, ResultLines& result,
                          const CL_Tendance* trends, const CL_Verger& verger) {
    plantingItems(c, list, nullptr, trends, verger, result);
}

void QuantiteItemsPiedPerenne(const CalculationContext& c, const ItemLines& list, const float* piedHa,
                              const CL_Tendance* trends, const CL_Verger& verger, ResultLines& result) {
    plantingItems(c, list, piedHa, trends, verger, result);
}

void QuantiteChargesVolumePerenne(const CalculationContext& c, const ItemLines& list, ResultLines& result,
                                  const CL_Tendance* chargeTrends, const CL_Tendance* productTrends,
                                  const CL_Verger& verger) {
    CL_Agriculteur& farm = c.farm;
    for (const CL_ItemParAtelier* line : list) {
        if (!line || !line->Charge || !line->LigneProduit || !line->LigneProduit->Item) continue;
        const CL_ItemParAtelier& product = *line->LigneProduit;
        float tp[10], tc[10], fc[10];
        Tendance(c, verger.Atelier, product.Item, productTrends, tp);
        // Traced for the record; the charge follows its year factors instead.
        Tendance(c, verger.Atelier, line->Charge, chargeTrends, tc);
        FacteursAnnee(farm, line->Charge, chargeTrends, fc);
        const float r = ratio21(line->Charge);
        float q[10] = {};
        for (int j = 0; j < kYears; ++j) {
            const int p = verger.Phase[j];
            if (p == -1) continue;
            q[j] += tp[j] / 100.0f * phaseValue(product, p) * phaseValue(*line, p) / r * verger.Surface * fc[j];
        }
        addToResult(result, line->Charge, q);
    }
}

void QuantiteTroupeauAteliers(const CalculationContext& c, const CL_Troupeau& troupeau, ResultLines& products,
                              ResultLines& charges, ResultLines* externalities, bool withTrends) {
    const CL_AgriDefSim* def = c.farm.DefSim;
    if (!def) return;
    const CL_Tendance* productTrends = withTrends ? def->TendQProd : nullptr;
    const CL_Tendance* chargeTrends = withTrends ? def->TendQCharge : nullptr;
    const CL_Tendance* externalityTrends = withTrends ? def->TendQExt : nullptr;
    for (const CL_InvAni* inv : troupeau.LesInvAni) {
        if (!inv) continue;
        int j = 0;
        while (j < kYears) {
            CL_Atelier* a = inv->Atelier[j];
            if (!a) {
                ++j;
                continue;
            }
            // A run of consecutive years feeding the same activity.
            float heads[10] = {};
            int k = j;
            for (; k < kYears && inv->Atelier[k] == a; ++k) heads[k] = inv->effectif[k];
            QuantiteItems(c, *a, a->V_Produit, productTrends, a->NbPhase, heads, products);
            QuantiteItems(c, *a, a->V_Charge, chargeTrends, a->NbPhase, heads, charges);
            QuantiteChargesVolume(c, *a, a->V_ChargeVolume, chargeTrends, productTrends, a->NbPhase, heads,
                                  charges);
            if (externalities)
                QuantiteItems(c, *a, a->V_Externalite, externalityTrends, a->NbPhase, heads, *externalities);
            j = k;
        }
    }
}

void QuantiteTroupeau(const CalculationContext& c, CL_Troupeau& troupeau) {
    CL_AgriRes& res = *c.farm.Resultat;
    QuantiteTroupeauAteliers(c, troupeau, *res.QVProduit, *res.QVCharge, res.QVExternalite);
}

void QuantiteTroupeaux(const CalculationContext& c) {
    CL_Agriculteur& farm = c.farm;
    for (CL_Troupeau* t : farm.LesTroupeaux)
        if (t) QuantiteTroupeau(c, *t);
}

namespace {

// The items of one crop or animal line; products and charges with their scenarios too
// when withScenarios (the calculation), with their trends alone otherwise (margins).
void annualLine(const CalculationContext& c, const CL_Valeur& row, bool perPlant, bool withScenarios,
                ResultLines& products, ResultLines& charges, ResultLines& externalities) {
    const CL_AgriDefSim& def = *c.farm.DefSim;
    const CL_Atelier& a = *row.Atelier;
    if (withScenarios) {
        QuantiteProduitsAlea(c, a, a.V_Produit, def.ScenQProd, def.TendQProd, a.NbPhase, row.Valeur, products);
        QuantiteProduitsAlea(c, a, a.V_Charge, def.ScenQCharge, def.TendQCharge, a.NbPhase, row.Valeur, charges);
    } else {
        QuantiteItems(c, a, a.V_Produit, def.TendQProd, a.NbPhase, row.Valeur, products);
        QuantiteItems(c, a, a.V_Charge, def.TendQCharge, a.NbPhase, row.Valeur, charges);
    }
    if (perPlant && a.V_ProdPied.Nbelt > 0)
        QuantiteItemsPied(c, a, a.V_ProdPied, def.TendQProd, a.NbPhase, row.Valeur, products, a.PiedHa);
    if (perPlant && a.V_ChPied.Nbelt > 0)
        QuantiteItemsPied(c, a, a.V_ChPied, def.TendQCharge, a.NbPhase, row.Valeur, charges, a.PiedHa);
    QuantiteChargesVolume(c, a, a.V_ChargeVolume, def.TendQCharge, def.TendQProd, a.NbPhase, row.Valeur, charges);
    QuantiteItems(c, a, a.V_Externalite, def.TendQExt, a.NbPhase, row.Valeur, externalities);
}

// The items of one planting, its phases set first.
void planting(const CalculationContext& c, CL_Verger& v, bool perennial, ResultLines& products,
              ResultLines& charges, ResultLines& externalities) {
    const CL_AgriDefSim& def = *c.farm.DefSim;
    const CL_Atelier& a = *v.Atelier;
    if (perennial)
        PhasesPerenne(c.farm, v);
    else
        PhasesVivrier(c.farm, v);
    QuantiteItemsPerenne(c, a.V_Produit, products, def.TendQProd, v);
    QuantiteItemsPerenne(c, a.V_Charge, charges, def.TendQCharge, v);
    if (perennial && a.V_ProdPied.Nbelt > 0)
        QuantiteItemsPiedPerenne(c, a.V_ProdPied, a.PiedHa, def.TendQProd, v, products);
    // Per-plant charges like the per-plant products, with the charge trend.
    if (perennial && a.V_ChPied.Nbelt > 0)
        QuantiteItemsPiedPerenne(c, a.V_ChPied, a.PiedHa, def.TendQCharge, v, charges);
    QuantiteChargesVolumePerenne(c, a.V_ChargeVolume, charges, def.TendQCharge, def.TendQProd, v);
    QuantiteItemsPerenne(c, a.V_Externalite, externalities, def.TendQExt, v);
}

}  // namespace

void QuantiteAtelier(const CalculationContext& c, const CL_Atelier& atelier, const CL_Vecteur<CL_Valeur>& rows,
                     bool perPlant, ResultLines& products, ResultLines& charges, ResultLines& externalities) {
    if (!c.farm.DefSim) return;
    for (const CL_Valeur* row : rows)
        if (row && row->Atelier == &atelier)
            annualLine(c, *row, perPlant, false, products, charges, externalities);
}

void QuantiteAtelierPerenne(const CalculationContext& c, const CL_Atelier& atelier, CL_Vecteur<CL_Verger>& plantings,
                            bool perennial, ResultLines& products, ResultLines& charges,
                            ResultLines& externalities) {
    if (!c.farm.DefSim) return;
    for (CL_Verger* v : plantings)
        if (v && v->Atelier == &atelier) planting(c, *v, perennial, products, charges, externalities);
}

void CalculQuantites(const CalculationContext& c) {
    CL_Agriculteur& farm = c.farm;
    if (!farm.Resultat || !farm.DefSim) return;
    CL_AgriRes& res = *farm.Resultat;

    // Crops, then animal activities (which have no per-plant lines).
    for (const CL_Valeur* row : farm.Assolement)
        if (row && row->Atelier)
            annualLine(c, *row, true, true, *res.QVProduit, *res.QVCharge, *res.QVExternalite);
    for (const CL_Valeur* row : farm.LesAnimaux)
        if (row && row->Atelier)
            annualLine(c, *row, false, true, *res.QVProduit, *res.QVCharge, *res.QVExternalite);

    QuantiteTroupeaux(c);

    for (CL_Verger* v : farm.LesPerennes)
        if (v && v->Atelier) planting(c, *v, true, *res.QVProduit, *res.QVCharge, *res.QVExternalite);
    for (CL_Verger* v : farm.LesVivriers)
        if (v && v->Atelier) planting(c, *v, false, *res.QVProduit, *res.QVCharge, *res.QVExternalite);

    // The positive and negative views hold lines that stay owned by QVExternalite.
    res.QVExtNeg->vide();
    res.QVExtPos->vide();
    for (CL_QuanVal* line : *res.QVExternalite) {
        if (!line || !line->Item) continue;
        const int cat = line->Item->Categorie ? line->Item->Categorie->No : line->Item->NoCategorie;
        if (cat == kCatExternalitePositive)
            res.QVExtPos->ins(line);
        else if (cat == kCatExternaliteNegative)
            res.QVExtNeg->ins(line);
    }
}

void CalculQuantites(CL_Agriculteur& farm) { CalculQuantites(programContext(farm)); }

void QuantiteProduitsAlea(CL_Agriculteur& farm, const CL_Atelier& atelier, const ItemLines& list,
                          const CL_Tendance* scenarios, const CL_Tendance* trends, int nbPhase,
                          const Years& amounts, ResultLines& result) {
    QuantiteProduitsAlea(programContext(farm), atelier, list, scenarios, trends, nbPhase, amounts, result);
}

void QuantiteItems(CL_Agriculteur& farm, const CL_Atelier& atelier, const ItemLines& list,
                   const CL_Tendance* trends, int nbPhase, const Years& amounts, ResultLines& result) {
    QuantiteItems(programContext(farm), atelier, list, trends, nbPhase, amounts, result);
}

void QuantiteItemsPied(CL_Agriculteur& farm, const CL_Atelier& atelier, const ItemLines& list,
                       const CL_Tendance* trends, int nbPhase, const Years& areas, ResultLines& result,
                       const float* piedHa) {
    QuantiteItemsPied(programContext(farm), atelier, list, trends, nbPhase, areas, result, piedHa);
}

void QuantiteChargesVolume(CL_Agriculteur& farm, const CL_Atelier& atelier, const ItemLines& list,
                           const CL_Tendance* chargeTrends, const CL_Tendance* productTrends, int nbPhase,
                           const Years& amounts, ResultLines& result) {
    QuantiteChargesVolume(programContext(farm), atelier, list, chargeTrends, productTrends, nbPhase, amounts,
                          result);
}

void QuantiteItemsPerenne(CL_Agriculteur& farm, const ItemLines& list, ResultLines& result,
                          const CL_Tendance* trends, const CL_Verger& verger) {
    QuantiteItemsPerenne(programContext(farm), list, result, trends, verger);
}

void QuantiteItemsPiedPerenne(CL_Agriculteur& farm, const ItemLines& list, const float* piedHa,
                              const CL_Tendance* trends, const CL_Verger& verger, ResultLines& result) {
    QuantiteItemsPiedPerenne(programContext(farm), list, piedHa, trends, verger, result);
}

void QuantiteChargesVolumePerenne(CL_Agriculteur& farm, const ItemLines& list, ResultLines& result,
                                  const CL_Tendance* chargeTrends, const CL_Tendance* productTrends,
                                  const CL_Verger& verger) {
    QuantiteChargesVolumePerenne(programContext(farm), list, result, chargeTrends, productTrends, verger);
}

void QuantiteTroupeaux(CL_Agriculteur& farm) { QuantiteTroupeaux(programContext(farm)); }

void QuantiteTroupeau(CL_Agriculteur& farm, CL_Troupeau& troupeau) {
    QuantiteTroupeau(programContext(farm), troupeau);
}

void Tendance(CL_Agriculteur& farm, const CL_Atelier* atelier, const CL_Item* item, const CL_Tendance* trends,
              float (&pcent)[10]) {
    Tendance(programContext(farm), atelier, item, trends, pcent);
}

std::string Scenario(CL_Agriculteur& farm, const CL_Atelier* atelier, const CL_Item* item,
                     const CL_Tendance* scenarios, float (&pcent)[10]) {
    return Scenario(programContext(farm), atelier, item, scenarios, pcent);
}

}  // namespace tarvel::calc
