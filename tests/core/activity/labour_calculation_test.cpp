#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "activity/labour_calculation.h"
#include "common/error_log.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"
#include "support/scripted_dialogs.h"

namespace {

using tarvel::activity::LabourCalculation;
using Answer = tarvel::Dialogs::Answer;

// A period from day jd of month md to day jf of month mf, with its available hours.
struct Dates {
    int jd, md, jf, mf;
    float hours = 0;
};

// A data set with calendars and activities of our own, and one farm.
class Labour : public ::testing::Test {
protected:
    void SetUp() override {
        programDataSet().reset();
        tarvel::errorLog().clear();
        farm = std::make_unique<CL_Agriculteur>();
    }
    void TearDown() override {
        farm.reset();
        programDataSet().reset();
    }

    CL_Calendrier* calendar(const std::string& name, const std::vector<Dates>& periods) {
        auto* c = new CL_Calendrier;
        c->Nom = name;
        for (const Dates& d : periods) {
            auto* p = new CL_Periode;
            p->JDeb = d.jd;
            p->MDeb = d.md;
            p->JFin = d.jf;
            p->MFin = d.mf;
            p->HDispo = d.hours;
            c->V_Periode.insNouveau(p);
        }
        V_Calendrier.insNouveau(c);
        return c;
    }

    CL_Atelier* activity(CL_Vecteur<CL_Atelier>& v, const std::string& name, int nature, int nbPhase = 3) {
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->Nature = nature;
        a->NbPhase = nbPhase;
        v.insNouveau(a);
        return a;
    }

    // A need of the activity for the calendar: rows[p][m] hours in period p, phase m.
    CL_BesTrav* need(CL_Atelier* a, CL_Calendrier* c, const std::vector<std::vector<float>>& rows) {
        auto* b = new CL_BesTrav(a->NbPhase, c);
        for (size_t p = 0; p < rows.size(); ++p)
            for (size_t m = 0; m < rows[p].size(); ++m)
                b->Besoins->MetVal(static_cast<int>(p), static_cast<int>(m), rows[p][m]);
        a->V_BesTrav.ins(b);
        return b;
    }

    CL_Valeur* row(CL_Vecteur<CL_Valeur>& v, CL_Atelier* a, const std::vector<float>& values) {
        auto* r = new CL_Valeur(a);
        for (size_t y = 0; y < values.size() && y < 10; ++y) r->Valeur[y] = values[y];
        v.insNouveau(r);
        return r;
    }

    LabourCalculation computation(CL_Calendrier* c) {
        LabourCalculation calc;
        calc.Agri = farm.get();
        calc.Calendrier = c;
        return calc;
    }

    std::unique_ptr<CL_Agriculteur> farm;
};

std::vector<float> needsOf(const LabourCalculation& calc, size_t line) {
    return calc.LesBesAtelier.at(line)->Besoin;
}

// The farm of a crop and an animal activity on a calendar of four periods:
//   P1  1 Mar -> 10 Apr  offsets   0 -  40  400 h
//   P2 21 Mar -> 30 Apr  offsets  20 -  60  200 h  (overlaps P1)
//   P3 30 Apr ->  9 Jun  offsets  60 - 100  800 h  (shares the bound 60 with P2)
//   P4  1 Feb ->  1 Mar  offsets 337 - 365  280 h  (starts before P1: placed a year later)
// Bounds 0 20 40 60 100 337 365; sub-periods and their covering periods:
//   S0 [0,20] P1 .5   S1 [20,40] P1 .5 P2 .5   S2 [40,60] P2 .5   S3 [60,100] P3 1
//   S4 [100,337] none S5 [337,365] P4 1
class TwoActivities : public Labour {
protected:
    void SetUp() override {
        Labour::SetUp();
        cal = calendar("Principal", {{1, 3, 10, 4, 400}, {21, 3, 30, 4, 200}, {30, 4, 9, 6, 800}, {1, 2, 1, 3, 280}});
        ble = activity(V_Culture, "Blé", 15);
        // Columns: the year before, the year, the year after.
        need(ble, cal, {{0, 10, 0}, {2, 20, 0}, {0, 4, 1}, {0, 0, 0}});
        row(farm->Assolement, ble, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100});
        vaches = activity(V_Animaux, "Vaches", 14);
        need(vaches, cal, {{0, 0, 0}, {0, 5, 0}, {0, 2, 0}, {0, 3, 0}});
        row(farm->LesAnimaux, vaches, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10});
    }
    CL_Calendrier* cal = nullptr;
    CL_Atelier* ble = nullptr;
    CL_Atelier* vaches = nullptr;
};

