#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "farm_calculation_fixture.h"
#include "calc/calculation_context.h"
#include "calc/finite_figures.h"
#include "common/random.h"
#include "common/CL_Trad.h"
#include "support/scripted_dialogs.h"
#include "support/temp_folder.h"
#include "calc/item_formulas.h"
#include "common/error_log.h"
#include "model/CL_EtatSortie.h"
#include "model/CL_Formule.h"
#include "model/CL_Indicateur.h"
#include "model/result_lines.h"
#include "model/CL_AgriRes.h"

namespace {

using namespace tarvel::calc;

class Driver : public FarmCalculationTest {
protected:
    void SetUp() override {
        FarmCalculationTest::SetUp();
        crop = activity(V_Culture, "Blé tendre", 15, 3);
        line(crop->V_Produit, ble, {0, 60, 0});
        line(crop->V_Produit, paille, {0, 3, 1});
        line(crop->V_Charge, semence, {2, 1, 0});
        line(crop->V_Externalite, co2, {0, 5, 0});
        cropRow(crop, {10, 10, 12, 0, 0, 0, 0, 0, 0, 8});
    }

    // Everything the quantity and formula steps write, line by line.
    std::vector<float> snapshot() const { return snapshot(*farm); }
    static std::vector<float> snapshot(CL_Agriculteur& of) {
        std::vector<float> out;
        const CL_AgriRes& r = *of.Resultat;
        for (const CL_Vecteur<CL_QuanVal>* lines : {r.QVProduit, r.QVCharge, r.QVExternalite, r.QVExtNeg, r.QVExtPos}) {
            out.push_back(static_cast<float>(lines->Nbelt));
            for (const CL_QuanVal* l : *lines) {
                out.push_back(static_cast<float>(l->No));
                out.insert(out.end(), l->Qte, l->Qte + 10);
                out.insert(out.end(), l->Val, l->Val + 10);
            }
        }
        for (const CL_Vecteur<CL_Formule>* v : of.formulaVectors()) {
            out.push_back(static_cast<float>(v->Nbelt));
            for (const CL_Formule* f : *v) out.insert(out.end(), f->Valeur, f->Valeur + 10);
        }
        return out;
    }

