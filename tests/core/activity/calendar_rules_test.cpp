#include "activity/calendar_rules.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/CL_Atelier.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "model/DataSet.h"

using namespace tarvel::activity;

namespace {

const std::array<std::string, 12> kMonths = {"janv.", "févr.", "mars", "avr.", "mai",  "juin",
                                              "juil.", "août",  "sept.", "oct.", "nov.", "déc."};

CL_Periode* period(CL_Calendrier& c, const char* name, int jd, int md, int jf, int mf) {
    auto* p = new CL_Periode;
    p->Nom = name;
    p->JDeb = jd;
    p->MDeb = md;
    p->JFin = jf;
    p->MFin = mf;
    p->CalculDuree();
    c.V_Periode.insNouveau(p);
    return p;
}

PeriodCheckTexts texts() {
    PeriodCheckTexts t;
    t.gridName = "Grille0";
    t.pasNom = "%s nom %d";
    t.carInval = "car %s ligne %d";
    t.pasDeb = "deb %d";
    t.pasFin = "fin %d";
    t.pasHparJour = "hpj %d";
    t.dispoBizarre = "dispo %d";
    t.duree0 = "nulle %d";
    return t;
}

PeriodRow good(int row) { return {row, "Mars", 1, 3, 1, 4, 8.0f, 100}; }

}  // namespace

TEST(CalendarGeneration, MonthsGiveTwelvePeriodsTheLastEndingOnTheFirstOfJanuary) {
    CL_Calendrier c;
    period(c, "Avant", 1, 1, 10, 1);
    appendPeriods(c, PeriodSet::Months, kMonths);
    ASSERT_EQ(c.V_Periode.Nbelt, 13);
    for (int m = 1; m <= 12; ++m) {
        const CL_Periode* p = c.V_Periode[m];
        EXPECT_EQ(p->Nom, kMonths[static_cast<size_t>(m - 1)]);
        EXPECT_EQ(p->No, m);  // after the period already there
        EXPECT_EQ(p->JDeb, 1);
        EXPECT_EQ(p->MDeb, m);
        EXPECT_EQ(p->JFin, 1);
        EXPECT_EQ(p->PcentDispo, 0);
        EXPECT_EQ(p->HpJ, 0.0f);
    }
    const CL_Periode* dec = c.V_Periode[12];
    EXPECT_EQ(dec->MFin, 1);
    EXPECT_EQ(dec->Duree, 31);
    EXPECT_EQ(c.V_Periode[2]->Duree, 28);
}

TEST(CalendarGeneration, HalfMonthsGiveTwentyFourPeriodsTheFirstOfEachMonthFourteenDays) {
    CL_Calendrier c;
    appendPeriods(c, PeriodSet::HalfMonths, kMonths);
    ASSERT_EQ(c.V_Periode.Nbelt, 24);
    EXPECT_EQ(c.V_Periode[0]->Nom, "janv.  1");
    EXPECT_EQ(c.V_Periode[1]->Nom, "janv.  2");
    for (int m = 0; m < 12; ++m) {
        const CL_Periode* first = c.V_Periode[2 * m];
        const CL_Periode* second = c.V_Periode[2 * m + 1];
        EXPECT_EQ(first->Duree, 14) << m;
        EXPECT_EQ(second->JDeb, 15);
        EXPECT_EQ(second->JFin, 1);
        EXPECT_EQ(second->MFin, m == 11 ? 1 : m + 2);
    }
    EXPECT_EQ(c.V_Periode[3]->Duree, 14);   // 15 Feb to 1 Mar
    EXPECT_EQ(c.V_Periode[23]->Duree, 17);  // 15 Dec to 1 Jan
}