TEST_F(TwoActivities, HoursAndPeakOfTheYearMatchTheHandCalculation) {
    LabourCalculation calc = computation(cal);
    ASSERT_TRUE(calc.PreparerSousPeriodes());
    EXPECT_EQ(calc.DateRef, 59);  // 1 March
    EXPECT_EQ(calc.Bornes, (std::vector<int>{0, 20, 40, 60, 100, 337, 365}));
    EXPECT_EQ(calc.NbBornes, 7);
    const CL_Periode* p4 = cal->V_Periode[3];
    EXPECT_EQ(p4->DebRef, 337);
    EXPECT_EQ(p4->AnDeb, 2002);
    EXPECT_EQ(p4->AnFin, 2002);

    calc.CalculBesoins(1);
    // Year 1: areas a0 = 10, a1 = 20, a2 = 30. Per period, sum of hours x area:
    //   Blé    P1 10x20 = 200  P2 2x10 + 20x20 = 420  P3 4x20 + 1x30 = 110  P4 0
    //   Vaches P1 0            P2 5x10 = 50            P3 2x10 = 20          P4 3x10 = 30
    ASSERT_EQ(calc.LesBesAtelier.size(), 2u);
    EXPECT_EQ(calc.LesBesAtelier[0]->Atelier, ble);
    EXPECT_EQ(calc.LesBesAtelier[1]->Atelier, vaches);
    // Spread by the fractions: S1 = 200x.5 + 420x.5, S2 = 420x.5 ...
    EXPECT_EQ(needsOf(calc, 0), (std::vector<float>{100, 310, 210, 110, 0, 0}));
    EXPECT_EQ(needsOf(calc, 1), (std::vector<float>{0, 25, 25, 20, 0, 30}));
    EXPECT_EQ(calc.TotBesoin, (std::vector<float>{100, 335, 235, 130, 0, 30}));
    // Hours of the last covering period only: S1 = 200 x .5 from P2, not P1's 200 as well.
    EXPECT_EQ(calc.HDispo, (std::vector<float>{200, 100, 100, 800, 0, 280}));
    // 100/200, 335/100, 235/100, 130/800, none, 30/280.
    ASSERT_EQ(calc.Travailleurs.size(), 6u);
    EXPECT_FLOAT_EQ(calc.Travailleurs[0], 0.5f);
    EXPECT_FLOAT_EQ(calc.Travailleurs[1], 3.35f);
    EXPECT_FLOAT_EQ(calc.Travailleurs[2], 2.35f);
    EXPECT_FLOAT_EQ(calc.Travailleurs[3], 0.1625f);
    EXPECT_EQ(calc.Travailleurs[4], 0.0f);
    EXPECT_FLOAT_EQ(calc.Travailleurs[5], 30.0f / 280.0f);
    EXPECT_EQ(calc.MaxTravailleurs, 4);  // integer part of 3.35 + 1
}

