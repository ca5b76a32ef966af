#include <gtest/gtest.h>

#include "model/CL_Agriculteur.h"
#include "model/CL_Categorie.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Frequence.h"
#include "model/CL_Item.h"
#include "model/CL_SystemeUnite.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

namespace {

struct DataSetExchange : ::testing::Test {
    void SetUp() override { programDataSet().reset(); }
    void TearDown() override { programDataSet().reset(); }
};

// The program's names keep naming the program's data set, which now holds what the
// other held, and the other what the program held: records, current objects, result
// mode, opening month and document texts. The attached parts stay where they were.
TEST_F(DataSetExchange, TheDataChangeSidesAndTheAttachedPartsStay) {
    auto* rate = new CL_Tva;
    rate->Nom = "Normal";
    V_Tva.insNouveau(rate);
    TvaDefaut = TvaImmo = rate;
    auto* farm = new CL_Agriculteur;
    farm->Nom = "Ferme";
    V_Agriculteur.insNouveau(farm);
    AgriEnCours = farm;
    ModeResultat = 2;
    MDebEnCours = 4;
    programDataSet().Document.Notes = "ici";

    DataSet other;
    auto* unit = new CL_SystemeUnite("q", "t", "kt", 10.0f, 1000.0f);
    other.V_SystemeUnite.insNouveau(unit);
    other.SysMonnaie = unit;
    auto* set = new CL_Ensemble;
    set->Nom = "Plaine";
    other.V_Ensemble.insNouveau(set);
    other.EnsembleEnCours = set;
    auto* wheat = new CL_Item;
    wheat->Nom = "Blé";
    other.V_Produit.insNouveau(wheat);
    other.Document.Frequences.add(new CL_Frequence);
    other.Document.Notes = "là";

    CL_ES* const programFile = programDataSet().Es;
    CL_Compil* const programCompiler = programDataSet().Compilateur;
    const unsigned long programGeneration = programDataSet().Generation;
    const unsigned long otherGeneration = other.Generation;
    programDataSet().exchangeData(other);

    ASSERT_EQ(V_SystemeUnite.Nbelt, 1);
    EXPECT_EQ(V_SystemeUnite[0], unit);
    EXPECT_EQ(SysMonnaie, unit);
    EXPECT_EQ(EnsembleEnCours, set);
    EXPECT_EQ(V_Produit.trouveNom("Blé"), wheat);
    EXPECT_EQ(V_Tva.Nbelt, 0);
    EXPECT_EQ(V_Agriculteur.Nbelt, 0);
    EXPECT_EQ(AgriEnCours, nullptr);
    EXPECT_EQ(TvaDefaut, nullptr);
    EXPECT_EQ(ModeResultat, 18);
    EXPECT_EQ(MDebEnCours, 1);
    EXPECT_EQ(programDataSet().Document.Notes, "là");
    EXPECT_EQ(programDataSet().Document.Frequences.Count(), 1);
    EXPECT_EQ(V_CatExternalite.Nbelt, 2);

    EXPECT_EQ(other.V_Agriculteur[0], farm);
    EXPECT_EQ(other.AgriEnCours, farm);
    EXPECT_EQ(other.TvaDefaut, rate);
    EXPECT_EQ(other.TvaImmo, rate);
    EXPECT_EQ(other.ModeResultat, 2);
    EXPECT_EQ(other.MDebEnCours, 4);
    EXPECT_EQ(other.Document.Notes, "ici");
    EXPECT_EQ(other.V_Ensemble.Nbelt, 0);
    EXPECT_EQ(other.V_CatExternalite.Nbelt, 2);

    EXPECT_EQ(programDataSet().Es, programFile);
    EXPECT_EQ(programDataSet().Compilateur, programCompiler);
    EXPECT_EQ(other.Es, nullptr);
    EXPECT_GT(programDataSet().Generation, programGeneration);
    EXPECT_GT(other.Generation, otherGeneration);

    // Numbering goes on where each vector's own numbering stood.
    auto* second = new CL_Item;
    V_Produit.insNouveau(second);
    EXPECT_EQ(second->No, 1);
}

}  // namespace
