// The finance tables' rows worked out by hand, and what the readers make of them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "access/finance_steps.h"
#include "access_finance_support.h"
#include "access_fixture.h"
#include "model/CL_EnCours.h"
#include "model/CL_Emprunt.h"
#include "model/CL_Ensemble.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Immo.h"
#include "model/CL_Occc.h"
#include "model/CL_Plact.h"
#include "model/CL_PolStock.h"
#include "model/CL_Sub.h"

namespace tarvel::access::testing {
namespace {

using finance::characterOfCode;
using finance::wholeNumber;
using Strings = std::vector<std::string>;

struct FinanceRows : ::testing::Test {
    DataSet source;
    DataSet target;
    FinanceDatabase base;

    FinanceRows() {
        makeFinanceBase(source);
        makeFinanceBase(target);
    }
    CL_Agriculteur& farmA() { return *source.V_Agriculteur[0]; }
    CL_Agriculteur& farmB() { return *source.V_Agriculteur[1]; }
    CL_Agriculteur& importedA() { return *target.V_Agriculteur[0]; }
    CL_Agriculteur& importedB() { return *target.V_Agriculteur[1]; }
};

TEST(FinanceRules, WholeNumbersRoundHalfAwayFromZero) {
    const struct {
        double value;
        long long whole;
    } cases[] = {{12.5, 13}, {12.49, 12}, {1500.6, 1501}, {-2.5, -3}, {0.5, 1}, {-0.4, 0}, {46.875, 47}};
    for (const auto& c : cases) EXPECT_EQ(wholeNumber(c.value), c.whole) << c.value;
}

TEST(FinanceRules, CharacterCodesBackToTheirCharacter) {
    EXPECT_EQ(finance::characterCodeText('D'), "68");
    EXPECT_EQ(finance::characterCode('E'), 69);
    EXPECT_EQ(finance::characterCodeText('\xE9'), "233");
    EXPECT_EQ(characterOfCode(76, ' '), 'L');
    EXPECT_EQ(characterOfCode(32, 'x'), ' ');
    EXPECT_EQ(characterOfCode(233, ' '), '\xE9');
    // No character has these codes: the field keeps what it is given.
    EXPECT_EQ(characterOfCode(0, 'F'), 'F');
    EXPECT_EQ(characterOfCode(300, 'E'), 'E');
}

// One-letter codes go as their character's code: text in a text column, a number
// in an integer column; a loan's type, held as text, goes as text.
TEST_F(FinanceRows, OneLetterCodesTravelAsTheirCodes) {
    const char types[] = {'L', ' ', 'D', 'N'};
    for (char t : types) {
        CL_Immo* asset = new CL_Immo;
        asset->TypeAmor = t;
        farmA().LesMateriels.insNouveau(asset);
    }
    auto* lt = new CL_EmpLT;
    lt->Type = "VT";
    lt->Pour = 'E';
    farmA().LesEmpruntsLT.insNouveau(lt);
    auto* ct = new CL_EmpCT;
    ct->Type = "P";
    ct->Pour = 'P';
    farmA().LesEmpruntsCT.insNouveau(ct);
    auto* placement = new CL_Plact;
    placement->Type = 'F';
    placement->Pour = 'P';
    farmA().LesPlacements.insNouveau(placement);
    ASSERT_EQ(base.exportAll(source), 0);

    EXPECT_EQ(base.rows("SELECT NoItem, TypeAmor, typeof(TypeAmor) FROM Agri_Immo ORDER BY NoItem"),
              (Strings{"0|76|text", "1|32|text", "2|68|text", "3|78|text"}));
    EXPECT_EQ(base.rows("SELECT Type, Pour, typeof(Pour) FROM Agri_EmpLT"), (Strings{"VT|69|text"}));
    EXPECT_EQ(base.rows("SELECT Type, Pour, typeof(Pour) FROM Agri_EmpCT"), (Strings{"P|80|text"}));
    EXPECT_EQ(base.rows("SELECT Type, typeof(Type), Pour, typeof(Pour) FROM Agri_Plact"),
              (Strings{"70|text|80|integer"}));

    ImportRun run = base.importAll(target);
    ASSERT_FALSE(run.failed()) << run.failure;
    std::string back;
    for (const CL_Immo* a : importedA().LesMateriels) back += a->TypeAmor;
    EXPECT_EQ(back, "L DN");
    EXPECT_EQ(importedA().LesEmpruntsLT[0]->Type, "VT");
    EXPECT_EQ(importedA().LesEmpruntsLT[0]->Pour, 'E');
    EXPECT_EQ(importedA().LesEmpruntsCT[0]->Type, "P");
    EXPECT_EQ(importedA().LesEmpruntsCT[0]->Pour, 'P');
    EXPECT_EQ(importedA().LesPlacements[0]->Type, 'F');
    EXPECT_EQ(importedA().LesPlacements[0]->Pour, 'P');
}

// Both series of a stock are stored: quantities under the product's number, cost
// prices under -(number + 1); the import pairs them by product, quantities as reals.
TEST_F(FinanceRows, InitialStocksKeepBothSeries) {
    for (int product : {3, 0}) {
        auto* stock = new CL_StockIni;
        stock->NoItem = product;
        stock->Item = source.V_Produit.trouve(product);
        for (int y = 0; y < 10; ++y) {
            stock->quantite[y] = 10.5f * y + product;
            stock->prixRevient[y] = 1.25f + y + product;
        }
        farmA().LesStocks.insNouveau(stock);
    }
    ASSERT_EQ(base.exportAll(source), 0);
    EXPECT_EQ(base.rows("SELECT NoAgri, NoItem, An1, An2, An10 FROM Agri_StockIni ORDER BY rowid"),
              (Strings{"0|3|3.0|13.5|97.5", "0|-4|4.25|5.25|13.25", "0|0|0.0|10.5|94.5", "0|-1|1.25|2.25|10.25"}));

    ImportRun run = base.importAll(target);
    ASSERT_FALSE(run.failed()) << run.failure;
    const CL_Vecteur<CL_StockIni>& stocks = importedA().LesStocks;
    ASSERT_EQ(stocks.Nbelt, 2);
    for (int k = 0; k < 2; ++k) {
        // In the order of their products, numbered by position.
        const int product = k == 0 ? 0 : 3;
        EXPECT_EQ(stocks[k]->No, k);
        EXPECT_EQ(stocks[k]->NoItem, product);
        EXPECT_EQ(stocks[k]->Item, target.V_Produit.trouve(product));
        for (int y = 0; y < 10; ++y) {
            EXPECT_EQ(stocks[k]->quantite[y], 10.5f * y + product);
            EXPECT_EQ(stocks[k]->prixRevient[y], 1.25f + y + product);
        }
    }
    EXPECT_EQ(stocks.NoX, 2);
}

// Two sets whose lines share numbers: the line ids run on across the sets, and each
// set's lines come back numbered 0, 1, 2 ... in their order.
TEST_F(FinanceRows, SetsWithOverlappingLineNumbersAllStored) {
    const char* names[] = {"Nord", "Sud"};
    for (int s = 0; s < 2; ++s) {
        auto* set = new CL_Ensemble;
        set->Nom = names[s];
        set->Notes = s == 0 ? "ligne 1\r\nligne 2" : "";
        source.V_Ensemble.insNouveau(set);
        for (int k = 0; k < 2; ++k) {
            auto* line = new CL_AgriEff(source.V_Agriculteur[s == 0 ? k : 1 - k]);
            for (int y = 0; y < 10; ++y) line->N_X[y] = 10 * s + k + y;
            set->LesAgriEff.insNouveau(line);
        }
    }
    // A line removed: the set's numbers keep a gap.
    source.V_Ensemble[1]->LesAgriEff.supNo(0);
    auto* last = new CL_AgriEff(&farmA());
    source.V_Ensemble[1]->LesAgriEff.insNouveau(last);
    ASSERT_EQ(base.exportAll(source), 0);
    EXPECT_EQ(base.rows("SELECT IdEnsemble, Nom, Notes FROM Ensemble ORDER BY rowid"),
              (Strings{"0|Nord|ligne 1\r\nligne 2", "1|Sud|"}));
    EXPECT_EQ(base.rows("SELECT IdAgriEff, NoAgri, IdEnsemble, Nom, N_X_1, N_X_10 FROM Ens_Eff ORDER BY IdAgriEff"),
              (Strings{"0|0|0|Ferme A|0|9", "1|1|0|Ferme B|1|10", "2|0|1|Ferme A|11|20", "3|0|1|Ferme A|0|0"}));

    target.EnsembleEnCours = nullptr;
    target.TvaImmo = target.V_Tva.trouve(0);
    ImportRun run = base.importAll(target);
    ASSERT_FALSE(run.failed()) << run.failure;
    ASSERT_EQ(target.V_Ensemble.Nbelt, 2);
    EXPECT_EQ(target.V_Ensemble[0]->Notes, "ligne 1\r\nligne 2");
    for (int s = 0; s < 2; ++s) {
        const CL_Vecteur<CL_AgriEff>& lines = target.V_Ensemble[s]->LesAgriEff;
        ASSERT_EQ(lines.Nbelt, 2) << s;
        for (int k = 0; k < 2; ++k) EXPECT_EQ(lines[k]->No, k);
        EXPECT_EQ(lines.NoX, 2);
    }
    EXPECT_EQ(target.V_Ensemble[0]->LesAgriEff[1]->Agri, target.V_Agriculteur[1]);
    EXPECT_EQ(target.V_Ensemble[1]->LesAgriEff[0]->N_X[9], 20);
    EXPECT_EQ(target.V_Ensemble[1]->LesAgriEff[1]->Agri, target.V_Agriculteur[0]);
    EXPECT_EQ(target.EnsembleEnCours, nullptr);
    // A new total farm, whose small-equipment item takes the rate of the data read.
    ASSERT_NE(target.V_Ensemble[0]->AgriTotal, nullptr);
    EXPECT_EQ(target.V_Ensemble[0]->AgriTotal->PetitMaterielItem->Tva, target.TvaImmo);
}

// The key holds no family: a receivable on charge 3 beside one on product 3 of the
// same farm is refused, named in the log and counted; the debts go in all the same.
TEST_F(FinanceRows, SecondReceivableOnOneItemNumberRefusedLoggedAndCounted) {
    auto receivable = [this](CL_Vecteur<CL_EnCours>& v, int family, CL_Vecteur<CL_Item>& items, int no, float value) {
        auto* r = new CL_EnCours;
        r->NoFamille = family;
        r->Item = items.trouve(no);
        r->NoItem = no;
        r->Valeur = value;
        v.insNouveau(r);
    };
    receivable(farmA().LesCreances, 0, source.V_Produit, 3, 100);
    receivable(farmA().LesCreances, 1, source.V_Charge, 3, 200);
    receivable(farmA().LesDettes, 1, source.V_Charge, 3, 300);
    EXPECT_EQ(base.exportAll(source), 1);
    EXPECT_EQ(base.rows("SELECT NoAgri, NoItem, Valeur, NoFamille FROM Agri_EnCoursCreance"),
              (Strings{"0|3|100.0|0"}));
    EXPECT_EQ(base.rows("SELECT NoAgri, NoItem, Valeur, NoFamille FROM Agri_EnCoursDette"), (Strings{"0|3|300.0|1"}));
    const auto& texts = base.log().texts();
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("Agri_EnCoursCreance") != std::string::npos; }),
              1);

    // The debt on charge 3 is linked to the charge, not to the product of that number.
    ImportRun run = base.importAll(target);
    ASSERT_FALSE(run.failed()) << run.failure;
    ASSERT_EQ(importedA().LesDettes.Nbelt, 1);
    EXPECT_EQ(importedA().LesDettes[0]->Item, target.V_Charge.trouve(3));
}