TEST(PeriodValues, AvailableDaysEqualToTheLengthMakeAHundredPercentOneMoreIsRefused) {
    CL_Periode p;
    p.JDeb = 1, p.MDeb = 3, p.JFin = 1, p.MFin = 4;
    p.HpJ = 8.0f;
    ASSERT_TRUE(recomputePeriod(p).lengthShown);
    ASSERT_EQ(p.Duree, 31);

    AvailableDays all = setAvailableDays(p, 31.0f);
    EXPECT_EQ(all.percent, 100);
    EXPECT_FALSE(all.above100);
    EXPECT_FLOAT_EQ(p.HDispo, 248.0f);

    AvailableDays more = setAvailableDays(p, 32.0f);
    EXPECT_TRUE(more.above100);
    EXPECT_EQ(p.PcentDispo, 103);
    EXPECT_FLOAT_EQ(p.HDispo, 248.0f);  // left as it was

    // A share that is not exact in binary keeps its integer part: 3 of 10 days is 30 %.
    CL_Periode q;
    q.JDeb = 1, q.MDeb = 1, q.JFin = 11, q.MFin = 1;
    recomputePeriod(q);
    EXPECT_EQ(setAvailableDays(q, 3.0f).percent, 30);
    // Without a length no share is made.
    CL_Periode none;
    EXPECT_EQ(setAvailableDays(none, 5.0f).percent, 0);
}

TEST(PeriodValues, RecomputeShowsWhatIsKnownAndRefusesAZeroLength) {
    CL_Periode p;
    p.JDeb = 5, p.MDeb = 6, p.JFin = 5, p.MFin = 6;
    PeriodCells zero = recomputePeriod(p);
    EXPECT_FALSE(zero.lengthShown);
    EXPECT_EQ(zero.message, kZeroLengthMessage);

    p.JFin = 15;
    p.PcentDispo = 50;
    PeriodCells cells = recomputePeriod(p);
    EXPECT_TRUE(cells.lengthShown);
    EXPECT_TRUE(cells.daysShown);
    EXPECT_FALSE(cells.hoursShown);  // no hours per day yet
    EXPECT_FLOAT_EQ(p.JDispo, 5.0f);

    setAvailabilityPercent(p, 80);
    p.HpJ = 7.5f;
    setAvailabilityPercent(p, 80);
    EXPECT_FLOAT_EQ(p.JDispo, 8.0f);
    EXPECT_FLOAT_EQ(p.HDispo, 60.0f);
}

TEST(PeriodChecks, EachBadRowGivesItsLines) {
    struct Case {
        PeriodRow row;
        std::vector<std::string> lines;
        int nameRow;
    };
    const Case cases[] = {
        {{2, "", 1, 3, 1, 4, 8.0f, 100}, {"Grille0 nom 2"}, 2},
        {{3, "Sem;a+", 1, 3, 1, 4, 8.0f, 100}, {"car ; ligne 3", "car + ligne 3"}, 3},
        {{4, "Fin été 2", 1, 3, 1, 4, 8.0f, 100}, {}, 0},  // blanks and accents are allowed
        {{5, "A", 0, 3, 1, 4, 8.0f, 100}, {"deb 5"}, 0},
        {{6, "A", 1, 3, 1, 0, 8.0f, 100}, {"fin 6"}, 0},
        {{7, "A", 1, 3, 1, 4, 0.0f, 100}, {"hpj 7"}, 0},
        {{8, "A", 1, 3, 1, 4, 8.0f, 0}, {"dispo 8"}, 0},
        {{9, "A", 1, 3, 1, 4, 8.0f, 101}, {"dispo 9"}, 0},
        {{10, "", 0, 0, 0, 0, 0.0f, 0}, {"Grille0 nom 10", "deb 10", "fin 10", "hpj 10", "dispo 10"}, 10},
    };
    for (const Case& c : cases) {
        PeriodCheck check = checkPeriodRows({good(1), c.row}, texts());
        EXPECT_EQ(check.lines, c.lines) << c.row.row;
        EXPECT_EQ(check.nameRow, c.nameRow) << c.row.row;
        EXPECT_FALSE(check.placementRefused);
    }
}

TEST(PeriodChecks, PlacementRefusesAZeroLengthOnlyWhenTheRowsAreRight) {
    PeriodRow zero = {2, "Zero", 5, 5, 5, 5, 8.0f, 100};
    PeriodCheck check = checkPeriodRows({good(1), zero}, texts());
    EXPECT_TRUE(check.lines.empty());
    EXPECT_TRUE(check.placementRefused);
    EXPECT_EQ(check.placementRow, 2);
    EXPECT_EQ(check.placementMessage, "nulle 2");
    EXPECT_FALSE(check.ok());

    // A row with its own problem: its line, and no placement.
    zero.hpj = 0.0f;
    check = checkPeriodRows({good(1), zero}, texts());
    EXPECT_EQ(check.lines, std::vector<std::string>{"hpj 2"});
    EXPECT_FALSE(check.placementRefused);
    EXPECT_TRUE(checkPeriodRows({good(1), good(2)}, texts()).ok());
}