TEST_F(TwoActivities, YearlyTotalsOverTenYearsAndFlags) {
    CL_Calendrier* empty = calendar("Vide", {});
    CL_Calendrier* other = calendar("Autre", {{1, 1, 1, 7, 1000}});  // nobody needs it
    empty->Flag = 'O';
    empty->BesoinAnnuel[4] = 9;  // left by an earlier farm
    tarvel::activity::totalBesoins(V_Calendrier, *farm, tarvel::dialogs());
    // Each period's fractions add up to 1, so a year's total is the sum over periods:
    //   Blé 10 a1 + (2 a0 + 20 a1) + (4 a1 + a2) = 2 a0 + 34 a1 + a2; Vaches 10 x (5 + 2 + 3) = 100.
    //   year 0: a0 = a1 = 10, a2 = 20 -> 380; years 1..8: 20y + 340(y+1) + 10(y+2) = 370y + 360;
    //   year 9: a0 = 90, a1 = a2 = 100 -> 3680.
    std::vector<float> expected;
    for (int y = 0; y < 10; ++y) {
        float b = y == 0 ? 380.0f : y == 9 ? 3680.0f : 370.0f * y + 360.0f;
        expected.push_back(b + 100.0f);
    }
    EXPECT_EQ(std::vector<float>(cal->BesoinAnnuel, cal->BesoinAnnuel + 10), expected);
    EXPECT_EQ(cal->Flag, 'O');
    EXPECT_EQ(empty->Flag, 'N');
    EXPECT_EQ(std::vector<float>(empty->BesoinAnnuel, empty->BesoinAnnuel + 10), std::vector<float>(10, 0.0f));
    // Periods but no need: it has sub-periods, so it is shown with zero totals.
    EXPECT_EQ(other->Flag, 'O');
    EXPECT_EQ(other->BesoinAnnuel[3], 0.0f);
}

TEST_F(TwoActivities, YearlyTotalsLeaveTheWindowsComputationAsItWas) {
    LabourCalculation calc = computation(cal);
    ASSERT_TRUE(calc.PreparerSousPeriodes());
    calc.CalculBesoins(1);
    const std::vector<float> before = calc.TotBesoin;
    calendar("Autre", {{1, 6, 1, 7, 100}});
    calc.TotalBesoins(V_Calendrier);
    EXPECT_EQ(calc.Calendrier, cal);
    EXPECT_EQ(calc.DateRef, 59);
    EXPECT_EQ(calc.TotBesoin, before);
    EXPECT_EQ(calc.LesSousPeriodes.size(), 6u);
    EXPECT_EQ(cal->BesoinAnnuel[1], 830.0f);
}

// The yearly totals of a farm calculation are the needs the labour window shows for
// each year, added line by line and sub-period by sub-period: the same figures to the
// last bit, with areas and a planting whose sums are not exact.
TEST_F(TwoActivities, YearlyTotalsAddUpTheWindowsNeedsOfEachYear) {
    for (int y = 0; y < 10; ++y) {
        farm->Assolement[0]->Valeur[y] = 10.3f + 0.77f * static_cast<float>(y);
        farm->LesAnimaux[0]->Valeur[y] = 7.1f / static_cast<float>(y + 3);
    }
    CL_Atelier* vigne = activity(V_Perenne, "Vigne", 16);
    need(vigne, cal, {{1.3f, 0.7f, 0}, {0.9f, 2.1f, 0}, {0, 0.3f, 0.11f}, {0.2f, 0, 0}});
    auto* planting = new CL_Verger;
    planting->Atelier = vigne;
    for (int y = 0; y < 10; ++y) {
        planting->SurfaceAn[y] = 1.9f + 0.13f * static_cast<float>(y);
        planting->Phase[y] = y % 3;
    }
    farm->LesPerennes.insNouveau(planting);

    tarvel::activity::totalBesoins(V_Calendrier, *farm, tarvel::dialogs());
    for (int y = 0; y < 10; ++y) {
        LabourCalculation calc = computation(cal);
        ASSERT_TRUE(calc.PreparerSousPeriodes());
        calc.CalculBesoins(y);
        ASSERT_EQ(calc.LesBesAtelier.size(), 3u);
        float expected = 0.0f;
        for (const auto& line : calc.LesBesAtelier)
            for (float h : line->Besoin) expected += h;
        EXPECT_EQ(cal->BesoinAnnuel[y], expected) << y;
    }
}