// Percentages, costs and the largest stored quantity are whole in the database.
TEST_F(FinanceRows, OverdraftLinesAndPoliciesKeepWholeNumbers) {
    for (int k = 0; k < 10; ++k) {
        auto* line = new CL_Occc;
        line->Ex = k + 1;
        line->Montant = 1000;
        line->Taux = 10;
        line->Pcent = k == 0 ? 12.5f : 50;
        line->Frais = k == 0 ? 12.5f : 49.4f;
        farmA().LesOccc.insNouveau(line);
    }
    auto* policy = new CL_PolStock;
    policy->Item = source.V_Produit.trouve(2);
    policy->NoItem = 2;
    policy->MaxiStockable = 1500.6f;
    policy->PcentStock = 37.5f;
    farmB().LesPolitiquesStockage.ins(policy);
    ASSERT_EQ(base.exportAll(source), 0);

    const Strings overdrafts = base.rows("SELECT \"Ann\xC3\xA9" "e\", Ex, Pcent, typeof(Pcent), Frais FROM Agri_Occc ORDER BY rowid");
    ASSERT_EQ(overdrafts.size(), 10u);
    EXPECT_EQ(overdrafts[0], "2010|1|13|integer|13");
    EXPECT_EQ(overdrafts[9], "2019|10|50|integer|49");
    EXPECT_EQ(base.rows("SELECT NoAgri, NoItem, IdSysUnit, PcentStock, MaxiStockable FROM Agri_PolStock"),
              (Strings{"1|2|0|37.5|1501"}));

    ImportRun run = base.importAll(target);
    ASSERT_FALSE(run.failed()) << run.failure;
    ASSERT_EQ(importedA().LesOccc.Nbelt, 10);
    EXPECT_EQ(importedA().LesOccc[0]->Pcent, 13.0f);
    EXPECT_EQ(importedA().LesOccc[0]->Frais, 13.0f);
    EXPECT_EQ(importedA().LesOccc[9]->Ex, 10);
    ASSERT_EQ(importedB().LesPolitiquesStockage.Nbelt, 1);
    const CL_PolStock& back = *importedB().LesPolitiquesStockage[0];
    EXPECT_EQ(back.No, 2);
    EXPECT_EQ(back.NoItem, 2);
    EXPECT_EQ(back.Item, target.V_Produit.trouve(2));
    EXPECT_EQ(back.MaxiStockable, 1501.0f);
}

