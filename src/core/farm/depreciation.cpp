#include "farm/depreciation.h"

#include <algorithm>
#include <cmath>

#include "common/error_log.h"
#include "model/CL_Tva.h"

namespace tarvel::farm {

namespace {

int monthNumber(int year, int month) { return year * 12 + month; }

bool depreciates(char type) { return type == 'L' || type == 'D'; }

// Depreciation and book value of each asset year (year 0: the accounting year of the
// purchase) below `years`, given to keep(year, depreciation, bookValue) as they are
// computed; years not given have none. Answers the book value at the sale. Only the
// values at hand are kept, so an asset bought long before the simulation costs no
// table of its whole life.
template <class Keep>
float assetSchedule(const CL_Immo& asset, int openingMonth, int years, int saleAt, Keep keep) {
    const char type = asset.TypeAmor;
    if (!depreciates(type) && type != 'N') return 0;

    const float value = asset.ValAchat;
    const int firstMonths = asset.MAchat >= openingMonth ? 12 - (asset.MAchat - openingMonth)
                                                         : openingMonth - asset.MAchat;
    double saleFraction = (asset.MVente >= openingMonth ? asset.MVente - openingMonth
                                                        : asset.MVente - openingMonth + 12) / 12.0;
    double firstFraction = firstMonths / 12.0;
    if (saleAt == 0) {
        // Bought and sold in one accounting year: the months between the two.
        firstFraction = (monthNumber(asset.AVente, asset.MVente) - monthNumber(asset.AAchat, asset.MAchat)) / 12.0;
    }

    if (type == 'N') {
        const int held = saleAt >= 0 ? std::min(saleAt, years) : years;
        for (int i = 0; i < held; ++i) keep(i, 0.0f, value);
        return saleAt >= 0 ? value : 0.0f;
    }

    const int duration = asset.Duree;
    const float linear = value / duration;
    const double coefficient = duration < 5 ? 1.5 : duration <= 6 ? 2.0 : 2.5;
    const double decliningRate = coefficient / duration;
    const float rounding = 1e-5f * std::fabs(value) + 0.001f;

    const double yearly = type == 'D' ? value * decliningRate : linear;
    const float first = std::min(static_cast<float>(yearly * firstFraction), value);
    if (saleAt == 0) {
        keep(0, first, 0.0f);
        return value - first;
    }
    float previous = value - first;  // book value at the end of the year before
    keep(0, first, previous);

    bool declining = type == 'D';
    float spread = linear;
    for (int i = 1; i < years && previous > 0; ++i) {
        float d = 0;
        if (declining) {
            d = static_cast<float>(previous * decliningRate);
            if (d < linear) {
                // The rest is spread evenly over the years left, or written off when none is.
                declining = false;
                spread = duration - i > 0 ? previous / (duration - i) : previous;
            }
        }
        if (!declining) d = spread;
        if (d >= previous - rounding) d = previous;  // never more than what is left
        if (i == saleAt) {
            const float atSale = static_cast<float>(d * saleFraction);
            keep(i, atSale, 0.0f);
            return previous - atSale;
        }
        const float rest = d == previous ? 0.0f : previous - d;
        keep(i, d, rest);
        previous = rest;
    }
    return 0;
}

}  // namespace

ScheduleProblem assetProblem(const CL_Immo& asset) {
    if (!scheduleDate(asset.AAchat, asset.MAchat) || (isSold(asset) && !scheduleDate(asset.AVente, asset.MVente)))
        return schedule_problem::kDate;
    if (isSold(asset) && monthNumber(asset.AVente, asset.MVente) < monthNumber(asset.AAchat, asset.MAchat))
        return schedule_problem::kSoldBefore;
    if (depreciates(asset.TypeAmor) && asset.Duree <= 0) return schedule_problem::kDuration;
    return schedule_problem::kNone;
}

float assetVatRate(const CL_Immo& asset) { return asset.Tva ? asset.Tva->Taux : 0.0f; }

AssetYears AmortissementImmo(CL_Immo& asset, int An0, int openingMonth, ErrorLog& log) {
    AssetYears out;
    asset.ValResiduelle = 0;
    out.purchaseYear = DecalageAn(asset.AAchat, asset.MAchat, An0, openingMonth);
    out.saleYear = DecalageAn(asset.AVente, asset.MVente, An0, openingMonth);
    if (!schedulable(out.valid, ScheduledRow::Asset, asset.Nom, assetProblem(asset), An0, openingMonth, log))
        return out;
    if (asset.TypeAmor == 'N') asset.Duree = 10;

    const int yA = out.purchaseYear;
    const bool sold = isSold(asset);
    const int saleAt = sold ? out.saleYear - yA : -1;
    // Enough asset years to reach the last simulated year and the sale.
    int years = std::max(kYears - yA, 1);
    if (saleAt >= 0) years = std::max(years, std::min(saleAt + 1, years + 100));
    out.inSimulation = !(sold && out.saleYear < 0);
    asset.ValResiduelle = assetSchedule(asset, openingMonth, years, saleAt, [&out, yA](int a, float d, float r) {
        if (!out.inSimulation) return;
        const int y = a + yA;
        if (y == -1) out.residual[0] = r;
        if (y < 0 || y >= kYears) return;
        out.depreciation[y] = d;
        out.residual[y + 1] = r;
    });
    return out;
}

void EcheancierImmoMois(const CL_Immo& asset, int An0, int& saleMonth, float& saleAmount, float& saleVat,
                        int& purchaseMonth, float& purchaseAmount, float& purchaseVat) {
    saleAmount = saleVat = purchaseAmount = purchaseVat = 0;
    const float rate = assetVatRate(asset);
    purchaseMonth = DecalageMois(An0, asset.AAchat, asset.MAchat);
    if (purchaseMonth >= 0 && purchaseMonth < kMonths) {
        purchaseAmount = asset.ValAchat;
        purchaseVat = asset.ValAchat * rate / 100;
    }
    if (asset.ValVente == 0) return;
    saleMonth = DecalageMois(An0, asset.AVente, asset.MVente);
    if (saleMonth >= 0 && saleMonth < kMonths) {
        saleAmount = asset.ValVente;
        saleVat = asset.ValVente * rate / 100;
    }
}

}  // namespace tarvel::farm
