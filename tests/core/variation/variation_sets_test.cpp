#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Tendance.h"
#include "model/DataSet.h"
#include "variation/variation_sets.h"

using namespace tarvel::variation;

namespace {

CL_Tendance* addSet(CL_Vecteur<CL_Tendance>& v, const std::string& name) {
    auto* t = new CL_Tendance;
    t->Nom = name;
    v.insNouveau(t);
    return t;
}

}  // namespace

TEST(VariationVectors, TwelveDistinctVectorsEachFoundByItsCodes) {
    // Member pointers have no order: distinct by the vectors they name in one data set.
    DataSet d;
    std::set<const CL_Vecteur<CL_Tendance>*> vectors;
    std::set<std::tuple<int, int, int>> codes;
    for (const VariationVector& v : variationVectors()) {
        vectors.insert(&(d.*v.vector));
        codes.insert({v.grandeur, v.famille, v.genre});
        EXPECT_EQ(findVariationVector(v.grandeur, v.famille, v.genre), &v);
    }
    EXPECT_EQ(vectors.size(), 12u);
    EXPECT_EQ(codes.size(), 12u);
    EXPECT_EQ(findVariationVector(kPrices, kExternalities, kTrend), nullptr);
    EXPECT_EQ(findVariationVector(kQuantities, kCharges, 3), nullptr);
    // Charge quantity sets have captions of their own.
    EXPECT_STREQ(findVariationVector(kQuantities, kCharges, kTrend)->captionKey, "L_QuantTendCha");
    EXPECT_STREQ(findVariationVector(kQuantities, kCharges, kScenario)->captionKey, "L_QuantScenCha");
    EXPECT_EQ(findVariationVector(kVariables, kProducts, kTrend)->gridTag, 9);
    EXPECT_STREQ(findVariationVector(kVariables, kProducts, kTrend)->fixedCaption, "Tendance ");
}

TEST(TraiteNomTendance, NamesAreTrimmedAndUniqueWithinOneVectorOnly) {
    DataSet d;
    CL_Tendance* dry = addSet(d.V_TendPrixProd, "Sec");
    struct Case {
        const char* name;
        NameOutcome outcome;
    } cases[] = {
        {"Sec", NameOutcome::NameTaken},  {"  Sec  ", NameOutcome::NameTaken}, {"   ", NameOutcome::EmptyName},
        {"", NameOutcome::EmptyName},     {"sec", NameOutcome::Done},          {"Humide", NameOutcome::Done},
        {"a\x01", NameOutcome::ControlInName}, {"Hu\tmide", NameOutcome::ControlInName},
        {"\x1b", NameOutcome::ControlInName},
    };
    for (const Case& c : cases) {
        const int before = d.V_TendPrixProd.Nbelt;
        NameStep step = TraiteNomTendance(d.V_TendPrixProd, dry, c.name, kNewSet);
        EXPECT_EQ(step.outcome, c.outcome) << '"' << c.name << '"';
        EXPECT_EQ(d.V_TendPrixProd.Nbelt, before + (c.outcome == NameOutcome::Done ? 1 : 0)) << c.name;
    }
    // A NUL would cut the name in the file: refused on a rename as on a new set.
    EXPECT_EQ(TraiteNomTendance(d.V_TendPrixProd, dry, std::string("S\0ec", 4), kNewSet).outcome,
              NameOutcome::ControlInName);
    EXPECT_EQ(TraiteNomTendance(d.V_TendPrixProd, dry, std::string("S\0ec", 4), kRenameSet).outcome,
              NameOutcome::ControlInName);
    EXPECT_EQ(TraiteNomTendance(d.V_TendPrixProd, dry, "  Tr\xE8s sec ", kRenameSet).outcome, NameOutcome::Done);
    EXPECT_EQ(dry->Nom, "Tr\xE8s sec");
    // The same name in another vector (a scenario beside a trend) is accepted.
    EXPECT_EQ(TraiteNomTendance(d.V_ScenPrixProd, nullptr, "Sec", kNewSet).outcome, NameOutcome::Done);
    EXPECT_EQ(d.V_TendPrixProd[2]->Nom, "Humide");
}

TEST(TraiteNomTendance, NewSetIsEmptyNumberedLastAndDeletable) {
    DataSet d;
    addSet(d.V_ScenQExt, "A");
    addSet(d.V_ScenQExt, "B");
    NameStep step = TraiteNomTendance(d.V_ScenQExt, nullptr, " Orage ", kNewSet);
    ASSERT_EQ(step.outcome, NameOutcome::Done);
    EXPECT_EQ(d.V_ScenQExt[2], step.set);
    EXPECT_EQ(step.set->Nom, "Orage");
    EXPECT_EQ(step.set->No, 2);
    EXPECT_EQ(step.set->Lines->Nbelt, 0);
    EXPECT_TRUE(step.set->Notes.empty());
    EXPECT_EQ(step.set->Supprimable, 1);
}

TEST(TraiteNomTendance, CopyIsIndependentOfItsSource) {
    DataSet d;
    CL_Tendance* source = addSet(d.V_TendQProd, "Base");
    source->Notes = "notes";
    source->Supprimable = 0;  // used by a farm: the copy is not
    auto* line = new CL_Delta;
    line->NoItem = 7;
    line->Pcent[3] = 120.0f;
    source->Lines->insNouveau(line);

    NameStep step = TraiteNomTendance(d.V_TendQProd, source, "Copie", kCopySet);
    ASSERT_EQ(step.outcome, NameOutcome::Done);
    CL_Tendance* copy = step.set;
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->Nom, "Copie");
    EXPECT_EQ(copy->No, 1);
    EXPECT_EQ(copy->Notes, "notes");
    EXPECT_EQ(copy->Supprimable, 1);
    ASSERT_EQ(copy->Lines->Nbelt, 1);
    EXPECT_NE((*copy->Lines)[0], line);
    EXPECT_EQ((*copy->Lines)[0]->NoItem, 7);
    EXPECT_EQ((*copy->Lines)[0]->Pcent[3], 120.0f);

    (*copy->Lines)[0]->Pcent[3] = 80.0f;
    copy->Lines->insNouveau(new CL_Delta);
    copy->Notes = "changed";
    EXPECT_EQ(line->Pcent[3], 120.0f);
    EXPECT_EQ(source->Lines->Nbelt, 1);
    EXPECT_EQ(source->Notes, "notes");
    EXPECT_EQ(source->Nom, "Base");
}

