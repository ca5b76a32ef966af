#include "activity/calendar_rules.h"

#include <algorithm>
#include <memory>

#include "common/text.h"
#include "common/year_days.h"
#include "forms/cell_texts.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "common/safe_format.h"

namespace tarvel::activity {

namespace {

using shell::formatTableText;
using shell::integerArg;
using shell::textArg;

int dayOfYear(int day, int month) {
    if (month < 1 || month > 12) return day;
    return days::kBeforeMonth[month] + day;
}

void addPeriod(CL_Calendrier& calendar, std::string name, int jDeb, int mDeb, int jFin, int mFin) {
    auto p = std::make_unique<CL_Periode>();
    p->Nom = std::move(name);
    p->JDeb = jDeb;
    p->MDeb = mDeb;
    p->JFin = jFin;
    p->MFin = mFin;
    p->PcentDispo = 0;
    p->HpJ = 0.0f;
    p->CalculDuree();
    calendar.V_Periode.insNouveau(p.release());
}

}  // namespace

void appendPeriods(CL_Calendrier& calendar, PeriodSet set, const std::array<std::string, 12>& monthNames) {
    for (int m = 1; m <= 12; ++m) {
        const int next = m == 12 ? 1 : m + 1;
        const std::string& name = monthNames[static_cast<size_t>(m - 1)];
        if (set == PeriodSet::Months) {
            addPeriod(calendar, name, 1, m, 1, next);
        } else {
            addPeriod(calendar, name + "  1", 1, m, 15, m);
            addPeriod(calendar, name + "  2", 15, m, 1, next);
        }
    }
}

PeriodCells recomputePeriod(CL_Periode& period) {
    PeriodCells cells;
    if (!period.CalculDuree(&cells.message)) return cells;
    cells.lengthShown = true;
    period.CalculDispo();
    cells.daysShown = period.PcentDispo != 0;
    cells.hoursShown = cells.daysShown && period.HpJ != 0.0f;
    return cells;
}

void setAvailabilityPercent(CL_Periode& period, int percent) {
    period.PcentDispo = percent;
    period.JDispo = static_cast<float>(period.Duree * percent * 0.01);
    period.HDispo = period.JDispo * period.HpJ;
}

AvailableDays setAvailableDays(CL_Periode& period, float days) {
    AvailableDays r;
    period.JDispo = days;
    // Without a length there is no share to compute.
    if (period.Duree > 0) r.percent = static_cast<int>(static_cast<double>(days) * 100.0 / period.Duree);
    period.PcentDispo = r.percent;
    r.above100 = r.percent > 100;
    if (!r.above100) period.HDispo = days * period.HpJ;
    return r;
}

std::vector<Placement> placePeriods(const std::vector<PeriodRow>& rows, int* zeroLength) {
    std::vector<Placement> out;
    if (zeroLength) *zeroLength = -1;
    int reference = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const PeriodRow& p = rows[i];
        const int start = dayOfYear(p.jDeb, p.mDeb);
        Placement pl;
        pl.length = dayOfYear(p.jFin, p.mFin) - start;
        if (pl.length == 0) {
            if (zeroLength) *zeroLength = static_cast<int>(i);
            return out;
        }
        if (pl.length < 0) {
            pl.length += days::kInYear;
            pl.endNextYear = true;
        }
        if (i == 0) reference = start;
        pl.start = start - reference;
        if (pl.start < 0) pl.start += days::kInYear;
        pl.end = pl.start + pl.length;
        out.push_back(pl);
    }
    return out;
}

PeriodCheck checkPeriodRows(const std::vector<PeriodRow>& rows, const PeriodCheckTexts& texts) {
    PeriodCheck check;
    auto line = [&check](const std::string& format, int row) {
        check.lines.push_back(formatTableText(format, {integerArg(row)}));
    };
    for (const PeriodRow& p : rows) {
        const std::string name = text::trimmed(p.name);
        if (name.empty()) {
            check.lines.push_back(formatTableText(texts.pasNom, {textArg(texts.gridName), integerArg(p.row)}));
            if (!check.nameRow) check.nameRow = p.row;
        } else {
            for (char c : name) {
                if (c == ' ' || forms::CarValide(c)) continue;
                check.lines.push_back(
                    formatTableText(texts.carInval, {textArg(std::string(1, c)), integerArg(p.row)}));
                if (!check.nameRow) check.nameRow = p.row;
            }
        }
        if (p.jDeb == 0 || p.mDeb == 0) line(texts.pasDeb, p.row);
        if (p.jFin == 0 || p.mFin == 0) line(texts.pasFin, p.row);
        if (p.hpj == 0.0f) line(texts.pasHparJour, p.row);
        if (p.percent == 0 || p.percent > 100) line(texts.dispoBizarre, p.row);
    }
    if (!check.lines.empty()) return check;
    int zero = -1;
    placePeriods(rows, &zero);
    if (zero >= 0) {
        check.placementRefused = true;
        check.placementRow = rows[static_cast<size_t>(zero)].row;
        check.placementMessage = formatTableText(texts.duree0, {integerArg(check.placementRow)});
    }
    return check;
}