TEST_F(TwoActivities, ValuesTableOfTheYear) {
    LabourCalculation calc = computation(cal);
    ASSERT_TRUE(calc.PreparerSousPeriodes());
    calc.CalculBesoins(1);
    const tarvel::output::LabourNeeds n = calc.valeurs(2021, 3);
    ASSERT_EQ(n.activities.size(), 2u);
    EXPECT_EQ(n.activities[0].name, "Blé");
    EXPECT_EQ(n.activities[1].hours, needsOf(calc, 1));
    ASSERT_EQ(n.periods.size(), 6u);
    EXPECT_EQ(n.periods[5].firstDay, 337);
    EXPECT_EQ(n.periods[5].lastDay, 365);
    EXPECT_EQ(n.needs, calc.TotBesoin);
    EXPECT_EQ(n.hoursPerWorker, calc.HDispo);
    EXPECT_EQ(n.workersNeeded, calc.Travailleurs);
    EXPECT_EQ(n.workers, 3);
    EXPECT_EQ(n.year, 2021);
    EXPECT_EQ(n.startYear, 2001);
    EXPECT_EQ(n.startMonth, 3);
    EXPECT_EQ(n.startDay, 1);
    // No table loaded: the keys of the output table's texts stand for them.
    EXPECT_EQ(n.labels[0], "L_BesTrav");
    EXPECT_EQ(n.labels[6], "L_HExces");
}

// Placement and sub-periods of calendars alike but for their periods.
struct Cover {
    int period;  // position in the calendar
    float fraction;
};
struct Cutting {
    const char* what;
    std::vector<Dates> periods;
    std::vector<int> bounds;
    std::vector<std::vector<Cover>> covers;  // per sub-period
    std::vector<float> hours;                // HDispo per sub-period
};