TEST(TraiteNomTendance, RenameKeepsTheSetAndRefusesTakenNames) {
    DataSet d;
    CL_Tendance* a = addSet(d.V_TendVar, "A");
    addSet(d.V_TendVar, "B");
    EXPECT_EQ(TraiteNomTendance(d.V_TendVar, a, "B", kRenameSet).outcome, NameOutcome::NameTaken);
    EXPECT_EQ(TraiteNomTendance(d.V_TendVar, a, " A ", kRenameSet).outcome, NameOutcome::Unchanged);
    EXPECT_EQ(TraiteNomTendance(d.V_TendVar, a, "", kRenameSet).outcome, NameOutcome::EmptyName);
    NameStep step = TraiteNomTendance(d.V_TendVar, a, "Neuf", kRenameSet);
    EXPECT_EQ(step.outcome, NameOutcome::Done);
    EXPECT_EQ(step.set, a);
    EXPECT_EQ(a->Nom, "Neuf");
    EXPECT_EQ(d.V_TendVar.Nbelt, 2);
    // Copy and rename need a current set of this vector.
    EXPECT_EQ(TraiteNomTendance(d.V_TendVar, nullptr, "X", kCopySet).outcome, NameOutcome::NoSet);
    EXPECT_EQ(TraiteNomTendance(d.V_ScenVar, a, "X", kRenameSet).outcome, NameOutcome::NoSet);
    EXPECT_EQ(d.V_TendVar.Nbelt, 2);
}

TEST(DeleteVariationSet, RefusedWhileAFarmLinksItOrItIsMarkedUsed) {
    DataSet d;
    CL_Tendance* used = addSet(d.V_ScenPrixCharge, "Used");
    CL_Tendance* marked = addSet(d.V_ScenPrixCharge, "Marked");
    auto* farm = new CL_Agriculteur;
    farm->Nom = "F";
    d.V_Agriculteur.insNouveau(farm);
    farm->DefSim->ScenPrixCharge = used;
    marked->Supprimable = 0;

    EXPECT_EQ(deleteVariationSet(d, d.V_ScenPrixCharge, used), DeleteOutcome::Used);
    EXPECT_EQ(deleteVariationSet(d, d.V_ScenPrixCharge, marked), DeleteOutcome::Used);
    EXPECT_EQ(deleteVariationSet(d, d.V_TendPrixCharge, used), DeleteOutcome::NotFound);
    EXPECT_EQ(deleteVariationSet(d, d.V_ScenPrixCharge, nullptr), DeleteOutcome::NotFound);
    EXPECT_EQ(d.V_ScenPrixCharge.Nbelt, 2);

    farm->DefSim->ScenPrixCharge = nullptr;
    EXPECT_EQ(deleteVariationSet(d, d.V_ScenPrixCharge, used), DeleteOutcome::Deleted);
    EXPECT_EQ(d.V_ScenPrixCharge.Nbelt, 1);
    EXPECT_EQ(d.V_ScenPrixCharge[0], marked);
}

// The data file keeps list positions: a set deleted before a used one must not
// leave the farm pointing, once the file is read again, at the set after it.
TEST(DeleteVariationSet, UsedSetsKeepTheirFarmsThroughTheStoredPositions) {
    DataSet d;
    CL_Tendance* first = addSet(d.V_TendQCharge, "First");
    addSet(d.V_TendQCharge, "Second");
    CL_Tendance* third = addSet(d.V_TendQCharge, "Third");
    CL_Tendance* otherKind = addSet(d.V_ScenQExt, "Other");
    auto* farm = new CL_Agriculteur;
    d.V_Agriculteur.insNouveau(farm);
    CL_AgriDefSim& def = *farm->DefSim;
    def.TendQCharge = third;
    def.NoTQCharge = 3;
    def.ScenQExt = otherKind;
    def.NoSQExt = 1;
    def.NoTPProd = -1;

    ASSERT_EQ(deleteVariationSet(d, d.V_TendQCharge, first), DeleteOutcome::Deleted);
    EXPECT_EQ(def.NoTQCharge, 2);
    EXPECT_EQ(def.NoSQExt, 1);
    EXPECT_EQ(def.NoTPProd, -1);

    // Linked again from its positions, as a read does, the farm keeps its sets.
    const CL_Vecteur<CL_Tendance>* const trends[CL_AgriDefSim::NbKinds] = {
        &d.V_TendPrixProd, &d.V_TendPrixCharge, &d.V_TendQProd, &d.V_TendQCharge, &d.V_TendQExt};
    const CL_Vecteur<CL_Tendance>* const scenarios[CL_AgriDefSim::NbKinds] = {
        &d.V_ScenPrixProd, &d.V_ScenPrixCharge, &d.V_ScenQProd, &d.V_ScenQCharge, &d.V_ScenQExt};
    def.setLinksFromPositions(trends, scenarios);
    EXPECT_EQ(def.TendQCharge, third);
    EXPECT_EQ(def.ScenQExt, otherKind);
}
