#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/qt_test_app.h"

#include "calc/farm_calculation.h"
#include "common/error_log.h"
#include "farm/set_commands.h"
#include "indicator/TGereIndicFrm.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_AgriRes.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Ensemble.h"
#include "model/CL_Indicateur.h"
#include "model/CL_SystemeUnite.h"
#include "model/DataSet.h"
#include "states/TGereEtatFrm.h"
#include "ui/farm/demo_session.h"

namespace {

using tarvel::sets::SetRun;
using tarvel::sets::SyntheticMode;
using tarvel::ui::runSetResults;
using tarvel::ui::runSyntheticFarm;

struct DemoSets : DemoFileSession {
    CL_Ensemble* demoSet() const {
        for (CL_Ensemble* s : V_Ensemble)
            if (s && s->Nom == "Petite r\xe9gion") return s;
        return nullptr;
    }
};

TEST_F(DemoSets, TheSetsResultsAddItsFarmsWithTheirHeadCounts) {
    CL_Ensemble* set = demoSet();
    ASSERT_TRUE(set);
    ASSERT_EQ(set->LesAgriEff.Nbelt, 2);
    // Each farm alone, for the sums.
    float alone = 0;
    for (CL_AgriEff* line : set->LesAgriEff) {
        ASSERT_TRUE(line->Agri);
        tarvel::calc::CalculAgri(*line->Agri);
        alone += static_cast<float>(line->N_X[0]) * line->Agri->Resultat->TotProduit[0];
    }
    ASSERT_GT(alone, 0);

    // A message an earlier command left in the log does not open it again.
    tarvel::errorLog().clear();
    tarvel::errorLog().add("avant");
    const tarvel::ui::SetCommandResult r = runSetResults(*set);
    ASSERT_TRUE(r.done()) << r.message;
    // The prices the farms' formulas read went to no log: nothing opens the error
    // window, and it holds no "Sans Tendance" line.
    EXPECT_FALSE(r.showErrorLog);
    EXPECT_EQ(tarvel::errorLog().lines(), std::vector<std::string>{"avant"});
    EXPECT_EQ(r.farm, set->AgriTotal);
    EXPECT_EQ(AgriEnCours, set->AgriTotal);
    EXPECT_EQ(EnsembleEnCours, set);
    EXPECT_EQ(ModeResultat, 3);
    // Money of a set is counted in the currency's regional unit.
    ASSERT_TRUE(SysMonnaie);
    const float factor = SysMonnaie->Ratio21 / SysMonnaie->Ratio32;
    alone *= factor;
    EXPECT_NEAR(set->AgriTotal->Resultat->TotProduit[0], alone, 1e-3f * alone);

    // The indicator manager computes the current set while the results are a set's.
    CL_Agriculteur* total = set->AgriTotal;
    set->LesAgriEff[0]->N_X[0] *= 2;
    auto* manager = window<TGereIndicFrm>();
    ASSERT_TRUE(manager);
    manager->indicators().computeResults();
    EXPECT_EQ(set->AgriTotal, total);
    EXPECT_GT(set->AgriTotal->Resultat->TotProduit[0], alone);
}

TEST_F(DemoSets, TheOutputStateManagerShowsTheCurrentSetWhileItsResultsAreShown) {
    CL_Ensemble* set = demoSet();
    ASSERT_TRUE(set);
    auto* manager = window<TGereEtatFrm>();
    ASSERT_TRUE(manager);
    ModeResultat = 3;
    EnsembleEnCours = nullptr;
    manager->stateManager.PrepareDico();  // no current set: nothing is computed
    EXPECT_EQ(set->AgriTotal->Resultat, nullptr);

    EnsembleEnCours = set;
    manager->stateManager.PrepareDico();
    ASSERT_NE(set->AgriTotal->Resultat, nullptr);
    EXPECT_EQ(AgriEnCours, set->AgriTotal);
    EXPECT_GT(set->AgriTotal->Resultat->TotProduit[0], 0);
}

TEST_F(DemoSets, AMeanFarmIsBuiltStoredAndRebuiltInPlace) {
    CL_Ensemble* set = demoSet();
    ASSERT_TRUE(set);
    const int farms = V_Agriculteur.Nbelt;
    const tarvel::ui::SetCommandResult r = runSyntheticFarm(*set, SyntheticMode::Mean);
    ASSERT_TRUE(r.done()) << r.message;
    EXPECT_TRUE(r.fileWritten);
    ASSERT_TRUE(r.farm);
    EXPECT_EQ(r.farm->Nom, "MOYEN Petite r\xe9gion");
    EXPECT_EQ(ModeResultat, 2);
    EXPECT_EQ(AgriEnCours, r.farm);
    EXPECT_EQ(V_Agriculteur.Nbelt, farms + 1);
    const int number = r.farm->No;
    const int areas = r.farm->Assolement.Nbelt;
    ASSERT_GT(areas, 0);

    // Stored: the file read again holds it.
    openThroughMenu(file);
    CL_Agriculteur* read = V_Agriculteur.trouveNom("MOYEN Petite r\xe9gion");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->No, number);
    EXPECT_EQ(read->Assolement.Nbelt, areas);

    // Built again: still one farm of that name, with its number.
    set = demoSet();
    ASSERT_TRUE(set);
    const tarvel::ui::SetCommandResult again = runSyntheticFarm(*set, SyntheticMode::Mean);
    ASSERT_TRUE(again.done());
    EXPECT_EQ(again.farm, read);
    EXPECT_EQ(again.farm->No, number);
    EXPECT_EQ(V_Agriculteur.Nbelt, farms + 1);
}

TEST_F(DemoSets, ASetWithoutFarmsIsRefusedWithAMessage) {
    CL_Ensemble empty;
    empty.Nom = "vide";
    const tarvel::ui::SetCommandResult r = runSetResults(empty);
    EXPECT_EQ(r.run, SetRun::NoMemberFarm);
    EXPECT_EQ(r.message.rfind("Aucune ligne de l'ensemble", 0), 0u) << r.message;
    const int farms = V_Agriculteur.Nbelt;
    auto* line = new CL_AgriEff(V_Agriculteur[0]);
    empty.LesAgriEff.insNouveau(line);
    const tarvel::ui::SetCommandResult s = runSyntheticFarm(empty, SyntheticMode::Total);
    EXPECT_EQ(s.run, SetRun::NoContributor);
    EXPECT_FALSE(s.message.empty());
    EXPECT_EQ(V_Agriculteur.Nbelt, farms);
}

}  // namespace