std::vector<Cutting> cuttings() {
    std::vector<Cutting> c;
    {
        Cutting twelve{"twelve months from 1 January", {}, {}, {}, {}};
        const int firsts[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
        for (int m = 1; m <= 12; ++m) {
            twelve.periods.push_back({1, m, 1, m == 12 ? 1 : m + 1, 100});
            twelve.covers.push_back({{m - 1, 1.0f}});
            twelve.hours.push_back(100);
        }
        twelve.bounds.assign(firsts, firsts + 13);
        c.push_back(twelve);
    }
    // A 1 Jan -> 11 Apr (0 - 100), B 20 Feb -> 31 May (50 - 150).
    c.push_back({"overlap",
                 {{1, 1, 11, 4, 300}, {20, 2, 31, 5, 600}},
                 {0, 50, 100, 150},
                 {{{0, 0.5f}}, {{0, 0.5f}, {1, 0.5f}}, {{1, 0.5f}}},
                 {150, 300, 300}});
    // 0 - 10, 10 - 20 and 5 - 10: the bound 10 once, no empty sub-period.
    c.push_back({"shared bound",
                 {{1, 1, 11, 1, 10}, {11, 1, 21, 1, 20}, {6, 1, 11, 1, 50}},
                 {0, 5, 10, 20},
                 {{{0, 0.5f}}, {{0, 0.5f}, {2, 1.0f}}, {{1, 1.0f}}},
                 {5, 50, 20}});
    // 0 - 10 and 20 - 30: the gap [10, 20] has no period and no hours.
    c.push_back({"gap",
                 {{1, 1, 11, 1, 10}, {21, 1, 31, 1, 10}},
                 {0, 10, 20, 30},
                 {{{0, 1.0f}}, {}, {{1, 1.0f}}},
                 {10, 0, 10}});
    // 20 March -> 10 March ends the next year: 355 days, never a negative length.
    c.push_back({"end before start", {{20, 3, 10, 3, 355}}, {0, 355}, {{{0, 1.0f}}}, {355}});
    return c;
}

TEST_F(Labour, PeriodsCutIntoSubPeriods) {
    for (const Cutting& k : cuttings()) {
        SCOPED_TRACE(k.what);
        programDataSet().reset();
        CL_Calendrier* c = calendar("C", k.periods);
        LabourCalculation calc = computation(c);
        ASSERT_TRUE(calc.PreparerSousPeriodes());
        EXPECT_EQ(calc.Bornes, k.bounds);
        EXPECT_EQ(calc.NbBornes, static_cast<int>(k.bounds.size()));
        ASSERT_EQ(calc.LesSousPeriodes.size(), k.covers.size());
        for (size_t s = 0; s < k.covers.size(); ++s) {
            const CL_SousPeriode& sp = *calc.LesSousPeriodes[s];
            EXPECT_EQ(sp.Debut, k.bounds[s]);
            EXPECT_EQ(sp.Fin, k.bounds[s + 1]);
            ASSERT_EQ(sp.NbPeriode, static_cast<int>(k.covers[s].size())) << "sub-period " << s;
            for (size_t i = 0; i < k.covers[s].size(); ++i) {
                EXPECT_EQ(sp.Periodes[i], c->V_Periode[k.covers[s][i].period]);
                EXPECT_FLOAT_EQ(sp.Fractions[i], k.covers[s][i].fraction);
            }
        }
        calc.CalculBesoins(0);
        EXPECT_TRUE(calc.LesBesAtelier.empty());
        EXPECT_EQ(calc.HDispo, k.hours);
        // No line: no need anywhere, one worker wherever an hour is available.
        EXPECT_EQ(calc.TotBesoin, std::vector<float>(k.covers.size(), 0.0f));
        EXPECT_EQ(calc.MaxTravailleurs, 1);
    }
}

TEST_F(Labour, AnEndBeforeTheStartFallsTheNextYear) {
    CL_Calendrier* c = calendar("C", {{20, 3, 10, 3, 0}});
    LabourCalculation calc = computation(c);
    ASSERT_TRUE(calc.PreparerSousPeriodes());
    const CL_Periode& p = *c->V_Periode[0];
    EXPECT_EQ(p.Duree, 355);
    EXPECT_EQ(p.AnDeb, 2001);
    EXPECT_EQ(p.AnFin, 2002);
    EXPECT_EQ(p.FinRef, 355);
}

TEST_F(Labour, APeriodBeforeTheFirstIsPlacedTheNextYear) {
    // First period from 1 June: 1 - 31 March lies 273 days later, in 2002.
    CL_Calendrier* c = calendar("C", {{1, 6, 1, 7, 0}, {1, 3, 31, 3, 0}});
    LabourCalculation calc = computation(c);
    ASSERT_TRUE(calc.PreparerSousPeriodes());
    EXPECT_EQ(calc.DateRef, 151);
    const CL_Periode& march = *c->V_Periode[1];
    EXPECT_EQ(march.DebRef, 273);
    EXPECT_EQ(march.FinRef, 303);
    EXPECT_EQ(march.AnDeb, 2002);
    int day = 0, month = 0;
    calc.JourMois(273, day, month);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(month, 3);
    calc.JourMois(0, day, month);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(month, 6);
    calc.JourMois(303, day, month);
    EXPECT_EQ(day, 31);
    EXPECT_EQ(month, 3);
}

TEST_F(Labour, APeriodOfNoLengthStopsThePlacement) {
    CL_Calendrier* c = calendar("C", {{1, 1, 1, 2, 10}, {5, 3, 5, 3, 10}});
    LabourCalculation calc = computation(c);
    ScriptedDialogs dialogs;
    dialogs.then(Answer::Ok);
    EXPECT_FALSE(calc.PreparerSousPeriodes());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, " La période n° 2 a une duree nulle");
    EXPECT_EQ(calc.zeroLengthPeriod, 2);
    // Nothing is built from the first period alone.
    EXPECT_TRUE(calc.Bornes.empty());
    EXPECT_EQ(calc.NbBornes, 0);
    EXPECT_TRUE(calc.LesSousPeriodes.empty());
}