    CL_Atelier* crop = nullptr;
};

TEST_F(Driver, TheSameFarmTwiceGivesTheSameResults) {
    CalculAgri(*farm);
    EXPECT_EQ(AgriEnCours, farm);
    const std::vector<float> first = snapshot();
    CalculAgri(*farm);
    EXPECT_NE(farm->Resultat, nullptr);
    EXPECT_EQ(snapshot(), first);
}

TEST_F(Driver, AFarmWithNothingGivesEmptyResults) {
    farm->Assolement.purge();
    CalculAgri(*farm);
    const CL_AgriRes& r = *farm->Resultat;
    EXPECT_EQ(r.QVProduit->Nbelt, 0);
    EXPECT_EQ(r.QVCharge->Nbelt, 0);
    EXPECT_EQ(r.QVExternalite->Nbelt, 0);
    // One zero line per category of products and of charges.
    EXPECT_EQ(r.CatProduit->Nbelt, V_CatProduit.Nbelt);
    EXPECT_EQ(r.CatCharge->Nbelt, V_CatCharge.Nbelt);
    for (int j = 0; j < 10; ++j) {
        EXPECT_EQ(r.TotCharge[j], 0);
        EXPECT_EQ(r.Tva->Encaisse[j], 0);
    }
    EXPECT_EQ(cereales->Flag, 'N');
}

TEST_F(Driver, ASetMemberFillsTheRecordItWasGiven) {
    CalculAgri(*farm);
    const int elements = V_Elt.Nbelt;
    ASSERT_GT(elements, 0);
    V_Elt.purge();
    auto* given = new CL_AgriRes(V_CatProduit, V_CatCharge, V_CatChStruct, V_CatRecDiv, V_CatDepDiv, V_CatRecFam,
                                 V_CatDepFam);
    delete farm->Resultat;
    farm->Resultat = given;
    ModeResultat = 3;
    CalculAgri(*farm);
    EXPECT_EQ(farm->Resultat, given);
    EXPECT_EQ(V_Elt.Nbelt, 0) << "the dictionary is not rebuilt for a set's member";
    EXPECT_TRUE(near(quantities(given->QVProduit, ble), {60, 60, 72, 0, 0, 0, 0, 0, 0, 48}));
}

TEST_F(Driver, IndicatorsStartAfreshAndAreComputedOncePerYear) {
    auto* cat = category(V_CatIndic, "Eco");
    CL_Indicateur* ind = indicator(cat, "Sept", "3 + 4");
    ASSERT_NE(ind->Prog, nullptr);
    auto* silent = new CL_Indicateur;
    silent->Nom = "Vide";
    silent->NoCategorie = cat->No;
    for (float& v : silent->Valeur) v = 99;  // left by an earlier calculation
    V_Indicateur.insNouveau(silent);

    CalculAgri(*farm);
    EXPECT_TRUE(near(tenOf(ind->Valeur), Years(10, 7)));
    EXPECT_TRUE(near(tenOf(silent->Valeur), Years(10, 0)));
    EXPECT_EQ(ind->Flag, 1);
}

// The products of every year are valued in the first: a product's formula that reads
// an indicator reads, in each year, the indicator of that year, the figure its formula
// line shows, in the line that goes into the totals and the accounts.
TEST_F(Driver, AProductFormulaReadsTheIndicatorOfEachYear) {
    CL_Item* orge = productReadingAnIndicator(*farm);
    tarvel::errorLog().clear();
    CalculAgri(*farm);
    EXPECT_TRUE(tarvel::errorLog().empty()) << "the indicator reads nothing given after the products";
    const CL_QuanVal* line = resultLine(farm->Resultat->QVProduit, orge);
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(near(tenOf(line->Val), tenthsPlusOne()));
    CL_Formule* typed = farm->LesProduits.trouve(orge->No);
    EXPECT_TRUE(near(tenOf(typed->Valeur), tenthsPlusOne()));
    // What the farm window's formula line shows: the program evaluated on the results.
    float shown[10] = {};
    ASSERT_TRUE(Compil->Calcul(typed->Prog[0], 0, 10, shown));
    EXPECT_TRUE(near(tenOf(shown), tenthsPlusOne()));
    // Each indicator keeps its own values, once per year.
    EXPECT_TRUE(near(tenOf(V_Indicateur.trouveNom("Fois dix")->Valeur), {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    // The same calculation again gives the same figures.
    CalculAgri(*farm);
    EXPECT_TRUE(near(tenOf(resultLine(farm->Resultat->QVProduit, orge)->Val), tenthsPlusOne()));
}

TEST_F(Driver, TwoFarmsGiveTheSameResultsInEitherOrder) {
    auto* other = new CL_Agriculteur;
    other->Nom = "Voisin";
    other->DefSim->An_0 = 2030;
    V_Agriculteur.insNouveau(other);
    auto* row = new CL_Valeur(crop);
    for (int j = 0; j < 10; ++j) row->Valeur[j] = static_cast<float>(j + 1);
    other->Assolement.insNouveau(row);
    // Reads the first year of the farm being computed.
    CL_Indicateur* ind = indicator(category(V_CatIndic, "Eco"), "An", "AN");
    ASSERT_NE(ind->Prog, nullptr);

    auto compute = [&](CL_Agriculteur& f) {
        CalculAgri(f);
        std::vector<float> out = snapshot(f);
        out.insert(out.end(), ind->Valeur, ind->Valeur + 10);
        return out;
    };
    const std::vector<float> firstAlone = compute(*farm);
    const std::vector<float> otherAfter = compute(*other);
    const std::vector<float> otherFirst = compute(*other);
    const std::vector<float> firstAfter = compute(*farm);
    EXPECT_EQ(firstAfter, firstAlone);
    EXPECT_EQ(otherFirst, otherAfter);
    EXPECT_NE(firstAlone, otherAfter);
    EXPECT_EQ(ind->Valeur[9], 2029);

    // A context computes its own farm, whatever the program's current farm is, and
    // leaves that alone.
    AgriEnCours = nullptr;
    calculateFarm(programContext(*other));
    EXPECT_EQ(AgriEnCours, nullptr);
    std::vector<float> viaContext = snapshot(*other);
    viaContext.insert(viaContext.end(), ind->Valeur, ind->Valeur + 10);
    EXPECT_EQ(viaContext, otherAfter);
    EXPECT_EQ(ind->Valeur[9], 2039);
}

TEST_F(Driver, TheResultCodesMapToTheirModes) {
    EXPECT_EQ(resultModeOf(1), ResultMode::Total);
    EXPECT_EQ(resultModeOf(2), ResultMode::Average);
    EXPECT_EQ(resultModeOf(3), ResultMode::SetMember);
    EXPECT_EQ(resultModeOf(18), ResultMode::SingleFarm);
    EXPECT_EQ(resultModeOf(0), ResultMode::SingleFarm);
}

TEST_F(Driver, TheWindowsStepsRunOnce) {
    int labour = 0, tree = 0;
    farmCalculationHooks().labour = [&](CL_Agriculteur& f) {
        EXPECT_EQ(&f, farm);
        ++labour;
    };
    farmCalculationHooks().fillDictionaryTree = [&](CL_Agriculteur& f) {
        EXPECT_EQ(&f, farm);
        // After the quantities and the formulas of the first year.
        EXPECT_NE(farm->LesProduits.trouve(ble->No), nullptr);
        ++tree;
    };
    CalculAgri(*farm);
    EXPECT_EQ(labour, 1);
    EXPECT_EQ(tree, 1);
}

TEST_F(Driver, OutputStateLinesFollowTheDictionaryAndKeepTheirValues) {
    auto* state = new CL_EtatSortie;
    state->Nom = "Etat";
    V_EtatSortie.insNouveau(state);
    auto* qte = new CL_Elt;
    qte->Nature = 22;
    qte->NoCateg = cereales->No;
    qte->NoItemElt = ble->No;
    state->LesElts->insNouveau(qte);
    auto* layout = CL_Elt::forLayout(CL_Elt::LayoutRule);
    state->LesElts->insNouveau(layout);

    CalculAgri(*farm);
    EXPECT_EQ(qte->Nom, "Blé");
    ASSERT_NE(qte->Valeur, nullptr);
    EXPECT_TRUE(near(tenOf(qte->Valeur), {60, 60, 72, 0, 0, 0, 0, 0, 0, 48}));
    EXPECT_EQ(layout->Valeur, nullptr);

    // The item leaves the dictionary: the line keeps the values it had.
    V_Produit.sup(ble);
    ble = nullptr;
    farm->Assolement.purge();
    CalculAgri(*farm);
    EXPECT_TRUE(near(tenOf(qte->Valeur), {60, 60, 72, 0, 0, 0, 0, 0, 0, 48}));
}

// The dictionary stays from one farm to the next when nothing changed: another farm
// computed in between leaves no trace in the results.
TEST_F(Driver, AnotherFarmComputedInBetweenChangesNothing) {
    CalculAgri(*farm);
    const std::vector<float> first = snapshot();
    auto* other = new CL_Agriculteur;
    other->Nom = "Voisin";
    other->DefSim->An_0 = 2020;
    V_Agriculteur.insNouveau(other);
    auto* row = new CL_Valeur(crop);
    for (float& v : row->Valeur) v = 50;
    other->Assolement.insNouveau(row);
    CalculAgri(*other);
    EXPECT_TRUE(near(quantities(other->Resultat->QVProduit, ble), Years(10, 300)));

    CalculAgri(*farm);
    EXPECT_EQ(snapshot(), first);
}

// Between two calculations the user renames an item and adds one to the crop: the
// next calculation for the farm form prints and computes with both; a calculation for
// no window that shows formulas prints none.
TEST_F(Driver, ADictionaryChangedBetweenTwoCalculationsIsSeen) {
    CalculationContext form = programContext(*farm);
    form.formulaTexts = true;
    calculateFarm(form);
    const std::string printed = farm->LesProduits.trouve(ble->No)->Prog[0]->Texte;
    ASSERT_NE(printed.find("Blé"), std::string::npos) << printed;
    ble->Nom = "Blé dur";
    CL_Item* lin = item(V_Produit, "Lin", cereales, 400.0f);
    line(crop->V_Produit, lin, {0, 2, 0});

    CalculAgri(*farm);
    EXPECT_EQ(farm->LesProduits.trouve(ble->No)->Prog[0]->Texte, printed);
    calculateFarm(form);
    const CL_Formule* bleLine = farm->LesProduits.trouve(ble->No);
    ASSERT_NE(bleLine, nullptr);
    EXPECT_NE(bleLine->Prog[0]->Texte.find("Blé dur"), std::string::npos) << bleLine->Prog[0]->Texte;
    const CL_Formule* linLine = farm->LesProduits.trouve(lin->No);
    ASSERT_NE(linLine, nullptr);
    EXPECT_TRUE(near(Years(linLine->Valeur, linLine->Valeur + 10), {8000, 8000, 9600, 0, 0, 0, 0, 0, 0, 6400}));
}

// The compiler finds the elements a formula reads through an index it keeps from one
// calculation to the next. A product removed and another made in its place give a
// dictionary of as many elements, made anew, the new product's where the former's
// were: its formula and an indicator reading it read its values, not the nothing of
// the former index.
TEST_F(Driver, AFormulaReadsAnItemOfADictionaryMadeAnewWithAsManyElements) {
    // The default formula of a product: its quantity times its price.
    CL_Indicateur* read = indicator(category(V_CatIndic, "Eco"), "Lu", "0");
    ES->IniV_Elt();
    delete read->Prog;
    read->Prog = Compil->CreeProg(0, paille);
    CalculAgri(*farm);
    const int elements = V_Elt.Nbelt;
    EXPECT_NE(read->Valeur[0], 0.0f);

    farm->LesProduits.supNo(paille->No);
    crop->V_Produit.sup(crop->V_Produit[1]);
    V_Produit.sup(paille);
    paille = nullptr;
    CL_Item* orge = item(V_Produit, "Orge", cereales, 150.0f);
    line(crop->V_Produit, orge, {0, 40, 0});
    ES->IniV_Elt();
    ASSERT_EQ(V_Elt.Nbelt, elements);
    delete read->Prog;
    read->Prog = Compil->CreeProg(0, orge);
    CalculAgri(*farm);
    const CL_QuanVal* orgeLine = resultLine(farm->Resultat->QVProduit, orge);
    ASSERT_NE(orgeLine, nullptr);
    EXPECT_TRUE(near(quantities(farm->Resultat->QVProduit, orge), {400, 400, 480, 0, 0, 0, 0, 0, 0, 320}));
    EXPECT_TRUE(near(tenOf(orgeLine->Val), {60000, 60000, 72000, 0, 0, 0, 0, 0, 0, 48000}));
    EXPECT_TRUE(near(tenOf(read->Valeur), tenOf(orgeLine->Val)));
}

// The calculation for the farm form prints every formula of the farm back to text; the
// node table goes to the diagnostic file only when a formula is printed outside a
// calculation.
TEST_F(Driver, ACalculationWritesNoDiagnosticFile) {
    TempFolder folder;
    folder.write("compil.txt", "earlier\n");
    Compil->DiagnosticPath = (folder.path() / "compil.txt").string();
    auto* user = new CL_Formule;
    user->No = semence->No;
    user->Item = semence;
    user->Nature = 1;
    ASSERT_TRUE(compileFormulaYear(*Compil, *user, 0, "2 * 3"));
    farm->LesCharges.ins(user);
    EXPECT_EQ(folder.read("compil.txt"), "") << "a compilation outside a calculation empties it";
    folder.write("compil.txt", "earlier\n");

    CalculationContext form = programContext(*farm);
    form.formulaTexts = true;
    calculateFarm(form);
    calculateFarm(form);
    ASSERT_NE(farm->LesProduits.trouve(ble->No), nullptr);
    EXPECT_EQ(folder.read("compil.txt"), "earlier\n");
    EXPECT_EQ(user->Prog[0]->Texte, " 2.00  *  3.00");

    Compil->EcritProg(farm->LesProduits.trouve(ble->No)->Prog[0]);
    EXPECT_EQ(folder.read("compil.txt").substr(0, 9), "ARBRE   \n");
    Compil->DiagnosticPath.clear();
}

// A figure the calculation cannot hold (a formula a data file kept, overflowing a
// float) is told with the farm, the line and the year, once, and taken as 0: no
// result, total or account shows or carries infinity.
TEST_F(Driver, AFigureThatIsNoNumberIsToldAndTakenAsZero) {
    tarvel::errorLog().clear();
    CalculAgri(*farm);
    EXPECT_TRUE(tarvel::errorLog().empty());  // a sound farm tells nothing
    CL_Formule* user = farm->LesCharges.trouve(semence->No);
    ASSERT_NE(user, nullptr);
    CL_Prog* overflowing = Compil->takeProgram("10000000000000000000000000000000000000*100");
    ASSERT_NE(overflowing, nullptr);
    user->replaceProgram(2, overflowing);
    tarvel::errorLog().clear();
    int shown = 0;
    tarvel::errorLog().setOnShow([&shown] { ++shown; });
    CalculAgri(*farm);
    tarvel::errorLog().setOnShow({});
    const auto& lines = tarvel::errorLog().lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), farm->Nom + " : " + semence->Nom + ", " + std::to_string(farm->DefSim->An_0 + 2) +
                                 " : r\xE9sultat hors des nombres (d\xE9passement), compt\xE9 0");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(user->Valeur[2], 0);
    const CL_AgriRes& r = *farm->Resultat;
    for (const float* figures : {r.TotCharge, r.Marge, r.Solde, r.SoldeCumule, r.ResultatCeg, r.EBE, r.CAF})
        for (int y = 0; y < 10; ++y) EXPECT_TRUE(std::isfinite(figures[y])) << y;
    for (const float* figures : {r.Bilan10, r.Bilan12, r.Bilan22})
        for (int k = 0; k < 11; ++k) EXPECT_TRUE(std::isfinite(figures[k])) << k;
    EXPECT_EQ(lines.size(), 1u);  // the formula, once; what follows from its 0 holds numbers

    // A division by zero in a year other than the one it was typed for (a program
    // shared by the years) is told the same way.
    CL_Prog* divides = Compil->takeProgram("7 / (N - 4)");
    ASSERT_NE(divides, nullptr);
    for (int y = 0; y < 10; ++y) user->replaceProgram(y, y == 0 ? divides : nullptr);
    for (int y = 1; y < 10; ++y) user->Prog[y] = divides;
    tarvel::errorLog().clear();
    CalculAgri(*farm);
    ASSERT_FALSE(tarvel::errorLog().lines().empty());
    EXPECT_EQ(tarvel::errorLog().lines().front(),
              farm->Nom + " : " + semence->Nom + ", " + std::to_string(farm->DefSim->An_0 + 3) +
                  " : division par z\xE9ro, compt\xE9""e 0");
    EXPECT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(user->Valeur[3], 0);
    EXPECT_FLOAT_EQ(user->Valeur[4], 7);
    for (int y = 1; y < 10; ++y) user->Prog[y] = nullptr;

    // Lines at the largest float (the formula's undefined value) overflow in the
    // accounts only: the first account that overflows is told by the title the
    // statements give it.
    user->replaceProgram(2, Compil->takeProgram("7"));
    CL_Item* pomme = item(V_Produit, "Pomme", inutilisee, 1.0f);
    auto* fruit = new CL_Formule;
    fruit->No = pomme->No;
    fruit->Item = pomme;
    farm->LesProduits.ins(fruit);
    for (CL_Item* product : {ble, pomme}) {
        CL_Formule* line = farm->LesProduits.trouve(product->No);
        ASSERT_NE(line, nullptr);
        line->replaceProgram(2, Compil->takeProgram("340282350000000000000000000000000000000*10"));
    }
    tarvel::errorLog().clear();
    CalculAgri(*farm);
    ASSERT_EQ(tarvel::errorLog().lines().size(), 1u);
    EXPECT_EQ(tarvel::errorLog().lines()[0], farm->Nom + " : Treso[0], " + std::to_string(farm->DefSim->An_0 + 2) +
                                                 " : r\xE9sultat qui n'est pas un nombre (division par z\xE9ro ou "
                                                 "d\xE9passement), compt\xE9 0");
    const CL_AgriRes& again = *farm->Resultat;  // a calculation makes its results anew
    for (const float* figures : std::initializer_list<const float*>{again.Solde, again.SoldeCumule, again.Tva->Solde, again.TotCharge})
        for (int y = 0; y < 10; ++y) EXPECT_TRUE(std::isfinite(figures[y])) << y;
    tarvel::errorLog().clear();
}

}  // namespace

namespace {

// The income statement's totals sit on the lines their titles name: line 0 the total
// products (the sales among them), line 12 the total charges (the operational
// charges among them), line 16 the structure charges, line 23 the result they make.
TEST_F(Driver, IncomeStatementTotalsSitOnTheirTitledLines) {
    CalculAgri(*farm);
    CL_AgriRes& r = *farm->Resultat;
    const float* products = incomeStatementLine(r, 0);
    const float* sales = incomeStatementLine(r, 1);
    const float* charges = incomeStatementLine(r, 12);
    const float* operational = incomeStatementLine(r, 13);
    const float* structure = incomeStatementLine(r, 16);
    const float* result = incomeStatementLine(r, 23);
    ASSERT_TRUE(products && sales && charges && operational && structure && result);
    EXPECT_GT(sales[0], 0.0f);
    for (int year = 0; year < 10; ++year) {
        SCOPED_TRACE(year);
        EXPECT_GE(products[year], sales[year]);
        EXPECT_GE(charges[year], operational[year]);
        EXPECT_NEAR(result[year], products[year] - charges[year] - structure[year], 0.01f);
    }
}

}  // namespace

namespace {

// An account of the results that is no number is told by the title the user reads
// it under, in the language in use: a line of a statement with its statement, a
// family of the dictionary, or a title of its own for an account no statement shows.
TEST_F(Driver, AnAccountThatIsNoNumberIsToldByItsTitle) {
    TempFolder folder;
    CL_Trad titles(TARVEL_TABLES_DIR, folder.path() / "TarvelTxtErreur.txt");
    ASSERT_TRUE(titles.LireFichier("Texte", 'F'));
    ES->Textes.TexteChaine(titles);
    CalculAgri(*farm);
    const float none = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* account;
        std::function<void(CL_AgriRes&)> damage;
        int year;  // of the simulation
        std::string title;
    } cases[] = {
        {"Ceg18", [none](CL_AgriRes& r) { r.Ceg18[3] = none; }, 3, "Compte de résultat : Amortissement des plantations"},
        {"Bilan15", [none](CL_AgriRes& r) { r.Bilan15[2] = none; }, 2, "Bilan : Solde privé"},
        {"Annexe4", [none](CL_AgriRes& r) { r.Annexe4[5] = none; }, 5, "Production immobilisée familiale"},
        // The debt at the end of the second year: its eleven dates begin with the opening.
        {"EmpLTE", [none](CL_AgriRes& r) { r.EmpLTE->Dette[2] = none; }, 1, "Emprunts long terme"},
        {"TotProduit", [none](CL_AgriRes& r) { r.TotProduit[0] = none; }, 0, "Total produits"},
    };
    FarmCalculationHooks hooks;
    tarvel::ErrorLog trace, log;
    tarvel::Random random;
    ScriptedDialogs dialogs;
    dialogs.okToEveryMessage();
    const CalculationContext context{programDataSet(), *farm, ResultMode::SingleFarm, *Compil, hooks, trace, log,
                                     random,    dialogs};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.account);
        log.clear();
        c.damage(*farm->Resultat);
        EXPECT_EQ(keepFiguresFinite(context), 1);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], farm->Nom + " : " + c.title + ", " + std::to_string(farm->DefSim->An_0 + c.year) +
                                      " : résultat qui n'est pas un nombre (division par zéro ou dépassement), "
                                      "compté 0");
    }
}

}  // namespace
