#include <gtest/gtest.h>

#include <string>

#include "model/CL_Calendrier.h"

namespace {

CL_Periode period(int jDeb, int mDeb, int jFin, int mFin) {
    CL_Periode p;
    p.JDeb = jDeb;
    p.MDeb = mDeb;
    p.JFin = jFin;
    p.MFin = mFin;
    return p;
}

TEST(Periode, Defaults) {
    CL_Periode p;
    EXPECT_EQ(p.No, 0);
    EXPECT_EQ(p.Supprimable, 1);
    EXPECT_EQ(p.Flag, ' ');
    EXPECT_EQ(p.Duree, 0);
    EXPECT_EQ(p.HpJ, 0.0f);
    EXPECT_EQ(p.JDispo, 0.0f);
    EXPECT_EQ(p.HDispo, 0.0f);
}

TEST(Periode, CalculDuree) {
    struct Case {
        int jDeb, mDeb, jFin, mFin;
        bool usable;
        int duree;
    } cases[] = {
        {1, 1, 31, 1, true, 30},
        {1, 11, 28, 2, true, 119},    // ends in the next year
        {20, 3, 10, 3, true, 355},    // end before start in the same month: next year too
        {1, 1, 31, 12, true, 364},
        {31, 12, 1, 1, true, 1},
        {1, 2, 1, 3, true, 28},       // 2001 has no 29 February
        {1, 3, 1, 2, true, 337},
        {15, 6, 14, 6, true, 364},
    };
    for (const Case& c : cases) {
        CL_Periode p = period(c.jDeb, c.mDeb, c.jFin, c.mFin);
        std::string message;
        EXPECT_EQ(p.CalculDuree(&message), c.usable) << c.jDeb << "/" << c.mDeb;
        EXPECT_EQ(p.Duree, c.duree) << c.jDeb << "/" << c.mDeb;
        EXPECT_TRUE(message.empty());
    }
}

TEST(Periode, ZeroLengthIsRefusedWithItsMessage) {
    CL_Periode p = period(15, 3, 15, 3);
    std::string message;
    EXPECT_FALSE(p.CalculDuree(&message));
    EXPECT_EQ(p.Duree, 0);
    EXPECT_EQ(message, " La p\xE9riode a une duree nulle");
    EXPECT_FALSE(p.CalculDuree());  // without a place for the message
}

TEST(Periode, MissingOrImpossibleDatesChangeNothing) {
    CL_Periode cases[] = {
        period(1, 0, 31, 1),  period(1, 1, 31, 0),  period(29, 2, 1, 3), period(1, 13, 1, 1),
        period(0, 1, 10, 1),  period(1, 1, 32, 1),  period(31, 4, 1, 5), period(1, -2, 1, 1),
    };
    for (CL_Periode& p : cases) {
        p.Duree = 77;
        std::string message;
        EXPECT_FALSE(p.CalculDuree(&message)) << p.JDeb << "/" << p.MDeb;
        EXPECT_EQ(p.Duree, 77);
        EXPECT_TRUE(message.empty());
    }
}

TEST(Periode, CalculDispo) {
    CL_Periode p = period(1, 1, 31, 1);
    ASSERT_TRUE(p.CalculDuree());
    p.PcentDispo = 50;
    p.HpJ = 8.0f;
    p.CalculDispo();
    EXPECT_EQ(p.JDispo, 15.0f);
    EXPECT_EQ(p.HDispo, 120.0f);

    // 0 % recomputes nothing.
    p.PcentDispo = 0;
    p.Duree = 10;
    p.CalculDispo();
    EXPECT_EQ(p.JDispo, 15.0f);
    EXPECT_EQ(p.HDispo, 120.0f);

    // Without hours per day only the days change.
    p.PcentDispo = 100;
    p.HpJ = 0.0f;
    p.CalculDispo();
    EXPECT_EQ(p.JDispo, 10.0f);
    EXPECT_EQ(p.HDispo, 120.0f);
}

TEST(Periode, CopyIsANewPeriod) {
    CL_Periode src = period(1, 4, 30, 4);
    src.No = 5;
    src.Nom = "Avril";
    src.Supprimable = 0;
    src.Flag = 'M';
    src.PcentDispo = 80;
    src.HpJ = 7.5f;
    src.CalculDuree();
    src.CalculDispo();
    CL_Periode copy(src);
    EXPECT_EQ(copy.No, 0);
    EXPECT_EQ(copy.Supprimable, 1);
    EXPECT_EQ(copy.Flag, ' ');
    EXPECT_EQ(copy.Nom, "Avril");
    EXPECT_EQ(copy.Duree, 29);
    EXPECT_EQ(copy.JDispo, src.JDispo);
    EXPECT_EQ(copy.HDispo, src.HDispo);
}

TEST(Calendrier, CopyOwnsItsPeriodsAndKeepsTheirNumbers) {
    CL_Calendrier src;
    EXPECT_EQ(src.Supprimable, 1);
    EXPECT_EQ(src.V_Periode.Nbelt, 0);
    src.No = 3;
    src.Nom = "Céréales";
    src.Notes = "deux périodes";
    src.Supprimable = 0;
    for (const char* name : {"P1", "P2", "P3"}) {
        auto* p = new CL_Periode(period(1, 1, 1, 2));
        p->Nom = name;
        src.V_Periode.insNouveau(p);
    }
    src.V_Periode.supNo(1);

    auto* copy = new CL_Calendrier(src);
    EXPECT_EQ(copy->No, 0);
    EXPECT_EQ(copy->Supprimable, 1);
    EXPECT_EQ(copy->Nom, src.Nom);
    EXPECT_EQ(copy->Notes, src.Notes);
    ASSERT_EQ(copy->V_Periode.Nbelt, 2);
    EXPECT_EQ(copy->V_Periode.NoX, 3);
    EXPECT_EQ(copy->V_Periode[0]->No, 0);
    EXPECT_EQ(copy->V_Periode[1]->No, 2);
    EXPECT_EQ(copy->V_Periode[1]->Nom, "P3");
    EXPECT_NE(copy->V_Periode[0], src.V_Periode[0]);

    copy->V_Periode[0]->JFin = 20;
    delete copy;
    EXPECT_EQ(src.V_Periode[0]->JFin, 1);
}

}  // namespace