TEST(PeriodPlacement, AnEndBeforeTheStartEndsTheNextYear) {
    // 20 March to 10 March: 355 days, never a negative length.
    PeriodRow longOne = {1, "Long", 20, 3, 10, 3, 8.0f, 100};
    int zero = 0;
    auto placed = placePeriods({longOne}, &zero);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(zero, -1);
    EXPECT_EQ(placed[0].length, 355);
    EXPECT_TRUE(placed[0].endNextYear);
    EXPECT_EQ(placed[0].end, 355);
    // The period's own length says the same.
    CL_Periode p;
    p.JDeb = 20, p.MDeb = 3, p.JFin = 10, p.MFin = 3;
    ASSERT_TRUE(p.CalculDuree());
    EXPECT_EQ(p.Duree, 355);

    // A later period starting before the first one moves a year on.
    PeriodRow jan = {2, "Jan", 1, 1, 1, 2, 8.0f, 100};
    placed = placePeriods({{1, "Mars", 1, 3, 1, 4, 8.0f, 100}, jan});
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[1].start, 365 - 59);
    EXPECT_EQ(placed[1].end, 365 - 59 + 31);
}

TEST(CalendarNames, NewCopyAndRenameRefuseEmptyAndExistingNames) {
    DataSet data;
    CL_Vecteur<CL_Calendrier>& v = data.V_Calendrier;
    CL_Calendrier* chosen = nullptr;
    EXPECT_EQ(storeCalendarName(data, chosen, "  ", CalendarNameMode::New), CalendarNameResult::Empty);
    EXPECT_EQ(storeCalendarName(data, chosen, " Ete ", CalendarNameMode::New), CalendarNameResult::Done);
    ASSERT_EQ(v.Nbelt, 1);
    EXPECT_EQ(chosen, v[0]);
    EXPECT_EQ(chosen->Nom, "Ete");
    chosen->Notes = "notes";
    period(*chosen, "A", 1, 1, 1, 2);
    period(*chosen, "B", 1, 2, 1, 3);

    EXPECT_EQ(storeCalendarName(data, chosen, "Ete", CalendarNameMode::New), CalendarNameResult::AlreadyGiven);
    EXPECT_EQ(storeCalendarName(data, chosen, "Ete", CalendarNameMode::Copy), CalendarNameResult::AlreadyGiven);
    EXPECT_EQ(storeCalendarName(data, chosen, "Ete", CalendarNameMode::Rename), CalendarNameResult::AlreadyGiven);
    EXPECT_EQ(v.Nbelt, 1);

    EXPECT_EQ(storeCalendarName(data, chosen, "Hiver", CalendarNameMode::Copy), CalendarNameResult::Done);
    ASSERT_EQ(v.Nbelt, 2);
    EXPECT_EQ(chosen, v[1]);
    EXPECT_EQ(chosen->No, 1);
    EXPECT_EQ(chosen->Notes, "notes");
    ASSERT_EQ(chosen->V_Periode.Nbelt, 2);
    EXPECT_NE(chosen->V_Periode[0], v[0]->V_Periode[0]);
    EXPECT_EQ(chosen->V_Periode[1]->Nom, "B");
    EXPECT_EQ(chosen->V_Periode[1]->Duree, 28);

    EXPECT_EQ(storeCalendarName(data, chosen, "Automne", CalendarNameMode::Rename), CalendarNameResult::Done);
    EXPECT_EQ(v[1]->Nom, "Automne");
    CL_Calendrier* none = nullptr;
    EXPECT_EQ(storeCalendarName(data, none, "Autre", CalendarNameMode::Rename), CalendarNameResult::NoneChosen);
    // Each name given is a store of calendars, said to the data set; a name refused is none.
    EXPECT_EQ(data.storesOf(tarvel::model::StoreKind::Calendar), 3u);
}