// Small equipment: one row per year, numbered by rank, the year from the farm's first
// year; an absent rate goes NULL and comes back as none.
TEST_F(FinanceRows, SmallEquipmentRowsByRank) {
    for (int k = 0; k < 10; ++k) {
        auto* line = new CL_Petit;
        line->ValAchat = 100.0f * k;
        line->Tva = k == 0 ? source.V_Tva.trouve(1) : nullptr;
        line->NoTva = k == 0 ? 1 : -1;
        farmB().LesPetitsMateriels.insNouveau(line);
    }
    ASSERT_EQ(base.exportAll(source), 0);
    // The farms being read were made while other rates held: their small-equipment
    // item takes the fixed-asset rate of the data being read.
    target.TvaImmo = target.V_Tva.trouve(1);
    const Strings rows = base.rows("SELECT NoItem, \"Ann\xC3\xA9" "e\", ValAchat, NoTva FROM Agri_Petit ORDER BY rowid");
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[0], "0|2015|0.0|1");
    EXPECT_EQ(rows[9], "9|2024|900.0|NULL");

    ImportRun run = base.importAll(target);
    ASSERT_FALSE(run.failed()) << run.failure;
    ASSERT_EQ(importedB().LesPetitsMateriels.Nbelt, 10);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(importedB().LesPetitsMateriels[k]->No, k);
    EXPECT_EQ(importedB().LesPetitsMateriels[0]->Tva, target.V_Tva.trouve(1));
    EXPECT_EQ(importedB().LesPetitsMateriels[9]->Tva, nullptr);
    EXPECT_EQ(importedB().LesPetitsMateriels[9]->NoTva, -1);
    EXPECT_EQ(importedB().LesPetitsMateriels.NoX, 10);
    for (const CL_Agriculteur* farm : target.V_Agriculteur) EXPECT_EQ(farm->PetitMaterielItem->Tva, target.TvaImmo);
}

