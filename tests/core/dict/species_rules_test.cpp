#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dict/species_rules.h"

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
    CL_Espece e;
    readSpeciesRow(r, e);
    EXPECT_EQ(e.DurAmor, 100);
    EXPECT_EQ(e.NbPhase, 1);
}

TEST(SpeciesRows, ReadingTruncatesAndStopsAtTheFirstEmptyCell) {
    std::vector<std::string> twenty;
    for (int i = 1; i <= 20; ++i) twenty.push_back(std::to_string(i));
    CL_Espece e;
    readSpeciesRow(row("Cacaoyer", "4.9", "-2.5", twenty), e);
    EXPECT_EQ(e.DebAmor, 4);
    EXPECT_EQ(e.DurAmor, -2);
    EXPECT_EQ(e.NbPhase, 20);
    EXPECT_EQ(e.Phase[19], 20);
    EXPECT_EQ(e.Phase[20], 0);

    readSpeciesRow(row("Cacaoyer", "1", "1", {"1", "2.7", "", "9"}), e);
    EXPECT_EQ(e.Phase[1], 2);
    EXPECT_EQ(e.Phase[3], 0);  // after the first empty cell
    EXPECT_EQ(e.NbPhase, 2);
    EXPECT_EQ(wholePart("abc"), 0);
    EXPECT_EQ(wholePart("1e30"), 0);
}

}  // namespace
