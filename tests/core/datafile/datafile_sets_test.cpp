#include <gtest/gtest.h>

#include <string>

#include "common/error_log.h"
#include "datafile_fixture.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Frequence.h"
#include "model/CL_Item.h"
#include "model/CL_NewPop.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "datafile/datafile_records.h"
#include "datafile/datafile_sections.h"

using tarvel::io::BinaryReader;
using tarvel::io::BinaryWriter;
namespace df = tarvel::datafile;

namespace {

using datafile_fixture::getI32;
using ReadOutcome = datafile_fixture::SectionRead;

std::string writeSetsBytes() { return datafile_fixture::writeSection(df::writeSetsAndClosing); }

ReadOutcome readSetsBytes(const std::string& bytes, tarvel::ErrorLog* log = nullptr) {
    return datafile_fixture::readSection(df::readSetsAndClosing, bytes, log);
}

// What the farms section and the global data give the sets: farms and a variable.
void addFarm(int no) {
    auto* farm = new CL_Agriculteur;
    farm->No = no;
    V_Agriculteur.ins(farm);
}

void addVariable(int no) {
    auto* v = new CL_Item;
    v->No = no;
    v->Nom = "Pluie";
    V_Variable.ins(v);
}

void restoreContext() {
    addFarm(3);
    addFarm(7);
    addVariable(0);
}

CL_Ensemble* addSet(int no, const char* nom) {
    auto* s = new CL_Ensemble;
    s->No = no;
    s->Nom = nom;
    V_Ensemble.ins(s);
    return s;
}

// A population-scenario set block written by hand.
void writeSetBlock(BinaryWriter& w, const char* setName, int setNo, int ownNo, int farmTypes) {
    w.text(setName);
    w.i32(setNo);
    w.i32(1);  // one scenario
    w.text("Scénario");
    w.i32(ownNo);
    w.i32(farmTypes);
    for (int k = 0; k < farmTypes; ++k) {
        w.i32(k);
        w.f32(5.0f + k);
        w.f32(20.0f);
        w.i32(1);
        w.i32(999);
        w.f32(3.0f);
        w.f32(0.0f);
    }
}

// The bytes of the current sets and file's text, without the closing 0.
std::string prefixWithoutBlocks() {
    std::string bytes = writeSetsBytes();
    return bytes.substr(0, bytes.size() - 4);
}

void writeVariableTrendBlock(BinaryWriter& w) {
    auto* t = new CL_Tendance;
    t->No = 4;
    t->Nom = "Pluie forte";
    auto* d = new CL_Delta;
    d->NoItem = 0;
    t->Lines->ins(d);
    CL_Vecteur<CL_Tendance> trends;
    trends.ins(t);
    w.i32(119);
    df::writeTrendVector(w, trends);
    df::writeTrendVector(w, CL_Vecteur<CL_Tendance>());
    trends.purge();
}

class DataFileSets : public ::testing::Test {
protected:
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override { programDataSet().reset(); }
};

TEST_F(DataFileSets, RoundTripKeepsEveryStoredField) {
    datafile_fixture::buildRichSetsData();
    std::string before = datafile_fixture::dumpSetsData();
    std::string bytes = writeSetsBytes();
    programDataSet().reset();
    restoreContext();
    ReadOutcome read = readSetsBytes(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.atEnd);
    EXPECT_EQ(datafile_fixture::dumpSetsData(), before);

    ASSERT_NE(EnsembleEnCours, nullptr);
    EXPECT_EQ(EnsembleEnCours->No, 2);
    const CL_Ensemble* coteaux = V_Ensemble.trouve(2);
    // Lines are numbered anew up to the stored NoX (2), which the set keeps.
    ASSERT_EQ(coteaux->LesAgriEff.Nbelt, 2);
    EXPECT_EQ(coteaux->LesAgriEff[0]->No, 0);
    EXPECT_EQ(coteaux->LesAgriEff[1]->No, 1);
    EXPECT_EQ(coteaux->LesAgriEff.NoX, 2);
    // Variants are numbers until the links are rebuilt.
    EXPECT_EQ(coteaux->LstVariante[0]->Ensemble, nullptr);
    // Each farm type takes the farm of the set's line at its position, by number.
    const CL_NewPop* pop = coteaux->LesNewPop[1];
    EXPECT_EQ(pop->Ensemble, coteaux);
    EXPECT_EQ(pop->LstAgri[0]->Agri, V_Agriculteur.trouve(7));
    EXPECT_EQ(pop->LstAgri[1]->Agri, V_Agriculteur.trouve(3));
    EXPECT_EQ(V_TendVar[0]->Lines->trouve(0)->Item, V_Variable.trouve(0));
}

TEST_F(DataFileSets, EmptyDataEndsWithTheTextAndTheClosingZero) {
    std::string bytes = writeSetsBytes();
    BinaryWriter expected;
    expected.i32(0);   // no set
    expected.i32(0);   // NoX
    expected.i32(-1);  // no current set
    expected.text("");
    expected.i32(0);   // the closing 0
    EXPECT_EQ(bytes, expected.bytes());
    EXPECT_EQ(bytes.size(), 21u);
    ASSERT_TRUE(readSetsBytes(bytes).ok);
    EXPECT_EQ(EnsembleEnCours, nullptr);
}

TEST_F(DataFileSets, BlocksAreWrittenOnlyWhenTheyHoldSomething) {
    datafile_fixture::buildRichSetsData();
    std::string bytes = writeSetsBytes();
    size_t tags = bytes.find("Fichier de démonstration") + std::string("Fichier de démonstration").size() + 1;
    // Only the second set has scenarios: one set block, its own.
    EXPECT_EQ(getI32(bytes, tags), 500);
    EXPECT_EQ(getI32(bytes, tags + 4), 1);
    EXPECT_EQ(getI32(bytes, tags + 8), 7);  // "Coteaux"
    EXPECT_EQ(bytes.substr(tags + 12, 7), "Coteaux");
    EXPECT_EQ(getI32(bytes, bytes.size() - 4), 0);

    // Frequency tables without chosen elements: the count 0, then the tables.
    programDataSet().Document.SimulatedElements.clear();
    V_Ensemble.trouve(2)->LesNewPop.clear();
    V_TendVar.purge();
    V_ScenVar.purge();
    bytes = writeSetsBytes();
    EXPECT_EQ(getI32(bytes, tags), 4);
    EXPECT_EQ(getI32(bytes, tags + 4), 0);
    EXPECT_EQ(getI32(bytes, tags + 8), 2);

    // Chosen elements without a table are not stored: no block at all.
    programDataSet().Document.SimulatedElements = {5};
    programDataSet().Document.Frequences.clear();
    bytes = writeSetsBytes();
    EXPECT_EQ(bytes.size(), tags + 4);
    EXPECT_EQ(getI32(bytes, tags), 0);

    // One non-empty vector of variable trends is enough for the block.
    auto* s = new CL_Tendance;
    V_ScenVar.ins(s);
    bytes = writeSetsBytes();
    EXPECT_EQ(getI32(bytes, tags), 119);
}

TEST_F(DataFileSets, UnknownTagEndsTheBlocksKeepingWhatWasRead) {
    addSet(0, "Plaine");
    addVariable(0);
    std::string prefix = prefixWithoutBlocks();

    BinaryWriter tail;
    writeVariableTrendBlock(tail);
    tail.i32(7);
    tail.raw("garbage", 7);
    ReadOutcome out = readSetsBytes(prefix + tail.bytes());
    ASSERT_TRUE(out.ok) << out.error;
    ASSERT_EQ(V_TendVar.Nbelt, 1);
    EXPECT_EQ(V_TendVar[0]->Nom, "Pluie forte");
    EXPECT_EQ(V_Ensemble.Nbelt, 1);

    // A block after the unknown tag is not read.
    BinaryWriter later;
    later.i32(7);
    writeVariableTrendBlock(later);
    later.i32(0);
    V_TendVar.purge();
    ASSERT_TRUE(readSetsBytes(prefix + later.bytes()).ok);
    EXPECT_EQ(V_TendVar.Nbelt, 0);
}

TEST_F(DataFileSets, BlocksAreReadInAnyOrder) {
    addVariable(0);
    datafile_fixture::buildRichSetsData();
    std::string full = writeSetsBytes();
    std::string expected = datafile_fixture::dumpSetsData();
    // Reorder: 119 first, then 4, then 500, taken from a written file.
    programDataSet().reset();
    restoreContext();
    ASSERT_TRUE(readSetsBytes(full).ok);

    CL_Vecteur<CL_Tendance>& tv = V_TendVar;
    BinaryWriter trends;
    trends.i32(119);
    df::writeTrendVector(trends, tv);
    df::writeTrendVector(trends, V_ScenVar);
    size_t tags = full.find("Fichier de démonstration") + std::string("Fichier de démonstration").size() + 1;
    std::string blocks = full.substr(tags, full.size() - 4 - tags);
    std::string trendBytes = trends.bytes();
    ASSERT_EQ(blocks.substr(blocks.size() - trendBytes.size()), trendBytes);
    std::string reordered = full.substr(0, tags) + trendBytes +
                            blocks.substr(0, blocks.size() - trendBytes.size()) + full.substr(full.size() - 4);
    programDataSet().reset();
    restoreContext();
    ASSERT_TRUE(readSetsBytes(reordered).ok);
    EXPECT_EQ(datafile_fixture::dumpSetsData(), expected);
}

TEST_F(DataFileSets, PopulationBlockOfAMissingSetIsReadWholeAndDiscarded) {
    CL_Ensemble* plaine = addSet(0, "Plaine");
    addSet(4, "Vallée");
    addVariable(0);
    std::string prefix = prefixWithoutBlocks();

    struct Case {
        const char* name;
        int setNo;
        int ownNo;
        const char* boundTo;  // null: discarded
    } cases[] = {
        {"Disparu", 9, 9, nullptr},     // neither name nor number
        {"Disparu", 9, 0, nullptr},     // the scenario's own number does not save the block
        {"Inconnu", 4, 4, "Vallée"},    // by number
        {"Plaine", 4, 0, "Plaine"},     // by name first
        {"Plaine", 0, 12, "Plaine"},    // own number names no set: the block's set
        {"Vallée", 4, 0, "Plaine"},     // the scenario's own set
    };
    for (const Case& k : cases) {
        BinaryWriter tail;
        tail.i32(500);
        tail.i32(1);
        writeSetBlock(tail, k.name, k.setNo, k.ownNo, 2);
        writeVariableTrendBlock(tail);
        tail.i32(0);
        for (CL_Ensemble* s : V_Ensemble) s->LesNewPop.clear();
        tarvel::ErrorLog log;
        ReadOutcome out = readSetsBytes(prefix + tail.bytes(), &log);
        ASSERT_TRUE(out.ok) << out.error;
        EXPECT_TRUE(out.atEnd) << k.name;
        // The blocks after it are read from the right place.
        ASSERT_EQ(V_TendVar.Nbelt, 1) << k.name;
        plaine = V_Ensemble.trouve(0);
        CL_Ensemble* vallee = V_Ensemble.trouve(4);
        int scenarios = plaine->LesNewPop.Count() + vallee->LesNewPop.Count();
        if (!k.boundTo) {
            EXPECT_EQ(scenarios, 0) << k.name;
            EXPECT_TRUE(out.showLog) << k.name;
            ASSERT_EQ(log.lines().size(), 1u) << k.name;
            EXPECT_NE(log.lines()[0].find(k.name), std::string::npos);
        } else {
            CL_Ensemble* target = V_Ensemble.trouveNom(k.boundTo);
            ASSERT_EQ(scenarios, 1) << k.name;
            ASSERT_EQ(target->LesNewPop.Count(), 1) << k.name;
            const CL_NewPop* pop = target->LesNewPop[0];
            EXPECT_EQ(pop->Ensemble, target);
            // The set has no farm lines: no stored type pairs with one, said in one line.
            EXPECT_EQ(pop->LstAgri.Count(), 0);
            EXPECT_EQ(log.lines().size(), 1u) << k.name;
            EXPECT_TRUE(out.showLog) << k.name;
        }
    }
}

TEST_F(DataFileSets, PopulationBlockWithoutAnySetIsSkipped) {
    addVariable(0);
    std::string prefix = prefixWithoutBlocks();
    BinaryWriter tail;
    tail.i32(500);
    tail.i32(1);
    writeSetBlock(tail, "Plaine", 0, 0, 1);
    writeVariableTrendBlock(tail);
    tail.i32(0);
    tarvel::ErrorLog log;
    ReadOutcome out = readSetsBytes(prefix + tail.bytes(), &log);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_EQ(V_TendVar.Nbelt, 1);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(DataFileSets, CurrentSetByNumber) {
    addSet(0, "Plaine");
    addSet(5, "Vallée");
    for (int stored : {-1, 0, 5, 3}) {
        EnsembleEnCours = nullptr;
        std::string bytes = writeSetsBytes();
        size_t at = 8 + 2 * (4 + 11 + 5 + 8 + 4);  // header and the two sets
        bytes.replace(at, 4, std::string(reinterpret_cast<const char*>(&stored), 4));
        ASSERT_TRUE(readSetsBytes(bytes).ok) << stored;
        if (stored == 0 || stored == 5) {
            ASSERT_NE(EnsembleEnCours, nullptr);
            EXPECT_EQ(EnsembleEnCours->No, stored);
        } else {
            EXPECT_EQ(EnsembleEnCours, nullptr) << stored;
        }
    }
}

TEST_F(DataFileSets, TruncatedDataFailsCleanlyAtEveryCut) {
    datafile_fixture::buildRichSetsData();
    std::string bytes = writeSetsBytes();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        programDataSet().reset();
        restoreContext();
        BinaryReader r(bytes.data(), cut);
        df::ReadContext ctx(programDataSet());
        EXPECT_FALSE(df::readSetsAndClosing(r, ctx)) << cut;
        EXPECT_FALSE(r.error().empty()) << cut;
    }
}

TEST_F(DataFileSets, DamagedCountsFailCleanly) {
    datafile_fixture::buildRichSetsData();
    const std::string good = writeSetsBytes();
    size_t tags = good.find("Fichier de démonstration") + std::string("Fichier de démonstration").size() + 1;
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
    } cases[] = {
        {"set count", 0, 100000000},
        {"set blocks", tags + 4, 0x7FFFFFFF},
        {"scenario count", tags + 4 + 4 + 12 + 4, -5},
    };
    for (const Case& k : cases) {
        std::string bytes = good;
        bytes.replace(k.at, 4, std::string(reinterpret_cast<const char*>(&k.value), 4));
        programDataSet().reset();
        restoreContext();
        ReadOutcome out = readSetsBytes(bytes);
        EXPECT_FALSE(out.ok) << k.what;
        EXPECT_FALSE(out.error.empty()) << k.what;
    }
}

}  // namespace