// A summary line's first ten values go into An1 .. An10; an eleventh that is not 0
// into An1 of a row of its own, keyed -(rank + 1), which a line of no rank names.
TEST_F(FinanceRows, SummaryLinesKeepTheirElevenValues) {
    fillEmptySummaryLines(farmA().LesEmpGlobaux, EmpGlobal::lineCount);
    for (CL_FN_Xp1* line : farmA().LesEmpGlobaux)
        for (int v = 0; v < 11; ++v) line->Val[v] = 100.0f * line->No + v;
    farmA().LesEmpGlobaux[3]->Val[10] = 0;
    ASSERT_EQ(base.exportAll(source), 0);
    EXPECT_EQ(base.rows("SELECT NoItem, An1, An2, An10 FROM Agri_FinanceGlobal WHERE NoItem IN (0, 7, -1, -8) "
                        "ORDER BY NoItem"),
              (Strings{"-8|710.0|NULL|NULL", "-1|10.0|NULL|NULL", "0|0.0|1.0|9.0", "7|700.0|701.0|709.0"}));
    EXPECT_EQ(base.value("SELECT count(*) FROM Agri_FinanceGlobal WHERE NoItem = -4"), "0");
    EXPECT_EQ(base.value("SELECT count(*) FROM Agri_ImmoGlobal"), "0");

    ImportRun run = base.importAll(target);
    ASSERT_FALSE(run.failed()) << run.failure;
    ASSERT_EQ(importedA().LesEmpGlobaux.Nbelt, 8);
    for (int k = 0; k < 8; ++k) {
        const CL_FN_Xp1& line = *importedA().LesEmpGlobaux[k];
        EXPECT_EQ(line.No, k);
        EXPECT_EQ(line.Val[0], 100.0f * k);
        EXPECT_EQ(line.Val[9], 100.0f * k + 9);
        EXPECT_EQ(line.Val[10], k == 3 ? 0.0f : 100.0f * k + 10);
    }
    EXPECT_EQ(importedA().LesImmoGlobales.Nbelt, 0);

    // An eleventh value whose line is not there is told and left out.
    ASSERT_TRUE(base.db().exec("DELETE FROM Agri_FinanceGlobal WHERE NoItem = 7"));
    DataSet again;
    makeFinanceBase(again);
    ImportRun second = base.importAll(again);
    ASSERT_FALSE(second.failed()) << second.failure;
    ASSERT_EQ(again.V_Agriculteur[0]->LesEmpGlobaux.Nbelt, 7);
    EXPECT_EQ(second.skippedRows, 1);
}