namespace {

// An activity of three phases with a need of one row per period: value 10 x row + column.
std::unique_ptr<CL_Atelier> activityWithNeed(CL_Calendrier& c) {
    auto a = std::make_unique<CL_Atelier>();
    a->NbPhase = 3;
    auto* need = new CL_BesTrav(3, &c);
    for (int i = 0; i < c.V_Periode.Nbelt; ++i)
        for (int j = 0; j < 3; ++j) need->Besoins->MetVal(i, j, static_cast<float>(10 * (i + 1) + j));
    a->V_BesTrav.ins(need);
    return a;
}

}  // namespace

TEST(StoringPeriods, DeletingAMiddlePeriodKeepsTheOtherRowsOnTheirOwnPeriods) {
    CL_Calendrier c, other;
    CL_Periode* a = period(c, "A", 1, 1, 1, 2);
    CL_Periode* b = period(c, "B", 1, 2, 1, 3);
    CL_Periode* d = period(c, "C", 1, 3, 1, 4);
    period(other, "X", 1, 1, 1, 2);
    CL_Vecteur<CL_Atelier> crops, animals;
    crops.ins(activityWithNeed(c).release());
    animals.ins(activityWithNeed(c).release());
    crops.ins(activityWithNeed(other).release());  // another calendar: untouched

    auto* fresh = new CL_Periode;
    fresh->Nom = "D";
    fresh->Flag = 'N';
    b->Flag = 'S';
    followPeriods(c, {a, d, fresh}, {&crops, &animals, nullptr});
    DataSet data;
    refillPeriods(data, c, {a, d, fresh});
    EXPECT_EQ(data.storesOf(tarvel::model::StoreKind::Calendar), 1u);

    ASSERT_EQ(c.V_Periode.Nbelt, 3);
    EXPECT_EQ(c.V_Periode[0], a);
    EXPECT_EQ(c.V_Periode[1], d);
    EXPECT_EQ(c.V_Periode[2], fresh);
    EXPECT_EQ(d->No, 2);
    EXPECT_EQ(fresh->No, 3);  // a new number, never one of the kept periods'
    EXPECT_EQ(fresh->Flag, 'O');
    for (CL_Vecteur<CL_Atelier>* v : {&crops, &animals}) {
        const CL_BesTrav* need = (*v)[0]->V_BesTrav[0];
        ASSERT_EQ(need->Besoins->NbLigne, 3);
        EXPECT_EQ(need->NbPeriodeCal, 3);
        for (int j = 0; j < 3; ++j) {
            EXPECT_EQ(need->Besoins->Val(0, j), 10.0f + j);
            EXPECT_EQ(need->Besoins->Val(1, j), 30.0f + j);  // C's values on C's row
            EXPECT_EQ(need->Besoins->Val(2, j), 0.0f);       // the new period
        }
    }
    CL_Calendrier unused;
    EXPECT_TRUE(calendarInUse(c, {&crops, &animals}));
    EXPECT_TRUE(calendarInUse(other, {&animals, &crops}));
    EXPECT_FALSE(calendarInUse(unused, {&crops, &animals, nullptr}));
    const CL_BesTrav* untouched = crops[1]->V_BesTrav[0];
    EXPECT_EQ(untouched->Besoins->NbLigne, 1);
    EXPECT_EQ(untouched->Besoins->Val(0, 2), 12.0f);
    for (CL_Vecteur<CL_Atelier>* v : {&crops, &animals}) {
        for (CL_Atelier* at : *v) at->V_BesTrav.purge();
        v->purge();
    }
}

TEST(StoringPeriods, NothingDeletedLeavesTheMatricesAsTheyWere) {
    CL_Calendrier c;
    CL_Periode* a = period(c, "A", 1, 1, 1, 2);
    CL_Periode* b = period(c, "B", 1, 2, 1, 3);
    CL_Vecteur<CL_Atelier> crops;
    crops.ins(activityWithNeed(c).release());
    const std::vector<float> before = crops[0]->V_BesTrav[0]->Besoins->Elements;
    followPeriods(c, {a, b}, {&crops});
    DataSet data;
    refillPeriods(data, c, {a, b});
    EXPECT_EQ(crops[0]->V_BesTrav[0]->Besoins->Elements, before);
    EXPECT_EQ(c.V_Periode.Nbelt, 2);
    crops[0]->V_BesTrav.purge();
    crops.purge();
}