namespace {

CL_Tendance* scenarioWithLines(CL_Vecteur<CL_Tendance>& v, int no, int lines) {
    auto* t = new CL_Tendance;
    t->No = no;
    t->Nom = "Scenario " + std::to_string(no);
    for (int k = 0; k < lines; ++k) t->Lines->insNouveau(new CL_Delta);
    v.ins(t);
    return t;
}

// The letter probabilities of scenario lines are kept through a write and a read,
// in a block of their own that a file without probabilities does not carry.
TEST(ScenarioProbabilities, SurviveAWriteAndARead) {
    programDataSet().reset();
    CL_Tendance* prices = scenarioWithLines(V_ScenPrixProd, 3, 2);
    CL_Tendance* vars = scenarioWithLines(V_ScenVar, 0, 1);
    auto* variable = new CL_Item;
    variable->Nom = "SAU";
    V_Variable.insNouveau(variable);
    (*vars->Lines)[0]->Item = variable;
    (*vars->Lines)[0]->NoItem = variable->No;
    std::string noProbabilities = writeSetsBytes();
    (*prices->Lines)[1]->Proba[0] = 30;
    (*prices->Lines)[1]->Proba[9] = 70;
    (*vars->Lines)[0]->Proba[4] = 100;
    std::string bytes = writeSetsBytes();
    // The block comes last, just before the closing 0, and only when there are probabilities.
    ASSERT_GT(bytes.size(), noProbabilities.size());
    EXPECT_EQ(bytes.substr(0, noProbabilities.size() - 4),
              noProbabilities.substr(0, noProbabilities.size() - 4));
    EXPECT_EQ(getI32(bytes, noProbabilities.size() - 4), 600);

    for (CL_Delta* d : *prices->Lines) std::fill(d->Proba, d->Proba + 10, 0.0f);
    std::fill((*vars->Lines)[0]->Proba, (*vars->Lines)[0]->Proba + 10, 0.0f);
    // Only the scenario vectors read by other sections stay as they are; the
    // variable scenarios come back from their own block.
    ReadOutcome out = readSetsBytes(bytes);
    ASSERT_TRUE(out.ok) << out.error;
    EXPECT_TRUE(out.atEnd);
    EXPECT_EQ((*prices->Lines)[0]->Proba[0], 0);
    EXPECT_EQ((*prices->Lines)[1]->Proba[0], 30);
    EXPECT_EQ((*prices->Lines)[1]->Proba[9], 70);
    ASSERT_EQ(V_ScenVar.Nbelt, 1);
    ASSERT_EQ(V_ScenVar[0]->Lines->Nbelt, 1);
    EXPECT_EQ((*V_ScenVar[0]->Lines)[0]->Proba[4], 100);

    // A scenario that is gone: its probabilities are read and dropped.
    V_ScenPrixProd.purge();
    out = readSetsBytes(bytes);
    EXPECT_TRUE(out.ok) << out.error;
    EXPECT_TRUE(out.atEnd);

    // Cut anywhere in the block: refused, never read past the end.
    for (size_t cut = noProbabilities.size(); cut < bytes.size(); cut += 7)
        EXPECT_FALSE(readSetsBytes(bytes.substr(0, cut)).ok) << cut;
    programDataSet().reset();
}

}  // namespace
