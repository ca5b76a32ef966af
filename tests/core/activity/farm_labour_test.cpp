#include <gtest/gtest.h>

#include "core/calc/farm_calculation_fixture.h"
#include "model/CL_BesTrav.h"
#include "model/CL_Calendrier.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace tarvel::calc;

class FarmLabour : public FarmCalculationTest {
protected:
    CL_Calendrier* calendar(int jd, int md, int jf, int mf) {
        auto* c = new CL_Calendrier;
        c->Nom = "Hiver";
        auto* p = new CL_Periode;
        p->JDeb = jd;
        p->MDeb = md;
        p->JFin = jf;
        p->MFin = mf;
        p->HDispo = 100;
        c->V_Periode.insNouveau(p);
        V_Calendrier.insNouveau(c);
        return c;
    }
};

TEST_F(FarmLabour, EveryCalculationGivesTheCalendarsTheFarmsYearlyNeeds) {
    CL_Atelier* crop = activity(V_Culture, "Blé tendre", 15, 3);
    cropRow(crop, {10, 10, 12, 0, 0, 0, 0, 0, 0, 8});
    CL_Calendrier* cal = calendar(1, 11, 1, 2);  // November to February
    auto* need = new CL_BesTrav(3, cal);
    need->Besoins->MetVal(0, 1, 2);  // 2 hours a hectare in the crop's year
    crop->V_BesTrav.ins(need);
    bool told = false;
    farmCalculationHooks().labour = [&](CL_Agriculteur& f) {
        EXPECT_EQ(&f, farm);
        // The totals are ready when the window is told.
        EXPECT_EQ(cal->BesoinAnnuel[2], 24.0f);
        told = true;
    };
    CalculAgri(*farm);
    EXPECT_TRUE(told);
    EXPECT_EQ(cal->Flag, 'O');
    EXPECT_TRUE(near(tenOf(cal->BesoinAnnuel), {20, 20, 24, 0, 0, 0, 0, 0, 0, 16}));

    farmCalculationHooks().labour = nullptr;
    // Another farm without the crop: its own totals replace them.
    farm->Assolement.purge();
    CalculAgri(*farm);
    EXPECT_TRUE(near(tenOf(cal->BesoinAnnuel), Years(10, 0)));
}

TEST_F(FarmLabour, APeriodOfNoLengthIsToldOnceOverManyCalculations) {
    calendar(3, 4, 3, 4);
    ScriptedDialogs dialogs;
    dialogs.then(tarvel::Dialogs::Answer::Ok);
    for (int run = 0; run < 3; ++run) CalculAgri(*farm);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, " La période n° 1 a une duree nulle");
    EXPECT_EQ(V_Calendrier[0]->Flag, 'N');
}

}  // namespace