TEST_F(Labour, YearlyTotalsSkipACalendarThatCannotBePlacedAndTellItOnce) {
    CL_Calendrier* bad = calendar("Mauvais", {{5, 3, 5, 3, 10}});
    CL_Calendrier* good = calendar("Bon", {{1, 1, 1, 2, 100}});
    CL_Atelier* a = activity(V_Culture, "Maïs", 15);
    need(a, bad, {{0, 7, 0}});
    need(a, good, {{0, 3, 0}});
    row(farm->Assolement, a, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    {
        ScriptedDialogs dialogs;
        dialogs.then(Answer::Ok);
        // A run of farm calculations tells the fault once.
        tarvel::activity::totalBesoins(V_Calendrier, *farm, tarvel::dialogs());
        tarvel::activity::totalBesoins(V_Calendrier, *farm, tarvel::dialogs());
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, " La période n° 1 a une duree nulle");
    }
    EXPECT_EQ(bad->Flag, 'N');
    EXPECT_EQ(bad->BesoinAnnuel[0], 0.0f);
    EXPECT_EQ(good->Flag, 'O');
    EXPECT_EQ(good->BesoinAnnuel[9], 3.0f);
    // Mended, then broken again: told anew.
    bad->V_Periode[0]->JFin = 6;
    tarvel::activity::totalBesoins(V_Calendrier, *farm, tarvel::dialogs());
    EXPECT_EQ(bad->BesoinAnnuel[0], 7.0f);
    bad->V_Periode[0]->JFin = 5;
    ScriptedDialogs again;
    again.then(Answer::Ok);
    tarvel::activity::totalBesoins(V_Calendrier, *farm, tarvel::dialogs());
    EXPECT_EQ(again.shown.size(), 1u);
    // The window's own "Total Besoins" tells it every time.
    LabourCalculation calc = computation(good);
    again.then(Answer::Ok);
    calc.TotalBesoins(V_Calendrier);
    EXPECT_EQ(again.shown.size(), 2u);
}

// A crop with a need of 1, 10 and 100 hours in its three columns (year before, year,
// year after) on a single period of 100 available hours.
class OneCrop : public Labour {
protected:
    void SetUp() override {
        Labour::SetUp();
        cal = calendar("C", {{1, 1, 1, 2, 100}});
        crop = activity(V_Culture, "Orge", 15);
        need(crop, cal, {{1, 10, 100}});
    }
    // The crop's need in year y; -1 when the line was skipped.
    float needIn(int y) {
        LabourCalculation calc = computation(cal);
        EXPECT_TRUE(calc.PreparerSousPeriodes());
        calc.CalculBesoins(y);
        if (calc.LesBesAtelier.empty()) return -1;
        return calc.LesBesAtelier[0]->Besoin.at(0);
    }
    CL_Calendrier* cal = nullptr;
    CL_Atelier* crop = nullptr;
};

TEST_F(OneCrop, AnAreaOfOneYearCountsInTheYearsAroundIt) {
    row(farm->Assolement, crop, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0});
    // Year 2 sees it as next year's area (column 2), year 3 as its own, year 4 as last year's.
    const std::vector<std::pair<int, float>> cases = {{0, -1}, {1, -1}, {2, 100}, {3, 10},
                                                      {4, 1},  {5, -1}, {9, -1}};
    for (auto [y, expected] : cases) EXPECT_EQ(needIn(y), expected) << "year " << y;
}

TEST_F(OneCrop, TheFirstAndLastYearsUseTheirOwnAreaBeyondTheEdge) {
    row(farm->Assolement, crop, {2, 3, 0, 0, 0, 0, 0, 0, 5, 7});
    EXPECT_EQ(needIn(0), 1 * 2 + 10 * 2 + 100 * 3);
    EXPECT_EQ(needIn(9), 1 * 5 + 10 * 7 + 100 * 7);
}

