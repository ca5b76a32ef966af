#include <gtest/gtest.h>

#include "common/error_log.h"
#include "datafile_fixture.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_NewPop.h"
#include "model/DataSet.h"
#include "datafile/datafile_sections.h"
#include "sets/population.h"

namespace {

namespace df = tarvel::datafile;
using namespace tarvel::sets;

class PopulationBlock : public ::testing::Test {
protected:
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override { programDataSet().reset(); }

    static void addFarms() {
        for (int no : {3, 7}) {
            auto* farm = new CL_Agriculteur;
            farm->No = no;
            V_Agriculteur.ins(farm);
        }
    }
};

// A scenario made and edited in memory comes back from the file as the matrix
// left it: first-year values and transitions, stay first; no crops.
TEST_F(PopulationBlock, EditedScenarioRoundTripsThroughTheFile) {
    addFarms();
    auto* set = new CL_Ensemble;
    set->No = 4;
    set->Nom = "Plaine";
    V_Ensemble.ins(set);
    for (int no : {7, 3}) {
        auto* line = new CL_AgriEff(V_Agriculteur.trouve(no));
        line->N_X[0] = no * 2;
        set->LesAgriEff.insNouveau(line);
    }
    CL_NewPop& made = CreerNewPop(*set, "Croissance");
    made.LstAgri[0]->SurfUnitaire[0] = 42.5f;
    TransitionMatrix m(made);
    m.setTransition(0, m.disparuColumn(), 12.5f, 2);
    m.setTransition(0, 1, 12.5f, 8);
    m.setTransition(1, 0, 3, 4);
    m.LireMatrice();

    std::string bytes = datafile_fixture::writeSection(df::writeSetsAndClosing);
    programDataSet().reset();
    addFarms();
    datafile_fixture::SectionRead read = datafile_fixture::readSection(df::readSetsAndClosing, bytes);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.atEnd);

    const CL_Ensemble* back = V_Ensemble.trouve(4);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->LesNewPop.Count(), 1);
    const CL_NewPop* pop = back->LesNewPop[0];
    EXPECT_EQ(pop->Nom, "Croissance");
    ASSERT_EQ(pop->LstAgri.Count(), 2);
    const CL_Agri& first = *pop->LstAgri[0];
    EXPECT_EQ(first.Agri, V_Agriculteur.trouve(7));
    EXPECT_EQ(first.Effectif[0], 14);
    EXPECT_EQ(first.SurfUnitaire[0], 42.5f);
    EXPECT_TRUE(first.LstCulture.empty());
    struct Expected {
        int dest;
        float eff, surf;
    };
    const Expected rows[2][3] = {{{0, 75, 90}, {1, 12.5f, 8}, {CL_Suite::Disparu, 12.5f, 2}},
                                 {{1, 97, 96}, {0, 3, 4}, {0, 0, 0}}};
    const int counts[2] = {3, 2};
    for (int i = 0; i < 2; ++i) {
        const OwnedList<CL_Suite>& list = pop->LstAgri[i]->LstSuite;
        ASSERT_EQ(list.Count(), counts[i]);
        for (int k = 0; k < counts[i]; ++k) {
            SCOPED_TRACE(testing::Message() << i << "/" << k);
            EXPECT_EQ(list[k]->NoDest, rows[i][k].dest);
            EXPECT_EQ(list[k]->PcentEff, rows[i][k].eff);
            EXPECT_EQ(list[k]->PcentSurf, rows[i][k].surf);
        }
    }
}

// A set whose lines changed since its scenario was made: the stored types pair
// with the set's lines in order, up to the smaller count; the transitions towards
// a type left over are dropped ("Disparu" stays), said in one log line.
TEST_F(PopulationBlock, StoredTypesPairWithTheSetsLinesUpToTheSmallerCount) {
    struct Case {
        int linesAtStore;  // the set's lines when the file is written (the scenario has 2 types)
        int types;         // types read back
        int firstTypeTransitions;
        size_t logLines;
    };
    for (const Case c : {Case{1, 1, 2, 1}, Case{2, 2, 3, 0}, Case{3, 2, 3, 0}}) {
        SCOPED_TRACE(c.linesAtStore);
        programDataSet().reset();
        addFarms();
        auto* set = new CL_Ensemble;
        set->No = 4;
        set->Nom = "Plaine";
        V_Ensemble.ins(set);
        for (int no : {7, 3}) set->LesAgriEff.insNouveau(new CL_AgriEff(V_Agriculteur.trouve(no)));
        CL_NewPop& made = CreerNewPop(*set, "Croissance");
        TransitionMatrix m(made);
        m.setTransition(0, 1, 10, 20);
        m.setTransition(0, m.disparuColumn(), 5, 5);
        m.setTransition(1, 0, 30, 30);
        m.LireMatrice();
        if (c.linesAtStore < 2) set->LesAgriEff.sup(set->LesAgriEff[1]);
        if (c.linesAtStore > 2) set->LesAgriEff.insNouveau(new CL_AgriEff(V_Agriculteur.trouve(3)));

        const std::string bytes = datafile_fixture::writeSection(df::writeSetsAndClosing);
        programDataSet().reset();
        addFarms();
        tarvel::ErrorLog log;
        datafile_fixture::SectionRead read = datafile_fixture::readSection(df::readSetsAndClosing, bytes, &log);
        ASSERT_TRUE(read.ok) << read.error;
        EXPECT_TRUE(read.atEnd);
        const CL_Ensemble* back = V_Ensemble.trouve(4);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->LesNewPop.Count(), 1);
        const CL_NewPop& pop = *back->LesNewPop[0];
        ASSERT_EQ(pop.LstAgri.Count(), c.types);
        EXPECT_EQ(pop.LstAgri[0]->Agri, V_Agriculteur.trouve(7));
        const OwnedList<CL_Suite>& first = pop.LstAgri[0]->LstSuite;
        ASSERT_EQ(first.Count(), c.firstTypeTransitions);
        EXPECT_EQ(first[0]->NoDest, 0);
        EXPECT_EQ(first[first.Count() - 1]->NoDest, CL_Suite::Disparu);
        EXPECT_EQ(log.lines().size(), c.logLines);
        EXPECT_EQ(read.showLog, c.logLines > 0);
        if (!log.lines().empty()) {
            EXPECT_NE(log.lines()[0].find("Croissance"), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find("Plaine"), std::string::npos) << log.lines()[0];
        }
        // What was read makes a matrix whose rows hold their own types only.
        TransitionMatrix again(*back->LesNewPop[0]);
        EXPECT_EQ(again.dropped(), 0);
    }
}

}  // namespace
