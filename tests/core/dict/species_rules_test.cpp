#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict/species_rules.h"
#include "model/DataSet.h"

namespace {

using namespace tarvel::dict;
using K = SpeciesRowIssue::Kind;

SpeciesRow row(std::string name, std::string deb, std::string dur, std::vector<std::string> phases) {
    SpeciesRow r;
    r.name = std::move(name);
    r.debAmor = std::move(deb);
    r.durAmor = std::move(dur);
    for (size_t i = 0; i < phases.size(); ++i) r.phases[i] = phases[i];
    return r;
}

std::vector<K> kinds(const std::vector<SpeciesRowIssue>& issues) {
    std::vector<K> out;
    for (const auto& i : issues) out.push_back(i.kind);
    return out;
}

TEST(SpeciesRows, ChecksInOrderAndCorrectsWhatTheyMay) {
    struct Case {
        SpeciesRow r;
        std::vector<K> expected;
        bool fails;
    };
    std::vector<Case> cases = {
        {row("Pommier", "3", "", {}), {K::Dur100, K::MisA1}, false},
        {row("Pommier", "3", "20", {"1", "4", "4"}), {K::Incoherent}, true},
        {row("Pommier", "3", "20", {"1", "5", "3", "2"}), {K::Incoherent, K::Incoherent}, true},
        {row("", "", "20", {"1", "2"}), {K::PasEsp, K::PasDebAmor}, true},
        {row("Vigne", "2", "25", {"1", "3", "8"}), {}, false},
    };
    for (auto& c : cases) {
        auto issues = checkSpeciesRow(c.r);
        EXPECT_EQ(kinds(issues), c.expected) << c.r.name;
        bool fails = false;
        for (const auto& i : issues) fails = fails || i.fails;
        EXPECT_EQ(fails, c.fails) << c.r.name;
    }
    SpeciesRow r = row("Pommier", "3", "", {});
    checkSpeciesRow(r);
    EXPECT_EQ(r.durAmor, "100");
    EXPECT_EQ(r.phases[0], "1");
    DataSet scratch;
    CL_Espece e;
    readSpeciesRow(scratch, r, e);
    EXPECT_EQ(e.DurAmor, 100);
    EXPECT_EQ(e.NbPhase, 1);
}

TEST(SpeciesRows, ReadingTruncatesAndStopsAtTheFirstEmptyCell) {
    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back(std::to_string(i));
    DataSet scratch;
    CL_Espece e;
    readSpeciesRow(scratch, row("Cacaoyer", "4.9", "-2.5", twenty), e);
    EXPECT_EQ(e.DebAmor, 4);
    EXPECT_EQ(e.DurAmor, -2);
    EXPECT_EQ(e.NbPhase, 20);
    EXPECT_EQ(e.Phase[19], 20);
    EXPECT_EQ(e.Phase[20], 0);

    readSpeciesRow(scratch, row("Cacaoyer", "1", "1", {"1", "2.7", "", "9"}), e);
    EXPECT_EQ(e.Phase[1], 2);
    EXPECT_EQ(e.Phase[3], 0);  // after the first empty cell
    EXPECT_EQ(e.NbPhase, 2);
    EXPECT_EQ(wholePart("abc"), 0);
    EXPECT_EQ(wholePart("1e30"), 0);
}

class SpeciesManagerRules : public ::testing::Test {
protected:
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override { programDataSet().reset(); }
};

TEST_F(SpeciesManagerRules, NewPerennialFollowsItsSpeciesAndCopiesTakeTheirActivities) {
    auto* pommier = new CL_Espece;
    pommier->Nom = "Pommier";
    pommier->DebAmor = 3;
    pommier->DurAmor = 15;
    pommier->Phase[0] = 1;
    pommier->Phase[1] = 4;
    pommier->NbPhase = 2;
    V_Espece.insNouveau(pommier);

    CL_Atelier* golden = createPerennial(programDataSet(), " Golden ", pommier);
    ASSERT_NE(golden, nullptr);
    EXPECT_EQ(golden->Nom, "Golden");
    EXPECT_EQ(golden->Nature, 16);
    EXPECT_EQ(golden->NoEspece, pommier->No);
    EXPECT_EQ(golden->DebAmor, 3);
    EXPECT_EQ(golden->DurAmor, 15);
    EXPECT_EQ(golden->NbPhase, 3);
    EXPECT_FALSE(periodsOutOfStep(*golden));
    EXPECT_EQ(createPerennial(programDataSet(), "Golden", pommier), nullptr);
    createPerennial(programDataSet(), "Gala", pommier);

    EXPECT_EQ(copySpecies(programDataSet(), pommier, "Pommier"), nullptr);
    EXPECT_EQ(V_Perenne.Nbelt, 2);
    CL_Espece* bio = copySpecies(programDataSet(), pommier, "Pommier bio");
    ASSERT_NE(bio, nullptr);
    EXPECT_EQ(bio->Phase[1], 4);
    ASSERT_EQ(V_Perenne.Nbelt, 4);
    EXPECT_EQ(V_Perenne[2]->Nom, "Golden");
    EXPECT_EQ(V_Perenne[2]->Espece, bio);
    EXPECT_EQ(V_Perenne[2]->NoEspece, bio->No);
    EXPECT_EQ(V_Perenne[0]->Espece, pommier);

    pommier->Phase[2] = 8;
    pommier->NbPhase = 3;
    EXPECT_TRUE(periodsOutOfStep(*golden));
}

}  // namespace
