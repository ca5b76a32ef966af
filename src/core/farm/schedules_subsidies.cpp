#include "farm/schedules_subsidies.h"

#include <algorithm>
#include <cmath>

#include "common/error_log.h"

namespace tarvel::farm {

namespace {

// The share written back in a year: a full share, or what is left when a full share would
// leave no more than float rounding.
float nextShare(float left, float share, float amount) {
    const float rounding = 1e-5f * std::fabs(amount) + 0.001f;
    return left - share > rounding ? share : left;
}

int placementMonths(const CL_Plact& p) { return monthsBetween(p.AReal, p.MReal, p.ATerme, p.MTerme); }

}  // namespace

ScheduleProblem subsidyProblem(const CL_Sub& subsidy) {
    if (!scheduleDate(subsidy.AReal, subsidy.MReal)) return schedule_problem::kDate;
    return subsidy.Duree <= 0 ? schedule_problem::kDuration : schedule_problem::kNone;
}

ScheduleProblem placementProblem(const CL_Plact& placement) {
    if (!scheduleDate(placement.AReal, placement.MReal) || !scheduleDate(placement.ATerme, placement.MTerme))
        return schedule_problem::kDate;
    return placementMonths(placement) <= 0 ? schedule_problem::kTermBefore : schedule_problem::kNone;
}

SubsidyYears EcheancierSub(CL_Sub& subsidy, int An0, int openingMonth, ErrorLog& log) {
    SubsidyYears out;
    const int y = DecalageAn(subsidy.AReal, subsidy.MReal, An0, openingMonth);
    subsidy.DecalAn = y;
    if (!schedulable(out.valid, ScheduledRow::Subsidy, subsidy.Nom, subsidyProblem(subsidy), An0,
                     openingMonth, log))
        return out;
    if (y >= kYears) return out;

    const float amount = subsidy.Montant;
    const float share = amount / subsidy.Duree;
    const int months = subsidy.MReal >= openingMonth ? 12 - (subsidy.MReal - openingMonth)
                                                     : openingMonth - subsidy.MReal;
    const float first = share * months / 12;
    float left = amount - first;
    int year = y + 1;
    if (y >= 0) {
        out.writeBack[y] = first;
        out.remaining[y + 1] = left;
    } else {
        for (; year < 0 && left > 0; ++year) left -= nextShare(left, share, amount);
        if (left <= 0) return out;
        out.remaining[0] = left;
        year = 0;
    }
    for (; year < kYears && left > 0; ++year) {
        const float written = nextShare(left, share, amount);
        left = written == left ? 0.0f : left - written;
        out.writeBack[year] = written;
        out.remaining[year + 1] = left;
    }
    return out;
}

PlacementYears EcheancierPlact(const CL_Plact& placement, int An0, int openingMonth, ErrorLog& log) {
    PlacementYears out;
    if (!schedulable(out.valid, ScheduledRow::Placement, placement.Nom, placementProblem(placement), An0,
                     openingMonth, log))
        return out;
    const int yR = DecalageAn(placement.AReal, placement.MReal, An0, openingMonth);
    const int yT = DecalageAn(placement.ATerme, placement.MTerme, An0, openingMonth);
    const int months = placementMonths(placement);
    const float amount = placement.Montant;
    const float rate = placement.Taux;

    if (months < 12) {
        if (inYears(yR)) out.placed[yR] = amount;
        const float g = interestOver(amount, rate, months);
        if (inYears(yT)) {
            out.interest[yT] = g;
            out.returned[yT] = amount + g;
        }
        outstandingUntilTerm(out.capital, yR, yT, amount);
        return out;
    }

    if (placement.Type == 'F') {
        if (inYears(yR)) {
            out.placed[yR] = amount;
            out.capital[yR + 1] = amount;
        }
        float capital = amount;
        for (int j = yR + 1; j <= yT && j < kYears; ++j) {
            if (j == 0) out.capital[0] = capital;
            const float g = capital * rate / 100;
            capital += g;
            if (j < 0) continue;
            out.capital[j + 1] = capital;
            out.interest[j] = g;
            if (j == yT) {
                out.returned[j] = capital;
                out.capital[j + 1] = 0;
            }
        }
    } else if (placement.Type == 'A') {
        if (inYears(yR)) out.placed[yR] = amount;
        outstandingUntilTerm(out.capital, yR, yT, amount);
        const float g = amount * rate / 100;
        for (int j = std::max(yR + 1, 0); j <= yT && j < kYears; ++j) {
            out.interest[j] = g;
            out.returned[j] = j == yT ? amount + g : g;
        }
    }
    return out;
}

void EcheancierPlactMois(const CL_Plact& placement, int An0, float (&returned)[kMonths],
                         float (&placed)[kMonths]) {
    if (!placementProblem(placement).empty()) return;
    const float amount = placement.Montant;
    putMonth(placed, DecalageMois(An0, placement.AReal, placement.MReal), amount);
    const int months = placementMonths(placement);
    if (months < 12) {
        const float g = interestOver(amount, placement.Taux, months);
        putMonth(returned, DecalageMois(An0, placement.ATerme, placement.MTerme), amount + g);
        return;
    }
    if (placement.Type == 'F') {
        float capital = amount;
        for (int year = placement.AReal + 1; year <= placement.ATerme; ++year) capital += capital * placement.Taux / 100;
        putMonth(returned, DecalageMois(An0, placement.ATerme, placement.MReal), capital);
    } else if (placement.Type == 'A') {
        const float g = amount * placement.Taux / 100;
        for (int year = placement.AReal + 1; year <= placement.ATerme; ++year) {
            const int index = DecalageMois(An0, year, placement.MReal);
            if (index >= kMonths) break;
            putMonth(returned, index, year == placement.ATerme ? amount + g : g);
        }
    }
}

}  // namespace tarvel::farm