TEST_F(OneCrop, WorkersAndPeak) {
    // 10 hours a hectare, in the year only.
    crop->V_BesTrav[0]->Besoins->MetVal(0, 0, 0);
    crop->V_BesTrav[0]->Besoins->MetVal(0, 2, 0);
    // Need / available hours: exactly 2.0 workers gives a peak of 3; under one hour
    // available gives no workers figure and no peak.
    const std::vector<std::tuple<float, float, float, int>> cases = {
        {20, 100, 2.0f, 3}, {19.9f, 100, 1.99f, 2}, {0, 100, 0.0f, 1}, {20, 0.5f, 0.0f, 0}, {20, 1.0f, 200.0f, 201}};
    for (auto [area, hours, workers, peak] : cases) {
        SCOPED_TRACE(area);
        farm->Assolement.purge();
        row(farm->Assolement, crop, std::vector<float>(10, area));
        cal->V_Periode[0]->HDispo = hours;
        LabourCalculation calc = computation(cal);
        ASSERT_TRUE(calc.PreparerSousPeriodes());
        calc.CalculBesoins(5);
        EXPECT_FLOAT_EQ(calc.Travailleurs.at(0), workers);
        EXPECT_EQ(calc.MaxTravailleurs, peak);
    }
}

TEST_F(OneCrop, PlantingsUseTheYearsAreaAndPhase) {
    CL_Atelier* vigne = activity(V_Perenne, "Vigne", 16, 4);
    need(vigne, cal, {{5, 6, 7, 8}});
    auto* v = new CL_Verger;
    v->Atelier = vigne;
    v->SurfaceAn[2] = 2;
    v->Phase[2] = 3;
    v->SurfaceAn[3] = 2;
    v->Phase[3] = 4;  // beyond the need's columns: counts nothing, the line stays
    v->Phase[4] = 1;  // no area: skipped
    farm->LesPerennes.insNouveau(v);
    auto* pluri = new CL_Verger;
    pluri->Atelier = activity(V_Vivrier, "Luzerne", 17, 5);  // no need for the calendar
    pluri->SurfaceAn[2] = 9;
    farm->LesVivriers.insNouveau(pluri);
    LabourCalculation calc = computation(cal);
    ASSERT_TRUE(calc.PreparerSousPeriodes());
    calc.CalculBesoins(2);
    ASSERT_EQ(calc.LesBesAtelier.size(), 1u);
    EXPECT_EQ(calc.LesBesAtelier[0]->Besoin, std::vector<float>{16});  // 2 ha x 8 h
    calc.CalculBesoins(3);
    ASSERT_EQ(calc.LesBesAtelier.size(), 1u);
    EXPECT_EQ(calc.LesBesAtelier[0]->Besoin, std::vector<float>{0});
    calc.CalculBesoins(4);
    EXPECT_TRUE(calc.LesBesAtelier.empty());
}

TEST_F(OneCrop, DataChecksListIncompleteActivitiesAndAsk) {
    CL_Atelier* vide = activity(V_Animaux, "Lapins", 14);
    need(vide, cal, {{0, 0, 0}});
    CL_Atelier* sans = activity(V_Perenne, "Pommier", 16, 4);
    row(farm->Assolement, crop, {});  // an area of 0 is checked all the same
    row(farm->LesAnimaux, vide, {1});
    auto* v = new CL_Verger;
    v->Atelier = sans;
    farm->LesPerennes.insNouveau(v);
    const std::vector<std::string> lines = {"C", "Lapins   tous les besoins sont nuls", "Pommier	Pas de Besoins en travail"};

    for (Answer answer : {Answer::No, Answer::Yes}) {
        ScriptedDialogs dialogs;
        dialogs.then(answer);
        LabourCalculation calc = computation(cal);
        EXPECT_EQ(calc.VerifDonnees(), answer == Answer::Yes);
        EXPECT_EQ(tarvel::errorLog().lines(), lines);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].text, "L_A_Executer");
        EXPECT_EQ(dialogs.shown[0].caption, "DONNEES INCOMPLETES");
        EXPECT_EQ(dialogs.shown[0].buttons, tarvel::Dialogs::Buttons::YesNo);
        EXPECT_EQ(dialogs.shown[0].icon, tarvel::Dialogs::Icon::Warning);
    }

    // Complete data: no question, only the calendar's name in the log.
    farm->LesAnimaux.purge();
    farm->LesPerennes.purge();
    ScriptedDialogs none;
    LabourCalculation calc = computation(cal);
    EXPECT_TRUE(calc.VerifDonnees());
    EXPECT_EQ(tarvel::errorLog().lines(), std::vector<std::string>{"C"});
}

}  // namespace
