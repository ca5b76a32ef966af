/*
 * Runs change files, mostly given as text, through a ChangeRun against a small in-memory
 * dictionary, then checks the farms, rows, variation sets and messages that come out. Each test
 * builds its own ChangeFixture, which loads the keyword table before anything is read; apply()
 * then feeds the text to LireCsv and keeps the outcome. Assertions look at three places: the
 * outcome for messages and counts, the data set for what was stored, and the run itself for state
 * such as the results choice. Expected error lines begin with the line number in the text, so
 * adding or removing a line in an input shifts them. Many tests are tables of cases with a fresh
 * fixture per case, so that one case leaves nothing behind for the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>

#include "calc/CL_Compil.h"
#include "exchange/change_run.h"
#include "model/CL_AgriDefSim.h"
#include "model/CL_Agriculteur.h"
#include "model/CL_Atelier.h"
#include "model/CL_Categorie.h"
#include "model/CL_Espece.h"
#include "model/CL_FN_Xp1.h"
#include "model/CL_Formule.h"
#include "model/CL_Immo.h"
#include "model/CL_Item.h"
#include "model/CL_Tendance.h"
#include "model/CL_Tva.h"
#include "model/DataSet.h"

using namespace tarvel::exchange;

namespace {

// The same table serves both keyword languages: the fixture passes this path with language 0 for
// the French words and with 1 for the English ones.
const std::filesystem::path kFrenchWordsTable = std::filesystem::path(TARVEL_TABLES_DIR) / kKeywordTableFileName;

// A small dictionary: one crop, one herd and one orchard with their lines, one
// item of each yearly kind, a variable and two VAT rates.
struct SmallDictionary {
    // Holds every row that the pointers below refer to. Those pointers are kept so that tests can
    // check identity, meaning that an imported row points to this very item or activity and not to
    // one of the same name.
    DataSet data;
    CL_Item* wheat = nullptr;
    CL_Item* milk = nullptr;
    CL_Item* fertiliser = nullptr;
    CL_Item* upkeep = nullptr;
    CL_Item* labour = nullptr;
    CL_Atelier* wheatCrop = nullptr;
    CL_Atelier* cows = nullptr;
    CL_Atelier* orchard = nullptr;
    CL_Espece* apple = nullptr;
    CL_Tva* normal = nullptr;
    CL_Tva* reduced = nullptr;

    // Order matters here: rates, items and the species go in before the rows that refer to them,
    // because the helpers copy both the pointer and the number of the row they link to.
    SmallDictionary() {
        normal = vat("Normal", 20);
        reduced = vat("Réduit", 5.5f);
        // The fallback when an asset names a rate that is not in the list: the fixed asset test
        // imports "Inconnue" and expects this pointer and its number.
        data.TvaDefaut = normal;
        wheat = item(data.V_Produit, data.V_CatProduit, "Blé", "Céréales");
        milk = item(data.V_Produit, data.V_CatProduit, "Lait", "Lait");
        fertiliser = item(data.V_Charge, data.V_CatCharge, "Ammonitrate", "Engrais");
        upkeep = item(data.V_Chstruct, data.V_CatChStruct, "Entretien", "Bâtiments");
        // Items whose pointer is not kept are reached later through the imported row: the yearly
        // item test compares the number of the row with that of its own Item.
        item(data.V_DepDiv, data.V_CatDepDiv, "Assurance", "Assurances");
        item(data.V_Recdiv, data.V_CatRecDiv, "Location", "Locations");
        item(data.V_DepFam, data.V_CatDepFam, "Ménage", "Famille");
        item(data.V_RecFam, data.V_CatRecFam, "Salaire", "Famille");
        labour = item(data.V_Variable, data.V_CatVar, "Main d'oeuvre", "Travail");
        // The last argument becomes Nature, and quantity blocks are expected to copy it to their
        // lines: 15 for this crop, 14 for the herd below.
        wheatCrop = activity(data.V_Culture, data.V_CatCulture, "Blé tendre", "Grandes cultures", 15);
        // These lines decide which item and activity pairs a quantity block accepts. Wheat and
        // fertiliser belong to the crop and milk to the herd, so "Lait;Blé tendre" among products
        // and "Lait;Vaches" among charges are both unknown pairs.
        line(wheatCrop->V_Produit, wheat);
        line(wheatCrop->V_Charge, fertiliser);
        cows = activity(data.V_Animaux, data.V_CatAnimaux, "Vaches", "Bovins", 14);
        line(cows->V_Produit, milk);
        // The orchard does not go through activity(): it is tied to a species instead of a
        // category, and a perennial line names that species in its second field. The species is
        // inserted first so that its number can be copied into NoEspece.
        apple = new CL_Espece;
        apple->Nom = "Pommier";
        data.V_Espece.insNouveau(apple);
        orchard = new CL_Atelier;
        orchard->Nom = "Verger";
        orchard->Nature = 16;
        orchard->Espece = apple;
        orchard->NoEspece = apple->No;
        data.V_Perenne.insNouveau(orchard);
    }

    CL_Tva* vat(const char* name, float rate) {
        auto* t = new CL_Tva;
        t->Nom = name;
        t->Taux = rate;
        data.V_Tva.insNouveau(t);
        return t;
    }
    // Finds the category or makes it, so asking twice for a name in one list gives the same row.
    // The search stays within the list passed in: "Famille" exists once among private expenses and
    // once among private receipts, as two separate rows.
    static CL_Categorie* categoryNamed(CL_Vecteur<CL_Categorie>& categories, const char* name) {
        if (CL_Categorie* c = categories.trouveNom(name)) return c;
        auto* c = new CL_Categorie;
        c->Nom = name;
        categories.insNouveau(c);
        return c;
    }
    static CL_Item* item(CL_Vecteur<CL_Item>& items, CL_Vecteur<CL_Categorie>& categories, const char* name,
                         const char* category) {
        auto* i = new CL_Item;
        i->Nom = name;
        i->Categorie = categoryNamed(categories, category);
        // The number is copied after categoryNamed() has returned, when the category is already in
        // its list. Pointer and number have to agree, since the tests compare links in both forms.
        i->NoCategorie = i->Categorie->No;
        items.insNouveau(i);
        return i;
    }
    static CL_Atelier* activity(CL_Vecteur<CL_Atelier>& activities, CL_Vecteur<CL_Categorie>& categories,
                                const char* name, const char* category, int nature) {
        auto* a = new CL_Atelier;
        a->Nom = name;
        a->Nature = nature;
        a->NbPhase = 1;
        a->Categorie = categoryNamed(categories, category);
        a->NoCategorie = a->Categorie->No;
        activities.insNouveau(a);
        return a;
    }
    // Ties an item to an activity, by pointer and by number. The single value of 50 has no part in
    // the expected percentages, which are worked out from the base and the yearly values of the
    // imported line.
    static void line(CL_Vecteur<CL_ItemParAtelier>& lines, CL_Item* item) {
        auto* l = new CL_ItemParAtelier;
        l->Item = item;
        l->NoItem = item->No;
        l->Valeurs = {50};
        lines.insNouveau(l);
    }
};

// One run on its own dictionary. It can be applied several times on the same data, which is how a
// refused run is compared with the accepted one before it.
struct ChangeFixture {
    // Must stay declared before the run: members are initialised in declaration order, and the run
    // is built on this dictionary's data.
    SmallDictionary dictionary;
    ChangeRun run{dictionary.data};
    ChangeOutcome outcome;

    // An empty string from LireIdent means that the table was read. EXPECT is used because the
    // ASSERT macros return from the function, which a constructor does not allow. Separators and
    // other settings of the run can still be changed between this point and apply().
    explicit ChangeFixture(int language = 0) { EXPECT_EQ(run.LireIdent(kFrenchWordsTable, language), ""); }

    // Replaces the whole outcome, so messages of an earlier run do not pile up. Tests that need
    // something from the first run, such as the generation, copy it before applying again.
    ChangeOutcome& apply(const std::string& text) {
        std::istringstream in(text);
        outcome = run.LireCsv(in);
        return outcome;
    }
    DataSet& data() { return dictionary.data; }
    // Dereferences the farm directly, so it must exist: tests where the number of farms is in
    // question assert Nbelt first.
    CL_Agriculteur& farm(int i) { return *data().V_Agriculteur[i]; }
};

// Copies a plain array into a vector, so that one comparison covers all the years and a failure
// prints every value. The count must not exceed the length of the array.
std::vector<float> valuesOf(const float* values, int count) { return std::vector<float>(values, values + count); }

}  // namespace

TEST(ChangeRun, FarmLinesMakeFarmsTheFirstCurrent) {
    ChangeFixture r;
    r.apply(
        "Agriculteur;Ferme A;2021\n"
        "Assolement\n"
        "Nom;Catégorie;An 1\n"
        "Blé tendre;Grandes cultures;10;11;12;13;14;15;16\n"
        "\n"
        "agriculteur;Ferme B;sans année\n"
        "Assolement\n"
        " Blé tendre ; Grandes cultures ;5\n");
    EXPECT_TRUE(r.outcome.applied);
    // A year that is no number is told; the farm keeps its own.
    EXPECT_EQ(r.outcome.errorLines, std::vector<std::string>{"6  sans année  Un nombre entier est attendu"});
    ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 2);
    EXPECT_EQ(r.outcome.farmsMade, 2);
    // Every line counts, including the headings and the empty line between the two farms.
    EXPECT_EQ(r.outcome.linesRead, 8);
    EXPECT_EQ(r.data().AgriEnCours, &r.farm(0));
    EXPECT_EQ(r.farm(0).Nom, "Ferme A");
    EXPECT_EQ(r.farm(0).DefSim->An_0, 2021);
    EXPECT_NE(r.farm(1).DefSim->An_0, 0);
    ASSERT_EQ(r.farm(0).Assolement.Nbelt, 1);
    const CL_Valeur& crop = *r.farm(0).Assolement[0];
    EXPECT_EQ(crop.Atelier, r.dictionary.wheatCrop);
    // Seven values for ten years: the years without a value stay at 0.
    EXPECT_EQ(valuesOf(crop.Valeur, 10), (std::vector<float>{10, 11, 12, 13, 14, 15, 16, 0, 0, 0}));
    ASSERT_EQ(r.farm(1).Assolement.Nbelt, 1);  // crop names trimmed
    EXPECT_FLOAT_EQ(r.farm(1).Assolement[0]->Valeur[0], 5);
    EXPECT_EQ(r.run.currentFarm(), nullptr);  // no hold on the data once the run is over
}

// A run applied on data in place ("Import Delta") added rows and made the small
// equipment anew in farms a window may show: the data set's generation moves on, so
// such a window lets go. A refused run leaves it.
TEST(ChangeRun, AnAppliedRunMovesTheGenerationOn) {
    ChangeFixture r;
    // Taken after the dictionary is built, so the difference comes from the run alone. The test
    // asks only that the number changes, not by how much.
    const unsigned long before = r.data().Generation;
    r.apply("Agriculteur;Ferme A;2021\nPetitMateriel\nNom;Valeur;TVA\nAn 1;1500;Normal\n");
    ASSERT_TRUE(r.outcome.applied);
    EXPECT_NE(r.data().Generation, before);

    const unsigned long applied = r.data().Generation;
    // Using one character for both separators makes the run refuse the file, which is the simplest
    // way to get a refusal on data that already holds a farm.
    r.run.csvSeparator = ',';
    r.run.decimalSeparator = ',';
    r.apply("Agriculteur,Ferme\n");
    EXPECT_FALSE(r.outcome.applied);
    EXPECT_EQ(r.data().Generation, applied);
}

// Each section kind on the farm of the line before it.
TEST(ChangeRun, EachSectionKindFillsItsRows) {
    struct Case {
        const char* what;
        std::string section;
        std::function<void(ChangeFixture&, CL_Agriculteur&)> check;
    };
    const Case cases[] = {
        {"animals", "Animaux\nVaches;Bovins;40;42\n",
         [](ChangeFixture& r, CL_Agriculteur& f) {
             ASSERT_EQ(f.LesAnimaux.Nbelt, 1);
             EXPECT_EQ(f.LesAnimaux[0]->Atelier, r.dictionary.cows);
             EXPECT_FLOAT_EQ(f.LesAnimaux[0]->Valeur[1], 42);
         }},
        {"perennials", "Perenne\nVerger;Pommier;2.5;2019;2035\nInconnu;Pommier;1;2020;2030\n",
         [](ChangeFixture& r, CL_Agriculteur& f) {
             ASSERT_EQ(f.LesPerennes.Nbelt, 1);
             const CL_Verger& v = *f.LesPerennes[0];
             EXPECT_EQ(v.Atelier, r.dictionary.orchard);
             EXPECT_EQ(v.NoAtelier, r.dictionary.orchard->No);
             EXPECT_EQ(v.Espece, r.dictionary.apple);
             EXPECT_FLOAT_EQ(v.Surface, 2.5f);
             EXPECT_EQ(v.AnPlant, 2019);
             EXPECT_EQ(v.AnArr, 2035);
             EXPECT_EQ(r.outcome.errorLines, std::vector<std::string>{"4  Inconnu   Pommier Inconnu"});
         }},
        {"variables", "Variable\nMain d'oeuvre;Travail;1.5;2\n",
         [](ChangeFixture& r, CL_Agriculteur& f) {
             ASSERT_EQ(f.LesVariables.Nbelt, 1);
             const CL_Valeur& v = *f.LesVariables[0];
             EXPECT_EQ(v.Variable, r.dictionary.labour);
             // A variable belongs to no activity, which the row shows with -1; its own No is that
             // of the variable.
             EXPECT_EQ(v.NoAtelier, -1);
             EXPECT_EQ(v.No, r.dictionary.labour->No);
             EXPECT_FLOAT_EQ(v.Valeur[0], 1.5f);
         }},
        {"yearly items of the five kinds",
         "ChargesStructure\nEntretien;Bâtiments;100\n\nDepensesDiverses\nAssurance;Assurances;200\n\n"
         "RecettesDiverses\nLocation;Locations;300\n\nDepensesPrivees\nMénage;Famille;400\n\n"
         "RecettesPrivees\nSalaire;Famille;500\n",
         [](ChangeFixture&, CL_Agriculteur& f) {
             // In the order of the sections in the text. Each section carries a different amount,
             // from 100 to 500, so a row that lands in the wrong list fails on its value as well
             // as on its nature.
             const std::pair<CL_Vecteur<CL_Formule>*, int> kinds[] = {
                 {&f.LesChargesStruct, 9},      {&f.LesDepensesDiverses, 6},   {&f.LesRecettesDiverses, 5},
                 {&f.LesDepensesFamiliales, 11}, {&f.LesRecettesFamiliales, 10}};
             float value = 100;
             for (auto [rows, nature] : kinds) {
                 ASSERT_EQ(rows->Nbelt, 1) << nature;
                 EXPECT_EQ((*rows)[0]->Nature, nature);
                 EXPECT_EQ((*rows)[0]->No, (*rows)[0]->Item->No);
                 EXPECT_FLOAT_EQ((*rows)[0]->Valeur[0], value) << nature;
                 value += 100;
             }
         }},
        {"summary of fixed assets",
         "Immobilisations\nNom;An 0\nValeurResiduelle;1;2;3;4;5;6;7;8;9;10;11\n"
         "Amortissement;99;10;20;30;40;50;60;70;80;90;100\nachat;5;5\n",
         [](ChangeFixture&, CL_Agriculteur& f) {
             // Seven rows exist whatever the file names. The residual value keeps its first column
             // as year 0, while depreciation drops it: 99 is skipped, 10 lands in Val[0], 100 in
             // Val[9], and Val[10] stays 0.
             ASSERT_EQ(f.LesImmoGlobales.Nbelt, 7);
             EXPECT_EQ(f.LesImmoGlobales[6]->No, 6);
             EXPECT_EQ(valuesOf(f.LesImmoGlobales[0]->Val, 11),
                       (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
             EXPECT_EQ(valuesOf(f.LesImmoGlobales[1]->Val, 11),
                       (std::vector<float>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}));
             // Row keywords are compared exactly: "achat" is not "Achat".
             EXPECT_EQ(valuesOf(f.LesImmoGlobales[2]->Val, 11), std::vector<float>(11, 0));
         }},
        {"summary of finance", "Finance\nDette;1000;900\nRemboursement;0;100;100\nInteret;0;30\n",
         [](ChangeFixture&, CL_Agriculteur& f) {
             // The same shift as for the assets: the debt keeps its first column, so 900 is
             // Val[1], while repayment and interest drop theirs, so "0;100;100" is stored as 100,
             // 100, 0 and the interest of 30 lands in Val[0].
             ASSERT_EQ(f.LesEmpGlobaux.Nbelt, 8);
             EXPECT_FLOAT_EQ(f.LesEmpGlobaux[0]->Val[1], 900);
             EXPECT_EQ(valuesOf(f.LesEmpGlobaux[1]->Val, 3), (std::vector<float>{100, 100, 0}));
             EXPECT_FLOAT_EQ(f.LesEmpGlobaux[2]->Val[0], 30);
         }},
        {"fixed assets",
         "Materiel\nNom;Valeur\nSemoir;25000.5;9;2024;Lineaire;7;Réduit\nTracteur;90000;3;2022;D;5;Normal;40000;6;2027\n"
         "Herse;3000;1;2023;L;4;Inconnue\n",
         [](ChangeFixture& r, CL_Agriculteur& f) {
             // Fields in order: name, purchase value, month and year, depreciation type, duration,
             // VAT rate, then an optional sale value, month and year. The type is kept as one
             // letter, so "Lineaire" and "L" give the same result. An unknown rate name falls back
             // without an error line, unlike an unknown crop or orchard.
             ASSERT_EQ(f.LesMateriels.Nbelt, 3);
             const CL_Immo& seeder = *f.LesMateriels[0];
             EXPECT_EQ(seeder.Nom, "Semoir");
             EXPECT_FLOAT_EQ(seeder.ValAchat, 25000.5f);
             EXPECT_EQ(seeder.MAchat, 9);
             EXPECT_EQ(seeder.AAchat, 2024);
             EXPECT_EQ(seeder.TypeAmor, 'L');
             EXPECT_EQ(seeder.Duree, 7);
             EXPECT_EQ(seeder.Tva, r.dictionary.reduced);
             EXPECT_FLOAT_EQ(seeder.ValVente, 0);  // the line ends after its VAT rate
             const CL_Immo& tractor = *f.LesMateriels[1];
             EXPECT_FLOAT_EQ(tractor.ValVente, 40000);
             EXPECT_EQ(tractor.MVente, 6);
             EXPECT_EQ(tractor.AVente, 2027);
             EXPECT_EQ(f.LesMateriels[2]->Tva, r.dictionary.normal);  // an unknown rate: the default
             EXPECT_EQ(f.LesMateriels[2]->NoTva, r.dictionary.normal->No);
         }},
        {"small equipment: one line per year, ten years kept",
         "PetitMateriel\nNom;Valeur;TVA\nAn 1;1500;Réduit\nAn 2;2000;Normal\n",
         [](ChangeFixture& r, CL_Agriculteur& f) {
             // Two lines in the file still give ten rows; the years not given have a purchase
             // value of 0.
             ASSERT_EQ(f.LesPetitsMateriels.Nbelt, 10);
             EXPECT_FLOAT_EQ(f.LesPetitsMateriels[0]->ValAchat, 1500);
             EXPECT_EQ(f.LesPetitsMateriels[0]->Tva, r.dictionary.reduced);
             EXPECT_FLOAT_EQ(f.LesPetitsMateriels[1]->ValAchat, 2000);
             EXPECT_FLOAT_EQ(f.LesPetitsMateriels[2]->ValAchat, 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh dictionary and run for each case, so numbers, sets and messages start again from
        // nothing.
        ChangeFixture r;
        r.apply("Agriculteur;Ferme\n" + c.section);
        ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 1);
        // An ASSERT that fails inside the check returns from that lambda only, and the loop goes
        // on with the next case.
        c.check(r, r.farm(0));
        // The perennial case compares its one expected message itself; every other section must be
        // read without a single error line.
        if (std::string(c.what) != "perennials") {
            EXPECT_EQ(r.outcome.errorLines, std::vector<std::string>{});
        }
    }
}

TEST(ChangeRun, EqualYearsShareOneProgram) {
    ChangeFixture r;
    r.apply("Agriculteur;Ferme\nChargesStructure\nEntretien;Bâtiments;100;100;120;120\n");
    ASSERT_EQ(r.farm(0).LesChargesStruct.Nbelt, 1);
    const CL_Formule& f = *r.farm(0).LesChargesStruct[0];
    // A set of pointers counts distinct program objects, not distinct texts. The values 100, 100,
    // 120, 120 and then 0 for the last six years make three groups, hence three programs.
    std::set<const CL_Prog*> programs(f.Prog, f.Prog + 10);
    EXPECT_EQ(programs.size(), 3u);
    EXPECT_EQ(f.Prog[0], f.Prog[1]);
    EXPECT_NE(f.Prog[1], f.Prog[2]);
    EXPECT_EQ(f.Prog[2], f.Prog[3]);
    EXPECT_NE(f.Prog[3], f.Prog[4]);
    // Years left out of the file share the program of the value 0, just as years with equal
    // amounts do.
    for (int y = 5; y < 10; ++y) EXPECT_EQ(f.Prog[y], f.Prog[4]);
    EXPECT_EQ(f.Prog[0]->Texte, "100.00");
    EXPECT_EQ(f.Prog[4]->Texte, "0.00");
}

// Calls CreeProgs directly, without reading a file. The text groups thousands with spaces and
// rounds to two decimals, and the computed result follows the text: 12.346 is written "12.35" and
// computes to 12.35, not to 12.346.
TEST(ChangeRun, ProgramsSpellTheValueAndComputeIt) {
    struct Case {
        float value;
        const char* text;
        float computed;
    };
    const Case cases[] = {
        {1200, "1 200.00", 1200},          {-1234567.5f, "-1 234 567.50", -1234567.5f},
        {12.346f, "12.35", 12.35f},        {0.5f, "0.50", 0.5f},
    };
    for (const Case& c : cases) {
        ChangeFixture r;
        CL_Formule f;
        f.Valeur[0] = c.value;
        r.run.CreeProgs(f);
        ASSERT_NE(f.Prog[0], nullptr);
        EXPECT_EQ(f.Prog[0]->Texte, c.text);
        // The compiled tree is asserted before Calcul uses the program, so a text that did not
        // compile stops the test here.
        ASSERT_NE(f.Prog[0]->Arbre, nullptr);
        // Ten entries, as many as a formula has programs, although only the first is compared.
        float computed[10] = {};
        ASSERT_TRUE(r.data().Compilateur->Calcul(f.Prog[0], 0, 1, computed)) << c.text;
        EXPECT_FLOAT_EQ(computed[0], c.computed) << c.text;
    }
}

TEST(ChangeRun, ErrorLinesCarryTheirLineNumbers) {
    ChangeFixture r;
    r.apply(
        "// commentaire\n"                                      // 1
        "Agriculteur;Ferme\n"                                   // 2
        "Inventaire;x\n"                                        // 3
        "Assolement\n"                                          // 4
        "Nom;Catégorie\n"                                       // 5
        "Maïs;Grandes cultures;3\n"                             // 6
        "\n"                                                    // 7
        "Delta;Prix;Produit;Tendance;Hausse\n"                  // 8
        "Nom;Catégorie;Base\n"                                  // 9
        "Blé;\n"                                                // 10
        "Orge;Céréales;100;110\n"                               // 11
        "\n"                                                    // 12
        "Delta;Quantite;Produit;Tendance;Rendement\n"           // 13
        "Nom;Atelier\n"                                         // 14
        "Lait;Blé tendre;1;2\n");                               // 15
    EXPECT_EQ(r.run.errorFlag, 1);
    EXPECT_EQ(r.outcome.errorLines, (std::vector<std::string>{"3  Inventaire  Inconnu",
                                                               "6  Maïs   Grandes cultures Inconnu",
                                                               "10  Ligne Incomplete", "11  Delta Inconnu",
                                                               "15  Lait   Blé tendre Delta Inconnu"}));
}

TEST(ChangeRun, SectionBeforeAnyFarmChangesNothingAndSaysSo) {
    ChangeFixture r;
    r.apply(
        "Assolement\n"
        "Blé tendre;Grandes cultures;10\n"
        "\n"
        "Delta;Prix;Produit;Tendance;Hausse\n"
        "Nom\n"
        "Blé;Céréales;100;110\n"
        "\n"
        "Agriculteur;Ferme\n");
    EXPECT_EQ(r.outcome.errorLines, std::vector<std::string>{"1  Assolement  " + noFarmText()});
    ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(r.farm(0).Assolement.Nbelt, 0);
    EXPECT_EQ(r.farm(0).DefSim->TypeAlea, 0);  // the block came before the farm
    ASSERT_EQ(r.data().V_TendPrixProd.Nbelt, 1);  // but it is still applied to its set
    // 110 over a base of 100 gives 110 percent. A variation set lives in the data set and not in a
    // farm, so it needs none to be filled.
    EXPECT_FLOAT_EQ((*r.data().V_TendPrixProd[0]->Lines)[0]->Pcent[0], 110);
}

// Values are stored as percentages of the base: with a base of 50, the prices 50, 55 and 60 become
// 100, 110 and 120. A second block of the same name adds to the set already there, and the block
// keywords are accepted in lower case.
TEST(ChangeRun, PriceBlocksMakeASetThenExtendIt) {
    ChangeFixture r;
    r.apply(
        "Agriculteur;Ferme\n"
        "Delta;Prix;Produit;Tendance;Hausse\n"
        "Nom;Catégorie;Base;An 1;An 2;An 3\n"
        "Blé;Céréales;50;50;55;60\n"
        "\n"
        "Delta;prix;produit;tendance;Hausse\n"
        "Nom\n"
        "Blé;Céréales;100;90\n"
        "Lait;Lait;0;1\n"
        "\n"
        "Delta;Prix;Charge;Scenario;Engrais\n"
        "Nom\n"
        "Ammonitrate;Engrais;10;12\n");
    EXPECT_EQ(r.outcome.errorLines, std::vector<std::string>{});
    ASSERT_EQ(r.data().V_TendPrixProd.Nbelt, 1);
    const CL_Tendance& set = *r.data().V_TendPrixProd[0];
    EXPECT_EQ(set.Nom, "Hausse");
    ASSERT_EQ(set.Lines->Nbelt, 2);
    const CL_Delta& wheat = *(*set.Lines)[0];
    EXPECT_EQ(wheat.Item, r.dictionary.wheat);
    EXPECT_EQ(wheat.Nature, 0);
    // The second block overwrote year 1 and kept years 2 and 3.
    EXPECT_EQ(valuesOf(wheat.Pcent, 4), (std::vector<float>{90, 110, 120, 100}));
    // The base of 0 would otherwise be a division by zero; taken as 1, a value of 1 gives 100
    // percent.
    EXPECT_FLOAT_EQ((*set.Lines)[1]->Pcent[0], 100);  // a base of 0 counts as 1
    ASSERT_EQ(r.data().V_ScenPrixCharge.Nbelt, 1);
    // 12 over a base of 10 is 120 percent. A scenario on charges goes to its own list, apart from
    // the trends on products.
    EXPECT_FLOAT_EQ((*r.data().V_ScenPrixCharge[0]->Lines)[0]->Pcent[0], 120);
    // Blocks ended by an empty line put the farm under trends, and are to review.
    EXPECT_EQ(r.farm(0).DefSim->TypeAlea, 1);
    // Two blocks end with an empty line, but the notice appears once.
    EXPECT_EQ(r.outcome.notices, std::vector<std::string>{reviewSetText()});
}

// Here the second field names an activity, and the item is looked up among that activity's own
// lines. The text has no farm at all, which quantity blocks do without.
TEST(ChangeRun, QuantityBlocksFindTheActivityLine) {
    ChangeFixture r;
    r.apply(
        "Delta;Quantite;Produit;Tendance;Rendements\n"
        "Nom;Atelier;Base\n"
        "// commentaire\n"
        "Lait;Vaches;0;2;3\n"
        "Blé;Blé tendre;8;8;10\n"
        "\n"
        "Delta;Quantite;Charge;Scenario;Doses\n"
        "Nom\n"
        "Ammonitrate;Blé tendre;1;2\n"
        "Lait;Vaches;1;2\n"
        "\n"
        "Delta;Quantite;Produit;Tendance;Rendements\n"
        "Nom\n"
        "Lait;Vaches;1;3\n");
    ASSERT_EQ(r.data().V_TendQProd.Nbelt, 1);
    const CL_Vecteur<CL_Delta>& lines = *r.data().V_TendQProd[0]->Lines;
    ASSERT_EQ(lines.Nbelt, 2);  // the last block found its line again
    EXPECT_EQ(lines[0]->Atelier, r.dictionary.cows);
    EXPECT_EQ(lines[0]->Nature, 14);
    EXPECT_EQ(lines[0]->Item, r.dictionary.milk);
    // The first block gives 200 and 300, its base of 0 being taken as 1. The last block writes
    // only year 1, as 3 over 1, so year 2 keeps 300 from before, and a year that was not given
    // stays at 100.
    EXPECT_EQ(valuesOf(lines[0]->Pcent, 3), (std::vector<float>{300, 300, 100}));
    EXPECT_EQ(lines[1]->Nature, 15);
    // 10 over a base of 8 is 125 percent.
    EXPECT_FLOAT_EQ(lines[1]->Pcent[1], 125);
    ASSERT_EQ(r.data().V_ScenQCharge.Nbelt, 1);
    EXPECT_EQ(r.data().V_ScenQCharge[0]->Lines->Nbelt, 1);  // the herd uses no fertiliser
    EXPECT_EQ(r.outcome.errorLines, std::vector<std::string>{"10  Lait   Vaches Delta Inconnu"});
    EXPECT_EQ(r.outcome.notices, std::vector<std::string>{reviewSetText()});
}

TEST(ChangeRun, LineEndsSeparatorsAndLongLines) {
    // The 600 blanks before the 7 make one very long line, whose value must still be read whole.
    // The only full stop is in 1.5 and each semicolon is a separator, which lets the cases below
    // swap either character by plain replacement.
    const std::string file =
        "Agriculteur;Ferme A\n"
        "Assolement\n"
        "Blé tendre;Grandes cultures;1.5;2;3\n"
        "\n"
        "Animaux\n"
        "Vaches;Bovins;" + std::string(600, ' ') + "7;8\n";
    // Turns each line feed into a carriage return and a line feed. Taking such a pair for two line
    // ends would put an empty line between a section keyword and its row.
    auto crLf = [](std::string text) {
        std::string out;
        for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };
    auto replaced = [](std::string text, char from, char to) {
        for (char& c : text)
            if (c == from) c = to;
        return text;
    };
    struct Case {
        const char* what;
        std::string text;
        char csv;
        char decimal;
    };
    // All the spellings must give the same farm. In the mixed case the last line has no line end,
    // and the empty line is itself a CR LF. The literal after the byte order mark is split because
    // a hexadecimal escape takes in every hexadecimal digit that follows, and the A of
    // "Agriculteur" is one.
    const Case cases[] = {
        {"LF", file, ';', '.'},
        {"CR LF", crLf(file), ';', '.'},
        {"CR alone", replaced(file, '\n', '\r'), ';', '.'},
        {"CR alone, CR LF and LF mixed", "Agriculteur;Ferme A\rAssolement\r\nBl\xE9 tendre;Grandes cultures;1.5;2;3\n"
                                         "\r\nAnimaux\rVaches;Bovins;7;8", ';', '.'},
        {"comma as CSV separator", replaced(file, ';', ','), ',', '.'},
        {"comma as decimal separator", replaced(file, '.', ','), ';', ','},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "Agriculteur;Ferme A\nAssolement\nBl\xC3\xA9 tendre;Grandes cultures;1.5;2;3\n"
                                "\nAnimaux\nVaches;Bovins;7;8\n", ';', '.'},
        {"UTF-8 without a mark", "Agriculteur;Ferme A\nAssolement\nBl\xC3\xA9 tendre;Grandes cultures;1.5;2;3\n"
                                 "\nAnimaux\nVaches;Bovins;7;8\n", ';', '.'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeFixture r;
        // Set before the text is applied. Tests that leave them alone read files with a semicolon
        // and a full stop, so those are the defaults.
        r.run.csvSeparator = c.csv;
        r.run.decimalSeparator = c.decimal;
        r.apply(c.text);
        // A wrongly split line or a misread accent would show up here as an unknown name or a bad
        // number.
        EXPECT_EQ(r.outcome.errorLines, std::vector<std::string>{});
        ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 1);
        EXPECT_EQ(r.farm(0).Nom, "Ferme A");
        ASSERT_EQ(r.farm(0).Assolement.Nbelt, 1);
        EXPECT_EQ(valuesOf(r.farm(0).Assolement[0]->Valeur, 3), (std::vector<float>{1.5f, 2, 3}));
        ASSERT_EQ(r.farm(0).LesAnimaux.Nbelt, 1);
        EXPECT_EQ(valuesOf(r.farm(0).LesAnimaux[0]->Valeur, 2), (std::vector<float>{7, 8}));
    }
}

// A value that is no number of its field (beyond a float, an exponent, letters, a
// negative area) is an error line with its line number; its line changes nothing,
// and nothing that is not finite reaches the model.
TEST(ChangeRun, HostileValuesAreErrorLinesAndReachNothing) {
    // 39 nines are close to 1e39, above the largest float of about 3.4e38, so the text is made of
    // digits alone and still has no float value. The 61 digits go much further.
    const std::string nines(39, '9'), sixtyOne(61, '9');
    const std::string beyond = "  Nombre hors limites : de 0 \xE0 1 000 000 000 000 000";
    struct Case {
        const char* what;
        std::string section;
        std::vector<std::string> errors;
        std::function<void(ChangeFixture&, CL_Agriculteur&)> check;
    };
    const Case cases[] = {
        {"an area of 39 digits", "Assolement\nBl\xE9 tendre;Grandes cultures;" + nines + ";5\n",
         {"3  " + nines + beyond},
         [](ChangeFixture&, CL_Agriculteur& f) { EXPECT_EQ(f.Assolement.Nbelt, 0); }},
        {"an exponent", "Animaux\nVaches;Bovins;1e39;1E5\n",
         {"3  1e39  Ce n'est pas un nombre", "3  1E5  Ce n'est pas un nombre"},
         [](ChangeFixture&, CL_Agriculteur& f) { EXPECT_EQ(f.LesAnimaux.Nbelt, 0); }},
        {"a negative area", "Assolement\nBl\xE9 tendre;Grandes cultures;10;-5\n", {"3  -5" + beyond},
         [](ChangeFixture&, CL_Agriculteur& f) { EXPECT_EQ(f.Assolement.Nbelt, 0); }},
        {"small equipment of 61 digits", "PetitMateriel\nAn 1;" + sixtyOne + ";Normal\nAn 2;nan;Normal\nAn 3;700\n",
         {"3  " + sixtyOne + beyond, "4  nan  Ce n'est pas un nombre"},
         [](ChangeFixture&, CL_Agriculteur& f) {
             // The two refused lines leave their years at 0 without moving the others: 700 is
             // still found in the third row, although that line gives no VAT rate.
             ASSERT_EQ(f.LesPetitsMateriels.Nbelt, 10);
             EXPECT_EQ(f.LesPetitsMateriels[0]->ValAchat, 0);
             EXPECT_EQ(f.LesPetitsMateriels[1]->ValAchat, 0);
             EXPECT_EQ(f.LesPetitsMateriels[2]->ValAchat, 700);
         }},
        {"a fixed asset", "Materiel\nSemoir;0x10;9;2024;L;abc;Normal\n",
         {"3  0x10  Ce n'est pas un nombre", "3  abc  Un nombre entier est attendu"},
         [](ChangeFixture&, CL_Agriculteur& f) { EXPECT_EQ(f.LesMateriels.Nbelt, 0); }},
        {"a perennial", "Perenne\nVerger;Pommier;inf;2019;2035\n", {"3  inf  Ce n'est pas un nombre"},
         [](ChangeFixture&, CL_Agriculteur& f) { EXPECT_EQ(f.LesPerennes.Nbelt, 0); }},
        {"a yearly item", "ChargesStructure\nEntretien;B\xE2timents;100;12abc\n", {"3  12abc  Ce n'est pas un nombre"},
         [](ChangeFixture&, CL_Agriculteur& f) { EXPECT_EQ(f.LesChargesStruct.Nbelt, 0); }},
        {"a summary", "Finance\nDette;1000;" + nines + "\n", {"3  " + nines + "  Nombre hors limites : de -1 000 000 000 000 000 \xE0 1 000 000 000 000 000"},
         [](ChangeFixture&, CL_Agriculteur& f) {
             // The first value, 1000, is valid but is not stored either, because the second one is
             // refused.
             ASSERT_EQ(f.LesEmpGlobaux.Nbelt, 8);
             EXPECT_EQ(f.LesEmpGlobaux[0]->Val[0], 0);  // the line goes whole or not at all
         }},
        {"a price trend", "Delta;Prix;Produit;Tendance;Hausse\nNom\nBl\xE9;C\xE9r\xE9""ales;100;1e300;110\n"
                          "Bl\xE9;C\xE9r\xE9""ales;0.0000001;1000\n",
         {"4  1e300  Ce n'est pas un nombre", "5  1 000.00  Nombre hors limites : de 0 \xE0 0.0001"},
         [](ChangeFixture& r, CL_Agriculteur&) {
             ASSERT_EQ(r.data().V_TendPrixProd.Nbelt, 1);
             // Passes whether or not a refused row left a line in the set; what counts is that
             // each percentage found is the neutral 100.
             for (const CL_Delta* d : *r.data().V_TendPrixProd[0]->Lines)
                 for (float p : d->Pcent) EXPECT_EQ(p, 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeFixture r;
        r.apply("Agriculteur;Ferme\n" + c.section);
        ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 1);
        // Compared as a whole list, so an extra message or a different order fails too.
        EXPECT_EQ(r.outcome.errorLines, c.errors);
        c.check(r, r.farm(0));
    }
}

// What the farm window would refuse is an error line of the run and reaches nothing:
// a first year that is no year, asset dates and depreciation out of the window's
// bounds, plantings removed before they are planted.
TEST(ChangeRun, ValuesTheFarmWindowRefusesAreErrorLines) {
    const std::string months = "  Nombre hors limites : de 1 \xE0 12";
    const std::string years = "  Nombre hors limites : de 1 950 \xE0 2 050";
    struct Case {
        std::string lines;
        std::vector<std::string> errors;
    };
    // Each line differs from a valid asset in one respect. Out-of-range values are quoted with
    // their bounds, while a missing value, type or duration, or a sale that does not fit, is told
    // by line alone. A sale value needs both month and year, not before the purchase: 2/2024 after
    // 3/2024 is refused.
    const Case assets[] = {
        {"Semoir;100;13;2024;L;5;Normal", {"3  13" + months}},
        {"Semoir;100;0;2024;L;5;Normal", {"3  0" + months}},
        {"Semoir;100;-;2024;L;5;Normal", {"3  -" + months}},
        {"Semoir;100;;2024;L;5;Normal", {"3  " + months}},
        {"Semoir;100;3;0;L;5;Normal", {"3  0" + years}},
        {"Semoir;100;3;-;L;5;Normal", {"3  -" + years}},
        {"Semoir;100;3;+;L;5;Normal", {"3  +" + years}},
        {"Semoir;100;3;2051;L;5;Normal", {"3  2051" + years}},
        {"Semoir;;3;2024;L;5;Normal", {"3  Ligne 3 : pas de valeur d'achat"}},
        {"Semoir;100;3;2024;X;5;Normal", {"3  Ligne 3 : pas de type d'amortissement"}},
        {"Semoir;100;3;2024;;5;Normal", {"3  Ligne 3 : pas de type d'amortissement"}},
        {"Semoir;100;3;2024;D;0;Normal", {"3  Ligne 3 : pas de dur\xE9" "e d'amortissement"}},
        {"Semoir;100;3;2024;D;51;Normal", {"3  51  Nombre hors limites : de 0 \xE0 50"}},
        {"Semoir;100;3;2024;L;5;Normal;50", {"3  Ligne 3 : dates incoh\xE9rentes"}},
        {"Semoir;100;3;2024;L;5;Normal;50;6", {"3  Ligne 3 : dates incoh\xE9rentes"}},
        {"Semoir;100;3;2024;L;5;Normal;50;2;2024", {"3  Ligne 3 : dates incoh\xE9rentes"}},
        {"Semoir;100;3;2024;L;5;Normal;50;13;2026", {"3  13" + months}},
    };
    for (const Case& c : assets) {
        SCOPED_TRACE(c.lines);
        ChangeFixture r;
        r.apply("Agriculteur;Ferme\nMateriel\n" + c.lines + "\n");
        EXPECT_EQ(r.outcome.errorLines, c.errors);
        ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 1);
        EXPECT_EQ(r.farm(0).LesMateriels.Nbelt, 0);
    }
    // Plantings accept years up to 9 999, unlike assets, which stop at 2 050. The removal must
    // come strictly later: the same year, 2020 and 2020, is refused like an earlier one.
    const Case plantings[] = {
        {"Verger;Pommier;2;1949;2030", {"3  1949  Nombre hors limites : de 1 950 \xE0 9 999"}},
        {"Verger;Pommier;2;0;2030", {"3  0  Nombre hors limites : de 1 950 \xE0 9 999"}},
        {"Verger;Pommier;2;2020;2010", {"3  Ligne 3 : l'arrachage doit suivre la plantation"}},
        {"Verger;Pommier;2;2020;2020", {"3  Ligne 3 : l'arrachage doit suivre la plantation"}},
        {"Verger;Pommier;2;2020;12345", {"3  12345  Nombre hors limites : de 1 950 \xE0 9 999"}},
    };
    for (const Case& c : plantings) {
        SCOPED_TRACE(c.lines);
        ChangeFixture r;
        r.apply("Agriculteur;Ferme\nPerenne\n" + c.lines + "\n");
        EXPECT_EQ(r.outcome.errorLines, c.errors);
        EXPECT_EQ(r.farm(0).LesPerennes.Nbelt, 0);
    }
    // A lone sign, zero and letters are all refused as a first year, but the farm itself is still
    // made.
    for (const std::string year : {"-", "+", "0", "abc"}) {
        SCOPED_TRACE(year);
        ChangeFixture r;
        // The year that a new farm's settings start with, read from a fresh object so that the
        // test depends on no fixed year.
        const int before = CL_AgriDefSim().An_0;
        r.apply("Agriculteur;Ferme;" + year + "\n");
        ASSERT_EQ(r.outcome.errorLines.size(), 1u);
        // Compares only the line number and the quoted value, which take three characters plus the
        // length of the year; the wording of the reason is left open.
        EXPECT_EQ(r.outcome.errorLines[0].substr(0, 3 + year.size()), "1  " + year);
        ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 1);
        EXPECT_EQ(r.farm(0).DefSim->An_0, before);  // never year 0
    }
    // What the window takes is taken as it would store it.
    ChangeFixture r;
    // The accepted forms: blanks around a name are dropped, a lower-case type is stored as a
    // capital, and type n needs no duration, though D with 0 is refused above. The sale in 6/2026
    // follows the purchase in 3/2024.
    r.apply("Agriculteur;Ferme\nMateriel\n  Semoir  ;100;3;2024;l;5;Normal;50;6;2026\nHerse;10;1;2020;n;;Normal\n\n"
            "Perenne\nVerger;Pommier;2;2020;\n");
    EXPECT_EQ(r.outcome.errorLines, std::vector<std::string>{});
    ASSERT_EQ(r.farm(0).LesMateriels.Nbelt, 2);
    const CL_Immo& seeder = *r.farm(0).LesMateriels[0];
    EXPECT_EQ(seeder.Nom, "Semoir");
    EXPECT_EQ(seeder.TypeAmor, 'L');
    EXPECT_EQ(seeder.AVente, 2026);
    EXPECT_EQ(r.farm(0).LesMateriels[1]->TypeAmor, 'N');
    ASSERT_EQ(r.farm(0).LesPerennes.Nbelt, 1);
    EXPECT_EQ(r.farm(0).LesPerennes[0]->AnArr, 2120);  // no removal year: a hundred years on
}

// Names go through the rule of the windows: a control character or nothing but
// blanks refuses the farm, the asset or the variation set, whose lines then change
// nothing; blanks around a name are dropped as the data file would drop them.
TEST(ChangeRun, NamesTheWindowsRefuseAreErrorLines) {
    // Messages quote the refused name with the control character spelled out, as in "Ferme
    // AU+0001", so the character itself does not appear in the message.
    const std::string control = "Caract\xE8re de contr\xF4le non admis (U+0001)";
    const std::string nul = "Caract\xE8re de contr\xF4le non admis (U+0000)";
    {
        ChangeFixture r;
        r.apply("Agriculteur;Ferme A\x01;2025\nAssolement\nBl\xE9 tendre;Grandes cultures;10\n\n"
                "Agriculteur;  Ferme B  \nAssolement\nBl\xE9 tendre;Grandes cultures;20\n\n"
                "Agriculteur;   \n");
        ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 1);
        EXPECT_EQ(r.farm(0).Nom, "Ferme B");
        ASSERT_EQ(r.farm(0).Assolement.Nbelt, 1);
        EXPECT_FLOAT_EQ(r.farm(0).Assolement[0]->Valeur[0], 20);
        ASSERT_EQ(r.outcome.errorLines.size(), 3u);
        EXPECT_EQ(r.outcome.errorLines[0], "1  Ferme AU+0001  " + control);
        // Fourteen characters cover the line number, two blanks, the keyword and one more blank;
        // the rest of the message is not compared.
        EXPECT_EQ(r.outcome.errorLines[1].substr(0, 14), "2  Assolement ");
        EXPECT_EQ(r.outcome.errorLines[2], "9    Nom vide");
    }
    {
        ChangeFixture r;
        // The zero character is added as a string of length one, because a plain literal would end
        // at it and lose the rest of the line.
        const std::string lines = "Agriculteur;Ferme\nMateriel\nSem" + std::string(1, '\0') +
                                  "oir;100;3;2024;L;5;Normal\n ;100;3;2024;L;5;Normal\n";
        r.apply(lines);
        EXPECT_EQ(r.outcome.errorLines, (std::vector<std::string>{"3  SemU+0000oir  " + nul, "4    Nom vide"}));
        EXPECT_EQ(r.farm(0).LesMateriels.Nbelt, 0);
    }
    {
        ChangeFixture r;
        r.apply("Delta;Prix;Produit;Tendance;Hausse\x01\nNom\nBl\xE9;C\xE9r\xE9""ales;100;110\n\n"
                "Delta;Prix;Produit;Tendance;  Hausse  \nNom\nBl\xE9;C\xE9r\xE9""ales;100;110\n");
        EXPECT_EQ(r.outcome.errorLines, (std::vector<std::string>{"1  HausseU+0001  " + control}));
        ASSERT_EQ(r.data().V_TendPrixProd.Nbelt, 1);
        EXPECT_EQ(r.data().V_TendPrixProd[0]->Nom, "Hausse");
    }
}

// A file of garbage: every bad value is told with its line, not only the first word.
TEST(ChangeRun, GarbageReportsEachBadValue) {
    ChangeFixture r;
    r.apply(
        "Agriculteur;Inconnu;abc\n"                      // 1
        "Agriculteur;Inconnu;-5\n"                       // 2
        "Assolement\n"                                   // 3
        "Inconnu;Inconnu;abc;-5\n"                       // 4
        "Bl\xE9 tendre;Grandes cultures;abc;-5\n"        // 5
        "\n"                                             // 6
        "Variable\n"                                     // 7
        "Inconnu;Inconnu;abc\n"                          // 8
        "abc;-5\n");                                     // 9
    const std::string beyond = "  Nombre hors limites : de 0 \xE0 1 000 000 000 000 000";
    EXPECT_EQ(r.outcome.errorLines,
              (std::vector<std::string>{"1  abc  Un nombre entier est attendu",
                                        "2  -5  Nombre hors limites : de 1 000 \xE0 9 999",
                                        "4  Inconnu   Inconnu Inconnu", "4  abc  Ce n'est pas un nombre", "4  -5" + beyond,
                                        "5  abc  Ce n'est pas un nombre", "5  -5" + beyond,
                                        "8  Inconnu   Inconnu Inconnu", "8  abc  Ce n'est pas un nombre",
                                        "9  abc   -5 Inconnu"}));
    // Both farms are made in spite of their refused years, and the shared name does not merge
    // them.
    ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 2);
    for (int i = 0; i < 2; ++i) {
        // Neither "abc" nor -5 was stored: each farm keeps a starting year within the accepted
        // range, which begins at 1 000.
        EXPECT_GE(r.farm(i).DefSim->An_0, 1000);
        EXPECT_EQ(r.farm(i).Assolement.Nbelt, 0);
    }
}

TEST(ChangeRun, RefusedRunsChangeNothing) {
    ChangeFixture r;
    // The same character for both separators would make "1,5" ambiguous, so the run is refused
    // before any farm is made.
    r.run.csvSeparator = ',';
    r.run.decimalSeparator = ',';
    r.apply("Agriculteur,Ferme\n");
    EXPECT_FALSE(r.outcome.applied);
    EXPECT_EQ(r.outcome.refusal, separatorsClashText());
    EXPECT_EQ(r.data().V_Agriculteur.Nbelt, 0);

    // The clash has to be removed first, so that the next refusal can only come from the file that
    // does not exist.
    r.run.decimalSeparator = '.';
    // The explicit path selects the version of LireCsv that opens a file itself; the other tests
    // pass it a stream.
    ChangeOutcome missing = r.run.LireCsv(std::filesystem::path("/nonexistent/changes.csv"));
    EXPECT_FALSE(missing.applied);
    // Only the file name is looked for in the text, so the test does not depend on the rest of the
    // wording.
    EXPECT_NE(missing.refusal.find("changes.csv"), std::string::npos);
    // No line was read, so the counter stands at 0.
    EXPECT_EQ(r.run.lineNumber, 0);
}

TEST(ChangeRun, EnglishKeywordsReadTheSameFile) {
    // Language 1 changes the keywords only: crop and category names are still those of the
    // dictionary.
    ChangeFixture r(1);
    r.apply(
        "Farm;Ferme\n"
        "CropAreas\n"
        "Name;Category\n"
        "Blé tendre;Grandes cultures;4\n"
        "\n"
        "Results;Standard;BalanceSheet\n");
    EXPECT_EQ(r.outcome.errorLines, std::vector<std::string>{});
    ASSERT_EQ(r.data().V_Agriculteur.Nbelt, 1);
    EXPECT_EQ(r.farm(0).Assolement.Nbelt, 1);
    // The choice is asked of the run after it has ended. "BalanceSheet" leads to the same
    // statement, 51, as "Bilan" in the French table.
    ResultsChoice choice = r.run.resultsChoice(true);
    EXPECT_EQ(choice.kind, ResultsChoice::Kind::Statement);
    EXPECT_EQ(choice.statement, 51);
}

// Without a results line, the caller's answer about a farm decides: the results window if there is
// one, nothing if not. "Standard" and the statement names are matched without regard to case or
// blanks around them, and an unknown statement gives NoPrint. "comparaison" in lower case still
// opens the window but loses its notice.
TEST(ChangeRun, ResultsLineChoosesWhatIsShown) {
    using Kind = ResultsChoice::Kind;
    struct Case {
        const char* line;  // empty: no results line
        bool hasFarm;
        Kind kind;
        int statement;
        bool comparison;
    };
    const Case cases[] = {
        {"", true, Kind::ResultsWindow, 0, false},
        {"", false, Kind::Nothing, 0, false},
        {"Resultat;Standard;Bilan", true, Kind::Statement, 51, false},
        {"Resultat;standard; synthese ", true, Kind::Statement, 54, false},
        {"Resultat;Standard;RecettesDepenses", true, Kind::Statement, 121, false},
        {"Resultat;Standard;RecDepGP", true, Kind::Statement, 52, false},
        {"Resultat;Standard;Quantite", true, Kind::Quantities, 122, false},
        {"Resultat;Standard;CEG", true, Kind::Statement, 50, false},
        {"Resultat;Standard;Autre", true, Kind::NoPrint, 0, false},
        {"Resultat;Comparaison", true, Kind::ResultsWindow, 0, true},
        {"Resultat;comparaison", true, Kind::ResultsWindow, 0, false},  // exactly, for the notice
        {"Resultat;Ecran", true, Kind::ResultsWindow, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ChangeFixture r;
        // The case without a results line becomes a single empty line, which is read without
        // choosing anything.
        r.apply(std::string(c.line) + "\n");
        // Whether there is a farm is passed in, not looked up: none of these texts makes one, yet
        // most cases pass true.
        ResultsChoice choice = r.run.resultsChoice(c.hasFarm);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.statement, c.statement);
        EXPECT_EQ(choice.comparisonNotice, c.comparison);
    }
}