// Rows the export never writes, as a damaged or hand-made database may hold them.
TEST_F(FinanceRows, ReadersOnRowsInsertedByHand) {
    // Variables of list 10: numbered by their item, in the order of their rank; item 9 is no variable.
    ASSERT_TRUE(base.db().exec(
        "CREATE TABLE Agri_Formule (NoAgri INTEGER, NoFormule INTEGER, IdDefinitions INTEGER, IdList INTEGER, "
        "NoItem INTEGER, Origine INTEGER, An1 DOUBLE, An2 DOUBLE, An3 DOUBLE, An4 DOUBLE, An5 DOUBLE, An6 DOUBLE, "
        "An7 DOUBLE, An8 DOUBLE, An9 DOUBLE, An10 DOUBLE);"
        "INSERT INTO Agri_Formule (NoAgri, NoFormule, IdDefinitions, IdList, NoItem, An1, An10) VALUES "
        "(0, 0, 11, 10, 9, 1.5, NULL), (0, 1, 11, 10, 2, 2.5, 3.5), (0, 0, 0, 1, 1, 7, 7), (5, 0, 11, 10, 1, 1, 1);"
        // A long-term loan whose second duration and rate are empty.
        "INSERT INTO Agri_EmpLT (NoAgri, NoItem, Nom, Montant, Duree, Taux, Type, Pour) VALUES "
        "(1, 0, 'Pr\xC3\xAAt', 5000, 8, 4.5, 'CA', '80');"
        // A debt of a family that names no item list, a receivable of a farm that is not there.
        "INSERT INTO Agri_EnCoursDette (NoAgri, NoItem, Valeur, MPaie, APaie, NoFamille) VALUES (0, 0, 10, 1, 2011, 7);"
        "INSERT INTO Agri_EnCoursCreance (NoAgri, NoItem, Valeur, MPaie, APaie, NoFamille) VALUES "
        "(7, 0, 10, 1, 2011, 0), (1, 1, 20, 2, 2016, 0);"
        // Policies: one of a product that is not there; one whose row names another unit system.
        "INSERT INTO Agri_PolStock (NoAgri, NoItem, Prix, IdSysUnit, PcentStock, MaxiStockable, PcentDecote) VALUES "
        "(0, 12, 1, 0, 10, 5, 0), (0, 1, 1, 1, 10, 5, 0);"
        // A set line of a set that is not there.
        "INSERT INTO Ensemble VALUES (4, 'E', NULL);"
        "INSERT INTO Ens_Eff (IdAgriEff, NoAgri, IdEnsemble, Nom, N_X_1) VALUES (0, 1, 9, 'x', 1), (1, 1, 4, 'Autre nom', 3);"))
        << base.db().error();

    ImportRun run = base.importAll(target);
    ASSERT_FALSE(run.failed()) << run.failure;
    const CL_Vecteur<CL_Valeur>& variables = importedA().LesVariables;
    ASSERT_EQ(variables.Nbelt, 2);
    EXPECT_EQ(variables[1]->No, 2);
    EXPECT_EQ(variables[1]->Variable, target.V_Variable.trouve(2));
    EXPECT_EQ(variables[1]->Valeur[9], 3.5f);
    EXPECT_EQ(variables[0]->No, 9);
    EXPECT_EQ(variables[0]->Variable, nullptr);
    EXPECT_EQ(variables[0]->NoAtelier, -1);
    EXPECT_EQ(variables[0]->Valeur[9], 0.0f);
    EXPECT_EQ(variables.NoX, 10);

    ASSERT_EQ(importedB().LesEmpruntsLT.Nbelt, 1);
    EXPECT_EQ(importedB().LesEmpruntsLT[0]->Nom, "Pr\xEAt");
    EXPECT_EQ(importedB().LesEmpruntsLT[0]->Duree2, 0);
    EXPECT_EQ(importedB().LesEmpruntsLT[0]->Taux2, 0.0f);
    EXPECT_EQ(importedB().LesEmpruntsLT[0]->Pour, 'P');

    ASSERT_EQ(importedA().LesDettes.Nbelt, 1);
    EXPECT_EQ(importedA().LesDettes[0]->Item, nullptr);
    ASSERT_EQ(importedB().LesCreances.Nbelt, 1);
    EXPECT_EQ(importedB().LesCreances[0]->Item, target.V_Produit.trouve(1));

    ASSERT_EQ(importedA().LesPolitiquesStockage.Nbelt, 1);
    EXPECT_EQ(importedA().LesPolitiquesStockage[0]->No, 1);
    EXPECT_EQ(target.V_Produit.trouve(1)->NoSysteme, 1);
    EXPECT_EQ(target.V_Produit.trouve(1)->Systeme, target.V_SystemeUnite.trouve(1));

    ASSERT_EQ(target.V_Ensemble.Nbelt, 1);
    ASSERT_EQ(target.V_Ensemble[0]->LesAgriEff.Nbelt, 1);
    EXPECT_EQ(target.V_Ensemble[0]->LesAgriEff[0]->Nom, "Autre nom");
    EXPECT_EQ(target.V_Ensemble[0]->LesAgriEff[0]->Agri, target.V_Agriculteur[1]);

    // Each row left out, and the unknown family, said once; the rows after them read.
    auto said = [&run](const std::string& part) {
        return std::count_if(run.problems.begin(), run.problems.end(),
                             [&part](const std::string& p) { return p.find(part) != std::string::npos; });
    };
    EXPECT_EQ(said("adresseAgriCreanceDette Oubli"), 1);
    EXPECT_EQ(said("Agri_Formule : exploitation n\xB0 5"), 1);
    EXPECT_EQ(said("Agri_EnCoursCreance : exploitation n\xB0 7"), 1);
    EXPECT_EQ(said("produit n\xB0 12"), 1);
    EXPECT_EQ(said("Ens_Eff : ensemble n\xB0 9"), 1);
    EXPECT_EQ(run.skippedRows, 4);
}

// The fixture through the group's writers and readers alone comes back whole; its
// variables go through the farm group's formula table, absent here.
TEST_F(FinanceRows, FixtureComesBackThroughTheGroupsTables) {
    addFinanceFixture(source);
    for (CL_Agriculteur* farm : source.V_Agriculteur) farm->LesVariables.purge();
    const std::string before = dumpFinance(source);
    ASSERT_NE(before.find("stock 1"), std::string::npos);
    ASSERT_NE(before.find("line 1 farm 0"), std::string::npos);
    ASSERT_EQ(base.exportAll(source), 0);
    ImportRun run = base.importAll(target);
    ASSERT_FALSE(run.failed()) << run.failure;
    EXPECT_TRUE(run.problems.empty()) << run.problems.front();
    EXPECT_EQ(dumpFinance(target), before);
}

}  // namespace
}  // namespace tarvel::access::testing
