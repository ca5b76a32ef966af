#include "activity/labour_calculation.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "common/dialogs.h"
#include "common/error_log.h"
#include "common/year_days.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "common/CL_Trad.h"
#include "common/safe_format.h"

CL_SousPeriode::CL_SousPeriode(int debut, int fin, const CL_Calendrier& calendrier)
    : Debut(debut), Fin(fin) {
    const auto room = static_cast<size_t>(std::max(calendrier.V_Periode.Nbelt, 0));
    Periodes.reserve(room);
    Fractions.reserve(room);
    Rows.reserve(room);
}

CL_BesTravAtelier::CL_BesTravAtelier(CL_Atelier* atelier, int nbSousPeriodes)
    : Atelier(atelier), Besoin(static_cast<size_t>(std::max(nbSousPeriodes, 0)), 0.0f) {}

namespace tarvel::activity {

namespace {

constexpr int kYears = 10;
constexpr int kReferenceYear = 2001;

constexpr const char* kZeroLength = " La période n° %d a une duree nulle";
constexpr const char* kAllZero = " tous les besoins sont nuls";
constexpr const char* kNoNeed = "Pas de Besoins en travail";
constexpr const char* kIncompleteCaption = "DONNEES INCOMPLETES";
constexpr const char* kWindowSection = "TravCalFrm";
constexpr const char* kOutputSection = "TForme01Frm";

// Days from 1 January of a year of 365 days; a month outside 1..12 counts as the
// nearest one so that a damaged period cannot read outside the table.
int dayOfYear(int day, int month) { return days::kBeforeMonth[std::clamp(month, 1, 12)] + day - 1; }

// Day and month of a day counted from 1 January 2001 (0), in years of 365 days.
void dayAndMonth(int count, int& day, int& month) {
    int d = count % days::kInYear;
    if (d < 0) d += days::kInYear;
    month = 1;
    while (month < 12 && d >= days::kBeforeMonth[month + 1]) ++month;
    day = d - days::kBeforeMonth[month] + 1;
}

// The activity's first need for the calendar, or null.
const CL_BesTrav* needFor(const CL_Atelier& atelier, const CL_Calendrier* calendrier) {
    for (const CL_BesTrav* need : atelier.V_BesTrav)
        if (need && need->Calendrier == calendrier) return need;
    return nullptr;
}

// Hours of row p, column m of a need; 0 outside its matrix.
float cell(const CL_BesTrav& need, int p, int m) {
    const CL_Matrice* b = need.Besoins;
    if (!b || p < 0 || m < 0 || p >= b->NbLigne || m >= b->NbCol) return 0.0f;
    return b->Val(p, m);
}

std::string zeroLengthMessage(int n) {
    return tarvel::shell::formatTableText(messageOr(kWindowSection, "L_Duree0", kZeroLength),
                                          {tarvel::shell::integerArg(n)});
}

void showMessage(const std::string& text, Dialogs& dialogs = tarvel::dialogs()) {
    dialogs.message(text, "", Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

// The farm's lines with a need for the calendar, in the order they are walked: crops
// and animals (three years of values around the year), then perennials and
// pluriannual crops (an area and a phase a year).
struct LineNeed {
    CL_Atelier* atelier;
    const CL_BesTrav* need;
    const CL_Valeur* annual;   // or
    const CL_Verger* planted;
};

std::vector<LineNeed> lineNeeds(const CL_Agriculteur& agri, const CL_Calendrier* calendrier) {
    std::vector<LineNeed> out;
    for (const CL_Vecteur<CL_Valeur>* lines : {&agri.Assolement, &agri.LesAnimaux})
        for (const CL_Valeur* v : *lines) {
            if (!v || !v->Atelier) continue;
            if (const CL_BesTrav* need = needFor(*v->Atelier, calendrier)) out.push_back({v->Atelier, need, v, nullptr});
        }
    for (const CL_Vecteur<CL_Verger>* lines : {&agri.LesPerennes, &agri.LesVivriers})
        for (const CL_Verger* v : *lines) {
            if (!v || !v->Atelier) continue;
            if (const CL_BesTrav* need = needFor(*v->Atelier, calendrier)) out.push_back({v->Atelier, need, nullptr, v});
        }
    return out;
}

// The sub-periods of a placed calendar as its needs are spread over them: for each
// sub-period in turn, the rows of the periods that cover it, in row order, with the
// share of each period it takes.
struct SubPeriodShares {
    struct Share {
        size_t row;      // the covering period's row in the need matrices
        float fraction;  // the sub-period's length over the period's
    };
    std::vector<Share> shares;
    std::vector<size_t> start{0};  // the shares of sub-period s: [start[s], start[s + 1])

    size_t count() const { return start.size() - 1; }
};

SubPeriodShares sharesOf(const LabourCalculation& work) {
    SubPeriodShares out;
    out.start.reserve(work.LesSousPeriodes.size() + 1);
    for (const auto& sp : work.LesSousPeriodes) {
        for (size_t i = 0; i < sp->Rows.size(); ++i) out.shares.push_back({static_cast<size_t>(sp->Rows[i]), sp->Fractions[i]});
        out.start.push_back(out.shares.size());
    }
    return out;
}

// The bounds of a calendar whose periods are placed (ascending, each once), and for
// each period row in turn each sub-period k, from bounds[k] to bounds[k + 1], that
// the period covers, with the share of the period it takes.
template <class Covered>
void cutSubPeriods(const CL_Calendrier& calendrier, std::vector<int>& bounds, Covered covered) {
    bounds.clear();
    bounds.reserve(2 * static_cast<size_t>(std::max(calendrier.V_Periode.Nbelt, 0)));
    for (const CL_Periode* p : calendrier.V_Periode) {
        if (!p) continue;
        bounds.push_back(p->DebRef);
        bounds.push_back(p->FinRef);
    }
    std::sort(bounds.begin(), bounds.end());
    bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
    const size_t subPeriods = bounds.size() < 2 ? 0 : bounds.size() - 1;
    for (int row = 0; row < calendrier.V_Periode.Nbelt; ++row) {
        const CL_Periode* p = calendrier.V_Periode[row];
        if (!p) continue;
        const float length = static_cast<float>(p->FinRef - p->DebRef);
        for (size_t k = 0; k < subPeriods; ++k) {
            const int debut = bounds[k], fin = bounds[k + 1];
            if (debut >= p->DebRef && fin <= p->FinRef) covered(row, k, static_cast<float>(fin - debut) / length);
        }
    }
}

// The shares of a calendar whose periods are placed, made without the sub-period
// records the labour window shows: a farm calculation wants the sums alone.
SubPeriodShares sharesOf(const CL_Calendrier& calendrier) {
    std::vector<int> bounds;
    struct Cover {
        size_t subPeriod;
        SubPeriodShares::Share share;
    };
    std::vector<Cover> covers;
    cutSubPeriods(calendrier, bounds, [&covers](int row, size_t k, float fraction) {
        covers.push_back({k, {static_cast<size_t>(row), fraction}});
    });
    SubPeriodShares out;
    const size_t subPeriods = bounds.size() < 2 ? 0 : bounds.size() - 1;
    out.start.assign(subPeriods + 1, 0);
    for (const Cover& c : covers) ++out.start[c.subPeriod + 1];
    for (size_t k = 0; k < subPeriods; ++k) out.start[k + 1] += out.start[k];
    // Each sub-period's shares in row order, as the covers came.
    out.shares.resize(covers.size());
    std::vector<size_t> next(out.start.begin(), out.start.end() - 1);
    for (const Cover& c : covers) out.shares[next[c.subPeriod]++] = c.share;
    return out;
}

// The needs of one calendar's lines year by year, spread over its sub-periods. The
// lines, the hours of their first three phases per period and the buffers are made
// once for the ten years.
class YearNeeds {
public:
    YearNeeds(const CL_Agriculteur* agri, const CL_Calendrier* calendrier, SubPeriodShares shares)
        : lines_(agri && calendrier ? lineNeeds(*agri, calendrier) : std::vector<LineNeed>{}),
          nbPeriodes_(calendrier ? calendrier->V_Periode.Nbelt : 0),
          shares_(std::move(shares)),
          q_(static_cast<size_t>(nbPeriodes_), 0.0f),
          hours_(shares_.count(), 0.0f) {
        const auto periods = static_cast<size_t>(nbPeriodes_);
        phases_.resize(lines_.size() * 3 * periods);
        for (size_t l = 0; l < lines_.size(); ++l) {
            if (!lines_[l].annual) continue;
            for (int m = 0; m < 3; ++m)
                for (int p = 0; p < nbPeriodes_; ++p)
                    phases_[(l * 3 + static_cast<size_t>(m)) * periods + static_cast<size_t>(p)] =
                        cell(*lines_[l].need, p, m);
        }
    }

    // Calls f(atelier, hours) for every line with a need in the year index (0 to 9),
    // hours being its need per sub-period; f copies what it keeps.
    template <class F>
    void forEachLine(int annee, F f) {
        const int y = std::clamp(annee, 0, kYears - 1);
        const auto periods = static_cast<size_t>(nbPeriodes_);
        float* q = q_.data();
        for (size_t l = 0; l < lines_.size(); ++l) {
            const LineNeed& line = lines_[l];
            if (const CL_Valeur* v = line.annual) {
                const float a[3] = {v->Valeur[std::max(y - 1, 0)], v->Valeur[y],
                                    v->Valeur[std::min(y + 1, kYears - 1)]};
                if (a[0] + a[1] + a[2] == 0.0f) continue;
                // Each period's need adds its phases in turn, from 0: phase by phase over
                // the periods, the same sums in the same order.
                std::fill_n(q, periods, 0.0f);
                for (size_t m = 0; m < 3; ++m) {
                    if (a[m] == 0.0f) continue;
                    const float* hoursOf = phases_.data() + (l * 3 + m) * periods;
                    const float factor = a[m];
                    for (size_t p = 0; p < periods; ++p) q[p] += hoursOf[p] * factor;
                }
            } else {
                const float area = line.planted->SurfaceAn[y];
                const int phase = line.planted->Phase[y];
                if (area == 0.0f) continue;
                for (int p = 0; p < nbPeriodes_; ++p) q[p] = area * cell(*line.need, p, phase);
            }
            const SubPeriodShares::Share* shares = shares_.shares.data();
            for (size_t s = 0; s < hours_.size(); ++s) {
                float need = 0.0f;
                for (size_t i = shares_.start[s]; i < shares_.start[s + 1]; ++i) need += q[shares[i].row] * shares[i].fraction;
                hours_[s] = need;
            }
            f(line.atelier, hours_);
        }
    }

private:
    std::vector<LineNeed> lines_;
    int nbPeriodes_;
    SubPeriodShares shares_;
    std::vector<float> phases_;  // per line, phase 0 to 2 and period: the hours of the need
    std::vector<float> q_;
    std::vector<float> hours_;
};

// Calls f(atelier, hours) for every line of the farm with a need for the calendar
// in the year index (0 to 9), hours being its need per sub-period. The buffers are
// reused from line to line: f copies what it keeps.
template <class F>
void forEachLineNeed(const LabourCalculation& work, int annee, F f) {
    YearNeeds(work.Agri, work.Calendrier, sharesOf(work)).forEachLine(annee, f);
}

// The yearly totals of every calendar for one farm. onZeroLength decides what a
// period of no length shows.
template <class OnZeroLength>
void yearlyTotals(CL_Vecteur<CL_Calendrier>& calendars, CL_Agriculteur* agri, OnZeroLength onZeroLength) {
    for (CL_Calendrier* cal : calendars) {
        if (!cal) continue;
        cal->Flag = 'N';
        std::fill_n(cal->BesoinAnnuel, kYears, 0.0f);
        if (cal->V_Periode.Nbelt == 0) continue;
        LabourCalculation work;
        work.Agri = agri;
        work.Calendrier = cal;
        work.showMessages = false;
        const bool placed = work.PlacerPeriodes();
        onZeroLength(*cal, placed ? 0 : work.zeroLengthPeriod);
        // A calendar that cannot be placed keeps no totals.
        if (!placed) continue;
        SubPeriodShares shares = sharesOf(*cal);
        if (shares.count() == 0) continue;
        cal->Flag = 'O';
        // Only the sums are kept: no table of needs is built.
        YearNeeds needs(agri, cal, std::move(shares));
        for (int y = 0; y < kYears; ++y)
            needs.forEachLine(y, [cal, y](CL_Atelier*, const std::vector<float>& hours) {
                for (float h : hours) cal->BesoinAnnuel[y] += h;
            });
    }
}

}  // namespace

bool LabourCalculation::VerifDonnees() {
    ErrorLog& log = tarvel::errorLog();
    log.clear();
    if (!Calendrier) return false;
    log.add(Calendrier->Nom);
    bool written = false;
    auto check = [&](const CL_Atelier* atelier) {
        if (!atelier) return;
        bool found = false;
        for (const CL_BesTrav* need : atelier->V_BesTrav) {
            if (!need || need->Calendrier != Calendrier) continue;
            found = true;
            if (!need->Besoins || need->Besoins->EstNulle()) {
                log.add(atelier->Nom + "  " + messageOr(kWindowSection, "L_BesoinsNuls", kAllZero));
                written = true;
            }
        }
        if (!found) {
            log.add(atelier->Nom + "\t" + messageOr(kWindowSection, "L_PasBesoins", kNoNeed));
            written = true;
        }
    };
    if (Agri) {
        for (const CL_Valeur* v : Agri->Assolement) check(v ? v->Atelier : nullptr);
        for (const CL_Valeur* v : Agri->LesAnimaux) check(v ? v->Atelier : nullptr);
        for (const CL_Verger* v : Agri->LesPerennes) check(v ? v->Atelier : nullptr);
        for (const CL_Verger* v : Agri->LesVivriers) check(v ? v->Atelier : nullptr);
    }
    if (!written) return true;
    log.show();
    const Dialogs::Answer a =
        tarvel::dialogs().message(messageOrKey(kWindowSection, "L_A_Executer"), messageOr(kWindowSection, "L_Incomplet", kIncompleteCaption),
                                  Dialogs::Buttons::YesNo, Dialogs::Icon::Warning);
    return a == Dialogs::Answer::Yes;
}

bool LabourCalculation::PlacerPeriodes() {
    zeroLengthPeriod = 0;
    int n = 0;
    bool first = true;
    for (CL_Periode* p : Calendrier->V_Periode) {
        ++n;
        if (!p) continue;
        p->AnDeb = kReferenceYear;
        p->AnFin = kReferenceYear;
        const int start = dayOfYear(p->JDeb, p->MDeb);
        int length = dayOfYear(p->JFin, p->MFin) - start;
        if (length == 0) {
            zeroLengthPeriod = n;
            if (showMessages) showMessage(zeroLengthMessage(n));
            return false;
        }
        if (length < 0) {
            // The period ends the next year.
            length += days::kInYear;
            ++p->AnFin;
            p->Duree = length;
        }
        if (first) {
            p->DebRef = 0;
            DateRef = start;
            first = false;
        } else {
            int offset = start - DateRef;
            if (offset < 0) {
                offset += days::kInYear;
                ++p->AnDeb;
                ++p->AnFin;
            }
            p->DebRef = offset;
        }
        p->FinRef = p->DebRef + length;
    }
    return true;
}

bool LabourCalculation::PreparerSousPeriodes() {
    clear();
    if (!Calendrier) return false;
    if (!PlacerPeriodes()) return false;

    std::vector<std::pair<size_t, int>> covers;
    std::vector<float> fractions;
    cutSubPeriods(*Calendrier, Bornes, [&](int row, size_t k, float fraction) {
        covers.emplace_back(k, row);
        fractions.push_back(fraction);
    });
    NbBornes = static_cast<int>(Bornes.size());
    for (int k = 0; k + 1 < NbBornes; ++k)
        LesSousPeriodes.push_back(std::make_unique<CL_SousPeriode>(Bornes[static_cast<size_t>(k)],
                                                                   Bornes[static_cast<size_t>(k) + 1],
                                                                   *Calendrier));
    for (size_t i = 0; i < covers.size(); ++i) {
        const auto [k, row] = covers[i];
        CL_SousPeriode& s = *LesSousPeriodes[k];
        s.Periodes.push_back(Calendrier->V_Periode[row]);
        s.Fractions.push_back(fractions[i]);
        s.Rows.push_back(row);
        s.NbPeriode = static_cast<int>(s.Periodes.size());
    }
    return true;
}

void LabourCalculation::CalculBesoins(int annee) {
    LesBesAtelier.clear();
    forEachLineNeed(*this, annee, [this](CL_Atelier* atelier, const std::vector<float>& hours) {
        auto line = std::make_unique<CL_BesTravAtelier>(atelier, 0);
        line->Besoin = hours;
        LesBesAtelier.push_back(std::move(line));
    });
    CalculTotaux();
}

void LabourCalculation::CalculTotaux() {
    const size_t n = LesSousPeriodes.size();
    TotBesoin.assign(n, 0.0f);
    HDispo.assign(n, 0.0f);
    Travailleurs.assign(n, 0.0f);
    MaxTravailleurs = 0;
    for (size_t s = 0; s < n; ++s) {
        for (const auto& line : LesBesAtelier)
            if (s < line->Besoin.size()) TotBesoin[s] += line->Besoin[s];
        const CL_SousPeriode& sp = *LesSousPeriodes[s];
        // Overlapping periods do not add their hours: the last one covering counts.
        if (!sp.Periodes.empty()) HDispo[s] = sp.Periodes.back()->HDispo * sp.Fractions.back();
        if (HDispo[s] >= 1.0f) {
            Travailleurs[s] = TotBesoin[s] / HDispo[s];
            MaxTravailleurs = std::max(MaxTravailleurs, static_cast<int>(Travailleurs[s] + 1.0f));
        }
    }
}

void LabourCalculation::TotalBesoins(CL_Vecteur<CL_Calendrier>& calendars) {
    const bool show = showMessages;
    yearlyTotals(calendars, Agri, [show](CL_Calendrier& cal, int n) {
        if (show && n > 0) showMessage(zeroLengthMessage(n));
        if (show) cal.zeroLengthPeriodTold = n;
    });
}

void LabourCalculation::JourMois(int offset, int& jour, int& mois) const {
    dayAndMonth(DateRef + offset, jour, mois);
}

tarvel::output::LabourNeeds LabourCalculation::valeurs(int annee, int nbTravailleurs) const {
    tarvel::output::LabourNeeds n;
    for (const auto& line : LesBesAtelier)
        n.activities.push_back({line->Atelier ? line->Atelier->Nom : std::string(), line->Besoin});
    for (const auto& s : LesSousPeriodes) n.periods.push_back({s->Debut, s->Fin});
    n.needs = TotBesoin;
    n.hoursPerWorker = HDispo;
    n.workersNeeded = Travailleurs;
    n.workers = nbTravailleurs;
    n.year = annee;
    n.startYear = kReferenceYear + DateRef / days::kInYear;
    dayAndMonth(DateRef, n.startDay, n.startMonth);
    const char* keys[7] = {"L_BesTrav", "L_DispoT", "L_TravNec", "L_TravDispo", "L_HDispo", "L_HManq", "L_HExces"};
    for (size_t i = 0; i < 7; ++i) n.labels[i] = messageOrKey(kOutputSection, keys[i]);
    return n;
}

void LabourCalculation::clear() {
    Bornes.clear();
    NbBornes = 0;
    LesSousPeriodes.clear();
    LesBesAtelier.clear();
    TotBesoin.clear();
    HDispo.clear();
    Travailleurs.clear();
    MaxTravailleurs = 0;
}

void totalBesoins(CL_Vecteur<CL_Calendrier>& calendars, CL_Agriculteur& farm, Dialogs& dialogs) {
    // A period of no length is told once, not at every calculation of a run of
    // farms; once the calendar places again, a new fault is told anew.
    yearlyTotals(calendars, &farm, [&dialogs](CL_Calendrier& cal, int n) {
        if (n != 0 && cal.zeroLengthPeriodTold != n) showMessage(zeroLengthMessage(n), dialogs);
        cal.zeroLengthPeriodTold = n;
    });
}

}  // namespace tarvel::activity