CalendarNameResult storeCalendarName(DataSet& data, CL_Calendrier*& chosen, const std::string& nameIn,
                                     CalendarNameMode mode) {
    CL_Vecteur<CL_Calendrier>& calendars = data.V_Calendrier;
    const std::string name = text::trimmed(nameIn);
    if (name.empty()) return CalendarNameResult::Empty;
    if (calendars.trouveNom(name)) return CalendarNameResult::AlreadyGiven;
    switch (mode) {
        case CalendarNameMode::Rename:
            if (!chosen) return CalendarNameResult::NoneChosen;
            chosen->Nom = name;
            break;
        case CalendarNameMode::Copy: {
            if (!chosen) return CalendarNameResult::NoneChosen;
            auto copy = std::make_unique<CL_Calendrier>(*chosen);
            copy->Nom = name;
            chosen = copy.get();
            calendars.insNouveau(copy.release());
            break;
        }
        case CalendarNameMode::New: {
            auto made = std::make_unique<CL_Calendrier>();
            made->Nom = name;
            chosen = made.get();
            calendars.insNouveau(made.release());
            break;
        }
    }
    data.announceStore(model::StoreKind::Calendar);
    return CalendarNameResult::Done;
}

bool calendarInUse(const CL_Calendrier& calendar, const std::vector<CL_Vecteur<CL_Atelier>*>& activities) {
    for (const CL_Vecteur<CL_Atelier>* v : activities) {
        if (!v) continue;
        for (const CL_Atelier* a : *v)
            for (const CL_BesTrav* need : a->V_BesTrav)
                if (need && need->Calendrier == &calendar) return true;
    }
    return false;
}

void followPeriods(const CL_Calendrier& calendar, const std::vector<const CL_Periode*>& periods,
                   const std::vector<CL_Vecteur<CL_Atelier>*>& activities) {
    std::vector<int> oldRow;
    oldRow.reserve(periods.size());
    for (const CL_Periode* p : periods) oldRow.push_back(calendar.V_Periode.indexOf(p));
    const int rows = static_cast<int>(periods.size());
    for (const CL_Vecteur<CL_Atelier>* v : activities) {
        if (!v) continue;
        for (CL_Atelier* a : *v) {
            if (!a) continue;
            // A calendar has one need per activity; any further one would be
            // left on the old rows, so every one follows.
            for (CL_BesTrav* need : a->V_BesTrav) {
                if (!need || need->Calendrier != &calendar) continue;
                const int cols = std::max(a->NbPhase, 0);
                auto m = std::make_unique<CL_Matrice>(rows, cols);
                const CL_Matrice* old = need->Besoins;
                for (int i = 0; i < rows; ++i) {
                    const int from = oldRow[static_cast<size_t>(i)];
                    if (!old || from < 0 || from >= old->NbLigne) continue;
                    for (int j = 0; j < cols && j < old->NbCol; ++j) m->MetVal(i, j, old->Val(from, j));
                }
                delete need->Besoins;
                need->Besoins = m.release();
                need->NbPeriodeCal = rows;
                need->NbPhase = cols;
            }
        }
    }
}

void refillPeriods(DataSet& data, CL_Calendrier& calendar, const std::vector<CL_Periode*>& periods) {
    CL_Vecteur<CL_Periode>& v = calendar.V_Periode;
    std::vector<CL_Periode*> old(v.begin(), v.end());
    int next = v.NoX;
    for (CL_Periode* p : old)
        if (p) next = std::max(next, p->No + 1);
    v.vide();
    v.NoX = next;
    for (CL_Periode* p : periods) {
        if (!p || p->Flag == 'S') continue;
        if (p->Flag == 'N') {
            v.insNouveau(p);
        } else {
            v.ins(p);
        }
        p->Flag = 'O';
    }
    for (CL_Periode* p : old)
        if (v.indexOf(p) < 0) delete p;
    data.announceStore(model::StoreKind::Calendar);
}

}  // namespace tarvel::activity
